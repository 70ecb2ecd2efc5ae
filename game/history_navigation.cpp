// Take back, Replay, Go to Start and Go to End: the board, the dice, the cube
// and the player to move come back from the history, and the move log's
// cursor follows. Also the recording of the human's rolls and moves.
#include <algorithm>

#include "game/backgammon_game.h"

namespace {

// The dice a move used, given back or taken again: one die, both dice of a
// non-double, or as many dice of a double as its pips are multiples of it.
template <typename Action>
void ForEachDieOf(int pips, int d0, int d1, Action action) {
  if (pips < d0 + d1) {
    action(pips);
  } else if (d0 != d1) {
    action(d0);
    action(d1);
  } else if (d0 > 0) {
    for (int i = 0; i < std::min(pips / d0, 4); ++i) action(d0);
  }
}

}  // namespace

bool CBackGammonGame::IsNavigationBlocked() const {
  // A carried checker is off the board: restoring a position under it would
  // put a sixteenth checker on the board when it is put down.
  return IsDiceRolling() || IsCarrying() || (IsComputerToMove() && !m_match.m_bGameOver);
}

void CBackGammonGame::SetPlayerToMove(int player) {
  CDiceRoll& roll = m_match.m_diceRoll;
  roll.m_nPlayer = player;
  roll.m_nDirection = roll.Direction();
}

void CBackGammonGame::ShowDiceOfPlayerToMove() {
  m_die[0].m_nOwner = m_die[1].m_nOwner = PlayerToMove();
  RedrawDice();
}

void CBackGammonGame::RestoreEntry(const MoveRecord& move) {
  const CGameHistory& h = m_history;
  const int e = CGameHistory::Clamp(h.m_nCurrent);
  m_move[0] = move;
  m_board = h.m_positions[e];
  m_die[0].SetFace(h.m_dice[e][0] - 1);
  m_die[1].SetFace(h.m_dice[e][1] - 1);
  m_match.m_nCubeValue = h.m_cubeValue[e];
  m_match.m_nCubeOwner = h.m_cubeOwner[e];
  m_match.m_diceRoll.m_bMarkersHidden = 0;
  UpdateStatusBar();
}

void CBackGammonGame::NewRollOfEntry(int e) {
  const CGameHistory& h = m_history;
  e = CGameHistory::Clamp(e);
  m_match.NewRoll(h.m_dice[e][0], h.m_dice[e][1], h.m_playable[e], h.m_forcedDie[e]);
  SetPlayerToMove(h.m_turn[e]);
}

void CBackGammonGame::RestoreDiceTable(int e) {
  const CGameHistory& h = m_history;
  e = CGameHistory::Clamp(e);
  CDiceRoll& roll = m_match.m_diceRoll;
  int used = 0;
  for (int i = 0; i < 4; ++i) {
    roll.m_dice[i] = {h.m_diceTable[2 * i], h.m_diceTable[2 * i + 1]};
  }
  // The table of the roll in progress: its count of dice and of playable
  // dice go with it (the playable count of the turn's first position, taken
  // at the roll itself), and the dice marked unplayable at the roll are not
  // counted as played.
  int first = e;
  while (first >= 3 && h.m_isMove[first - 1]) first -= 2;
  roll.m_nDiceCount = h.m_dice[e][0] == h.m_dice[e][1] ? 4 : 2;
  roll.m_nPlayable = h.m_playable[first];
  for (int i = 0; i < roll.DiceInUse(); ++i) used += roll.m_dice[i].used ? 1 : 0;
  const int unplayable = std::max(0, roll.m_nDiceCount - roll.m_nPlayable);
  roll.m_nUsed = std::max(0, used - unplayable);
  roll.m_bNoDieUsed = roll.m_nUsed == 0 ? 1 : 0;
  roll.m_bRollPending = 0;
  roll.IsAllUsed();
}

void CBackGammonGame::RestoreRecordedEnd() {
  CGameHistory& h = m_history;
  const MoveRecord move = h.GoToLast();
  RestoreEntry(move);
  const int e = h.m_nCurrent;
  if (e >= 1 && !h.m_turnEnd[e - 1]) {
    RestoreDiceTable(e);
    SetPlayerToMove(h.m_turn[e]);
  } else {
    NewRollOfEntry(e);
  }
  SeekLogToEntry();
}

void CBackGammonGame::SeekLogToEntry() {
  const CGameHistory& h = m_history;
  const int e = CGameHistory::Clamp(h.m_nCurrent);
  int moves = 0;
  for (int i = 1; i <= e; ++i) moves += h.m_isMove[i] ? 1 : 0;
  // The first position of a human turn follows the computer's moves before it.
  const bool firstOfTurn = e <= 1 || !h.m_isMove[e - 1];
  m_moveLog.SeekAfterHumanMoves(moves, firstOfTurn);
}

void CBackGammonGame::ResumeRecording() {
  m_history.Resume();
  m_moveLog.Resume();
}

void CBackGammonGame::TakeBack() {
  CGameHistory& h = m_history;
  if (h.m_nCurrent == 0 || h.m_nCurrent == 1 || IsNavigationBlocked()) return;
  // Beyond the recorded part of a long game: back from where it ends.
  if (h.IsStopped()) RestoreRecordedEnd();
  ResumeRecording();
  const MoveRecord move = h.TakeBack();
  RestoreEntry(move);
  const int e = h.m_nCurrent;
  if (CGameHistory::IsEntry(e + 2) && h.m_turnEnd[e + 2]) {
    // Back across a turn end into the previous human turn.
    m_match.m_diceRoll.SetRoll(h.m_dice[e][0], h.m_dice[e][1], h.m_playable[e], h.m_forcedDie[e]);
    SetPlayerToMove(h.m_turn[e]);
  }
  if (move.die == 0) {
    ShowDiceOfPlayerToMove();
    UpdateBoard();
    return;
  }
  ForEachDieOf(move.die, m_die[0].m_nFace, m_die[1].m_nFace,
               [this](int die) { m_match.m_diceRoll.UnuseDie(die); });
  SeekLogToEntry();
  ShowDiceOfPlayerToMove();
  m_bBoardDirty = 1;
  UpdateBoard();
}

void CBackGammonGame::Replay() {
  CGameHistory& h = m_history;
  if (h.m_nCurrent >= h.m_nLastMove || IsNavigationBlocked()) return;
  const MoveRecord move = h.Replay();
  RestoreEntry(move);
  const int e = h.m_nCurrent;
  if (e >= 1 && h.m_turnEnd[e - 1]) {
    // Over a turn end into the next human turn, with fresh dice.
    NewRollOfEntry(e);
  } else {
    if (move.die == 0) {
      ShowDiceOfPlayerToMove();
      UpdateBoard();
      return;
    }
    ForEachDieOf(move.die, m_die[0].m_nFace, m_die[1].m_nFace,
                 [this](int die) { m_match.m_diceRoll.UseDie(die); });
  }
  SeekLogToEntry();
  ShowDiceOfPlayerToMove();
  m_bBoardDirty = 1;
  UpdateBoard();
}

void CBackGammonGame::GoToStart() {
  CGameHistory& h = m_history;
  if (h.m_nCurrent == 0 || h.m_nCurrent == 1 || IsNavigationBlocked()) return;
  ResumeRecording();
  const MoveRecord move = h.GoToFirst();
  RestoreEntry(move);
  NewRollOfEntry(1);
  ShowDiceOfPlayerToMove();
  SeekLogToEntry();
  m_bBoardDirty = 1;
  UpdateBoard();
}

void CBackGammonGame::GoToEnd() {
  CGameHistory& h = m_history;
  if (h.m_nCurrent == h.m_nLastMove || IsNavigationBlocked()) return;
  RestoreRecordedEnd();
  ShowDiceOfPlayerToMove();
  m_bBoardDirty = 1;
  UpdateBoard();
}

void CBackGammonGame::WriteCubeToHistory() {
  const int e = CGameHistory::Clamp(m_history.m_nCurrent);
  m_history.m_cubeValue[e] = static_cast<std::uint16_t>(m_match.m_nCubeValue);
  m_history.m_cubeOwner[e] = static_cast<std::uint16_t>(m_match.m_nCubeOwner);
}

void CBackGammonGame::RecordHumanRoll(int playable, int forcedDie) {
  if (m_bFreeGame) return;
  if (m_moveLog.IsStopped()) m_history.Stop();
  if (m_history.PushPosition(m_board, m_die[0].m_nFace, m_die[1].m_nFace, PlayerToMove(), playable,
                             forcedDie)) {
    WriteCubeToHistory();
  }
}

void CBackGammonGame::RecordHumanMove(int playable, int forcedDie) {
  if (m_bFreeGame) return;
  if (!m_history.PushMove(m_move[0])) return;
  const CDiceRoll& roll = m_match.m_diceRoll;
  for (int i = 0; i < 4; ++i) {
    m_history.m_diceTable[2 * i] = roll.m_dice[i].value;
    m_history.m_diceTable[2 * i + 1] = roll.m_dice[i].used;
  }
  if (m_history.PushPosition(m_board, m_die[0].m_nFace, m_die[1].m_nFace, PlayerToMove(), playable,
                             forcedDie)) {
    WriteCubeToHistory();
  }
}

void CBackGammonGame::RecordTurnEnd() {
  if (m_bFreeGame || m_history.IsStopped()) return;
  m_history.MarkTurnEnd();
  WriteCubeToHistory();
}
