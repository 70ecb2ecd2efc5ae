#pragma once
// Milliseconds: the 32-bit tick counter and sleeping.
#include <functional>

#include "platform/core/win_types.h"

// Milliseconds since the machine started, in 32 bits: it wraps after about
// 49.7 days, so measure intervals as (now - start) in DWORD arithmetic.
DWORD GetTickCount();

// Blocks the calling thread without handling any event. On the user-interface
// thread, drawing still pending for windows is put on the screen first, so an
// animation drawn between sleeps is seen step by step.
// Lengths come from settings the user may have edited: a value with the top bit
// set is a negative int that was passed as a DWORD and sleeps 0 ms, and a length
// above kMaxSleepMs sleeps kMaxSleepMs.
void Sleep(DWORD milliseconds);
DWORD SleepEx(DWORD milliseconds, BOOL alertable);

namespace core {

inline constexpr DWORD kMaxSleepMs = 10000;

// The length Sleep really waits for a requested length.
DWORD ClampSleepLength(DWORD milliseconds);

// Called by Sleep on the user-interface thread before it blocks. The window
// layer installs the function that repaints windows with pending drawing;
// an empty function removes it.
void SetSleepFlushHook(std::function<void()> hook);

// True on the thread that runs the Qt application (false when there is none).
bool IsUiThread();

// Shifts GetTickCount by a fixed amount, so tests can run it across the wrap.
void SetTickCountOffset(DWORD offset);

// A clock that only moves when told, for tests: while it runs, GetTickCount
// reads it, Sleep and SleepEx advance it by the length they would wait
// (clamped as above) and return at once, and window timers fall due on it
// (wnd::RunVirtualTimers). The program itself never starts it.
void StartVirtualClock(DWORD now);
void StopVirtualClock();
bool IsVirtualClock();
// Moves the virtual clock forward; nothing when it is not running.
void AdvanceVirtualClock(DWORD milliseconds);
// Called with the requested length at every Sleep while the virtual clock
// runs; an empty function removes it.
void SetVirtualSleepListener(std::function<void(DWORD requested)> listener);

}  // namespace core
