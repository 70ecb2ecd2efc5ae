#pragma once
// An 8-bit indexed picture with its 256-entry colour table: the pixels of every
// bitmap and of every window the game draws in. Windows own their surfaces
// (platform/wnd) and draw into them through a device context made here; the
// window widget turns the changed part into RGB to paint it.
#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/win_geometry.h"
#include "platform/core/win_handles.h"
#include "platform/core/win_types.h"
#include "platform/gdi/gdi_types.h"

class QImage;

namespace gdi {

using ColorTable = std::array<RGBQUAD, 256>;

// A table for surfaces nobody has given colours yet: 3 bits of red, 3 of green
// and 2 of blue, so index 0 is black and 255 white as in the game's table.
const ColorTable& DefaultColorTable();

class Surface {
 public:
  // Rows as a device-independent bitmap keeps them in memory: bottom-up stores
  // the lowest row first.
  enum class RowOrder { TopDown, BottomUp };

  Surface(int width, int height, RowOrder order = RowOrder::TopDown);

  int Width() const { return width_; }
  int Height() const { return height_; }
  RowOrder Order() const { return order_; }
  // Bytes from one stored row to the next: the width rounded up to 4.
  int Stride() const { return stride_; }

  // Row y counted from the top, whatever the storage order.
  BYTE* Row(int y) { return pixels_.data() + RowOffset(y); }
  const BYTE* Row(int y) const { return pixels_.data() + RowOffset(y); }
  // The first stored byte, as CreateDIBSection hands it out.
  BYTE* Bits() { return pixels_.data(); }

  ColorTable& Colors() { return colors_; }
  const ColorTable& Colors() const { return colors_; }

  // New size, every pixel index 0; the colour table stays.
  void Resize(int width, int height);
  void Fill(BYTE index);

  // The part drawn since the last TakeDirty (empty: all zeros). Every drawing
  // through a device context adds to it.
  void MarkDirty(const RECT& area);
  void MarkAllDirty();
  RECT TakeDirty();
  const RECT& Dirty() const { return dirty_; }

 private:
  std::size_t RowOffset(int y) const {
    const int stored = order_ == RowOrder::TopDown ? y : height_ - 1 - y;
    return static_cast<std::size_t>(stored) * static_cast<std::size_t>(stride_);
  }

  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  RowOrder order_ = RowOrder::TopDown;
  std::vector<BYTE> pixels_;
  ColorTable colors_;
  RECT dirty_{0, 0, 0, 0};
};

// A device context that draws into a surface the caller owns (a window's). It
// behaves as a screen context: no bitmap can be selected into it, and a palette
// realised in it loads its colours into the surface's table. Release it with
// DeleteDC before the surface goes away; the surface must not move meanwhile.
HDC CreateSurfaceDC(Surface* surface);

// The surface a device context draws into: the selected bitmap's for a memory
// context, the owner's for a surface context; null for an invalid handle.
Surface* TargetSurface(HDC dc);

// The surface of a bitmap, or null.
Surface* BitmapSurface(HBITMAP bitmap);

// Writes the area (clipped to the surface) as RGB32 pixels into image at the
// same coordinates. image must be Format_RGB32 and at least the surface's size.
void ConvertToRgb32(const Surface& surface, const RECT& area, QImage* image);

// The index of the table entry nearest to the colour (least squared distance
// in RGB, the lowest index on a tie).
BYTE NearestColorIndex(const ColorTable& table, BYTE red, BYTE green, BYTE blue);

// Live objects, so tests can show that what was made was released.
int LiveBitmapCount();
int LiveGdiObjectCount();  // bitmaps, fonts and palettes
int LiveDeviceContextCount();

}  // namespace gdi
