/*
 * Chooses among the three window sizes by plain arithmetic on rectangles, with no window or state
 * of its own. A drag is turned into two threshold flags, then an index, then an extent laid out
 * from the fixed corner; a stored placement is checked against the largest index allowed and moved
 * onto the area.
 */
#include "app/screen_sizes.h"

#include <algorithm>

#include "platform/core/win_messages.h"

namespace screen_sizes {
namespace {

struct Thresholds {
  bool small;
  bool medium;
};

// Width, height, or both, below the midpoints between the sizes.
Thresholds ByWidth(int w) { return {w < 720, w < 912}; }
Thresholds ByHeight(int h) { return {h < 540, h < 684}; }
// Both dimensions must be below, so one is enough to reach the next size: 700 x 560 gives 800 x
// 600, because 560 is not below 540.
Thresholds ByBoth(int w, int h) { return {w < 720 && h < 540, w < 912 && h < 684}; }
// Growing upward: a size is taken only when the new top stays on the screen.
Thresholds Upward(Thresholds t, int bottom) { return {t.small || bottom < 600, t.medium || bottom < 768}; }

// The order matters: a small window sets both flags, so small is tested first.
int Pick(Thresholds t) { return t.small ? kSmall : (t.medium ? kMedium : kLarge); }

}  // namespace

SIZE ExtentOf(int index) {
  switch (index) {
    case kMedium: return SIZE{800, 600};
    case kLarge: return SIZE{1024, 768};
    default: return SIZE{640, 480};
  }
}

// These limits are the sizes themselves, not the midpoints used in a drag: a width of 700 is index
// 1 here, but dragging the right edge to 700 snaps to 640.
int IndexOfWidth(int outerWidth) {
  if (outerWidth <= 640) return kSmall;
  return outerWidth <= 800 ? kMedium : kLarge;
}

int LargestFor(int cx, int cy) {
  if (cx >= 1024 && cy >= 768) return kLarge;
  return cx >= 800 && cy >= 600 ? kMedium : kSmall;
}

void SnapWhileSizing(UINT edge, RECT* rect) {
  if (rect == nullptr) return;
  const int w = rect->right - rect->left;
  const int h = rect->bottom - rect->top;
  const int b = rect->bottom;
  enum class Fixed { TopLeft, TopRight, BottomRight, BottomLeft };
  Thresholds t{};
  Fixed fixed{};
  switch (edge) {
    case WMSZ_RIGHT: t = ByWidth(w), fixed = Fixed::TopLeft; break;
    case WMSZ_BOTTOM: t = ByHeight(h), fixed = Fixed::TopLeft; break;
    case WMSZ_BOTTOMRIGHT: t = ByBoth(w, h), fixed = Fixed::TopLeft; break;
    case WMSZ_BOTTOMLEFT: t = ByBoth(w, h), fixed = Fixed::TopRight; break;
    case WMSZ_LEFT: t = Upward(ByWidth(w), b), fixed = Fixed::BottomRight; break;
    case WMSZ_TOP: t = Upward(ByHeight(h), b), fixed = Fixed::BottomRight; break;
    case WMSZ_TOPLEFT: t = Upward(ByBoth(w, h), b), fixed = Fixed::BottomRight; break;
    case WMSZ_TOPRIGHT: t = Upward(ByBoth(w, h), b), fixed = Fixed::BottomLeft; break;
    default: return;
  }
  // Example: the left edge is dragged with right 1000, bottom 700 and width 950. The width asks
  // for the large size, but 700 is below 768, so 800 x 600 is taken, with left 200 and top 100.
  const SIZE s = ExtentOf(Pick(t));
  switch (fixed) {
    case Fixed::TopLeft:
      rect->right = rect->left + s.cx;
      rect->bottom = rect->top + s.cy;
      break;
    case Fixed::TopRight:
      rect->left = rect->right - s.cx;
      rect->bottom = rect->top + s.cy;
      break;
    case Fixed::BottomRight:
      rect->left = rect->right - s.cx;
      rect->top = rect->bottom - s.cy;
      break;
    case Fixed::BottomLeft:
      rect->right = rect->left + s.cx;
      rect->top = rect->bottom - s.cy;
      break;
  }
}

RECT KeptOnArea(const RECT& rect, const RECT& area) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  // The maximum is applied last so that the top-left corner wins when the rectangle is larger than
  // the area.
  const int left = std::max(area.left, std::min(rect.left, area.right - w));
  const int top = std::max(area.top, std::min(rect.top, area.bottom - h));
  return RECT{left, top, left + w, top + h};
}

Placement RestoredPlacement(int max, int stored, UINT flags, int top, int left, const RECT& area) {
  Placement p{stored, flags, {}};
  if (stored == -1 || stored > max) {
    p = Placement{max, 0, {}};
    top = left = 0;
  }
  const SIZE size = ExtentOf(p.index);
  // Any stored corner beyond the area ends on it anyway; clamped first, the
  // far corner of a huge one is not computed past the int range.
  left = std::clamp(left, area.left, std::max(area.left, area.right));
  // The inner maximum keeps the bounds in order, as std::clamp requires, even for an area with its
  // bottom above its top.
  top = std::clamp(top, area.top, std::max(area.top, area.bottom));
  p.rect = KeptOnArea(RECT{left, top, left + size.cx, top + size.cy}, area);
  return p;
}

}  // namespace screen_sizes
