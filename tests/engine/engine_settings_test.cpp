/*
 * Checks that out-of-range engine settings are forced into range, and that a stored board and
 * requested dice convert to the engine's compact forms. The setters write process-wide state that
 * the assertions read back, so the fixture's teardown restores it after each settings test. The
 * two board-fill tests use no fixture: they set no level or style, though the first overwrites the
 * shared engine board.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/engine.h"

namespace {

class EngineSettings : public ::testing::Test {
 protected:
  void TearDown() override {
    SetEngineLevel(0);
    SetEngineStyle(0);
    SetCustomLevel(2, 21, 1);
  }
};

TEST_F(EngineSettings, LevelsAndStylesStayInsideTheTables) {
  const int levels[][2] = {{0, 0}, {3, 3}, {5, 5}, {6, 5}, {-1, 0}, {INT_MAX, 5}, {INT_MIN, 0}};
  for (auto [given, kept] : levels) {
    SetEngineLevel(given);
    EXPECT_EQ(EngineLevel, kept) << given;
    EXPECT_EQ(ClampEngineLevel(given), kept);
  }
  const int styles[][2] = {{4, 4}, {5, 4}, {-7, 0}};
  for (auto [given, kept] : styles) {
    SetEngineStyle(given);
    EXPECT_EQ(EngineStyle, kept) << given;
  }
}

TEST_F(EngineSettings, TheCustomRowIsClampedToTheSearchsLimits) {
  struct Case {
    LevelParams given, kept;
  };
  // Depth and sampled rolls are clamped separately: depth 9 becomes 8 while its 21 rolls stay, and
  // 22 rolls become 21 while depth 8 stays.
  const Case cases[] = {
      {{2, 21, 1}, {2, 21, 1}},
      {{7, 0, 0}, {7, 0, 0}},
      {{8, 22, 1}, {8, 21, 1}},
      {{9, 21, 1}, {8, 21, 1}},
      {{-1, -5, 0}, {0, 0, 0}},
      {{INT_MAX, INT_MAX, 1}, {kSearchPlyLists, 21, 1}},
  };
  for (const Case& c : cases) {
    SetCustomLevel(c.given.maxDepth, c.given.sampledRolls, c.given.allRolls);
    const LevelParams& row = GetCustomLevel();
    EXPECT_EQ(row.maxDepth, c.kept.maxDepth);
    EXPECT_EQ(row.sampledRolls, c.kept.sampledRolls);
    EXPECT_EQ(row.allRolls, c.kept.allRolls);
  }
}

TEST_F(EngineSettings, RowsReadBackClampedEvenWhenWrittenDirectly) {
  GetCustomLevel() = LevelParams{99, 99, 1};  // as a loaded saved game may leave it
  const LevelParams row = LevelParamsAt(kCustomLevel);
  EXPECT_EQ(row.maxDepth, kMaxSearchDepth);
  EXPECT_EQ(row.sampledRolls, 21);
  const LevelParams level3 = LevelParamsAt(3);
  EXPECT_EQ(level3.maxDepth, 2);
  EXPECT_EQ(level3.sampledRolls, 10);
  EXPECT_EQ(level3.allRolls, 0);
  EXPECT_EQ(LevelParamsAt(-4).sampledRolls, 15);  // row 0
  EXPECT_EQ(LevelParamsAt(40).sampledRolls, 21);  // the custom row
}

TEST(EngineBoardFill, OwnersGiveTheSign) {
  BoardPoints points{};
  points.points[0] = {1, 2};
  points.points[5] = {2, 3};
  points.points[7] = {0, 0};
  points.points[9] = {7, 4};  // any other owner counts as player 2
  points.points[25] = {2, 1};
  const EngineBoard& board = FillEngineBoard(points);
  // The result is the shared board itself, not a copy, so a later fill changes what this reference
  // shows.
  EXPECT_EQ(&board, &g_engineBoard);
  EXPECT_EQ(board[0], 2);
  EXPECT_EQ(board[5], -3);
  EXPECT_EQ(board[7], 0);
  EXPECT_EQ(board[9], -4);
  EXPECT_EQ(board[25], -1);
}

TEST(EngineBoardFill, RequestDiceKeepTheLowByte) {
  // 0x103 is 259, whose low byte is 3; the low byte of -1 is 0xFF, which a signed byte reads as
  // -1.
  const std::int32_t dice[4] = {0x103, 6, 0, -1};
  const EngineDice d = DiceFromRequest(dice);
  EXPECT_EQ(d[0], 3);
  EXPECT_EQ(d[1], 6);
  EXPECT_EQ(d[2], 0);
  EXPECT_EQ(d[3], -1);
}

}  // namespace
