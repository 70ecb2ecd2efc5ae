#pragma once
// One game between two seated computer players, with or without the cube.
#include <cstdint>
#include <functional>
#include <random>

#include "engine/board_points.h"
#include "tools/matchrun/players.h"

namespace matchrun {

// The dice of a game, from their own generator so that two games on one seed
// see the same rolls whatever the players do.
class DiceStream {
 public:
  explicit DiceStream(std::uint64_t seed) : rng_(seed) {}
  int Next() { return static_cast<int>(rng_() % 6) + 1; }

 private:
  std::mt19937_64 rng_;
};

struct CubeState {
  bool enabled = false;
  int matchLength = 0;     // points needed to win the match
  int score[2] = {0, 0};   // per seat, before this game
  bool crawford = false;   // no doubling in this game
};

struct GameOutcome {
  int winner = -1;   // seat 0 or 1
  int result = 0;    // 1 single, 2 gammon, 3 backgammon (0 when a double was passed)
  int cube = 1;
  int points = 0;    // what the winner scores
  int turns = 0;
  bool passed = false;
  bool illegal = false;  // an answer that did not fit the position
};

struct TurnInfo {
  int seat;                 // the seat that moved
  BoardPoints before;       // seen from the mover (owner 1)
  int d0, d1;               // lower die first
  ChosenMove move;
  BoardPoints after;        // seen from the mover
};
using TurnObserver = std::function<void(const TurnInfo&)>;

// Seat s of players moves as owner 1 whenever it is on roll; the engine's own
// generator is seeded with engineSeed.
GameOutcome PlayGame(const SeatedPlayer players[2], DiceStream& dice, std::uint32_t engineSeed,
                     const CubeState& cube, const TurnObserver& observer = {});

}  // namespace matchrun
