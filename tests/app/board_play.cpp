#include "tests/app/board_play.h"

#include <gtest/gtest.h>

namespace viewtest {

const std::vector<Stack> kPlay = {{10, 1, 2}, {20, 1, 13}, {13, 2, 1}, {11, 2, 2}, {1, 2, 12}};

LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

void Press(BoardViewStack& s, POINT p) { s.view().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(p)); }

void Release(BoardViewStack& s, POINT p) {
  s.view().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(p));
  s.view().SendMessage(WM_LBUTTONUP, 0, At(p));
}

POINT PointOf(BoardViewStack& s, int player, int point) {
  int row = 0, col = 0;
  BoardViewStack::CellOf(player, point, row, col);
  return s.CellPoint(row, col);
}

void Moving(BoardViewStack& s, const std::vector<Stack>& stacks, int player, int face0, int face1) {
  CBackGammonGame& g = s.game();
  s.SetPlayers(2, 1, 1);
  g.NewGame();
  g.m_bOpeningRoll = 0;
  s.SetPosition(stacks);
  g.m_match.m_diceRoll.m_nPlayer = player;
  for (CDieSprite& die : g.m_die) die.m_nOwner = player;
  s.NextRollShows(face0, face1);
  g.RollDice();
  ASSERT_TRUE(s.Settle());
  ASSERT_EQ(g.m_match.m_diceRoll.m_nPlayer, player);
}

void HumanDone(BoardViewStack& s) {
  Moving(s, kPlay, 1, 3, 1);
  for (const int to : {23, 21}) {
    Press(s, PointOf(s, 1, 20));
    Release(s, PointOf(s, 1, to));
  }
  ASSERT_TRUE(s.game().m_match.m_diceRoll.IsAllUsed());
}

}  // namespace viewtest
