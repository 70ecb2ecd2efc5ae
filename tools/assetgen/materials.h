#pragma once
// Procedural surfaces, as linear-light colours.
#include <cstdint>
#include <QImage>

#include "tools/assetgen/vec3.h"

namespace assetgen {

// Walnut with its grain running along `along`; `across` crosses the rings.
Vec3 Walnut(double along, double across, std::uint64_t seed);
// Saddle leather of the playing field.
Vec3 Leather(double x, double y);
// Paint of the points: `cream` or green, with a faint brush texture.
Vec3 PointPaint(double x, double y, bool cream);
// Dark cloth that repeats every 100 pixels both ways.
Vec3 Cloth(double x, double y);

inline QRgb ToQRgb(const Vec3& c, int alpha = 255) {
  return qRgba(LinearToSrgb(c.x), LinearToSrgb(c.y), LinearToSrgb(c.z), alpha);
}
inline Vec3 FromQRgb(QRgb p) { return Lin(qRed(p), qGreen(p), qBlue(p)); }

// Multiplies the colour of one pixel by f (in linear light).
void Darken(QImage& image, int x, int y, double f);

}  // namespace assetgen
