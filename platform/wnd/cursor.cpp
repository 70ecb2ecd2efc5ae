/*
 * Maps the Windows cursor, capture and pointer-position calls onto Qt's override cursor, mouse
 * grab and QCursor. SetCursor records the handle and puts its shape up as an override for the
 * whole application. An event filter on qApp then sees each mouse move, sends WM_SETCURSOR to the
 * widget's handle and drops the override on an answer of 0. The calls share the globals below,
 * which have no lock. The filter can only be installed once the QApplication exists.
 */
#include "platform/wnd/cursor.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "platform/core/win_messages.h"
#include "platform/wnd/window_handle.h"

struct CursorHandle {
  Qt::CursorShape shape;
};

namespace {

// An HCURSOR points into this array, so handles stay valid for the whole run and are not freed.
CursorHandle g_cursors[] = {
    {Qt::ArrowCursor}, {Qt::IBeamCursor},        {Qt::WaitCursor},         {Qt::CrossCursor},
    {Qt::UpArrowCursor}, {Qt::SizeAllCursor},    {Qt::ForbiddenCursor},    {Qt::PointingHandCursor},
    {Qt::BusyCursor},
};
// Runs parallel to g_cursors: 32649 at index 7 gives Qt::PointingHandCursor. Add or move entries
// in both.
constexpr WORD kCursorIds[] = {32512, 32513, 32514, 32515, 32516, 32646, 32648, 32649, 32650};

// The cursor the program set, until the pointer moves on. nullopt: none set.
std::optional<HCURSOR> g_current;
bool g_overrideActive = false;
HWND g_capture = nullptr;
// A position set where the platform cannot move the pointer.
std::optional<QPoint> g_virtualPos;
// Where the real pointer stood when g_virtualPos was stored; any other reading means that the user
// has moved it.
QPoint g_realPosAtWarp;

// Qt stacks override cursors. Pushing once and then changing the top entry lets a single restore
// in DropOverride undo any number of SetCursor calls.
void ApplyOverride(Qt::CursorShape shape) {
  if (g_overrideActive) {
    QGuiApplication::changeOverrideCursor(QCursor(shape));
  } else {
    QGuiApplication::setOverrideCursor(QCursor(shape));
    g_overrideActive = true;
  }
}

void DropOverride() {
  if (g_overrideActive) {
    QGuiApplication::restoreOverrideCursor();
    g_overrideActive = false;
  }
  g_current.reset();
}

// Lets the window under a moving pointer choose its cursor.
class SetCursorFilter : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::MouseMove || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (g_virtualPos && QCursor::pos() != g_realPosAtWarp) g_virtualPos.reset();
    HWND hwnd = wnd::HandleOf(widget);
    if (hwnd == nullptr) {
      // Not one of the program's windows: the normal cursor.
      DropOverride();
      return false;
    }
    // Sent synchronously, so a handler that calls SetCursor has replaced the override before the
    // answer is read.
    const LRESULT chosen =
        SendMessage(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    if (chosen == 0) DropOverride();
    return false;
  }
};

void EnsureFilter() {
  // QPointer turns null when qApp deletes the filter, so a later application object gets a new
  // one.
  static QPointer<SetCursorFilter> filter;
  if (filter.isNull() && qApp != nullptr) {
    filter = new SetCursorFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
  }
}

}  // namespace

void wnd::EnableSetCursorMessages() { EnsureFilter(); }

HCURSOR LoadCursor(HINSTANCE /*instance*/, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  const auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  for (size_t i = 0; i < std::size(kCursorIds); ++i) {
    if (kCursorIds[i] == id) return &g_cursors[i];
  }
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  EnsureFilter();
  // nullopt reads as the arrow, but a stored null (pointer hidden) is returned as null.
  const HCURSOR previous = g_current.value_or(LoadCursor(nullptr, IDC_ARROW));
  g_current = cursor;
  ApplyOverride(cursor != nullptr ? cursor->shape : Qt::BlankCursor);
  return previous;
}

HCURSOR GetCursor() { return g_current.value_or(LoadCursor(nullptr, IDC_ARROW)); }

HWND SetCapture(HWND hwnd) {
  const HWND previous = IsWindow(g_capture) ? g_capture : nullptr;
  QWidget* widget = wnd::WidgetOf(hwnd);
  if (widget == nullptr) return previous;
  if (QWidget* old = wnd::WidgetOf(previous); old != nullptr && old != widget) old->releaseMouse();
  widget->grabMouse();
  g_capture = hwnd;
  return previous;
}

BOOL ReleaseCapture() {
  if (QWidget* widget = wnd::WidgetOf(g_capture)) widget->releaseMouse();
  g_capture = nullptr;
  return TRUE;
}

HWND GetCapture() { return IsWindow(g_capture) ? g_capture : nullptr; }

BOOL GetCursorPos(LPPOINT point) {
  if (point == nullptr) return FALSE;
  QPoint p = QCursor::pos();
  if (g_virtualPos) {
    if (p == g_realPosAtWarp) {
      p = *g_virtualPos;
    } else {
      g_virtualPos.reset();
    }
  }
  point->x = p.x();
  point->y = p.y();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  EnsureFilter();
  const QPoint target(x, y);
  QCursor::setPos(target);
  // Reading the position back is the test of whether the platform moved the pointer.
  if (QCursor::pos() == target) {
    g_virtualPos.reset();
    return TRUE;
  }
  // No pointer warping here (a Wayland session, a headless run): remember the
  // position, and tell the window under it that the pointer moved, as a warp would.
  g_virtualPos = target;
  // Must be stored before the event below is sent: the filter sees that event too and would
  // otherwise discard g_virtualPos.
  g_realPosAtWarp = QCursor::pos();
  // A widget holding the capture gets the move even when the target lies outside it.
  QWidget* under = QWidget::mouseGrabber();
  if (under == nullptr) under = QApplication::widgetAt(target);
  if (under != nullptr) {
    const QPointF local = under->mapFromGlobal(QPointF(target));
    QMouseEvent move(QEvent::MouseMove, local, QPointF(target), Qt::NoButton, QGuiApplication::mouseButtons(),
                     QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(under, &move);
  }
  return TRUE;
}
