/*
 * Small vector and rotation maths, plus conversion between sRGB values and linear light. Vec3
 * serves for both points and colours.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace assetgen {

struct Vec3 {
  double x = 0, y = 0, z = 0;
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
  // Multiplies component by component, as for one colour filtering another; use dot for the scalar
  // product.
  Vec3 operator*(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
  double dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
  double length() const { return std::sqrt(dot(*this)); }
  Vec3 normalized() const {
    double l = length();
    // A zero vector has no direction and comes back unchanged, which avoids dividing by zero.
    return l > 0 ? *this * (1.0 / l) : *this;
  }
};

// Rotation matrix, rows m[0..2].
struct Mat3 {
  Vec3 m[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 apply(const Vec3& v) const { return {m[0].dot(v), m[1].dot(v), m[2].dot(v)}; }
  // For a rotation the transpose is the inverse, so this undoes apply.
  Vec3 applyTransposed(const Vec3& v) const {
    return m[0] * v.x + m[1] * v.y + m[2] * v.z;
  }
  // The right-hand matrix acts first: (a * b).apply(v) equals a.apply(b.apply(v)).
  Mat3 operator*(const Mat3& o) const {
    Mat3 r;
    for (int i = 0; i < 3; ++i) {
      Vec3 row = m[i];
      r.m[i] = {row.x * o.m[0].x + row.y * o.m[1].x + row.z * o.m[2].x,
                row.x * o.m[0].y + row.y * o.m[1].y + row.z * o.m[2].y,
                row.x * o.m[0].z + row.y * o.m[1].z + row.z * o.m[2].z};
    }
    return r;
  }
  // The angle is in radians and the axis may have any length except zero. A quarter turn about z
  // takes (1, 0, 0) to (0, 1, 0).
  static Mat3 AxisAngle(Vec3 a, double angle) {
    a = a.normalized();
    const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    Mat3 r;
    r.m[0] = {t * a.x * a.x + c, t * a.x * a.y - s * a.z, t * a.x * a.z + s * a.y};
    r.m[1] = {t * a.x * a.y + s * a.z, t * a.y * a.y + c, t * a.y * a.z - s * a.x};
    r.m[2] = {t * a.x * a.z - s * a.y, t * a.y * a.z + s * a.x, t * a.z * a.z + c};
    return r;
  }
};

// sRGB <-> linear light, through tables (fast, and the same on every run).
double SrgbToLinear(double c);  // c in 0..255
int LinearToSrgb(double l);
inline Vec3 Lin(int r, int g, int b) { return {SrgbToLinear(r), SrgbToLinear(g), SrgbToLinear(b)}; }

}  // namespace assetgen
