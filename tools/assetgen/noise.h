#pragma once
// Seeded, platform-independent noise: an integer hash and periodic value noise.
#include <cstdint>

namespace assetgen {

std::uint64_t Hash(std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0);
// Uniform in [0, 1).
double HashUnit(std::uint64_t seed, std::int64_t x, std::int64_t y = 0);

// Smooth value noise in [0, 1) on a lattice of cell size (sx, sy), repeating after
// periodX x periodY cells (0 means no repetition).
double ValueNoise(double x, double y, double sx, double sy, std::uint64_t seed, int periodX = 0, int periodY = 0);

// A sequence of uniform numbers from one seed (SplitMix64).
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Unit();                          // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  int Below(int n) { return int(Unit() * n); }

 private:
  std::uint64_t state_;
};

}  // namespace assetgen
