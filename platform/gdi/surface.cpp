/*
 * Keeps the pixels, colours and changed area of an indexed picture. Drawing code writes through
 * Row or Fill and reports what it touched with MarkDirty; whoever paints collects that with
 * TakeDirty, which also resets it. The changed area is a single bounding rectangle, so it may
 * include pixels nobody drew.
 */
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cstring>

namespace gdi {
namespace {

// Index 37 is binary 001 001 01, so red, green and blue are each 1 and scale to 36, 36 and 85.
ColorTable MakeDefaultTable() {
  ColorTable t{};
  for (int i = 0; i < 256; ++i) {
    const int r = (i >> 5) & 7, g = (i >> 2) & 7, b = i & 3;
    t[i] = RGBQUAD{static_cast<BYTE>(b * 255 / 3), static_cast<BYTE>(g * 255 / 7),
                   static_cast<BYTE>(r * 255 / 7), 0};
  }
  return t;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

const ColorTable& DefaultColorTable() {
  static const ColorTable table = MakeDefaultTable();
  return table;
}

Surface::Surface(int width, int height, RowOrder order) : order_(order), colors_(DefaultColorTable()) {
  Resize(width, height);
}

void Surface::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // A width of 5 gives a stride of 8. Reassigning the pixels may move them, so earlier Row and
  // Bits pointers are invalid afterwards.
  stride_ = (width_ + 3) & ~3;
  pixels_.assign(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_), 0);
  dirty_ = RECT{0, 0, 0, 0};
}

void Surface::Fill(BYTE index) {
  std::memset(pixels_.data(), index, pixels_.size());
  MarkAllDirty();
}

void Surface::MarkDirty(const RECT& area) {
  RECT r{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, width_),
         std::min<LONG>(area.bottom, height_)};
  if (IsEmpty(r)) return;
  // An empty area must be replaced, not merged: its zeros would stretch the union to the top left
  // corner.
  if (IsEmpty(dirty_)) {
    dirty_ = r;
    return;
  }
  dirty_.left = std::min(dirty_.left, r.left);
  dirty_.top = std::min(dirty_.top, r.top);
  dirty_.right = std::max(dirty_.right, r.right);
  dirty_.bottom = std::max(dirty_.bottom, r.bottom);
}

void Surface::MarkAllDirty() { MarkDirty(RECT{0, 0, width_, height_}); }

RECT Surface::TakeDirty() {
  const RECT r = dirty_;
  dirty_ = RECT{0, 0, 0, 0};
  return r;
}

BYTE NearestColorIndex(const ColorTable& table, BYTE red, BYTE green, BYTE blue) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 256; ++i) {
    const long dr = long{table[i].rgbRed} - red;
    const long dg = long{table[i].rgbGreen} - green;
    const long db = long{table[i].rgbBlue} - blue;
    const long d = dr * dr + dg * dg + db * db;
    // The negative start value lets the first entry win; the strict comparison keeps the lowest
    // index on a tie.
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i;
      if (d == 0) break;
    }
  }
  return static_cast<BYTE>(best);
}

}  // namespace gdi
