/*
 * Copies palette indexes between pictures without ever blending them, so a result uses only
 * indexes that the source, or the mask arithmetic, yields. Crop is a Stretch at equal sizes, while
 * the two blits write into an existing picture and skip pixels that fall outside it.
 */
#include "tools/assetlib/stretch.h"

namespace assets {
namespace {

// Widened to 64 bits before multiplying. Taking 5 source pixels to 2, Floor picks 0 and 2, Centre
// picks 1 and 3.
int SourceOf(int d, int s, int dn, Sampling sampling) {
  if (sampling == Sampling::Floor) return int((long long)d * s / dn);
  return int(((long long)d * 2 + 1) * s / (2LL * dn));
}

}  // namespace

IndexedImage Stretch(const IndexedImage& src, int x, int y, int w, int h, int dw, int dh, Sampling sampling) {
  IndexedImage out(dw > 0 ? dw : 0, dh > 0 ? dh : 0);
  out.table = src.table;
  out.bitsPerPixel = src.bitsPerPixel;
  if (w <= 0 || h <= 0) return out;
  for (int dy = 0; dy < out.height; ++dy) {
    const int sy = y + SourceOf(dy, h, dh, sampling);
    for (int dx = 0; dx < out.width; ++dx) {
      const int sx = x + SourceOf(dx, w, dw, sampling);
      out.at(dx, dy) = src.contains(sx, sy) ? src.at(sx, sy) : 0;
    }
  }
  return out;
}

IndexedImage Crop(const IndexedImage& src, int x, int y, int w, int h) {
  return Stretch(src, x, y, w, h, w, h);
}

void Blit(IndexedImage& dst, const IndexedImage& src, int dx, int dy) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x)
      if (dst.contains(dx + x, dy + y)) dst.at(dx + x, dy + y) = src.at(x, y);
}

void BlitMasked(IndexedImage& dst, const IndexedImage& image, const IndexedImage& mask, int dx, int dy) {
  for (int y = 0; y < image.height && y < mask.height; ++y)
    for (int x = 0; x < image.width && x < mask.width; ++x)
      if (dst.contains(dx + x, dy + y)) {
        std::uint8_t& p = dst.at(dx + x, dy + y);
        // Mask 255 with image 0 keeps the old index; mask 0 replaces it with the image's.
        p = std::uint8_t((p & mask.at(x, y)) | image.at(x, y));
      }
}

}  // namespace assets
