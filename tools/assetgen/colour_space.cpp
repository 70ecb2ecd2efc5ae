/*
 * Converts colour channels between the 0..255 sRGB scale and linear light, using tables built on
 * first use to avoid a pow per call.
 */
#include <array>
#include <cmath>
#include <vector>

#include "tools/assetgen/vec3.h"

namespace assetgen {
namespace {

double ExactToLinear(double c) {
  c /= 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

constexpr int kSteps = 1 << 16;

}  // namespace

double SrgbToLinear(double c) {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = ExactToLinear(i);
    return t;
  }();
  const int i = int(c);
  // Only whole values in 0..255 can index the table; fractions are computed exactly.
  if (i == c && i >= 0 && i < 256) return table[i];
  return ExactToLinear(c);
}

int LinearToSrgb(double l) {
  static const std::vector<std::uint8_t> table = [] {
    // The extra entry is needed because an input just below 1 rounds up to index 65536.
    std::vector<std::uint8_t> t(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i) {
      const double v = double(i) / kSteps;
      const double c = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
      t[i] = std::uint8_t(std::lround(c * 255.0));
    }
    return t;
  }();
  // Written this way round so that NaN also gives 0.
  if (!(l > 0)) return 0;
  if (l >= 1) return 255;
  return table[int(l * kSteps + 0.5)];
}

}  // namespace assetgen
