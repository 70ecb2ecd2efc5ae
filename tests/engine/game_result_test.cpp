/*
 * Runs GetGameResult over a table of final and unfinished boards, each turned into points first,
 * and compares the grade. A side with no checkers left has won, and the loser's checkers set the
 * value.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/engine/test_positions.h"

namespace {

using testpos::Board;

struct ResultCase {
  const char* name;
  EngineBoard board;
  GameResult expected;
};

// Player 1's 15 checkers with the rearmost at `rear` (0 = its bar).
EngineBoard Owner1AllOn(int rear) { return Board({{rear, 1}, {20, 14}}); }

// A loser with one checker borne off gives a single even from its bar: 1 + 13 is 14, not 15. With
// all 15 left, the rearmost decides: 6 is backgammon and 7 gammon for player 1, mirrored as 19 and
// 18.
const ResultCase kCases[] = {
    {"owner2_off_owner1_on_bar", Owner1AllOn(0), ResultBackgammon},
    {"owner2_off_owner1_in_its_home", Owner1AllOn(6), ResultBackgammon},
    {"owner2_off_owner1_rearmost_on_7", Owner1AllOn(7), ResultGammon},
    {"owner2_off_owner1_one_off", Board({{0, 1}, {20, 13}}), ResultSingle},
    {"owner1_off_owner2_on_19", Board({{19, -1}, {5, -14}}), ResultBackgammon},
    {"owner1_off_owner2_on_bar", Board({{25, -1}, {5, -14}}), ResultBackgammon},
    {"owner1_off_owner2_rearmost_18", Board({{18, -1}, {5, -14}}), ResultGammon},
    {"owner1_off_owner2_one_off", Board({{19, -1}, {5, -13}}), ResultSingle},
    {"both_on_board", testpos::Opening(), ResultNone},
    {"one_checker_each", Board({{24, 1}, {1, -1}}), ResultNone},
};

class GameResultTable : public ::testing::TestWithParam<ResultCase> {};

TEST_P(GameResultTable, Result) {
  EXPECT_EQ(GetGameResult(testpos::ToPoints(GetParam().board)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, GameResultTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
