#pragma once
// An independent reference for the test suite, written from the plain rules
// of backgammon rather than from the engine's algorithm: it tries every free
// die on every checker in every order, keeps the turns that use as many dice
// as possible and, when only one die of a non-double can be played, the
// larger one where that is possible.
#include <array>
#include <cstdint>
#include <vector>

namespace oracle {

// Engine frame: 0 player 1's bar, 1..24 points (player 1 positive, player 2
// negative), 25 player 2's bar. Borne-off checkers are not stored.
using Board = std::array<std::int8_t, 26>;

// A position packed for fast sorting and comparison.
struct Key {
  std::uint64_t w[4];
  friend bool operator==(const Key&, const Key&) = default;
  friend auto operator<=>(const Key&, const Key&) = default;
};
Key Pack(const Board& board);

struct TurnSet {
  int maxDice = 0;                  // dice the longest turns use
  std::vector<Key> finals;          // distinct final positions, sorted
  // steps[from][target + 6]: some step of a kept turn goes from there to the
  // raw target (from + die * direction, off-board targets included).
  bool steps[26][38] = {};
  bool HasStep(int from, int target) const {
    return from >= 0 && from <= 25 && target >= -6 && target <= 31 && steps[from][target + 6];
  }
};

// `dice`: the free dice, 0 for an absent one (e.g. {3, 5, 0, 0}, {2, 2, 2, 2},
// {4, 0, 0, 0}). Side 1 or 2.
void LegalTurns(const Board& board, int side, const std::array<int, 4>& dice, TurnSet& out);

// Plays one step of the side on the board by the plain rules; false (and the
// board untouched) when the step is not allowed.
bool PlayStep(Board& board, int side, int from, int die);

}  // namespace oracle
