#include "platform/wnd/window_timers.h"

#include <QTimer>

#include <cstdint>
#include <optional>
#include <set>
#include <utility>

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

// The timers that run on the virtual clock (user-interface thread only).
std::set<std::pair<HWND, UINT_PTR>>& VirtualTimers() {
  static std::set<std::pair<HWND, UINT_PTR>> timers;
  return timers;
}

wnd::detail::TimerEntry* EntryOf(HWND hwnd, UINT_PTR id) {
  auto* guard = wnd::detail::Find(hwnd);
  if (guard == nullptr) return nullptr;
  const auto it = guard->timers.find(id);
  return it == guard->timers.end() ? nullptr : &it->second;
}

// Milliseconds from now to a time on the clock; negative when it has passed.
std::int32_t FromNow(DWORD time) { return static_cast<std::int32_t>(time - GetTickCount()); }

struct DueTimer {
  HWND hwnd;
  UINT_PTR id;
  std::int32_t in;
};

// The virtual timer due first, forgetting those whose window or timer is gone.
std::optional<DueTimer> NextDue() {
  std::optional<DueTimer> next;
  auto& timers = VirtualTimers();
  for (auto it = timers.begin(); it != timers.end();) {
    const wnd::detail::TimerEntry* entry = EntryOf(it->first, it->second);
    if (entry == nullptr || entry->timer != nullptr) {
      it = timers.erase(it);
      continue;
    }
    const std::int32_t in = FromNow(entry->due);
    if (!next || in < next->in) next = DueTimer{it->first, it->second, in};
    ++it;
  }
  return next;
}

// Moves the clock to the tick's time and runs it. As with a message taken
// off the queue, the next tick is due one period after this one's time from
// the start of the tick; when the tick ran past that, it follows at once.
void RunTick(const DueTimer& due) {
  if (due.in > 0) core::AdvanceVirtualClock(static_cast<DWORD>(due.in));
  wnd::detail::TimerEntry* entry = EntryOf(due.hwnd, due.id);
  const unsigned generation = entry->generation;
  entry->due += entry->period;
  Tick(due.hwnd, due.id);
  wnd::detail::TimerEntry* after = EntryOf(due.hwnd, due.id);
  if (after == nullptr || after->generation != generation || after->timer != nullptr) return;
  if (FromNow(after->due) < 0) after->due = GetTickCount();
}

}  // namespace

namespace wnd {

UINT TimerPeriod(HWND hwnd, UINT_PTR idEvent) {
  const detail::TimerEntry* entry = EntryOf(hwnd, idEvent);
  return entry == nullptr ? 0 : entry->period;
}

bool RunVirtualTimersUntil(const std::function<bool()>& done, DWORD limitMs) {
  if (!core::IsVirtualClock()) return done();
  const DWORD end = GetTickCount() + limitMs;
  while (!done()) {
    const std::optional<DueTimer> next = NextDue();
    if (!next || next->in > FromNow(end)) return done();
    RunTick(*next);
  }
  return true;
}

int RunVirtualTimers(DWORD milliseconds) {
  if (!core::IsVirtualClock()) return 0;
  const DWORD end = GetTickCount() + milliseconds;
  int ticks = 0;
  for (;;) {
    const std::optional<DueTimer> next = NextDue();
    if (!next || next->in > FromNow(end)) break;
    RunTick(*next);
    ++ticks;
  }
  if (FromNow(end) > 0) core::AdvanceVirtualClock(static_cast<DWORD>(FromNow(end)));
  return ticks;
}

}  // namespace wnd

UINT_PTR SetTimer(HWND hwnd, UINT_PTR idEvent, UINT elapse, TIMERPROC timerProc) {
  auto* guard = wnd::detail::Find(hwnd);
  if (guard == nullptr) return 0;
  const UINT period = elapse < wnd::kMinTimerPeriodMs ? wnd::kMinTimerPeriodMs : elapse;
  wnd::detail::TimerEntry& entry = guard->timers[idEvent];
  entry.period = period;
  entry.callback = timerProc;
  // Numbered across all timers, so that a timer killed and set again inside
  // its own tick is seen as new.
  static unsigned settings = 0;
  entry.generation = ++settings;
  if (core::IsVirtualClock()) {
    if (entry.timer != nullptr) {
      entry.timer->stop();
      entry.timer->deleteLater();
      entry.timer = nullptr;
    }
    entry.due = GetTickCount() + period;
    VirtualTimers().insert({hwnd, idEvent});
    return idEvent;
  }
  if (entry.timer == nullptr) {
    entry.timer = new QTimer(guard);
    entry.timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(entry.timer, &QTimer::timeout, guard, [hwnd, idEvent] { Tick(hwnd, idEvent); });
  }
  entry.timer->start(static_cast<int>(period > 0x7FFFFFFFu ? 0x7FFFFFFFu : period));
  return idEvent;
}

BOOL KillTimer(HWND hwnd, UINT_PTR idEvent) {
  auto* guard = wnd::detail::Find(hwnd);
  if (guard == nullptr) return FALSE;
  const auto it = guard->timers.find(idEvent);
  if (it == guard->timers.end()) return FALSE;
  // The timer may be the one whose tick is running: stop it now, free it later.
  if (it->second.timer != nullptr) {
    it->second.timer->stop();
    it->second.timer->deleteLater();
  }
  guard->timers.erase(it);
  VirtualTimers().erase({hwnd, idEvent});
  return TRUE;
}
