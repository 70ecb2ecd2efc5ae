/*
 * Turns a pixel position into a surface colour. Each surface adds value noise of several scales to
 * a middle tone, and Ramp looks that tone up in a short ladder of colours from dark to light. The
 * surface functions keep no changing state, so equal coordinates and seeds give equal colours on
 * any thread. Darken instead changes a finished picture in place.
 */
#include "tools/assetgen/materials.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/noise.h"

namespace assetgen {
namespace {

// Blends the two stops around t and needs n of at least 2. With n = 5, t = 0.58 becomes 2.32,
// which is 68% of stop 2 and 32% of stop 3.
Vec3 Ramp(const Vec3* stops, int n, double t) {
  t = std::clamp(t, 0.0, 1.0) * (n - 1);
  // At t = 1 the plain index would be the last stop and k + 1 would run past the array; n - 2
  // keeps the pair inside and f becomes 1.
  int k = std::min(int(t), n - 2);
  double f = t - k;
  return stops[k] * (1 - f) + stops[k + 1] * f;
}

}  // namespace

Vec3 Walnut(double along, double across, std::uint64_t seed) {
  static const Vec3 stops[] = {Lin(44, 23, 11), Lin(72, 41, 20), Lin(104, 62, 33), Lin(136, 88, 52), Lin(166, 116, 74)};
  // Bends the rings, which are 11 units wide, by less than 9.5 units. The seed offsets keep the
  // noise layers from repeating each other.
  const double warp = 7.0 * ValueNoise(along, across, 140, 40, seed) + 2.5 * ValueNoise(along, across, 36, 9, seed + 1);
  const double ringPos = (across + warp) / 11.0;
  const double ring = ringPos - std::floor(ringPos);
  // Late wood: a darker band at the end of every ring, soft on both sides.
  const double z = (ring - 0.82) / 0.11;
  const double late = std::exp(-z * z);
  const double fibre = ValueNoise(along, across, 70, 3.2, seed + 2);
  const double low = ValueNoise(along, across, 260, 90, seed + 3);
  const double tone = 0.58 + 0.28 * (low - 0.5) - 0.2 * late + 0.1 * (fibre - 0.5);
  return Ramp(stops, 5, tone);
}

Vec3 Leather(double x, double y) {
  static const Vec3 stops[] = {Lin(96, 62, 35), Lin(132, 90, 53), Lin(160, 114, 72), Lin(184, 138, 92)};
  const double mottle = ValueNoise(x, y, 70, 70, 11) * 0.6 + ValueNoise(x, y, 23, 23, 12) * 0.4;
  const double grain = ValueNoise(x, y, 4.0, 4.0, 13);
  const double tone = 0.55 + 0.22 * (mottle - 0.5) + 0.08 * (grain - 0.5);
  return Ramp(stops, 4, tone);
}

Vec3 PointPaint(double x, double y, bool cream) {
  static const Vec3 creamStops[] = {Lin(206, 186, 146), Lin(228, 212, 176), Lin(242, 232, 204)};
  static const Vec3 greenStops[] = {Lin(24, 62, 43), Lin(36, 84, 59), Lin(52, 106, 77)};
  const double brush = ValueNoise(x, y, 30, 5, cream ? 21 : 22);
  const double grain = ValueNoise(x, y, 4, 4, 23);
  const double tone = 0.55 + 0.25 * (brush - 0.5) + 0.1 * (grain - 0.5);
  return Ramp(cream ? creamStops : greenStops, 3, tone);
}

Vec3 Cloth(double x, double y) {
  static const Vec3 stops[] = {Lin(16, 26, 31), Lin(26, 40, 47), Lin(38, 56, 65)};
  // Weave of period 4 in both directions (divides the tile), plus slow mottling.
  const int ix = int(std::floor(x)) & 3, iy = int(std::floor(y)) & 3;
  const double weave = ((ix < 2) != (iy < 2)) ? 0.12 : -0.12;
  // Both layers repeat after 100 pixels, 4 cells of 25 and 10 cells of 10. Changing a cell size
  // without its period breaks the seamless tile.
  const double mottle = ValueNoise(x, y, 25, 25, 31, 4, 4) * 0.6 + ValueNoise(x, y, 10, 10, 32, 10, 10) * 0.4;
  const double tone = 0.45 + 0.35 * (mottle - 0.5) + 0.25 * weave;
  return Ramp(stops, 3, tone);
}

void Darken(QImage& image, int x, int y, double f) {
  // Pixels outside the picture are ignored, so a caller may run over the edge.
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
  const QRgb p = image.pixel(x, y);
  image.setPixel(x, y, ToQRgb(FromQRgb(p) * f, qAlpha(p)));
}

}  // namespace assetgen
