#pragma once
// Window timers. A tick runs the callback, or sends WM_TIMER (wParam = the
// timer's id) to the window's procedure when there is none. Ticks that fall due
// while one is being handled are merged, never queued; timers go on ticking
// inside modal dialogs and message boxes.
#include <functional>

#include "platform/core/win_handles.h"
#include "platform/core/win_types.h"

using TIMERPROC = void (*)(HWND hwnd, UINT message, UINT_PTR idEvent, DWORD time);

namespace wnd {
// Shorter periods are raised to this: the dice timer asks for 1 ms, and its
// tumbling frames are paced by this tick.
inline constexpr UINT kMinTimerPeriodMs = 15;

// The period a live timer runs with (after the floor), 0 when there is none.
UINT TimerPeriod(HWND hwnd, UINT_PTR idEvent);

// With the virtual clock (core::StartVirtualClock) timers set then fall due on
// it instead of ticking by themselves: these run their ticks, earliest first,
// moving the clock to each tick's time. A tick that took longer than its
// period is followed at once by one more, never by several. They may be
// called from inside a tick, as a modal message loop would run timers.
//
// Runs the ticks due in the next `milliseconds`, then leaves the clock at the
// end of that time; returns the number of ticks run.
int RunVirtualTimers(DWORD milliseconds);
// Runs ticks until done() holds after one, or no tick falls due within
// `limitMs`; returns done() at the end.
bool RunVirtualTimersUntil(const std::function<bool()>& done, DWORD limitMs);
}  // namespace wnd

// Setting a timer that exists restarts it with the new period and callback.
// Returns the id, or 0 for a dead or null window. Callable from inside the
// timer's own tick, as is KillTimer.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR idEvent, UINT elapse, TIMERPROC timerProc);
BOOL KillTimer(HWND hwnd, UINT_PTR idEvent);
