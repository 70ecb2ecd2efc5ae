/*
 * Keeps the state of one roll and turn: NewRoll fills the dice and switches the player, then
 * UseDie and UnuseDie move the used flags and the count until IsAllUsed reports the turn as
 * played. SetBetweenTurns puts the roll into the waiting state in which the dice may be thrown
 * again. Layout works out where the arrows and markers go. Save and Load must run through the same
 * fields in the same order, IsWithinLimits checks loaded values, and TakeSavedState copies them
 * into another roll.
 */
#include "game/dice_roll.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "game/record_archive.h"

CDiceRoll::CDiceRoll() = default;

// The larger die goes first: 2 and 5 fill the slots as 5, 2, 0, 0, while 4 and 4 fill all four.
// NewRoll depends on this order to find the smaller die in slot 1.
void CDiceRoll::FillDice(int a, int b, std::int32_t used) {
  for (DieSlot& die : m_dice) die = DieSlot{};
  m_nDiceSpare[0] = m_nDiceSpare[1] = 0;
  m_nDiceCount = a == b ? 4 : 2;
  m_dice[0] = {std::max(a, b), used};
  m_dice[1] = {std::min(a, b), used};
  if (a == b) m_dice[2] = m_dice[3] = {a, used};
}

void CDiceRoll::NewRoll(int a, int b, int playable, int forced) {
  m_bMarkersHidden = 0;
  for (MoveRecord& record : m_moves) record.Clear();
  m_nPlayable = playable;
  m_nUsed = 0;
  m_bAllUsed = 0;
  m_bNoDieUsed = 1;
  // With nothing playable, every die starts as used.
  FillDice(a, b, playable == 0 ? 1 : 0);
  if (forced != 0) {
    // For 6 and 2, a forced 6 exceeds slot 1 and closes that slot, the 2; a forced 2 does not, and
    // closes slot 0, the 6.
    if (a != b && playable < 2) {
      // The die that cannot be played is marked used.
      m_dice[forced > m_dice[1].value ? 1 : 0].used = 1;
    } else if (a == b && playable < 4) {
      // Closes slots from the end: a double with two playable dice loses slots 3 and 2 and keeps 0
      // and 1.
      for (int i = 3; i >= std::max(playable, 0); --i) m_dice[i].used = 1;
    }
  }
  // The player is switched here, so callers must store the roller's opponent beforehand.
  if (m_nPlayer == 2) {
    m_nPlayer = 1;
    m_nDirection = 1;
  } else {
    m_nPlayer = 2;
    m_nDirection = -1;
  }
  m_bRollPending = 0;
  OnChanged();
}

// The used count equals the playable count, so IsAllUsed stays true. The forced value has no
// effect because every die is marked used anyway.
void CDiceRoll::SetRoll(int a, int b, int playable, int /*forced*/) {
  FillDice(a, b, 1);
  m_nPlayable = playable;
  m_nUsed = playable;
  m_bAllUsed = 1;
  m_bNoDieUsed = 0;
  m_nDirection = Direction();
  OnChanged();
}

// A step of player 2 may carry its die as a negative pip count.
void CDiceRoll::UseDie(int value, const MoveRecord* /*record*/) {
  value = std::abs(value);
  m_nUsed += 1;
  // For 5 and 2, a step of 7 exceeds both dice, closes both slots and counts as two.
  if (value > m_dice[0].value && value > m_dice[1].value) {
    // One step that uses both dice of a non-double at once.
    m_dice[0].used = 1;
    m_dice[1].used = 1;
    m_nUsed += 1;
  } else {
    // Only the first open slot of that value is closed, so a double keeps its other dice.
    for (DieSlot& die : m_dice) {
      if (!die.used && die.value == value) {
        die.used = 1;
        break;
      }
    }
  }
  m_bNoDieUsed = 0;
  OnChanged();
}

void CDiceRoll::UnuseDie(int value) {
  value = std::abs(value);
  m_nUsed -= 1;
  if (m_nUsed == 0) m_bNoDieUsed = 1;
  // Searching from slot 0 reopens a played die of a double before the trailing slots that NewRoll
  // closed as unplayable.
  for (DieSlot& die : m_dice) {
    if (die.used && die.value == value) {
      die.used = 0;
      break;
    }
  }
  OnChanged();
}

int CDiceRoll::DiceInUse() const { return std::clamp<int>(m_nDiceCount, 0, 4); }

int CDiceRoll::CountUnused(int value) const {
  const int wanted = std::abs(value);
  int count = 0;
  for (int i = 0; i < DiceInUse(); ++i) {
    if (!m_dice[i].used && m_dice[i].value == wanted) ++count;
  }
  return count;
}

// Compares the counts, not the flags of the slots, and refreshes m_bAllUsed. NewRoll leaves that
// field 0 even when nothing is playable, so ask this method instead of reading the field.
BOOL CDiceRoll::IsAllUsed() {
  m_bAllUsed = m_nUsed >= m_nPlayable ? 1 : 0;
  return m_bAllUsed;
}

void CDiceRoll::SetBetweenTurns() {
  m_bAllUsed = 1;
  m_bRollPending = 1;
  m_bMarkersHidden = 1;
  m_bNoDieUsed = 0;
  // Zero used of zero playable keeps IsAllUsed true when it recalculates.
  m_nUsed = 0;
  m_nPlayable = 0;
}

void CDiceRoll::Layout(const BoardGeometryTable& geometry, int x, int top, int bottom, int right,
                       int trayWidth, int trayHeight) {
  if (!IsSizeIndex(m_nSizeIndex)) return;
  const BoardGeometry& g = geometry[m_nSizeIndex];
  const int s = g.nMarkerSize;
  m_sizeIndication = {3 * g.nCheckerSize, g.nBorder};
  m_nMarkerSize = s;
  m_ptIndicationTop = {x, top};
  // The arrow picture is one border high, so it starts that far above the bottom edge.
  m_ptIndicationBottom = {x, bottom - g.nBorder};
  const double f = std::trunc(0.06 * trayWidth);
  // The markers sit in the middle band, of the tray's height, of the board.
  const int gapY = (trayHeight - 2 * s) / 3;
  // Half of the height left beside three tray heights. With top 0, bottom 340, tray height 100 and
  // markers of 20, gap and margin are both 20, putting the rows at 140 and 180.
  const int margin = ((bottom - top) - 3 * trayHeight) / 2;
  m_nMarkerY1 = top + trayHeight + margin + gapY;
  m_nMarkerY2 = m_nMarkerY1 + gapY + s;
  const int left = right - trayWidth + static_cast<int>(std::floor(f / 3));
  // Shares the leftover width among three gaps. A tray 110 wide with markers of 20 gives f 6 and
  // an inset of 1 on each side of a marker, so the gap is (110 - 44) / 3 = 22.
  const int gapX = (trayWidth - 2 * (s + 2 * static_cast<int>(std::floor(f / 4)))) / 3;
  m_nMarkerX1 = left + gapX;
  m_nMarkerX2 = left + 2 * gapX + s;
}

void CDiceRoll::Save(CArchive& ar) const {
  for (std::int32_t v : {m_nDiceCount, m_nUsed, m_nDirection, m_nPlayer, m_nFileWord, m_bMarkersHidden,
                         m_bNoDieUsed, m_bAllUsed, m_nPlayable, m_bRollPending}) {
    SaveWord(ar, v);
  }
  BlockWriter dice;
  for (const DieSlot& die : m_dice) {
    dice.Int32(die.value);
    dice.Int32(die.used);
  }
  for (std::int32_t v : m_nDiceSpare) dice.Int32(v);
  dice.WriteTo(ar);
  BlockWriter words;
  for (std::int32_t v : m_nFileWords) words.Int32(v);
  words.WriteTo(ar);
  BlockWriter records;
  for (const MoveRecord& m : m_moves) records.Record(m);
  records.WriteTo(ar);
}

void CDiceRoll::Load(CArchive& ar) {
  for (std::int32_t* v : {&m_nDiceCount, &m_nUsed, &m_nDirection, &m_nPlayer, &m_nFileWord,
                          &m_bMarkersHidden, &m_bNoDieUsed, &m_bAllUsed, &m_nPlayable, &m_bRollPending}) {
    LoadWord(ar, *v);
  }
  // Four slots of two 32-bit values and two spare values make 40 bytes.
  BlockReader dice(ar, 40);
  for (DieSlot& die : m_dice) {
    dice.Int32(die.value);
    dice.Int32(die.used);
  }
  for (std::int32_t& v : m_nDiceSpare) dice.Int32(v);
  BlockReader words(ar, 16);
  for (std::int32_t& v : m_nFileWords) words.Int32(v);
  BlockReader records(ar, 144);
  for (MoveRecord& m : m_moves) records.Record(m);
}

bool CDiceRoll::IsWithinLimits() const {
  const auto isFlag = [](std::int32_t v) { return v == 0 || v == 1; };
  // 0 before the first roll of the program.
  if (m_nDiceCount != 0 && m_nDiceCount != 2 && m_nDiceCount != 4) return false;
  // A value of 0 is no die: the slots past the roll, and those the history
  // brings back from a table of fewer dice.
  for (const DieSlot& die : m_dice) {
    if (die.value < 0 || die.value > 6 || !isFlag(die.used)) return false;
  }
  for (std::int32_t flag : {m_bMarkersHidden, m_bNoDieUsed, m_bAllUsed, m_bRollPending}) {
    if (!isFlag(flag)) return false;
  }
  for (const MoveRecord& record : m_moves) {
    if (!record.IsWithinLimits()) return false;
  }
  // A hint rebuilds the roll with nothing used, so taking back a move made
  // before it brings the used count below 0; a roll has at most four dice.
  return m_nPlayer >= 0 && m_nPlayer <= 2 && m_nDirection >= -1 && m_nDirection <= 1 && m_nPlayable >= 0 &&
         m_nPlayable <= 4 && m_nUsed >= -4 && m_nUsed <= 4;
}

// Plain assignment would also replace the window, size index, layout and bitmap handles, so the
// saved fields are copied singly. A field added to Save and Load must be added here too.
void CDiceRoll::TakeSavedState(const CDiceRoll& s) {
  std::copy(std::begin(s.m_dice), std::end(s.m_dice), m_dice);
  std::copy(std::begin(s.m_nDiceSpare), std::end(s.m_nDiceSpare), m_nDiceSpare);
  m_nDiceCount = s.m_nDiceCount;
  m_nUsed = s.m_nUsed;
  std::copy(std::begin(s.m_nFileWords), std::end(s.m_nFileWords), m_nFileWords);
  m_nDirection = s.m_nDirection;
  m_nPlayer = s.m_nPlayer;
  m_nFileWord = s.m_nFileWord;
  m_bMarkersHidden = s.m_bMarkersHidden;
  m_bNoDieUsed = s.m_bNoDieUsed;
  m_bAllUsed = s.m_bAllUsed;
  m_bRollPending = s.m_bRollPending;
  std::copy(std::begin(s.m_moves), std::end(s.m_moves), m_moves);
  m_nPlayable = s.m_nPlayable;
}
