#pragma once
// The positions and human moves of the current game, for Take back, Replay,
// Go to Start and Go to End. Entry 0 is the start position; each human roll
// with a move adds a position entry, each move a move entry and the position
// after it. Saved games hold every member but the stop flag, in this order.
#include <cstdint>

#include "game/board_grid.h"
#include "game/move_record.h"

class CArchive;

class CGameHistory {
 public:
  static constexpr int kEntryRoom = 400;
  // A push clears this many entries after the new one.
  static constexpr int kClearAhead = 5;

  CGameHistory();

  void SetStartPosition();
  // Both refuse (and stop recording until the next start or navigation)
  // when the entry would not fit: a move needs room for itself and for the
  // position after it.
  bool PushPosition(const BoardGrid& grid, int face0, int face1, int player, int playable,
                    int forcedDie);
  bool PushMove(const MoveRecord& record);
  void MarkTurnEnd();
  // Whether a move and the position after it can still be recorded.
  bool HasRoomForMove() const;
  bool IsStopped() const { return m_bStopped; }
  void Stop() { m_bStopped = true; }
  void Resume() { m_bStopped = false; }

  MoveRecord TakeBack();
  MoveRecord Replay();
  MoveRecord GoToFirst();
  MoveRecord GoToLast();
  const BoardGrid& GetCurrentPosition() const;

  // Every member but the stop flag, in the order of the saved game.
  void Save(CArchive& ar) const;
  void Load(CArchive& ar);
  // Indices inside the arrays; every recorded position one play can go on
  // from, with the faces of a die, its player and a cube value; the flags,
  // counts, dice and records of every entry as play writes them.
  bool IsWithinLimits() const;

  // The entry index kept inside the arrays.
  static int Clamp(int entry);
  static bool IsEntry(int entry) { return entry >= 0 && entry < kEntryRoom; }

  std::int32_t m_nCurrent = 0;
  std::int32_t m_nFileWord1 = 0;
  std::int32_t m_nLastMove = 0;
  std::int32_t m_nLastPosition = 0;
  std::int32_t m_nFileWord2 = 0;
  BoardGrid m_positions[kEntryRoom] = {};
  std::uint16_t m_dice[kEntryRoom][2] = {};
  std::uint16_t m_turn[kEntryRoom] = {};
  MoveRecord m_moves[kEntryRoom];
  MoveRecord m_currentMove;
  std::uint16_t m_cubeOwner[kEntryRoom] = {};
  std::uint16_t m_cubeValue[kEntryRoom] = {};
  std::uint16_t m_isMove[kEntryRoom] = {};
  std::uint16_t m_turnEnd[kEntryRoom] = {};
  std::uint16_t m_playable[kEntryRoom] = {};
  std::uint16_t m_forcedDie[kEntryRoom] = {};
  std::int32_t m_diceTable[8] = {};

 private:
  void ClearAhead();
  bool m_bStopped = false;
};
