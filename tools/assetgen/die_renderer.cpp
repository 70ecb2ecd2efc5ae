/*
 * Renders a die by casting nine parallel rays per pixel down the z axis. Trace marches each ray to
 * the surface in the die's own coordinates, finds the face and any pip there, then shades the
 * point in view coordinates. RenderDie averages the hits in linear light and converts to sRGB
 * last; the share of rays that hit becomes the alpha.
 */
#include "tools/assetgen/die_renderer.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

struct Hit {
  bool hit = false;
  Vec3 colour;
};

// Faces of a standard die: opposite faces add up to seven.
int FaceValue(int axis, bool positive) {
  // The negative side comes first: -x shows 4 and +x shows 3.
  static const int values[3][2] = {{4, 3}, {5, 2}, {6, 1}};  // [axis][positive]
  return values[axis][positive ? 1 : 0];
}

// Pip centres in units of the pip spacing.
int PipLayout(int value, double (*out)[2]) {
  // Indexed by value, so `value` must be 0..6 and `out` needs room for six pairs.
  static const double c[7][6][2] = {
      {},
      {{0, 0}},
      {{-1, -1}, {1, 1}},
      {{-1, -1}, {0, 0}, {1, 1}},
      {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
      {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
      {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
  };
  for (int i = 0; i < value; ++i) {
    out[i][0] = c[value][i][0];
    out[i][1] = c[value][i][1];
  }
  return value;
}

// Signed distance to a cube of half side `inner` grown by `radius`, which rounds its edges and
// corners. Negative inside.
double Sdf(const Vec3& p, double inner, double radius) {
  const double qx = std::abs(p.x) - inner, qy = std::abs(p.y) - inner, qz = std::abs(p.z) - inner;
  const Vec3 o{std::max(qx, 0.0), std::max(qy, 0.0), std::max(qz, 0.0)};
  return o.length() + std::min(std::max(qx, std::max(qy, qz)), 0.0) - radius;
}

Hit Trace(double px, double py, const DieLook& look, const DiePose& pose) {
  Hit h;
  const double inner = pose.half - pose.radius;
  // Radius of the sphere through the rounded corners. For half 47 and radius 14 it is 1.732 * 33 +
  // 14, about 71.2; rays outside it cannot hit in any rotation.
  const double bound = std::sqrt(3.0) * inner + pose.radius;
  const double dx = px - pose.cx, dy = py - pose.cy;
  const double rho2 = dx * dx + dy * dy;
  if (rho2 > bound * bound) return h;
  double z = std::sqrt(bound * bound - rho2) + 0.01;
  const double zEnd = -z;
  Vec3 local;
  // Each step moves by the distance to the nearest surface, so it cannot jump through the die. A
  // ray that uses up its 96 steps counts as a miss.
  for (int i = 0; i < 96 && z > zEnd; ++i) {
    // Only the point is turned into local space; the cube stays aligned to the axes there, as Sdf
    // requires.
    local = pose.rotation.applyTransposed({dx, dy, z});
    const double d = Sdf(local, inner, pose.radius);
    if (d < 1e-4) {
      h.hit = true;
      break;
    }
    // The minimum step keeps a grazing ray moving.
    z -= std::max(d, 1e-3);
  }
  if (!h.hit) return h;

  // Normal of the rounded box, in local coordinates.
  const double qx = std::abs(local.x) - inner, qy = std::abs(local.y) - inner, qz = std::abs(local.z) - inner;
  // Only the parts beyond the inner cube count: one on a flat face, two on an edge, three at a
  // corner, which gives the smooth rounding.
  Vec3 n{std::max(qx, 0.0) * (local.x < 0 ? -1 : 1), std::max(qy, 0.0) * (local.y < 0 ? -1 : 1),
         std::max(qz, 0.0) * (local.z < 0 ? -1 : 1)};
  // Avoids normalising a zero vector when no part lies beyond the inner cube.
  if (n.length() < 1e-9) n = {0, 0, 1};
  n = n.normalized();

  // Which face, and where on it.
  const double ax = std::abs(local.x), ay = std::abs(local.y), az = std::abs(local.z);
  // The largest coordinate picks the face, so rounded edges are split between neighbours.
  int axis = 2;
  if (ax >= ay && ax >= az) axis = 0;
  else if (ay >= ax && ay >= az) axis = 1;
  const double comp[3] = {local.x, local.y, local.z};
  const bool positive = comp[axis] > 0;
  // The other two axes follow in cyclic order: y, z on an x face and x, y on a z face. uDir and
  // vDir must keep the same order.
  const double u = comp[(axis + 1) % 3], v = comp[(axis + 2) % 3];
  Vec3 uDir, vDir;
  (axis == 0 ? uDir.y : axis == 1 ? uDir.z : uDir.x) = 1;
  (axis == 0 ? vDir.z : axis == 1 ? vDir.x : vDir.y) = 1;

  int value = FaceValue(axis, positive);
  bool withPips = pose.pips;
  // "Front" is the local +z face, so it turns with the die.
  if (pose.frontValue != 0) {
    const bool front = axis == 2 && positive;
    value = pose.frontValue;
    withPips = withPips && front;
  }
  Vec3 albedo = look.body;
  double specular = look.specular;
  if (withPips) {
    double pts[6][2];
    const int count = PipLayout(value, pts);
    // For half 47 the spacing is 26.3 and the pip radius 9.4, so outer pips end 35.7 from the face
    // centre.
    const double spacing = 0.56 * pose.half;
    const double pipR = 0.2 * pose.half;
    for (int i = 0; i < count; ++i) {
      const double du = (u - pts[i][0] * spacing) / pipR, dv = (v - pts[i][1] * spacing) / pipR;
      const double r2 = du * du + dv * dv;
      if (r2 < 1.0) {
        // A round dimple: the surface tilts towards the pip's centre.
        const double tilt = 0.9 * std::sqrt(r2);
        // This vector points away from the pip's centre, so subtracting it leans the normal
        // inwards, more strongly near the rim.
        const Vec3 inward = (uDir * du + vDir * dv).normalized();
        n = (n - inward * tilt).normalized();
        albedo = look.pip;
        specular = look.specular * 0.5;
        break;
      }
    }
  }
  // The light is fixed in view space, so the normal must be rotated before shading.
  const Vec3 nv = pose.rotation.apply(n);
  const Vec3 light = Vec3{-0.45, -0.6, 0.66}.normalized();
  const Vec3 halfway = (light + Vec3{0, 0, 1}).normalized();
  const double diffuse = std::max(0.0, nv.dot(light));
  // Image y grows downwards, so a normal with negative y faces up and gets more sky light.
  const double sky = 0.5 + 0.5 * (-nv.y);  // a little more light from above
  const double spec = std::pow(std::max(0.0, nv.dot(halfway)), look.shininess) * specular;
  h.colour = albedo * (0.22 + 0.18 * sky + 0.72 * diffuse) + Vec3{spec, spec, spec};
  return h;
}

}  // namespace

QImage RenderDie(int size, const DieLook& look, const DiePose& pose) {
  QImage out(size, size, QImage::Format_ARGB32);
  constexpr int kSub = 3;
  for (int y = 0; y < size; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < size; ++x) {
      Vec3 sum;
      int hits = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          Hit h = Trace(x + (sx + 0.5) / kSub, y + (sy + 0.5) / kSub, look, pose);
          if (h.hit) {
            sum = sum + h.colour;
            ++hits;
          }
        }
      if (hits == 0) {
        line[x] = qRgba(0, 0, 0, 0);
        continue;
      }
      // Dividing by the hits rather than by nine keeps the background from darkening edge pixels;
      // alpha alone carries coverage, so 4 hits give 113.
      const Vec3 c = sum * (1.0 / hits);
      line[x] = qRgba(LinearToSrgb(c.x), LinearToSrgb(c.y), LinearToSrgb(c.z), hits * 255 / (kSub * kSub));
    }
  }
  return out;
}

}  // namespace assetgen
