/*
 * Builds small 8-bit bitmaps from a fill function and reads them back through their gdi::Surface,
 * so drawing tests can compare palette indexes instead of colours on a screen.
 */
#include "tests/game/gdi_test_support.h"

#include <cstring>
#include <set>

namespace gditest {

std::vector<RGBQUAD> TestColours() {
  std::vector<RGBQUAD> colours(256);
  for (int i = 0; i < 256; ++i) {
    const BYTE v = static_cast<BYTE>(i);
    // Blue and red follow the index while green falls from 255 to 128: index 100 becomes 100, 205,
    // 100. Entries 0 and 255 are then overwritten with pure black and white.
    colours[i] = RGBQUAD{v, static_cast<BYTE>(255 - v / 2), v, 0};
  }
  colours[0] = RGBQUAD{0, 0, 0, 0};
  colours[255] = RGBQUAD{255, 255, 255, 0};
  return colours;
}

HBITMAP MakeBitmap(int width, int height, const std::function<BYTE(int, int)>& fill) {
  // BITMAPINFO declares a single colour, so the buffer is sized by hand for the header and all
  // 256.
  std::vector<std::uint8_t> buffer(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  auto* info = reinterpret_cast<BITMAPINFO*>(buffer.data());
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = width;
  // A negative height makes the section top-down, with row 0 at the top.
  info->bmiHeader.biHeight = -height;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = 8;
  info->bmiHeader.biCompression = BI_RGB;
  info->bmiHeader.biClrUsed = 256;
  const auto colours = TestColours();
  std::memcpy(buffer.data() + sizeof(BITMAPINFOHEADER), colours.data(), 256 * sizeof(RGBQUAD));
  void* raw = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &raw, nullptr, 0);
  gdi::Surface* surface = gdi::BitmapSurface(bitmap);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) surface->Row(y)[x] = fill(x, y);
  }
  return bitmap;
}

int Width(HBITMAP bitmap) { return gdi::BitmapSurface(bitmap)->Width(); }
int Height(HBITMAP bitmap) { return gdi::BitmapSurface(bitmap)->Height(); }

BYTE Pixel(HBITMAP bitmap, int x, int y) { return gdi::BitmapSurface(bitmap)->Row(y)[x]; }

// right and bottom are exclusive, and a negative value means the full extent. The set returns each
// index once, in ascending order.
std::vector<BYTE> IndexesUsed(HBITMAP bitmap, int left, int top, int right, int bottom) {
  const gdi::Surface* surface = gdi::BitmapSurface(bitmap);
  if (right < 0) right = surface->Width();
  if (bottom < 0) bottom = surface->Height();
  std::set<BYTE> used;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) used.insert(surface->Row(y)[x]);
  }
  return {used.begin(), used.end()};
}

}  // namespace gditest
