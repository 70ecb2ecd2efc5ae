#pragma once
// Window handles as the program's own code sees them, without Qt: a handle is
// a number, never a pointer, so one that outlived its window is simply not
// found. Attaching a widget to a handle is the bridge's
// (platform/wnd/window_handle.h), for platform/ and app/.
//
// A window's procedure receives WM_TIMER for timers set without a callback,
// WM_CLOSE when the user closes a top-level window (the window stays open
// unless the procedure closes it), and every message sent or posted to the
// handle.
#include <functional>

#include "platform/core/win_handles.h"
#include "platform/core/win_types.h"

namespace wnd {

using WindowProcedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// Replaces the procedure of a live window.
void SetWindowProcedure(HWND hwnd, WindowProcedure procedure);

}  // namespace wnd

BOOL IsWindow(HWND hwnd);
// Deletes the window's widget (its handle dies with it).
BOOL DestroyWindow(HWND hwnd);

// Calls the window's procedure now, on the calling (user-interface) thread;
// 0 for a dead window or one without a procedure.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// From any thread: queues the message for the window's procedure on the
// user-interface thread. FALSE, and nothing queued, when the window is dead; a
// window that dies before the message is delivered never gets it.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
inline BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessage(hwnd, message, wParam, lParam);
}
