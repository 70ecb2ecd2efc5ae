/*
 * Checks which drags of a human's checker the board accepts and what some of the rule methods
 * return. The table test places checkers, sets a roll, drags through the fixture and then reads
 * the dice use, the move log and the grid of the same game object. The later tests cover logging,
 * the free game and pip counts, or call the distance, bear-off and reachable-cell methods
 * directly. For the last two kinds one checker is first taken off its cell by hand, to stand for
 * the carried one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/common/test_support.h"
#include "tests/game/game_fixture.h"

namespace {

using gametest::GameFixture;
using gametest::Stack;

struct Drag {
  int from;
  int to;  // 26 player 1's tray, -1 player 2's
};

struct RuleCase {
  const char* name;
  std::vector<Stack> stacks;
  int player, face0, face1;
  std::vector<Drag> before;  // drags that must stand first
  Drag drag;
  bool accepted;
  // Counts the dice spent by the earlier drags too: after 1 to 3 played twice, a refused drag
  // still leaves 2.
  int usedAfter;  // dice of the roll used once the drag stood
};

// Player 1 moves up from point 1, player 2 down from point 24.
const std::vector<Stack> kHomeP1 = {{19, 1, 3}, {20, 1, 3}, {21, 1, 3}, {22, 1, 3}, {23, 1, 3},
                                    {6, 2, 15}};

// Checkers waiting on the bar limit the dice of one drag: with 2-2 and two on the bar, one die is
// kept for the second checker, so 6 is reached with three dice and 8 is refused. A combined move
// may not pass over even a single opposing checker, but may end on one: with 5-3 from 1 to 9,
// either 4 or 6 must be free. For bearing off the edge counts as 25: from 22 it takes 3, and with
// 5-2 the 5 is refused because 22 to 24 and then off plays both dice.
const RuleCase kRules[] = {
    {"backwards", {{10, 1, 15}, {6, 2, 15}}, 1, 3, 1, {}, {10, 7}, false, 0},
    {"onto its own cell", {{10, 1, 15}, {6, 2, 15}}, 1, 3, 1, {}, {10, 10}, false, 0},
    {"onto a bar", {{10, 1, 15}, {6, 2, 15}}, 1, 3, 1, {}, {10, 25}, false, 0},
    {"one die", {{10, 1, 15}, {6, 2, 15}}, 1, 3, 1, {}, {10, 13}, true, 1},
    {"both dice", {{10, 1, 15}, {6, 2, 15}}, 1, 3, 1, {}, {10, 14}, true, 2},
    {"too far", {{10, 1, 15}, {6, 2, 15}}, 1, 3, 1, {}, {10, 15}, false, 0},
    {"player two one die", {{10, 1, 15}, {16, 2, 15}}, 2, 5, 2, {}, {16, 11}, true, 1},
    {"player two the wrong way", {{10, 1, 15}, {16, 2, 15}}, 2, 5, 2, {}, {16, 18}, false, 0},
    // From the bar with a second checker waiting there.
    {"bar double three dice", {{0, 1, 2}, {10, 1, 13}, {18, 2, 15}}, 1, 2, 2, {}, {0, 6}, true, 3},
    {"bar double four dice", {{0, 1, 2}, {10, 1, 13}, {18, 2, 15}}, 1, 2, 2, {}, {0, 8}, false, 0},
    {"bar double two waiting two dice", {{0, 1, 3}, {10, 1, 12}, {18, 2, 15}}, 1, 2, 2, {}, {0, 4}, true, 2},
    {"bar double two waiting three dice", {{0, 1, 3}, {10, 1, 12}, {18, 2, 15}}, 1, 2, 2, {}, {0, 6}, false, 0},
    {"bar double three waiting one die only", {{0, 1, 4}, {10, 1, 11}, {18, 2, 15}}, 1, 2, 2, {}, {0, 4}, false, 0},
    {"bar non-double one die", {{0, 1, 2}, {10, 1, 13}, {18, 2, 15}}, 1, 3, 1, {}, {0, 3}, true, 1},
    {"bar non-double both dice", {{0, 1, 2}, {10, 1, 13}, {18, 2, 15}}, 1, 3, 1, {}, {0, 4}, false, 0},
    {"bar alone both dice", {{0, 1, 1}, {10, 1, 14}, {18, 2, 15}}, 1, 3, 1, {}, {0, 4}, true, 2},
    {"only the bar may move first", {{0, 1, 1}, {10, 1, 14}, {18, 2, 15}}, 1, 3, 1, {}, {10, 13}, false, 0},
    // Combined moves over opposing checkers.
    {"one intermediate open", {{1, 1, 15}, {6, 2, 1}, {20, 2, 14}}, 1, 5, 3, {}, {1, 9}, true, 2},
    {"other intermediate open", {{1, 1, 15}, {4, 2, 1}, {20, 2, 14}}, 1, 5, 3, {}, {1, 9}, true, 2},
    {"both intermediates held", {{1, 1, 15}, {4, 2, 1}, {6, 2, 1}, {20, 2, 13}}, 1, 5, 3, {}, {1, 9}, false, 0},
    {"double over a blot", {{1, 1, 15}, {5, 2, 1}, {20, 2, 14}}, 1, 2, 2, {}, {1, 7}, false, 0},
    {"double ending on a blot", {{1, 1, 15}, {7, 2, 1}, {20, 2, 14}}, 1, 2, 2, {}, {1, 7}, true, 3},
    {"double four dice", {{1, 1, 15}, {20, 2, 15}}, 1, 2, 2, {}, {1, 9}, true, 4},
    {"double five dice", {{1, 1, 15}, {20, 2, 15}}, 1, 2, 2, {}, {1, 11}, false, 0},
    {"double needs free dice", {{1, 1, 15}, {20, 2, 15}}, 1, 2, 2, {{1, 3}, {1, 3}}, {1, 7}, false, 2},
    // Bearing off.
    {"bear off exactly", kHomeP1, 1, 2, 5, {}, {23, 26}, true, 1},
    {"larger die with a checker farther", kHomeP1, 1, 6, 4, {}, {23, 26}, false, 0},
    {"larger die from the farthest", {{20, 1, 3}, {23, 1, 3}, {6, 2, 15}}, 1, 6, 1, {}, {20, 26}, true, 1},
    {"bear off with a checker outside", {{18, 1, 1}, {20, 1, 14}, {6, 2, 15}}, 1, 5, 1, {}, {20, 26}, false, 0},
    {"double to the edge in steps", {{15, 1, 1}, {24, 1, 14}, {6, 2, 15}}, 1, 5, 5, {}, {15, 26}, true, 2},
    {"double to the edge with another outside", {{15, 1, 1}, {17, 1, 1}, {24, 1, 13}, {6, 2, 15}},
     1, 5, 5, {}, {15, 26}, false, 0},
    {"double to the edge all home", {{19, 1, 1}, {24, 1, 14}, {6, 2, 15}}, 1, 3, 3, {}, {19, 26}, true, 2},
    {"two dice bear-off", {{19, 1, 1}, {24, 1, 2}, {6, 2, 15}}, 1, 4, 3, {}, {19, 26}, true, 2},
    {"two dice bear-off after a die was used", {{19, 1, 2}, {21, 1, 2}, {6, 2, 15}}, 1, 4, 3,
     {{21, 24}}, {19, 26}, false, 1},
    {"two dice bear-off over a held point", {{19, 1, 1}, {24, 1, 2}, {22, 2, 2}, {23, 2, 2}, {6, 2, 11}},
     1, 4, 3, {}, {19, 26}, false, 0},
    {"two dice bear-off bears off with the other die", {{1, 2, 3}, {2, 2, 2}, {4, 2, 1}, {6, 2, 3}, {20, 1, 15}},
     2, 3, 2, {}, {4, -1}, false, 0},
    {"two dice bear-off with a checker farther than the second step",
     {{19, 1, 1}, {20, 1, 1}, {24, 1, 13}, {6, 2, 15}}, 1, 4, 3, {}, {19, 26}, false, 0},
    {"larger die while both dice can be played", {{22, 1, 1}, {6, 2, 15}}, 1, 5, 2, {}, {22, 26}, false, 0},
    {"player two bears off", {{1, 2, 2}, {3, 2, 13}, {19, 1, 15}}, 2, 3, 1, {}, {3, -1}, true, 1},
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class HumanMoveRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(HumanMoveRules, AcceptsOrRefusesTheDrop) {
  const RuleCase& c = GetParam();
  GameFixture f;
  f.SetPosition(c.stacks);
  f.Roll(c.player, c.face0, c.face1);
  for (const Drag& d : c.before) ASSERT_TRUE(f.DragPoints(d.from, d.to));
  // Taken after the earlier drags and before the tested one, so that a refused drop is compared
  // with the position it started from.
  const BoardGrid before = f.game().m_board;
  const int logged = f.game().m_moveLog.curMove;
  EXPECT_EQ(f.DragPoints(c.drag.from, c.drag.to), c.accepted);
  EXPECT_EQ(f.game().m_match.m_diceRoll.m_nUsed, c.usedAfter);
  EXPECT_EQ(f.CheckersOf(1), 15);
  EXPECT_EQ(f.CheckersOf(2), 15);
  if (!c.accepted) {
    for (int row = 0; row < kGridRows; ++row)
      for (int col = 0; col < kGridColumns; ++col)
        EXPECT_EQ(f.game().m_board.cells[row][col].count, before.cells[row][col].count);
    EXPECT_EQ(f.game().m_moveLog.curMove, logged);
  }
}

INSTANTIATE_TEST_SUITE_P(Drops, HumanMoveRules, ::testing::ValuesIn(kRules), testsupport::CaseName());

TEST(HumanMoveRules, TwoDiceMoveLogsTwoStepsWithTheHitOnTheLast) {
  GameFixture f;
  f.SetPosition({{1, 1, 15}, {9, 2, 1}, {20, 2, 14}});
  f.Roll(1, 5, 3);
  ASSERT_TRUE(f.DragPoints(1, 9));
  const CMoveLog& log = f.game().m_moveLog;
  ASSERT_EQ(log.curMove, 2);
  EXPECT_EQ(log.moves[0].stepNo, 1);
  EXPECT_EQ(log.moves[1].stepNo, 2);
  EXPECT_EQ(log.moves[0].hit, 0);
  EXPECT_EQ(log.moves[1].hit, 1);
  EXPECT_EQ(log.moves[0].playerKind, 1);
  // The sum leaves open whether the 5 or the 3 was played first.
  EXPECT_EQ(log.moves[0].die + log.moves[1].die, 8);
  EXPECT_EQ(f.game().m_move[0].stepNo, 2);
  EXPECT_EQ(f.Cell(25).count, 1);
  EXPECT_EQ(f.Cell(25).owner, 2);
}

TEST(HumanMoveRules, FreeGameUsesNoDieAndLogsNothing) {
  GameFixture f;
  f.game().m_bFreeGame = 1;
  f.Roll(1, 6, 5);
  // The 6 would allow 1 to 7 in a normal game too. The difference is in what follows: the drop
  // stands, yet no die is used and no step is logged.
  ASSERT_TRUE(f.DragPoints(1, 7));
  EXPECT_EQ(f.game().m_match.m_diceRoll.m_nUsed, 0);
  EXPECT_EQ(f.game().m_moveLog.curMove, 0);
}

TEST(HumanMoveRules, PipCountOfTheStartPositionIs167Each) {
  GameFixture f;
  // Either side starts with 2 checkers at 24 pips, 5 at 13, 3 at 8 and 5 at 6: 48 + 65 + 24 + 30 =
  // 167.
  EXPECT_EQ(f.game().PipCount(1), 167);
  EXPECT_EQ(f.game().PipCount(2), 167);
  const BoardGrid before = f.game().m_board;
  f.game().PipCount(2);
  EXPECT_EQ(f.game().m_board, before);
  f.SetPosition({{0, 1, 1}, {24, 1, 14}, {25, 2, 2}, {1, 2, 13}});
  // A checker on the bar counts 25 pips, and one on 24 is a single pip from being off for player
  // 1. For player 2, who moves down, point 1 is that near.
  EXPECT_EQ(f.game().PipCount(1), 25 + 14);
  EXPECT_EQ(f.game().PipCount(2), 2 * 25 + 13);
}

// The sign gives the direction: positive upwards, as player 1 moves, and negative downwards.
// Column 12 is the bar and 13 the tray, which lies one step beyond the last point.
TEST(HumanMoveRules, DistancesOfRecords) {
  GameFixture f;
  const struct { int fromCol, fromRow, toCol, toRow, distance; } cases[] = {
      {11, 1, 8, 1, 3},    // point 1 to 4
      {12, 0, 9, 1, 3},    // player 1's bar to point 3
      {0, 1, 0, 0, 1},     // point 12 to 13
      {11, 0, 13, 0, 1},   // point 24 off
      {11, 0, 7, 0, -4},   // point 24 to 20
      {12, 1, 9, 0, -3},   // player 2's bar to point 22
      {11, 1, 13, 1, -1},  // point 1 off
  };
  for (const auto& c : cases) {
    MoveRecord& m = f.game().m_move[0];
    // The record takes both columns before both rows, unlike the table, which gives column and row
    // of each cell together.
    m = MoveRecord{c.fromCol, c.toCol, c.fromRow, c.toRow, 0, 0, 0, 0, 0};
    EXPECT_EQ(f.game().MoveDistance(), c.distance) << c.fromCol << "," << c.fromRow;
  }
}

TEST(HumanMoveRules, CanBearOffNeedsTheOtherFourteenHome) {
  GameFixture f;
  f.SetPosition({{19, 1, 2}, {23, 1, 13}, {6, 2, 15}});
  CBackGammonGame& g = f.game();
  f.Cell(19).count -= 1;  // one carried
  EXPECT_EQ(g.CanBearOff(1, 6, 0), 1);
  // Column 10 stands for point 23 here, two pips from the edge, so a 2 fits exactly and the
  // checker on 19 does not matter.
  EXPECT_EQ(g.CanBearOff(1, 10, 2), 1);
  EXPECT_EQ(g.CanBearOff(1, 10, 5), 0);  // a checker stands farther, on 19
  f.Cell(19).count = 0;
  f.Cell(23).count = 14;
  // With 19 empty no checker stands farther than 23, so the 5 may be spent on two pips.
  EXPECT_EQ(g.CanBearOff(1, 10, 5), 1);
  f.Cell(23).count = 13;
  // Thirteen at home and one carried make 14, so a checker is missing from home and bearing off is
  // refused.
  EXPECT_EQ(g.CanBearOff(1, 10, 0), 0);
}

TEST(HumanMoveRules, ReachableCellsOfNonDoubleAndDouble) {
  GameFixture f;
  f.SetPosition({{1, 1, 15}, {20, 2, 15}});
  f.Roll(1, 5, 3);
  CBackGammonGame& g = f.game();
  MoveRecord& m0 = g.m_move[0];
  m0.Clear();
  m0.fromCol = 11;
  m0.fromRow = 1;
  // The search starts from the cell in m_move[0], point 1 here, with the carried checker already
  // off the grid.
  f.Cell(1).count -= 1;
  MoveRecord out[9] = {};
  g.ComputeReachableCells(out);
  // Larger die, both; smaller die, both.
  const int points[] = {6, 9, 4, 9};
  // A target reached with both dice has die 0. Point 9 is listed twice, once after each single
  // die: 1 + 5 + 3 and 1 + 3 + 5.
  const int dice[] = {5, 0, 3, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(out[i].inUse, 1) << i;
    EXPECT_EQ(g.EnginePointOfCell(1, out[i].toRow, out[i].toCol), points[i]) << i;
    EXPECT_EQ(out[i].die, dice[i]) << i;
  }
  EXPECT_EQ(out[4].inUse, 0);
  f.Cell(1).count += 1;
  f.Roll(1, 2, 2);
  f.Cell(1).count -= 1;
  MoveRecord doubles[9] = {};
  g.ComputeReachableCells(doubles);
  int count = 0;
  while (count < 9 && doubles[count].inUse) ++count;
  // Four steps of 2 from point 1 reach 3, 5, 7 and 9, so the eight entries are twice the number of
  // targets. Entry 3 is the fourth step, 1 + 4 x 2 = 9.
  EXPECT_EQ(count, 8);
  EXPECT_EQ(g.EnginePointOfCell(1, doubles[3].toRow, doubles[3].toCol), 9);
}

TEST(HumanMoveRules, ReachableCellsStopAtABlockAndAfterABlot) {
  GameFixture f;
  // Point 6 holds a single checker and point 4 two, so neither way leads on to 9.
  f.SetPosition({{1, 1, 15}, {6, 2, 1}, {4, 2, 2}, {20, 2, 12}});
  f.Roll(1, 5, 3);
  CBackGammonGame& g = f.game();
  g.m_move[0] = MoveRecord{11, 0, 1, 0, 0, 0, 0, 0, 0};
  f.Cell(1).count -= 1;
  MoveRecord out[9] = {};
  g.ComputeReachableCells(out);
  // The 5 hits on 6 and stops there; the 3 lands on a held point.
  EXPECT_EQ(out[0].inUse, 1);
  EXPECT_EQ(g.EnginePointOfCell(1, out[0].toRow, out[0].toCol), 6);
  EXPECT_EQ(out[1].inUse, 0);
}

}  // namespace
