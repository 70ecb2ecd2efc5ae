#include "tests/engine/test_positions.h"

#include <array>
#include <cstring>

#include "tests/engine/rules_oracle.h"

namespace testpos {

EngineBoard Board(std::initializer_list<std::pair<int, int>> cells) {
  EngineBoard board{};
  for (auto [index, count] : cells) board[index] = static_cast<std::int8_t>(count);
  return board;
}

EngineBoard Opening() {
  return Board({{1, 2}, {12, 5}, {17, 3}, {19, 5}, {24, -2}, {13, -5}, {8, -3}, {6, -5}});
}

BoardPoints ToPoints(const EngineBoard& board) {
  BoardPoints points{};
  for (int i = 0; i < 26; ++i) {
    const int v = board[i];
    points.points[i] = v > 0 ? PointEntry{1, v} : v < 0 ? PointEntry{2, -v} : PointEntry{0, 0};
  }
  return points;
}

EngineDice Dice(int a, int b, int c, int d) {
  return EngineDice{{static_cast<std::int8_t>(a), static_cast<std::int8_t>(b),
                     static_cast<std::int8_t>(c), static_cast<std::int8_t>(d)}};
}

EngineDice Roll(int a, int b) {
  if (a == b) return Dice(a, a, a, a);
  return a < b ? Dice(a, b) : Dice(b, a);
}

namespace {

int Uniform(std::mt19937& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Places n checkers of the side (sign +1 / -1) on the allowed points, not on
// points of the other side.
void Scatter(EngineBoard& board, int sign, int n, int lo, int hi, std::mt19937& rng,
             int stacks) {
  // Concentrate on a few chosen points so that blocks form.
  std::array<int, 6> chosen{};
  for (int& c : chosen) c = Uniform(rng, lo, hi);
  while (n > 0) {
    const int point = stacks > 0 && Uniform(rng, 0, 2) != 0 ? chosen[Uniform(rng, 0, stacks - 1)]
                                                             : Uniform(rng, lo, hi);
    if (board[point] * sign < 0) {
      // Taken by the other side: try somewhere else in the range.
      bool free = false;
      for (int p = lo; p <= hi; ++p) free |= board[p] * sign >= 0;
      if (!free) return;  // the rest stay borne off
      continue;
    }
    board[point] = static_cast<std::int8_t>(board[point] + sign);
    --n;
  }
}

}  // namespace

EngineBoard RandomPosition(std::mt19937& rng) {
  EngineBoard board{};
  const int kind = Uniform(rng, 0, 5);
  // Player 2 first (home 1..6), then player 1 (home 19..24).
  for (int side = 2; side >= 1; --side) {
    const int sign = side == 1 ? 1 : -1;
    int left = 15;
    int off = 0;
    int bar = 0;
    int lo = 1, hi = 24;
    switch (kind) {
      case 0:  // contact, anywhere
        break;
      case 1:  // bar checkers against a few points
        bar = Uniform(rng, 0, 3);
        break;
      case 2:  // bear-off for both
        off = Uniform(rng, 0, 14);
        if (side == 1) lo = 19; else hi = 6;
        break;
      case 3:  // one side bearing off against contact
        if (side == 1) {
          off = Uniform(rng, 0, 12);
          lo = 19;
        }
        break;
      case 4:  // late race with few checkers
        off = Uniform(rng, 5, 14);
        if (side == 1) lo = 13; else hi = 12;
        break;
      default:  // opponent holds a prime-like block in front
        bar = Uniform(rng, 0, 1);
        if (side == 2) lo = Uniform(rng, 1, 14), hi = lo + Uniform(rng, 3, 9);
        break;
    }
    if (hi > 24) hi = 24;
    left -= off + bar;
    board[side == 1 ? 0 : 25] = static_cast<std::int8_t>(sign * bar);
    Scatter(board, sign, left, lo, hi, rng, Uniform(rng, 0, 6));
  }
  return board;
}

bool PlayCandidate(const EngineBoard& board, int side, const MoveCandidate& candidate,
                   EngineBoard& out) {
  oracle::Board b;
  std::memcpy(b.data(), board.points, 26);
  const int dir = side == 1 ? 1 : -1;
  for (int i = 0; i < candidate.stepCount; ++i) {
    const MoveStep& s = candidate.steps[i];
    if (s.to != s.from + s.die * dir) return false;
    if (!oracle::PlayStep(b, side, s.from, s.die)) return false;
  }
  std::memcpy(out.points, b.data(), 26);
  return true;
}

bool PointListMatches(const EngineBoard& board, int side) {
  const PointList& list = g_pointLists[side];
  int n = 0;
  for (int k = 0; k < 26; ++k) {
    const int i = side == 1 ? k : 25 - k;
    if (side == 1 ? board[i] > 0 : board[i] < 0) {
      if (n >= list.count || list.entries[n] != i) return false;
      ++n;
    }
  }
  return n == list.count && list.entries[n] == kPointListEnd;
}

}  // namespace testpos
