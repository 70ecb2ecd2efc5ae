#pragma once
// Idle-time processing: the application's OnIdle, which runs the update
// handlers of the toolbar buttons. It runs
//   - every 100 ms while the program runs (as a frame's 100 ms timer had it),
//   - soon after a key or mouse button went down or up (several at once: once),
//   - never while a modal dialog, a message box or a menu is up (they run
//     their own loops), and never more often than the timer's pace but for
//     input;
// and the program runs it itself, at once, with OnIdle(-1).
#include "platform/core/win_types.h"

namespace afx {

inline constexpr int kIdlePeriodMs = 100;

// Starts the 100 ms pace (idempotent; needs the Qt application).
void StartIdleProcessing();
// Asks for an idle pass: promptly after input, else at the timer's pace.
void RequestIdle(bool afterInput);
// How many idle passes ran (OnIdle(0) calls by the layer).
long IdlePassCount();

}  // namespace afx
