#pragma once
// The framework's window object over a handle of the window layer. Messages of
// the handle arrive in WindowProc, which calls the handlers below; override the
// ones a class handles, as its message map would list them.
//
//   class CMyWnd : public CWnd { void OnTimer(UINT_PTR id) override; };
//   CMyWnd w; w.Attach(new QWidget, TRUE); w.SetTimer(2, 100, nullptr);
#include <QPointer>
#include <QWidget>

#include "platform/afx/cstring.h"
#include "platform/afx/runtime_class.h"
#include "platform/core/win_geometry.h"
#include "platform/core/win_handles.h"
#include "platform/core/win_messages.h"
#include "platform/core/win_types.h"
#include "platform/core/win_user_constants.h"
#include "platform/wnd/screen.h"
#include "platform/wnd/window_timers.h"

inline constexpr UINT BN_CLICKED = 0;

class CDataExchange;

class CWnd : public CObject {
 public:
  CWnd() = default;
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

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

  // Handlers. The defaults do what the platform does by default.
  virtual void OnTimer(UINT_PTR nIDEvent);
  virtual void OnClose();
  virtual void OnDestroy() {}
  // WM_COMMAND: TRUE when handled.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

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
  void UpdateWindow();
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  BOOL EnableWindow(BOOL enable = TRUE);
  void SetWindowText(LPCSTR text);
  void GetWindowText(CString& text) const;
  CWnd* SetFocus();
  BOOL DestroyWindow();
  BOOL IsIconic() const;
  BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
  // A control of a dialog by its id; null when there is none.
  virtual CWnd* GetDlgItem(int nID) const;
  // Runs DoDataExchange: controls to members when saving, else the reverse
  // (platform/afx/data_exchange.h).
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange*) {}

  HWND m_hWnd = nullptr;

 private:
  BOOL m_bOwnsWidget = FALSE;
};
