#pragma once
// Window geometry, visibility and screen metrics on handles.
//
// Outer sizes and positions (MoveWindow, SetWindowPos, GetWindowRect,
// the placement) are the window manager's frame around a top-level window.
// The frame is known only once the window is up: what is asked before that is
// asked again, frame included, as soon as it is known.
#include "platform/core/win_geometry.h"
#include "platform/core/win_handles.h"
#include "platform/core/win_types.h"

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline constexpr UINT SWP_NOSENDCHANGING = 0x0400;

struct WINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;  // the outer rectangle of the restored window, in screen coordinates
};
using LPWINDOWPLACEMENT = WINDOWPLACEMENT*;

// The primary screen's full size in pixels for SM_CXSCREEN / SM_CYSCREEN; 0 otherwise.
int GetSystemMetrics(int index);

BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);

BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
// Paints the window's pending update area now.
BOOL UpdateWindow(HWND hwnd);
// rect null: the whole client area. The erase flag changes nothing: windows
// that draw themselves paint every pixel.
BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL SetWindowText(HWND hwnd, LPCSTR text);
inline BOOL SetWindowTextA(HWND hwnd, LPCSTR text) { return SetWindowText(hwnd, text); }
HWND SetFocus(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
// The show state (SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED) and the
// restored outer rectangle. Setting places the window there and shows it with
// the show command; the minimized and maximized positions are not used.
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
BOOL SetForegroundWindow(HWND hwnd);
