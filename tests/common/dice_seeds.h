#pragma once
// What the dice timer throws from a seed, found by running the dice's own
// algorithm again on the program's random generator, and the seed (a tick
// count) at which a roll throws two chosen faces.
#include <cstdint>
#include <vector>

#include "platform/core/win_types.h"

namespace dicetest {

// What the dice timer throws from a seed, by the order of the draws: at
// the roll the tumble of die 0 then die 1; at each tick, for each die still
// tumbling, one draw for its sound, one thrown away, then its step.
struct ThrownDice {
  int face0 = 0, face1 = 0;
  int ticks = 0;                 // ticks until both have landed
  std::vector<bool> evenSounds;  // the sound draws, in order: even or not
  std::uint32_t stateAfter = 0;  // the generator's state once both have landed
};
ThrownDice PredictRoll(DWORD seed, bool animated = true);
// The first tick count at or after `from` whose roll throws the two faces.
DWORD SeedFor(int face0, int face1, DWORD from, bool animated = true);

}  // namespace dicetest
