#pragma once
// The records in which the neural player receives a position and returns a
// move or a cube verdict. X, the first player, holds negative counts and O,
// the second player, positive ones.
#include <array>
#include <cstdint>

inline constexpr int kGuruBoardSize = 28;
inline constexpr int kGuruOBar = 0;        // O's men on the bar
inline constexpr int kGuruXBar = 25;       // X's men on the bar, negated
inline constexpr int kGuruXOff = 26;       // X's men borne off, negated
inline constexpr int kGuruOOff = 27;       // O's men borne off
inline constexpr int kGuruMenPerSide = 15;

// 0: O's bar; 1..24: the points (X negative, O positive); 25: X's bar
// (negated); 26: X borne off (negated); 27: O borne off.
using GuruBoard = std::array<std::int32_t, kGuruBoardSize>;

// The start position: X's men on 24 (2), 13 (5), 8 (3) and 6 (5), O's on
// 1 (2), 12 (5), 17 (3) and 19 (5).
inline constexpr GuruBoard kGuruStartBoard = [] {
  GuruBoard b{};
  b[24] = -2;
  b[13] = -5;
  b[8] = -3;
  b[6] = -5;
  b[1] = 2;
  b[12] = 5;
  b[17] = 3;
  b[19] = 5;
  return b;
}();

// Four (from, to) half-moves in the order played; unused pairs hold -100.
inline constexpr std::int32_t kGuruUnusedHalfMove = -100;
using GuruMove = std::array<std::int32_t, 8>;

enum GuruCubeResult : std::int32_t {
  GuruCubeNoVerdict = 0,
  GuruCubeNoDouble = 1,
  GuruCubeDouble = 2,
  GuruCubePass = 3,
  GuruCubeTake = 4,
};

enum GuruGameState : std::int32_t {
  GuruOrdinaryGame = 0,
  GuruCrawfordGame = 1,
  GuruPostCrawfordGame = 2,
};

// Side indices inside the engine.
inline constexpr int kGuruSideX = 0;
inline constexpr int kGuruSideO = 1;
