#pragma once
// The evaluation's view of a board: one bit per index for each kind of stack,
// read in one pass, so that the terms walk only the occupied places and count
// points and blots with bit operations instead of a test per index.
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/engine_board.h"
#if defined(BG_ENGINE_SSE2)
#include <emmintrin.h>
#endif

namespace evaluation_detail {

// Bits lo..hi (0 <= lo, hi <= 31); none when hi < lo.
constexpr std::uint32_t Bits(int lo, int hi) {
  if (hi < lo) return 0;
  return static_cast<std::uint32_t>((std::uint64_t{2} << hi) - (std::uint64_t{1} << lo));
}

// Counts the bits without a library call where the target has no
// population-count instruction.
constexpr int PopCount(std::uint32_t x) {
#if defined(__POPCNT__)
  return std::popcount(x);
#else
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int>((x * 0x01010101u) >> 24);
#endif
}

// Bit i of a 26-bit mask to bit 25 - i.
constexpr std::uint32_t Mirror26(std::uint32_t x) {
  x = ((x >> 1) & 0x55555555u) | ((x & 0x55555555u) << 1);
  x = ((x >> 2) & 0x33333333u) | ((x & 0x33333333u) << 2);
  x = ((x >> 4) & 0x0F0F0F0Fu) | ((x & 0x0F0F0F0Fu) << 4);
  x = ((x >> 8) & 0x00FF00FFu) | ((x & 0x00FF00FFu) << 8);
  x = (x >> 16) | (x << 16);
  return x >> 6;
}

// One side's stacks in one frame of reference.
struct SideBits {
  std::uint32_t occupied;  // any checker (the bars included)
  std::uint32_t points;    // 2 or more
  std::uint32_t blots;     // exactly 1
};

// Player 1's checkers are read from indices 0..24 and player 2's from 1..25:
// a wrongly signed bar count is not a checker of either side.
struct BoardBits {
  SideBits side1, side2;      // indexed as on the board
  SideBits side1R, side2R;    // mirrored: index i of the board is bit 25 - i
  alignas(16) std::uint8_t count[32];  // checkers on each index, whichever side
  std::int32_t onBoard1, onBoard2;
  std::int32_t rear1, rear2;  // 25 / 0 when the side has none
};

inline void FinishBoardBits(BoardBits& v, std::uint32_t positive, std::uint32_t negative,
                            std::uint32_t points, std::uint32_t blots) {
  const std::uint32_t mine1 = positive & Bits(0, 24);
  const std::uint32_t mine2 = negative & Bits(1, 25);
  v.side1 = {mine1, mine1 & points, mine1 & blots};
  v.side2 = {mine2, mine2 & points, mine2 & blots};
  v.side1R = {Mirror26(v.side1.occupied), Mirror26(v.side1.points), Mirror26(v.side1.blots)};
  v.side2R = {Mirror26(v.side2.occupied), Mirror26(v.side2.points), Mirror26(v.side2.blots)};
  if (positive & ~mine1) v.onBoard1 -= v.count[25];
  if (negative & ~mine2) v.onBoard2 -= v.count[0];
  v.rear1 = mine1 ? std::countr_zero(mine1) : 25;
  v.rear2 = mine2 ? 31 - std::countl_zero(mine2) : 0;
}

#if defined(BG_ENGINE_SSE2)
inline BoardBits ReadBoard(const EngineBoard& board) {
  BoardBits v;
  alignas(16) std::int8_t cells[32] = {};
  std::memcpy(cells, board.points, sizeof board.points);
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_set1_epi8(1);
  std::uint32_t masks[4] = {0, 0, 0, 0};
  std::int32_t sums[2] = {0, 0};
  for (int half = 0; half < 2; ++half) {
    const __m128i c = _mm_load_si128(reinterpret_cast<const __m128i*>(cells + 16 * half));
    const __m128i positive = _mm_cmpgt_epi8(c, zero);
    const __m128i negative = _mm_cmpgt_epi8(zero, c);
    const __m128i n = _mm_sub_epi8(_mm_xor_si128(c, negative), negative);
    _mm_store_si128(reinterpret_cast<__m128i*>(v.count + 16 * half), n);
    const int shift = 16 * half;
    masks[0] |= static_cast<std::uint32_t>(_mm_movemask_epi8(positive)) << shift;
    masks[1] |= static_cast<std::uint32_t>(_mm_movemask_epi8(negative)) << shift;
    masks[2] |= static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(n, one))) << shift;
    masks[3] |= static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(n, one))) << shift;
    const __m128i sum1 = _mm_sad_epu8(_mm_and_si128(n, positive), zero);
    const __m128i sum2 = _mm_sad_epu8(_mm_and_si128(n, negative), zero);
    sums[0] += _mm_cvtsi128_si32(sum1) + _mm_extract_epi16(sum1, 4);
    sums[1] += _mm_cvtsi128_si32(sum2) + _mm_extract_epi16(sum2, 4);
  }
  v.onBoard1 = sums[0];
  v.onBoard2 = sums[1];
  FinishBoardBits(v, masks[0], masks[1], masks[2], masks[3]);
  return v;
}
#else
inline BoardBits ReadBoard(const EngineBoard& board) {
  BoardBits v{};
  std::uint32_t positive = 0, negative = 0, points = 0, blots = 0;
  for (int i = 0; i < 26; ++i) {
    const int c = board[i];
    const int n = c < 0 ? -c : c;
    const std::uint32_t bit = 1u << i;
    v.count[i] = static_cast<std::uint8_t>(n);
    if (c > 0) {
      positive |= bit;
      v.onBoard1 += n;
    } else if (c < 0) {
      negative |= bit;
      v.onBoard2 += n;
    }
    if (n >= 2) points |= bit;
    if (n == 1) blots |= bit;
  }
  FinishBoardBits(v, positive, negative, points, blots);
  return v;
}
#endif

// Weighted shots at a blot on index blot, in a frame where the hitters move
// down towards it and their bar is index 25: hitters and ownPoints are masks
// in that frame; count holds the checkers by board index, which is the
// frame's index, or 25 minus it in the mirrored frame.
template <bool kMirrored>
std::int32_t ShotsInFrame(std::uint32_t hitters, std::uint32_t ownPoints,
                          const std::uint8_t* count, std::int32_t blot);

}  // namespace evaluation_detail
