#pragma once
// Window timers. A tick runs the callback, or sends WM_TIMER (wParam = the
// timer's id) to the window's procedure when there is none. Ticks that fall due
// while one is being handled are merged, never queued; timers go on ticking
// inside modal dialogs and message boxes.
#include "platform/core/win_handles.h"
#include "platform/core/win_types.h"

using TIMERPROC = void (*)(HWND hwnd, UINT message, UINT_PTR idEvent, DWORD time);

namespace wnd {
// Shorter periods are raised to this: the tick the original platform delivered.
inline constexpr UINT kMinTimerPeriodMs = 15;

// The period a live timer runs with (after the floor), 0 when there is none.
UINT TimerPeriod(HWND hwnd, UINT_PTR idEvent);
}  // namespace wnd

// Setting a timer that exists restarts it with the new period and callback.
// Returns the id, or 0 for a dead or null window. Callable from inside the
// timer's own tick, as is KillTimer.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR idEvent, UINT elapse, TIMERPROC timerProc);
BOOL KillTimer(HWND hwnd, UINT_PTR idEvent);
