// Whatever would change the game while a checker is in the player's hand is
// refused, or puts the checker back first: no checker is lost or doubled.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/move_badges.h"
#include "tests/common/test_support.h"
#include "tests/game/saved_body.h"
#include "tests/game/turn_flow.h"

namespace {

using flowtest::TurnFlow;
using gametest::Stack;

const std::vector<Stack> kPlay = {{10, 1, 2}, {20, 1, 13}, {13, 2, 1}, {11, 2, 2}, {1, 2, 12}};

POINT At(CBackGammonGame& g, int point) {
  int row = 0, col = 0;
  gametest::CellOf(1, point, row, col);
  POINT p{};
  g.CellScreenPoint(row, col, &p);
  return p;
}

// The body of a game saved right after New Game, made before any test's own
// game (the staged game runs on a virtual clock of its own).
const bodytest::Bytes& StartedBody() {
  static const bodytest::Bytes body = bodytest::StoreBody(bodytest::Staged(bodytest::Stage::Start)->game());
  return body;
}

struct Command {
  const char* name;
  std::function<void(CBackGammonGame&)> run;
  bool returnsTheChecker;  // the position is replaced; the checker goes back first
};

void PrintTo(const Command& c, std::ostream* os) { *os << c.name; }

const Command kCommands[] = {
    {"hint", [](CBackGammonGame& g) { g.OnHint(); }, false},
    {"take back", [](CBackGammonGame& g) { g.TakeBack(); }, false},
    {"go to start", [](CBackGammonGame& g) { g.GoToStart(); }, false},
    {"replay", [](CBackGammonGame& g) { g.Replay(); }, false},
    {"go to end", [](CBackGammonGame& g) { g.GoToEnd(); }, false},
    {"double", [](CBackGammonGame& g) { g.OnDouble(); }, false},
    {"new game", [](CBackGammonGame& g) { g.NewGame(); }, true},
    {"new match",
     [](CBackGammonGame& g) {
       g.m_bIsPointGame = 1;
       g.NewMatch();
     },
     true},
    {"load", [](CBackGammonGame& g) { bodytest::LoadBody(g, StartedBody()); }, true},
};

class WhileCarrying : public ::testing::TestWithParam<Command> {};

// Player 1 to move with 3 and 3, two moves made (so a double could now be
// asked for, were the roll still to come), the last taken back and replayed.
void TwoMovesMade(TurnFlow& f) {
  CBackGammonGame& g = f.game();
  f.SetPlayers(2, 1, 1);
  g.NewGame();
  g.m_bOpeningRoll = 0;
  f.SetPosition(kPlay);
  g.m_match.m_diceRoll.m_nPlayer = 1;
  f.NextRollShows(3, 3);
  f.Gesture();
  ASSERT_TRUE(f.Settle());
  for (int i = 0; i < 2; ++i) {
    POINT p = At(g, 20);
    g.OnBoardClick(p.x, p.y);
    p = At(g, 23);
    g.OnBoardClick(p.x, p.y);
  }
  g.TakeBack();
  g.Replay();
  ASSERT_EQ(g.m_board.cells[0][23 - 13].count, 2);
  ASSERT_GE(g.m_moveLog.curMove, 2);
}

TEST_P(WhileCarrying, NothingIsLost) {
  const Command& c = GetParam();
  StartedBody();
  TurnFlow f;
  CBackGammonGame& g = f.game();
  TwoMovesMade(f);
  const BoardGrid beforePick = g.m_board;
  const POINT source = At(g, 10);
  g.OnBoardClick(source.x, source.y);
  ASSERT_TRUE(g.IsCarrying());
  const BoardGrid held = g.m_board;
  const MoveRecord carried = g.m_move[0];
  const int entry = g.m_history.m_nCurrent;
  const int logged = g.m_moveLog.curMove;

  c.run(g);

  EXPECT_TRUE(f.host.boxes.empty());
  if (c.returnsTheChecker) {
    EXPECT_FALSE(g.IsCarrying());
    EXPECT_FALSE(g_bCarrying);
    EXPECT_FALSE(g.m_sprite.m_bActive);
  } else {
    EXPECT_TRUE(g.IsCarrying());
    EXPECT_TRUE(g.m_sprite.m_bActive);
    EXPECT_EQ(g.m_board, held);
    EXPECT_EQ(g.m_move[0], carried);
    EXPECT_EQ(g.m_history.m_nCurrent, entry);
    EXPECT_EQ(g.m_moveLog.curMove, logged);
    // Put down where it was taken from: back on its cell, as before.
    g.OnBoardClick(source.x, source.y);
    EXPECT_EQ(g.m_board, beforePick);
  }
  EXPECT_FALSE(g.IsCarrying());
  EXPECT_EQ(gametest::CountCheckers(g, 1), 15);
  EXPECT_EQ(gametest::CountCheckers(g, 2), 15);
}

// With "FreeGame" the dice may be thrown at any time, but not with a checker in the hand.
TEST(WhileCarrying, TheDiceWaitForTheCheckerToBePutDown) {
  TurnFlow f;
  CBackGammonGame& g = f.game();
  TwoMovesMade(f);
  g.m_bFreeGame = 1;
  g.m_match.m_diceRoll.m_bRollPending = 1;
  g.m_die[0].m_x = 300;
  g.m_die[0].m_y = 250;
  g.m_die[0].m_nSize = 102;
  const POINT source = At(g, 10);
  g.OnBoardClick(source.x, source.y);
  ASSERT_TRUE(g.IsCarrying());
  g.OnDiceClick(320, 270);
  EXPECT_FALSE(f.TimerRunning());
  g.OnBoardClick(source.x, source.y);
  g.OnDiceClick(320, 270);
  EXPECT_TRUE(f.TimerRunning());
}

INSTANTIATE_TEST_SUITE_P(Commands, WhileCarrying, ::testing::ValuesIn(kCommands), testsupport::CaseName());

// Put back without a move: the checker is on its cell again and nothing was recorded.
TEST(WhileCarrying, ReturnCarriedPutsTheCheckerBack) {
  TurnFlow f;
  CBackGammonGame& g = f.game();
  TwoMovesMade(f);
  const BoardGrid before = g.m_board;
  const int entry = g.m_history.m_nCurrent;
  const POINT p = At(g, 10);
  g.OnBoardClick(p.x, p.y);
  ASSERT_TRUE(g.IsCarrying());
  g.ReturnCarried();
  EXPECT_FALSE(g.IsCarrying());
  EXPECT_EQ(g.m_board, before);
  EXPECT_EQ(g.m_history.m_nCurrent, entry);
  EXPECT_EQ(g.m_nCursorState, 2);
  g.ReturnCarried();  // nothing in the hand: nothing happens
  EXPECT_EQ(g.m_board, before);
}

}  // namespace
