#pragma once
// The main window's three outer sizes and the rules between them and the
// display: which size an outer width is, the largest that fits a display,
// the snapping of a dragged border and a placement kept on the screen.
#include "platform/core/win_geometry.h"
#include "platform/core/win_types.h"

namespace screen_sizes {

inline constexpr int kSmall = 0;   // 640 x 480
inline constexpr int kMedium = 1;  // 800 x 600
inline constexpr int kLarge = 2;   // 1024 x 768

// The outer size of an index: 800 x 600 for 1, 1024 x 768 for 2, 640 x 480
// for any other value.
SIZE ExtentOf(int index);
// The index an outer width stands for: 0 up to 640, 1 up to 800, else 2.
int IndexOfWidth(int outerWidth);
// The largest size a display of cx x cy pixels holds.
int LargestFor(int cx, int cy);
// The rectangle proposed while the edge (WMSZ_*) is dragged, snapped to one
// of the three sizes with the opposite corner fixed; other edges: unchanged.
void SnapWhileSizing(UINT edge, RECT* rect);
// The rectangle moved, size kept, so that it lies on the area as far as it
// fits (its top-left corner on the area when it is larger).
RECT KeptOnArea(const RECT& rect, const RECT& area);

// Where the window is placed at start-up: a stored index of -1 (none) or one
// larger than max (the display became smaller) gives max at (0, 0) with no
// flags; otherwise the stored index (640 x 480 for one outside 0..2), flags
// and corner. Either way the rectangle is then kept on the area.
struct Placement {
  int index;
  UINT flags;
  RECT rect;
};
Placement RestoredPlacement(int max, int stored, UINT flags, int top, int left, const RECT& area);

}  // namespace screen_sizes
