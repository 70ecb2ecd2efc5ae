#pragma once
// The computer players the match runner can seat, and how each one answers.
#include <string>

#include "engine/board_points.h"

namespace matchrun {

struct SeatedPlayer {
  enum Kind { Level, ClassicRow, Neural };
  Kind kind = Level;
  int value = 0;  // the level (0..5) or the search parameter row (0..5)

  std::string Name() const;
};

// "level:N" (N 0..5, the engine's level with its neural share), "classic:N"
// (the classic path alone at level N: row N of the search parameters, the
// level's pick among the best, the classic cube rules), "neural".
bool ParsePlayer(const std::string& text, SeatedPlayer* out);

// Owner 1 of the position is the player deciding. Dice as the game passes them
// after a roll: lower die first.
ChosenMove ChooseMoveFor(const SeatedPlayer& p, const BoardPoints& bp, int d0, int d1);
bool DoubleFor(const SeatedPlayer& p, const BoardPoints& bp, int ownAway, int oppAway, int cube);
bool TakeFor(const SeatedPlayer& p, const BoardPoints& bp, int ownAway, int oppAway, int cube);

}  // namespace matchrun
