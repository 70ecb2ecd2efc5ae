#pragma once
// The mouse pointer: its shape, the capture and its position on the screen.
//
// SetCursor takes effect at once, also inside a handler that then blocks, and
// holds until the pointer next moves: then the window under it chooses again
// through WM_SETCURSOR (wParam = the window, LOWORD(lParam) = HTCLIENT, HIWORD =
// WM_MOUSEMOVE); a window that answers 0 (or has no procedure) gets the normal
// arrow back.
#include "platform/core/win_geometry.h"
#include "platform/core/win_handles.h"
#include "platform/core/win_types.h"

inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline const LPCSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
inline const LPCSTR IDC_CROSS = MAKEINTRESOURCE(32515);
inline const LPCSTR IDC_UPARROW = MAKEINTRESOURCE(32516);
inline const LPCSTR IDC_SIZEALL = MAKEINTRESOURCE(32646);
inline const LPCSTR IDC_NO = MAKEINTRESOURCE(32648);
inline const LPCSTR IDC_HAND = MAKEINTRESOURCE(32649);
inline const LPCSTR IDC_APPSTARTING = MAKEINTRESOURCE(32650);

inline constexpr UINT HTCLIENT = 1;

// The system's cursors; null for any other name.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
inline HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) { return LoadCursor(instance, name); }
// Null hides the pointer. Returns the cursor set before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// While captured, every mouse event goes to the window.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

namespace wnd {
// From now on every move of the pointer over a window asks it for its cursor
// (SetCursor and SetCursorPos start this too).
void EnableSetCursorMessages();
}  // namespace wnd

// Screen coordinates. Where the platform cannot move the pointer, the layer
// remembers the position set and reports it until the pointer really moves.
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);
