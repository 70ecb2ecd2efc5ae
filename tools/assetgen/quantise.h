#pragma once
// Mapping full-colour pictures onto the shared colour table.
#include <QImage>
#include <vector>

#include "tools/assetlib/indexed_image.h"
#include "tools/assetlib/palette.h"

namespace assetgen {

// Nearest entry by perceptual (OKLab) distance among a set of allowed entries.
class PaletteMatcher {
 public:
  PaletteMatcher(const std::vector<assets::Rgb>& table, std::vector<int> allowed);
  std::uint8_t Nearest(assets::Rgb c);

 private:
  struct Lab {
    double l, a, b;
  };
  static Lab ToLab(assets::Rgb c);
  std::vector<int> allowed_;
  std::vector<Lab> labs_;
  std::vector<std::uint8_t> cache_;  // by 24-bit colour, 0 = not yet known
  bool zeroAllowed_ = false;
};

// The matcher for the board table (this thread's): art entries 10..245 only,
// so index 0 never appears inside a shape.
PaletteMatcher& BoardMatcher();

assets::IndexedImage NewBoardImage(int w, int h);

// Opaque picture into dst at (x, y).
void PutOpaque(assets::IndexedImage& dst, const QImage& src, int x, int y);
// A sprite: pixels with coverage of at least one half are inside; the image goes
// to (ix, iy) with index 0 outside, the mask to (mx, my): 0 inside, 255 outside.
void PutSprite(assets::IndexedImage& dst, const QImage& src, int ix, int iy, int mx, int my);
// Only the image part of a sprite (index 0 outside).
void PutSpriteImage(assets::IndexedImage& dst, const QImage& src, int ix, int iy);
void PutSpriteMask(assets::IndexedImage& dst, const QImage& src, int mx, int my);

}  // namespace assetgen
