#include "game/game_history.h"

#include <algorithm>

CGameHistory::CGameHistory() {
  m_turnEnd[0] = 1;
  m_playable[0] = m_playable[1] = 0;
}

int CGameHistory::Clamp(int entry) { return std::clamp(entry, 0, kEntryRoom - 1); }

void CGameHistory::SetStartPosition() {
  BoardGrid& grid = m_positions[0];
  for (auto& row : grid.cells) {
    for (GridCell& cell : row) cell = GridCell{0, 0};
  }
  grid.cells[0][0] = {5, 2};
  grid.cells[0][4] = {3, 1};
  grid.cells[0][6] = {5, 1};
  grid.cells[0][11] = {2, 2};
  grid.cells[0][12] = {0, 1};
  grid.cells[1][0] = {5, 1};
  grid.cells[1][4] = {3, 2};
  grid.cells[1][6] = {5, 2};
  grid.cells[1][11] = {2, 1};
  grid.cells[1][12] = {0, 2};
  m_nCurrent = 0;
  m_bStopped = false;
}

void CGameHistory::ClearAhead() {
  const int last = std::min(m_nCurrent + kClearAhead, kEntryRoom - 1);
  for (int e = m_nCurrent + 1; e <= last; ++e) {
    m_moves[e].Clear();
    m_isMove[e] = 0;
    m_turn[e] = 0;
    m_playable[e] = 0;
    m_forcedDie[e] = 0;
    m_turnEnd[e] = 0;
  }
}

bool CGameHistory::HasRoomForMove() const {
  return !m_bStopped && m_nCurrent >= 0 && m_nCurrent + 2 < kEntryRoom;
}

bool CGameHistory::PushPosition(const BoardGrid& grid, int face0, int face1, int player,
                                int playable, int forcedDie) {
  if (m_bStopped || m_nCurrent < 0 || m_nCurrent + 1 >= kEntryRoom) {
    m_bStopped = true;
    return false;
  }
  m_nCurrent += 1;
  m_isMove[m_nCurrent] = 0;
  m_positions[m_nCurrent] = grid;
  m_dice[m_nCurrent][0] = static_cast<std::uint16_t>(face0);
  m_dice[m_nCurrent][1] = static_cast<std::uint16_t>(face1);
  m_playable[m_nCurrent] = static_cast<std::uint16_t>(playable);
  m_forcedDie[m_nCurrent] = static_cast<std::uint16_t>(forcedDie);
  m_turn[m_nCurrent] = static_cast<std::uint16_t>(player);
  m_nLastPosition = m_nCurrent;
  ClearAhead();
  return true;
}

bool CGameHistory::PushMove(const MoveRecord& record) {
  if (!HasRoomForMove()) {
    m_bStopped = true;
    return false;
  }
  m_nCurrent += 1;
  m_isMove[m_nCurrent] = 1;
  MoveRecord& move = m_moves[m_nCurrent];
  move.Assign(record);
  move.inUse = 0;
  move.stepNo = std::max(move.stepNo, 1);
  m_turnEnd[m_nCurrent] = 0;
  m_nLastMove = m_nCurrent;
  ClearAhead();
  return true;
}

void CGameHistory::MarkTurnEnd() {
  if (m_bStopped || !IsEntry(m_nCurrent)) return;
  m_turnEnd[m_nCurrent] = 1;
}

MoveRecord CGameHistory::TakeBack() {
  m_currentMove.Clear();
  if (m_nCurrent == 1) return m_currentMove;
  m_nCurrent = Clamp(m_nCurrent - 2);
  if (m_isMove[m_nCurrent]) m_nCurrent -= 1;
  m_nCurrent = std::clamp(m_nCurrent, 1, kEntryRoom - 2);
  return m_moves[m_nCurrent + 1];
}

MoveRecord CGameHistory::Replay() {
  m_currentMove = m_moves[Clamp(m_nLastMove)];
  const int e = m_nCurrent;
  const int lastPosition = Clamp(m_nLastPosition);
  if (e == m_nLastMove) {
    m_nCurrent = lastPosition;
    return m_currentMove;
  }
  m_nCurrent = Clamp(e + 2);
  if (IsEntry(e + 3) && !m_isMove[e + 3] && e + 3 < m_nLastPosition) {
    // The move at e + 1 ended a turn: on to the next turn's first position.
    m_nCurrent = e + 3;
    return m_moves[Clamp(e + 1)];
  }
  if (e + 2 > m_nLastMove) m_nCurrent = lastPosition;
  if (m_nCurrent >= 1 && m_isMove[m_nCurrent - 1]) return m_moves[m_nCurrent - 1];
  return m_currentMove;
}

MoveRecord CGameHistory::GoToFirst() {
  m_currentMove.Clear();
  m_nCurrent = 1;
  return m_moves[2];
}

MoveRecord CGameHistory::GoToLast() {
  m_currentMove = m_moves[Clamp(m_nLastMove)];
  m_nCurrent = Clamp(m_nLastPosition);
  return m_currentMove;
}

const BoardGrid& CGameHistory::GetCurrentPosition() const { return m_positions[Clamp(m_nCurrent)]; }
