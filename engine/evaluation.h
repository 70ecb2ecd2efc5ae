#pragma once
// The classic player's static judgement of a position, without lookahead.
//
// Scores are for the side named by the direction (+1 player 1, -1 player 2),
// which is the side that has just moved; the other side is on roll. Every sum
// is a signed 32-bit integer and every division truncates toward zero.
#include <cstdint>

#include "engine/engine_board.h"

// The opposing blockade that a checker on each index faces.
struct BlockadeEntry {
  std::int32_t value;     // accumulated strength of the blocking points from the nearest on
  std::int32_t distance;  // pips to the nearest blocking point
};

struct BlockadeProfile {
  BlockadeEntry entries[26];
  std::int32_t longestRun;     // the owner's longest run of consecutive blocking points
  std::int32_t averageHeight;  // 10 x the average height of the owner's blocking points
};

// Score for the side named by direction: -1499..1499, or a finished game's
// +-1300 (single), +-1400 (gammon), +-1500 (backgammon).
std::int32_t EvaluatePosition(const EngineBoard& board, std::int32_t direction, std::int32_t style);

// The side's winning chance in percent, 1..99. Only for games not yet over.
std::int32_t EvaluateWinChance(const EngineBoard& board, std::int32_t direction, std::int32_t style);

// The mapping of a cost difference to a winning chance in percent.
std::int32_t WinChanceFromDifference(std::int32_t difference);

// 1 when the sides have passed each other, else 0.
std::int32_t IsRace(const EngineBoard& board);

// Weighted number of shots at a blot of that player on index blot.
std::int32_t ShotsOnBlotPlayer1(const EngineBoard& board, std::int32_t blot);
std::int32_t ShotsOnBlotPlayer2(const EngineBoard& board, std::int32_t blot);

// Fill the profile made by that player's blocking points (the one the other
// player's checkers face) and return 10 x their average height (0 for none).
std::int32_t BuildBlockadePlayer2(const EngineBoard& board, std::int32_t style);
std::int32_t BuildBlockadePlayer1(const EngineBoard& board, std::int32_t style);

// The profile made by player 1's (owner 1) or player 2's (owner 2) points, as
// the last build left it.
const BlockadeProfile& BlockadeProfileOf(std::int32_t owner);
