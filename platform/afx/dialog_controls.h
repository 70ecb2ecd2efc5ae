#pragma once
// The objects of a dialog's controls. CDialog::AddControl makes the one that
// fits the widget (QLabel: CStatic; push button, check box, radio button:
// CButton; QComboBox: CComboBox; QListWidget: CListBox; QLineEdit: CEdit;
// QSlider: CSliderCtrl; UpDownWidget: CSpinButtonCtrl), so GetDlgItem's
// result can be cast to it. Each takes its control messages (BM_, CB_, LB_,
// TBM_, UDM_) through SendMessage, and its member functions send them, so an
// object that only shares the handle (a DDX_Control member) works the same.
//
// Notifications reach the dialog only from the user's actions: a click
// (BN_CLICKED), a new selection in a combo box (CBN_SELCHANGE) and the closing
// of its list (CBN_CLOSEUP, also when the selection stayed), a line chosen in
// a list box (LBN_SELCHANGE, also the line already selected), typing in an
// edit (EN_CHANGE), a trackbar moved (WM_HSCROLL with its action, and
// TB_ENDTRACK when the thumb is let go), an arrow of an up-down control
// (WM_NOTIFY UDN_DELTAPOS). What the program sets sends nothing.
#include <QWidget>

#include <memory>

#include "platform/afx/cwnd.h"

class QToolButton;

class CStatic : public CWnd {};

class CButton : public CWnd {
 public:
  int GetCheck() const;
  void SetCheck(int nCheck);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A drop-down list: the user picks one of its items.
class CComboBox : public CWnd {
 public:
  int AddString(LPCSTR lpszString);
  int GetCount() const;
  int GetCurSel() const;
  // CB_ERR for an index out of range (nothing is selected then).
  int SetCurSel(int nSelect);
  void ResetContent();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A list of lines, one of which the user may select; in the order added.
class CListBox : public CWnd {
 public:
  void ResetContent();
  // The new line's index, or LB_ERR.
  int AddString(LPCSTR lpszItem);
  int GetCount() const;
  // LB_ERR when no line is selected.
  int GetCurSel() const;
  // An index outside the list selects nothing and gives LB_ERR.
  int SetCurSel(int nSelect);
  // The line's text; empty for an index outside the list.
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CEdit : public CWnd {};

// A trackbar. Its position stays within its range: one set outside it stands
// at the nearer end.
class CSliderCtrl : public CWnd {
 public:
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
  void GetRange(int& nMin, int& nMax) const;
  int GetRangeMin() const;
  int GetRangeMax() const;
  void SetPos(int nPos);
  int GetPos() const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The two arrows of an up-down control. Its own widget, so that a dialog can
// place it; the control's logic is CSpinButtonCtrl's.
class UpDownWidget : public QWidget {
 public:
  explicit UpDownWidget(QWidget* parent = nullptr);
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};

// An up-down control. Its range starts as the platform's default, 100 at the
// bottom and 0 at the top, so the up arrow proposes -1 and the down arrow +1.
// Each arrow (and, with arrow keys on, Up or Down in the buddy) sends
// UDN_DELTAPOS with the change proposed, even at the end of the range; when
// the dialog allows it, the position moves and stays within the range.
class CSpinButtonCtrl : public CWnd {
 public:
  ~CSpinButtonCtrl() override;
  void SetRange(int nLower, int nUpper);
  void GetRange(int& lower, int& upper) const;
  int SetPos(int nPos);
  int GetPos() const;
  CWnd* SetBuddy(CWnd* pWndBuddy);
  CWnd* GetBuddy() const;
  // Up and Down pressed in the buddy work the arrows.
  void SetArrowKeys(BOOL bOn);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The user pressed an arrow (+1 up, -1 down).
  void Step(int direction);

 private:
  int m_nLower = 100;
  int m_nUpper = 0;
  int m_nPos = 0;
  HWND m_hBuddy = nullptr;
  BOOL m_bArrowKeys = FALSE;
  QPointer<QObject> m_keyFilter;
};

namespace afx {

// The object for a control widget of a dialog, its notifications wired to the
// dialog's window: control nID of the dialog.
std::unique_ptr<CWnd> MakeControlObject(QWidget* control, HWND dialog, int nID);

}  // namespace afx
