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
// The same in the game already begun (a match's, say).
void MovingInThisGame(BoardViewStack& s, const std::vector<Stack>& stacks, int player, int face0, int face1);
// Player 1's turn of kPlay (3 and 1) played 20/23, 20/21, the roll all used.
void HumanDone(BoardViewStack& s);

// Games at the stages worth saving and enabling commands in.
// A human against the computer, the opening roll to come.
void AtTheStart(BoardViewStack& s);
// Player 1 of kPlay has hit player 2's blot onto the bar with the 3; the 1 is left.
void HitOnTheBar(BoardViewStack& s);
// Then the 1 played 20/21: the roll all used.
void PlayTheOne(BoardViewStack& s);
// Two humans in a match to 5: player 1 played a turn, player 2 doubled,
// player 1 took (the cube at 2, player 1's), then player 2 rolled 5 and 2.
// Every question is answered yes.
void DoubledAndOwned(BoardViewStack& s);
// Two humans, in a match to `matchTo` (none for 0): player 1 bears off the
// last checker. Every question is answered no.
void LastCheckerOff(BoardViewStack& s, int matchTo = 0);

}  // namespace viewtest
