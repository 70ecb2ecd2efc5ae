/*
 * Pins the sigmoid table and its look-up to exact values, since forward passes compare results bit
 * for bit. The table has 500 knots and 499 equal steps; the look-up interpolates between
 * neighbouring knots and clamps outside them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "neural/guru_sigmoid.h"

namespace {

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST(GuruSigmoidTable, RangeAndStep) {
  const GuruSigmoidTable& t = GuruSigmoid();
  EXPECT_DOUBLE_EQ(t.xMin, -8.5169931714135707);
  EXPECT_DOUBLE_EQ(t.xMax, 8.5169931714136808);
  EXPECT_DOUBLE_EQ(t.range, t.xMax - t.xMin);
  // The factor is 1 / 499, one step for each interval between 500 knots.
  EXPECT_DOUBLE_EQ(t.step, t.range * 0.002004008016032064);
}

TEST(GuruSigmoidTable, Knots) {
  const GuruSigmoidTable& t = GuruSigmoid();
  struct Knot {
    int k;
    double x, y;
  };
  // Knots 249 and 250 lie on either side of zero, so a look-up of 0 falls between them.
  const Knot knots[] = {
      {0, -8.516993522644043, 0.00019999999494757503},
      {1, -8.482857704162598, 0.0002069436013698578},
      {249, -0.017064789310097694, 0.49573391675949097},
      {250, 0.017071455717086792, 0.5042677521705627},
      {499, 8.517000198364258, 0.9998000264167786},
  };
  for (const Knot& k : knots) {
    EXPECT_EQ(static_cast<double>(t.knotX[k.k]), k.x) << "knot " << k.k;
    EXPECT_EQ(static_cast<double>(t.knotY[k.k]), k.y) << "knot " << k.k;
  }
  EXPECT_EQ(Bits(t.knotX[0]), 0xC108459Bu);
  // Seven float steps further from zero than knot 0, so the stored table is not exactly symmetric
  // and one half cannot be mirrored from the other.
  EXPECT_EQ(Bits(t.knotX[499]), 0x410845A2u);
  EXPECT_EQ(Bits(t.knotY[499]), 0x3F7FF2E5u);
}

TEST(GuruSigmoidLookup, ValuesInsideAndOutsideTheTable) {
  const GuruSigmoidTable& t = GuruSigmoid();
  struct Case {
    float x;
    double expected;
  };
  // Beyond the ends, infinities included, the end knot's value is returned. NaN gives the low
  // end's value.
  const Case cases[] = {
      {0.0f, 0.5},
      {1.0f, 0.7310499548912048},
      {-1.0f, 0.2689500153064728},
      {2.0f, 0.8807933330535889},
      {4.0f, 0.982011616230011},
      {-8.6f, 0.00019999999494757503},
      {8.6f, 0.9998000264167786},
      {-1000.0f, 0.00019999999494757503},
      {1000.0f, 0.9998000264167786},
      {-std::numeric_limits<float>::infinity(), 0.00019999999494757503},
      {std::numeric_limits<float>::infinity(), 0.9998000264167786},
      {std::numeric_limits<float>::quiet_NaN(), 0.00019999999494757503},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<double>(GuruSigmoidLookup(c.x, t)), c.expected) << "x = " << c.x;
  }
  EXPECT_EQ(Bits(GuruSigmoidLookup(0.0f, t)), 0x3F000000u);
  EXPECT_EQ(Bits(GuruSigmoidLookup(1.0f, t)), 0x3F3B2617u);
}

TEST(GuruSigmoidLookup, AtTheKnotsAndAtTheEdges) {
  const GuruSigmoidTable& t = GuruSigmoid();
  // At each knot abscissa the look-up gives about that knot's value, and it is
  // close to the logistic everywhere inside the table.
  for (int k = 1; k < 499; ++k) {
    EXPECT_NEAR(GuruSigmoidLookup(t.knotX[k], t), t.knotY[k], 1e-6) << "knot " << k;
  }
  // Straight lines over steps of about 0.034 miss the logistic by at most about 1.4e-5, which the
  // tolerance just covers.
  for (double x = -8.5; x <= 8.5; x += 0.01) {
    const double logistic = 1.0 / (1.0 + std::exp(-x));
    EXPECT_NEAR(GuruSigmoidLookup(static_cast<float>(x), t), logistic, 2e-5) << x;
  }
  // The largest float below xMax stays inside the last interval.
  const float top = std::nextafter(static_cast<float>(t.xMax), 0.0f);
  // A result above 0.9998 would mean the look-up had run past knot 499.
  const float v = GuruSigmoidLookup(top, t);
  EXPECT_GE(v, t.knotY[498]);
  EXPECT_LE(v, 0.9998f);
}

}  // namespace
