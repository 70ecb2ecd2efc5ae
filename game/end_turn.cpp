// The end of a turn: the dice pass to the next player, whose roll is then
// pending; a computer may double before it rolls.
#include "game/backgammon_game.h"
#include "platform/wnd/cursor.h"

void ShowCursorOf(LPCSTR name) { SetCursor(LoadCursor(nullptr, name)); }

// Both dice show the between-turns picture in the colour of the next player.
void CBackGammonGame::PassDiceTo(int player) {
  for (CDieSprite& die : m_die) {
    die.SetFace(kBetweenTurnsIndex);
    die.m_nOwner = player;
  }
  RedrawDice();
}

void CBackGammonGame::EndTurn() {
  CDiceRoll& roll = m_match.m_diceRoll;
  if (!roll.IsAllUsed()) return;
  RecordTurnEnd();
  const int finished = roll.m_nPlayer;
  const int next = roll.Opponent();
  PassDiceTo(next);
  roll.m_nPlayer = next;
  roll.m_bRollPending = 1;
  roll.m_bMarkersHidden = 1;
  const bool nextIsComputer = m_match.m_nPlayerKind[next] == kComputerPlayer;
  ShowCursorOf(nextIsComputer ? IDC_WAIT : IDC_ARROW);
  m_bBoardDirty = 1;
  UpdateBoard();
  const bool crawfordBlocks = m_bCrawfordRule && !m_match.IsNotCrawfordGame();
  if (m_match.m_nCubeOwner == finished && !nextIsComputer && !crawfordBlocks) {
    // Inside the dice timer this rolls the next human's dice at once.
    m_bRollAgain = 1;
    return;
  }
  if (!nextIsComputer) return;
  OfferComputerDouble(next, finished);
  // The human refused, and the game ended without a next one.
  if (m_match.m_bGameOver) return;
  m_bBoardDirty = 1;
  UpdateBoard();
  RollDice();
  m_bRollAgain = 1;
}
