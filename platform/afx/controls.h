#pragma once
// The framework's control classes over a dialog's controls: a static text
// (QLabel), a button or check box (QAbstractButton), a list box (QListWidget)
// and a trackbar (QSlider). DDX_Control binds one to its control; the dialog
// keeps owning the window.
//
// As on Windows, only the user's actions notify the dialog (WM_COMMAND with
// BN_CLICKED or LBN_SELCHANGE, WM_HSCROLL for a horizontal trackbar); a
// program's own SetCurSel or SetPos sends nothing.
#include <QWidget>

#include "platform/afx/cwnd.h"

inline constexpr UINT LBN_SELCHANGE = 1;
inline constexpr int LB_ERR = -1;
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;

// Trackbar notification codes (LOWORD of WM_HSCROLL's wParam).
inline constexpr UINT TB_LINEUP = 0;
inline constexpr UINT TB_LINEDOWN = 1;
inline constexpr UINT TB_PAGEUP = 2;
inline constexpr UINT TB_PAGEDOWN = 3;
inline constexpr UINT TB_THUMBPOSITION = 4;
inline constexpr UINT TB_THUMBTRACK = 5;
inline constexpr UINT TB_ENDTRACK = 8;

// A control bound by DDX_Control: it leaves the window to the dialog.
class CControlWnd : public CWnd {
 public:
  ~CControlWnd() override { m_hWnd = nullptr; }
};

class CStatic : public CControlWnd {};

class CButton : public CControlWnd {
 public:
  int GetCheck() const;
  void SetCheck(int check);
};

class CListBox : public CControlWnd {
 public:
  void ResetContent();
  // The new item's index, or LB_ERR.
  int AddString(LPCSTR text);
  int GetCount() const;
  // LB_ERR when nothing is selected.
  int GetCurSel() const;
  // An index outside the list selects nothing and gives LB_ERR.
  int SetCurSel(int index);
  void GetText(int index, CString& text) const;
};

class CSliderCtrl : public CControlWnd {
 public:
  void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
  int GetRangeMin() const;
  int GetRangeMax() const;
  // A position outside the range stands at its end.
  void SetPos(int position);
  int GetPos() const;
};

namespace afx_controls {

// Wires a dialog's control to send the notifications above to the dialog.
void ConnectNotifications(HWND dialog, HWND control, int id, QWidget* widget);

}  // namespace afx_controls
