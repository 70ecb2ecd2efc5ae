/*
 * Tests run in a fixed order and the first match wins, so rolling dice outrank a carried checker.
 */
#include "app/view/view_cursor.h"

#include "game/backgammon_game.h"
#include "platform/wnd/cursor.h"

ViewCursor ChooseViewCursor(const CBackGammonGame& game, UINT hitTest) {
  if (hitTest != HTCLIENT) return {IDC_ARROW, false, TRUE};
  if (game.IsDiceRolling()) return {IDC_WAIT, false, TRUE};
  if (game.IsCarrying()) return {nullptr, true, FALSE};
  // The opening roll keeps the arrow.
  if (!game.m_match.m_bGameOver && game.IsComputerToMove() && !game.m_bOpeningRoll) return {IDC_WAIT, false, FALSE};
  return {IDC_ARROW, false, FALSE};
}
