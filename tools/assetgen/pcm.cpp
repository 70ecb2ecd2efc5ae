/*
 * Last steps from float samples to 16-bit ones: scaling to a peak, then dither and rounding.
 */
#include <algorithm>
#include <cmath>

#include "tools/assetgen/noise.h"
#include "tools/assetgen/sound.h"

namespace assetgen {

std::vector<std::int16_t> ToPcm16(const std::vector<float>& in, std::uint64_t seed) {
  Rng rng(seed);
  std::vector<std::int16_t> out(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    double v = in[i] * 32767.0;
    if (in[i] != 0.0f) v += rng.Unit() - rng.Unit();  // silence stays exact
    // Clamping comes after the dither, which can push a full-scale sample over the limit.
    out[i] = std::int16_t(std::clamp(std::lround(v), -32767L, 32767L));
  }
  return out;
}

void Normalise(std::vector<float>& s, double peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::abs(v));
  // Empty or silent input stays unchanged; dividing by its peak would fail.
  if (m <= 0) return;
  const float k = float(peak / m);
  for (float& v : s) v *= k;
}

}  // namespace assetgen
