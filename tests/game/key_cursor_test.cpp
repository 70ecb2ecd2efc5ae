// The board from the keyboard: the pointer's stops, where each arrow takes
// it, and a whole turn played with arrows and Enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/move_badges.h"
#include "tests/common/test_support.h"
#include "tests/game/turn_flow.h"

namespace {

using flowtest::TurnFlow;
using gametest::Stack;

// Player 1 to move with 3 and 1.
void Moving(TurnFlow& f, const std::vector<Stack>& stacks, int player = 1) {
  CBackGammonGame& g = f.game();
  f.SetPlayers(2, 1, 1);
  g.NewGame();
  g.m_bOpeningRoll = 0;
  f.SetPosition(stacks);
  g.m_match.m_diceRoll.m_nPlayer = player;
  for (CDieSprite& die : g.m_die) die.m_nOwner = player;
  f.NextRollShows(3, 1);
  f.Gesture();
  ASSERT_TRUE(f.Settle());
}

struct Cell {
  int row, col;
  friend bool operator==(const Cell&, const Cell&) = default;
};

void PrintTo(const Cell& c, std::ostream* os) { *os << "row " << c.row << " column " << c.col; }

// The cell under a point, as the board reads it.
Cell CellUnder(CBackGammonGame& g, POINT p) {
  const int row = p.y >= g.m_ptOrigin.y + g.m_geometry[g.m_nSizeIndex].nBoardHeight / 2 ? 1 : 0;
  return {row, g.ColumnFromPoint(p.x, p.y) - 1};
}

POINT PointOf(CBackGammonGame& g, Cell c) {
  POINT p{};
  g.CellScreenPoint(c.row, c.col, &p);
  return p;
}

const std::vector<Stack> kOut = {{10, 1, 2}, {20, 1, 13}, {1, 2, 15}};       // player 1 not home
const std::vector<Stack> kHome = {{19, 1, 2}, {24, 1, 13}, {1, 2, 15}};      // all home
const std::vector<Stack> kOneOut = {{18, 1, 1}, {24, 1, 14}, {1, 2, 15}};    // one checker out
const std::vector<Stack> kTwoOnBar = {{0, 1, 2}, {20, 1, 13}, {12, 2, 15}};

constexpr int kLeft = 1, kRight = 2, kDown = 3, kUp = 4;
constexpr int kBar = kBarColumn, kTray = kTrayColumn;

struct StopCase {
  const char* name;
  std::vector<Stack> stacks;
  bool clockwise;
  int carry;  // engine point of player 1 picked up first; 0 none, -99 picked and put back
  Cell start;
  int direction;
  Cell end;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

const StopCase kStops[] = {
    {"left from the first column wraps to the last point", kOut, false, 0, {0, 0}, kLeft, {0, 11}},
    {"left from the first column with every checker home", kHome, false, -99, {0, 0}, kLeft, {0, kTray}},
    {"left from the first column with one still out", kOneOut, false, -99, {0, 0}, kLeft, {0, 11}},
    {"left from the first column carrying the last one home", kOneOut, false, 18, {0, 0}, kLeft, {0, kTray}},
    {"left from the first column carrying, one out", kOut, false, 20, {0, 0}, kLeft, {0, 11}},
    {"left onto the bar", kOut, false, 0, {0, 6}, kLeft, {0, kBar}},
    {"left over the bar while carrying", kOut, false, 20, {0, 6}, kLeft, {0, 5}},
    {"right over the bar while carrying", kOut, false, 20, {1, 5}, kRight, {1, 6}},
    {"right onto the bar", kOut, false, 0, {1, 5}, kRight, {1, kBar}},
    {"right from the bar", kOut, false, 0, {0, kBar}, kRight, {0, 6}},
    {"right from the last point with one still out", kOneOut, false, 0, {0, 11}, kRight, {0, 0}},
    {"right from the last point carrying the last one home", kOneOut, false, 18, {0, 11}, kRight, {0, kTray}},
    {"right from the tray", kHome, false, 0, {1, kTray}, kRight, {1, 0}},
    {"left from the tray", kHome, false, 0, {1, kTray}, kLeft, {1, 11}},
    {"down to the other row", kOut, false, 0, {0, 3}, kDown, {1, 3}},
    {"up to the other row", kOut, false, 0, {1, 3}, kUp, {0, 3}},
    {"staying on a column", kOut, false, 0, {1, 3}, 0, {1, 3}},
    // Play clockwise: column 11 is drawn leftmost, column 0 rightmost.
    {"clockwise left from the leftmost", kOut, true, 0, {0, 11}, kLeft, {0, 0}},
    {"clockwise left from the leftmost carrying the last one home", kOneOut, true, 18, {0, 11}, kLeft, {0, kTray}},
    {"clockwise right from the rightmost", kOut, true, 0, {0, 0}, kRight, {0, 11}},
    {"clockwise left over the bar while carrying", kOut, true, 20, {0, 6}, kLeft, {0, 7}},
    {"clockwise left onto the bar", kOut, true, 0, {0, 5}, kLeft, {0, kBar}},
    // The bar's checkers first: every key goes there until one is in the hand.
    {"the bar holding a checker", kTwoOnBar, false, 0, {1, 3}, kLeft, {0, kBar}},
    {"the bar holding a checker, staying", kTwoOnBar, false, 0, {1, 8}, 0, {0, kBar}},
    {"one of two from the bar in the hand", kTwoOnBar, false, 25 - 25, {0, kBar}, kRight, {0, 6}},
};

class KeyStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(KeyStops, EachKeyTakesThePointerToTheNextStop) {
  const StopCase& c = GetParam();
  TurnFlow f;
  Moving(f, c.stacks);
  CBackGammonGame& g = f.game();
  g.m_bPlayClockwise = c.clockwise;
  const bool onBar = g.m_board.cells[0][kBar].count > 0;
  if (c.carry != 0 || onBar) {
    // Picked up by a press (from the bar when a checker waits there).
    int row = 0, col = kBar;
    if (!onBar) gametest::CellOf(1, c.carry == -99 ? c.stacks[0].point : c.carry, row, col);
    const POINT at = PointOf(g, {row, col});
    if (c.carry != 0 || c.name == std::string("one of two from the bar in the hand")) {
      g.OnBoardClick(at.x, at.y);
      ASSERT_TRUE(g.IsCarrying());
      if (c.carry == -99) g.DropCarried();
    }
  }
  POINT p = PointOf(g, c.start);
  g.MoveKeyCursor(&p, c.direction);
  EXPECT_EQ(CellUnder(g, p), c.end);
  const POINT expected = PointOf(g, c.end);
  EXPECT_EQ(p.x, expected.x);
  EXPECT_EQ(p.y, expected.y);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyStops, ::testing::ValuesIn(kStops), testsupport::CaseName());

// The top checker's slot, the next free one while a checker is carried, never
// beyond the sixth; the trays' slots as they are drawn.
TEST(CellScreenPoint, TheTopSlotOfAColumn) {
  TurnFlow f;
  Moving(f, {{13, 1, 8}, {14, 1, 2}, {20, 1, 5}, {1, 2, 10}});
  CBackGammonGame& g = f.game();  // size 0 at (40, 41): border 23, columns 45 from x 116
  const auto point = [&](int row, int col) { return PointOf(g, {row, col}); };
  EXPECT_EQ(point(0, 0).x, 116 + 22);
  EXPECT_EQ(point(0, 0).y, 41 + 23 + 5 * 45 + 22);  // eight checkers: the sixth slot
  EXPECT_EQ(point(0, 1).y, 41 + 23 + 45 + 22);
  EXPECT_EQ(point(0, 5).y, 41 + 23 + 22);            // empty: the first slot
  EXPECT_EQ(point(0, 7).x, 116 + 7 * 45 + 46 + 22);  // past the bar
  EXPECT_EQ(point(0, kBar).x, 40 + 738 / 2);
  EXPECT_EQ(point(0, kBar).y, 41 + 23 + 22 + 22);
  EXPECT_EQ(point(1, kBar).y, 41 + 618 - 45 - 23 + 22 - 22);
  POINT tray{};
  g.TraySlotPosition(2, 4, &tray);  // player 2's tray holds five
  EXPECT_EQ(point(1, kTray).x, tray.x + 40);
  EXPECT_EQ(point(1, kTray).y, tray.y + 41);
  const POINT from = point(0, 1);
  g.OnBoardClick(from.x, from.y);
  ASSERT_TRUE(g.IsCarrying());
  EXPECT_EQ(point(0, 1).y, 41 + 23 + 45 + 22);  // the slot it came from
  EXPECT_EQ(point(0, 5).y, 41 + 23 + 45 + 22);  // the slot above an empty point's first
  g.DropCarried();
}

// The view's key handling: the pointer snaps to its column, then the key acts.
void Key(CBackGammonGame& g, POINT& p, int key) {
  g.MoveKeyCursor(&p, 0);
  switch (key) {
    case kLeft: g.OnArrowLeft(&p); break;
    case kRight: g.OnArrowRight(&p); break;
    case kDown: g.OnArrowDown(&p); break;
    case kUp: g.OnArrowUp(&p); break;
    default: g.OnKeyClick(&p); break;
  }
}

// Two checkers on the bar, both entered from the keyboard: once one is in
// the hand the pointer leaves the bar.
TEST(KeyboardTurn, EntersTwoCheckersFromTheBar) {
  TurnFlow f;
  Moving(f, kTwoOnBar);
  CBackGammonGame& g = f.game();
  constexpr int kEnter = 0;
  POINT p{500, 500};
  Key(g, p, kEnter);  // the pointer goes to the bar and picks one up
  ASSERT_TRUE(g.IsCarrying());
  for (int i = 0; i < 4; ++i) Key(g, p, kRight);
  Key(g, p, kDown);
  EXPECT_EQ(CellUnder(g, p), (Cell{1, 9}));  // player 1's point 3
  Key(g, p, kEnter);
  ASSERT_FALSE(g.IsCarrying());
  EXPECT_EQ(g.m_board.cells[1][9].count, 1);
  Key(g, p, kEnter);  // back to the bar for the second
  ASSERT_TRUE(g.IsCarrying());
  for (int i = 0; i < 6; ++i) Key(g, p, kRight);
  Key(g, p, kDown);
  EXPECT_EQ(CellUnder(g, p), (Cell{1, 11}));  // point 1
  Key(g, p, kEnter);
  EXPECT_FALSE(g.IsCarrying());
  EXPECT_EQ(g.m_board.cells[0][kBar].count, 0);
  EXPECT_EQ(g.m_board.cells[1][11].owner, 1);
  EXPECT_TRUE(g.m_match.m_diceRoll.IsAllUsed());
  EXPECT_EQ(gametest::CountCheckers(g, 1), 15);
  EXPECT_EQ(gametest::CountCheckers(g, 2), 15);
}

}  // namespace
