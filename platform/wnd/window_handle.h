#pragma once
// Window handles over QWidget. A handle is a number, never a pointer: one that
// outlived its window is simply not found, and is never taken for a newer one.
//
//   HWND hwnd = wnd::AttachWindow(widget, [](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {...});
//
// The procedure receives WM_TIMER for timers set without a callback, WM_CLOSE
// when the user closes a top-level window (the window stays open unless the
// procedure closes it), and every message sent or posted to the handle. The
// handle dies with its widget.
#include <functional>

#include <QWidget>

#include "platform/core/win_handles.h"
#include "platform/core/win_types.h"

namespace wnd {

using WindowProcedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// The widget's handle, made on first call; the procedure replaces an earlier one.
HWND AttachWindow(QWidget* widget, WindowProcedure procedure = {});
void SetWindowProcedure(HWND hwnd, WindowProcedure procedure);

// The widget of a live handle, or null.
QWidget* WidgetOf(HWND hwnd);
// The handle attached to the widget, or null.
HWND HandleOf(const QWidget* widget);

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
