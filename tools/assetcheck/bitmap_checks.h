#pragma once
// Rules for the generated bitmaps: sizes and formats, the one colour table,
// masks and the images inside them, guard rows, faces in order, the board's
// layout, and how the pictures survive the game's nearest-neighbour scaling.
#include <filesystem>

#include "tools/assetcheck/findings.h"
#include "tools/assetlib/indexed_image.h"

namespace assetcheck {

// Every bitmap of the catalogue in a folder (<NAME>.bmp).
Findings CheckBitmapFolder(const std::filesystem::path& dir);

// Single rules, also used on small fixtures.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};
Findings CheckStaticEntries(const std::string& file, const assets::IndexedImage& im);
Findings CheckBinaryMask(const std::string& file, const assets::IndexedImage& im, Rect mask);
// Image pixel (x, y) of `image` pairs with mask pixel (x, y) of `mask`: the image
// is 0 exactly where the mask is 255 (outside), and not 0 inside.
Findings CheckImageInMask(const std::string& file, const assets::IndexedImage& im, Rect image,
                          const assets::IndexedImage& maskIm, Rect mask);
// A faces strip: mask row 612 transparent, image row 0 of every face empty, and
// each face showing its number of pips.
Findings CheckDiceFaces(const std::string& file, const assets::IndexedImage& im, int dieSize);
// Seven cube faces showing "D", 2, 4, 8, 16, 32, 64 in that order.
Findings CheckCubeFaces(const std::string& file, const assets::IndexedImage& im, int cubeSize);
Findings CheckBoardLayout(const std::string& file, const assets::IndexedImage& board);

}  // namespace assetcheck
