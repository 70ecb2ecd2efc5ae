#pragma once
// The one record of a checker move or of a single-die step of one. Its nine
// words are written to saved games as they stand, so their order is fixed.
#include <cstdint>

// The most pips one record can hold: a trip from the bar to the tray.
inline constexpr int kMaxRecordPips = 25;

struct MoveRecord {
  std::int32_t fromCol = 0;     // 0..11 a point, 12 the bar
  std::int32_t toCol = 0;       // 0..11 a point, 13 the tray
  std::int32_t fromRow = 0;     // 0 or 1
  std::int32_t toRow = 0;       // 0 or 1
  std::int32_t die = 0;         // pips played (the dice added up for a whole move)
  std::int32_t hit = 0;         // ends on a single opposing checker
  std::int32_t inUse = 0;       // a list of records ends at the first 0
  std::int32_t playerKind = 0;  // 1 human, 2 computer
  std::int32_t stepNo = 0;      // step within its move, from 1

  void Assign(const MoveRecord& other) { *this = other; }
  void Clear() { *this = MoveRecord{}; }
  // Cells of the grid, at most a whole trip's pips either way (player 2's
  // computer steps are negative), flags, a mover's kind and a step number,
  // as play writes them. A saved game's records are checked with it.
  bool IsWithinLimits() const {
    const auto in = [](std::int32_t v, int low, int high) { return v >= low && v <= high; };
    return in(fromCol, 0, 13) && in(toCol, 0, 13) && in(fromRow, 0, 1) && in(toRow, 0, 1) &&
           in(die, -kMaxRecordPips, kMaxRecordPips) && in(hit, 0, 1) && in(inUse, 0, 1) &&
           in(playerKind, 0, 3) && in(stepNo, 0, 4);
  }
  friend bool operator==(const MoveRecord&, const MoveRecord&) = default;
};

static_assert(sizeof(MoveRecord) == 36);
