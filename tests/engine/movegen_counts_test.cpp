// Candidate counts of fixed positions, as the generators' rules produce them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/engine.h"
#include "tests/engine/rules_oracle.h"
#include "tests/engine/test_positions.h"

namespace {

using testpos::Board;
using testpos::Roll;

struct RollCount {
  int a, b;
  int generated;  // GenerateMoves, then only the longest kept
  int listed;     // ListLegalMoves (both die orders)
};

// Shared by all the tests here and filled anew by each generator call, so a count or candidate has
// to be read before the next call.
MoveList g_list;

// Takes the board by value, so the caller's position stays as it was whatever the generator does
// to it. Turns that use fewer dice than the longest one are not counted.
int GeneratedLongest(EngineBoard board, int side, const EngineDice& dice) {
  GenerateMoves(side, board, g_list, dice);
  KeepLongestCandidates(g_list);
  return g_list.count;
}

void ExpectCounts(const EngineBoard& board, const std::vector<RollCount>& table) {
  for (const RollCount& row : table) {
    SCOPED_TRACE(testing::Message() << row.a << "-" << row.b);
    EXPECT_EQ(GeneratedLongest(board, 1, Roll(row.a, row.b)), row.generated);
    // Each row lists from its own copy, so no row depends on the state an earlier one left.
    EngineBoard copy = board;
    EXPECT_EQ(ListLegalMoves(copy, g_list, 1, Roll(row.a, row.b)), row.listed);
  }
}

// For two different dice the listed count is twice the generated one, because both die orders are
// listed without merging equal turns: 2-1 gives 15 and 30. A double has one order, so its counts
// agree.
TEST(MoveCounts, OpeningPosition) {
  ExpectCounts(testpos::Opening(),
               {{1, 1, 42, 42}, {2, 1, 15, 30}, {2, 2, 75, 75}, {3, 1, 16, 32}, {3, 2, 17, 34},
                {3, 3, 73, 73}, {4, 1, 14, 28}, {4, 2, 18, 36}, {4, 3, 17, 34}, {4, 4, 52, 52},
                {5, 1, 8, 16},  {5, 2, 8, 16},  {5, 3, 9, 18},  {5, 4, 9, 18},  {5, 5, 4, 4},
                {6, 1, 10, 20}, {6, 2, 14, 28}, {6, 3, 14, 28}, {6, 4, 14, 28}, {6, 5, 7, 14},
                {6, 6, 11, 11}});
}

TEST(MoveCounts, BarAndBlots) {
  const EngineBoard board = Board({{0, 1}, {1, 1}, {3, -1}, {5, -1}, {6, -4}, {8, -3}, {12, 4},
                                   {13, -4}, {17, 3}, {19, 4}, {20, 2}, {24, -2}});
  // Each row holds the two dice and the generated count. With 6-1 the checker on the bar can enter
  // only with the 1, and the 6 is then playable from 1, 12 or 17, which makes 3. With 6-6 it
  // cannot enter, as point 6 is held, so the count is 0.
  const int counts[21][3] = {{1, 1, 32}, {2, 1, 9},  {2, 2, 62}, {3, 1, 10}, {3, 2, 12}, {3, 3, 40},
                             {4, 1, 8},  {4, 2, 9},  {4, 3, 11}, {4, 4, 23}, {5, 1, 6},  {5, 2, 9},
                             {5, 3, 7},  {5, 4, 8},  {5, 5, 10}, {6, 1, 3},  {6, 2, 3},  {6, 3, 4},
                             {6, 4, 4},  {6, 5, 4},  {6, 6, 0}};
  std::vector<RollCount> table;
  for (auto& c : counts) table.push_back({c[0], c[1], c[2], c[0] == c[1] ? c[2] : 2 * c[2]});
  ExpectCounts(board, table);
}

// Player 2 is wholly behind player 1, so nothing blocks or can be hit. With 6-6 the three checkers
// on 19 leave first and then one from 20, the rearmost left, so there is a single turn.
TEST(MoveCounts, BearOffRace) {
  const EngineBoard board = Board({{19, 3}, {20, 3}, {21, 2}, {22, 3}, {23, 2}, {24, 1},
                                   {3, -3}, {4, -3}, {6, -3}, {1, -2}, {2, -2}, {5, -2}});
  const int counts[21][3] = {{1, 1, 97}, {2, 1, 26}, {2, 2, 59}, {3, 1, 21}, {3, 2, 18}, {3, 3, 28},
                             {4, 1, 16}, {4, 2, 14}, {4, 3, 12}, {4, 4, 10}, {5, 1, 11}, {5, 2, 10},
                             {5, 3, 8},  {5, 4, 6},  {5, 5, 3},  {6, 1, 6},  {6, 2, 5},  {6, 3, 4},
                             {6, 4, 3},  {6, 5, 2},  {6, 6, 1}};
  for (auto& c : counts) {
    SCOPED_TRACE(testing::Message() << c[0] << "-" << c[1]);
    EXPECT_EQ(GeneratedLongest(board, 1, Roll(c[0], c[1])), c[2]);
  }
}

// Single checkers spread over fifteen points: the small doubles give well over
// a thousand turns of four steps, every one of which must be listed.
TEST(MoveCounts, SpreadCheckersListEveryTurnOfADouble) {
  EngineBoard board{};
  for (int p = 7; p <= 21; ++p) board[p] = 1;
  // Player 2's checkers stand behind all of player 1's, so they never block a move.
  board[2] = board[3] = board[4] = -5;
  // Indexed by the die; slot 0 is unused.
  const int expected[7] = {0, 1653, 1626, 1521, 1121, 803, 555};
  for (int d = 1; d <= 6; ++d) {
    SCOPED_TRACE(testing::Message() << d << "-" << d);
    EngineBoard copy = board;
    ASSERT_EQ(ListLegalMoves(copy, g_list, 1, Roll(d, d)), expected[d]);
    // Every one a different position.
    std::vector<oracle::Key> finals;
    for (int i = 0; i < g_list.count; ++i) {
      EngineBoard after;
      ASSERT_TRUE(testpos::PlayCandidate(board, 1, g_list.candidates[i], after));
      oracle::Board b;
      // Copies slots 0 to 25, both bars included, as one byte each; this needs the two board types
      // to share that layout.
      std::memcpy(b.data(), after.points, 26);
      finals.push_back(oracle::Pack(b));
    }
    // std::unique removes only equal neighbours, so the keys must be sorted first.
    std::sort(finals.begin(), finals.end());
    EXPECT_EQ(std::unique(finals.begin(), finals.end()) - finals.begin(), expected[d]);
  }
}

// The most a double was found to write (a search over positions): fifteen
// single checkers in pairs with a gap between pairs. Every turn is in the
// list, and the set of turns is the one the rules give.
TEST(MoveCounts, LargestListFoundHoldsEveryTurn) {
  EngineBoard board{};
  for (int p : {1, 2, 4, 5, 7, 8, 10, 12, 13, 15, 16, 18, 19, 21, 22}) board[p] = 1;
  board[11] = -1;
  // The turns are replayed from this copy, so the check does not rest on the generator restoring
  // `board`.
  const EngineBoard start = board;
  GenerateMovesBothOrders(1, board, g_list, Roll(1, 1));
  // Counted before the shorter turns are dropped, since it is the full output of the generator
  // that has to fit into the list.
  EXPECT_EQ(g_list.count, 2226);
  EXPECT_LE(g_list.count, kMoveListCapacity);
  KeepLongestCandidates(g_list);
  std::vector<oracle::Key> finals;
  for (int i = 0; i < g_list.count; ++i) {
    EngineBoard after;
    ASSERT_TRUE(testpos::PlayCandidate(start, 1, g_list.candidates[i], after));
    oracle::Board b;
    std::memcpy(b.data(), after.points, 26);
    finals.push_back(oracle::Pack(b));
  }
  std::sort(finals.begin(), finals.end());
  // Turns that reach the same position are merged here, since this list may hold them more than
  // once.
  finals.erase(std::unique(finals.begin(), finals.end()), finals.end());
  oracle::Board b;
  std::memcpy(b.data(), start.points, 26);
  oracle::TurnSet expected;
  oracle::LegalTurns(b, 1, {1, 1, 1, 1}, expected);
  // Comparing the whole sets catches a turn that is missing as well as one that the rules do not
  // allow, which a matching count alone would not.
  EXPECT_EQ(finals, expected.finals);
}

}  // namespace
