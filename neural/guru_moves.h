#pragma once
// The neural player's own legal-move generator: every order of half-moves is
// generated, then the dice rules and a duplicate test shrink the list.
#include <array>
#include <cstdint>
#include <memory>

#include "neural/guru_records.h"

// Room for the worst case: four half-moves, each from at most 15 places.
inline constexpr int kGuruMoveCapacity = 15 * 15 * 15 * 15;
// A die moves at most one man from each of 15 places, or one from the bar.
inline constexpr int kGuruMaxHalfMovesPerDie = 16;

using GuruHalfMovePairs = std::array<std::array<std::int32_t, 2>, kGuruMaxHalfMovesPerDie>;

struct GuruGameStatus {
  std::int32_t notOver = 0;
  std::int32_t allHome[2] = {0, 0};  // per side, 0 X, 1 O
  std::int32_t bar[2] = {0, 0};      // X's bar entry (<= 0), O's bar entry (>= 0)
  std::int32_t winType[2] = {0, 0};  // 0 none, 1 single, 2 gammon, 3 backgammon
};

struct GuruMoveList {
  // Per generated move: its half-moves, and its kind: the number of
  // half-moves (plus 1000 when it ends the game) while generating; after the
  // filters the number of half-moves of a kept move, 0 for a dropped one.
  std::array<GuruMove, kGuruMoveCapacity> halfMoves;
  std::array<std::int32_t, kGuruMoveCapacity> kind;
  // The indices of the kept moves, in list order.
  std::array<std::int32_t, kGuruMoveCapacity> kept;
  std::int32_t generated = 0;

  // The position each move leads to, for the duplicate test.
  std::array<std::array<std::int8_t, 32>, kGuruMoveCapacity> finalPosition;
  std::array<std::int32_t, 2 * 65536> hashSlots;
};

void GuruGetGameStatus(const GuruBoard& board, GuruGameStatus& status);

// Append the single half-moves of one die; `last` is the index of the last
// pair, -1 for an empty list.
void GuruGenBarEntries(int side, const GuruBoard& board, int die, int& last, GuruHalfMovePairs& pairs);
void GuruGenBearOffs(int side, const GuruBoard& board, int die, int& last, GuruHalfMovePairs& pairs);
void GuruGenPlainMoves(int side, const GuruBoard& board, int die, int& last, GuruHalfMovePairs& pairs);

void GuruMakeMove(int n, int side, const GuruMove& halfMoves, GuruBoard& board);
void GuruMakeMoveOnCopy(int n, int side, const GuruBoard& source, const GuruMove& halfMoves,
                        GuruBoard& target);

// Fills the list for side (0 X, 1 O) and the roll; count is the number of
// kept moves minus 1, -1 when the roll cannot be played.
void GuruGenerateMoves(int side, const GuruBoard& board, int die1, int die2, GuruMoveList& list,
                       int& count);

std::unique_ptr<GuruMoveList> GuruNewMoveList();
