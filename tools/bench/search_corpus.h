/*
 * Replays stored backgammon positions through the engine's search and reduces the outcome to two
 * numbers that can be compared between builds. A table row becomes a board and a set of dice, the
 * random generator is seeded from the row's place, and the search runs with the settings of one
 * level. SearchBenchFigure adds up the node counts and hashes the results in table order. The
 * caller's move list and the last search's statistics are reused from search to search, so they
 * must be read before the next one starts.
 */
#pragma once
// A fixed corpus of contact positions with player 1 to move and its roll,
// taken from games of the classic player against itself, and the search's
// bench figure over it: the nodes searched and a checksum of the turns chosen,
// which change only when the search or the evaluation does.
#include <cstdint>

#include "engine/engine.h"
#include "engine/search.h"
#include "platform/crt/crt.h"

// Positive counts are player 1's checkers, negative ones the opponent's. In the table, entry 0 is
// never negative and entry 25 never positive: they are the two bars. The first row adds up to 15
// on each side; later rows hold fewer once checkers are borne off.
struct CorpusPosition {
  std::int8_t points[26];
  std::int8_t die1;
  std::int8_t die2;
};

// A row's place also picks its random seed, so inserting or reordering rows changes the search of
// every row that moves. Rows added at the end leave the bench figure alone.
inline constexpr CorpusPosition kSearchCorpus[] = {
    {{1, 1, 0, 0, 0, 0, -5, -1, -4, 0, 0, 0, 2, -2, 0, 0, 0, 3, 3, 5, 0, 0, -1, 0, -2, 0}, 3, 6},
    {{0, 0, 0, -3, 0, 1, -3, 0, -3, 0, -1, 0, 2, 1, 0, 0, 0, 3, 3, 5, 0, 0, -2, 0, -3, 0}, 2, 3},
    {{1, 0, 0, -3, 0, 0, -3, 0, -3, 0, 0, 0, 0, 1, 0, 0, 0, 3, 5, 5, -1, -1, -1, 0, -3, 0}, 5, 5},
    {{0, 1, 0, -3, 0, -2, -3, 0, -2, 0, 0, -1, 0, 0, 0, 0, 0, 2, 5, 5, 0, 0, -1, 2, -3, 0}, 1, 6},
    {{1, 0, 0, -3, -2, -3, -3, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 6, 5, 0, 0, -1, 3, -2, 0}, 5, 5},
    {{1, 0, 0, -3, -2, -3, -3, 0, 0, 0, -2, -1, 0, 0, 0, 0, 0, 0, 6, 5, 0, 0, 0, 3, -1, 0}, 5, 4},
    {{1, 0, -2, -3, -3, -2, -3, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 6, 5, 0, 0, -1, 3, 0, 0}, 6, 5},
    {{1, 0, -3, -3, -3, -2, -3, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 6, 5, 0, 0, 0, 3, 0, 0}, 1, 6},
    {{0, 1, -3, -3, -4, -2, -2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 4, -1, 0, 0, 4, 1, 0}, 3, 5},
    {{1, -2, -2, -3, -3, -2, -2, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 4, 3, 0, 0, 1, 5, 1, 0}, 6, 3},
    {{1, -2, -3, -3, -2, -2, -2, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 4, 3, 0, 0, 1, 5, 1, 0}, 2, 6},
    {{1, -3, -3, -3, -3, -2, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 4, 3, 0, 0, 1, 5, 1, 0}, 3, 5},
    {{1, -4, -3, -1, -4, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 3, 0, 0, 1, 5, 1, 0}, 1, 3},
    {{0, -4, -7, -1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 2, -1, 0, 1, 4, 3, 0}, 4, 2},
    {{0, 2, 0, 0, 0, 0, -5, -2, -3, 0, 0, 0, 4, -3, 1, 0, 0, 3, -2, 4, 0, 0, 0, 1, 0, 0}, 4, 6},
    {{0, 0, -1, -2, 0, 2, -3, -2, -3, 0, 0, 0, 4, -2, 0, 0, 0, 3, -2, 4, 0, 0, 0, 2, 0, 0}, 5, 4},
    {{0, 0, -2, -3, 0, 2, -3, -3, 0, 0, 0, 0, 3, -2, 0, 0, 0, 3, -2, 3, 0, 0, 0, 4, 0, 0}, 5, 3},
    {{0, -2, -2, -4, -1, 0, -2, 0, 0, 0, 0, 0, 2, -2, 1, 0, 2, 3, -2, 3, 0, 0, 0, 4, 0, 0}, 1, 6},
    {{0, -2, -3, -4, -1, -2, 0, 0, 0, 0, 0, 0, 2, -1, 0, 0, 2, 2, -2, 2, 1, 2, 0, 4, 0, 0}, 2, 2},
    {{0, 2, -1, 0, 0, 0, -4, -2, -4, 0, 0, 0, 2, -2, 0, 0, 1, 4, 1, 5, 0, 0, 0, 0, -2, 0}, 5, 1},
    {{0, 2, -2, 0, 1, -1, -3, -2, -3, 0, 0, 0, 2, -2, 0, 0, 1, 1, 2, 5, 0, 0, -2, 1, 0, 0}, 4, 4},
    {{0, 0, -2, 0, 1, 2, -3, -2, -3, 0, 0, 0, 0, -2, 0, 0, 2, 2, 2, 4, 0, 0, -3, 2, 0, 0}, 6, 1},
    {{0, 0, -2, 0, -1, 0, -3, -3, -2, 1, 1, 1, 0, 0, 0, 0, 2, 2, 2, 4, -1, 0, -3, 2, 0, 0}, 5, 3},
    {{0, 0, -3, 0, 0, -1, -2, -3, -2, 0, 0, 0, 0, 1, 0, 0, 3, 2, 3, 4, 0, 0, -3, 2, -1, 0}, 6, 5},
    {{0, -1, -4, 0, 0, -1, -2, -1, -2, 0, 0, 0, 0, 0, -1, 0, 3, 2, 2, 4, 0, 0, -3, 2, 2, 0}, 5, 6},
    {{0, -1, -4, 1, 0, -2, -2, 0, -2, 0, -1, 0, -1, 0, 0, 0, 2, 0, 3, 3, 0, 0, -2, 3, 3, 0}, 6, 3},
    {{0, -1, -4, 0, -1, -3, 0, 0, -2, 0, -1, 0, 0, 1, 0, 0, 2, 0, 2, 3, -1, 1, -2, 3, 3, 0}, 4, 4},
    {{0, -1, -4, -1, -1, -3, 0, 0, -1, 0, -1, 0, 0, 0, 0, 0, 0, 1, 2, 0, 2, 2, -3, 4, 4, 0}, 4, 6},
    {{1, -1, -4, -2, -2, -3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, -1, 0, -1, -1, 6, 6, 0}, 6, 3},
    {{1, -1, -4, -2, -2, -3, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, -1, -1, 1, -1, 6, 6, 0}, 3, 4},
    {{0, 1, -4, -2, -2, -3, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0, 0, 0, 0, 0, -1, 0, -1, 7, 6, -1}, 6, 3},
    {{0, 1, -4, -2, -2, -3, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, -1, 0, -1, 7, 6, -1}, 5, 2},
    {{2, 0, -4, -2, -2, -3, 0, -1, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, -1, 0, -1, 0, 0, 7, 6, 0}, 5, 4},
    {{2, -1, 0, 0, 0, 0, -4, -1, -3, 0, 0, 0, 4, -4, 0, 1, 0, 3, 0, 5, 0, 0, 0, 0, -2, 0}, 4, 6},
    {{0, -1, 0, 0, 1, 1, -4, -2, -2, 0, 0, 0, 4, -4, 0, 0, -1, 3, 1, 5, 0, 0, 0, 0, -1, 0}, 6, 2},
    {{0, -2, -1, 0, 1, 0, -2, -2, -2, 0, 0, -1, 3, -4, 0, 1, 0, 2, 2, 6, 0, 0, 0, 0, -1, 0}, 2, 4},
    {{0, -2, -1, 0, 0, 1, -2, -3, -4, 0, 0, 0, 2, -2, 1, 0, 0, 2, 2, 6, 0, 0, -1, 1, 0, 0}, 5, 4},
    {{1, 1, -1, 0, -2, 0, -4, 0, -1, 0, 0, 0, 2, -5, 0, 1, 0, 5, 0, 5, 0, 0, 0, 0, -2, 0}, 6, 6},
    {{1, 1, -1, 0, -2, 1, -4, -2, 0, 0, 0, 0, 2, -4, 0, 1, 0, 4, 0, 5, 0, 0, -1, -1, 0, 0}, 2, 6},
    {{0, 1, 2, 0, -2, 0, -4, -2, 0, 0, 0, 1, 2, -4, 0, 1, 0, 3, 0, 5, -1, 0, -1, -1, 0, 0}, 2, 3},
    {{1, -1, 2, 0, -2, 1, -3, -2, 0, 0, 0, 0, 2, -4, -1, 0, 0, 4, 0, 5, -2, 0, 0, 0, 0, 0}, 4, 4},
    {{0, -2, 2, 0, -2, 0, -2, -2, 0, -1, 1, 0, 2, -3, 0, 1, 0, 4, 0, 5, -2, 0, 0, 0, -1, 0}, 4, 5},
    {{1, -2, 2, 0, -2, 0, -2, -2, -1, -1, 0, 0, 2, -3, 0, 0, 0, 4, 0, 6, -1, 0, -1, 0, 0, 0}, 1, 2},
    {{1, -2, 3, 0, -3, 0, -2, -2, -2, -1, 0, 0, 2, -1, 0, 0, 0, 3, -1, 6, -1, 0, 0, 0, 0, 0}, 6, 4},
    {{0, -3, 3, 1, -3, 0, -2, -1, -3, 0, 0, -1, 2, 0, 0, 0, 0, 1, -1, 5, 2, 0, 1, -1, 0, 0}, 3, 6},
    {{0, -3, 4, 1, -4, 0, -2, 0, -2, 0, 0, -1, 2, 0, 0, 0, 0, 0, -1, 4, 2, 0, 2, -2, 0, 0}, 2, 5},
    {{0, -3, 3, 1, -4, 0, -3, 0, -2, 0, 0, 1, 2, -1, 0, 0, 0, 0, 0, 4, 2, 0, 2, -2, 0, 0}, 2, 5},
    {{0, -3, 2, 1, -4, 0, -3, 1, -2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 3, 2, -1, 3, -2, 0, 0}, 1, 4},
};

inline constexpr int kSearchCorpusSize = sizeof kSearchCorpus / sizeof kSearchCorpus[0];
// The bench figure is taken over the first positions only, so that the test
// that pins it stays quick.
inline constexpr int kBenchFigurePositions = 8;
// Goes into every search made here, so another value can change the chosen turns and with them the
// checksum.
inline constexpr int kBenchStyle = 3;

inline EngineBoard CorpusBoard(const CorpusPosition& position) {
  EngineBoard board{};
  for (int i = 0; i < 26; ++i) board[i] = position.points[i];
  return board;
}

// A double is played four times and fills all four entries: 5 and 5 give 5, 5, 5, 5. Other rolls
// leave the last two at zero: 3 and 6 give 3, 6, 0, 0.
inline EngineDice CorpusDice(const CorpusPosition& position) {
  EngineDice dice{};
  dice[0] = position.die1;
  dice[1] = position.die2;
  if (position.die1 == position.die2) {
    dice[2] = position.die1;
    dice[3] = position.die1;
  }
  return dice;
}

// One decision as the move choice makes it, seeded by the position's place.
inline std::int32_t SearchCorpusPosition(int index, const LevelParams& row, MoveList& list) {
  // The index is not checked; it must lie between 0 and kSearchCorpusSize - 1.
  const CorpusPosition& position = kSearchCorpus[index];
  EngineBoard board = CorpusBoard(position);
  // Seeding before each search makes its random draws independent of what ran earlier: position 3
  // starts from 1003 whether it is searched alone or after others.
  crt::srand(1000u + static_cast<unsigned>(index));
  return SearchBestMove(board, list, row.maxDepth, row.sampledRolls, +1, CorpusDice(position),
                        kBenchStyle, row.allRolls);
}

// The search parameters of a level; the custom row as the engine starts,
// whatever an earlier caller set it to.
inline LevelParams BenchRow(int row) {
  // Fixed values replace the custom row, so LevelParamsAt is asked only for the other rows.
  return row == kCustomLevel ? LevelParams{2, 21, 1} : LevelParamsAt(row);
}

struct BenchFigure {
  std::uint64_t nodes;
  std::uint32_t checksum;
};

// FNV-1a over the four bytes of the value, lowest byte first whatever the machine's byte order:
// 0x01020304 feeds 04, 03, 02, 01. The caller passes the running hash in and keeps the one
// returned.
inline std::uint32_t Fnv1a(std::uint32_t hash, std::int32_t value) {
  for (int byte = 0; byte < 4; ++byte) {
    hash ^= static_cast<std::uint32_t>(value >> (8 * byte)) & 0xFFu;
    // Unsigned, so the product wraps at 32 bits, as the hash requires.
    hash *= 16777619u;
  }
  return hash;
}

inline BenchFigure SearchBenchFigure(const LevelParams& row, MoveList& list) {
  // The hash starts from the standard FNV offset basis, not from zero.
  BenchFigure figure{0, 2166136261u};
  for (int i = 0; i < kBenchFigurePositions; ++i) {
    const std::int32_t result = SearchCorpusPosition(i, row, list);
    // The statistics describe the latest search only, so they are added up before the next
    // position runs.
    figure.nodes += LastSearchStats().nodes;
    figure.checksum = Fnv1a(figure.checksum, result);
    // With no candidate there is no turn to hash; the search's result has already gone in, so the
    // position still counts.
    if (list.count == 0) continue;
    const MoveCandidate& best = list.candidates[0];
    figure.checksum = Fnv1a(figure.checksum, best.score);
    for (int s = 0; s < best.stepCount; ++s) {
      const MoveStep& step = best.steps[s];
      // Packs a step into one word, a byte for each field: from 1, to 7, kind 0, die 6 gives
      // 0x01070006. The mask keeps a negative target from spilling over the byte of the starting
      // point.
      figure.checksum = Fnv1a(figure.checksum, step.from << 24 | (step.to & 0xFF) << 16 |
                                                   step.kind << 8 | step.die);
    }
  }
  return figure;
}
