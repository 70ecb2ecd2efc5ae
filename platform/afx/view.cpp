/*
 * Connects a view's widget with its frame and its document. Create builds and attaches the widget
 * and then sends WM_CREATE, during which OnCreate joins the document named in the creation
 * context; the destructor undoes both links. Commands are offered to the view first and then to
 * the document. Unless m_bAutoDelete is cleared, PostNcDestroy deletes the object, so a caller
 * must not touch the view after Create has failed.
 */
#include "platform/afx/view.h"

#include <QMainWindow>

#include "platform/afx/create_context.h"
#include "platform/afx/dc.h"
#include "platform/afx/document.h"
#include "platform/afx/frame_wnd.h"
#include "platform/wnd/cursor.h"
#include "platform/wnd/input_messages.h"
#include "platform/wnd/window_handle.h"
#include "platform/wnd/window_surface.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::~CView() {
  // m_hFrame is whatever parent Create was given, so the cast sorts out one that is no CFrameWnd.
  // An active view has to be withdrawn here, or the frame would keep a pointer to a deleted
  // object.
  if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandle(m_hFrame)); frame != nullptr && frame->GetActiveView() == this) {
    frame->SetActiveView(nullptr, FALSE);
  }
  if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
}

BOOL CView::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                   CCreateContext* pContext) {
  CREATESTRUCT cs{};
  cs.lpCreateParams = pContext;
  cs.style = static_cast<LONG>(dwStyle);
  cs.lpszName = lpszWindowName;
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.hwndParent = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
  // The structure is passed by reference, and the geometry and WS_VISIBLE are read from it
  // afterwards, so an override can change them.
  if (!PreCreateWindow(cs)) {
    // No window exists yet whose destruction would lead here, so the view is disposed of by hand.
    PostNcDestroy();
    return FALSE;
  }
  QWidget* parent = pParentWnd != nullptr ? pParentWnd->GetWidget() : nullptr;
  auto* widget = new QWidget(parent);
  if (auto* main = qobject_cast<QMainWindow*>(parent)) {
    // The main window lays out its central widget itself, so the rectangle counts only for other
    // parents, and there only when it is not empty.
    main->setCentralWidget(widget);
  } else if (cs.cx > 0 && cs.cy > 0) {
    widget->setGeometry(cs.x, cs.y, cs.cx, cs.cy);
  }
  widget->setFocusPolicy(Qt::StrongFocus);
  afx::SetControlId(widget, static_cast<int>(nID));
  if (!Attach(widget, parent == nullptr)) {
    delete widget;
    PostNcDestroy();
    return FALSE;
  }
  m_hFrame = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
  wnd::EnableWindowSurface(m_hWnd);
  wnd::EnableInputMessages(m_hWnd);
  wnd::EnableSetCursorMessages();
  if (!(cs.style & WS_VISIBLE)) widget->hide();
  // Sent last, so an OnCreate override finds the surface, the input messages and the frame handle
  // in place. After DestroyWindow the object may be gone, so only a constant is returned.
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The document is joined only after the base class succeeds, so a refusal there leaves no view
  // registered.
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto* context = lpCreateStruct != nullptr ? static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
  if (context != nullptr && context->m_pCurrentDoc != nullptr) context->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnDraw(&dc);
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The message is changed before dispatch, so the button-down handlers see both presses of a fast
  // pair. Other buttons pass unchanged.
  if (m_doubleClick == DoubleClick::asButtonDown) {
    if (message == WM_LBUTTONDBLCLK) message = WM_LBUTTONDOWN;
    if (message == WM_RBUTTONDBLCLK) message = WM_RBUTTONDOWN;
  }
  const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
  // A view is drawn anew whenever its size changes, not only where it grew.
  if (message == WM_SIZE && m_hWnd != nullptr) Invalidate(FALSE);
  return result;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo)) return TRUE;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo);
}

void CView::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
}

void CView::RefreshCursor() {
  QWidget* w = GetWidget();
  if (w == nullptr || !w->isVisible()) return;
  const bool captured = ::GetCapture() == m_hWnd;
  POINT pointer{0, 0};
  ::GetCursorPos(&pointer);
  // While the view holds the capture it decides the cursor even when the pointer is outside it.
  if (!captured && !w->rect().contains(w->mapFromGlobal(QPoint(pointer.x, pointer.y)))) return;
  // A result of 0 means that no handler chose a cursor, so the arrow is set.
  if (SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)) == 0) {
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
  }
}
