// The generators, the step check and their consumers' rules against an
// independent brute-force reference over many random positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>

#include "engine/engine.h"
#include "tests/engine/rules_oracle.h"
#include "tests/engine/test_positions.h"

namespace {

// Ten shards of 1000 positions, so that ctest runs them side by side. The
// sanitizer build (unoptimised) checks every tenth position of each shard.
constexpr int kShards = 10;
constexpr int kPositionsPerShard = 1000;
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
constexpr int kPositionStride = 10;
#else
constexpr int kPositionStride = 1;
#endif

oracle::Board ToOracle(const EngineBoard& board) {
  oracle::Board b;
  std::memcpy(b.data(), board.points, 26);
  return b;
}

// Final positions of the longest candidates, with the larger-die rule on top
// when only one die of a non-double is playable.
std::vector<oracle::Key> Finals(const EngineBoard& board, int side, const MoveList& list,
                                const EngineDice& dice, std::string& error) {
  std::vector<oracle::Key> finals;
  int requiredDie = 0;
  if (list.maxSteps == 1 && dice[0] != dice[1] && dice[1] != 0) {
    const int larger = std::max<int>(dice[0], dice[1]);
    for (int i = 0; i < list.count; ++i)
      if (list.candidates[i].steps[0].die == larger) requiredDie = larger;
  }
  for (int i = 0; i < list.count; ++i) {
    const MoveCandidate& c = list.candidates[i];
    if (c.stepCount != list.maxSteps) continue;
    if (requiredDie != 0 && c.steps[0].die != requiredDie) continue;
    EngineBoard after;
    if (!testpos::PlayCandidate(board, side, c, after)) {
      error = "candidate " + std::to_string(i) + " breaks the rules";
      continue;
    }
    finals.push_back(oracle::Pack(ToOracle(after)));
  }
  std::sort(finals.begin(), finals.end());
  finals.erase(std::unique(finals.begin(), finals.end()), finals.end());
  return finals;
}

std::string Describe(const EngineBoard& board, int side, const EngineDice& dice) {
  std::string s = "side " + std::to_string(side) + " dice " + std::to_string(dice[0]) + "," +
                  std::to_string(dice[1]) + "," + std::to_string(dice[2]) + "," +
                  std::to_string(dice[3]) + " board";
  for (int i = 0; i < 26; ++i)
    if (board[i] != 0) s += " " + std::to_string(i) + ":" + std::to_string(board[i]);
  return s;
}

struct Totals {
  long cases = 0;
  long stepChecks = 0;
  long fewerThanFour = 0;
  long noMove = 0;
  long onlyOneDie = 0;
};

// One position, one set of free dice, one side: every check of the suite.
void CheckCase(const EngineBoard& start, int side, const EngineDice& dice, bool checkSteps,
               Totals& totals) {
  const std::array<int, 4> free{dice[0], dice[1], dice[2], dice[3]};
  static oracle::TurnSet expected;
  oracle::LegalTurns(ToOracle(start), side, free, expected);
  const int direction = side == 1 ? 1 : -1;
  ++totals.cases;
  if (expected.maxDice == 0) ++totals.noMove;
  if (dice[0] == dice[1] && dice[3] != 0 && expected.maxDice > 0 && expected.maxDice < 4)
    ++totals.fewerThanFour;
  if (dice[0] != dice[1] && dice[1] != 0 && expected.maxDice == 1) ++totals.onlyOneDie;

  static MoveList list;
  EngineBoard board = start;

  // Both orders, longest kept (the step check's list).
  BuildPointListPlayer1(board);
  BuildPointListPlayer2(board);
  const int n = ListLegalMoves(board, list, direction, dice);
  ASSERT_EQ(board, start) << Describe(start, side, dice);
  ASSERT_TRUE(testpos::PointListMatches(board, 1)) << Describe(start, side, dice);
  ASSERT_TRUE(testpos::PointListMatches(board, 2)) << Describe(start, side, dice);
  ASSERT_EQ(list.maxSteps, expected.maxDice) << Describe(start, side, dice);
  ASSERT_EQ(n, list.count);
  std::string error;
  ASSERT_EQ(Finals(start, side, list, dice, error), expected.finals) << Describe(start, side, dice);
  ASSERT_EQ(error, "") << Describe(start, side, dice);

  // The search's generator: one die order, longest kept.
  GenerateMoves(side, board, list, dice);
  ASSERT_EQ(board, start) << Describe(start, side, dice);
  ASSERT_TRUE(testpos::PointListMatches(board, side)) << Describe(start, side, dice);
  ASSERT_EQ(list.maxSteps, expected.maxDice) << Describe(start, side, dice);
  KeepLongestCandidates(list);
  ASSERT_EQ(Finals(start, side, list, dice, error), expected.finals) << Describe(start, side, dice);
  ASSERT_EQ(error, "") << Describe(start, side, dice);

  if (!checkSteps) return;
  const BoardPoints points = testpos::ToPoints(start);
  const std::int8_t bytes[4] = {dice[0], dice[1], dice[2], dice[3]};
  for (int from = 0; from <= 25; ++from) {
    const bool own = side == 1 ? start[from] > 0 : start[from] < 0;
    for (int die = 1; die <= 6; ++die) {
      bool inRoll = false;
      for (int k = 0; k < 4; ++k) inRoll |= dice[k] == die;
      // Sources without a checker of the side and dice not free never step;
      // sample them instead of asking for every one.
      if (!own || !inRoll) {
        if ((from + die) % 7 != 0) continue;
      }
      const bool want = expected.HasStep(from, from + die * direction);
      ++totals.stepChecks;
      ASSERT_EQ(IsStepLegal(side, from, die, points, bytes), want ? 1 : 0)
          << Describe(start, side, dice) << " from " << from << " die " << die;
    }
  }
}

class MoveGenerationAgainstRules : public ::testing::TestWithParam<int> {};

TEST_P(MoveGenerationAgainstRules, RandomPositionsAllRolls) {
  std::mt19937 rng(20261218 + GetParam());
  Totals totals;
  for (int p = 0; p < kPositionsPerShard; ++p) {
    const EngineBoard board = testpos::RandomPosition(rng);
    if (p % kPositionStride != 0) continue;
    const int side = 1 + p % 2;
    for (int a = 1; a <= 6; ++a) {
      for (int b = a; b <= 6; ++b) {
        CheckCase(board, side, testpos::Roll(a, b), true, totals);
        if (HasFatalFailure()) return;
      }
    }
    // Dice partly used, as the step check sees them during a turn.
    const int a = 1 + p % 6;
    const int b = 1 + (p / 6) % 6;
    CheckCase(board, side, testpos::Dice(a, 0), true, totals);
    CheckCase(board, side, testpos::Dice(b, b, b, 0), true, totals);
    CheckCase(board, side, testpos::Dice(b, b), true, totals);
    if (a != b) CheckCase(board, side, testpos::Dice(b, a), true, totals);
    if (HasFatalFailure()) return;
  }
  // The corpus must reach the cases that matter.
  const long scale = kPositionsPerShard / kPositionStride;
  EXPECT_GT(totals.fewerThanFour, scale / 25);
  EXPECT_GT(totals.noMove, scale / 25);
  EXPECT_GT(totals.onlyOneDie, scale / 25);
}

INSTANTIATE_TEST_SUITE_P(Shards, MoveGenerationAgainstRules, ::testing::Range(0, kShards));

}  // namespace
