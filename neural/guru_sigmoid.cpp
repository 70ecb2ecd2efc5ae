/*
 * Builds the logistic table once and reads it by straight-line interpolation; GuruSigmoid hands
 * out the shared table that the lookups use.
 */
#include "neural/guru_sigmoid.h"

#include <cmath>

void GuruBuildSigmoidTable(double& xMin, double& xMax, double& step, double& range,
                           GuruKnots& knotX, GuruKnots& knotY) {
  // ln(0.0002 / 0.9998) and ln(0.9998 / 0.0002), as the program always wrote them.
  const double lo = std::log(0.00020004000800160032);
  const double hi = std::log(4999.00000000055);
  const double width = hi - lo;
  const double knotStep = width * 0.002004008016032064;  // width / 499
  knotX[0] = static_cast<float>(lo);
  knotY[0] = 0.0002f;
  for (int k = 1; k < kGuruSigmoidKnots; ++k) {
    // Each knot starts from the previous one already rounded to float, so the knots are not
    // exactly lo + k * knotStep.
    const double t = static_cast<double>(knotX[k - 1]) + knotStep;
    knotX[k] = static_cast<float>(t);
    knotY[k] = static_cast<float>(1.0 / (1.0 + std::exp(-t)));
  }
  xMin = lo;
  xMax = hi;
  step = knotStep;
  range = width;
}

float GuruSigmoidLookup(float x, double xMin, double xMax, double step, double range,
                        const GuruKnots& knotX, const GuruKnots& knotY) {
  const double v = x;
  if (!(v >= xMin)) return 0.0002f;  // NaN included
  if (v > xMax) return 0.9998f;
  // The table runs from about -8.517 to 8.517, so x = 0 gives 249.5, hence knot 249, and the line
  // to knot 250 yields about 0.5.
  int k = static_cast<int>((v - xMin) * 499.0 / range);
  // Knot 499 has no right neighbour, so k + 1 would run past the array.
  if (k > kGuruSigmoidKnots - 2) k = kGuruSigmoidKnots - 2;  // x exactly at xMax
  const double y0 = knotY[k];
  const double y1 = knotY[k + 1];
  return static_cast<float>((v - knotX[k]) * (y1 - y0) / step + y0);
}

const GuruSigmoidTable& GuruSigmoid() {
  static const GuruSigmoidTable table = [] {
    GuruSigmoidTable t;
    GuruBuildSigmoidTable(t.xMin, t.xMax, t.step, t.range, t.knotX, t.knotY);
    return t;
  }();
  return table;
}
