#pragma once
// The computer's doubling decisions for owner 1: by a draw against the level's
// share the neural player answers, otherwise a classic rule on the match score
// and the classic win chance.
#include "engine/engine.h"

// The classic rules. ownAway belongs to owner 1, the side that decides.
int DecideDouble(const BoardPoints& points, int ownAway, int oppAway, int cube);
int DecideTake(const BoardPoints& points, int ownAway, int oppAway, int cube);

// The share of cube decisions handed to the neural player at a level.
int CubeShareAtLevel(int level);
