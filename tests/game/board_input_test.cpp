// The board under the mouse: which column a point is in, what a press picks
// up, where the release puts it, the dice and the cube as buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/move_badges.h"
#include "platform/core/tick_time.h"
#include "platform/core/win_user_constants.h"
#include "platform/wnd/cursor.h"
#include "platform/wnd/window_timers.h"
#include "tests/common/test_support.h"
#include "tests/game/turn_flow.h"

namespace {

using flowtest::Settings;
using flowtest::TurnFlow;
using gametest::Stack;
using testhost::Sound;

// A game between two humans, `player` to move with the faces thrown in the position.
void Moving(TurnFlow& f, const std::vector<Stack>& stacks, int player, int face0, int face1) {
  CBackGammonGame& g = f.game();
  f.SetPlayers(2, 1, 1);
  g.NewGame();
  // Comes after NewGame, so that the throw below is an ordinary one that belongs to a single
  // player.
  g.m_bOpeningRoll = 0;
  f.SetPosition(stacks);
  g.m_match.m_diceRoll.m_nPlayer = player;
  // The dice carry their own owner, which has to agree with the player to move.
  for (CDieSprite& die : g.m_die) die.m_nOwner = player;
  // The faces must be set before the gesture, which starts the throw.
  f.NextRollShows(face0, face1);
  f.Gesture();
  // A failed ASSERT leaves only this helper, and the calling test goes on.
  ASSERT_TRUE(f.Settle());
  ASSERT_EQ(g.m_match.m_diceRoll.m_nPlayer, player);
  // The position must offer a legal move for the faces thrown, or the turn would already be used
  // up here.
  ASSERT_FALSE(g.m_match.m_diceRoll.IsAllUsed());
  // Drops the sounds of the throw, so that tests count only what their own moves cause.
  f.host.sounds.clear();
}

// The top checker's place of an engine point of the player (0 and 25 its
// bar, 26 and -1 the trays), where a press picks it up or a release puts one.
POINT At(CBackGammonGame& g, int player, int point) {
  int row = 0, col = 0;
  // The bar's row follows the player here, not the number: 0 and 25 both mean the bar of the given
  // player.
  if (point == 0 || point == 25) {
    row = player == 1 ? 0 : 1;
    col = kBarColumn;
  } else {
    gametest::CellOf(player, point, row, col);
  }
  POINT pt{};
  g.CellScreenPoint(row, col, &pt);
  return pt;
}

// Reads the grid cell of a point. Unlike At, it picks the bar by number: 0 is player 1's and 25 is
// player 2's, whichever player is passed.
GridCell CellAt(CBackGammonGame& g, int player, int point) {
  int row = 0, col = 0;
  if (point == 0 || point == 25) {
    row = point == 0 ? 0 : 1;
    col = kBarColumn;
  } else {
    gametest::CellOf(player, point, row, col);
  }
  return g.m_board.cells[row][col];
}

TEST(ColumnFromPoint, ColumnsBarAndTrayAtTheLargestSize) {
  TurnFlow f;
  CBackGammonGame& g = f.game();  // size 0 at (40, 41): columns from x 116, the right half from 432
  struct Case {
    int x, y;
    // Clockwise play turns column c into 13 - c for 1 to 12 and leaves the bar (13), the tray (14)
    // and no column (0) alone. A column is 45 wide, so the second starts at 116 + 45 = 161.
    // Vertically the area runs from 41 + 23 = 64 to 41 + 618 = 659, both included.
    int column, clockwise;
  } const cases[] = {
      {117, 64, 1, 12},  {117, 63, 0, 0},   {117, 659, 1, 12}, {117, 660, 0, 0}, {116, 300, 0, 0},
      {160, 300, 1, 12}, {161, 300, 2, 11}, {385, 300, 6, 7},  {386, 300, 0, 0}, {400, 300, 13, 13},
      {432, 300, 0, 0},  {433, 300, 7, 6},  {701, 300, 12, 1}, {702, 300, 0, 0}, {703, 300, 14, 14},
      {900, 300, 14, 14},
      // The left frame, where the cube stands: no column either way.
      {60, 300, 0, 0},   {41, 300, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    g.m_bPlayClockwise = 0;
    EXPECT_EQ(g.ColumnFromPoint(c.x, c.y), c.column);
    g.m_bPlayClockwise = 1;
    EXPECT_EQ(g.ColumnFromPoint(c.x, c.y), c.clockwise);
  }
}

TEST(ColumnFromPoint, AtSize23) {
  TurnFlow f;
  CBackGammonGame& g = f.game();
  // The size is set by hand without a new layout, so the index, the checker size and the origin
  // have to be changed together.
  g.m_nSizeIndex = 23;
  g.m_sprite.m_nSize = 22;
  g.m_ptOrigin = {30, 20};  // columns from x 71, the bar 203..235, the right half to 367
  EXPECT_EQ(g.ColumnFromPoint(72, 100), 1);
  EXPECT_EQ(g.ColumnFromPoint(202, 100), 6);
  EXPECT_EQ(g.ColumnFromPoint(220, 100), 13);
  EXPECT_EQ(g.ColumnFromPoint(236, 100), 7);
  EXPECT_EQ(g.ColumnFromPoint(366, 100), 12);
  EXPECT_EQ(g.ColumnFromPoint(368, 100), 14);
  EXPECT_EQ(g.ColumnFromPoint(72, 31), 0);
  // The lower limit is 20 + 310 = 330, included. The upper one is 20 + 12 = 32, so 31 above is
  // outside.
  EXPECT_EQ(g.ColumnFromPoint(72, 330), 1);
  EXPECT_EQ(g.ColumnFromPoint(72, 331), 0);
}

// A stack is point, owner, count, with fifteen checkers a side. For the faces 3 and 1, the stack
// on 10 meets a blot on 13 and a held point on 11, while the one on 20 can go to 23, 21 and 24.
const std::vector<Stack> kPlay = {{10, 1, 2}, {20, 1, 13}, {13, 2, 1}, {11, 2, 2}, {1, 2, 12}};
// Player 1 must enter from the bar first. Its 1 is blocked by the fourteen checkers on point 1,
// but its 3 is open.
const std::vector<Stack> kOnTheBar = {{0, 1, 1}, {10, 1, 1}, {20, 1, 13}, {25, 2, 1}, {1, 2, 14}};

struct PickCase {
  const char* name;
  std::vector<Stack> stacks;
  std::function<POINT(CBackGammonGame&)> press;
  // Runs after the throw and before the press, so it can spoil one condition without disturbing
  // the set-up.
  std::function<void(CBackGammonGame&)> before;
  bool picked;
};

// GoogleTest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

const auto kNothing = [](CBackGammonGame&) {};

// The first case is a legal press, and most of the others differ from it in one thing: the place
// pressed or one field of the game's state.
const PickCase kPicks[] = {
    {"an own checker", kPlay, [](CBackGammonGame& g) { return At(g, 1, 10); }, kNothing, true},
    {"the opponent's checker", kPlay, [](CBackGammonGame& g) { return At(g, 1, 13); }, kNothing, false},
    {"an empty point", kPlay, [](CBackGammonGame& g) { return At(g, 1, 5); }, kNothing, false},
    {"the own tray", kPlay, [](CBackGammonGame& g) { return At(g, 1, 26); }, kNothing, false},
    {"outside the board", kPlay, [](CBackGammonGame&) { return POINT{5, 5}; }, kNothing, false},
    {"a point while the bar holds a checker", kOnTheBar, [](CBackGammonGame& g) { return At(g, 1, 10); },
     kNothing, false},
    {"the own bar", kOnTheBar, [](CBackGammonGame& g) { return At(g, 1, 0); }, kNothing, true},
    {"the opponent's bar", kOnTheBar, [](CBackGammonGame& g) { return At(g, 2, 25); }, kNothing, false},
    {"a computer to move", kPlay, [](CBackGammonGame& g) { return At(g, 1, 10); },
     [](CBackGammonGame& g) { g.m_match.m_nPlayerKind[1] = 2; }, false},
    {"the turn complete", kPlay, [](CBackGammonGame& g) { return At(g, 1, 10); },
     [](CBackGammonGame& g) { g.m_match.m_diceRoll.m_nUsed = g.m_match.m_diceRoll.m_nPlayable; }, false},
    {"the game over", kPlay, [](CBackGammonGame& g) { return At(g, 1, 10); },
     [](CBackGammonGame& g) { g.m_match.m_bGameOver = 1; }, false},
    {"a die rolling", kPlay, [](CBackGammonGame& g) { return At(g, 1, 10); },
     [](CBackGammonGame& g) { g.m_die[1].m_bRolling = 1; }, false},
};

class PickUp : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickUp, OnlyTheMoversOwnCheckerWhenTheRulesLetIt) {
  const PickCase& c = GetParam();
  TurnFlow f;
  Moving(f, c.stacks, 1, 3, 1);
  CBackGammonGame& g = f.game();
  c.before(g);
  // Taken after the case's own change, so that only the press can make a difference.
  const BoardGrid before = g.m_board;
  const POINT p = c.press(g);
  g.OnBoardClick(p.x, p.y);
  EXPECT_EQ(g.IsCarrying() != 0, c.picked);
  EXPECT_EQ(g_bCarrying != 0, c.picked);
  EXPECT_EQ(g.m_sprite.m_bActive != 0, c.picked);
  EXPECT_TRUE(f.host.sounds.empty());
  if (!c.picked) {
    EXPECT_EQ(g.m_board, before);
    return;
  }
  const int row = g.m_move[0].fromRow;
  const int col = g.m_move[0].fromCol;
  // The checker leaves the grid when it is lifted, so its cell is one short while it is carried.
  EXPECT_EQ(g.m_board.cells[row][col].count + 1, before.cells[row][col].count);
  EXPECT_EQ(g.m_sprite.m_nSourceCol, col);
  EXPECT_EQ(g.m_sprite.m_nSourceRow, row);
  EXPECT_EQ(g.m_sprite.m_nOwner, 1);
  EXPECT_EQ(g.m_move[0].playerKind, 1);
  EXPECT_EQ(GetCursor(), nullptr);  // the checker replaces the pointer
  // Where it rose to: the press.
  EXPECT_EQ(g.m_sprite.m_x + g.m_sprite.m_nSize / 2, p.x);
  EXPECT_EQ(g.m_sprite.m_y + g.m_sprite.m_nSize / 2, p.y);
  // Puts the checker back, so that the global carrying flag does not stay set for the next test.
  g.DropCarried();
}

INSTANTIATE_TEST_SUITE_P(Presses, PickUp, ::testing::ValuesIn(kPicks), testsupport::CaseName());

struct DropCase {
  const char* name;
  std::vector<Stack> stacks;
  int from;
  std::function<POINT(CBackGammonGame&)> release;
  bool moved;
  std::vector<Stack> after;  // cells checked afterwards (engine points of player 1; 26 its tray)
  // The number of stone sounds expected: one for a checker that lands or flies back, two when a
  // hit checker lands as well.
  int stones;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

// All of player 1's checkers are in its last six points, and 22 is 3 away from the tray, which the
// thrown 3 covers exactly.
const std::vector<Stack> kHome = {{22, 1, 2}, {24, 1, 13}, {1, 2, 15}};

// All cases are played with 3 and 1. From 20 a release on 24 uses both at once, as 21 and 23 are
// open. From 10 the same sum is refused, although 14 itself is empty.
const DropCase kDrops[] = {
    {"an empty point", kPlay, 20, [](CBackGammonGame& g) { return At(g, 1, 23); }, true,
     {{20, 1, 12}, {23, 1, 1}}, 1},
    {"an own point out of reach", kPlay, 10, [](CBackGammonGame& g) { return At(g, 1, 11 + 9); }, false,
     {{10, 1, 2}, {20, 1, 13}}, 1},
    {"both dice", kPlay, 20, [](CBackGammonGame& g) { return At(g, 1, 24); }, true, {{20, 1, 12}, {24, 1, 1}}, 1},
    // Combined, the checker would pass the blot on 13 or land on the held 11 first.
    {"both dice past opposing checkers", kPlay, 10, [](CBackGammonGame& g) { return At(g, 1, 14); }, false,
     {{10, 1, 2}, {14, 1, 0}}, 1},
    {"a blot, hit", kPlay, 10, [](CBackGammonGame& g) { return At(g, 1, 13); }, true,
     {{10, 1, 1}, {13, 1, 1}, {25, 2, 1}}, 2},
    {"a held point", kPlay, 10, [](CBackGammonGame& g) { return At(g, 1, 11); }, false,
     {{10, 1, 2}, {11, 2, 2}}, 1},
    {"where it was picked up", kPlay, 10, [](CBackGammonGame& g) { return At(g, 1, 10); }, false, {{10, 1, 2}},
     1},
    {"the bar", kPlay, 10, [](CBackGammonGame& g) { return At(g, 1, 0); }, false, {{10, 1, 2}, {0, 1, 0}}, 1},
    {"outside the board", kPlay, 10, [](CBackGammonGame&) { return POINT{5, 5}; }, false, {{10, 1, 2}}, 1},
    {"too far", kPlay, 10, [](CBackGammonGame& g) { return At(g, 1, 16); }, false, {{10, 1, 2}, {16, 1, 0}}, 1},
    {"the tray, borne off", kHome, 22, [](CBackGammonGame& g) { return At(g, 1, 26); }, true,
     {{22, 1, 1}, {26, 1, 1}}, 1},
    {"the tray from too far", kPlay, 20, [](CBackGammonGame& g) { return At(g, 1, 26); }, false,
     {{20, 1, 13}, {26, 1, 0}}, 1},
};

class PutDown : public ::testing::TestWithParam<DropCase> {};

TEST_P(PutDown, TheRulesDecideAndARefusedCheckerFliesBack) {
  const DropCase& c = GetParam();
  TurnFlow f;
  Moving(f, c.stacks, 1, 3, 1);
  CBackGammonGame& g = f.game();
  // The set-up may have recorded entries and marks of its own, so only the difference from here on
  // counts.
  const int entries = g.m_history.m_nCurrent;
  const int marks = f.host.modifiedMarks;
  const POINT from = At(g, 1, c.from);
  g.OnBoardClick(from.x, from.y);
  ASSERT_TRUE(g.IsCarrying());
  const POINT to = c.release(g);
  // DropCarried takes no position, so the checker has to be moved to the release point first.
  g.OnMouseMove(to.x, to.y);
  g.DropCarried();

  EXPECT_FALSE(g.IsCarrying());
  EXPECT_FALSE(g_bCarrying);
  EXPECT_FALSE(g.m_sprite.m_bActive);
  EXPECT_EQ(g.m_nCursorState, 2);
  EXPECT_EQ(g.m_bDropRefused == 0, c.moved);
  for (const Stack& s : c.after) {
    const GridCell cell = CellAt(g, 1, s.point);
    EXPECT_EQ(cell.count, s.count) << "point " << s.point;
    // The owner is compared for occupied cells only, because an empty cell's owner says nothing.
    if (s.count > 0) {
      EXPECT_EQ(cell.owner, s.owner) << "point " << s.point;
    }
  }
  // Neither a hit nor a refused move may lose or double a checker.
  EXPECT_EQ(gametest::CountCheckers(g, 1), 15);
  EXPECT_EQ(gametest::CountCheckers(g, 2), 15);
  EXPECT_EQ(f.host.sounds, std::vector<Sound>(c.stones, Sound::Stone));
  // A move is recorded (the move and the position after it) and marks the game changed.
  EXPECT_EQ(g.m_history.m_nCurrent - entries, c.moved ? 2 : 0);
  EXPECT_EQ(f.host.modifiedMarks - marks, c.moved ? 1 : 0);
  // Asks for more than 0 and not exactly 1, so that a move with both dice passes too.
  EXPECT_EQ(g.m_match.m_diceRoll.m_nUsed > 0, c.moved);
}

INSTANTIATE_TEST_SUITE_P(Releases, PutDown, ::testing::ValuesIn(kDrops), testsupport::CaseName());

// The hit checker leaves the point last: the hitting checker settles first,
// then the hit one flies to the next slot of its own bar.
TEST(PutDown, AHitCarriesTheHitCheckerToTheNextSlotOfItsBar) {
  TurnFlow f;
  std::vector<Stack> stacks = kPlay;
  stacks.push_back({25, 2, 1});
  stacks.back().count = 1;
  // One of player 2's checkers has gone to the bar, so the stack on point 1 gives one up: 1 + 2 +
  // 11 + 1 = 15.
  stacks[4].count = 11;
  Moving(f, stacks, 1, 3, 1);
  CBackGammonGame& g = f.game();
  std::vector<PathPoint> targets;
  // Looks at the current path target whenever the animation sleeps, and notes it when the cell
  // differs from the last one noted. Each stretch of the movement thus leaves one entry, however
  // many sleeps it takes.
  core::SetVirtualSleepListener([&](DWORD) {
    const PathPoint& p = g.m_path[g.m_nPathIndex];
    if (targets.empty() || targets.back().col != p.col || targets.back().row != p.row) targets.push_back(p);
  });
  const POINT from = At(g, 1, 10);
  g.OnBoardClick(from.x, from.y);
  const POINT to = At(g, 1, 13);
  // A second click while a checker is carried puts it down, just as a release does.
  g.OnBoardClick(to.x, to.y);
  // The listener refers to local variables of this test, so it must be removed before they go out
  // of scope.
  core::SetVirtualSleepListener({});
  // The settling on the point taken, then the flight (the rise had no way to go).
  ASSERT_GE(targets.size(), 2u);
  const PathPoint& taken = targets[targets.size() - 2];
  const PathPoint& bar = targets.back();
  EXPECT_EQ(taken.col, 0);
  EXPECT_EQ(taken.row, 0);
  EXPECT_EQ(bar.col, kBarColumn);
  EXPECT_EQ(bar.row, 1);
  // Slots count from 0, and the checker that was already on the bar has the first one.
  EXPECT_EQ(bar.stackSlot, 1);
  EXPECT_EQ(CellAt(g, 1, 25).count, 2);
  EXPECT_EQ(CellAt(g, 1, 25).owner, 2);
  EXPECT_EQ(g.m_move[0].hit, 1);
}

TEST(PutDown, TheLastCheckerBorneOffEndsTheGame) {
  TurnFlow f;
  // Lists a single checker for player 1. The tray count of 15 below means that the other fourteen
  // are borne off already. From 24 a 1 is exactly enough.
  Moving(f, {{24, 1, 1}, {1, 2, 15}}, 1, 1, 1);
  CBackGammonGame& g = f.game();
  const POINT from = At(g, 1, 24);
  g.OnBoardClick(from.x, from.y);
  const POINT to = At(g, 1, 26);
  g.OnBoardClick(to.x, to.y);
  EXPECT_EQ(CellAt(g, 1, 26).count, 15);
  EXPECT_TRUE(g.m_match.m_bGameOver);
  // Stops the test before the first box is read from an empty list.
  ASSERT_FALSE(f.host.boxes.empty());
  EXPECT_EQ(f.host.boxes[0].caption, "End of game");
}

// With "FreeGame" any checker goes anywhere but onto two opposing ones or a
// bar, and nothing is used or recorded.
TEST(PutDown, FreeGameLetsAnyMoveStand) {
  TurnFlow f(Settings{{"FreeGame", "1"}});
  Moving(f, kPlay, 1, 3, 1);
  CBackGammonGame& g = f.game();
  ASSERT_TRUE(g.m_bFreeGame);
  const int entries = g.m_history.m_nCurrent;
  const int logged = g.m_moveLog.curMove;
  // The opponent's blot, backwards by five.
  const POINT from = At(g, 1, 13);
  g.OnBoardClick(from.x, from.y);
  ASSERT_TRUE(g.IsCarrying());
  // Five pips fit neither die nor their sum of 4, and the checker is not the mover's, so ordinary
  // rules would refuse this twice over.
  const POINT to = At(g, 1, 18);
  g.OnBoardClick(to.x, to.y);
  EXPECT_FALSE(g.m_bDropRefused);
  EXPECT_EQ(CellAt(g, 1, 18).count, 1);
  EXPECT_EQ(CellAt(g, 1, 18).owner, 2);
  // The move stands on the board, but the dice, the history and the move log do not know of it.
  EXPECT_EQ(g.m_match.m_diceRoll.m_nUsed, 0);
  EXPECT_EQ(g.m_history.m_nCurrent, entries);
  EXPECT_EQ(g.m_moveLog.curMove, logged);
}

// A press picks up, the release at the same place gives it back: the click
// of a person who only wanted to look.
TEST(PutDown, APressAndReleaseWithoutAMoveReturnsTheChecker) {
  TurnFlow f;
  Moving(f, kPlay, 1, 3, 1);
  CBackGammonGame& g = f.game();
  const BoardGrid before = g.m_board;
  const POINT p = At(g, 1, 20);
  g.OnBoardClick(p.x, p.y);
  // No mouse move comes between, so the checker is dropped where it was lifted.
  g.DropCarried();
  EXPECT_EQ(g.m_board, before);
  EXPECT_TRUE(g.m_bDropRefused);
  EXPECT_EQ(g.m_match.m_diceRoll.m_nUsed, 0);
}

struct DiceCase {
  const char* name;
  std::function<void(TurnFlow&)> setup;
  int x, y;  // die 0 stands at (300, 250), 102 pixels
  const char* outcome;  // "roll", "end", "nothing"
};

void PrintTo(const DiceCase& c, std::ostream* os) { *os << c.name; }

// Player 1 has played both dice, each a move of its own.
void HumanDone(TurnFlow& f) {
  Moving(f, kPlay, 1, 3, 1);
  CBackGammonGame& g = f.game();
  // 20 to 23 plays the 3 and 20 to 21 the 1, each with one click to lift and one to put down.
  for (const int to : {23, 21}) {
    const POINT from = At(g, 1, 20);
    g.OnBoardClick(from.x, from.y);
    const POINT at = At(g, 1, to);
    g.OnBoardClick(at.x, at.y);
  }
  ASSERT_TRUE(g.m_match.m_diceRoll.IsAllUsed());
}
// Then player 2, whom player 1 may not double before its roll.
void HumanToRoll(TurnFlow& f) {
  HumanDone(f);
  // Passes the turn to player 2, which then waits for its roll.
  f.game().EndTurn();
}

// The die's edges belong to it: 300 + 102 = 402 still hits and 403 misses. In the opening roll a
// click starts the throw even for a computer.
const DiceCase kDiceClicks[] = {
    {"a human to roll", HumanToRoll, 300, 250, "roll"},
    {"the far corner of the die", HumanToRoll, 402, 352, "roll"},
    {"beside the die", HumanToRoll, 403, 250, "nothing"},
    {"the turn complete", HumanDone, 350, 300, "end"},
    {"dice left", [](TurnFlow& f) { Moving(f, kPlay, 1, 3, 1); }, 350, 300, "nothing"},
    {"a computer to roll",
     [](TurnFlow& f) {
       // Player 2 becomes a computer only after the turn has reached it, so the set-up runs as
       // between two humans.
       HumanToRoll(f);
       f.game().m_match.m_nPlayerKind[2] = 2;
     },
     350, 300, "nothing"},
    {"the opening roll for a computer",
     [](TurnFlow& f) {
       f.SetPlayers(1, 2, 1);
       f.game().NewGame();
       f.game().m_match.m_diceRoll.m_nPlayer = 1;
     },
     350, 300, "roll"},
    {"no game", [](TurnFlow& f) { f.SetPlayers(2, 1, 1); }, 350, 300, "nothing"},
};

class DiceClick : public ::testing::TestWithParam<DiceCase> {};

TEST_P(DiceClick, RollsOrEndsTheTurnForTheHumanToMove) {
  const DiceCase& c = GetParam();
  TurnFlow f;
  c.setup(f);
  CBackGammonGame& g = f.game();
  // The places are fixed by hand, after the set-up, so that the clicks do not depend on where the
  // throw left the dice. The second die is out of reach of all the cases.
  g.m_die[0].m_x = 300;
  g.m_die[0].m_y = 250;
  g.m_die[0].m_nSize = 102;
  g.m_die[1].m_x = 600;
  g.m_die[1].m_y = 250;
  g.m_die[1].m_nSize = 102;
  // Read after the set-up, which may itself have passed the turn on.
  const int player = g.m_match.m_diceRoll.m_nPlayer;
  g.OnDiceClick(c.x, c.y);
  // A running timer shows that a throw has started. Without one, a changed player to move shows
  // that the turn was ended.
  const std::string outcome = f.TimerRunning() ? "roll" : g.m_match.m_diceRoll.m_nPlayer != player ? "end" : "nothing";
  EXPECT_EQ(outcome, c.outcome);
}

INSTANTIATE_TEST_SUITE_P(Clicks, DiceClick, ::testing::ValuesIn(kDiceClicks), testsupport::CaseName());

TEST(CubeClick, OffersADoubleOnlyWithDoublingEnabled) {
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled);
    TurnFlow f;
    HumanToRoll(f);
    CBackGammonGame& g = f.game();
    g.m_bDoublingEnabled = enabled;
    // The cube begins at x 50, so 40 misses it, and (60, 310) lies inside its 68 pixels.
    g.m_match.m_ptCube = {50, 300};
    g.m_match.m_nCubeSize = 68;
    // The question is answered with no, so a single box is all that appears.
    f.host.AnswerBoxes({IDNO});
    g.OnCubeClick(40, 300);  // beside the cube
    EXPECT_TRUE(f.host.boxes.empty());
    g.OnCubeClick(60, 310);
    // With doubling switched off the same click on the cube must not even ask.
    ASSERT_EQ(f.host.boxes.size(), enabled ? 1u : 0u);
    if (enabled) {
      EXPECT_EQ(f.host.boxes[0].text, "Are you sure you want to double the game?");
    }
  }
}

// Board dragging is never on: a press in the top border only notes its grip.
TEST(BoardDrag, APressInTheTopBorderNotesTheGrip) {
  TurnFlow f;
  CBackGammonGame& g = f.game();  // origin (40, 41), border 23, board and tray 884 wide
  // The grip is the distance from the board's origin: 100 - 40 = 60 and 50 - 41 = 9.
  g.BeginBoardDrag(100, 50);
  EXPECT_EQ(g.m_ptDragOffset.x, 60);
  EXPECT_EQ(g.m_ptDragOffset.y, 9);
  // These three presses lie just past an edge: 41 + 23 = 64 is the first row below the border, 40
  // + 884 = 924 the first column past the tray, and 39 is left of the board. The grip noted before
  // must stay.
  g.BeginBoardDrag(100, 64);  // below the border
  g.BeginBoardDrag(924, 50);  // right of the tray
  g.BeginBoardDrag(39, 50);
  EXPECT_EQ(g.m_ptDragOffset.x, 60);
  EXPECT_EQ(g.m_ptDragOffset.y, 9);
  const POINT origin = g.m_ptOrigin;
  // Without a drag under way, the end of one must not move the board.
  g.EndBoardDrag(300, 300);
  EXPECT_EQ(g.m_ptOrigin.x, origin.x);
  EXPECT_EQ(g.m_ptOrigin.y, origin.y);
  EXPECT_FALSE(g.m_bBoardDrag);
}

}  // namespace
