// The classic search: what it scores, which rolls and replies it looks at,
// and that it leaves the board and the generator's order as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/evaluation.h"
#include "engine/search.h"
#include "platform/crt/crt.h"
#include "tests/engine/evaluation_boards.h"

namespace {

// A double fills all four slots; otherwise the last two stay 0, which marks them as absent.
EngineDice Dice(int a, int b) {
  EngineDice dice{};
  dice[0] = static_cast<std::int8_t>(a);
  dice[1] = static_cast<std::int8_t>(b);
  if (a == b) {
    dice[2] = dice[0];
    dice[3] = dice[0];
  }
  return dice;
}

// Moves player 1's checkers only, since a checker adds +1 to a point. The steps are applied
// blindly, without hits or blocks, so the caller must pick targets that are empty or player 1's
// own.
EngineBoard OpeningAfter(std::initializer_list<std::pair<int, int>> steps) {
  EngineBoard board = OpeningBoard();
  for (const auto& [from, to] : steps) {
    --board[from];
    ++board[to];
  }
  return board;
}

// Leaves the score out, so a turn scored by the search can be matched with the same turn from an
// unscored list.
bool SameTurn(const MoveCandidate& a, const MoveCandidate& b) {
  if (a.stepCount != b.stepCount) return false;
  for (int s = 0; s < a.stepCount; ++s) {
    if (a.steps[s].from != b.steps[s].from || a.steps[s].to != b.steps[s].to ||
        a.steps[s].die != b.steps[s].die || a.steps[s].kind != b.steps[s].kind) {
      return false;
    }
  }
  return true;
}

// Counts without removing anything, so indices into the list stay valid. Shorter turns may still
// be in a freshly generated list, which is why list.count alone won't do.
int LongestCount(const MoveList& list) {
  return static_cast<int>(std::count_if(
      list.candidates, list.candidates + list.count,
      [&](const MoveCandidate& c) { return c.stepCount == list.maxSteps; }));
}

// The table is indexed by the two dice; its sum is the number of rolls played at all chance nodes
// together.
std::uint32_t TotalRolls(const SearchStats& stats) {
  std::uint32_t total = 0;
  for (const auto& row : stats.rollsSampled) {
    for (std::uint32_t n : row) total += n;
  }
  return total;
}

// Lists are large; the tests share a few.
MoveList g_list;
// Holds what a test works out by itself. It must stay apart from the lists handed to the search,
// which are overwritten while the reference is still being read.
MoveList g_reference;
MoveList g_replies;
MoveList g_replies2;

class SearchTest : public ::testing::Test {
 protected:
  // The roll order is drawn from this generator, so a fixed seed makes the sampled rolls, and with
  // them the scores and counts, repeatable. Tests that need a particular order seed again.
  void SetUp() override { crt::srand(12345); }
};

TEST_F(SearchTest, DepthOneSortsByTheStaticEvaluationInGeneratorOrder) {
  struct Case {
    const char* name;
    EngineBoard board;
    int direction, die1, die2, style;
  };
  const Case cases[] = {
      {"opening 3-1", OpeningBoard(), +1, 3, 1, 0},
      {"opening 6-6", OpeningBoard(), +1, 6, 6, 3},
      {"opening 2-1 for player 2", OpeningBoard(), -1, 2, 1, 2},
      {"opening 4-4 style 4", OpeningBoard(), +1, 4, 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineBoard board = c.board;
    const EngineDice dice = Dice(c.die1, c.die2);
    // What the search should come to: the generator's longest turns, each
    // scored statically for the mover, stably sorted best first.
    GenerateForDice(board, g_reference, c.direction, dice);
    KeepLongestCandidates(g_reference);
    std::vector<MoveCandidate> expected(g_reference.candidates,
                                        g_reference.candidates + g_reference.count);
    // Every candidate is played on the same board and taken back before the next, so all are
    // scored from the same starting position.
    for (auto& candidate : expected) {
      ApplyCandidate(board, candidate, c.direction);
      candidate.score = EvaluatePosition(board, c.direction, c.style);
      RevertCandidate(board, candidate, c.direction);
    }
    // Ties are common enough to matter: a plain sort could swap turns of equal score and the place
    // by place comparison below would fail.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.score > b.score; });

    ASSERT_EQ(SearchBestMove(board, g_list, 0, 15, c.direction, dice, c.style, 0), SearchExact);
    ASSERT_EQ(g_list.count, static_cast<int>(expected.size()));
    for (int i = 0; i < g_list.count; ++i) {
      EXPECT_TRUE(SameTurn(g_list.candidates[i], expected[i])) << "place " << i;
      EXPECT_EQ(g_list.candidates[i].score, expected[i].score) << "place " << i;
    }
    // Depth 0 stops at the static score of the mover's own turns, so no roll of the opponent is
    // played.
    EXPECT_EQ(TotalRolls(LastSearchStats()), 0u);
  }
}

// With a depth of -1 not even the static pass runs: the list comes back in generator order with
// the initial score on every turn, and the result is SearchFailHigh instead of SearchExact.
TEST_F(SearchTest, NegativeDepthListsTheLongestTurnsUnscored) {
  EngineBoard board = OpeningBoard();
  GenerateForRoll(board, g_reference, +1, 4, 4);
  KeepLongestCandidates(g_reference);
  ASSERT_EQ(SearchBestMove(board, g_list, -1, 15, +1, Dice(4, 4), 0, 0), SearchFailHigh);
  ASSERT_EQ(g_list.count, g_reference.count);
  for (int i = 0; i < g_list.count; ++i) {
    EXPECT_TRUE(SameTurn(g_list.candidates[i], g_reference.candidates[i])) << i;
    EXPECT_EQ(g_list.candidates[i].score, InitialScore()) << i;
  }
}

TEST_F(SearchTest, ShuffleDrawsFromTheGeneratorEvenAtDepthOne) {
  for (int allRolls : {0, 1}) {
    crt::srand(77);
    // One draw per shuffled roll: 15 when the doubles are kept out, 21 when they are mixed in. The
    // state after these draws is what the search must leave behind, although at depth 0 it uses
    // none of the rolls. Skipping the shuffle there would shift every later random number.
    for (int i = 0; i < (allRolls ? 21 : 15); ++i) crt::rand();
    const std::uint32_t after = crt::GetRandState();
    crt::srand(77);
    EngineBoard board = OpeningBoard();
    SearchBestMove(board, g_list, 0, 15, +1, Dice(5, 2), 0, allRolls);
    EXPECT_EQ(crt::GetRandState(), after) << "allRolls " << allRolls;
  }
}

TEST_F(SearchTest, ShuffleKeepsTheDoublesBackWithoutAllRolls) {
  for (int seed = 1; seed <= 50; ++seed) {
    crt::srand(seed);
    ShuffleRolls(0);
    const RollEntry* rolls = WorkingRolls();
    std::vector<std::pair<int, int>> first(15);
    for (int i = 0; i < 15; ++i) {
      first[i] = {rolls[i].die1, rolls[i].die2};
      ASSERT_NE(rolls[i].die1, rolls[i].die2) << "seed " << seed << " place " << i;
    }
    std::sort(first.begin(), first.end());
    // After sorting, equal rolls would be neighbours, so unique returning the end means that none
    // of the 15 occurs twice.
    EXPECT_EQ(std::unique(first.begin(), first.end()), first.end());
    // The shuffle must not touch the places behind the first 15. The range runs to 21 inclusive to
    // cover the entry after the last roll as well.
    for (int i = 15; i <= 21; ++i) {
      EXPECT_EQ(rolls[i].die1, RollTable[i].die1);
      EXPECT_EQ(rolls[i].die2, RollTable[i].die2);
    }
  }
}

TEST_F(SearchTest, ShuffleWithAllRollsMixesAllTwentyOne) {
  bool doubleSeenEarly = false;
  for (int seed = 1; seed <= 20; ++seed) {
    crt::srand(seed);
    ShuffleRolls(1);
    const RollEntry* rolls = WorkingRolls();
    std::vector<std::pair<int, int>> all(21);
    for (int i = 0; i < 21; ++i) {
      all[i] = {rolls[i].die1, rolls[i].die2};
      // One seed could by chance put no double in the first 15 places, so a single hit over the 20
      // seeds is enough.
      if (i < 15 && rolls[i].die1 == rolls[i].die2) doubleSeenEarly = true;
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());
    // Entry 21 lies behind the 21 rolls and has to keep its 0 die; a shuffle reaching one place
    // too far would move it.
    EXPECT_EQ(rolls[21].die1, 0);
  }
  EXPECT_TRUE(doubleSeenEarly);
}

TEST_F(SearchTest, FifteenSampledRollsWithoutAllRollsNeverMeetADouble) {
  for (int maxDepth : {1, 2}) {
    EngineBoard board = OpeningBoard();
    ASSERT_EQ(SearchBestMove(board, g_list, maxDepth, 15, +1, Dice(4, 2), 3, 0), SearchExact);
    // The number of chance nodes depends on the tree, so the count of one roll, 1-2, serves as the
    // yardstick for the others instead of a fixed figure.
    const SearchStats& stats = LastSearchStats();
    // Every chance node takes each of the 15 non-doubles once.
    const std::uint32_t perRoll = stats.rollsSampled[1][2];
    EXPECT_GT(perRoll, 0u);
    for (int a = 1; a <= 6; ++a) {
      EXPECT_EQ(stats.rollsSampled[a][a], 0u) << "double " << a;
      for (int b = a + 1; b <= 6; ++b) EXPECT_EQ(stats.rollsSampled[a][b], perRoll);
    }
  }
}

TEST_F(SearchTest, TenSampledRollsAreTheSameTenAtEveryNode) {
  EngineBoard board = OpeningBoard();
  ASSERT_EQ(SearchBestMove(board, g_list, 2, 10, +1, Dice(6, 1), 3, 0), SearchExact);
  const SearchStats& stats = LastSearchStats();
  // Read after the search, because SearchBestMove shuffles at its start. The first ten places are
  // then the ones it sampled, and the five behind them must have a count of 0 at depth 2 as well,
  // where there are many chance nodes.
  const RollEntry* rolls = WorkingRolls();
  const std::uint32_t perRoll = stats.rollsSampled[rolls[0].die1][rolls[0].die2];
  EXPECT_GT(perRoll, 0u);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(stats.rollsSampled[rolls[i].die1][rolls[i].die2], i < 10 ? perRoll : 0u)
        << rolls[i].die1 << "-" << rolls[i].die2;
  }
}

// The counterpart of the tests without all rolls: with all 21 sampled, even one ply of replies
// must meet all six doubles.
TEST_F(SearchTest, AllRollsLetTheOpponentRollDoubles) {
  EngineBoard board = OpeningBoard();
  ASSERT_EQ(SearchBestMove(board, g_list, 1, 21, +1, Dice(5, 3), 3, 1), SearchExact);
  for (int a = 1; a <= 6; ++a) EXPECT_GT(LastSearchStats().rollsSampled[a][a], 0u);
}

TEST_F(SearchTest, AClosedOutOpponentScoresTheUnchangedPosition) {
  // Player 1 holds its whole home board; player 2 is on the bar and cannot move
  // with any roll, so every roll counts the static value from its side.
  const EngineBoard start = BoardOf({{19, 2}, {20, 2}, {21, 2}, {22, 2}, {23, 2}, {24, 2},
                                     {10, 3}, {25, -1}, {1, -5}, {2, -5}, {3, -4}});
  for (int depth : {1, 2, 3}) {
    EngineBoard board = start;
    // SearchReplies takes the rolls in their current order and is called here without
    // SearchBestMove, so the test shuffles them itself.
    ShuffleRolls(1);
    // The direction passed is that of the side that has just moved. The replies, and the value
    // returned, belong to the other side, hence +1 in the call and -1 in the static evaluation.
    EXPECT_EQ(SearchReplies(board, -kSearchBound, kSearchBound, g_replies, depth, 21, +1, 3),
              EvaluatePosition(start, -1, 3))
        << "depth " << depth;
    EXPECT_EQ(board, start);
  }
}

TEST_F(SearchTest, NoSampledRollScoresTheUnchangedPosition) {
  EngineBoard board = OpeningBoard();
  ShuffleRolls(0);
  // With zero rolls there is nothing to average, and the static value stands in for the result
  // even though the depth is 2.
  EXPECT_EQ(SearchReplies(board, -kSearchBound, kSearchBound, g_replies, 2, 0, +1, 0),
            EvaluatePosition(OpeningBoard(), -1, 0));
}

// What one call of SearchReplies adds to the counts of the search.
struct ReplyCounts {
  std::uint64_t evaluations;
  std::uint32_t rolls;
};

ReplyCounts CountReplies(EngineBoard& board, int depth, int sampledRolls, int direction) {
  // Taken as a copy, because the search goes on adding to the same counts; the difference is what
  // this one call did.
  const SearchStats before = LastSearchStats();
  SearchReplies(board, -kSearchBound, kSearchBound, g_replies, depth, sampledRolls, direction, 0);
  const SearchStats& after = LastSearchStats();
  return {after.evaluations - before.evaluations, TotalRolls(after) - TotalRolls(before)};
}

TEST_F(SearchTest, OnlyTheSixBestRepliesAreSearchedWhereAPlyFollows) {
  // One sampled roll. At the last ply every reply is evaluated; one ply
  // higher, each of the six best replies opens one chance node of its own.
  EngineBoard board = OpeningBoard();
  ShuffleRolls(0);
  // With a sample of one, the first entry of the shuffled order is the roll that the search will
  // play.
  const RollEntry roll = WorkingRolls()[0];
  GenerateForRoll(board, g_reference, -1, roll.die1, roll.die2);
  const int replies = LongestCount(g_reference);
  // With six replies or fewer the limit would not show and the counts below would prove nothing.
  ASSERT_GT(replies, 6);

  const ReplyCounts lastPly = CountReplies(board, 1, 1, +1);
  EXPECT_EQ(lastPly.evaluations, static_cast<std::uint64_t>(replies));
  EXPECT_EQ(lastPly.rolls, 1u);
  // One roll at the top node plus one below each of the six chosen replies makes 7, however many
  // replies the roll allows.
  EXPECT_EQ(CountReplies(board, 2, 1, +1).rolls, 1u + 6u);
  EXPECT_EQ(board, OpeningBoard());
}

TEST_F(SearchTest, EachNodeSearchesItsOwnSixBestReplies) {
  // Three plies below, one roll per node: the value is the best of the
  // node's own six best replies, each searched two plies deeper with the
  // window raised by the replies before it. Nodes further down choose their
  // own six while this one is still walking its choice.
  const EngineBoard start = OpeningAfter({{17, 20}, {19, 20}});
  EngineBoard board = start;
  ShuffleRolls(0);
  const RollEntry roll = WorkingRolls()[0];
  GenerateForRoll(board, g_reference, -1, roll.die1, roll.die2);
  // Pairs the static score for the replying side with the index in g_reference, so the turn can be
  // found again after sorting.
  std::vector<std::pair<std::int32_t, int>> ranked;
  for (int i = 0; i < g_reference.count; ++i) {
    const MoveCandidate& reply = g_reference.candidates[i];
    if (reply.stepCount != g_reference.maxSteps) continue;
    ApplyCandidate(board, reply, -1);
    ranked.push_back({EvaluatePosition(board, -1, 3), i});
    RevertCandidate(board, reply, -1);
  }
  ASSERT_GT(ranked.size(), 6u);
  // Equal scores stay in generator order. Which replies make the six, and in which order they
  // raise alpha, depends on it.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::int32_t alpha = -kSearchBound;
  std::int32_t best = -kSearchBound;
  // The node plays each of its replies once to rank them, then the six again.
  std::uint64_t nodes = ranked.size() + 6;
  for (int k = 0; k < 6; ++k) {
    const MoveCandidate reply = g_reference.candidates[ranked[k].second];
    ApplyCandidate(board, reply, -1);
    const std::uint64_t before = LastSearchStats().nodes;
    // The value is negated because it comes from the other side, and alpha becomes the upper bound
    // for the same reason: once a reply is worth 120, the next is searched with a limit of -120. A
    // separate list is used so that g_reference keeps the turns still to be walked.
    const std::int32_t value =
        -SearchReplies(board, -kSearchBound, -alpha, g_replies2, 2, 1, -1, 3);
    nodes += LastSearchStats().nodes - before;
    RevertCandidate(board, reply, -1);
    best = std::max(best, value);
    alpha = std::max(alpha, value);
  }
  const std::uint64_t before = LastSearchStats().nodes;
  // With a single roll there is no averaging, so the node's value is exactly the best of its
  // replies.
  EXPECT_EQ(SearchReplies(board, -kSearchBound, kSearchBound, g_replies, 3, 1, +1, 3), best);
  // The value alone could agree by luck. The node count also shows that the same replies were
  // searched with the same windows.
  EXPECT_EQ(LastSearchStats().nodes - before, nodes);
  EXPECT_EQ(board, start);
}

TEST_F(SearchTest, SixRepliesOrFewerAreAllSearched) {
  // Only player 2's checker on 12 can move (the others cannot bear off yet):
  // one or two replies for any roll.
  const EngineBoard start = BoardOf({{5, 2}, {19, 5}, {20, 4}, {21, 4}, {12, -1}, {1, -14}});
  EngineBoard board = start;
  ShuffleRolls(0);
  const RollEntry roll = WorkingRolls()[0];
  GenerateForRoll(board, g_reference, -1, roll.die1, roll.die2);
  const int replies = LongestCount(g_reference);
  ASSERT_LE(replies, 6);
  ASSERT_GT(replies, 0);
  // Below the limit, each reply opens its own chance node: two replies give 3 rolls in all.
  EXPECT_EQ(CountReplies(board, 2, 1, +1).rolls, 1u + static_cast<std::uint32_t>(replies));
  EXPECT_EQ(board, start);
}

TEST_F(SearchTest, NoLegalTurnAnswersNoMoveWithAnEmptyList) {
  // Player 1 on the bar against a closed board.
  const EngineBoard start = BoardOf({{0, 1}, {12, 14}, {1, -2}, {2, -2}, {3, -2}, {4, -2},
                                     {5, -2}, {6, -2}, {13, -3}});
  // Depth 0 and a deeper search are both tried, since the empty list must be noticed before any
  // pass starts.
  for (int maxDepth : {0, 2}) {
    EngineBoard board = start;
    EXPECT_EQ(SearchBestMove(board, g_list, maxDepth, 15, +1, Dice(6, 5), 0, 0), SearchNoMove);
    EXPECT_EQ(g_list.count, 0);
    EXPECT_EQ(board, start);
  }
}

TEST_F(SearchTest, ShortRootTurnsScoreLowAndAreDropped) {
  EngineBoard board = OpeningBoard();
  GenerateForRoll(board, g_list, +1, 3, 1);
  ASSERT_EQ(g_list.maxSteps, 2);
  // Put a one-step turn (1/4 with the 3) second in the list.
  MoveCandidate shorter{};
  shorter.steps[0] = {1, 4, StepPlain, 3};
  shorter.stepCount = 1;
  // Moves everything from place 1 on up by one to make room. The ranges overlap, so the copy has
  // to run from the back.
  std::copy_backward(g_list.candidates + 1, g_list.candidates + g_list.count,
                     g_list.candidates + g_list.count + 1);
  g_list.candidates[1] = shorter;
  ++g_list.count;
  // SearchRoot is called directly because SearchBestMove would generate the list afresh and lose
  // the turn put in by hand. maxSteps is still 2, which is what makes the one-step turn a short
  // one.
  ASSERT_EQ(SearchRoot(board, g_list, -kSearchBound, kSearchBound, 1, 15, +1, 0), SearchExact);
  EXPECT_EQ(g_list.candidates[g_list.count - 1].score, kShortTurnScore);
  EXPECT_EQ(g_list.candidates[g_list.count - 1].stepCount, 1);
  EXPECT_EQ(KeepLongestCandidates(g_list), 1);
  EXPECT_EQ(board, OpeningBoard());
}

TEST_F(SearchTest, DeeperPassesSearchOnlyTheFiveBestRootTurns) {
  EngineBoard board = OpeningBoard();
  ASSERT_EQ(SearchBestMove(board, g_list, 1, 15, +1, Dice(4, 4), 3, 0), SearchExact);
  // Needs more than five turns, otherwise no turn would be left unsearched.
  ASSERT_GT(g_list.count, 5);
  for (int i = 0; i < g_list.count; ++i) {
    if (i < 5) {
      // The five searched turns have real values and so sort ahead of the rest, which carry the
      // marker score; that is why the place in the list tells them apart.
      EXPECT_GT(g_list.candidates[i].score, -kSearchBound) << i;
    } else {
      EXPECT_EQ(g_list.candidates[i].score, kUnsearchedScore) << i;
    }
  }
}

struct UnchangedCase {
  const char* name;
  EngineBoard board;
  int direction, die1, die2;
};

TEST_F(SearchTest, BoardIsUnchangedAfterAnySearch) {
  const UnchangedCase cases[] = {
      {"opening", OpeningBoard(), +1, 6, 4},
      {"opening, player 2", OpeningBoard(), -1, 3, 3},
      // Blots of both sides within reach: turns and replies hit.
      {"hits", BoardOf({{1, 2}, {5, 1}, {9, 1}, {12, 4}, {17, 3}, {19, 4}, {4, -1}, {7, -1},
                        {13, -4}, {8, -2}, {6, -5}, {24, -2}}),
       +1, 4, 2},
      {"hits, player 2", BoardOf({{1, 2}, {5, 1}, {9, 1}, {12, 4}, {17, 3}, {19, 4}, {4, -1},
                                  {7, -1}, {13, -4}, {8, -2}, {6, -5}, {24, -2}}),
       -1, 5, 1},
      {"from the bar", BoardOf({{0, 2}, {12, 5}, {17, 4}, {19, 4}, {22, -1}, {24, -3}, {13, -5},
                                {6, -6}}),
       +1, 3, 3},
      // Both sides bearing off while player 2 still holds a checker back.
      {"bears off", BoardOf({{19, 3}, {20, 3}, {21, 2}, {22, 3}, {23, 2}, {24, 1}, {21, -1},
                             {1, -5}, {2, -5}, {3, -4}}),
       +1, 6, 5},
      {"bears off, player 2", BoardOf({{20, 3}, {22, 4}, {23, 3}, {24, 4}, {4, 1}, {1, -3}, {2, -3},
                                       {3, -3}, {5, -2}, {6, -3}}),
       -1, 6, 6},
  };
  for (const auto& c : cases) {
    for (int maxDepth : {0, 1, 2, 3}) {
      SCOPED_TRACE(::testing::Message() << c.name << " maxDepth " << maxDepth);
      EngineBoard board = c.board;
      // Indexed by the depth: fewer rolls the deeper the search, from 15 at depth 0 to 2 at depth
      // 3, which keeps the trees small. The last argument below mixes in the doubles at the odd
      // depths.
      const int rolls = std::array{15, 10, 5, 2}[maxDepth];
      const int result =
          SearchBestMove(board, g_list, maxDepth, rolls, c.direction, Dice(c.die1, c.die2), 3,
                         maxDepth % 2);
      EXPECT_EQ(board, c.board);
      ASSERT_EQ(result, SearchExact);
      ASSERT_GT(g_list.count, 0);
      // Short turns must be gone from the result, and what remains must run from best to worst.
      for (int i = 0; i < g_list.count; ++i) {
        EXPECT_EQ(g_list.candidates[i].stepCount, g_list.maxSteps);
      }
      for (int i = 1; i < g_list.count; ++i) {
        EXPECT_GE(g_list.candidates[i - 1].score, g_list.candidates[i].score);
      }
    }
  }
}

TEST_F(SearchTest, SameSeedSameChoice) {
  EngineBoard board = OpeningBoard();
  crt::srand(99);
  SearchBestMove(board, g_list, 2, 10, +1, Dice(2, 1), 3, 0);
  // Copied, since the second search writes into the same list.
  const MoveCandidate first = g_list.candidates[0];
  const auto nodes = LastSearchStats().nodes;
  crt::srand(99);
  SearchBestMove(board, g_list, 2, 10, +1, Dice(2, 1), 3, 0);
  EXPECT_TRUE(SameTurn(g_list.candidates[0], first));
  EXPECT_EQ(g_list.candidates[0].score, first.score);
  // Equal counts need the same tree both times, and also that SearchBestMove starts its statistics
  // from zero.
  EXPECT_EQ(LastSearchStats().nodes, nodes);
}

TEST(SearchSortTest, EqualScoresKeepTheirOrder) {
  const std::vector<std::int32_t> scoreSets[] = {
      {5, 3, 5, 3, 7},
      {kUnsearchedScore, 12, kUnsearchedScore, kShortTurnScore, 12, kUnsearchedScore},
      {},
      {1},
  };
  for (const auto& scores : scoreSets) {
    MoveList& list = g_list;
    list.count = static_cast<int>(scores.size());
    for (int i = 0; i < list.count; ++i) {
      list.candidates[i] = {};
      // The starting index is stored in a field that sorting carries along but doesn't compare.
      // For {5, 3, 5, 3, 7} the expected order is 4, 0, 2, 1, 3.
      list.candidates[i].steps[0].from = static_cast<std::int8_t>(i);
      list.candidates[i].score = scores[i];
    }
    std::vector<int> order(scores.size());
    for (int i = 0; i < list.count; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return scores[a] > scores[b]; });
    SortByScore(list);
    for (int i = 0; i < list.count; ++i) EXPECT_EQ(list.candidates[i].steps[0].from, order[i]);
  }
}

TEST(SearchSortTest, LongListsSortStablyToo) {
  // Long enough for several merge passes, with many ties.
  MoveList& list = g_list;
  list.count = 3000;
  std::vector<std::pair<std::int32_t, int>> expected;
  for (int i = 0; i < list.count; ++i) {
    list.candidates[i] = {};
    // The index is split over two fields because a signed byte can't hold 2999: candidate 2345
    // gets from 45 and to 23, and is put together again below.
    list.candidates[i].steps[0].from = static_cast<std::int8_t>(i % 100);
    list.candidates[i].steps[0].to = static_cast<std::int8_t>(i / 100);
    // Gives scores from -11 to 11, only 23 values for 3000 candidates, so each is shared by about
    // 130 of them.
    list.candidates[i].score = (i * 7919) % 23 - 11;
    expected.push_back({list.candidates[i].score, i});
  }
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  SortByScore(list);
  for (int i = 0; i < list.count; ++i) {
    const int id = list.candidates[i].steps[0].from + 100 * list.candidates[i].steps[0].to;
    ASSERT_EQ(id, expected[i].second) << i;
  }
}

TEST(SearchTopTest, BestFirstAndEarlierAheadOnTies) {
  struct Case {
    std::vector<std::int32_t> scores;
    std::vector<int> top;  // indices, -1 where nothing was filled
  };
  // In the first row the two 9s keep their order, 1 before 3. The last two rows set the lower
  // edge: -10000 still takes a place, while -36000, the score of an unfilled place, does not.
  const Case cases[] = {
      {{4, 9, 1, 9, 7, 3, 8, 2}, {1, 3, 6, 4, 0, 5}},
      {{0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5}},
      {{-10000, 50, -10000, 40}, {1, 3, 0, 2, -1, -1}},
      {{-36000, 1}, {1, -1, -1, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    MoveList& list = g_list;
    list.count = static_cast<int>(c.scores.size());
    // Only the scores are set; the steps keep whatever an earlier test left in them.
    for (int i = 0; i < list.count; ++i) list.candidates[i].score = c.scores[i];
    TopCandidate top[6];
    SelectTopCandidates(6, list, top);
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(top[k].index, c.top[k]) << "place " << k;
      EXPECT_EQ(top[k].score, c.top[k] < 0 ? -36000 : c.scores[c.top[k]]);
    }
  }
}

TEST(SearchRollTest, RollsForTheGeneratorFromTheTable) {
  // The opening's turns of the longest length for a few rolls.
  const std::array<std::array<int, 3>, 4> cases = {{{1, 1, 42}, {6, 6, 11}, {1, 2, 15}, {6, 5, 7}}};
  // The dice are given in either order, 1-2 and 6-5, and the lookup must accept both.
  for (const auto& [a, b, count] : cases) {
    EngineBoard board = OpeningBoard();
    GenerateForRoll(board, g_list, +1, a, b);
    // Shorter turns have to go first, as the figures count only those of the longest length.
    KeepLongestCandidates(g_list);
    EXPECT_EQ(g_list.count, count) << a << "-" << b;
  }
}

}  // namespace
