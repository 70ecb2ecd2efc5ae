/*
 * Checks the numbers the neural player is fed for a position: pip counts, roll weights, ten units
 * per point, and the bar, borne-off, side, race and shot inputs from index 240 up. Boards pass
 * through Encode, and the tests then read inputs by their bare index, so a change in the input
 * layout shows up here at once. X men are negative and move down towards 1; O men are positive and
 * move up towards 24. The last test calls the shot code directly, to hold its two ways of working
 * against each other.
 */
#include <gtest/gtest.h>

#include <random>

#include "neural/guru_inputs.h"
#include "tests/common/guru_test_support.h"

namespace {

using guru_test::MakeBoard;

// The encoder takes the pip counts as arguments and is handed them here, so they have to be
// counted from the same board first.
GuruInputs Encode(const GuruBoard& b, int sideOnRoll) {
  std::int32_t x = 0, o = 0;
  GuruCountPips(b, x, o);
  GuruInputs in;
  // A value no input should hold: an entry the encoder forgets then reads -7 and fails even where
  // 0 is expected.
  in.fill(-7.0f);  // the encoder clears everything first
  GuruEncodePosition(sideOnRoll, x, o, b, GuruRolls, GuruRollWeights, in);
  return in;
}

// The weights count half of the 36 rolls: 15 mixed rolls at 1 and 6 doubles at 0.5 make 18. Shot
// chances are therefore sums of weights divided by 18.
TEST(GuruRollTables, WeightsAddUpToEighteen) {
  double sum = 0;
  for (int r = 0; r < kGuruRollCount; ++r) {
    sum += GuruRollWeights[r];
    EXPECT_EQ(GuruRollWeights[r], GuruRolls[r][0] == GuruRolls[r][1] ? 0.5f : 1.0f);
    EXPECT_LE(GuruRolls[r][0], GuruRolls[r][1]);
  }
  EXPECT_EQ(sum, 18.0);
}

TEST(GuruCountPips, StartAndBarAndBorneOff) {
  std::int32_t x = 0, o = 0;
  GuruCountPips(kGuruStartBoard, x, o);
  EXPECT_EQ(x, 167);
  EXPECT_EQ(o, 167);
  // X counts a man's point number, with 25 for the bar: 2 * 25 + 3 = 53. O counts 25 minus the
  // point: 25 for the man on the bar and 4 * 1 for those on 24, which is 29.
  GuruCountPips(MakeBoard({{25, 2}, {3, 1}}, {{0, 1}, {24, 4}}), x, o);
  EXPECT_EQ(x, 53);
  EXPECT_EQ(o, 29);
}

TEST(GuruEncodePosition, StartPosition) {
  const GuruInputs in = Encode(kGuruStartBoard, kGuruSideX);
  struct Expect {
    int index;
    float value;
  };
  // Inputs 50 to 59 belong to point 6, since point p starts at 10 * (p - 1). Five X men stand
  // there, which sets units 1, 3 and 4 and leaves 0 and 2 clear.
  const Expect expected[] = {
      {248, 1.0f}, {249, 1.0f}, {250, static_cast<float>(2 * 0.16666666666666666)},
      {252, static_cast<float>(2 * 0.16666666666666666)},
      {251, static_cast<float>(12 * 0.05555555555555555)},
      {253, static_cast<float>(12 * 0.05555555555555555)},
      {254, 1.0f}, {255, 1.0f}, {263, 1.0f}, {265, 1.0f}, {267, 1.0f}, {269, 1.0f},
      {271, 2.0f}, {273, 2.0f}, {246, 1.0f}, {247, 0.0f}, {274, 1.0f},
      {50 + 1, 1.0f}, {50 + 3, 1.0f}, {50 + 4, 1.0f}, {50 + 0, 0.0f}, {50 + 2, 0.0f},
  };
  for (const Expect& e : expected) EXPECT_FLOAT_EQ(in[e.index], e.value) << "input " << e.index;
  for (int i = 240; i <= 245; ++i) EXPECT_EQ(in[i], 0.0f) << i;
  for (int i = 256; i <= 261; ++i) EXPECT_EQ(in[i], 0.0f) << i;
  EXPECT_FLOAT_EQ(in[250], 1.0f / 3);
  EXPECT_FLOAT_EQ(in[251], 2.0f / 3);
}

TEST(GuruEncodePosition, PointUnits) {
  struct Case {
    int men;  // negative X, positive O
    float units[10];
  };
  // Units 0 to 4 are X's and 5 to 9 are O's. The first is set for a lone man, the second for two
  // or more, the third for exactly three, the fourth for four or more, and the fifth counts the
  // men above four: 11 men give 11 - 4 = 7.
  const Case cases[] = {
      {-1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, {-2, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {-3, {0, 1, 1, 0, 0, 0, 0, 0, 0, 0}}, {-4, {0, 1, 0, 1, 0, 0, 0, 0, 0, 0}},
      {-5, {0, 1, 0, 1, 1, 0, 0, 0, 0, 0}}, {-11, {0, 1, 0, 1, 7, 0, 0, 0, 0, 0}},
      {1, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},  {2, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {3, {0, 0, 0, 0, 0, 0, 1, 1, 0, 0}},  {4, {0, 0, 0, 0, 0, 0, 1, 0, 1, 0}},
      {5, {0, 0, 0, 0, 0, 0, 1, 0, 1, 1}},  {15, {0, 0, 0, 0, 0, 0, 1, 0, 1, 11}},
  };
  for (const Case& c : cases) {
    // Both boards put the men under test on point 9, whose units start at input 80, and give the
    // other side one man elsewhere.
    const GuruBoard b = c.men < 0 ? MakeBoard({{9, -c.men}}, {{20, 1}})
                                  : MakeBoard({{3, 1}}, {{9, c.men}});
    const GuruInputs in = Encode(b, kGuruSideO);
    for (int u = 0; u < 10; ++u) EXPECT_EQ(in[80 + u], c.units[u]) << c.men << " men, unit " << u;
  }
}

TEST(GuruEncodePosition, BarBorneOffAndSide) {
  // Five men a side are on the board, so ten a side are off. For the bar the first input only says
  // that someone is there and the second counts the men beyond one: three X men give 1 and 2.
  const GuruBoard b = MakeBoard({{25, 3}, {5, 2}}, {{0, 1}, {20, 4}});
  const GuruInputs in = Encode(b, kGuruSideO);
  EXPECT_EQ(in[240], 1.0f);
  EXPECT_EQ(in[241], 2.0f);
  EXPECT_EQ(in[242], 1.0f);
  EXPECT_EQ(in[243], 0.0f);
  EXPECT_EQ(in[244], 10.0f);
  EXPECT_EQ(in[245], 10.0f);
  EXPECT_EQ(in[246], 0.0f);
  EXPECT_EQ(in[247], 1.0f);
}

TEST(GuruEncodePosition, ShotExamples) {
  struct Case {
    const char* name;
    GuruBoard board;
    int index;
    double eighteenths;
  };
  // A 3 shows in 11 of 36 rolls, 5.5 eighteenths. The combinations for 3 away are 2-1 (1) and 1-1
  // (0.5), together 1.5. For 9 away, 6-3 and 3-3 also give 1.5; counting 4-5 as well would give
  // 2.5. O's other men stand past the blot and cannot hit it.
  const Case cases[] = {
      {"blot 3 away: direct", MakeBoard({{4, 1}, {24, 14}}, {{1, 2}, {19, 13}}), 258, 5.5},
      {"blot 3 away: combination", MakeBoard({{4, 1}, {24, 14}}, {{1, 2}, {19, 13}}), 259, 1.5},
      {"blot 9 away: no direct", MakeBoard({{10, 1}, {24, 14}}, {{1, 2}, {19, 13}}), 258, 0},
      {"blot 9 away: 3-6 and 3-3, not 4-5", MakeBoard({{10, 1}, {24, 14}}, {{1, 2}, {19, 13}}), 259, 1.5},
      {"16 away from a point marks 3-6", MakeBoard({{18, 1}, {24, 14}}, {{2, 2}, {19, 13}}), 259, 1},
      {"16 away from the bar marks 4-4", MakeBoard({{16, 1}, {24, 14}}, {{0, 2}, {19, 13}}), 259, 0.5},
      {"home men give no direct shot", MakeBoard({{21, 1}, {1, 14}}, {{19, 15}}), 258, 0},
      {"home men shoot in combination", MakeBoard({{21, 1}, {1, 14}}, {{19, 15}}), 259, 0.5},
  };
  for (const Case& c : cases) {
    const GuruInputs in = Encode(c.board, kGuruSideX);
    EXPECT_FLOAT_EQ(in[c.index], static_cast<float>(c.eighteenths * 0.05555555555555555)) << c.name;
  }
}

TEST(GuruEncodePosition, XShotsMirrorOShotsWithoutTheSubstitutions) {
  // The mirror image of the O examples, read from X's inputs 260 and 261.
  struct Case {
    GuruBoard board;
    double direct, combination;
  };
  // Point p becomes 25 - p and the sides swap, so O on 1 aiming at 4 turns into X on 24 aiming at
  // 21.
  const Case cases[] = {
      {MakeBoard({{24, 2}, {6, 13}}, {{21, 1}, {1, 14}}), 5.5, 1.5},
      {MakeBoard({{24, 2}, {6, 13}}, {{15, 1}, {1, 14}}), 0, 1.5},
      // 16 away from a point: X marks 4-4, not 3-6.
      {MakeBoard({{23, 2}, {6, 13}}, {{7, 1}, {1, 14}}), 0, 0.5},
      {MakeBoard({{25, 2}, {6, 13}}, {{9, 1}, {1, 14}}), 0, 0.5},
  };
  for (const Case& c : cases) {
    const GuruInputs in = Encode(c.board, kGuruSideO);
    EXPECT_FLOAT_EQ(in[260], static_cast<float>(c.direct * 0.05555555555555555));
    EXPECT_FLOAT_EQ(in[261], static_cast<float>(c.combination * 0.05555555555555555));
  }
}

TEST(GuruEncodePosition, BarEntry) {
  // X on the bar against O points on 19..23: only a 6 enters (11 rolls of 36).
  const GuruBoard closed = MakeBoard({{25, 1}, {10, 14}},
                                     {{19, 3}, {20, 3}, {21, 3}, {22, 3}, {23, 3}});
  // One entry point is open, and a given number shows on at least one die in 11 of 36 rolls.
  EXPECT_FLOAT_EQ(Encode(closed, kGuruSideX)[256], static_cast<float>(5.5 * 0.05555555555555555));
  // All six entry points made but nobody on the bar: the input stays 0.
  const GuruBoard noBar = MakeBoard({{10, 3}, {9, 12}},
                                    {{19, 2}, {20, 2}, {21, 2}, {22, 2}, {23, 2}, {24, 5}});
  EXPECT_EQ(Encode(noBar, kGuruSideX)[256], 0.0f);
  const GuruBoard oBar = MakeBoard({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 5}}, {{0, 1}, {20, 14}});
  // Here 0 has another cause: O does have a man on the bar, but X holds all six entry points and
  // no roll brings him in.
  EXPECT_EQ(Encode(oBar, kGuruSideX)[257], 0.0f);
}

TEST(GuruEncodePosition, ContactAndRace) {
  // No contact once the rear men have passed each other.
  const GuruBoard race = MakeBoard({{6, 15}}, {{19, 15}});
  const GuruInputs in = Encode(race, kGuruSideX);
  EXPECT_EQ(in[254], 0.0f);
  EXPECT_EQ(in[255], 0.0f);
  EXPECT_EQ(in[250], 0.0f);
  EXPECT_EQ(in[252], 0.0f);
  // The pip input is scaled by 1/167, the count of the start position, so X's 15 men on 6 give
  // 90/167.
  EXPECT_FLOAT_EQ(in[248], static_cast<float>(90 * 0.005988023952095809));
}

}  // namespace

namespace {

// The shot inputs have a quick path over the program's own roll table; a copy
// of the table takes the plain path, and both must agree everywhere.
TEST(GuruShotFeatures, QuickAndPlainPathsAgree) {
  const GuruRollTable copy = GuruRolls;
  std::mt19937 gen(31);
  for (int trial = 0; trial < 3000; ++trial) {
    GuruBoard b{};
    for (int n = 0; n < 15; ++n) {
      const int p = static_cast<int>(gen() % 26);
      // O is placed first and never on 25, X's bar; X is then kept off 0 and off O's points. A man
      // who finds his point taken is dropped, so a side may have fewer than 15.
      if (p != 25 && b[p] >= 0) b[p] += 1;
    }
    for (int n = 0; n < 15; ++n) {
      const int p = 1 + static_cast<int>(gen() % 25);
      if (b[p] <= 0) b[p] -= 1;
    }
    GuruInputs quick{}, plain{};
    GuruShotFeatures(b, GuruRolls, GuruRollWeights, 258, quick);
    GuruShotFeatures(b, copy, GuruRollWeights, 258, plain);
    // The comparison is exact, so both paths must also round alike, not just come close.
    for (int i = 258; i <= 261; ++i) ASSERT_EQ(quick[i], plain[i]) << "trial " << trial << " input " << i;
  }
}

}  // namespace
