#pragma once
// Playing on the board's view as a person does: presses and releases on the
// cells, and games brought to a human's turn with the faces wanted.
#include <vector>

#include "tests/app/board_view_stack.h"

namespace viewtest {

// Player 1 with a blot's reach: from 10 a 3 hits player 2's blot on 13.
extern const std::vector<Stack> kPlay;

LPARAM At(POINT p);
void Press(BoardViewStack& s, POINT p);
// The pointer carried there with the button held, and the button let go.
void Release(BoardViewStack& s, POINT p);
POINT PointOf(BoardViewStack& s, int player, int point);

// A game between two humans, `player` to move with the faces thrown, in the position.
void Moving(BoardViewStack& s, const std::vector<Stack>& stacks, int player, int face0, int face1);
// Player 1's turn of kPlay (3 and 1) played 20/23, 20/21, the roll all used.
void HumanDone(BoardViewStack& s);

}  // namespace viewtest
