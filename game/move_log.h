#pragma once
// The log of the current game: every roll with its dice and the number of dice
// it lets the mover play, and every single-die step played, with a cursor that
// the history commands move back and forward. Saved games hold it field by
// field in this order.
#include <cstdint>

#include "game/move_record.h"

class CArchive;

class CMoveLog {
 public:
  static constexpr int kRollRoom = 1000;    // rolls are numbered 1..999
  static constexpr int kRecordRoom = 4000;  // records 0..3999
  // The move cursor stays below the room, as saved games require.
  static constexpr int kLastRecord = kRecordRoom - 2;

  // Clears the records and both cursors; the per-roll arrays and the end
  // markers keep their contents until overwritten.
  void Reset();

  // Logs a roll; refused once the roll numbers are used up.
  bool AppendRoll(int lowerDie, int higherDie, int playable);
  // Logs a step at the cursor; refused when the log is full or the roll it
  // belongs to could not be logged.
  bool AppendStep(const MoveRecord& step);

  void StepBack();
  void StepForward();
  void GoToFirst();
  void GoToLast();

  // Puts the cursor after the first `humanMoves` human moves (and, with
  // passComputer, after the computer's records that follow them), and
  // counts again the records done in each roll up to there. The history
  // commands use it so that the cursor always matches the position shown.
  void SeekAfterHumanMoves(int humanMoves, bool passComputer);

  // The whole log as one block of the saved game.
  void Save(CArchive& ar) const;
  void Load(CArchive& ar);
  // The cursors and ends stand inside the arrays, the cursors not past the
  // ends; the logged rolls have dice 1..6 and 0..4 playable dice; every
  // record is one play can write.
  bool IsWithinLimits() const;

  // Nothing more goes into the log until the next reset.
  bool IsStopped() const { return m_bStopped; }
  void Stop() { m_bStopped = true; }
  // Logging goes on; the bounds are checked again at each append.
  void Resume() { m_bStopped = false; }

  std::int32_t lastRoll = 0;
  std::int32_t lastMove = 0;
  std::int32_t curRoll = 0;
  std::int32_t curMove = 0;
  std::uint16_t dice[kRollRoom][2] = {};
  MoveRecord moves[kRecordRoom];
  std::int16_t movesInRoll[kRollRoom] = {};
  std::uint16_t movesDone[kRollRoom] = {};

 private:
  static bool IsRoll(int roll) { return roll >= 0 && roll < kRollRoom; }
  static bool IsRecord(int record) { return record >= 0 && record < kRecordRoom; }
  bool IsComputerAt(int record) const { return IsRecord(record) && moves[record].playerKind == 2; }
  int StepNoAt(int record) const { return IsRecord(record) ? moves[record].stepNo : 0; }
  // Dice a record of the roll used: a non-double's step larger than both
  // dice (a bear-off with both) counts two.
  int DiceOfRecord(int record, int roll) const;
  void LowerDone(int roll);
  void RaiseDone(int roll);

  bool m_bStopped = false;
};
