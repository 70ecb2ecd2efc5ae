/*
 * Turns part of an 8-bit surface into 32-bit pixels by looking each index up in a colour table
 * prepared once per call.
 */
#include <QImage>

#include <algorithm>
#include <cstdint>

#include "platform/gdi/surface.h"

namespace gdi {

void ConvertToRgb32(const Surface& surface, const RECT& area, QImage* image) {
  // Rows are written below as 32-bit words, so an image of another format is left untouched.
  if (image == nullptr || image->format() != QImage::Format_RGB32) return;
  const int left = std::max<int>(area.left, 0);
  const int top = std::max<int>(area.top, 0);
  const int right = std::min({static_cast<int>(area.right), surface.Width(), image->width()});
  const int bottom = std::min({static_cast<int>(area.bottom), surface.Height(), image->height()});
  if (right <= left || bottom <= top) return;

  // Building the 256 words first leaves one lookup per pixel. Red 255, green 128, blue 0 becomes
  // 0xFFFF8000, with the top byte always opaque.
  std::uint32_t lut[256];
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& c = surface.Colors()[i];
    lut[i] = 0xFF000000u | (std::uint32_t{c.rgbRed} << 16) | (std::uint32_t{c.rgbGreen} << 8) | c.rgbBlue;
  }
  for (int y = top; y < bottom; ++y) {
    const BYTE* src = surface.Row(y) + left;
    auto* dst = reinterpret_cast<std::uint32_t*>(image->scanLine(y)) + left;
    const int n = right - left;
    for (int x = 0; x < n; ++x) dst[x] = lut[src[x]];
  }
}

}  // namespace gdi
