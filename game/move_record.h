#pragma once
// The one record of a checker move or of a single-die step of one. Its nine
// words are written to saved games as they stand, so their order is fixed.
#include <cstdint>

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
  friend bool operator==(const MoveRecord&, const MoveRecord&) = default;
};

static_assert(sizeof(MoveRecord) == 36);
