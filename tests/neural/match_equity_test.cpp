/*
 * Checks the double and take decisions and the tables beneath them. Network outputs become clamped
 * chances for one side, these fill a match equity table, and both together give the cube windows,
 * so each step needs the one before. Build runs that chain for the tests that look at numbers, and
 * Decide asks for the final verdict. The equity table is indexed by the points each side still
 * needs, own side first. Values worked out to four places are compared within 5e-5; clamps and
 * fixed limits are compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "neural/guru_match_equity.h"
#include "tests/common/guru_test_support.h"

namespace {


// The order is X's win chance, X's gammon chance, O's win chance, O's gammon chance, and it stays
// so when O is the side deciding.
const GuruOutputs kExample = {0.6f, 0.15f, 0.4f, 0.08f};

struct Tables {
  GuruProbabilities p;
  GuruMatchEquityTable me;
  GuruCubeWindowTable windows;
};

// The cube passed in is the one after the double, so 2 stands for a decision taken at cube 1.
Tables Build(int side, const GuruOutputs& outputs, int cubeAfterDouble) {
  Tables t;
  t.p = GuruSideProbabilities(side, outputs);
  GuruBuildMatchEquityTable(t.p, t.me);
  GuruBuildCubeWindows(cubeAfterDouble, t.p, t.me, t.windows);
  return t;
}

TEST(GuruMatchEquity, WorkedExample) {
  const GuruProbabilities p = GuruSideProbabilities(kGuruSideX, kExample);
  const GuruGammonShares g = GuruAdjustGammonRates(p.gammonWin, p.gammonLoss);
  // The tolerance allows for the outputs being floats: 0.15f is not exactly 0.15. The factors here
  // are 1.75 and 1.5, giving 0.2625 and 0.12.
  EXPECT_NEAR(g.g1, 0.2625, 1e-7);
  EXPECT_NEAR(g.g2, 0.12, 1e-7);
  const Tables t = Build(kGuruSideX, kExample, 2);
  struct Entry {
    int i, j;
    double value;
  };
  // The entry for 2 away against 1 away fits even winning chances with the raw gammon chance: 0.15
  // for a gammon that wins the match, plus 0.35 / 2 for a single win that leads to an even 1-1, is
  // 0.325. A side needing 0 points has won, hence 1.0 and 0.0.
  const Entry entries[] = {{1, 2, 0.71},   {2, 1, 0.325},  {1, 7, 0.9191}, {7, 1, 0.0944},
                           {2, 2, 0.5},    {3, 5, 0.6411}, {5, 3, 0.3438}, {7, 7, 0.4943},
                           {0, 0, 0.5},    {0, 9, 1.0},    {9, 0, 0.0},    {1, 1, 0.5}};
  for (const Entry& e : entries) {
    EXPECT_NEAR(t.me[e.i][e.j], e.value, 5e-5) << "ME[" << e.i << "][" << e.j << "]";
  }
  EXPECT_NEAR(t.windows[7][7].takePoint, 0.2580, 5e-5);
  EXPECT_NEAR(t.windows[7][7].doublePoint, 0.7869, 5e-5);
  // Chances are clamped to 0.001 and 0.999, so a limit of 1.0 lies above any of them and a limit
  // of 0.0 below.
  EXPECT_EQ(t.windows[1][7].takePoint, 1.0);
  EXPECT_EQ(t.windows[7][1].doublePoint, 0.0);
  const Tables o = Build(kGuruSideO, kExample, 2);
  EXPECT_NEAR(o.windows[7][7].takePoint, 0.2358, 5e-5);
}

struct Verdict {
  const char* name;
  GuruBoard board;
  int side;
  bool take;
  // Scores are X's first, then O's.
  std::int32_t cube, matchLength, scores[2], state;
  GuruOutputs outputs;
  // 1 means double or take, 0 means hold or pass.
  int expected;
};

int Decide(const Verdict& v) {
  // The take call changes cube and owner, so it works on local copies and the case stays as
  // written. Starting from -7 shows a verdict that was never set.
  std::int32_t cube = v.cube, owner = -1, verdict = -7;
  if (v.take) {
    GuruDecideTake(v.board, v.side, cube, owner, v.matchLength, v.scores, v.outputs, v.state, verdict);
  } else {
    GuruDecideDouble(v.board, v.side, cube, v.matchLength, v.scores, v.outputs, v.state, verdict);
  }
  return verdict;
}

// The men missing from point 1 count as borne off, while O keeps all 15 on the board.
GuruBoard XHasBorneOff(int men) {
  GuruBoard b = guru_test::MakeBoard({{1, 15 - men}}, {{24, 15}});
  return b;
}

TEST(GuruMatchEquity, Verdicts) {
  const GuruBoard start = kGuruStartBoard;
  const GuruOutputs even = {0.5f, 0.5f, 0.5f, 0.5f};
  // Outputs keep X's order in the O rows too: the hopeless O has 0.1 to win, not 0.9. With 5
  // points and the cube on 2, X wins the match at the present stake (5 + 2 = 7), so a double has
  // nothing to gain. With the opponent one point away even a 0.2 chance doubles.
  const Verdict cases[] = {
      {"worked example: X doubles", start, kGuruSideX, false, 1, 7, {0, 0}, 0, kExample, 1},
      {"worked example: O takes", start, kGuruSideO, true, 1, 7, {0, 0}, 0, kExample, 1},
      {"8 points: X doubles", start, kGuruSideX, false, 1, 8, {0, 0}, 0, kExample, 1},
      {"8 points: O takes", start, kGuruSideO, true, 1, 8, {0, 0}, 0, kExample, 1},
      {"9 points: X doubles", start, kGuruSideX, false, 1, 9, {0, 0}, 0, kExample, 1},
      {"score + cube reaches the length", start, kGuruSideX, false, 2, 7, {5, 0}, 0, kExample, 0},
      {"opponent 1-away", start, kGuruSideX, false, 1, 7, {0, 6}, 0, {0.2f, 0.01f, 0.8f, 0.1f}, 1},
      {"weak side holds", start, kGuruSideX, false, 1, 7, {0, 0}, 0, {0.45f, 0.1f, 0.55f, 0.1f}, 0},
      {"hopeless side passes", start, kGuruSideO, true, 1, 7, {0, 0}, 0, {0.9f, 0.3f, 0.1f, 0.01f}, 0},
      {"late bear-off: X doubles", XHasBorneOff(11), kGuruSideX, false, 1, 7, {0, 0}, 0, kExample, 1},
      {"late bear-off: O takes", XHasBorneOff(11), kGuruSideO, true, 1, 7, {0, 0}, 0, kExample, 1},
      {"post-Crawford take", start, kGuruSideO, true, 1, 5, {4, 0}, 2, kExample, 1},
      {"even chances: no double", start, kGuruSideX, false, 1, 8, {0, 0}, 0, even, 0},
      {"even chances: take", start, kGuruSideO, true, 1, 8, {0, 0}, 0, even, 1},
  };
  for (const Verdict& v : cases) EXPECT_EQ(Decide(v), v.expected) << v.name;
}

TEST(GuruMatchEquity, TakeRaisesTheCubeAndGivesItToTheTaker) {
  std::int32_t cube = 2, owner = -1, verdict = 0;
  const std::int32_t scores[2] = {0, 0};
  GuruDecideTake(kGuruStartBoard, kGuruSideO, cube, owner, 7, scores, kExample, 0, verdict);
  ASSERT_EQ(verdict, 1);
  EXPECT_EQ(cube, 4);
  EXPECT_EQ(owner, kGuruSideO);
}

TEST(GuruMatchEquity, FactorAppliesBelowCube16) {
  const Tables t8 = Build(kGuruSideX, kExample, 16);
  // With the factor 1 at cube 16 the unscaled double point decides.
  GuruCubeWindowTable w = t8.windows;
  // Overwriting the window makes the thresholds round numbers that do not depend on how the table
  // was built. A chance equal to the double point already doubles.
  w[7][7].doublePoint = 0.6;
  EXPECT_EQ(GuruDoubleByWindow(16, 7, 7, 0.59, w), 0);
  EXPECT_EQ(GuruDoubleByWindow(16, 7, 7, 0.6, w), 1);
  // At cube 1 the factor of [7][7] (0.5) scales it by 0.75.
  EXPECT_EQ(GuruDoubleByWindow(1, 7, 7, 0.45, w), 1);
  EXPECT_EQ(GuruDoubleByWindow(1, 7, 7, 0.449, w), 0);
  // Away counts above 10 read row and column 10 (factor 0.5 -> 0.75 at cube 1).
  w[15][12].doublePoint = 0.8;
  // Only the factor is read at 10; the window still comes from [15][12]. The threshold is 0.75 *
  // 0.8 = 0.6.
  EXPECT_EQ(GuruDoubleByWindow(1, 15, 12, 0.601, w), 1);
  EXPECT_EQ(GuruDoubleByWindow(1, 15, 12, 0.599, w), 0);
}

TEST(GuruMatchEquity, SingleGameAsTheAdapterAsksIt) {
  // Match length 8 at 0-0 and cube 1: the factor of [8][8] makes 0.75.
  const Tables t = Build(kGuruSideO, kExample, 2);
  const double threshold = 0.75 * t.windows[8][8].doublePoint;
  EXPECT_EQ(GuruDoubleByWindow(1, 8, 8, threshold, t.windows), 1);
  EXPECT_EQ(GuruDoubleByWindow(1, 8, 8, threshold - 1e-9, t.windows), 0);
}

TEST(GuruMatchEquity, ProbabilitiesAreClamped) {
  const GuruProbabilities high = GuruSideProbabilities(kGuruSideX, {0.9998f, 0.9998f, 0.0002f, 0.0002f});
  EXPECT_EQ(high.win, 0.999);
  EXPECT_EQ(high.gammonWin, 0.999);
  EXPECT_EQ(high.loss, 0.001);
  EXPECT_EQ(high.gammonLoss, 0.001);
  // A gammon chance above the win chance counts as the win chance.
  const GuruProbabilities odd = GuruSideProbabilities(kGuruSideO, {0.3f, 0.2f, 0.4f, 0.6f});
  // O's gammon chance of 0.6 is cut to its win chance of 0.4, which leaves nothing for single
  // wins. X's 0.3 and 0.2 are in order and stay.
  EXPECT_DOUBLE_EQ(odd.gammonWin, odd.win);
  EXPECT_EQ(odd.singleWin, 0.0);
  EXPECT_NEAR(odd.singleLoss, 0.3 - 0.2, 1e-7);
}

TEST(GuruMatchEquity, GammonRateBands) {
  struct Case {
    double wg, lg, g1, g2;
  };
  // The factors depend on the difference of the two rates over their sum. Nearly equal rates both
  // become the sum: 0.12 and 0.1 give 0.22 twice. A little further apart each is doubled, and the
  // factors then fall to 1 for very lopsided pairs. Results stop at 0.999, as with 0.9 and 0.8.
  const Case cases[] = {
      {0.1, 0.1, 0.2, 0.2},         {0.15, 0.08, 1.75 * 0.15, 1.5 * 0.08},
      {0.13, 0.1, 2 * 0.13, 2 * 0.1}, {0.6, 0.1, 1.5 * 0.6, 1.25 * 0.1},
      {0.9, 0.01, 0.9, 0.01},       {0.01, 0.9, 0.01, 0.9},
      {0.1, 0.6, 1.25 * 0.1, 1.5 * 0.6}, {0.1, 0.2, 1.5 * 0.1, 1.75 * 0.2},
      {0.1, 0.13, 0.2, 0.26},       {0.9, 0.8, 0.999, 0.999},
      {0.12, 0.1, 0.22, 0.22},
      // A band edge belongs to the band nearer an even share: r = 0.5 exactly.
      {0.375, 0.125, 1.75 * 0.375, 1.5 * 0.125},
      {0.125, 0.375, 1.5 * 0.125, 1.75 * 0.375},
  };
  for (const Case& c : cases) {
    const GuruGammonShares g = GuruAdjustGammonRates(c.wg, c.lg);
    EXPECT_NEAR(g.g1, c.g1, 1e-12) << c.wg << " " << c.lg;
    EXPECT_NEAR(g.g2, c.g2, 1e-12) << c.wg << " " << c.lg;
  }
}

TEST(GuruMatchEquity, NoValueIsEverNotANumber) {
  std::mt19937 gen(99);
  std::uniform_int_distribution<int> pick(0, 6);
  const float levels[] = {0.0002f, 0.001f, 0.2f, 0.5f, 0.5f, 0.8f, 0.9998f};
  for (int trial = 0; trial < 100; ++trial) {
    GuruOutputs out;
    // Each output is drawn by itself, so contradictory sets come up as well, such as a gammon
    // chance above the win chance or two win chances that do not add up to 1.
    for (float& o : out) o = levels[pick(gen)];
    if (trial == 0) out = {0.5f, 0.5f, 0.5f, 0.5f};  // an all-zero weights file
    for (int side = 0; side < 2; ++side) {
      for (int cube : {2, 4, 8, 32, 64, 128}) {
        const Tables t = Build(side, out, cube);
        for (int i = 0; i <= kGuruMaxAway; ++i) {
          for (int j = 0; j <= kGuruMaxAway; ++j) {
            ASSERT_TRUE(std::isfinite(t.me[i][j])) << trial << " ME " << i << " " << j;
            ASSERT_TRUE(std::isfinite(t.windows[i][j].takePoint)) << trial << " " << i << " " << j;
            ASSERT_TRUE(std::isfinite(t.windows[i][j].doublePoint)) << trial << " " << i << " " << j;
          }
        }
      }
    }
  }
  const Tables even = Build(kGuruSideX, {0.5f, 0.5f, 0.5f, 0.5f}, 2);
  // With gammon chance equal to win chance there are no single wins, so a side 2 away needs just
  // one win, like its opponent.
  EXPECT_EQ(even.me[2][1], 0.5);
  EXPECT_EQ(even.me[2][2], 0.5);
}

TEST(GuruMatchEquity, LateBearOff) {
  EXPECT_EQ(GuruIsLateBearOff(kGuruStartBoard), 0);
  // The limit lies between 10 and 11 men off, and either side reaching it is enough: the last case
  // has 11 O men off.
  EXPECT_EQ(GuruIsLateBearOff(XHasBorneOff(10)), 0);
  EXPECT_EQ(GuruIsLateBearOff(XHasBorneOff(11)), 1);
  EXPECT_EQ(GuruIsLateBearOff(guru_test::MakeBoard({{1, 15}}, {{24, 4}})), 1);
}

}  // namespace
