#pragma once
// What the layer keeps per window. Internal to platform/wnd.
#include <QObject>
#include <QPointer>

#include <map>
#include <memory>

#include "platform/core/win_handles.h"
#include "platform/wnd/window_handle.h"

class QTimer;

namespace gdi {
class Surface;
}

namespace wnd::detail {

// The surface of a window the program draws in.
struct SurfaceState;
void DeleteSurfaceState(SurfaceState* state);
struct SurfaceStateDeleter {
  void operator()(SurfaceState* s) const { DeleteSurfaceState(s); }
};
// Handles the surface window's resize and paint events; true when the event is done.
bool FilterSurfaceEvent(HWND hwnd, SurfaceState* state, QEvent* e);
// A queued WM_PAINT is due: false when nothing is left to paint (UpdateWindow
// or BeginPaint came first).
bool TakeQueuedPaint(SurfaceState* state);

struct TimerEntry {
  QTimer* timer = nullptr;  // null while the virtual clock runs the timer
  UINT period = 0;
  void (*callback)(HWND, UINT, UINT_PTR, DWORD) = nullptr;
  DWORD due = 0;            // on the virtual clock
  unsigned generation = 0;  // which SetTimer call made it
};

// A child of the window's widget: it dies with the widget, takes the window's
// posted messages and watches its close events.
class WindowGuard : public QObject {
 public:
  WindowGuard(QWidget* widget, HWND hwnd);
  ~WindowGuard() override;

  // Ends the handle at once: no more messages, timers or drawing.
  void Retire();

  HWND Handle() const { return hwnd_; }
  QWidget* Widget() const { return widget_; }

  WindowProcedure procedure;
  std::map<UINT_PTR, TimerEntry> timers;
  std::unique_ptr<SurfaceState, SurfaceStateDeleter> surface;
  // Input and size events go to the procedure as messages.
  bool inputMessages = false;
  // Events of this window being handled right now (a window destroyed from
  // inside one is deleted once Qt is done with the event).
  int dispatching = 0;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QWidget* widget_;
  HWND hwnd_;
};

// Counts a dispatch to the window's procedure while it runs.
class DispatchScope {
 public:
  explicit DispatchScope(WindowGuard* guard) : guard_(guard) { ++guard_->dispatching; }
  ~DispatchScope() {
    if (guard_) --guard_->dispatching;
  }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

 private:
  QPointer<WindowGuard> guard_;
};

// The guard of a live handle (user-interface thread only), or null.
WindowGuard* Find(HWND hwnd);

}  // namespace wnd::detail
