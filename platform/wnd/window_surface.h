#pragma once
// Window device contexts. A window the game draws in keeps an 8-bit surface of
// its client size for its whole life. GetDC hands out a context drawing into it;
// ReleaseDC, EndPaint and Sleep on the user-interface thread put what was drawn
// on the screen at once (the widget is repainted before the call returns), so an
// animation drawn inside a handler that sleeps between steps is seen step by step.
//
// The widget's own painting only copies the surface to the screen and never
// calls the program: an expose, InvalidateRect or a first show instead queues
// one WM_PAINT for the window's procedure, whose BeginPaint gives the area to
// draw (rcPaint). UpdateWindow sends a pending WM_PAINT at once.
#include "platform/core/win_geometry.h"
#include "platform/core/win_handles.h"
#include "platform/core/win_types.h"

namespace gdi {
class Surface;
}

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

namespace wnd {

// Gives the window its surface (GetDC does this too, on first use). Do it when
// the window is made, so that its first expose already goes to WM_PAINT.
gdi::Surface* EnableWindowSurface(HWND hwnd);
// The window's surface, or null.
gdi::Surface* WindowSurface(HWND hwnd);
// Puts every window's pending drawing on the screen now.
void FlushWindowDrawing();

}  // namespace wnd

// Null for a dead window.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// The area still waiting for WM_PAINT; FALSE when there is none.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, LPCRECT rect);
