// The human-step check.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/engine/test_positions.h"

namespace {

using testpos::Board;

struct StepCheckCase {
  const char* name;
  EngineBoard board;
  int side;
  std::int8_t dice[4];
  int from, die;
  int legal;
};

// Player 1 on the bar with 14 on 24; entry points 2..5 blocked, 7 blocked.
const EngineBoard kOnlySix = Board({{0, 1}, {24, 14}, {2, -2}, {3, -2}, {4, -2}, {5, -2},
                                    {7, -3}, {13, -4}});
// The same with 6 blocked and 13 opened: only the 1 can be played.
const EngineBoard kOnlyOne = Board({{0, 1}, {24, 14}, {2, -2}, {3, -2}, {4, -2}, {5, -2},
                                    {7, -3}, {6, -2}, {13, -2}});
// One player 1 checker on 10, everything else borne off; 6-1 plays it 10 -> 16 -> 17
// or 10 -> 11 -> 17.
const EngineBoard kLoneChecker = Board({{10, 1}, {5, -15}});

const StepCheckCase kCases[] = {
    {"larger_die_required_small_refused", kOnlySix, 1, {1, 6, 0, 0}, 0, 1, 0},
    {"larger_die_required_large_allowed", kOnlySix, 1, {1, 6, 0, 0}, 0, 6, 1},
    {"larger_die_required_either_order", kOnlySix, 1, {6, 1, 0, 0}, 0, 1, 0},
    {"one_die_used_no_larger_rule", kOnlySix, 1, {1, 0, 0, 0}, 0, 1, 1},
    {"only_smaller_playable", kOnlyOne, 1, {1, 6, 0, 0}, 0, 1, 1},
    {"only_smaller_playable_large_refused", kOnlyOne, 1, {1, 6, 0, 0}, 0, 6, 0},
    {"one_checker_either_die_first_6", kLoneChecker, 1, {1, 6, 0, 0}, 10, 6, 1},
    {"one_checker_either_die_first_1", kLoneChecker, 1, {1, 6, 0, 0}, 10, 1, 1},
    {"die_not_in_roll", kLoneChecker, 1, {1, 6, 0, 0}, 10, 3, 0},
    {"empty_source", kLoneChecker, 1, {1, 6, 0, 0}, 9, 1, 0},
    {"no_legal_turn", Board({{0, 2}, {3, -2}, {4, -2}, {13, -11}}), 1, {3, 4, 0, 0}, 0, 3, 0},
    // Player 2 moves downward; any side other than 1 means player 2.
    {"side2_opening_step", testpos::Opening(), 2, {3, 1, 0, 0}, 8, 3, 1},
    {"side2_blocked_target", testpos::Opening(), 2, {1, 6, 0, 0}, 13, 1, 0},
    {"side_7_means_player_2", testpos::Opening(), 7, {3, 1, 0, 0}, 8, 3, 1},
    // Bearing off: the raw target beyond the board carries the die.
    {"bear_off_exact", Board({{22, 2}, {6, -15}}), 1, {3, 2, 0, 0}, 22, 3, 1},
    {"bear_off_larger_from_rearmost", Board({{22, 2}, {6, -15}}), 1, {6, 5, 0, 0}, 22, 6, 1},
    {"side2_bear_off", Board({{2, -3}, {19, 15}}), 2, {5, 4, 0, 0}, 2, 5, 1},
};

class StepCheck : public ::testing::TestWithParam<StepCheckCase> {};

TEST_P(StepCheck, Verdict) {
  const StepCheckCase& c = GetParam();
  const BoardPoints points = testpos::ToPoints(c.board);
  EXPECT_EQ(IsStepLegal(c.side, c.from, c.die, points, c.dice), c.legal);
}

INSTANTIATE_TEST_SUITE_P(Table, StepCheck, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Legality is per turn, but any step of a longest turn is accepted; the
// game's own bar-first rule keeps the second checker from moving first.
TEST(StepCheckAnyStep, SecondStepOfATurnAlsoPasses) {
  const EngineBoard board = Board({{0, 1}, {12, 14}, {3, -2}, {13, -13}});
  const BoardPoints points = testpos::ToPoints(board);
  const std::int8_t dice[4] = {1, 5, 0, 0};
  EXPECT_EQ(IsStepLegal(1, 0, 1, points, dice), 1);
  EXPECT_EQ(IsStepLegal(1, 0, 5, points, dice), 1);
  EXPECT_EQ(IsStepLegal(1, 12, 5, points, dice), 1);
}

TEST(StepCheckInput, OutOfRangeArgumentsAreRefused) {
  const BoardPoints points = testpos::ToPoints(testpos::Opening());
  const std::int8_t dice[4] = {3, 1, 0, 0};
  EXPECT_EQ(IsStepLegal(1, 1000, 3, points, dice), 0);
  EXPECT_EQ(IsStepLegal(1, 1, 1 << 30, points, dice), 0);
  EXPECT_EQ(IsStepLegal(1, -1, 3, points, dice), 0);
  const std::int8_t badDice[4] = {-3, 9, 0, 0};
  EXPECT_EQ(IsStepLegal(1, 1, 3, points, badDice), 0);
}

}  // namespace
