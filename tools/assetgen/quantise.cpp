/*
 * Converts QImage pictures to indices of the board colour table. The Put functions walk the source
 * pixels, ColourAt recovers the plain colour, and the thread's PaletteMatcher finds the closest
 * allowed entry and remembers it. Index 0 is kept for the outside of sprites, and masks use 0 and
 * 255 directly without the matcher. Pixels that fall outside the destination are skipped.
 */
#include "tools/assetgen/quantise.h"

#include <cmath>
#include <limits>

namespace assetgen {
namespace {

double Lin(double c) {
  c /= 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

// The cache takes one byte for each 24-bit colour, 16 MiB per matcher. Each allowed index must
// exist in the table, and labs_ stays parallel to allowed_.
PaletteMatcher::PaletteMatcher(const std::vector<assets::Rgb>& table, std::vector<int> allowed)
    : allowed_(std::move(allowed)), cache_(1u << 24, 0) {
  for (int i : allowed_) {
    labs_.push_back(ToLab(table[i]));
    if (i == 0) zeroAllowed_ = true;
  }
}

// Linear RGB is mixed into three responses, and their cube roots are mixed into lightness l and
// the colour axes a and b. Each row of the first matrix sums to 1, so a grey lands at a and b
// close to 0.
PaletteMatcher::Lab PaletteMatcher::ToLab(assets::Rgb c) {
  const double r = Lin(c.r), g = Lin(c.g), b = Lin(c.b);
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

// Needs at least one allowed entry. It writes the cache even on a plain lookup, so one matcher
// must not be used by two threads at once.
std::uint8_t PaletteMatcher::Nearest(assets::Rgb c) {
  const std::uint32_t key = (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
  // With index 0 allowed a cached 0 is ambiguous; such small tables just search.
  if (!zeroAllowed_ && cache_[key] != 0) return cache_[key];
  const Lab q = ToLab(c);
  double best = std::numeric_limits<double>::max();
  int bestIndex = allowed_.front();
  for (std::size_t i = 0; i < labs_.size(); ++i) {
    const double dl = q.l - labs_[i].l, da = q.a - labs_[i].a, db = q.b - labs_[i].b;
    // Lightness a little heavier: ramps are lightness ladders.
    const double d = 1.4 * dl * dl + da * da + db * db;
    // The strict comparison lets the earlier allowed entry win a tie, which keeps the output
    // repeatable.
    if (d < best) {
      best = d;
      bestIndex = allowed_[i];
    }
  }
  cache_[key] = std::uint8_t(bestIndex);
  return std::uint8_t(bestIndex);
}

PaletteMatcher& BoardMatcher() {
  // One per thread: the pictures are drawn in parallel and the cache is written.
  thread_local PaletteMatcher matcher = [] {
    const auto& t = assets::BoardColourTable();
    std::vector<int> allowed;
    // Leaving 0 out of this range is also what makes the cache usable, since 0 there means not yet
    // known.
    for (int i = assets::kFirstArtIndex; i <= assets::kLastArtIndex; ++i) allowed.push_back(i);
    return PaletteMatcher(std::vector<assets::Rgb>(t.begin(), t.end()), allowed);
  }();
  return matcher;
}

// Starts with index 0 everywhere, so areas that are never drawn count as outside in an image part.
assets::IndexedImage NewBoardImage(int w, int h) {
  assets::IndexedImage im(w, h, 0);
  const auto& t = assets::BoardColourTable();
  im.table.assign(t.begin(), t.end());
  return im;
}

namespace {

assets::Rgb ColourAt(const QImage& src, int x, int y) {
  const QRgb p = src.pixel(x, y);
  const int a = qAlpha(p);
  if (src.format() == QImage::Format_ARGB32_Premultiplied && a > 0 && a < 255) {
    // Undoes the premultiplication with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64) /
    // 128 = 128. Without it, half-covered edge pixels would match entries that are too dark.
    auto un = [a](int v) { return std::uint8_t(std::min(255, (v * 255 + a / 2) / a)); };
    return {un(qRed(p)), un(qGreen(p)), un(qBlue(p))};
  }
  return {std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p))};
}

}  // namespace

// Alpha is not tested, so each source pixel that fits is written as a shape colour.
void PutOpaque(assets::IndexedImage& dst, const QImage& src, int x0, int y0) {
  PaletteMatcher& m = BoardMatcher();
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x)
      if (dst.contains(x0 + x, y0 + y)) dst.at(x0 + x, y0 + y) = m.Nearest(ColourAt(src, x, y));
}

void PutSpriteImage(assets::IndexedImage& dst, const QImage& src, int ix, int iy) {
  PaletteMatcher& m = BoardMatcher();
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      // The same threshold as in PutSpriteMask; the two must change together, or image and mask
      // disagree along the edge.
      const bool inside = qAlpha(src.pixel(x, y)) >= 128;
      if (dst.contains(ix + x, iy + y)) dst.at(ix + x, iy + y) = inside ? m.Nearest(ColourAt(src, x, y)) : 0;
    }
}

void PutSpriteMask(assets::IndexedImage& dst, const QImage& src, int mx, int my) {
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      const bool inside = qAlpha(src.pixel(x, y)) >= 128;
      if (dst.contains(mx + x, my + y)) dst.at(mx + x, my + y) = inside ? 0 : 255;
    }
}

// The mask is written second, so the two target areas must not overlap.
void PutSprite(assets::IndexedImage& dst, const QImage& src, int ix, int iy, int mx, int my) {
  PutSpriteImage(dst, src, ix, iy);
  PutSpriteMask(dst, src, mx, my);
}

}  // namespace assetgen
