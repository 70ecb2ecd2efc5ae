#pragma once
// The periodic timer: each event is a thread of its own that calls its
// callback every `delay` milliseconds until it is killed. A period that comes
// round while the callback still runs is skipped, never piled up.
//
// timeKillEvent may be called from inside the event's own callback: the event
// then ends once the callback has returned. From any other thread it waits for
// a callback that is running to return, so after it nothing of the event runs.
#include "platform/core/win_types.h"

using LPTIMECALLBACK = void (*)(UINT uTimerID, UINT uMsg, DWORD_PTR dwUser, DWORD_PTR dw1, DWORD_PTR dw2);

inline constexpr UINT TIME_ONESHOT = 0x0000;
inline constexpr UINT TIME_PERIODIC = 0x0001;
inline constexpr MMRESULT TIMERR_NOERROR = 0;
inline constexpr MMRESULT TIMERR_NOCANDO = 97;

// The event's id, or 0 when it cannot be made (no callback, a delay outside
// 1..1000000 ms, or no event left: see SetEventLimit).
UINT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags);
MMRESULT timeKillEvent(UINT id);

namespace mmtimer {

// How many events may run at once (16 by default, as the platform allowed);
// timeSetEvent fails beyond it.
void SetEventLimit(int limit);
// Events running now.
int RunningEvents();

}  // namespace mmtimer
