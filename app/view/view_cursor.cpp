#include "app/view/view_cursor.h"

#include "game/backgammon_game.h"
#include "platform/wnd/cursor.h"

ViewCursor ChooseViewCursor(const CBackGammonGame& game, UINT hitTest) {
  if (hitTest != HTCLIENT) return {IDC_ARROW, false, TRUE};
  if (game.m_die[0].m_bRolling || game.m_die[1].m_bRolling) return {IDC_WAIT, false, TRUE};
  if (game.IsCarrying()) return {nullptr, true, FALSE};
  const CMatch& match = game.m_match;
  const int p = match.m_diceRoll.m_nPlayer;
  const bool computer = (p == 1 || p == 2) && match.m_nPlayerKind[p] == kComputerPlayer;
  if (!match.m_bGameOver && computer && !game.m_bOpeningRoll) return {IDC_WAIT, false, FALSE};
  return {IDC_ARROW, false, FALSE};
}
