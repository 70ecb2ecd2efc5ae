#pragma once
// Small 8-bit pictures for the drawing tests, read and written pixel by pixel.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

namespace gditest {

// A grey ramp with black at 0 and white at 255, as every game bitmap has.
std::vector<RGBQUAD> TestColours();

// A width x height section on TestColours(), each pixel set by fill(x, y).
HBITMAP MakeBitmap(int width, int height, const std::function<BYTE(int, int)>& fill);

int Width(HBITMAP bitmap);
int Height(HBITMAP bitmap);
BYTE Pixel(HBITMAP bitmap, int x, int y);

// Every distinct index of the bitmap, or of the part (left, top)-(right, bottom).
std::vector<BYTE> IndexesUsed(HBITMAP bitmap, int left = 0, int top = 0, int right = -1,
                              int bottom = -1);

}  // namespace gditest
