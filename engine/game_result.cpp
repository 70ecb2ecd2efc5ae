#include "engine/engine.h"

GameResult GetGameResult(const BoardPoints& points) {
  std::int64_t onBoard1 = 0;
  std::int64_t onBoard2 = 0;
  int lowest1 = 25;  // owner 1's rearmost index
  int highest2 = 0;  // owner 2's rearmost index
  for (int i = 0; i < 26; ++i) {
    const PointEntry& entry = points.points[i];
    if (entry.owner == 1) {
      onBoard1 += entry.count;
      if (i < lowest1) lowest1 = i;
    } else if (entry.owner == 2) {
      onBoard2 += entry.count;
      highest2 = i;
    }
  }
  if (onBoard2 == 0) {
    if (onBoard1 < 15) return ResultSingle;
    // A checker on its bar or in the winner's home board.
    return lowest1 <= 6 ? ResultBackgammon : ResultGammon;
  }
  if (onBoard1 == 0) {
    if (onBoard2 < 15) return ResultSingle;
    return highest2 >= 19 ? ResultBackgammon : ResultGammon;
  }
  return ResultNone;
}
