#pragma once
// The framework's window object over a handle of the window layer. Messages of
// the handle arrive in WindowProc, which calls the handlers below; override the
// ones a class handles, as its message map would list them. Messages without a
// handler of their own (the program's private ones) are mapped in the
// constructor:
//
//   class CMyWnd : public CWnd {
//    public:
//     CMyWnd() { AddMessageHandler(WM_APP + 1, &CMyWnd::OnPing); }
//     void OnTimer(UINT_PTR id) override;
//     LRESULT OnPing(WPARAM, LPARAM);
//   };
//   CMyWnd w; w.Attach(new QWidget, TRUE); w.SetTimer(2, 100, nullptr);
//
// When the window goes (DestroyWindow, or its widget deleted), the object is
// unbound and PostNcDestroy runs; the framework's views and frames delete
// themselves there.
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "platform/afx/cmd_target.h"
#include "platform/afx/control_messages.h"
#include "platform/afx/cstring.h"
#include "platform/afx/geometry.h"
#include "platform/afx/runtime_class.h"
#include "platform/afx/window_structs.h"
#include "platform/core/win_geometry.h"
#include "platform/core/win_handles.h"
#include "platform/core/win_messages.h"
#include "platform/core/win_types.h"
#include "platform/core/win_user_constants.h"
#include "platform/wnd/screen.h"
#include "platform/wnd/window_timers.h"

inline constexpr UINT BN_CLICKED = 0;

class CDC;
class CDataExchange;
class CFrameWnd;

namespace afx {
// Records a control's id on its widget (dialogs do this for their controls).
void SetControlId(QWidget* control, int nID);
}  // namespace afx

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)

 public:
  CWnd() = default;
  ~CWnd() override;

  // Binds this object to the widget. With owns set, the window is destroyed
  // with the object.
  BOOL Attach(QWidget* widget, BOOL owns = FALSE);
  // Unbinds; the window lives on. Returns its handle.
  HWND Detach();
  // The object bound to a handle, or null.
  static CWnd* FromHandle(HWND hwnd);

  HWND GetSafeHwnd() const { return m_hWnd; }
  QWidget* GetWidget() const;

  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // What a window does with a message nobody handles: WM_CLOSE destroys it.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Sees a message before it is handled (the application calls it for the
  // window the message is for and each window around it); TRUE eats it.
  virtual BOOL PreTranslateMessage(MSG* pMsg);

  // Handlers. The defaults do what the platform does by default.
  virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
  virtual void OnTimer(UINT_PTR nIDEvent);
  virtual void OnClose();
  virtual void OnDestroy() {}
  // After the window is gone; the object is no longer bound.
  virtual void PostNcDestroy() {}
  virtual void OnPaint();
  virtual BOOL OnEraseBkgnd(CDC* pDC);
  virtual void OnSize(UINT nType, int cx, int cy);
  // The outer rectangle proposed while an edge (WMSZ_*) is dragged, in screen
  // coordinates; change it to make the window take another.
  virtual void OnSizing(UINT fwSide, LPRECT pRect);
  virtual void OnMouseMove(UINT nFlags, CPoint point);
  virtual void OnLButtonDown(UINT nFlags, CPoint point);
  virtual void OnLButtonUp(UINT nFlags, CPoint point);
  virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnRButtonDown(UINT nFlags, CPoint point);
  virtual void OnRButtonUp(UINT nFlags, CPoint point);
  virtual void OnRButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  // WM_HSCROLL from a horizontal trackbar of this window: the action (TB_*),
  // the position, and the control's object.
  virtual void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
  // TRUE: the cursor is chosen. FALSE without calling this base: the cursor
  // stays as the handler set it. The base gives the window's normal cursor.
  virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  virtual void OnActivateApp(BOOL bActive, DWORD dwThreadID);
  virtual void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen);
  virtual void OnEnterMenuLoop(BOOL bIsTrackPopupMenu);
  virtual void OnExitMenuLoop(BOOL bIsTrackPopupMenu);
  // WM_COMMAND: TRUE when handled. A command from a menu, a button bar or a
  // key (lParam 0) runs only while its update handler leaves it enabled.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // WM_NOTIFY from a control: TRUE when a notify handler took it.
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
  BOOL KillTimer(UINT_PTR nIDEvent);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);

  void GetClientRect(LPRECT rect) const;
  void GetWindowRect(LPRECT rect) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void ClientToScreen(LPPOINT point) const;
  void ScreenToClient(LPPOINT point) const;
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  void UpdateWindow();
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  void SetWindowText(LPCSTR text);
  void GetWindowText(CString& text) const;
  CWnd* SetFocus();
  BOOL DestroyWindow();
  BOOL IsIconic() const;
  BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
  void SetForegroundWindow();
  // Centres the window (its outer rectangle) over its parent window, or over
  // the screen when it has none.
  void CenterWindow(CWnd* pAlternateOwner = nullptr);

  // The mouse capture: every mouse message goes to this window until released.
  CWnd* SetCapture();
  static CWnd* GetCapture();
  // Files dropped on the window are accepted (frames open them).
  virtual void DragAcceptFiles(BOOL bAccept = TRUE);

  // The nearest frame window around this one, or null.
  CFrameWnd* GetParentFrame() const;
  // The bound window whose widget is this one's parent widget, or null.
  CWnd* GetParent() const;

  // A control's id in its dialog (0 for other windows).
  int GetDlgCtrlID() const;
  // A control of a dialog by its id; null when there is none.
  virtual CWnd* GetDlgItem(int nID) const;
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void SetDlgItemText(int nID, LPCSTR lpszString);
  int GetDlgItemText(int nID, CString& rString) const;
  // The text read as a decimal number: leading blanks, a sign when bSigned,
  // digits up to the first other character. No digits, or a value out of
  // range, gives 0 with *lpTrans FALSE.
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  // Checks nIDCheckButton and clears the others of nIDFirstButton..nIDLastButton.
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  // Runs DoDataExchange: controls to members when saving, else the reverse
  // (platform/afx/data_exchange.h).
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange*) {}

  HWND m_hWnd = nullptr;

 protected:
  template <class T>
  void AddMessageHandler(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM)) {
    T* self = Self<T>();
    m_messages[message] = [self, handler](WPARAM w, LPARAM l) { return (self->*handler)(w, l); };
  }
  // WM_NOTIFY from control nID with the code, e.g. (2010, UDN_DELTAPOS).
  template <class T>
  void AddNotifyHandler(UINT nID, UINT nCode, void (T::*handler)(NMHDR*, LRESULT*)) {
    T* self = Self<T>();
    m_notifies[{nID, nCode}] = [self, handler](NMHDR* h, LRESULT* r) { (self->*handler)(h, r); };
  }

 private:
  // The window is gone: unbind, then PostNcDestroy (which may delete this).
  void WindowGone();

  BOOL m_bOwnsWidget = FALSE;
  // Set by the base OnSetCursor: the window's normal cursor is wanted.
  BOOL m_bDefaultCursor = FALSE;
  QMetaObject::Connection m_widgetGone;
  std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> m_messages;
  std::map<std::pair<UINT_PTR, UINT>, std::function<void(NMHDR*, LRESULT*)>> m_notifies;
};
