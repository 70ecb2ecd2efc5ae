/*
 * Carries out the Windows calls for window geometry, visibility, state, text and focus on the Qt
 * widget that WidgetOf finds for a handle. Top-level windows are measured and placed with their
 * frame through outer_geometry, child widgets by their own Qt geometry. MoveWindow and
 * SetWindowPlacement both place through SetWindowPos, so a request made before the frame is known
 * is kept and repeated for them too.
 */
#include "platform/wnd/screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include "platform/core/win_user_constants.h"
#include "platform/core/win_messages.h"
#include "platform/wnd/outer_geometry.h"
#include "platform/wnd/window_handle.h"
#include "platform/wnd/window_surface.h"

#include <algorithm>

int GetSystemMetrics(int index) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 0;
  const QRect g = screen->geometry();
  const qreal ratio = screen->devicePixelRatio();
  // Qt gives the size in device-independent units; a width of 1280 at a ratio of 1.5 is 1920
  // pixels.
  if (index == SM_CXSCREEN) return qRound(g.width() * ratio);
  if (index == SM_CYSCREEN) return qRound(g.height() * ratio);
  return 0;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  const QWidget* w = wnd::WidgetOf(hwnd);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = RECT{0, 0, w->width(), w->height()};
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  const QWidget* w = wnd::WidgetOf(hwnd);
  if (w == nullptr || rect == nullptr) return FALSE;
  // A child's geometry is relative to its parent, hence mapToGlobal. The right edge is built as
  // left plus width because QRect::right() is one less: left 10 and width 100 give 110, not 109.
  const QRect r = w->isWindow() ? wnd::detail::OuterGeometry(w) : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND /*insertAfter*/, int x, int y, int cx, int cy, UINT flags) {
  QWidget* w = wnd::WidgetOf(hwnd);
  if (w == nullptr) return FALSE;
  const QPoint topLeft(x, y);
  const QSize size(std::max(0, cx), std::max(0, cy));
  const QPoint* move = (flags & SWP_NOMOVE) ? nullptr : &topLeft;
  const QSize* resize = (flags & SWP_NOSIZE) ? nullptr : &size;
  if (w->isWindow()) {
    // The frame's corner and the frame's size.
    if (move != nullptr || resize != nullptr) wnd::detail::SetOuterGeometry(w, move, resize);
  } else {
    if (move != nullptr) w->move(topLeft);
    if (resize != nullptr) w->resize(size);
  }
  // Shown after placing, so that the window appears at its new place; with both flags set, hiding
  // comes last and wins.
  if (flags & SWP_SHOWWINDOW) w->show();
  if (flags & SWP_HIDEWINDOW) w->hide();
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  if (!SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER)) return FALSE;
  if (repaint) wnd::WidgetOf(hwnd)->update();
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  const QWidget* w = wnd::WidgetOf(hwnd);
  if (w == nullptr || point == nullptr) return FALSE;
  const QPoint p = w->mapToGlobal(QPoint(point->x, point->y));
  *point = POINT{p.x(), p.y()};
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  const QWidget* w = wnd::WidgetOf(hwnd);
  if (w == nullptr || point == nullptr) return FALSE;
  const QPoint p = w->mapFromGlobal(QPoint(point->x, point->y));
  *point = POINT{p.x(), p.y()};
  return TRUE;
}

// Returns whether the window was visible before, not whether the call worked; a dead handle gives
// FALSE too.
BOOL ShowWindow(HWND hwnd, int command) {
  QWidget* w = wnd::WidgetOf(hwnd);
  if (w == nullptr) return FALSE;
  const BOOL wasVisible = w->isVisible() ? TRUE : FALSE;
  switch (command) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: w->showMinimized(); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL: w->showNormal(); break;
    default: w->show(); break;
  }
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  const QWidget* w = wnd::WidgetOf(hwnd);
  return w != nullptr && w->isVisible() ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
  QWidget* w = wnd::WidgetOf(hwnd);
  if (w == nullptr) return FALSE;
  // For a window with a surface, repaint() would only copy the surface to the screen without
  // calling the procedure, so a waiting WM_PAINT is sent instead. Other widgets repaint themselves
  // at once, if visible.
  if (wnd::WindowSurface(hwnd) != nullptr) {
    // A window that draws itself: its pending WM_PAINT runs now.
    if (GetUpdateRect(hwnd, nullptr, FALSE)) SendMessage(hwnd, WM_PAINT, 0, 0);
  } else if (w->isVisible()) {
    w->repaint();
  }
  return TRUE;
}

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL /*erase*/) {
  QWidget* w = wnd::WidgetOf(hwnd);
  if (w == nullptr) return FALSE;
  if (rect == nullptr) {
    w->update();
  } else {
    // The right and bottom edges lie outside the rectangle, so left 10 and right 30 give a width
    // of 20. update() only queues the paint; UpdateWindow forces it.
    w->update(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
  }
  return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  QWidget* w = wnd::WidgetOf(hwnd);
  if (w == nullptr) return FALSE;
  // Read before the change, since the result is the earlier state: TRUE means the widget was
  // disabled, by itself or through a disabled parent.
  const BOOL wasDisabled = w->isEnabled() ? FALSE : TRUE;
  w->setEnabled(enable != FALSE);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  const QWidget* w = wnd::WidgetOf(hwnd);
  return w != nullptr && w->isEnabled() ? TRUE : FALSE;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  QWidget* w = wnd::WidgetOf(hwnd);
  if (w == nullptr) return FALSE;
  const QString t = QString::fromUtf8(text != nullptr ? text : "");
  if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(t);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(t);
  } else {
    w->setWindowTitle(t);
  }
  return TRUE;
}

HWND SetFocus(HWND hwnd) {
  // Taken before the focus moves. A null or dead hwnd leaves the focus where it is and still
  // returns the present one.
  HWND previous = wnd::HandleOf(QApplication::focusWidget());
  if (QWidget* w = wnd::WidgetOf(hwnd)) w->setFocus(Qt::OtherFocusReason);
  return previous;
}

BOOL SetForegroundWindow(HWND hwnd) {
  QWidget* w = wnd::WidgetOf(hwnd);
  if (w == nullptr) return FALSE;
  w->window()->raise();
  w->window()->activateWindow();
  return TRUE;
}

BOOL IsIconic(HWND hwnd) {
  const QWidget* w = wnd::WidgetOf(hwnd);
  return w != nullptr && w->isMinimized() ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  const QWidget* w = wnd::WidgetOf(hwnd);
  return w != nullptr && w->isMaximized() ? TRUE : FALSE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  const QWidget* w = wnd::WidgetOf(hwnd);
  if (w == nullptr || placement == nullptr) return FALSE;
  *placement = WINDOWPLACEMENT{};
  placement->length = sizeof(WINDOWPLACEMENT);
  // Minimized is tested first, as a window minimized from the maximized state can carry both
  // states in Qt.
  placement->showCmd = w->isMinimized() ? SW_SHOWMINIMIZED : (w->isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  // The restored rectangle, with the frame around it where it is known: the
  // same measure SetWindowPlacement and SetWindowPos take.
  const QRect client = w->isWindow() ? w->normalGeometry() : w->geometry();
  // Without a valid normal geometry the present one serves; a child's margins are empty. A client
  // area at (104, 130) of 800 x 600 with margins of 4 left, 30 top, 4 right and 4 bottom gives the
  // outer rectangle 100, 100, 908, 734.
  const QRect normal = (client.isValid() ? client : w->geometry()).marginsAdded(wnd::detail::FrameMargins(w));
  placement->rcNormalPosition = RECT{normal.left(), normal.top(), normal.left() + normal.width(),
                                     normal.top() + normal.height()};
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
  QWidget* w = wnd::WidgetOf(hwnd);
  if (w == nullptr || placement == nullptr) return FALSE;
  const RECT& r = placement->rcNormalPosition;
  // The minimized or maximized state is left first, so that the rectangle is set on the restored
  // window; ShowWindow below then applies the state asked for.
  if (w->isMinimized() || w->isMaximized()) w->showNormal();
  // Placed before it shows, so that it appears there; the frame, known only
  // once the window is up, is then fitted around the same outer rectangle.
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
  const int show = static_cast<int>(placement->showCmd);
  if (show != SW_HIDE) ShowWindow(hwnd, show);
  return TRUE;
}
