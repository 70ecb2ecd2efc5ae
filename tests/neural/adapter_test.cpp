/*
 * Tests the adapter that lets the engine use the neural player: engine points become a GuruBoard,
 * the player's move pairs become steps with hits and dice, and away counts become a match length
 * and scores. The conversions are tried alone first, then together through the calls that choose a
 * move or answer a cube question. Those calls need the zero weights loaded beforehand. Owner 1 is
 * the neural player's O, with positive counts, and owner 2 its X, with negative ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/neural_adapter.h"
#include "neural/guru_action.h"
#include "tests/common/test_environment.h"
#include "tests/common/guru_test_support.h"

namespace {

namespace fs = std::filesystem;

// owner 1 counts by index; owner 2 likewise.
BoardPoints Points(std::initializer_list<std::pair<int, int>> one,
                   std::initializer_list<std::pair<int, int>> two) {
  // Points not listed stay at owner 0 and count 0. An index given in both lists would end up with
  // owner 2, whose loop runs last.
  BoardPoints p{};
  for (auto [i, n] : one) p.points[i] = {1, n};
  for (auto [i, n] : two) p.points[i] = {2, n};
  return p;
}

// The way back, for the round trip.
BoardPoints PointsFromGuruBoard(const GuruBoard& b) {
  BoardPoints p{};
  // Stops at 25, since 26 and 27 hold the borne-off men, which the engine's points do not list.
  for (int i = 0; i < 26; ++i) {
    if (b[i] > 0) p.points[i] = {1, b[i]};
    if (b[i] < 0) p.points[i] = {2, -b[i]};
  }
  return p;
}

bool SamePoints(const BoardPoints& a, const BoardPoints& b) {
  for (int i = 0; i < 26; ++i) {
    const PointEntry& x = a.points[i];
    const PointEntry& y = b.points[i];
    // A count of 0 or an owner of 0 each mean an empty point, so an owner left on a point without
    // men makes no difference.
    const bool emptyX = x.count == 0 || x.owner == 0;
    const bool emptyY = y.count == 0 || y.owner == 0;
    if (emptyX != emptyY) return false;
    if (!emptyX && (x.owner != y.owner || x.count != y.count)) return false;
  }
  return true;
}

void LoadZeroWeights() {
  static bool done = false;
  if (done) return;
  done = true;
  const fs::path dir = testenv::FreshDir("adapter-weights");
  guru_test::WriteWeightsFile(dir / "GURU.BIN", guru_test::ZeroWeights());
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  const EngineDice dice{{3, 1, 0, 0}};
  // Any accepted request would do; it only has to be made while the current directory holds the
  // weights file.
  ChooseNeuralMove(Points({{1, 2}, {12, 5}, {17, 3}, {19, 5}}, {{24, 2}, {13, 5}, {8, 3}, {6, 5}}), dice, 1);
  fs::current_path(old);
}

TEST(BuildGuruBoard, OwnersAndBorneOffMen) {
  const GuruBoard& b =
      BuildGuruBoard(Points({{0, 1}, {3, 14}}, {{25, 2}, {10, 4}, {20, 7}}));
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[3], 14);
  EXPECT_EQ(b[25], -2);
  EXPECT_EQ(b[10], -4);
  EXPECT_EQ(b[20], -7);
  // Men missing from 15 count as borne off: 15 - (2 + 4 + 7) = 2, stored as -2 for owner 2.
  EXPECT_EQ(b[kGuruXOff], -2);  // owner 2 has 13 on the board
  EXPECT_EQ(b[kGuruOOff], 0);
  EXPECT_EQ(b[5], 0);
}

TEST(BuildGuruBoard, RoundTripsRandomPositions) {
  // A fixed seed gives the same positions on every run.
  std::mt19937 gen(5);
  for (int trial = 0; trial < 500; ++trial) {
    BoardPoints p{};
    int left[3] = {0, static_cast<int>(gen() % 16), static_cast<int>(gen() % 16)};
    for (int owner = 1; owner <= 2; ++owner) {
      while (left[owner] > 0) {
        const int i = static_cast<int>(gen() % 26);
        // A point holds men of one side only, so a clash draws again. The loop still ends, because
        // owner 1 is kept off index 25 and owner 2 can therefore always find room there.
        if (p.points[i].owner != 0 && p.points[i].owner != owner) continue;
        if ((i == 0 && owner != 1) || (i == 25 && owner != 2)) continue;
        p.points[i].owner = owner;
        ++p.points[i].count;
        --left[owner];
      }
    }
    const GuruBoard& b = BuildGuruBoard(p);
    int one = 0, two = 0;
    // Runs over all 28 entries, so the borne-off men bring each side to 15 even when few are left
    // on the board.
    for (int i = 0; i < 28; ++i) {
      if (b[i] > 0) one += b[i];
      if (b[i] < 0) two -= b[i];
    }
    EXPECT_EQ(one, 15);
    EXPECT_EQ(two, 15);
    EXPECT_TRUE(SamePoints(PointsFromGuruBoard(b), p)) << "trial " << trial;
  }
}

struct StepExpect {
  std::int32_t from, to, hit, kind, die;
};

// Compares the given steps in order and requires the rest of the four slots to have kind 0. At
// most four steps may be passed.
void ExpectSteps(const ChosenMove& m, std::initializer_list<StepExpect> steps, const char* name) {
  int k = 0;
  for (const StepExpect& s : steps) {
    const ChosenStep& c = m.steps[k];
    EXPECT_EQ(c.from, s.from) << name << " step " << k;
    EXPECT_EQ(c.to, s.to) << name << " step " << k;
    EXPECT_EQ(c.hit, s.hit) << name << " step " << k;
    EXPECT_EQ(c.kind, s.kind) << name << " step " << k;
    EXPECT_EQ(c.die, s.die) << name << " step " << k;
    ++k;
  }
  for (; k < 4; ++k) EXPECT_EQ(m.steps[k].kind, 0) << name << " step " << k << " is empty";
}

TEST(ChosenMoveFromGuruMove, StepsHitsAndDice) {
  // O moves up the board; X's men are negative.
  GuruBoard b = guru_test::MakeBoard({{12, 1}, {1, 14}}, {{1, 2}, {19, 13}});
  // The board is the position before the move. The hit on 12 belongs to the second step, where the
  // man arrives.
  ExpectSteps(ChosenMoveFromGuruMove(b, {1, 7, 7, 12, -100, -100, -100, -100}, 2, 6, 5),
              {{1, 7, 0, StepPlain, 6}, {7, 12, 1, StepPlain, 5}}, "6 then 5, hitting at the end");
  b = guru_test::MakeBoard({{4, 1}, {1, 14}}, {{1, 2}, {19, 13}});
  // Only the first man hits. The board has to be kept up to date from step to step, or the second
  // would seem to hit the same blot again.
  ExpectSteps(ChosenMoveFromGuruMove(b, {1, 4, 1, 4, -100, -100, -100, -100}, 2, 3, 3),
              {{1, 4, 1, StepPlain, 3}, {1, 4, 0, StepPlain, 3}}, "two men onto one blot");
  b = guru_test::MakeBoard({{1, 15}}, {{22, 2}, {23, 13}});
  // The player's 27 becomes the engine's 26. Point 22 is 25 - 22 = 3 pips from off, so the 1 is
  // too small and the 6 is used, leaving the 1 for the other man.
  ExpectSteps(ChosenMoveFromGuruMove(b, {22, 27, 22, 23, -100, -100, -100, -100}, 2, 6, 1),
              {{22, 26, 0, StepBearOff, 6}, {22, 23, 0, StepPlain, 1}}, "bear off with the 6");
  b = guru_test::MakeBoard({{1, 15}}, {{10, 4}, {19, 11}});
  ExpectSteps(ChosenMoveFromGuruMove(b, {10, 13, 10, 13, 13, 16, 16, 19}, 4, 3, 3),
              {{10, 13, 0, StepPlain, 3}, {10, 13, 0, StepPlain, 3}, {13, 16, 0, StepPlain, 3},
               {16, 19, 0, StepPlain, 3}},
              "3-3 four times");
  b = guru_test::MakeBoard({{5, 1}, {1, 14}}, {{0, 1}, {19, 14}});
  ExpectSteps(ChosenMoveFromGuruMove(b, {0, 5, 5, 10, -100, -100, -100, -100}, 2, 5, 5),
              {{0, 5, 1, StepPlain, 5}, {5, 10, 0, StepPlain, 5}}, "entering with a hit");
  // X's numbering: bearing off to 26 becomes -1, the die counted from point 0.
  b = guru_test::MakeBoard({{3, 1}, {2, 14}}, {{19, 15}});
  // Point 3 needs at least a 3, so of the dice 4 and 2 only the 4 serves.
  ExpectSteps(ChosenMoveFromGuruMove(b, {3, 26, -100, -100, -100, -100, -100, -100}, 1, 4, 2),
              {{3, -1, 0, StepBearOff, 4}}, "X bears off with a larger die");
  ExpectSteps(ChosenMoveFromGuruMove(b, {3, 26, 2, 26, -100, -100, -100, -100}, 2, 3, 2),
              {{3, -1, 0, StepBearOff, 3}, {2, -1, 0, StepBearOff, 2}}, "X bears off exactly");
  // The count of 0 decides here, not the zeros in the array.
  ExpectSteps(ChosenMoveFromGuruMove(b, GuruMove{}, 0, 3, 2), {}, "no move");
}

TEST(ChooseNeuralMove, ConvertsTheEnginesAnswer) {
  LoadZeroWeights();
  struct Case {
    const char* name;
    BoardPoints points;
    EngineDice dice;
    std::initializer_list<StepExpect> steps;
  };
  // Bearing off from 22 takes 3 pips and both dice are larger. The smaller one that suffices is
  // used first, so the steps carry 4 and then 5 although the roll is given as 5, 4.
  const Case cases[] = {
      {"enters on 3, 6 blocked", Points({{0, 1}, {24, 14}}, {{6, 2}, {9, 2}, {1, 11}}),
       EngineDice{{3, 6, 0, 0}}, {{0, 3, 0, StepPlain, 3}}},
      {"bears off twice", Points({{22, 15}}, {{1, 15}}), EngineDice{{5, 4, 0, 0}},
       {{22, 26, 0, StepBearOff, 4}, {22, 26, 0, StepBearOff, 5}}},
      {"no legal move", Points({{0, 1}, {24, 14}}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 5}}),
       EngineDice{{2, 5, 0, 0}}, {}},
  };
  for (const Case& c : cases) {
    const ChosenMove& m = ChooseNeuralMove(c.points, c.dice, 1);
    ExpectSteps(m, c.steps, c.name);
  }
  // Dice the engine cannot take (a die already used) give the empty answer.
  testing::internal::CaptureStdout();
  const ChosenMove& m = ChooseNeuralMove(Points({{22, 15}}, {{1, 15}}), EngineDice{{5, 0, 0, 0}}, 1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Illegal dice roll (5,0)"), std::string::npos);
  // After a refusal the first step has kind 0, the same as when no move is legal.
  EXPECT_EQ(m.steps[0].kind, 0);
}

TEST(NeuralCube, MatchFromAwayCounts) {
  struct Case {
    int own, opp, length, x, o;
  };
  // The length is the larger away count and each score is the length less that side's count. The
  // own side is O, whose score comes second: 3 away against 7 gives length 7, O at 7 - 3 = 4 and X
  // at 7 - 7 = 0.
  const Case cases[] = {{3, 7, 7, 0, 4}, {7, 3, 7, 4, 0}, {8, 8, 8, 0, 0}, {1, 5, 5, 0, 4}};
  for (const Case& c : cases) {
    std::int32_t length = 0;
    std::int32_t scores[2] = {-1, -1};
    NeuralMatchFromAways(c.own, c.opp, length, scores);
    EXPECT_EQ(length, c.length);
    EXPECT_EQ(scores[0], c.x);
    EXPECT_EQ(scores[1], c.o);
  }
}

TEST(NeuralCube, Verdicts) {
  LoadZeroWeights();  // every output 0.5
  const BoardPoints start =
      Points({{1, 2}, {12, 5}, {17, 3}, {19, 5}}, {{24, 2}, {13, 5}, {8, 3}, {6, 5}});
  EXPECT_EQ(NeuralShouldDouble(start, 8, 8, 1), 0);
  EXPECT_EQ(NeuralShouldTake(start, 8, 8, 1), 1);
  // A cube of 64 gets no verdict: no double, and the take question reads as a pass.
  EXPECT_EQ(NeuralShouldDouble(start, 8, 8, 64), 0);
  EXPECT_EQ(NeuralShouldTake(start, 8, 8, 64), 0);
  // Refused questions: no double, and a take rather than giving the game away.
  testing::internal::CaptureStdout();
  // Two away counts of 0 make a match length of 0, which the input check refuses.
  EXPECT_EQ(NeuralShouldDouble(start, 0, 0, 1), 0);
  EXPECT_EQ(NeuralShouldTake(start, 0, 0, 1), 1);
  // 128 is outside the legal cube values and so is refused, which reads as a take, unlike the
  // legal 64 above, which is accepted without a verdict and reads as a pass.
  EXPECT_EQ(NeuralShouldTake(start, 5, 5, 128), 1);
  const std::string text = testing::internal::GetCapturedStdout();
  EXPECT_NE(text.find("Illegal match length"), std::string::npos);
  EXPECT_NE(text.find("Illegal cube value"), std::string::npos);
}

}  // namespace
