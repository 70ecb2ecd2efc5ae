// Turn generation speed: candidates written per second over a fixed corpus of
// positions from random games, every one with all 21 rolls, one thread.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/engine_board.h"

namespace {

struct Position {
  EngineBoard board;
  // 1 plays the positive counts on the board, 2 the negative ones.
  int side;
};

// A double is played four times, so it fills all four places; any other roll leaves the last two
// at 0.
EngineDice RollDice(int a, int b) {
  const auto d = [](int v) { return static_cast<std::int8_t>(v); };
  if (a == b) return EngineDice{{d(a), d(a), d(a), d(a)}};
  return EngineDice{{d(a), d(b), 0, 0}};
}

// The game ends once either sign has vanished from all 26 entries.
bool GameOver(const EngineBoard& board) {
  bool any1 = false, any2 = false;
  for (int i = 0; i < 26; ++i) {
    any1 |= board[i] > 0;
    any2 |= board[i] < 0;
  }
  return !any1 || !any2;
}

// Steps are applied in their listed order, each on the board left by the one before. The sign
// passed along matches the sign of that side's checkers.
void PlayCandidate(EngineBoard& board, int side, const MoveCandidate& c) {
  for (int i = 0; i < c.stepCount; ++i) {
    const MoveStep& s = c.steps[i];
    if (side == 1)
      MakeStepPlayer1(board, s.from, s.die, 1, 0);
    else
      MakeStepPlayer2(board, s.from, s.die, -1, 0);
  }
}

// Positions met in random games from the opening, alternating sides.
const std::vector<Position>& Corpus() {
  // Runs once, on the first call; the fixed seed makes every run measure the same positions.
  static std::vector<Position> corpus = [] {
    std::vector<Position> positions;
    std::mt19937 rng(1234);
    static MoveList list;
    while (positions.size() < 2000) {
      EngineBoard board{};
      // Pairs of board index and signed count, fifteen checkers for each side.
      const int start[][2] = {{1, 2}, {12, 5}, {17, 3}, {19, 5}, {24, -2}, {13, -5}, {8, -3}, {6, -5}};
      for (auto& s : start) board[s[0]] = static_cast<std::int8_t>(s[1]);
      // 3 - side swaps 1 and 2. The size test is repeated here so that the corpus stops at 2000
      // even in the middle of a game.
      for (int side = 1; !GameOver(board) && positions.size() < 2000; side = 3 - side) {
        positions.push_back({board, side});
        const int a = 1 + static_cast<int>(rng() % 6), b = 1 + static_cast<int>(rng() % 6);
        GenerateMoves(side, board, list, RollDice(a, b));
        KeepLongestCandidates(list);
        // Without a legal move the board stays as it is and the turn passes to the other side.
        if (list.count > 0) {
          BuildPointListPlayer1(board);
          BuildPointListPlayer2(board);
          PlayCandidate(board, side, list.candidates[rng() % list.count]);
        }
      }
    }
    return positions;
  }();
  return corpus;
}

void BM_GenerateMoves(benchmark::State& state) {
  const std::vector<Position>& corpus = Corpus();
  static MoveList list;
  // The calls below are handed modifiable boards, so they work on a copy and the shared corpus
  // stays as built.
  std::vector<Position> work = corpus;
  std::int64_t candidates = 0;
  for (auto _ : state) {
    for (Position& p : work) {
      for (int a = 1; a <= 6; ++a) {
        // Starting b at a visits each unordered roll once: 6 + 5 + 4 + 3 + 2 + 1 = 21, or 42000
        // calls per iteration for 2000 positions.
        for (int b = a; b <= 6; ++b) {
          GenerateMoves(p.side, p.board, list, RollDice(a, b));
          candidates += list.count;
        }
      }
    }
    benchmark::DoNotOptimize(list.count);
  }
  // Makes the reported rate candidates per second, not calls per second.
  state.SetItemsProcessed(candidates);
}
BENCHMARK(BM_GenerateMoves)->Unit(benchmark::kMillisecond);

// The step check's list: both die orders, only the longest kept.
void BM_ListLegalMoves(benchmark::State& state) {
  static MoveList list;
  std::vector<Position> work = Corpus();
  std::int64_t candidates = 0;
  for (auto _ : state) {
    for (Position& p : work) {
      for (int a = 1; a <= 6; ++a) {
        for (int b = a; b <= 6; ++b) {
          // This call takes the side as a sign, 1 or -1, where GenerateMoves takes 1 or 2.
          ListLegalMoves(p.board, list, p.side == 1 ? 1 : -1, RollDice(a, b));
          candidates += list.count;
        }
      }
    }
    benchmark::DoNotOptimize(list.count);
  }
  state.SetItemsProcessed(candidates);
}
BENCHMARK(BM_ListLegalMoves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
