/*
 * Keeps a game's rolls and single-die steps in fixed arrays and moves a cursor, curRoll and
 * curMove, through them. Appending writes at the cursor and pulls the end marker to it, so play
 * resumed after a step back overwrites what followed. movesDone counts how far each roll has been
 * played, and the stepping code adjusts it along with curMove. Load takes values as they come;
 * IsWithinLimits is the separate check of their ranges.
 */
#include "game/move_log.h"

#include <algorithm>
#include <cstdlib>

#include "game/record_archive.h"

namespace {
// A logged roll always has room for the longest play of a double.
constexpr int kStepsPerRoll = 4;
}  // namespace

void CMoveLog::Reset() {
  for (MoveRecord& record : moves) record.Clear();
  curRoll = 0;
  curMove = 0;
  m_bStopped = false;
}

bool CMoveLog::AppendRoll(int a, int b, int playable) {
  if (m_bStopped) return false;
  // Four more records must fit, so that a double can be logged in full: at curMove 3995 its steps
  // fill 3995 to 3998 and leave the cursor at 3999, still below the room. A refusal stops the log,
  // so later steps cannot land under the wrong roll.
  if (curRoll < 0 || !IsRoll(curRoll + 1) || curMove < 0 || curMove + kStepsPerRoll > kLastRecord + 1) {
    m_bStopped = true;
    return false;
  }
  curRoll += 1;
  lastRoll = curRoll;
  movesInRoll[curRoll] = static_cast<std::int16_t>(playable);
  movesDone[curRoll] = 0;
  dice[curRoll][0] = static_cast<std::uint16_t>(std::min(a, b));
  dice[curRoll][1] = static_cast<std::uint16_t>(std::max(a, b));
  return true;
}

bool CMoveLog::AppendStep(const MoveRecord& step) {
  if (m_bStopped) return false;
  if (curMove < 0 || curMove > kLastRecord || !IsRoll(curRoll)) {
    m_bStopped = true;
    return false;
  }
  moves[curMove].Assign(step);
  curMove += 1;
  RaiseDone(curRoll);
  // The end follows the cursor, dropping steps that had been taken back.
  lastMove = curMove;
  return true;
}

void CMoveLog::LowerDone(int roll) {
  // Stopping at 0 keeps the unsigned count from wrapping to 65535.
  if (IsRoll(roll) && movesDone[roll] > 0) movesDone[roll] -= 1;
}

void CMoveLog::RaiseDone(int roll) {
  if (IsRoll(roll) && movesDone[roll] < UINT16_MAX) movesDone[roll] += 1;
}

void CMoveLog::StepBack() {
  if (curMove <= 0 || !IsRoll(curRoll)) return;
  curMove -= 1;
  if (movesDone[curRoll] != 0) {
    movesDone[curRoll] -= 1;
  } else {
    curRoll -= 1;  // the record belongs to the roll before
  }
  // Whole computer rolls are passed over.
  while (IsComputerAt(curMove) && curRoll >= 0) {
    // The cursor already stands on the roll's last record, so taking off the full number lands
    // just before the roll: with human records 0 and 1 and computer records 2 and 3, it goes from
    // 3 to 1.
    for (int i = 0; i < movesInRoll[curRoll] && curMove > 0; ++i) {
      curMove -= 1;
      LowerDone(curRoll);
    }
    curRoll -= 1;
  }
  // When the computer opened, record 0 stays a computer record, and the loop ends only with
  // curRoll at -1.
  if (curRoll < 0) curRoll = 0;
  // A roll entered from behind still counts as full, so the step taken back is subtracted here: in
  // the example above movesDone[1] goes from 2 to 1.
  if (movesDone[curRoll] == movesInRoll[curRoll]) LowerDone(curRoll);
  // Back to the first step of the move.
  for (int n = StepNoAt(curMove); n > 1 && curMove > 0; --n) {
    curMove -= 1;
    LowerDone(curRoll);
  }
}

void CMoveLog::StepForward() {
  if (curMove >= lastMove || !IsRoll(curRoll)) return;
  curMove += 1;
  if (movesDone[curRoll] >= movesInRoll[curRoll]) {
    if (curRoll < lastRoll && IsRoll(curRoll + 1)) curRoll += 1;
  } else {
    movesDone[curRoll] += 1;
  }
  // The later steps of the same move.
  while (StepNoAt(curMove) > 1 && curMove < lastMove) {
    curMove += 1;
    RaiseDone(curRoll);
  }
  // Whole computer rolls are passed over.
  while (IsComputerAt(curMove) && curMove < lastMove && curRoll < lastRoll && IsRoll(curRoll + 1)) {
    curRoll += 1;
    for (int i = 0; i < movesInRoll[curRoll] && curMove < lastMove; ++i) {
      curMove += 1;
      RaiseDone(curRoll);
    }
  }
}

void CMoveLog::GoToFirst() {
  const bool humanOpened = moves[0].playerKind == 1;
  curRoll = humanOpened ? 1 : 2;
  // The cursor stands before the first human move: after the computer's
  // opening records when the computer opened.
  const int opening = humanOpened ? 0 : std::max<int>(0, movesInRoll[1]);
  curMove = std::clamp(opening, 0, std::max(0, lastMove));
  if (!humanOpened) movesDone[1] = static_cast<std::uint16_t>(curMove);
  movesDone[curRoll] = 0;
}

int CMoveLog::DiceOfRecord(int record, int roll) const {
  const int lower = dice[roll][0];
  const int higher = dice[roll][1];
  // With dice 3 and 5, a step of 8 counts two and a step of 5 counts one. The sign is dropped
  // because player 2's computer steps are negative.
  return lower != higher && std::abs(moves[record].die) > higher ? 2 : 1;
}

void CMoveLog::SeekAfterHumanMoves(int humanMoves, bool passComputer) {
  const int end = std::clamp<int>(lastMove, 0, kRecordRoom);
  const int lastLogged = std::clamp<int>(lastRoll, 0, kRollRoom - 1);
  for (std::uint16_t& done : movesDone) done = 0;
  int record = 0;
  int roll = std::min(1, lastLogged);
  int diceInRoll = 0;
  int moveCount = 0;
  const auto rollIsFull = [&] { return diceInRoll >= movesInRoll[roll]; };
  while (record < end) {
    const MoveRecord& m = moves[record];
    const bool computer = m.playerKind == 2;
    const bool startsHumanMove = !computer && m.stepNo <= 1;
    // A later step of a human move is no stopping place, so a move is not split. With fewer human
    // moves logged than asked for, the walk runs to the end.
    if (moveCount == humanMoves && (startsHumanMove || (computer && !passComputer))) break;
    // This is a loop because a roll without playable dice is full at once and has to be passed
    // too.
    while (rollIsFull() && roll < lastLogged) {
      roll += 1;
      diceInRoll = 0;
    }
    diceInRoll += DiceOfRecord(record, roll);
    RaiseDone(roll);
    if (startsHumanMove) moveCount += 1;
    record += 1;
  }
  // At the first position of a turn the cursor is in the roll being played.
  if (passComputer) {
    while (rollIsFull() && roll < lastLogged) {
      roll += 1;
      diceInRoll = 0;
    }
  }
  curMove = record;
  curRoll = roll;
}

void CMoveLog::GoToLast() {
  curRoll = std::clamp<std::int32_t>(lastRoll, 0, kRollRoom - 1);
  curMove = std::clamp<std::int32_t>(lastMove, 0, kRecordRoom);
}

void CMoveLog::Save(CArchive& ar) const {
  BlockWriter block;
  for (std::int32_t v : {lastRoll, lastMove, curRoll, curMove}) block.Int32(v);
  for (const auto& roll : dice) {
    block.UInt16(roll[0]);
    block.UInt16(roll[1]);
  }
  for (const MoveRecord& record : moves) block.Record(record);
  for (std::int16_t n : movesInRoll) block.Int16(n);
  for (std::uint16_t n : movesDone) block.UInt16(n);
  block.WriteTo(ar);
}

void CMoveLog::Load(CArchive& ar) {
  // The size is 16 bytes for the cursors and ends, 4000 for the dice, 4000 records of 36, and 2000
  // for each count array. A short block throws here, before a field has changed.
  BlockReader block(ar, 152016);
  for (std::int32_t* v : {&lastRoll, &lastMove, &curRoll, &curMove}) block.Int32(*v);
  for (auto& roll : dice) {
    block.UInt16(roll[0]);
    block.UInt16(roll[1]);
  }
  for (MoveRecord& record : moves) block.Record(record);
  for (std::int16_t& n : movesInRoll) block.Int16(n);
  for (std::uint16_t& n : movesDone) block.UInt16(n);
  m_bStopped = false;
}

bool CMoveLog::IsWithinLimits() const {
  if (!(curRoll >= 0 && curRoll <= lastRoll && lastRoll < kRollRoom && curMove >= 0 && curMove <= lastMove &&
        lastMove < kRecordRoom)) {
    return false;
  }
  for (int roll = 0; roll < kRollRoom; ++roll) {
    // Every roll up to the last one logged has two dice; the others are 0
    // or left from an earlier game.
    const int low = roll >= 1 && roll <= lastRoll ? 1 : 0;
    for (std::uint16_t die : dice[roll]) {
      if (die < low || die > 6) return false;
    }
    if (movesInRoll[roll] < 0 || movesInRoll[roll] > 4) return false;
  }
  for (const MoveRecord& record : moves) {
    if (!record.IsWithinLimits()) return false;
  }
  return true;
}
