// The static evaluation against hand-checked positions, one table per term.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "engine/evaluation.h"
#include "engine/evaluation_tables.h"
#include "tests/engine/evaluation_boards.h"

namespace {

using Styles = std::array<std::int32_t, 5>;

// The opening position after player 1 has moved the given checkers.
EngineBoard OpeningAfter(std::initializer_list<std::pair<int, int>> steps) {
  EngineBoard board = OpeningBoard();
  for (const auto& [from, to] : steps) {
    --board[from];
    ++board[to];
  }
  return board;
}

void ExpectScores(const EngineBoard& board, std::int32_t direction, const Styles& expected) {
  for (std::int32_t style = 0; style < 5; ++style) {
    EXPECT_EQ(EvaluatePosition(board, direction, style), expected[style])
        << "direction " << direction << " style " << style;
  }
}

void ExpectWinChances(const EngineBoard& board, std::int32_t direction, const Styles& expected) {
  for (std::int32_t style = 0; style < 5; ++style) {
    EXPECT_EQ(EvaluateWinChance(board, direction, style), expected[style])
        << "direction " << direction << " style " << style;
  }
}

TEST(EvaluationTest, OpeningPositionIsEven) {
  const EngineBoard board = OpeningBoard();
  ExpectScores(board, +1, {0, 0, 0, 0, 0});
  ExpectScores(board, -1, {0, 0, 0, 0, 0});
  ExpectWinChances(board, +1, {50, 50, 50, 50, 50});
  ExpectWinChances(board, -1, {50, 50, 50, 50, 50});
}

struct OpeningMoveCase {
  const char* name;
  std::initializer_list<std::pair<int, int>> steps;
  Styles scoreForward, scoreBackward, chanceForward, chanceBackward;
};

TEST(EvaluationTest, OpeningMovesScorePerStyle) {
  const OpeningMoveCase cases[] = {
      {"17/20 19/20", {{17, 20}, {19, 20}}, {65, 67, 74, 57, 75}, {-65, -67, -74, -57, -75},
       {66, 67, 68, 65, 68}, {34, 33, 32, 35, 32}},
      {"12/18 17/18", {{12, 18}, {17, 18}}, {120, 122, 95, 99, 134}, {-120, -122, -95, -99, -134},
       {74, 74, 71, 71, 75}, {26, 26, 29, 29, 25}},
      {"17/21 19/21", {{17, 21}, {19, 21}}, {23, 25, 37, 26, 25}, {-23, -25, -37, -26, -25},
       {57, 58, 61, 58, 58}, {43, 42, 39, 42, 42}},
      {"17/22 19/22", {{17, 22}, {19, 22}}, {21, 23, 36, 25, 25}, {-21, -23, -36, -25, -25},
       {56, 57, 60, 58, 58}, {44, 43, 40, 42, 42}},
      // A blot left on either side is charged only to the side that has just moved.
      {"1/7/12", {{1, 7}, {7, 12}}, {22, 25, 27, 30, 25}, {-40, -38, -33, -33, -28},
       {57, 58, 58, 59, 58}, {39, 39, 40, 40, 42}},
      {"12/14 19/20", {{12, 14}, {19, 20}}, {-84, -54, 9, 23, 27}, {-4, -7, -19, -16, -15},
       {31, 36, 53, 57, 58}, {49, 48, 44, 45, 45}},
      {"1/7 1/5", {{1, 7}, {1, 5}}, {-116, -75, -20, 6, 1}, {-31, -33, -28, -35, -29},
       {27, 32, 44, 52, 50}, {41, 40, 42, 40, 41}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EngineBoard board = OpeningAfter(c.steps);
    ExpectScores(board, +1, c.scoreForward);
    ExpectScores(board, -1, c.scoreBackward);
    ExpectWinChances(board, +1, c.chanceForward);
    ExpectWinChances(board, -1, c.chanceBackward);
  }
}

TEST(EvaluationTest, FinishedGamesScoreTheirValue) {
  struct Case {
    const char* name;
    EngineBoard board;
    std::int32_t forPlayer1;
  };
  const Case cases[] = {
      {"player 2 on its bar: backgammon", BoardOf({{25, -1}, {1, -14}}), 1500},
      {"player 2 in player 1's home: backgammon", BoardOf({{19, -1}, {1, -14}}), 1500},
      {"player 2's rearmost on 18: gammon", BoardOf({{18, -1}, {1, -14}}), 1400},
      {"player 2 all home with 15: gammon", BoardOf({{6, -5}, {1, -10}}), 1400},
      {"player 2 bore one off: single", BoardOf({{25, -1}, {1, -13}}), 1300},
      {"player 1 on its bar: backgammon for player 2", BoardOf({{0, 1}, {24, 14}}), -1500},
      {"player 1 on 6: backgammon for player 2", BoardOf({{6, 1}, {24, 14}}), -1500},
      {"player 1's rearmost on 7: gammon for player 2", BoardOf({{7, 1}, {24, 14}}), -1400},
      {"player 1 bore one off: single for player 2", BoardOf({{0, 1}, {24, 13}}), -1300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::int32_t style = 0; style < 5; ++style) {
      EXPECT_EQ(EvaluatePosition(c.board, +1, style), c.forPlayer1);
      EXPECT_EQ(EvaluatePosition(c.board, -1, style), -c.forPlayer1);
    }
  }
}

TEST(EvaluationTest, ScoresOfPlayStayInsideTheTerminalValues) {
  // Player 2 is crushed but still on the board: the score is clamped to 1499,
  // above a single win or a gammon but below a backgammon.
  const EngineBoard crushed =
      BoardOf({{19, 3}, {20, 3}, {21, 3}, {22, 3}, {23, 2}, {24, 1}, {25, -15}});
  EXPECT_EQ(EvaluatePosition(crushed, +1, 4), 1499);
  EXPECT_EQ(EvaluatePosition(crushed, -1, 4), -1499);
}

struct ShotCase {
  const char* name;
  EngineBoard board;  // a blot of player 1 on 10
  std::int32_t shots;
};

TEST(EvaluationTest, ShotsOnABlotFromEitherSide) {
  const ShotCase cases[] = {
      {"one hitter on 13", BoardOf({{10, 1}, {13, -1}}), 24},
      {"two hitters on 13 keep their point", BoardOf({{10, 1}, {13, -2}}), 12},
      {"three hitters on 13", BoardOf({{10, 1}, {13, -3}}), 24},
      {"one hitter and one on the bar", BoardOf({{10, 1}, {13, -1}, {25, -1}}), 12},
      {"one hitter and two on the bar", BoardOf({{10, 1}, {13, -1}, {25, -2}}), 6},
      {"one hitter and three on the bar", BoardOf({{10, 1}, {13, -1}, {25, -3}}), 4},
      {"points on 11 and 12 in between", BoardOf({{10, 1}, {11, 2}, {12, 2}, {13, -1}}), 23},
      {"indirect from 18 past a point on 12", BoardOf({{10, 1}, {12, 2}, {18, -1}}), 15},
      {"nothing within 12 pips", BoardOf({{10, 1}, {23, -2}}), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShotsOnBlotPlayer1(c.board, 10), c.shots);
    EXPECT_EQ(ShotsOnBlotPlayer2(Mirrored(c.board), 15), c.shots);
  }
}

TEST(EvaluationTest, BarCheckersReduceNoShotsAtABlotAtHome) {
  // The hitters on the bar, 5 pips away, shoot as well: 24 + 24, not divided.
  const EngineBoard board = BoardOf({{20, 1}, {23, -1}, {25, -3}});
  EXPECT_EQ(ShotsOnBlotPlayer1(board, 20), 48);
  EXPECT_EQ(ShotsOnBlotPlayer2(Mirrored(board), 5), 48);
}

TEST(EvaluationTest, WinChanceFromDifference) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {0, 50}, {130, 75}, {-130, 25}, {10000, 99}, {-10000, 1}, {1, 50}, {-1, 50}, {3000, 97}};
  for (const auto& [difference, chance] : cases) {
    EXPECT_EQ(WinChanceFromDifference(difference), chance) << difference;
  }
}

TEST(EvaluationTest, RaceChargesTheStragglerAndTheSideOnRoll) {
  // Player 1: a straggler on 13 (12 pips) and 14 on 24; player 2 all home, 15 on 1.
  // Player 1: pips 26, race term 2*12 + 14 = 38, straggler 2*12, cost 150 + 62 + 52 = 264.
  // Player 2 counts 13 checkers when player 1 has just moved: 130 + 15 + 30 = 175,
  // else 15: 150 + 15 + 30 = 195.
  const EngineBoard board = BoardOf({{13, 1}, {24, 14}, {1, -15}});
  ASSERT_EQ(IsRace(board), 1);
  ExpectScores(board, +1, {-89, -89, -89, -89, -89});
  ExpectScores(board, -1, {69, 69, 69, 69, 69});
  ExpectWinChances(board, +1, {30, 30, 30, 30, 30});
}

TEST(EvaluationTest, BearOffRaceCountsTheCheckersLeft) {
  // Both sides all home: player 1 has 3 left on 24, player 2 has 10 on 1.
  // Player 1: 30 + (3 + tallest 3) + 6 = 42 when player 2 is on roll (8
  // counted, 80 + 20 + 20 = 120); when player 1 is on roll it counts 1:
  // 10 + 6 + 6 = 22 against 100 + 20 + 20 = 140.
  // The win chance then charges the side with more checkers left:
  // +1: player 2 pays 40 for 8 against 3: 160 - 42 = 118 gives 73;
  // -1: player 2 pays 100 for 10 against 1, and 30 more as player 1 has
  // fewer than 3: 22 - 270 = -248 gives 18.
  const EngineBoard board = BoardOf({{24, 3}, {1, -10}});
  ExpectScores(board, +1, {78, 78, 78, 78, 78});
  ExpectScores(board, -1, {-118, -118, -118, -118, -118});
  ExpectWinChances(board, +1, {73, 73, 73, 73, 73});
  ExpectWinChances(board, -1, {18, 18, 18, 18, 18});
}

TEST(EvaluationTest, RaceWhenTheSidesHavePassed) {
  EXPECT_EQ(IsRace(OpeningBoard()), 0);
  EXPECT_EQ(IsRace(BoardOf({{13, 1}, {12, -1}})), 1);
  EXPECT_EQ(IsRace(BoardOf({{13, 1}, {13 + 1, -1}})), 0);
  EXPECT_EQ(IsRace(BoardOf({{0, 1}, {1, -1}})), 0);
}

TEST(EvaluationTest, SqrtTableHoldsHundredTimesTheSquareRoot) {
  EXPECT_EQ(SqrtTable[0], 0);
  EXPECT_EQ(SqrtTable[1], 100);
  EXPECT_EQ(SqrtTable[2], 141);
  EXPECT_EQ(SqrtTable[3], 173);
  EXPECT_EQ(SqrtTable[4], 200);
  EXPECT_EQ(SqrtTable[100], 1000);
  EXPECT_EQ(SqrtTable[6999], 8366);
}

TEST(EvaluationTest, SpreadSumsBeyondTheTableGetTheSameFormula) {
  // 16,200 is the largest spread sum 15 checkers can make.
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {6999, 8366}, {7000, 8366}, {7001, 8367}, {10000, 10000}, {16200, 12727}, {22500, 15000}};
  for (const auto& [k, value] : cases) EXPECT_EQ(SqrtTableValue(k), value) << k;
  for (std::int64_t k = 0; k <= 30000; ++k) {
    const std::int64_t v = SqrtTableValue(static_cast<std::int32_t>(k));
    ASSERT_LE(v * v, 10000 * k) << k;
    ASSERT_GT((v + 1) * (v + 1), 10000 * k) << k;
  }
}

TEST(EvaluationTest, TallStackOnALowPointSpreadsBeyondTheTable) {
  // Player 1's only blocking point holds 11 (average 110); its points of 2 on
  // 1 and 2 add 2 * (20 - 110)^2 = 16,200 to the spread sum:
  // floor(100 * sqrt(16200)) / (100 * 3 points) = 42, times the spread weight.
  const EngineBoard tall = BoardOf({{1, 2}, {2, 2}, {7, 11}, {24, -2}, {13, -5}, {8, -3}, {6, -5}});
  ASSERT_EQ(BuildBlockadePlayer1(tall, 0), 110);
  ExpectScores(tall, -1, {639, 648, 724, 641, 594});
}

// Readings of the text where a looser one would give other scores. Each case
// names the score the other reading gives.

TEST(EvaluationReadingTest, ProfileDividesByTheNewEntrysDistance) {
  // Player 2's points on 13 and 1..4; player 1 has a point on 6, seven pips
  // short of 13. The entry on 7 lies 7 pips from 13 and is halved (2 -> 1);
  // dividing by the distance of the entry before it would keep 2 and score
  // -137 -137 -145 -135 -131 for direction +1.
  const EngineBoard board = BoardOf({{6, 2}, {19, 5}, {20, 4}, {21, 4}, {13, -4}, {1, -3},
                                     {2, -3}, {3, -3}, {4, -2}});
  EXPECT_EQ(BuildBlockadePlayer2(board, 0), 30);
  const BlockadeProfile& profile = BlockadeProfileOf(2);
  EXPECT_EQ(profile.entries[13].value, 2);
  EXPECT_EQ(profile.entries[8].value, 2);
  EXPECT_EQ(profile.entries[8].distance, 6);
  EXPECT_EQ(profile.entries[7].value, 1);
  EXPECT_EQ(profile.entries[7].distance, 7);
  EXPECT_EQ(profile.entries[6].value, 0);
  EXPECT_EQ(profile.entries[1].value, 44);
  EXPECT_EQ(profile.longestRun, 4);
  ExpectScores(board, +1, {-133, -133, -142, -132, -129});
}

TEST(EvaluationReadingTest, BarAttackCreditNeedsABlotOfTheMover) {
  // The opening with player 2's back checkers on its bar; player 1 has no blot.
  // A credit granted without a blot would score 10 17 51 54 94.
  EngineBoard board = OpeningBoard();
  board[24] = 0;
  board[25] = -2;
  ExpectScores(board, +1, {3, 3, 20, 13, 43});
}

TEST(EvaluationReadingTest, ShotTotalIsFloredAtZeroOnlyAfterTheWalk) {
  // Six points of player 1 in front of its blot on 5 make the indirect shot
  // from 16 negative (4 - 6); the single hitter on 17 then brings it to 6.
  // Flooring after every hitter would give 8.
  const EngineBoard board = BoardOf({{2, 2}, {5, 1}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2},
                                     {11, 2}, {16, -2}, {17, -1}, {24, -12}});
  EXPECT_EQ(ShotsOnBlotPlayer1(board, 5), 6);
  EXPECT_EQ(ShotsOnBlotPlayer2(Mirrored(board), 20), 6);
}

TEST(EvaluationReadingTest, LastPointChargeNeedsMoreThan100Pips) {
  // Player 1 has 3 checkers on its last point but only 35 pips to go, and
  // player 2 has nobody on the bar. Charging the last point whenever the
  // opponent's bar is empty would score 85 110 154 153 144.
  const EngineBoard board = BoardOf({{18, 1}, {20, 4}, {21, 4}, {22, 3}, {24, 3}, {19, -2},
                                     {23, -1}, {1, -4}, {2, -4}, {3, -4}});
  ExpectScores(board, +1, {65, 90, 134, 133, 124});
}

TEST(EvaluationReadingTest, DeepRearmostStackPaysOneCheckersPips) {
  // Player 1's two back checkers on 1 pay 24 pips once; paying 24 for each of
  // them would score -22 -24 -27 -31 -30.
  EngineBoard board = OpeningBoard();
  board[24] = -1;
  board[23] = -1;
  ExpectScores(board, +1, {2, 0, -3, -7, -6});
}

TEST(EvaluationReadingTest, PlayerOnesBlotChargeWaitsUntilItIsAllHome) {
  // Player 1 leaves a blot on 1 and is far from home; player 2 has just moved.
  // Charging player 1's blots whether or not it is all home would score
  // 60 62 67 67 72.
  ExpectScores(OpeningAfter({{1, 12}}), -1, {-40, -38, -33, -33, -28});
}

TEST(EvaluationReadingTest, WinChanceReadsTheRiskTheCostsLeft) {
  // Player 1's outfield blot on 16 earns its credit, which lowers its blot
  // risk below 70 before the win chance's contact terms read it; the risk as
  // first gathered would give 89.
  const EngineBoard board = BoardOf({{9, 1}, {16, 1}, {17, 3}, {18, 2}, {19, 4}, {20, 2},
                                     {21, 2}, {3, -2}, {4, -1}, {6, -5}, {7, -1}, {8, -1},
                                     {13, -2}, {24, -3}});
  EXPECT_EQ(EvaluateWinChance(board, +1, 2), 91);
}

TEST(EvaluationReadingTest, MirroredPositionsNeedNotScoreAlike) {
  // Player 1's back checkers on 4 count as deep (travel 6 at most); mirrored,
  // player 2's on 21 do not (deep only up to travel 3): 21 pips added against
  // 25 taken off, so the mirror scores 46 more.
  EngineBoard board = OpeningBoard();
  board[1] = 0;
  board[4] = 2;
  const EngineBoard mirrored = Mirrored(board);
  for (std::int32_t style = 0; style < 5; ++style) {
    EXPECT_NE(EvaluatePosition(board, +1, style), EvaluatePosition(mirrored, -1, style));
  }
  ExpectScores(board, +1, {21, 21, 12, 18, 15});
  ExpectScores(mirrored, -1, {67, 67, 58, 64, 61});
}

}  // namespace
