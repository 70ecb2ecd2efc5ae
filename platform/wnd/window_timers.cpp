#include "platform/wnd/window_timers.h"

#include <QTimer>

#include "platform/core/tick_time.h"
#include "platform/core/win_messages.h"
#include "platform/wnd/window_handle.h"
#include "platform/wnd/window_record.h"

namespace {

void Tick(HWND hwnd, UINT_PTR id) {
  auto* guard = wnd::detail::Find(hwnd);
  if (guard == nullptr) return;
  const auto it = guard->timers.find(id);
  if (it == guard->timers.end()) return;
  wnd::detail::DispatchScope scope(guard);
  if (it->second.callback != nullptr) {
    it->second.callback(hwnd, WM_TIMER, id, GetTickCount());
  } else {
    SendMessage(hwnd, WM_TIMER, id, 0);
  }
}

}  // namespace

namespace wnd {

UINT TimerPeriod(HWND hwnd, UINT_PTR idEvent) {
  auto* guard = detail::Find(hwnd);
  if (guard == nullptr) return 0;
  const auto it = guard->timers.find(idEvent);
  return it == guard->timers.end() ? 0 : it->second.period;
}

}  // namespace wnd

UINT_PTR SetTimer(HWND hwnd, UINT_PTR idEvent, UINT elapse, TIMERPROC timerProc) {
  auto* guard = wnd::detail::Find(hwnd);
  if (guard == nullptr) return 0;
  const UINT period = elapse < wnd::kMinTimerPeriodMs ? wnd::kMinTimerPeriodMs : elapse;
  wnd::detail::TimerEntry& entry = guard->timers[idEvent];
  if (entry.timer == nullptr) {
    entry.timer = new QTimer(guard);
    entry.timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(entry.timer, &QTimer::timeout, guard, [hwnd, idEvent] { Tick(hwnd, idEvent); });
  }
  entry.period = period;
  entry.callback = timerProc;
  entry.timer->start(static_cast<int>(period > 0x7FFFFFFFu ? 0x7FFFFFFFu : period));
  return idEvent;
}

BOOL KillTimer(HWND hwnd, UINT_PTR idEvent) {
  auto* guard = wnd::detail::Find(hwnd);
  if (guard == nullptr) return FALSE;
  const auto it = guard->timers.find(idEvent);
  if (it == guard->timers.end()) return FALSE;
  // The timer may be the one whose tick is running: stop it now, free it later.
  it->second.timer->stop();
  it->second.timer->deleteLater();
  guard->timers.erase(it);
  return TRUE;
}
