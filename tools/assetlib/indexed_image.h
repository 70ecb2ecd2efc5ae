#pragma once
// A palette-indexed picture, top row first.
#include <cstdint>
#include <vector>

#include "tools/assetlib/rgb.h"

namespace assets {

struct IndexedImage {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 8;          // 8, or 4 for the toolbar
  std::vector<Rgb> table;        // 256 (8 bits) or 16 (4 bits) entries
  std::vector<std::uint8_t> px;  // width * height indexes, row by row from the top

  IndexedImage() = default;
  IndexedImage(int w, int h, std::uint8_t fill = 0) : width(w), height(h), px(std::size_t(w) * h, fill) {}

  std::uint8_t at(int x, int y) const { return px[std::size_t(y) * width + x]; }
  std::uint8_t& at(int x, int y) { return px[std::size_t(y) * width + x]; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

}  // namespace assets
