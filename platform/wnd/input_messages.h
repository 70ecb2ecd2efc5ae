#pragma once
// Mouse, keyboard and size events of a window as the messages Windows sends.
//
// After EnableInputMessages(hwnd) the window's procedure gets, instead of the
// widget: WM_LBUTTONDOWN / UP, WM_RBUTTONDOWN / UP, WM_MBUTTONDOWN / UP,
// WM_LBUTTONDBLCLK / WM_RBUTTONDBLCLK (the second press of a fast double click),
// WM_MOUSEMOVE (also with no button held), WM_KEYDOWN / WM_KEYUP (WM_SYSKEYDOWN /
// WM_SYSKEYUP with Alt), and, besides the widget, WM_SIZE. Mouse positions are
// client coordinates packed as MAKELPARAM(x, y), wParam the MK_ flags; a key's
// wParam is its virtual key, its lParam the repeat count 1 with bit 30 set for
// an automatic repeat.
//
// Turning a widget's events into these messages is the bridge's
// (platform/wnd/input_translation.h), for platform/ and app/.
#include "platform/core/win_handles.h"
#include "platform/core/win_types.h"

inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_MBUTTON = 0x04;

inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;

namespace wnd {

BOOL EnableInputMessages(HWND hwnd);

}  // namespace wnd

// The high bit is set while the key or button is down (Shift, Ctrl, Alt and
// the mouse buttons).
SHORT GetKeyState(int virtualKey);
inline SHORT GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }
