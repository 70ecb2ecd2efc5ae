#include "platform/afx/cwnd.h"

#include <QAbstractButton>
#include <QLabel>

#include <unordered_map>

#include "platform/afx/win_app.h"
#include "platform/wnd/win_user.h"

namespace {

std::unordered_map<HWND, CWnd*>& Bound() {
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}

}  // namespace

CWnd::~CWnd() {
  if (m_bOwnsWidget && IsWindow(m_hWnd)) {
    DestroyWindow();
  } else {
    Detach();
  }
}

BOOL CWnd::Attach(QWidget* widget, BOOL owns) {
  if (widget == nullptr || m_hWnd != nullptr) return FALSE;
  m_hWnd = wnd::AttachWindow(widget, [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
  });
  m_bOwnsWidget = owns;
  Bound()[m_hWnd] = this;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h != nullptr) {
    wnd::SetWindowProcedure(h, {});
    Bound().erase(h);
  }
  m_hWnd = nullptr;
  m_bOwnsWidget = FALSE;
  return h;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  const auto it = Bound().find(hwnd);
  return it == Bound().end() ? nullptr : it->second;
}

QWidget* CWnd::GetWidget() const { return wnd::WidgetOf(m_hWnd); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_COMMAND:
      if (OnCommand(wParam, lParam)) return 0;
      break;
    default: break;
  }
  return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow();
  return 0;
}

void CWnd::OnTimer(UINT_PTR nIDEvent) { DefWindowProc(WM_TIMER, nIDEvent, 0); }
void CWnd::OnClose() { DefWindowProc(WM_CLOSE, 0, 0); }
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}
int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type) {
  return ::MessageBox(m_hWnd, text, caption != nullptr ? caption : AfxGetAppName(), type);
}

void CWnd::GetClientRect(LPRECT rect) const {
  if (!::GetClientRect(m_hWnd, rect) && rect != nullptr) *rect = RECT{0, 0, 0, 0};
}
void CWnd::GetWindowRect(LPRECT rect) const {
  if (!::GetWindowRect(m_hWnd, rect) && rect != nullptr) *rect = RECT{0, 0, 0, 0};
}
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  if (rect != nullptr) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, insertAfter != nullptr ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
void CWnd::SetWindowText(LPCSTR text) { ::SetWindowText(m_hWnd, text); }

void CWnd::GetWindowText(CString& text) const {
  const QWidget* w = GetWidget();
  QString t;
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    t = label->text();
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
    t = button->text();
  } else if (w != nullptr) {
    t = w->windowTitle();
  }
  text = CString(t.toUtf8().toStdString());
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

BOOL CWnd::DestroyWindow() {
  HWND h = m_hWnd;
  if (!IsWindow(h)) {
    Detach();
    return FALSE;
  }
  // WM_DESTROY still reaches this object; then the binding ends.
  const BOOL done = ::DestroyWindow(h);
  Detach();
  return done;
}

BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const { return ::GetWindowPlacement(m_hWnd, placement); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) { return ::SetWindowPlacement(m_hWnd, placement); }

CWnd* CWnd::GetDlgItem(int) const { return nullptr; }
