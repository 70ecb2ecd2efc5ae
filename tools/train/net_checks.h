#pragma once
// Checks of a finished network on positions it has not been trained on:
// whether its four outputs hang together, agree with how games really end,
// with the mirror image of each position, and with finished games, and
// whether the cube decisions built on them stay numbers.
#include <cstdint>
#include <string>

#include "neural/guru_network.h"

namespace train {

struct NetReport {
  int positions = 0;
  double meanSumError = 0.0;       // mean |o0 + o2 - 1|
  double gammonsBelowWins = 0.0;   // share of positions with o1 <= o0 and o3 <= o2
  double calibrationWorst = 0.0;   // largest |mean o0 - observed wins| over well-filled bins
  double mirrorMean = 0.0;         // mean largest |net(s) - swapped net(mirror(s))|
  int finishedPositions = 0;       // afterstates in which the side that moved has all off
  double finishedMinWin = 1.0;     // their smallest o0
  int cubeQuestions = 0;
  int cubeNotANumber = 0;          // match-equity tables or cube windows holding a value that is not a number

  std::string Format() const;
};

// Plays `games` games of the network against itself on dice from seed and
// checks every position of them.
NetReport CheckNetwork(const GuruNetwork& net, int games, std::uint64_t seed);

}  // namespace train
