#pragma once
// The choice of owner 1's turn: by level between the neural and the classic
// player, and the one-ply classic answer the game reads after every roll.
#include "engine/engine.h"

// The classic answer: cleared and refilled by every classic move request.
extern ChosenMove g_classicAnswer;

// The computer's move and the hint: a draw against the level's neural share
// decides which player answers. EngineDice must already hold the request's dice.
const ChosenMove& ChooseMove(const BoardPoints& points);

// The classic half of ChooseMove: the level's search (one ply in a race) and
// the level's pick among the best candidates.
const ChosenMove& ChooseClassicPathMove(const BoardPoints& points);

// Always the classic player, one ply, the best candidate.
const ChosenMove& ChooseShallowClassicMove(const BoardPoints& points);

// Index into g_moveChoiceList of the candidate to play: the best above level 0,
// one of the five best at level 0.
int PickCandidateIndex();

// When only one die of a non-double with both dice present can be played and
// some candidate plays the larger, drops every candidate that does not; the
// rest keep their order. Returns how many were dropped.
int ApplyLargerDieRule(MoveList& list, const EngineDice& dice);

// One draw of the program's generator: 1..99, with 0 counted as 1.
int DrawPercent();
