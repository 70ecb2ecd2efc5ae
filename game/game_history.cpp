/*
 * Records a game as one row of entries, positions and moves mixed, with m_isMove telling them
 * apart. The two push methods append after m_nCurrent and clear the entries just ahead, so
 * recording after a take-back overwrites what was taken back. The navigation methods shift
 * m_nCurrent and return the move involved, and GetCurrentPosition then gives the board to show.
 * Once an entry does not fit, the stop flag blocks further pushes until a new start, Resume or
 * Load resets it.
 */
#include "game/game_history.h"

#include <algorithm>

#include "game/match.h"
#include "game/record_archive.h"

// Entry 0 counts as a turn end; ClearAhead starts past the current entry, so the mark stays.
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
  // Each player gets 15 checkers: player 2 has 5 + 2 in row 0 and 3 + 5 in row 1. Column 12 holds
  // none but does carry a player.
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

// Near the end fewer entries are cleared: from 397 only 398 and 399. Positions and dice there keep
// their old values.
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

// The highest entry to move from is 397: the move takes 398 and the position after it 399.
bool CGameHistory::HasRoomForMove() const {
  return !m_bStopped && m_nCurrent >= 0 && m_nCurrent + 2 < kEntryRoom;
}

// Cube owner and value are not set here; IsWithinLimits wants a cube value on each pushed
// position, so the caller has to fill them in for the new entry.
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

// Take entries 1 position, 2 move, 3 position, 4 next roll, 5 move, 6 position. From 6 it goes to
// 4 and returns move 5; from 4 the step back lands on move 2, so it goes on to 1 and returns move
// 2. At 1 it stays and returns a cleared record.
MoveRecord CGameHistory::TakeBack() {
  m_currentMove.Clear();
  if (m_nCurrent == 1) return m_currentMove;
  m_nCurrent = Clamp(m_nCurrent - 2);
  if (m_isMove[m_nCurrent]) m_nCurrent -= 1;
  // The upper limit leaves room to read the entry after it.
  m_nCurrent = std::clamp(m_nCurrent, 1, kEntryRoom - 2);
  return m_moves[m_nCurrent + 1];
}

// Goes forward over the entries of the TakeBack example: from 1 it returns move 2 and lands on 4,
// skipping position 3; from 4 it returns move 5 and lands on 6.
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

namespace {

void SaveArray(CArchive& ar, const std::uint16_t (&values)[CGameHistory::kEntryRoom]) {
  BlockWriter block;
  for (std::uint16_t v : values) block.UInt16(v);
  block.WriteTo(ar);
}

void LoadArray(CArchive& ar, std::uint16_t (&values)[CGameHistory::kEntryRoom]) {
  BlockReader block(ar, sizeof values);
  for (std::uint16_t& v : values) block.UInt16(v);
}

}  // namespace

// Load reads the same fields in the same order; change both together, or saved games no longer
// read back.
void CGameHistory::Save(CArchive& ar) const {
  for (std::int32_t v : {m_nCurrent, m_nFileWord1, m_nLastMove, m_nLastPosition, m_nFileWord2}) SaveWord(ar, v);
  BlockWriter positions;
  for (const BoardGrid& grid : m_positions) positions.Grid(grid);
  positions.WriteTo(ar);
  BlockWriter dice;
  for (const auto& pair : m_dice) {
    dice.UInt16(pair[0]);
    dice.UInt16(pair[1]);
  }
  dice.WriteTo(ar);
  SaveArray(ar, m_turn);
  BlockWriter moves;
  for (const MoveRecord& m : m_moves) moves.Record(m);
  moves.WriteTo(ar);
  BlockWriter current;
  current.Record(m_currentMove);
  current.WriteTo(ar);
  SaveArray(ar, m_cubeOwner);
  SaveArray(ar, m_cubeValue);
  SaveArray(ar, m_isMove);
  SaveArray(ar, m_turnEnd);
  SaveArray(ar, m_playable);
  SaveArray(ar, m_forcedDie);
  BlockWriter table;
  for (std::int32_t v : m_diceTable) table.Int32(v);
  table.WriteTo(ar);
}

// Values are taken unchecked; IsWithinLimits tests them.
void CGameHistory::Load(CArchive& ar) {
  for (std::int32_t* v : {&m_nCurrent, &m_nFileWord1, &m_nLastMove, &m_nLastPosition, &m_nFileWord2}) {
    LoadWord(ar, *v);
  }
  // A grid takes 56 bytes in the file and a move record 36.
  BlockReader positions(ar, 56 * kEntryRoom);
  for (BoardGrid& grid : m_positions) positions.Grid(grid);
  BlockReader dice(ar, sizeof m_dice);
  for (auto& pair : m_dice) {
    dice.UInt16(pair[0]);
    dice.UInt16(pair[1]);
  }
  LoadArray(ar, m_turn);
  BlockReader moves(ar, 36 * kEntryRoom);
  for (MoveRecord& m : m_moves) moves.Record(m);
  BlockReader current(ar, 36);
  current.Record(m_currentMove);
  LoadArray(ar, m_cubeOwner);
  LoadArray(ar, m_cubeValue);
  LoadArray(ar, m_isMove);
  LoadArray(ar, m_turnEnd);
  LoadArray(ar, m_playable);
  LoadArray(ar, m_forcedDie);
  BlockReader table(ar, sizeof m_diceTable);
  for (std::int32_t& v : m_diceTable) table.Int32(v);
  m_bStopped = false;
}

bool CGameHistory::IsWithinLimits() const {
  if (!IsEntry(m_nCurrent) || !IsEntry(m_nLastMove) || !IsEntry(m_nLastPosition)) return false;
  const auto isFlag = [](int v) { return v == 0 || v == 1; };
  const auto isCubeOrNone = [](int v) { return v == 0 || IsCubeValue(v); };
  if (!m_currentMove.IsWithinLimits()) return false;
  // The table is four pairs of a number from 0 to 6 and a flag.
  for (int i = 0; i < 4; ++i) {
    if (m_diceTable[2 * i] < 0 || m_diceTable[2 * i] > 6 || !isFlag(m_diceTable[2 * i + 1])) return false;
  }
  for (int e = 0; e < kEntryRoom; ++e) {
    if (!isFlag(m_isMove[e]) || !isFlag(m_turnEnd[e]) || m_turn[e] > 2 || m_dice[e][0] > 6 ||
        m_dice[e][1] > 6 || m_playable[e] > 4 || m_forcedDie[e] > 6 || m_cubeOwner[e] > 2 ||
        !isCubeOrNone(m_cubeValue[e]) || !m_moves[e].IsWithinLimits()) {
      return false;
    }
    // The positions recorded up to the last one: entry 0 the start, every
    // other one pushed at a human roll or move with its faces, its player
    // and the cube of that moment.
    if (e > m_nLastPosition || m_isMove[e]) continue;
    if (!IsPlayablePosition(m_positions[e])) return false;
    // Entry 0 is exempt, as the start position has no roll.
    if (e > 0 && (m_dice[e][0] < 1 || m_dice[e][1] < 1 || m_turn[e] < 1 || !IsCubeValue(m_cubeValue[e]))) {
      return false;
    }
  }
  return true;
}
