// The neural player's own move generator against the rules engine's: over
// random positions and all 21 rolls both must reach the same set of final
// positions, but for one difference of the neural player's rules: a move that
// bears off the last man is always kept, even when it plays fewer dice than
// the longest turn (19/off with 6-5, where 19/24*/off plays both). The rules
// engine keeps only the longest turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/engine_board.h"
#include "neural/guru_action.h"
#include "neural/guru_moves.h"

namespace {

using Position = std::array<std::int8_t, 26>;  // the engine's frame: player 1 positive
// A position packed into 128 bits: 5 bits per point, 4 per bar.
using Key = unsigned __int128;
using Positions = std::vector<Key>;  // sorted, each once

Key Pack(const Position& p) {
  Key k = static_cast<Key>(p[0]) | (static_cast<Key>(-p[25]) << 4);
  for (int i = 1; i <= 24; ++i) k |= static_cast<Key>(p[i] + 15) << (8 + 5 * (i - 1));
  return k;
}

bool Finished(Key k) {
  if ((k & 15) != 0) return false;
  for (int i = 1; i <= 24; ++i) {
    if (static_cast<int>((k >> (8 + 5 * (i - 1))) & 31) > 15) return false;
  }
  return true;
}

void SortUnique(Positions& p) {
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
}

bool Contains(const Positions& set, Key p) { return std::binary_search(set.begin(), set.end(), p); }

// Random positions with both sides on the board, the men stacked on a few
// points as in play: spread over the board, racing home, bearing off, with
// men on the bar.
EngineBoard RandomBoard(std::mt19937& gen) {
  EngineBoard b{};
  const int mode = static_cast<int>(gen() % 4);
  auto place = [&](int side) {
    const int sign = side == 1 ? 1 : -1;
    int points[8];
    const int spread = 1 + static_cast<int>(gen() % 8);
    for (int k = 0; k < spread; ++k) {
      const int r = static_cast<int>(gen() % 100);
      if (mode == 3 && r < 15) {
        points[k] = side == 1 ? 0 : 25;  // the bar
      } else if (mode >= 1 && r < 70) {
        points[k] = side == 1 ? 19 + static_cast<int>(gen() % 6) : 1 + static_cast<int>(gen() % 6);
      } else {
        points[k] = 1 + static_cast<int>(gen() % 24);
      }
    }
    const int onBoard = 1 + static_cast<int>(gen() % 15);
    for (int n = 0; n < onBoard; ++n) {
      const int p = points[gen() % spread];
      if (b[p] * sign < 0) continue;  // the other side's point: one man fewer
      b[p] = static_cast<std::int8_t>(b[p] + sign);
    }
    if (std::none_of(b.points, b.points + 26, [&](std::int8_t v) { return v * sign > 0; })) {
      for (int p = side == 1 ? 24 : 1;; p += side == 1 ? -1 : 1) {
        if (b[p] == 0) {
          b[p] = static_cast<std::int8_t>(sign);
          break;
        }
      }
    }
  };
  place(1);
  place(2);
  return b;
}

Position AfterCandidate(const EngineBoard& board, const MoveCandidate& c) {
  Position p;
  for (int i = 0; i < 26; ++i) p[i] = board[i];
  for (int s = 0; s < c.stepCount; ++s) {
    const int from = c.steps[s].from;
    const int to = from + c.steps[s].die;
    p[from] = static_cast<std::int8_t>(p[from] - 1);
    if (to > 24) continue;  // borne off
    if (p[to] == -1) {
      p[to] = 1;
      p[25] = static_cast<std::int8_t>(p[25] - 1);
    } else {
      p[to] = static_cast<std::int8_t>(p[to] + 1);
    }
  }
  return p;
}

// Player 1's turns by the rules engine: the longest turns in both die orders,
// and when only one die can be played, the larger one if it can.
Positions RulesEngineResults(EngineBoard board, int d1, int d2) {
  static auto list = std::make_unique<MoveList>();
  const EngineDice dice = d1 == d2 ? EngineDice{{static_cast<std::int8_t>(d1), static_cast<std::int8_t>(d1),
                                                 static_cast<std::int8_t>(d1), static_cast<std::int8_t>(d1)}}
                                   : EngineDice{{static_cast<std::int8_t>(d1), static_cast<std::int8_t>(d2), 0, 0}};
  const int count = ListLegalMoves(board, *list, +1, dice);
  bool largerPlayable = false;
  const int larger = std::max(d1, d2);
  for (int k = 0; k < count; ++k) largerPlayable = largerPlayable || list->candidates[k].steps[0].die == larger;
  const bool largerRule = list->maxSteps == 1 && d1 != d2 && largerPlayable;
  Positions results;
  for (int k = 0; k < count; ++k) {
    const MoveCandidate& c = list->candidates[k];
    if (largerRule && c.steps[0].die != larger) continue;
    results.push_back(Pack(AfterCandidate(board, c)));
  }
  SortUnique(results);
  return results;
}

GuruBoard ToGuru(const EngineBoard& b) {
  GuruBoard g{};
  int one = 0, two = 0;
  for (int i = 0; i < 26; ++i) {
    g[i] = b[i];
    if (b[i] > 0) one += b[i];
    if (b[i] < 0) two -= b[i];
  }
  g[kGuruXOff] = two - 15;
  g[kGuruOOff] = 15 - one;
  return g;
}

// Owner 1's turns by the neural generator, worked out for X in the mirror
// image as the entry point does, or for O directly.
Positions NeuralResults(const GuruBoard& board, int d1, int d2, bool mirrored, int& kept) {
  static std::unique_ptr<GuruMoveList> list = GuruNewMoveList();
  GuruBoard working = board;
  if (mirrored) GuruMirrorBoard(board, working);
  const int side = mirrored ? kGuruSideX : kGuruSideO;
  int count = -1;
  GuruGenerateMoves(side, working, d1, d2, *list, count);
  kept = count + 1;
  Positions results;
  for (int k = 0; k <= count; ++k) {
    const int m = list->kept[k];
    GuruBoard after;
    GuruMakeMoveOnCopy(list->kind[m], side, working, list->halfMoves[m], after);
    GuruBoard back = after;
    if (mirrored) GuruMirrorBoard(after, back);
    Position p;
    for (int i = 0; i < 26; ++i) p[i] = static_cast<std::int8_t>(back[i]);
    results.push_back(Pack(p));
  }
  SortUnique(results);
  return results;
}

// 10 shards of 1000 positions, so that the test runner can spread them.
class GuruGeneratorAgreement : public testing::TestWithParam<int> {};

TEST_P(GuruGeneratorAgreement, SameFinalPositionsAsTheRulesEngine) {
  std::mt19937 gen(20240607 + GetParam());
  int compared = 0, unplayable = 0, shortFinishes = 0;
  for (int n = 0; n < 1000; ++n) {
    const EngineBoard board = RandomBoard(gen);
    const GuruBoard guru = ToGuru(board);
    for (int d1 = 1; d1 <= 6; ++d1) {
      for (int d2 = d1; d2 <= 6; ++d2) {
        const Positions rules = RulesEngineResults(board, d1, d2);
        int kept = 0;
        const bool mirrored = n % 5 != 0;
        const Positions neural = NeuralResults(guru, d1, d2, mirrored, kept);
        auto where = [&] {
          std::string s;
          for (int i = 0; i < 26; ++i) s += board[i] ? " " + std::to_string(i) + ":" + std::to_string(board[i]) : "";
          return s + " roll " + std::to_string(d1) + "-" + std::to_string(d2) +
                 (mirrored ? " (mirrored)" : " (direct)");
        };
        if (neural != rules) {
          for (Key p : rules) {
            ASSERT_TRUE(Contains(neural, p)) << "the neural generator misses a turn:" << where();
          }
          for (Key p : neural) {
            if (Contains(rules, p)) continue;
            ASSERT_TRUE(Finished(p)) << "the neural generator keeps a turn the rules do not:" << where();
            ++shortFinishes;
          }
        }
        // Kept moves may repeat a result (different men, same order of dice),
        // but never leave one out.
        EXPECT_GE(kept, static_cast<int>(rules.size()));
        ++compared;
        unplayable += rules.empty() ? 1 : 0;
      }
    }
  }
  EXPECT_EQ(compared, 21000);
  EXPECT_GT(unplayable, 0);
  RecordProperty("short finishes", shortFinishes);
}

TEST(GuruGeneratorDifference, ShortFinishIsKeptWhereTheRulesPlayBothDice) {
  // Player 1's last man on 19, a blot of player 2 on 24, roll 6-5: the rules
  // play 19/24*/off; the neural generator also keeps 19/off with the 6.
  EngineBoard board{};
  board[19] = 1;
  board[24] = -1;
  board[6] = -14;
  const Positions rules = RulesEngineResults(board, 5, 6);
  int kept = 0;
  const Positions neural = NeuralResults(ToGuru(board), 5, 6, true, kept);
  ASSERT_EQ(rules.size(), 1u);
  ASSERT_EQ(neural.size(), 2u);
  EXPECT_TRUE(Contains(neural, rules[0]));
  for (Key k : neural) EXPECT_TRUE(Finished(k));
}

INSTANTIATE_TEST_SUITE_P(TenThousandPositions, GuruGeneratorAgreement, testing::Range(0, 10));

}  // namespace
