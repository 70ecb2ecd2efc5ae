/*
 * Ties numeric window handles to Qt widgets and carries messages to the windows' procedures.
 * AttachWindow gives a widget a WindowGuard child and enters it in a registry; a handle is looked
 * up there, so a stale number is a miss and not a bad pointer. SendMessage calls the procedure
 * directly, while PostMessage queues a Qt event that the guard later turns into a SendMessage. The
 * mutex covers the registry map alone; the guard's fields belong to the user-interface thread.
 */
#include "platform/wnd/window_handle.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "platform/core/win_messages.h"
#include "platform/wnd/input_translation.h"
#include "platform/wnd/window_record.h"

namespace wnd::detail {
namespace {

// Handles are numbers counted up from here and never reused.
std::atomic<ULONG_PTR> g_nextHandle{0x10000};

std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}

std::unordered_map<ULONG_PTR, WindowGuard*>& Registry() {
  static std::unordered_map<ULONG_PTR, WindowGuard*> map;
  return map;
}

ULONG_PTR Key(HWND hwnd) { return reinterpret_cast<ULONG_PTR>(hwnd); }

const QEvent::Type kPostedMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class PostedMessage : public QEvent {
 public:
  PostedMessage(UINT message, WPARAM wParam, LPARAM lParam)
      : QEvent(kPostedMessageEvent), message(message), wParam(wParam), lParam(lParam) {}
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

}  // namespace

WindowGuard::WindowGuard(QWidget* widget, HWND hwnd) : QObject(widget), widget_(widget), hwnd_(hwnd) {
  {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Registry()[Key(hwnd)] = this;
  }
  widget->installEventFilter(this);
}

// Does nothing after Retire; since handles are not reused, it cannot erase another window's entry.
WindowGuard::~WindowGuard() {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  Registry().erase(Key(hwnd_));
}

// Leaves the guard a child of the widget, so HandleOf still reports the old number while Find no
// longer knows it; AttachWindow recognises a dying widget by that difference.
void WindowGuard::Retire() {
  {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Registry().erase(Key(hwnd_));
  }
  for (auto& entry : timers) {
    if (entry.second.timer != nullptr) entry.second.timer->stop();
  }
  procedure = nullptr;
  inputMessages = false;
}

bool WindowGuard::event(QEvent* e) {
  if (e->type() == kPostedMessageEvent) {
    auto* posted = static_cast<PostedMessage*>(e);
    // TakeQueuedPaint also clears the queued flag, so it has to run for each posted WM_PAINT of a
    // surface window, even one that is then dropped.
    if (posted->message == WM_PAINT && surface && !TakeQueuedPaint(surface.get())) return true;
    DispatchScope scope(this);
    SendMessage(hwnd_, posted->message, posted->wParam, posted->lParam);
    return true;
  }
  return QObject::event(e);
}

bool WindowGuard::eventFilter(QObject* watched, QEvent* e) {
  if (watched != widget_) return QObject::eventFilter(watched, e);
  // The surface goes first: on a resize it takes the new size and returns false, so a procedure
  // handling WM_SIZE already finds the surface resized.
  if (surface && FilterSurfaceEvent(hwnd_, surface.get(), e)) return true;
  if (inputMessages) {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    if (TranslateInputEvent(e, widget_, &message, &wParam, &lParam)) {
      DispatchScope scope(this);
      SendMessage(hwnd_, message, wParam, lParam);
      // The widget still learns its new size; input is the procedure's alone.
      return e->type() != QEvent::Resize;
    }
  }
  if (watched == widget_ && e->type() == QEvent::Close && procedure) {
    // The user asked to close: the window's procedure decides, as with WM_CLOSE.
    e->ignore();
    // With the count raised, a procedure that answers WM_CLOSE with DestroyWindow gets a deferred
    // deletion instead of losing the widget in the middle of its own close event.
    DispatchScope scope(this);
    SendMessage(hwnd_, WM_CLOSE, 0, 0);
    return true;
  }
  return QObject::eventFilter(watched, e);
}

WindowGuard* Find(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(RegistryMutex());
  const auto it = Registry().find(Key(hwnd));
  return it == Registry().end() ? nullptr : it->second;
}

// Touches no field of the guard, which is what lets other threads call it. TRUE means queued, not
// handled: a window without a procedure still accepts the message.
BOOL Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == nullptr) return FALSE;
  // Held while posting, so the guard cannot be destroyed in between; Qt drops
  // the events of a receiver that is destroyed later.
  std::lock_guard<std::mutex> lock(RegistryMutex());
  const auto it = Registry().find(Key(hwnd));
  if (it == Registry().end()) return FALSE;
  QCoreApplication::postEvent(it->second, new PostedMessage(message, wParam, lParam));
  return TRUE;
}

}  // namespace wnd::detail

namespace wnd {

HWND AttachWindow(QWidget* widget, WindowProcedure procedure) {
  if (widget == nullptr) return nullptr;
  HWND hwnd = HandleOf(widget);
  detail::WindowGuard* guard = nullptr;
  if (hwnd != nullptr && detail::Find(hwnd) == nullptr) return nullptr;  // destroyed, deletion pending
  if (hwnd == nullptr) {
    // fetch_add returns the value before the step: the first window gets 0x10000, the next
    // 0x10004.
    hwnd = reinterpret_cast<HWND>(detail::g_nextHandle.fetch_add(4));
    guard = new detail::WindowGuard(widget, hwnd);
  } else {
    guard = detail::Find(hwnd);
  }
  // An empty procedure keeps the current one, so AttachWindow(widget) alone also serves as a
  // lookup; SetWindowProcedure, by contrast, can clear it.
  if (procedure) guard->procedure = std::move(procedure);
  return hwnd;
}

void SetWindowProcedure(HWND hwnd, WindowProcedure procedure) {
  if (auto* guard = detail::Find(hwnd)) guard->procedure = std::move(procedure);
}

QWidget* WidgetOf(HWND hwnd) {
  auto* guard = detail::Find(hwnd);
  return guard != nullptr ? guard->Widget() : nullptr;
}

HWND HandleOf(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  // Searches the widget's direct children and not the registry, so a retired guard is still found.
  // WindowGuard has no Q_OBJECT, hence dynamic_cast and not qobject_cast.
  for (QObject* child : widget->children()) {
    if (auto* guard = dynamic_cast<detail::WindowGuard*>(child)) return guard->Handle();
  }
  return nullptr;
}

}  // namespace wnd

BOOL IsWindow(HWND hwnd) { return wnd::detail::Find(hwnd) != nullptr ? TRUE : FALSE; }

BOOL DestroyWindow(HWND hwnd) {
  wnd::detail::WindowGuard* guard = wnd::detail::Find(hwnd);
  if (guard == nullptr) return FALSE;
  // Sent while the handle is still live, since Retire drops the procedure.
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  guard = wnd::detail::Find(hwnd);  // WM_DESTROY may have destroyed it already
  if (guard == nullptr) return TRUE;
  QWidget* widget = guard->Widget();
  if (guard->dispatching > 0) {
    // Destroyed from inside one of its own events: gone for the program now,
    // deleted when Qt has finished with the event.
    guard->Retire();
    widget->hide();
    widget->deleteLater();
  } else {
    delete widget;
  }
  return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* guard = wnd::detail::Find(hwnd);
  if (guard == nullptr || !guard->procedure) return 0;
  // A copy: the procedure may replace itself or destroy the window.
  wnd::WindowProcedure procedure = guard->procedure;
  return procedure(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return wnd::detail::Post(hwnd, message, wParam, lParam);
}
