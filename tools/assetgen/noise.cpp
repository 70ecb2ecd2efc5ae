/*
 * Derives noise from integer mixing alone, without any global state. ValueNoise hashes the four
 * lattice corners around a point and blends them, while Rng walks a counter through the same
 * mixer.
 */
#include "tools/assetgen/noise.h"

#include <cmath>

namespace assetgen {
namespace {

std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The remainder in C++ keeps the sign, so -1 with period 4 gives -1 and is lifted to 3.
int Wrap(std::int64_t v, int period) {
  if (period <= 0) return int(v);
  std::int64_t m = v % period;
  return int(m < 0 ? m + period : m);
}

}  // namespace

std::uint64_t Hash(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  return Mix(Mix(Mix(a + 0x9E3779B97F4A7C15ull) ^ b) ^ c);
}

double HashUnit(std::uint64_t seed, std::int64_t x, std::int64_t y) {
  // The shift keeps 53 bits, as many as a double holds exactly, so the division by 2^53 stays
  // below 1.
  return double(Hash(seed, std::uint64_t(x), std::uint64_t(y)) >> 11) * (1.0 / 9007199254740992.0);
}

double ValueNoise(double x, double y, double sx, double sy, std::uint64_t seed, int periodX, int periodY) {
  const double fx = x / sx, fy = y / sy;
  const double x0 = std::floor(fx), y0 = std::floor(fy);
  const double tx = fx - x0, ty = fy - y0;
  // The blend weight has zero slope at both ends of a cell, which hides creases along the lattice
  // lines.
  const double ux = tx * tx * (3 - 2 * tx), uy = ty * ty * (3 - 2 * ty);
  const std::int64_t ix = std::int64_t(x0), iy = std::int64_t(y0);
  auto v = [&](std::int64_t a, std::int64_t b) { return HashUnit(seed, Wrap(a, periodX), Wrap(b, periodY)); };
  const double a = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * ux;
  const double b = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * ux;
  return a + (b - a) * uy;
}

std::uint64_t Rng::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  return Mix(state_);
}

double Rng::Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }

}  // namespace assetgen
