// Point lists, single steps and the generators' edge cases.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_board.h"
#include "tests/engine/test_positions.h"

namespace {

using testpos::Board;
using testpos::Dice;

// Copies the listed places of one side out of the global list, without the terminator.
std::vector<int> Entries(int side) {
  const PointList& list = g_pointLists[side];
  return std::vector<int>(list.entries, list.entries + list.count);
}

TEST(PointLists, BuildInsertAndRemoveKeepEachSidesOrder) {
  // Index 0 is player 1's bar and 25 is player 2's. Player 1's list runs upwards and player 2's
  // downwards, so each starts with the rearmost checker.
  EngineBoard board = Board({{0, 1}, {5, 2}, {19, 3}, {25, -1}, {24, -2}, {6, -4}});
  BuildPointListPlayer1(board);
  BuildPointListPlayer2(board);
  EXPECT_EQ(Entries(1), (std::vector<int>{0, 5, 19}));
  EXPECT_EQ(Entries(2), (std::vector<int>{25, 24, 6}));

  InsertPointPlayer1(7);
  InsertPointPlayer1(5);   // already listed: no change
  InsertPointPlayer1(24);  // at the end
  RemovePointPlayer1(0);   // the first entry
  RemovePointPlayer1(13);  // not listed: no change
  EXPECT_EQ(Entries(1), (std::vector<int>{5, 7, 19, 24}));
  // The terminator has to follow the last entry after every change: with four entries it sits at
  // index 4.
  EXPECT_EQ(g_pointLists[1].entries[4], kPointListEnd);

  InsertPointPlayer2(12);
  InsertPointPlayer2(0);
  // Removes from the middle: 25, 24, 12, 6, 0 closes up to 25, 12, 6, 0.
  RemovePointPlayer2(24);
  EXPECT_EQ(Entries(2), (std::vector<int>{25, 12, 6, 0}));
  EXPECT_EQ(g_pointLists[2].entries[4], kPointListEnd);
}

TEST(PointLists, EveryPlaceListedStillHasItsTerminator) {
  EngineBoard board{};
  for (int i = 0; i < 26; ++i) board[i] = 1;  // malformed, but must stay in bounds
  BuildPointListPlayer1(board);
  EXPECT_EQ(g_pointLists[1].count, 26);
  // 30 and -1 are no places on the board and 3 is already listed, so the full list stays at 26
  // entries, with its terminator in the 27th slot.
  InsertPointPlayer1(30);
  InsertPointPlayer1(-1);
  InsertPointPlayer1(3);
  EXPECT_EQ(g_pointLists[1].count, 26);
  EXPECT_EQ(g_pointLists[1].entries[26], kPointListEnd);
}

// The step test reports a hit as a plain step; just making the step tells the two apart. Cases
// that hit therefore expect StepPlain for `check` and StepHit for `make`.
struct StepCase {
  const char* name;
  int side, from, die;
  StepKind check;  // the step test
  StepKind make;   // what making it reports
};

// By name: the default printer would dump the struct's padding bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class SingleStep : public ::testing::TestWithParam<StepCase> {};

// Player 1 with a bar checker is its own position; the others share one.
EngineBoard StepBoard(const StepCase& c) {
  // The name of a case picks its board, so "bar" and "home" in a name are more than labels:
  // renaming a case can move it to another position.
  if (std::string(c.name).find("bar") != std::string::npos)
    return Board({{0, 1}, {3, 2}, {2, -2}, {4, -1}, {25, -1}, {20, 2}, {23, 1}, {10, -3}});
  if (std::string(c.name).find("home") != std::string::npos)
    return Board({{20, 2}, {22, 3}, {24, 1}, {5, -2}, {3, -1}, {1, -3}});
  return Board({{1, 2}, {6, 1}, {12, 5}, {8, -1}, {9, -2}, {13, -5}, {24, -1}});
}

TEST_P(SingleStep, TestThenMakeThenUndo) {
  const StepCase& c = GetParam();
  EngineBoard board = StepBoard(c);
  const EngineBoard before = board;
  BuildPointListPlayer1(board);
  BuildPointListPlayer2(board);
  // Serves as the direction of travel and as the sign of the side's checkers: player 1 moves up
  // with positive counts, player 2 moves down with negative ones.
  const int dir = c.side == 1 ? 1 : -1;
  auto check = c.side == 1 ? CheckStepPlayer1 : CheckStepPlayer2;
  auto make = c.side == 1 ? MakeStepPlayer1 : MakeStepPlayer2;
  auto undo = c.side == 1 ? UndoStepPlayer1 : UndoStepPlayer2;
  EXPECT_EQ(check(board, c.from, c.die), c.check);
  // With a last argument of 1, the step is reported but the board is left as it was; with 0 below,
  // it is really made.
  EXPECT_EQ(make(board, c.from, c.die, dir, 1), c.make);
  EXPECT_EQ(board, before);
  const StepKind kind = make(board, c.from, c.die, dir, 0);
  ASSERT_EQ(kind, c.make);
  const int to = c.from + c.die * dir;
  if (kind != StepIllegal) {
    // Taking one checker away moves the count towards zero: 2 becomes 1 for player 1, -5 becomes
    // -4 for player 2.
    EXPECT_EQ(board[c.from], before[c.from] - dir);
    if (kind == StepHit) {
      // The blot is gone and a single own checker stands there. The hit checker joins the other
      // side's bar: when player 1 hits, index 25 goes from 0 to -1, for example.
      EXPECT_EQ(board[to], dir);
      EXPECT_EQ(board[c.side == 1 ? 25 : 0], before[c.side == 1 ? 25 : 0] - dir);
    }
    EXPECT_TRUE(testpos::PointListMatches(board, 1));
    EXPECT_TRUE(testpos::PointListMatches(board, 2));
    // Undo gets the target, not the source, and must bring back the board and both point lists.
    undo(board, kind, to, c.die, dir);
  }
  EXPECT_EQ(board, before);
  EXPECT_TRUE(testpos::PointListMatches(board, 1));
  EXPECT_TRUE(testpos::PointListMatches(board, 2));
}

// Two rules meet in the home cases. From 22 a 3 reaches 25 exactly and bears off although checkers
// stand behind on 20. A 6 overshoots, which is allowed from 20, the rearmost point, but not from
// 22. In the shared position, 6 + 2 lands on the lone checker on 8 and hits, while 6 + 3 meets two
// on 9 and is blocked.
INSTANTIATE_TEST_SUITE_P(
    Table, SingleStep,
    ::testing::Values(
        StepCase{"plain_onto_own", 1, 1, 5, StepPlain, StepPlain},
        StepCase{"plain_onto_empty", 1, 1, 1, StepPlain, StepPlain},
        StepCase{"blot_is_hit", 1, 6, 2, StepPlain, StepHit},
        StepCase{"two_opposing_block", 1, 6, 3, StepIllegal, StepIllegal},
        StepCase{"die_zero", 1, 1, 0, StepIllegal, StepIllegal},
        StepCase{"die_out_of_range", 1, 1, 9, StepIllegal, StepIllegal},
        StepCase{"negative_die", 1, 12, -3, StepIllegal, StepIllegal},
        StepCase{"source_off_board", 1, 40, 1, StepIllegal, StepIllegal},
        StepCase{"no_bear_off_with_outside_checkers", 1, 12, 6, StepPlain, StepPlain},
        StepCase{"p2_plain_onto_empty", 2, 13, 6, StepPlain, StepPlain},
        StepCase{"p2_blocked", 2, 13, 1, StepIllegal, StepIllegal},
        StepCase{"p2_onto_player1_point", 2, 13, 1 + 11, StepIllegal, StepIllegal},
        StepCase{"p2_hits_on_6", 2, 8, 2, StepPlain, StepHit},
        StepCase{"bar_enters", 1, 0, 1, StepPlain, StepPlain},
        StepCase{"bar_entry_blocked", 1, 0, 2, StepIllegal, StepIllegal},
        StepCase{"bar_enters_with_hit", 1, 0, 4, StepPlain, StepHit},
        StepCase{"bar_others_wait", 1, 3, 1, StepIllegal, StepIllegal},
        StepCase{"bar_p2_enters_with_hit", 2, 25, 2, StepPlain, StepHit},
        StepCase{"bar_p2_blocked", 2, 25, 5, StepIllegal, StepIllegal},
        StepCase{"home_exact_from_any_point", 1, 22, 3, StepBearOff, StepBearOff},
        StepCase{"home_larger_die_from_rearmost", 1, 20, 6, StepBearOff, StepBearOff},
        StepCase{"home_larger_die_not_from_others", 1, 22, 6, StepIllegal, StepIllegal},
        StepCase{"home_smaller_die_moves_inside", 1, 20, 2, StepPlain, StepPlain},
        StepCase{"home_p2_exact", 2, 3, 3, StepBearOff, StepBearOff},
        StepCase{"home_p2_larger_from_rearmost", 2, 5, 6, StepBearOff, StepBearOff},
        StepCase{"home_p2_larger_not_from_others", 2, 1, 6, StepIllegal, StepIllegal},
        StepCase{"home_p2_smaller_die_moves_inside", 2, 5, 2, StepPlain, StepPlain}),
    [](const auto& info) { return std::string(info.param.name); });

// Shared by the tests below, so it still holds the previous test's candidates until a generator
// starts it afresh.
MoveList g_list;

std::vector<int> StepCounts(const MoveList& list) {
  std::vector<int> counts;
  for (int i = 0; i < list.count; ++i) counts.push_back(list.candidates[i].stepCount);
  return counts;
}

TEST(Generators, BothEntryPointsBlockedLeavesAnEmptyList) {
  EngineBoard board = Board({{0, 2}, {5, 3}, {3, -2}, {4, -2}, {13, -11}});
  const EngineBoard before = board;
  // Leftover values, so that the zeros expected below prove the generator resets the list even
  // when it finds no move.
  g_list.count = 5;
  g_list.maxSteps = 3;
  GenerateMovesPlayer1(board, g_list, Dice(3, 4), 1, 0);
  EXPECT_EQ(g_list.count, 0);
  EXPECT_EQ(g_list.maxSteps, 0);
  EXPECT_EQ(board, before);
}

TEST(Generators, TwoOnTheBarEnterWithBothDice) {
  EngineBoard board = Board({{0, 2}, {19, 13}, {13, -15}});
  GenerateMovesPlayer1(board, g_list, Dice(3, 5), 1, 0);
  // The two checkers enter on 3 and 5; entering them in the other order gives the same position,
  // so there is one candidate.
  ASSERT_EQ(g_list.count, 1);
  const MoveCandidate& c = g_list.candidates[0];
  EXPECT_EQ(c.stepCount, 2);
  EXPECT_EQ(c.steps[0].from, 0);
  EXPECT_EQ(c.steps[1].from, 0);
  EXPECT_EQ(c.score, InitialScore());
}

TEST(Generators, ADoubleWithOnlyTwoStepsKeepsEarlierShortCandidates) {
  // Player 1's back checker on 1 can go 1 -> 3 -> 5 but no further (7 and 9
  // blocked); the checker on 22 plays one 2 and then no more (24 is blocked).
  EngineBoard board = Board({{1, 1}, {22, 1}, {18, 13}, {7, -2}, {9, -2}, {24, -2}, {20, -2},
                             {6, -7}});
  GenerateMovesPlayer1(board, g_list, Dice(2, 2, 2, 2), 1, 0);
  EXPECT_EQ(g_list.maxSteps, 2);
  const std::vector<int> counts = StepCounts(g_list);
  ASSERT_FALSE(counts.empty());
  // The list can still contain one-step candidates found before the longer ones. Dropping them is
  // a separate step, done by KeepLongestCandidates.
  EXPECT_EQ(counts.back(), 2);
  KeepLongestCandidates(g_list);
  for (int i = 0; i < g_list.count; ++i) EXPECT_EQ(g_list.candidates[i].stepCount, 2);
}

TEST(Generators, OnlyOneDiePlayableListsBothDiceAsSingleSteps) {
  // Either die alone can be played, but never both.
  EngineBoard board = Board({{0, 1}, {24, 14}, {2, -2}, {3, -2}, {4, -2}, {5, -2}, {7, -3},
                             {13, -4}});
  // The bar checker can enter on 1 or on 6, but the other die then leads to 7 either way, which
  // three checkers hold. The men on 24 cannot bear off while that checker is so far back.
  GenerateMovesBothOrders(1, board, g_list, Dice(1, 6));
  EXPECT_EQ(g_list.maxSteps, 1);
  bool saw1 = false, saw6 = false;
  for (int i = 0; i < g_list.count; ++i) {
    saw1 |= g_list.candidates[i].steps[0].die == 1;
    saw6 |= g_list.candidates[i].steps[0].die == 6;
  }
  EXPECT_TRUE(saw1);
  EXPECT_TRUE(saw6);
}

struct OneCheckerCase {
  const char* name;
  EngineBoard board;
  int a, b;
  int expected;  // candidates for the lone checker on 1
};

// With 3 and 5 the checker goes 1 -> 4 -> 9 or 1 -> 6 -> 9 and ends on the same point, so one
// candidate is enough. A blot on 4 is hit on the first way only, which makes the results differ,
// and both must be listed.
TEST(Generators, OneCheckerBothDiceListedOnceUnlessItHits) {
  const OneCheckerCase cases[] = {
      {"no_hit", Board({{1, 1}, {13, -15}}), 3, 5, 1},
      {"hit_after_first_die", Board({{1, 1}, {4, -1}, {13, -14}}), 3, 5, 2},
      {"hit_on_either_way", Board({{1, 1}, {4, -1}, {6, -1}, {13, -13}}), 3, 5, 2},
  };
  for (const OneCheckerCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineBoard board = c.board;
    GenerateMovesPlayer1Plain(board, g_list, Dice(c.a, c.b), 1, 0);
    EXPECT_EQ(g_list.count, c.expected);
    EXPECT_EQ(g_list.maxSteps, 2);
  }
}

TEST(Generators, UsedDiceLimitTheSteps) {
  EngineBoard board = testpos::Opening();
  // A 0 stands for a die already used, so one step is left here, and three in the double below.
  GenerateMovesPlayer1(board, g_list, Dice(5, 0), 1, 0);
  EXPECT_EQ(g_list.maxSteps, 1);
  for (int i = 0; i < g_list.count; ++i) EXPECT_EQ(g_list.candidates[i].steps[0].die, 5);
  GenerateMovesPlayer1(board, g_list, Dice(3, 3, 3, 0), 1, 0);
  EXPECT_EQ(g_list.maxSteps, 3);
  for (int i = 0; i < g_list.count; ++i) EXPECT_LE(g_list.candidates[i].stepCount, 3);
}

TEST(Generators, AppendKeepsEarlierCandidatesAndOtherSidesDoNothing) {
  EngineBoard board = testpos::Opening();
  GenerateMovesPlayer1Plain(board, g_list, Dice(2, 1), 1, 0);
  const int first = g_list.count;
  // The final arguments 0, 1 add to the list instead of starting it afresh. The same roll in the
  // other order finds as many moves again, which doubles the count.
  GenerateMovesPlayer1Plain(board, g_list, Dice(1, 2), 0, 1);
  EXPECT_EQ(g_list.count, 2 * first);
  // Sides other than 1 and 2 neither add candidates nor clear the ones already there.
  GenerateMoves(3, board, g_list, Dice(2, 1));
  EXPECT_EQ(g_list.count, 2 * first);
  GenerateMovesBothOrders(0, board, g_list, Dice(2, 1));
  EXPECT_EQ(g_list.count, 2 * first);
}

TEST(Generators, BearingOffStepsCarryTheRawTarget) {
  EngineBoard board = Board({{22, 1}, {6, -15}});
  GenerateMovesPlayer1(board, g_list, Dice(6, 5), 1, 0);
  ASSERT_GE(g_list.count, 1);
  const MoveStep& s = g_list.candidates[0].steps[0];
  EXPECT_EQ(s.kind, StepBearOff);
  // The target is not clamped to the edge of the board: from 22 a 6 gives 28. For player 2 it may
  // be negative, as 3 - 6 = -3.
  EXPECT_EQ(s.to, s.from + s.die);
  board = Board({{3, -1}, {19, 15}});
  GenerateMovesPlayer2(board, g_list, Dice(6, 5), 1, 0);
  ASSERT_GE(g_list.count, 1);
  EXPECT_EQ(g_list.candidates[0].steps[0].to, 3 - g_list.candidates[0].steps[0].die);
}

TEST(KeepLongest, TableOfLists) {
  struct Case {
    std::vector<int> lengths;
    int maxSteps;
    std::vector<int> kept;
    int removed;
  };
  const Case cases[] = {
      {{2, 1, 2}, 2, {2, 2}, 1},
      {{1, 1, 3, 3, 3}, 3, {3, 3, 3}, 2},
      {{1}, 2, {1}, 0},        // fewer than two: unchanged
      {{1, 2}, 0, {1, 2}, 0},  // maxSteps 0: unchanged
  };
  for (const Case& c : cases) {
    g_list.count = 0;
    for (int len : c.lengths) {
      g_list.candidates[g_list.count] = MoveCandidate{};
      g_list.candidates[g_list.count].stepCount = static_cast<std::uint8_t>(len);
      // In the first case the scores are 0, 1, 2 and the middle candidate goes, leaving 0 and 2.
      // Rising scores afterwards show that the survivors kept their order.
      g_list.candidates[g_list.count].score = g_list.count;  // remembers the order
      ++g_list.count;
    }
    g_list.maxSteps = c.maxSteps;
    // The return value is the number of candidates removed, not the number kept.
    EXPECT_EQ(KeepLongestCandidates(g_list), c.removed);
    EXPECT_EQ(StepCounts(g_list), c.kept);
    for (int i = 1; i < g_list.count; ++i)
      EXPECT_LT(g_list.candidates[i - 1].score, g_list.candidates[i].score);
  }
}

// Lists left from another position must not lead a step outside the lists
// or the board.
TEST(PointLists, StaleListsStayInBounds) {
  EngineBoard other = testpos::Opening();
  BuildPointListPlayer1(other);
  BuildPointListPlayer2(other);
  // The lists still describe the opening position, since they are not rebuilt for this board.
  EngineBoard board = Board({{3, 1}, {9, 2}, {20, 1}, {10, -1}, {4, -2}});
  const EngineBoard before = board;
  const int steps[][2] = {{3, 6}, {3, 1}, {9, 1}, {20, 4}, {9, 5}};
  for (auto [from, die] : steps) {
    const StepKind kind = MakeStepPlayer1(board, from, die, 1, 0);
    // An illegal step has changed nothing, so there is nothing to undo; either way the board must
    // equal `before`, and neither list may grow past 26 places.
    if (kind != StepIllegal) UndoStepPlayer1(board, kind, from + die, die, 1);
    EXPECT_EQ(board, before);
    EXPECT_LE(g_pointLists[1].count, 26);
    EXPECT_LE(g_pointLists[2].count, 26);
  }
  // Four sixes make the generator go as deep as it can, and it must still put back every step it
  // tried.
  GenerateMovesPlayer2(board, g_list, Dice(6, 6, 6, 6), 1, 0);  // player 1's list stays stale
  EXPECT_EQ(board, before);
}

}  // namespace
