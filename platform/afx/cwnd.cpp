/*
 * Ties an object to a window handle and its widget, and turns the window's messages into handler
 * calls. Attach lists the object in Bound() and makes WindowProc the window's procedure; a message
 * is looked up in m_messages first, then in the switch, and what neither settles goes to
 * DefWindowProc. The tie ends through Detach, which WindowGone calls when the window is destroyed
 * or its widget deleted. Much of the rest hands m_hWnd to the window function of the same name, or
 * works on a dialog's controls through GetDlgItem.
 */
#include "platform/afx/cwnd.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/afx/dc.h"
#include "platform/afx/win_app.h"
#include "platform/wnd/win_user.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

// Maps a handle to the one object whose WindowProc serves it, without owning either. An object
// that merely shares a handle is not listed, so FromHandle gives the one that was attached.
std::unordered_map<HWND, CWnd*>& Bound() {
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}

CPoint PointOf(LPARAM lParam) { return CPoint(lParam); }

// The program's windows inside the widget go first, at once, as on Windows:
// none of them lives on (with its timers) after its parent is destroyed.
void DestroyChildWindows(QWidget* widget) {
  if (widget == nullptr) return;
  // The children are copied first because the widget's own list changes as they go. Destroying one
  // can run program code that deletes another, and its QPointer then turns null.
  std::vector<QPointer<QWidget>> children;
  for (QObject* child : widget->children()) {
    if (auto* w = qobject_cast<QWidget*>(child)) children.emplace_back(w);
  }
  for (const QPointer<QWidget>& w : children) {
    if (w.isNull()) continue;
    if (HWND h = wnd::HandleOf(w); h != nullptr && IsWindow(h)) {
      ::DestroyWindow(h);
    } else {
      // A plain widget is not destroyed here, but windows of the program may sit deeper inside it.
      DestroyChildWindows(w);
    }
  }
}

}  // namespace

// By now the derived part of the object is gone and virtual calls end at CWnd's own versions. A
// class that needs its own OnDestroy to run must destroy the window before this point.
CWnd::~CWnd() {
  if (m_bOwnsWidget && IsWindow(m_hWnd)) {
    DestroyWindow();
  } else {
    Detach();
  }
}

BOOL CWnd::Attach(QWidget* widget, BOOL owns) {
  // An object holds one window at a time; it has to be detached before it can take another.
  if (widget == nullptr || m_hWnd != nullptr) return FALSE;
  // The procedure holds a bare pointer to this object, so it must be removed, as Detach does,
  // before the object goes.
  m_hWnd = wnd::AttachWindow(widget, [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
  });
  if (m_hWnd == nullptr) return FALSE;
  m_bOwnsWidget = owns;
  Bound()[m_hWnd] = this;
  // Deleted from outside (with its parent, say): the object learns it.
  m_widgetGone = QObject::connect(widget, &QObject::destroyed, [this] { WindowGone(); });
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  // Done before letting go, so that a later deletion of the widget cannot call into this object.
  // For an object that was never attached, disconnect simply returns false.
  QObject::disconnect(m_widgetGone);
  // Only the window's own object takes its procedure along: one that merely
  // shares the handle (a DDX_Control member) leaves the window as it is.
  if (const auto it = Bound().find(h); h != nullptr && it != Bound().end() && it->second == this) {
    wnd::SetWindowProcedure(h, {});
    Bound().erase(it);
  }
  m_hWnd = nullptr;
  m_bOwnsWidget = FALSE;
  return h;
}

// PostNcDestroy comes last and with m_hWnd already cleared, because an override may delete the
// object, as is common in MFC programs. Touch no member after it.
void CWnd::WindowGone() {
  if (m_hWnd == nullptr) return;
  Detach();
  PostNcDestroy();
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  // A handle whose window is gone gives null even if an entry for it is still in the map.
  if (!IsWindow(hwnd)) return nullptr;
  const auto it = Bound().find(hwnd);
  return it == Bound().end() ? nullptr : it->second;
}

QWidget* CWnd::GetWidget() const { return wnd::WidgetOf(m_hWnd); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto it = m_messages.find(message); it != m_messages.end()) {
    // Copied out because the handler may add or remove entries in m_messages, which could
    // otherwise destroy it while it runs. Its result is final: neither the switch nor
    // DefWindowProc sees the message.
    const auto handler = it->second;
    return handler(wParam, lParam);
  }
  switch (message) {
    case WM_CREATE: return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: {
      CDC dc(reinterpret_cast<HDC>(wParam));
      return OnEraseBkgnd(&dc);
    }
    case WM_SIZE: OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;
    // The rectangle is passed by pointer, so the handler can change the size the user is dragging
    // to.
    case WM_SIZING: OnSizing(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam)); return TRUE;
    case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam)); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam)); return 0;
    case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(wParam), PointOf(lParam)); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(static_cast<UINT>(wParam), PointOf(lParam)); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(static_cast<UINT>(wParam), PointOf(lParam)); return 0;
    case WM_RBUTTONUP: OnRButtonUp(static_cast<UINT>(wParam), PointOf(lParam)); return 0;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(static_cast<UINT>(wParam), PointOf(lParam)); return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_KEYUP:
      OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_HSCROLL:
      // For a trackbar wired by ConnectNotifications, the low word is the TB_ code and the high
      // word the position. The last argument is null if no object is attached to the control's
      // handle.
      OnHScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)));
      return 0;
    case WM_SETCURSOR: {
      // Cleared before the call so that it shows afterwards whether CWnd::OnSetCursor ran, which
      // sets it. An override that returns FALSE without calling the base thus still keeps its
      // cursor.
      m_bDefaultCursor = FALSE;
      const BOOL chosen = OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
      // 0 asks the window layer for the normal cursor; anything else keeps the
      // cursor the handler set (or left).
      return chosen || !m_bDefaultCursor ? TRUE : 0;
    }
    case WM_ACTIVATEAPP: OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)); return 0;
    case WM_DISPLAYCHANGE:
      OnDisplayChange(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_ENTERMENULOOP: OnEnterMenuLoop(static_cast<BOOL>(wParam)); return 0;
    case WM_EXITMENULOOP: OnExitMenuLoop(static_cast<BOOL>(wParam)); return 0;
    case WM_COMMAND:
      // A command no one handles falls through to DefWindowProc, as does an unclaimed WM_NOTIFY
      // below.
      if (OnCommand(wParam, lParam)) return 0;
      break;
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (OnNotify(wParam, lParam, &result)) return result;
      break;
    }
    default: break;
  }
  return DefWindowProc(message, wParam, lParam);
}

// Only WM_CLOSE has a default effect here; other messages just give 0.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow();
  return 0;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }
void CWnd::OnTimer(UINT_PTR nIDEvent) { DefWindowProc(WM_TIMER, nIDEvent, 0); }
// Closing destroys the window by way of DefWindowProc, so an override that does not call this one
// keeps the window open.
void CWnd::OnClose() { DefWindowProc(WM_CLOSE, 0, 0); }

void CWnd::OnPaint() {
  // Nothing drawn: the area counts as painted.
  PAINTSTRUCT ps;
  if (BeginPaint(m_hWnd, &ps) != nullptr) EndPaint(m_hWnd, &ps);
}

BOOL CWnd::OnEraseBkgnd(CDC*) { return FALSE; }
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnSizing(UINT, LPRECT) {}
void CWnd::OnMouseMove(UINT, CPoint) {}
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}
void CWnd::OnLButtonDblClk(UINT, CPoint) {}
void CWnd::OnRButtonDown(UINT, CPoint) {}
void CWnd::OnRButtonUp(UINT, CPoint) {}
void CWnd::OnRButtonDblClk(UINT, CPoint) {}
void CWnd::OnKeyDown(UINT, UINT, UINT) {}
void CWnd::OnKeyUp(UINT, UINT, UINT) {}
void CWnd::OnHScroll(UINT, UINT, CWnd*) {}

BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
  m_bDefaultCursor = TRUE;
  return FALSE;
}

void CWnd::OnActivateApp(BOOL, DWORD) {}
void CWnd::OnDisplayChange(UINT, int, int) {}
void CWnd::OnEnterMenuLoop(BOOL) {}
void CWnd::OnExitMenuLoop(BOOL) {}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  int nCode = HIWORD(wParam);
  // A zero lParam means a menu item or shortcut; a control sends its handle there and its
  // notification code in the high word.
  if (lParam == 0) {
    if (nID == 0) return FALSE;
    // The state may have changed since the item was drawn.
    CTestCmdUI state;
    state.m_nID = nID;
    OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
    // A disabled command counts as handled: it is not run and goes no further.
    if (!state.m_bEnabled) return TRUE;
    // Replaces whatever the high word held, so a menu item and a shortcut with the same id reach
    // the same handler.
    nCode = CN_COMMAND;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr) return FALSE;
  // Handlers are keyed by sender id and code together, so the same code from another control does
  // not match.
  const auto it = m_notifies.find({header->idFrom, header->code});
  if (it == m_notifies.end()) return FALSE;
  LRESULT ignored = 0;
  // Copied for the same reason as in WindowProc: the handler may change the map it came from.
  const auto handler = it->second;
  handler(reinterpret_cast<NMHDR*>(lParam), pResult != nullptr ? pResult : &ignored);
  return TRUE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  // The :: is needed here and in the calls below, since inside the class the member of the same
  // name hides the window function.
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
  // On failure the caller gets an empty rectangle instead of whatever its variable held.
  if (!::GetClientRect(m_hWnd, rect) && rect != nullptr) *rect = RECT{0, 0, 0, 0};
}
void CWnd::GetWindowRect(LPRECT rect) const {
  if (!::GetWindowRect(m_hWnd, rect) && rect != nullptr) *rect = RECT{0, 0, 0, 0};
}
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  // Turns edges into a size: left 10, top 20, right 110, bottom 70 becomes 100 by 50 at (10, 20).
  if (rect != nullptr) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, insertAfter != nullptr ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

void CWnd::SetWindowText(LPCSTR text) {
  if (auto* edit = qobject_cast<QLineEdit*>(GetWidget())) {
    // A program's change: no notification.
    const QSignalBlocker quiet(edit);
    edit->setText(QString::fromUtf8(text != nullptr ? text : ""));
    return;
  }
  ::SetWindowText(m_hWnd, text);
}

// Labels, buttons and edit fields keep their text in different properties; other widgets give
// their window title, and no widget gives an empty string.
void CWnd::GetWindowText(CString& text) const {
  const QWidget* w = GetWidget();
  QString t;
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    t = label->text();
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
    t = button->text();
  } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
    t = edit->text();
  } else if (w != nullptr) {
    t = w->windowTitle();
  }
  text = CString(t.toUtf8().toStdString());
}

// Gives the object that had the focus before; null can also mean that window has no object
// attached. SetCapture works the same way.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
void CWnd::SetForegroundWindow() { ::SetForegroundWindow(m_hWnd); }

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  RECT outer{};
  if (!::GetWindowRect(m_hWnd, &outer)) return;
  // The whole screen is the area to centre in unless an owner is given or found.
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  CWnd* owner = pAlternateOwner != nullptr ? pAlternateOwner : GetParent();
  if (owner != nullptr) owner->GetWindowRect(&area);
  const int w = outer.right - outer.left;
  const int h = outer.bottom - outer.top;
  // An area from 0 to 1000 and a width of 400 give x = 300. A window wider than its area sticks
  // out evenly: 400 in 300 gives -50.
  const int x = area.left + (area.right - area.left - w) / 2;
  const int y = area.top + (area.bottom - area.top - h) / 2;
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::DestroyWindow() {
  HWND h = m_hWnd;
  // Handled here, after WM_DESTROY, rather than from the widget's deletion.
  QObject::disconnect(m_widgetGone);
  if (IsWindow(h)) DestroyChildWindows(GetWidget());
  // IsWindow is asked again because destroying the children can run program code that ends this
  // window too.
  const BOOL done = IsWindow(h) ? ::DestroyWindow(h) : FALSE;
  // A null handle means the object was already detached along the way, and PostNcDestroy must not
  // run a second time.
  if (m_hWnd != nullptr) {
    WindowGone();
  }
  // Only a local is used here, since PostNcDestroy may have deleted the object.
  return done;
}

BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const { return ::GetWindowPlacement(m_hWnd, placement); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) { return ::SetWindowPlacement(m_hWnd, placement); }

CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

void CWnd::DragAcceptFiles(BOOL bAccept) {
  if (QWidget* w = GetWidget()) w->setAcceptDrops(bAccept != FALSE);
}

CWnd* CWnd::GetParent() const {
  const QWidget* w = GetWidget();
  // Walks up past plain widgets, such as containers, to the nearest one with an object attached,
  // so the result need not be the direct parent.
  for (QWidget* p = w != nullptr ? w->parentWidget() : nullptr; p != nullptr; p = p->parentWidget()) {
    if (CWnd* bound = FromHandle(wnd::HandleOf(p))) return bound;
  }
  return nullptr;
}

namespace {
constexpr const char* kControlId = "afxControlId";
}

// The id is kept as a dynamic property on the widget, where GetDlgCtrlID reads it back. An object
// name already set is left alone.
void afx::SetControlId(QWidget* control, int nID) {
  if (control == nullptr) return;
  control->setProperty(kControlId, nID);
  // Named by its id too, so that it can be found from outside (by tests, say).
  if (control->objectName().isEmpty()) control->setObjectName(QString::number(nID));
}

int CWnd::GetDlgCtrlID() const {
  const QWidget* w = GetWidget();
  // A widget that was never given an id has no such property, and the empty value converts to 0.
  return w != nullptr ? w->property(kControlId).toInt() : 0;
}

// Finds no control at this level. With a null item the calls below that set something do nothing,
// and those that read give 0 or empty text.
CWnd* CWnd::GetDlgItem(int) const { return nullptr; }

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* item = GetDlgItem(nID);
  return item != nullptr ? item->SendMessage(message, wParam, lParam) : 0;
}

void CWnd::SetDlgItemText(int nID, LPCSTR lpszString) {
  if (CWnd* item = GetDlgItem(nID)) item->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  rString.Empty();
  if (CWnd* item = GetDlgItem(nID)) item->GetWindowText(rString);
  return rString.GetLength();
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  // Set first, so that each early return reports failure. A returned 0 is a real zero only if
  // *lpTrans is TRUE.
  if (lpTrans != nullptr) *lpTrans = FALSE;
  CString text;
  GetDlgItemText(nID, text);
  const char* p = text.GetString();
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  // A minus is taken only for a signed read; in an unsigned one "-5" fails the digit test below.
  if (bSigned && *p == '-') {
    negative = true;
    ++p;
  }
  if (*p < '0' || *p > '9') return 0;
  // The negative side reaches one further: 2147483648 against 2147483647. The 1LL makes the sum a
  // long long, as it would overflow an int.
  const long long limit = bSigned ? (negative ? 1LL + std::numeric_limits<int>::max()
                                              : std::numeric_limits<int>::max())
                                  : std::numeric_limits<UINT>::max();
  long long value = 0;
  // Stops at the first character that is no digit, so "12ab" reads as 12. Checking the limit after
  // each digit keeps value small enough that the next multiplication cannot overflow.
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > limit) return 0;
  }
  if (lpTrans != nullptr) *lpTrans = TRUE;
  // A negative result travels as its unsigned equivalent: -5 comes back as 4294967291, and the
  // caller casts it to int.
  return static_cast<UINT>(negative ? -value : value);
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  CString text;
  // The same bits print differently: 4294967295 is written as "-1" when signed.
  if (bSigned) {
    text.Format("%d", static_cast<int>(nValue));
  } else {
    text.Format("%u", nValue);
  }
  SetDlgItemText(nID, text);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck, 0); }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
  CWnd* item = GetDlgItem(nIDButton);
  return item != nullptr ? static_cast<UINT>(item->SendMessage(BM_GETCHECK, 0, 0)) : 0;
}

// Both ends of the range are included, and the ids must run in sequence for the group. With 10 to
// 12 and 11 chosen, 10 and 12 are sent BST_UNCHECKED and 11 BST_CHECKED; an id without a control
// is passed over by SendDlgItemMessage.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
    SendDlgItemMessage(id, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}
