/*
 * Checks how moves are ordered by value and how the best one is picked for each side. Candidates
 * are generated into a per-thread scratch, valued by the network or by special rules, and sorted
 * ascending; X takes the highest value and O the lowest. Counts here are the index of the last
 * entry, so a count of 1 means two moves and loops run up to and including it. The scratch keeps
 * the moves of the latest search on its thread, so a test that reads it must do so before
 * searching again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "neural/guru_ranking.h"
#include "tests/common/guru_test_support.h"

namespace {

using guru_test::MakeBoard;

TEST(GuruSortByValue, TieOrders) {
  struct Case {
    std::vector<float> values;
    std::vector<std::int32_t> order;
  };
  // Equal values do not keep their input order: four zeros come out as 1, 2, 3, 0. The exact order
  // matters because it decides which of several equally good moves is played, so a stable sort
  // would not be a drop-in replacement.
  const Case cases[] = {
      {{3, 1, 2}, {1, 2, 0}},
      {{0, 0, 0, 0}, {1, 2, 3, 0}},
      {{0, 2, 0, 2}, {0, 2, 3, 1}},
      {{5}, {0}},
      {{2, 1}, {1, 0}},
      {{1, 2}, {0, 1}},
  };
  for (const Case& c : cases) {
    std::vector<std::int32_t> order(c.values.size(), -1);
    // The first argument is the last index, not the length, hence the minus one. Filling order
    // with -1 beforehand exposes a slot that was not written.
    GuruSortByValue(static_cast<int>(c.values.size()) - 1, c.values.data(), order.data());
    EXPECT_EQ(order, c.order);
  }
}

TEST(GuruSortByValue, SortsAscending) {
  std::mt19937 gen(3);
  for (int n = 1; n < 60; ++n) {
    std::vector<float> values(n);
    // Only seven distinct values, so every list longer than seven contains ties.
    for (float& v : values) v = static_cast<float>(gen() % 7);
    std::vector<std::int32_t> order(n);
    GuruSortByValue(n - 1, values.data(), order.data());
    // The sorted copy must be 0 to n - 1, which proves order is a permutation. Without this, an
    // order repeating a single index would pass the ascending check below.
    std::vector<std::int32_t> seen = order;
    std::sort(seen.begin(), seen.end());
    for (int i = 0; i < n; ++i) EXPECT_EQ(seen[i], i);
    for (int i = 1; i < n; ++i) EXPECT_LE(values[order[i - 1]], values[order[i]]);
  }
}

TEST(GuruOutputsToEquity, CountsGammonsTwiceMore) {
  float values[2] = {0, 0};
  // The equity is (0.6 - 0.4) + 2 * (0.2 - 0.1) = 0.4, written to the index given; the
  // neighbouring entry must stay 0.
  GuruOutputsToEquity(1, GuruOutputs{0.6f, 0.2f, 0.4f, 0.1f}, values);
  EXPECT_FLOAT_EQ(values[1], static_cast<float>((0.6 - 0.4) + 2 * (0.2 - 0.1)));
  EXPECT_EQ(values[0], 0.0f);
}

// A network whose win output for X rises with X's borne-off men (input 244)
// and whose win output for O rises with O's (input 245).
std::unique_ptr<GuruNetwork> BearOffLover() {
  // With no men off, hidden unit 0 is 0.5 and output 0 sums 4 * 0.5 - 2 = 0, which gives 0.5; any
  // positive input 244 lifts it above that. Outputs 1 and 3 have no weights, so they are equal and
  // cancel in the equity.
  auto net = std::make_unique<GuruNetwork>();
  net->hiddenWeights[0][244] = 0.3f;
  net->hiddenWeights[1][245] = 0.3f;
  net->outputWeights[0][0] = 4.0f;
  net->outputWeights[0][160] = -2.0f;
  net->outputWeights[2][1] = 4.0f;
  net->outputWeights[2][160] = -2.0f;
  GuruPrepareNetwork(*net);
  return net;
}

TEST(GuruFindBestMove, EachSidePicksItsBestValue) {
  auto net = BearOffLover();
  // X can bear off two men with 6-5 (from 6 and 5) or play inside.
  const GuruBoard x = MakeBoard({{6, 3}, {5, 3}, {4, 3}}, {{19, 15}});
  GuruCandidates c;
  int count = -1;
  GuruFindBestMove(kGuruSideX, x, 6, 5, *net, false, count, GuruRolls, GuruRollWeights, c);
  ASSERT_EQ(count, 1);  // 6/off 5/off and 6/1 6/off
  EXPECT_EQ(c.best[0].halfMoveCount, 2);
  GuruBoard after;
  GuruMakeMoveOnCopy(2, kGuruSideX, x, c.best[0].halfMoves, after);
  // X's men are counted as negative numbers. Nine of the fifteen start on the board, so six are
  // already off and two more make -8.
  EXPECT_EQ(after[kGuruXOff], -8);
  EXPECT_GT(c.best[0].value, c.best[1].value);

  const GuruBoard o = MakeBoard({{1, 15}}, {{19, 3}, {20, 3}, {21, 3}});
  GuruFindBestMove(kGuruSideO, o, 6, 5, *net, false, count, GuruRolls, GuruRollWeights, c);
  ASSERT_EQ(count, 1);
  GuruMakeMoveOnCopy(c.best[0].halfMoveCount, kGuruSideO, o, c.best[0].halfMoves, after);
  EXPECT_EQ(after[kGuruOOff], 8);
  // O's men count as positive, and values are seen from X's side, so O's best move has the lower
  // value.
  EXPECT_LT(c.best[0].value, c.best[1].value);
}

TEST(GuruFindBestMove, StragglerIsValuedByItsPips) {
  auto net = std::make_unique<GuruNetwork>();
  GuruPrepareNetwork(*net);
  // X's last man on 20, every O man beyond it; X also has men on 10.
  const GuruBoard b = MakeBoard({{20, 1}, {10, 14}}, {{22, 15}});
  GuruScratch& s = GuruThreadScratch();
  int count = -1;
  // Generation must come before evaluation, which reads the moves and count left in the scratch.
  GuruGenerateMoves(kGuruSideX, b, 6, 5, s.moves, count);
  ASSERT_GE(count, 1);
  GuruEvaluateMoves(kGuruSideX, b, s.moves, count, *net, s.ranking, s.inputs, s.hidden, GuruRolls,
                    GuruRollWeights);
  bool sawLeft = false, sawStayed = false;
  // Values are indexed by k, the place among the kept moves, while the half moves and their number
  // are found at slot kept[k]. Mixing the two indexes would pair a value with the wrong move.
  for (int k = 0; k <= count; ++k) {
    GuruBoard after;
    const int m = s.moves.kept[k];
    GuruMakeMoveOnCopy(s.moves.kind[m], kGuruSideX, b, s.moves.halfMoves[m], after);
    const bool stayed = after[20] < 0;
    // All weights are zero, so the network part is worth 0 and only the rule for the last man
    // remains: -20 while he is still on 20.
    EXPECT_EQ(s.ranking.values[k], stayed ? -20.0f : 0.0f);
    sawLeft = sawLeft || !stayed;
    sawStayed = sawStayed || stayed;
  }
  EXPECT_TRUE(sawLeft && sawStayed);
  GuruCandidates c;
  GuruFindBestMove(kGuruSideX, b, 6, 5, *net, false, count, GuruRolls, GuruRollWeights, c);
  EXPECT_EQ(c.best[0].value, 0.0f);
}

TEST(GuruFindBestMove, EqualValuesGiveXTheFirstKeptMove) {
  auto net = std::make_unique<GuruNetwork>();  // all outputs 0.5: every value 0
  GuruPrepareNetwork(*net);
  const GuruBoard b = kGuruStartBoard;
  GuruCandidates c;
  int count = -1;
  GuruFindBestMove(kGuruSideX, b, 2, 1, *net, false, count, GuruRolls, GuruRollWeights, c);
  ASSERT_EQ(count, 14);
  // Sorting fifteen zeros reproduces the tie order of the search. X takes the last entry,
  // order[14], and kept turns it into a slot in the scratch filled by the search above.
  std::vector<std::int32_t> order(15);
  const std::vector<float> zeros(15, 0.0f);
  GuruSortByValue(14, zeros.data(), order.data());
  const GuruScratch& s = GuruThreadScratch();
  EXPECT_EQ(c.best[0].halfMoves, s.moves.halfMoves[s.moves.kept[order[14]]]);
}

TEST(GuruFindBestMove, TwoPlyValuesAFinishAndRanksTheCandidates) {
  auto net = BearOffLover();
  struct Case {
    GuruBoard board;
    float finish;
  };
  // X bears off its last two men with 6-5, or plays 6/1 5/off. O still has a
  // man on the bar (a backgammon), or has borne one off (a single game). The
  // other move's value mixes in O's pip rule, so only the finish is pinned.
  const Case cases[] = {
      {MakeBoard({{6, 1}, {5, 1}}, {{0, 1}, {19, 14}}), 108.0f},
      {MakeBoard({{6, 1}, {5, 1}}, {{19, 14}}), 36.0f},
  };
  for (const Case& t : cases) {
    GuruCandidates c;
    int count = -1;
    GuruFindBestMove(kGuruSideX, t.board, 6, 5, *net, true, count, GuruRolls, GuruRollWeights, c);
    ASSERT_EQ(count, 1);
    // Which of the two candidates finishes the game is not fixed, so both are played out and the
    // one with all fifteen men off is checked. The backgammon's 108 is three times the single
    // game's 36.
    for (int i = 0; i < 2; ++i) {
      GuruBoard after;
      GuruMakeMoveOnCopy(c.best[i].halfMoveCount, kGuruSideX, t.board, c.best[i].halfMoves, after);
      if (after[kGuruXOff] == -15) {
        EXPECT_EQ(c.twoPlyValue[i], t.finish);
      }
    }
  }
  const GuruBoard contact = MakeBoard({{6, 2}, {5, 2}, {13, 2}, {4, 9}}, {{19, 14}, {2, 1}});
  GuruCandidates c;
  int count = -1;
  GuruFindBestMove(kGuruSideX, contact, 3, 1, *net, true, count, GuruRolls, GuruRollWeights, c);
  // A count of at least 2 guarantees the three candidates that the two comparisons below read.
  ASSERT_GE(count, 2);
  EXPECT_LE(c.twoPlyValue[c.twoPlyOrder[0]], c.twoPlyValue[c.twoPlyOrder[1]]);
  EXPECT_LE(c.twoPlyValue[c.twoPlyOrder[1]], c.twoPlyValue[c.twoPlyOrder[2]]);
}

}  // namespace

namespace {

// The trainer ranks moves on several threads at once with weights it holds:
// each thread's results are those of a lone run.
TEST(GuruFindBestMove, ThreadsShareTheWeightsButNotTheScratch) {
  auto net = std::make_unique<GuruNetwork>();
  std::mt19937 gen(8);
  std::uniform_real_distribution<float> w(-0.2f, 0.2f);
  for (auto& row : net->hiddenWeights) {
    for (float& v : row) v = w(gen);
  }
  for (auto& row : net->outputWeights) {
    for (float& v : row) v = w(gen);
  }
  GuruPrepareNetwork(*net);
  const GuruBoard start = kGuruStartBoard;
  auto run = [&](int d1, int d2) {
    GuruCandidates c;
    int count = -1;
    GuruFindBestMove(kGuruSideX, start, d1, d2, *net, false, count, GuruRolls, GuruRollWeights, c);
    return c.best[0].halfMoves;
  };
  std::vector<GuruMove> alone;
  for (int r = 0; r < kGuruRollCount; ++r) alone.push_back(run(GuruRolls[r][0], GuruRolls[r][1]));
  std::vector<std::thread> threads;
  // Each thread increments only its own element, so no lock is needed, and the totals are read
  // after all threads have been joined.
  std::vector<int> mismatches(4, 0);
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop variable changes while the threads run; the rest is
    // shared by reference and outlives them.
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round) {
        for (int r = 0; r < kGuruRollCount; ++r) {
          if (run(GuruRolls[r][0], GuruRolls[r][1]) != alone[r]) ++mismatches[t];
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

}  // namespace
