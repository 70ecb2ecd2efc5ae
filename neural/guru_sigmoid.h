#pragma once
// The network's squashing function: a logistic read from 500 knots with
// linear interpolation, clamped to 0.0002 and 0.9998 outside the table.
#include <array>

inline constexpr int kGuruSigmoidKnots = 500;
using GuruKnots = std::array<float, kGuruSigmoidKnots>;

struct GuruSigmoidTable {
  double xMin = 0.0;
  double xMax = 0.0;
  double step = 0.0;
  double range = 0.0;
  GuruKnots knotX{};
  GuruKnots knotY{};
};

void GuruBuildSigmoidTable(double& xMin, double& xMax, double& step, double& range,
                           GuruKnots& knotX, GuruKnots& knotY);

float GuruSigmoidLookup(float x, double xMin, double xMax, double step, double range,
                        const GuruKnots& knotX, const GuruKnots& knotY);

// The process's one table, built on first use (safe from any thread) and
// never changed afterwards.
const GuruSigmoidTable& GuruSigmoid();

inline float GuruSigmoidLookup(float x, const GuruSigmoidTable& t) {
  return GuruSigmoidLookup(x, t.xMin, t.xMax, t.step, t.range, t.knotX, t.knotY);
}
