// The computer's move by level: who answers, which candidate is played, the
// larger-die rule on both classic paths, and what the answers hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "engine/evaluation.h"
#include "engine/move_choice.h"
#include "engine/neural_adapter.h"
#include "engine/search.h"
#include "platform/crt/crt.h"
#include "tests/engine/test_positions.h"

namespace {

using testpos::Board;
using testpos::ToPoints;

// The wanted form of one ChosenStep. Kind 0 marks an unused record; in the tables below plain
// moves carry 1, bearing off 2 and the entry that hits 3.
struct Step {
  int from, to, hit, kind, die;
};

// The dice as the game passes them after a roll.
void RollDice(int a, int b, std::int32_t (&dice)[4]) {
  // The smaller die goes first whatever the order of the arguments, and only a double fills the
  // last two slots: 5 and 1 give {1, 5, 0, 0}, 4 and 4 give {4, 4, 4, 4}.
  const int lo = std::min(a, b), hi = std::max(a, b);
  dice[0] = lo;
  dice[1] = hi;
  dice[2] = a == b ? a : 0;
  dice[3] = a == b ? a : 0;
}

int StepCount(const ChosenMove& move) {
  return static_cast<int>(std::count_if(std::begin(move.steps), std::end(move.steps),
                                        [](const ChosenStep& s) { return s.kind != 0; }));
}

// All five fields have to be zero, so a value left over from an earlier, longer answer is noticed
// even when its kind was cleared.
bool IsEmpty(const ChosenStep& s) {
  return s.from == 0 && s.to == 0 && s.hit == 0 && s.kind == 0 && s.die == 0;
}

// Compares all four records, not just the wanted ones: those past the end of `want` must be empty.
// An empty `want` therefore checks that no move was chosen.
void ExpectSteps(const ChosenMove& move, const std::vector<Step>& want) {
  for (int k = 0; k < 4; ++k) {
    const ChosenStep& s = move.steps[k];
    if (k < static_cast<int>(want.size())) {
      const Step& w = want[k];
      EXPECT_EQ(s.from, w.from) << "record " << k;
      EXPECT_EQ(s.to, w.to) << "record " << k;
      EXPECT_EQ(s.hit, w.hit) << "record " << k;
      EXPECT_EQ(s.kind, w.kind) << "record " << k;
      EXPECT_EQ(s.die, w.die) << "record " << k;
    } else {
      EXPECT_TRUE(IsEmpty(s)) << "record " << k << " should be empty";
    }
  }
}

// Finds out where the neural path keeps its answer, by asking it once for an opening move. The
// tests tell who answered by comparing addresses, which works because the neural and the classic
// path each return a reference to their own lasting object.
const ChosenMove* NeuralAnswerAddress() {
  static const ChosenMove* address = [] {
    const std::int32_t dice[4] = {1, 3, 0, 0};
    return &ChooseNeuralMove(ToPoints(testpos::Opening()), DiceFromRequest(dice), 1);
  }();
  return address;
}

// The level-0 pick among the best candidates: the chances the rules give,
// measured over many draws.
struct PickCase {
  int candidates;
  // The length is also the limit for the index: with 9 candidates and five chances, an index of 5
  // or more fails the test.
  std::vector<double> chances;  // of index 0, 1, ...
};

// GoogleTest finds this overload by argument type and prints the text instead of the raw bytes of
// the struct.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.candidates << " candidates"; }

class PickAtLevelZero : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickAtLevelZero, ChancesOfTheFiveBest) {
  const PickCase& c = GetParam();
  constexpr int kDraws = 100000;
  SetEngineLevel(0);
  // Only the count is set and the candidates stay as they are, so the pick has to depend on the
  // count and the level alone.
  g_moveChoiceList.count = c.candidates;
  crt::srand(4242);
  std::vector<int> seen(8, 0);
  for (int i = 0; i < kDraws; ++i) {
    const int index = PickCandidateIndex();
    // The two assertions come before the count so that `seen`, with its 8 slots, is not indexed
    // out of range.
    ASSERT_GE(index, 0);
    ASSERT_LT(index, static_cast<int>(c.chances.size()));
    ++seen[index];
  }
  for (std::size_t k = 0; k < c.chances.size(); ++k) {
    const double p = c.chances[k];
    // The spread of a binomial count. For a chance of 0.2 it is sqrt(100000 * 0.2 * 0.8), about
    // 126, so between roughly 19,368 and 20,632 hits pass. The fixed seed makes the outcome the
    // same in each run.
    const double standardError = std::sqrt(kDraws * p * (1 - p));
    EXPECT_NEAR(seen[k], kDraws * p, 5 * standardError) << "index " << k;
  }
}

// Nine and five candidates share one row of chances, as nothing past the fifth may be picked. With
// five or four the third is the likeliest; with three or two the chances are equal.
INSTANTIATE_TEST_SUITE_P(
    Table, PickAtLevelZero,
    ::testing::Values(PickCase{9, {0.2, 0.2, 0.3, 0.2, 0.1}}, PickCase{5, {0.2, 0.2, 0.3, 0.2, 0.1}},
                      PickCase{4, {0.25, 0.25, 0.375, 0.125}},
                      PickCase{3, {1 / 3.0, 1 / 3.0, 1 / 3.0}}, PickCase{2, {0.5, 0.5}}));

TEST(PickCandidateIndex, BestWithoutADrawAboveLevelZeroOrWithOneCandidate) {
  struct Case {
    // An empty list gives index 0 as well, so the index alone does not prove that there is a
    // candidate to play.
    int level, candidates;
  } cases[] = {{1, 9}, {3, 5}, {5, 2}, {0, 1}, {0, 0}};
  for (const Case& c : cases) {
    SetEngineLevel(c.level);
    g_moveChoiceList.count = c.candidates;
    crt::srand(99);
    EXPECT_EQ(PickCandidateIndex(), 0) << "level " << c.level;
    // Had the pick drawn a number, this would be the second of the sequence for seed 99 and would
    // differ from the first one drawn after seeding again.
    const int next = crt::rand();
    crt::srand(99);
    EXPECT_EQ(next, crt::rand()) << "no draw at level " << c.level;
  }
}

// Positions with a known answer. Player 1 (positive) is to move.
struct KnownTurn {
  const char* what;
  EngineBoard board;
  int a, b;
  // In playing order, with one entry for each die used; empty when no move is legal.
  std::vector<Step> want;
};

// Builds the table anew on each call. The order of the rows matters, since a test further down
// takes row 3 by its index.
std::vector<KnownTurn> KnownTurns() {
  // Player 2 holds 1, 2, 3, 5 and 6: one checker on the bar enters on 4 only.
  const EngineBoard barOnly4 =
      Board({{0, 1}, {1, -2}, {2, -2}, {3, -2}, {5, -2}, {6, -2}, {20, -5}});
  // Each row leaves one legal turn. With 5 and 6 from 10, both 15 and 16 are open but 21 is held,
  // so only one die can be played and it must be the 6. Holding 16 as well leaves just the 5. With
  // double 2 from 1, the fourth step would land on the held 9, so the turn ends on 7. Bearing off
  // from 22 with a 6 keeps 22 + 6 = 28 as its target.
  return {
      {"the single turn of a double", barOnly4, 4, 4,
       {{0, 4, 0, 1, 4}, {4, 8, 0, 1, 4}, {8, 12, 0, 1, 4}, {12, 16, 0, 1, 4}}},
      {"the single turn of a non-double, one die", barOnly4, 4, 1, {{0, 4, 0, 1, 4}}},
      {"entering on a blot hits it",
       Board({{0, 1}, {1, -2}, {2, -2}, {3, -2}, {4, -1}, {5, -2}, {6, -2}, {20, -4}}), 4, 4,
       {{0, 4, 1, 3, 4}, {4, 8, 0, 1, 4}, {8, 12, 0, 1, 4}, {12, 16, 0, 1, 4}}},
      {"both dice alone but not together: the larger", Board({{10, 1}, {21, -2}, {2, -13}}), 5, 6,
       {{10, 16, 0, 1, 6}}},
      {"only the smaller die can be played", Board({{10, 1}, {16, -2}, {21, -2}, {2, -11}}), 5, 6,
       {{10, 15, 0, 1, 5}}},
      {"a double of which three steps can be played", Board({{1, 1}, {9, -2}, {2, -13}}), 2, 2,
       {{1, 3, 0, 1, 2}, {3, 5, 0, 1, 2}, {5, 7, 0, 1, 2}}},
      {"bearing off keeps the raw target", Board({{22, 1}, {2, -15}}), 6, 6, {{22, 28, 0, 2, 6}}},
      {"no legal turn",
       Board({{0, 1}, {1, -2}, {2, -2}, {3, -2}, {4, -2}, {5, -2}, {6, -2}, {10, 14}}), 3, 5, {}},
  };
}

void PrintTo(const KnownTurn& t, std::ostream* os) { *os << t.what; }

class KnownTurnTest : public ::testing::TestWithParam<KnownTurn> {};

// Level 0 picks at random among the best, so many seeds there; every level's
// classic path and the one-ply answer give the one turn the rules allow.
TEST_P(KnownTurnTest, EveryClassicPathPlaysIt) {
  const KnownTurn& t = GetParam();
  SCOPED_TRACE(t.what);
  const BoardPoints points = ToPoints(t.board);
  std::int32_t dice[4];
  RollDice(t.a, t.b, dice);
  for (unsigned seed = 1; seed <= 20; ++seed) {
    crt::srand(seed);
    // ChooseClassicMove takes no level, so the level has to be set before it is called.
    SetEngineLevel(0);
    ExpectSteps(ChooseClassicMove(points, dice), t.want);
    ExpectSteps(GetChosenMove(), t.want);
    // At level 0 the neural share is zero, so this call must end on the classic path and return
    // the very object that GetChosenMove gives.
    const ChosenMove& atLevel0 = ChooseComputerMoveAtLevel(points, dice, 0);
    EXPECT_EQ(&atLevel0, &GetChosenMove());
    ExpectSteps(atLevel0, t.want);
    // One failing seed is enough; the other seeds would only repeat the same messages.
    if (HasFailure()) return;
  }
  for (int level = 1; level <= 5; ++level) {
    SetEngineLevel(level);
    // ChooseClassicPathMove gets no dice and relies on this global, while ChooseClassicMove below
    // is handed the request itself.
    g_engineDice = DiceFromRequest(dice);
    ExpectSteps(ChooseClassicPathMove(points), t.want);
    ExpectSteps(ChooseClassicMove(points, dice), t.want);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, KnownTurnTest, ::testing::ValuesIn(KnownTurns()));

TEST(ChooseMove, TheNeuralAnswerPlaysTheSameLegalTurns) {
  const ChosenMove* neuralAnswer = NeuralAnswerAddress();
  for (const KnownTurn& t : KnownTurns()) {
    SCOPED_TRACE(t.what);
    std::int32_t dice[4];
    RollDice(t.a, t.b, dice);
    // Level 5 has a share of 100, so the neural path answers whatever is drawn.
    const ChosenMove& answer = ChooseComputerMoveAtLevel(ToPoints(t.board), dice, 5);
    ASSERT_EQ(&answer, neuralAnswer);
    // This has to stop the test on a mismatch, because the loop indexes `want` by the steps of the
    // answer.
    ASSERT_EQ(StepCount(answer), static_cast<int>(t.want.size()));
    for (int k = 0; k < StepCount(answer); ++k) {
      EXPECT_EQ(answer.steps[k].from, t.want[k].from);
      EXPECT_EQ(answer.steps[k].die, t.want[k].die);
      EXPECT_EQ(answer.steps[k].hit, t.want[k].hit);
    }
  }
}

// Who answers: the draw against the level's neural share, peeked before the
// call.
TEST(ChooseMove, TheShareDrawDecidesWhoAnswers) {
  struct Case {
    // `stays` is the level in force after the call: requests outside 0 to 5 are clamped, so -3
    // becomes 0 and 9 becomes 5. `share` is the neural percentage for that level.
    int level, stays, share;
  } cases[] = {{0, 0, 0},     {1, 1, 0},     {2, 2, 35},   {3, 3, 65},
               {4, 4, 100},   {5, 5, 100},   {-3, 0, 0},   {9, 5, 100}};
  // A race with one legal turn keeps the classic path cheap.
  const BoardPoints points = ToPoints(Board({{22, 1}, {2, -15}}));
  std::int32_t dice[4];
  RollDice(6, 6, dice);
  const ChosenMove* neuralAnswer = NeuralAnswerAddress();
  crt::srand(777);
  for (const Case& c : cases) {
    int neural = 0;
    constexpr int kCalls = 300;
    for (int i = 0; i < kCalls; ++i) {
      // Draws the number the call is about to draw, then puts the state back so that the call sees
      // it again. This holds only while the share draw is the first one the call makes.
      const std::uint32_t state = crt::GetRandState();
      const int r = crt::rand() % 100;
      crt::SetRandState(state);
      // A draw of 0 counts as 1, so a share of 0 never lets the neural path answer. With a share
      // of 35, draws 0 to 35 go to it and 36 to 99 to the classic path; 100 takes them all.
      const bool wantNeural = std::max(r, 1) <= c.share;
      const ChosenMove& answer = ChooseComputerMoveAtLevel(points, dice, c.level);
      EXPECT_EQ(EngineLevel, c.stays);
      EXPECT_EQ(&answer == neuralAnswer, wantNeural) << "level " << c.level;
      EXPECT_EQ(&answer == &GetChosenMove(), !wantNeural) << "level " << c.level;
      EXPECT_EQ(StepCount(answer), 1);
      neural += wantNeural ? 1 : 0;
    }
    if (c.share == 0) {
      EXPECT_EQ(neural, 0);
    }
    if (c.share == 100) {
      EXPECT_EQ(neural, kCalls);
    }
    // For a share in between, both outcomes have to turn up within the 300 calls; otherwise the
    // comparisons above would have tested one branch only.
    if (c.share > 0 && c.share < 100) {
      EXPECT_GT(neural, 0);
      EXPECT_LT(neural, kCalls);
    }
  }
}

TEST(ChooseMove, TheNeuralPathLeavesTheClassicAnswerAlone) {
  std::int32_t dice[4];
  RollDice(5, 6, dice);
  // Row 3 is the position where 5 and 6 can each be played but not both, which matches the dice
  // rolled above.
  const KnownTurn larger = KnownTurns()[3];
  ChooseClassicMove(ToPoints(larger.board), dice);
  // A different position goes to the neural path, so if it wrote into the classic answer, the
  // steps compared next would change.
  ChooseComputerMoveAtLevel(ToPoints(testpos::Opening()), dice, 5);
  ExpectSteps(GetChosenMove(), larger.want);
}

TEST(ChooseMove, ARaceIsDecidedWithoutLookahead) {
  const EngineBoard race = Board({{14, 3}, {16, 4}, {20, 8}, {2, -5}, {5, -5}, {11, -5}});
  const EngineBoard contact = testpos::Opening();
  ASSERT_EQ(IsRace(race), 1);
  ASSERT_EQ(IsRace(contact), 0);
  std::int32_t dice[4];
  RollDice(3, 5, dice);
  // Adds up the rolls sampled at all places in the last search; a total of zero means that no
  // lookahead took place.
  auto rollsSampled = [] {
    std::uint32_t total = 0;
    for (const auto& row : LastSearchStats().rollsSampled) {
      for (std::uint32_t n : row) total += n;
    }
    return total;
  };
  g_engineDice = DiceFromRequest(dice);
  SetEngineLevel(3);
  ChooseClassicPathMove(ToPoints(race));
  EXPECT_EQ(rollsSampled(), 0u);
  // The same level and dice with contact must sample rolls, which shows that the zero for the race
  // is not just a counter that never moves.
  ChooseClassicPathMove(ToPoints(contact));
  EXPECT_GT(rollsSampled(), 0u);
}

// When only one die can be played, both dice can be played alone only by
// one lone checker, so the rule never chooses among more than two turns.
TEST(LargerDieRule, OneDieTurnsWithBothDiceMoveOneChecker) {
  // A fixed seed keeps the 4000 positions, and so the count checked at the end, the same from run
  // to run.
  std::mt19937 rng(11);
  static MoveList list;
  int withBoth = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    EngineBoard board = testpos::RandomPosition(rng);
    for (int a = 1; a <= 6; ++a) {
      for (int b = a + 1; b <= 6; ++b) {
        GenerateForDice(board, list, +1, testpos::Roll(a, b));
        KeepLongestCandidates(list);
        // Only after the shorter turns are dropped does maxSteps == 1 mean that no turn can use
        // both dice.
        if (list.maxSteps != 1) continue;
        const MoveCandidate* begin = list.candidates;
        const MoveCandidate* end = begin + list.count;
        const bool playsA = std::any_of(begin, end, [&](const MoveCandidate& c) { return c.steps[0].die == a; });
        const bool playsB = std::any_of(begin, end, [&](const MoveCandidate& c) { return c.steps[0].die == b; });
        if (!playsA || !playsB) continue;
        ++withBoth;
        // Each die is played by at least one candidate, so there are at least two and this limit
        // makes it exactly two. The first and the last entry are then the whole list, and both
        // must start from the same point.
        ASSERT_LE(list.count, 2);
        EXPECT_EQ(list.candidates[0].steps[0].from, list.candidates[list.count - 1].steps[0].from);
      }
    }
  }
  // Guards against an empty test: without enough such positions, the assertions in the loop would
  // hardly have run.
  EXPECT_GT(withBoth, 100);
}

// Builds a candidate of one plain step with all other fields zero. The callers use `from` as a
// label to recognise a candidate after the list has been compacted.
MoveCandidate OneStep(int from, int die, int score) {
  MoveCandidate c{};
  c.steps[0] = {static_cast<std::int8_t>(from), static_cast<std::int8_t>(from + die), StepPlain,
                static_cast<std::int8_t>(die)};
  c.stepCount = 1;
  c.score = score;
  return c;
}

// The rule may drop candidates only when the turns are one step long, the dice differ and some
// candidate plays the larger one. In the first row the 6 is at indices 1, 3 and 6, so three of
// seven stay, in their old order, and the call returns 4.
TEST(LargerDieRule, KeepsTheLargerDieInOrder) {
  struct Case {
    const char* what;
    std::vector<int> dies;  // first step's die of each candidate, best first
    int maxSteps;
    std::int8_t d0, d1;
    std::vector<int> kept;  // indices of the candidates left
  } cases[] = {
      {"larger present", {2, 6, 2, 6, 2, 2, 6}, 1, 2, 6, {1, 3, 6}},
      {"dice in the other order", {2, 6, 2, 6}, 1, 6, 2, {1, 3}},
      {"no candidate plays the larger", {2, 2, 2}, 1, 2, 6, {0, 1, 2}},
      {"two steps long", {2, 6, 2}, 2, 2, 6, {0, 1, 2}},
      {"a double", {3, 3}, 1, 3, 3, {0, 1}},
      {"one die left", {2, 2}, 1, 2, 0, {0, 1}},
  };
  static MoveList list;
  for (const Case& c : cases) {
    // The list is static and keeps what the previous case left, so both the count and maxSteps are
    // set again.
    list.count = 0;
    list.maxSteps = c.maxSteps;
    for (std::size_t i = 0; i < c.dies.size(); ++i) {
      list.candidates[list.count++] = OneStep(static_cast<int>(i) + 1, c.dies[i], 100 - static_cast<int>(i));
    }
    const EngineDice dice{{c.d0, c.d1, 0, 0}};
    EXPECT_EQ(ApplyLargerDieRule(list, dice), static_cast<int>(c.dies.size() - c.kept.size())) << c.what;
    ASSERT_EQ(list.count, static_cast<int>(c.kept.size())) << c.what;
    for (std::size_t k = 0; k < c.kept.size(); ++k) {
      // Candidate i was built with `from` equal to i + 1, so the starting point tells which
      // candidates survived and in which order.
      EXPECT_EQ(list.candidates[k].steps[0].from, c.kept[k] + 1) << c.what;
    }
  }
}

// The search ranks only what its root filter leaves: with a filter that keeps
// turns the first pass ranks low, a deeper pass still searches them. Applied
// after the search instead, they would come out unsearched.
int KeepTurnsFromTheBackPoint(MoveList& list, const EngineDice&) {
  // Compacts the list in place. `kept` never runs ahead of `i`, so no unread candidate is
  // overwritten and the order stays; the return value is the number removed, as with
  // ApplyLargerDieRule.
  int kept = 0;
  for (int i = 0; i < list.count; ++i) {
    if (list.candidates[i].steps[0].from == 1) list.candidates[kept++] = list.candidates[i];
  }
  const int removed = list.count - kept;
  list.count = kept;
  return removed;
}

TEST(SearchRootFilter, ADeeperPassSearchesTheTurnsTheFilterLeaves) {
  EngineBoard board = testpos::Opening();
  const EngineDice dice = testpos::Roll(2, 4);
  static MoveList filtered, unfiltered;
  crt::srand(5);
  ASSERT_EQ(SearchBestMove(board, filtered, 1, 10, +1, dice, 0, 0, KeepTurnsFromTheBackPoint),
            SearchExact);
  // The same seed gives both searches the same random sequence to start from, so the root filter
  // is the only difference in their inputs.
  crt::srand(5);
  ASSERT_EQ(SearchBestMove(board, unfiltered, 1, 10, +1, dice, 0, 0), SearchExact);
  // Filtering after the search leaves the same number of turns, so what differs is whether they
  // were searched, not how many there are.
  KeepTurnsFromTheBackPoint(unfiltered, dice);
  // The comparison of the first two scores below needs at least two candidates.
  ASSERT_GT(filtered.count, 1);
  EXPECT_EQ(filtered.count, unfiltered.count);
  for (int i = 0; i < filtered.count; ++i) EXPECT_EQ(filtered.candidates[i].steps[0].from, 1);
  // The position makes the difference: the unfiltered search left these turns out.
  EXPECT_EQ(unfiltered.candidates[0].score, kUnsearchedScore);
  EXPECT_NE(filtered.candidates[0].score, kUnsearchedScore);
  EXPECT_GE(filtered.candidates[0].score, filtered.candidates[1].score);
  // Both searches ran on this one board, so it must come back unchanged; otherwise the second
  // would have started from another position.
  EXPECT_EQ(board, testpos::Opening());
}

}  // namespace
