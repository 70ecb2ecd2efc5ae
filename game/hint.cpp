// The hint: the move the engine suggests is played on the board, then the
// position and the dice are put back as they were.
#include "engine/engine.h"
#include "game/backgammon_game.h"

BOOL g_bHintPlaying = FALSE;

BOOL CBackGammonGame::IsHintRunning() const { return g_bHintPlaying; }

void CBackGammonGame::OnHint() {
  if (g_bHintPlaying) return;
  const BoardGrid board = m_board;
  // The whole roll as it stands, counters and all: rebuilding it would give
  // back a die already played when the rest of the roll cannot be played.
  const CDiceRoll roll = m_match.m_diceRoll;
  g_bHintPlaying = TRUE;
  Host().UpdateIdle();

  std::int32_t dice[4] = {};
  int n = 0;
  for (int i = 0; i < roll.DiceInUse(); ++i) {
    if (!roll.m_dice[i].used && roll.m_dice[i].value != 0) dice[n++] = roll.m_dice[i].value;
  }
  const BoardPoints position = PositionOf(PlayerToMove());
  if (dice[0] != 0 && dice[1] != 0 && (dice[3] != 0 || dice[0] != dice[1])) {
    SetEngineLevel(m_nComputerLevel);
    ChooseComputerMove(position, dice);
  } else {
    ChooseClassicMove(position, dice);
  }
  PlayComputerMove();

  g_bHintPlaying = FALSE;
  m_board = board;
  m_match.m_diceRoll = roll;
  m_bBoardDirty = 1;
  m_match.m_diceRoll.OnChanged();
  UpdateBoard();
}
