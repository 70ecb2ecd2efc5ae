#pragma once
// Plays a series of games or matches between two players and sums them up.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/matchrun/game_play.h"
#include "tools/matchrun/players.h"

namespace matchrun {

struct RunConfig {
  SeatedPlayer a, b;
  int units = 100;        // games (cubeless) or matches
  int matchLength = 0;    // 0: cubeless single games; N: matches to N with the cube
  bool crawford = true;
  std::uint64_t seed = 1;
  int workers = 1;        // separate processes: the engines are not reentrant
  bool progress = true;
};

// One unit's outcome, seen from player A.
struct UnitResult {
  std::int32_t unit = 0;
  std::int32_t aPoints = 0;   // cubeless: points won (+) or lost (-); match: +1 or -1
  std::int32_t games = 0;
  std::int32_t aWins = 0, bWins = 0;
  std::int32_t aGammons = 0, bGammons = 0;        // gammons not counting backgammons
  std::int32_t aBackgammons = 0, bBackgammons = 0;
  std::int32_t illegal = 0;
  std::int32_t turns = 0;
};

// Unit i: pair i/2 on the same dice, seats swapped in odd units.
UnitResult PlayUnit(const RunConfig& cfg, int unit, const TurnObserver& observer = {});

// A mean per unit whose standard error is taken over the pairs of units on
// the same dice, since the two games of a pair are not independent.
class PairedMean {
 public:
  void Add(int unit, double value);
  double Mean() const;
  double StdError() const;

 private:
  std::vector<double> pairSum_;
  std::vector<int> pairUnits_;
};

struct Summary {
  long units = 0, games = 0;
  PairedMean points;    // A's points per unit
  PairedMean unitWins;  // 1 when A won the unit (game or match), else 0
  long aWins = 0, bWins = 0, aGammons = 0, bGammons = 0, aBackgammons = 0, bBackgammons = 0;
  long illegal = 0, turns = 0;

  void Add(const UnitResult& r);
  std::string Format(const RunConfig& cfg) const;
};

// Runs every unit over cfg.workers processes and returns the sum.
Summary Run(const RunConfig& cfg);

}  // namespace matchrun
