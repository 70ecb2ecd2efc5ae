#pragma once
// Positions as the match runner keeps them: always seen from the side on roll
// (owner 1), mirrored after every turn.
#include "engine/board_points.h"

namespace matchrun {

BoardPoints StartPosition();
BoardPoints Mirror(const BoardPoints& bp);
int CheckersOnBoard(const BoardPoints& bp, int owner);
// Plays owner 1's steps on the position; false when a step does not fit it
// (no own checker on the source, or a target held by two or more opposing checkers).
bool ApplyMove(BoardPoints& bp, const ChosenMove& move);
bool SamePosition(const BoardPoints& a, const BoardPoints& b);

}  // namespace matchrun
