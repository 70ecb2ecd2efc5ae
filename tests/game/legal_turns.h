#pragma once
// The rules engine's legal turns for a roll on a game's grid, the order in
// which the board's rules accept a turn's steps one by one, and what a
// history entry should bring back.
#include <array>
#include <vector>

#include "engine/engine.h"
#include "tests/game/game_fixture.h"

namespace gametest {

struct LegalTurns {
  std::vector<MoveCandidate> turns;  // the longest, larger-die rule applied
  int playable = 0;
  int forced = 0;
};

// The turns of `player` on the game's grid (unmirrored) for the two faces.
LegalTurns ListTurns(const CBackGammonGame& game, int player, int face0, int face1);

// What a history entry stands for.
struct EntryState {
  BoardGrid board;
  int face0, face1;
  std::array<int, 7> unused;  // free dice per value
  int used;
  int player;
  int logMove;
  int cubeValue;
};

EntryState StateOf(CBackGammonGame& game);

// Every ordering of a turn's steps that the board's rules accept one by one
// from the game's present state; empty when none does.
// `scratch` is a game to try the orders on.
std::vector<MoveStep> EnterableOrder(const CBackGammonGame& game, const MoveCandidate& turn,
                                     GameFixture& scratch);

// Copies what the rules read (grid, roll, faces, kinds) into another game.
void CopyPlayState(const CBackGammonGame& from, CBackGammonGame& to);

// Engine point of a step's target for the board: 26 and -1 are the trays.
int ToFixturePoint(int player, int to);

}  // namespace gametest
