#pragma once
// The classic engine reaches the neural player only through here: positions
// go over as GuruBoard (owner 1 is O, owner 2 is X, same indices), answers
// come back as ChosenMove with step kinds, hit flags and dice.
#include <cstdint>

#include "engine/board_points.h"
#include "engine/engine_board.h"
#include "neural/guru_records.h"

// Fills the adapter's GuruBoard from the position and returns it.
const GuruBoard& BuildGuruBoard(const BoardPoints& points);

// The neural player's move for owner 1 with the first two dice; the empty
// answer when the roll cannot be played or the request is refused. The
// answer stays valid until the next neural move request.
const ChosenMove& ChooseNeuralMove(const BoardPoints& points, const EngineDice& dice,
                                   int searchStyle);

// 1 when the neural verdict is to double (to take), else 0.
int NeuralShouldDouble(const BoardPoints& points, int ownAway, int oppAway, int cube);
int NeuralShouldTake(const BoardPoints& points, int ownAway, int oppAway, int cube);

// The pieces of the conversions, for their tests.
// The first n half-moves of `moves`, played from `before`, as steps.
ChosenMove ChosenMoveFromGuruMove(const GuruBoard& before, const GuruMove& moves, int n,
                                  std::int32_t d0, std::int32_t d1);
// The match the cube questions describe: an L-point match, L the larger away
// count, in which O needs ownAway and X oppAway.
void NeuralMatchFromAways(int ownAway, int oppAway, std::int32_t& matchLength,
                          std::int32_t (&scores)[2]);
