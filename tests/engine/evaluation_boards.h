#pragma once
// Positions for the evaluation and search tests, written as index:count pairs
// with player 2's counts negative.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "engine/engine_board.h"

inline EngineBoard BoardOf(std::initializer_list<std::pair<int, int>> stacks) {
  EngineBoard board{};
  for (const auto& [index, count] : stacks) board[index] = static_cast<std::int8_t>(count);
  return board;
}

inline EngineBoard OpeningBoard() {
  return BoardOf({{1, 2}, {12, 5}, {17, 3}, {19, 5}, {24, -2}, {13, -5}, {8, -3}, {6, -5}});
}

// The same position seen from the other side: index i to 25 - i, signs exchanged.
inline EngineBoard Mirrored(const EngineBoard& board) {
  EngineBoard mirrored{};
  for (int i = 0; i < 26; ++i) mirrored[25 - i] = static_cast<std::int8_t>(-board[i]);
  return mirrored;
}
