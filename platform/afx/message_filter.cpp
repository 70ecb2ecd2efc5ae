#include "platform/afx/message_filter.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QInputEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "platform/afx/command_table.h"
#include "platform/afx/idle.h"
#include "platform/afx/win_app.h"
#include "platform/core/tick_time.h"
#include "platform/core/win_messages.h"
#include "platform/wnd/input_translation.h"
#include "platform/wnd/window_handle.h"

namespace {

BYTE g_keyFlags = 0;
bool g_translating = false;

BYTE FlagsOf(Qt::KeyboardModifiers mods) {
  BYTE flags = 0;
  if (mods & Qt::ShiftModifier) flags |= FSHIFT;
  if (mods & Qt::ControlModifier) flags |= FCONTROL;
  if (mods & Qt::AltModifier) flags |= FALT;
  return flags;
}

bool IsFilteredType(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: return true;
    default: return false;
  }
}

class AppMessageFilter : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!IsFilteredType(e->type()) || !watched->isWidgetType()) return false;
    // An event that is not taken goes on to the parent widgets: seen once.
    const auto* input = static_cast<const QInputEvent*>(e);
    auto* widget = static_cast<QWidget*>(watched);
    // A repeat has the same address and type and goes to an ancestor of the last widget; the
    // address alone would not do, since a later event can reuse it. lastWidget_ stays at the first
    // widget during repeats, so the whole chain of parents matches.
    if (e == last_ && e->type() == lastType_ && !lastWidget_.isNull() && widget != lastWidget_ &&
        widget->isAncestorOf(lastWidget_)) {
      return false;
    }
    last_ = e;
    lastType_ = e->type();
    lastWidget_ = widget;
    afx::RequestIdle(true);
    CWinApp* app = AfxGetApp();
    MSG msg{};
    if (app == nullptr || !afx::TranslateToMsg(e, widget, &msg)) return false;
    // Saved and put back rather than cleared, so that input filtered from a nested event loop
    // inside PreTranslateMessage leaves the outer message's flags as they were.
    const BYTE previous = g_keyFlags;
    const bool wasTranslating = g_translating;
    g_keyFlags = FlagsOf(input->modifiers());
    g_translating = true;
    const BOOL eaten = app->PreTranslateMessage(&msg);
    g_keyFlags = previous;
    g_translating = wasTranslating;
    return eaten != FALSE;
  }

 private:
  const QEvent* last_ = nullptr;
  QEvent::Type lastType_ = QEvent::None;
  QPointer<QWidget> lastWidget_;
};

}  // namespace

void afx::InstallMessageFilter() {
  // Becomes null when qApp deletes the filter, its child, so a later application object can get a
  // filter of its own.
  static QPointer<AppMessageFilter> filter;
  if (!filter.isNull() || qApp == nullptr) return;
  filter = new AppMessageFilter;
  filter->setParent(qApp);
  qApp->installEventFilter(filter);
}

BYTE afx::MessageKeyFlags() {
  return g_translating ? g_keyFlags : FlagsOf(QGuiApplication::keyboardModifiers());
}

bool afx::TranslateToMsg(const QEvent* event, QWidget* widget, MSG* msg) {
  // The window of ours the widget is in; the walk stops at its top-level
  // window, so that a box over the main window (a message box, the help)
  // is not taken for the main window and its keys are not its accelerators.
  QWidget* owner = widget;
  HWND hwnd = nullptr;
  for (; owner != nullptr; owner = owner->isWindow() ? nullptr : owner->parentWidget()) {
    hwnd = wnd::HandleOf(owner);
    if (hwnd != nullptr && IsWindow(hwnd)) break;
  }
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  if (!wnd::TranslateInputEvent(event, owner != nullptr ? owner : widget, &message, &wParam, &lParam)) {
    // A key without a virtual key still counts as a key.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    message = event->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
  }
  QPoint global;
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    global = QCursor::pos();
  } else {
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    global = mouse->globalPosition().toPoint();
    if (owner != nullptr && owner != widget) {
      // Client coordinates of the window the message is for.
      const QPoint local = owner->mapFromGlobal(global);
      lParam = MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(local.x())), static_cast<WORD>(static_cast<SHORT>(local.y())));
    }
  }
  *msg = MSG{owner != nullptr ? hwnd : nullptr, message, wParam, lParam, GetTickCount(), POINT{global.x(), global.y()}};
  return true;
}
