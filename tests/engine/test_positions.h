#pragma once
// Small helpers for building engine positions in tests.
#include <cstdint>
#include <initializer_list>
#include <random>
#include <utility>

#include "engine/board_points.h"
#include "engine/engine_board.h"

namespace testpos {

// {index, signed count} pairs in the engine frame (player 2 negative).
EngineBoard Board(std::initializer_list<std::pair<int, int>> cells);
// The opening position, player 1 to move.
EngineBoard Opening();
BoardPoints ToPoints(const EngineBoard& board);
EngineDice Dice(int a, int b, int c = 0, int d = 0);
// The dice of a roll as the game passes them: {lower, higher, 0, 0} or {d, d, d, d}.
EngineDice Roll(int a, int b);

// A random legal position: 15 checkers a side (some possibly borne off or on
// the bar), no point held by both; mixes contact, blocked points, bar and
// bear-off positions.
EngineBoard RandomPosition(std::mt19937& rng);

// The position after playing a candidate's steps by the plain rules; false
// when one of its steps is not allowed.
bool PlayCandidate(const EngineBoard& board, int side, const MoveCandidate& candidate,
                   EngineBoard& out);

// True when the engine-wide point list of the side matches the board.
bool PointListMatches(const EngineBoard& board, int side);

}  // namespace testpos
