/*
 * Computes a framed tray and a cloth tile pixel by pixel, then puts each into an indexed board
 * image. The tray's groove is a second pass that darkens pixels already written, so it must follow
 * the main loop.
 */
#include <QPainter>
#include <cmath>

#include "tools/assetgen/art.h"
#include "tools/assetgen/materials.h"
#include "tools/assetgen/quantise.h"

namespace assetgen {

assets::IndexedImage MakeTray() {
  const int W = 146, H = 180, rim = 11;
  QImage im(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Distances to the nearest side, 0 on the outermost pixel; comparing them splits the corners
      // along the diagonal.
      const int dx = std::min(x, W - 1 - x), dy = std::min(y, H - 1 - y);
      Vec3 c;
      if (dx < rim || dy < rim) {
        // Mitred frame: grain along each side.
        c = dy < dx ? Walnut(x, y, 201) : Walnut(y, x, 202);
        // The top and left sides are lit, the others shaded.
        const bool lit = (y < H / 2 && dy <= dx) || (x < W / 2 && dx < dy);
        const int edge = std::min(dx, dy);
        double k = lit ? 1.12 : 0.86;
        if (edge <= 1) k *= 0.7;
        c = c * k;
      } else {
        c = Leather(x + 300, y + 200) * 0.92;
        const double dt = y - rim, dl = x - rim;
        // Shadow cast by the top and left rims: the first floor pixel in that corner keeps 1 - 0.4
        // - 0.3 = 0.3 of its brightness.
        c = c * (1.0 - 0.4 * std::exp(-dt / 5.0) - 0.3 * std::exp(-dl / 4.0));
      }
      im.setPixel(x, y, ToQRgb(c));
    }
  // Groove between frame and floor.
  for (int y = rim - 2; y < H - rim + 2; ++y)
    for (int x = rim - 2; x < W - rim + 2; ++x) {
      // True only for the frame's two innermost pixels all round.
      const bool edge = x < rim || y < rim || x >= W - rim || y >= H - rim;
      if (edge) Darken(im, x, y, 0.45);
    }
  assets::IndexedImage out = NewBoardImage(W, H);
  PutOpaque(out, im, 0, 0);
  return out;
}

assets::IndexedImage MakeBackground() {
  QImage im(100, 100, QImage::Format_RGB32);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) im.setPixel(x, y, ToQRgb(Cloth(x, y)));
  assets::IndexedImage out = NewBoardImage(100, 100);
  PutOpaque(out, im, 0, 0);
  return out;
}

}  // namespace assetgen
