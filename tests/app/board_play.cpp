/*
 * Plays on the board view by sending it mouse messages, and brings games to the stages that other
 * tests start from. The stage helpers share one path: set the players, begin a game or match, lay
 * out the position, fix the faces, roll, and wait for the dice to stop. After that they press and
 * release on points of the board. A failed ASSERT here returns from the helper only, so the
 * calling test runs on unless it checks for itself.
 */
#include "tests/app/board_play.h"

#include <gtest/gtest.h>

#include <string>

namespace viewtest {

// Each side has 15 checkers on the board, so both trays are empty. The two checkers on 11 block a
// 1 played from 10.
const std::vector<Stack> kPlay = {{10, 1, 2}, {20, 1, 13}, {13, 2, 1}, {11, 2, 2}, {1, 2, 12}};

LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

void Press(BoardViewStack& s, POINT p) { s.view().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(p)); }

void Release(BoardViewStack& s, POINT p) {
  // The move comes first so that the carried checker is already at the target when the button goes
  // up.
  s.view().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(p));
  s.view().SendMessage(WM_LBUTTONUP, 0, At(p));
}

POINT PointOf(BoardViewStack& s, int player, int point) {
  int row = 0, col = 0;
  BoardViewStack::CellOf(player, point, row, col);
  return s.CellPoint(row, col);
}

void Moving(BoardViewStack& s, const std::vector<Stack>& stacks, int player, int face0, int face1) {
  s.SetPlayers(2, 1, 1);
  // The game is begun before the position is laid out, because a new game sets up its own
  // checkers.
  s.game().NewGame();
  MovingInThisGame(s, stacks, player, face0, face1);
}

void MovingInThisGame(BoardViewStack& s, const std::vector<Stack>& stacks, int player, int face0, int face1) {
  CBackGammonGame& g = s.game();
  s.SetPlayers(2, 1, 1);
  // Without the opening flag the throw is an ordinary one by the player set below.
  g.m_bOpeningRoll = 0;
  s.SetPosition(stacks);
  g.m_match.m_diceRoll.m_nPlayer = player;
  for (CDieSprite& die : g.m_die) die.m_nOwner = player;
  // The faces depend on the clock at this moment, so nothing that moves the clock may come between
  // this call and RollDice.
  s.NextRollShows(face0, face1);
  g.RollDice();
  ASSERT_TRUE(s.Settle());
  ASSERT_EQ(g.m_match.m_diceRoll.m_nPlayer, player);
}

void HumanDone(BoardViewStack& s) {
  Moving(s, kPlay, 1, 3, 1);
  // The 3 takes one checker from 20 to 23, the 1 another from 20 to 21.
  for (const int to : {23, 21}) {
    Press(s, PointOf(s, 1, 20));
    Release(s, PointOf(s, 1, to));
  }
  ASSERT_TRUE(s.game().m_match.m_diceRoll.IsAllUsed());
}

void AnswerAll(BoardViewStack& s, int button) {
  s.boxAnswer = button;
  // Boxes reach the test by two ways, the view's through boxAnswer and the game's through its
  // host, so both get the answer.
  s.host.answer = [button](const std::string&, UINT) { return button; };
}

void AtTheStart(BoardViewStack& s) {
  s.SetPlayers(1, 1, 2);
  s.game().NewGame();
  ASSERT_TRUE(s.game().m_bOpeningRoll);
}

void HitOnTheBar(BoardViewStack& s) {
  Moving(s, kPlay, 1, 3, 1);
  Press(s, PointOf(s, 1, 10));
  Release(s, PointOf(s, 1, 13));
  ASSERT_EQ(s.game().m_match.m_diceRoll.m_nUsed, 1);
  // Row 1 of the bar column is player 2's bar.
  ASSERT_EQ(s.game().m_board.cells[1][kBarColumn].count, 1);
}

void PlayTheOne(BoardViewStack& s) {
  Press(s, PointOf(s, 1, 20));
  Release(s, PointOf(s, 1, 21));
  ASSERT_TRUE(s.game().m_match.m_diceRoll.IsAllUsed());
}

void DoubledAndOwned(BoardViewStack& s) {
  CBackGammonGame& g = s.game();
  // Set before anything can ask, since the double offered further down is taken by this answer.
  AnswerAll(s, IDYES);
  s.SetPlayers(2, 1, 1);
  g.m_bIsPointGame = 1;
  g.m_nTotalGamePoints = 5;
  g.m_bDoublingEnabled = 1;
  g.m_bCrawfordRule = 0;
  g.NewMatch();
  MovingInThisGame(s, kPlay, 1, 3, 1);
  for (const int to : {23, 21}) {
    Press(s, PointOf(s, 1, 20));
    Release(s, PointOf(s, 1, to));
  }
  // The turn has to pass first: player 2 doubles before rolling.
  g.EndTurn();
  ASSERT_TRUE(s.Settle());
  ASSERT_EQ(g.m_match.m_diceRoll.m_nPlayer, 2);
  g.OnDouble();
  ASSERT_EQ(g.m_match.m_nCubeValue, 2);
  // The cube belongs to the player who took the double, not to the one who offered it.
  ASSERT_EQ(g.m_match.m_nCubeOwner, 1);
  s.NextRollShows(5, 2);
  g.RollDice();
  ASSERT_TRUE(s.Settle());
}

void LastCheckerOff(BoardViewStack& s, int matchTo) {
  CBackGammonGame& g = s.game();
  AnswerAll(s, IDNO);  // no new game after this one
  s.SetPlayers(2, 1, 1);
  g.m_bIsPointGame = matchTo > 0 ? 1 : 0;
  if (matchTo > 0) {
    g.m_nTotalGamePoints = matchTo;
    g.NewMatch();
  } else {
    g.NewGame();
  }
  // Player 1's other 14 checkers count as borne off. From 24 a single pip is enough to leave the
  // board, and 26 is player 1's tray.
  MovingInThisGame(s, {{24, 1, 1}, {1, 2, 15}}, 1, 3, 1);
  Press(s, PointOf(s, 1, 24));
  Release(s, PointOf(s, 1, 26));
  s.Settle();
  ASSERT_TRUE(g.m_match.m_bGameOver);
}

}  // namespace viewtest
