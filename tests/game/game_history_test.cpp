/*
 * Checks the record of a game as one row of entries in which positions and moves alternate, with a
 * current entry that pushes advance and navigation moves. SetStartPosition fills entry 0 and
 * allows recording; each turn then pushes a position, every move followed by the position it led
 * to, and a turn end mark. The tests cover the entries' contents, stepping back and forth, the
 * stop at the end of the arrays and indices set from outside.
 */
#include "game/game_history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tests/common/test_support.h"

namespace {

// Writes the marker as two base 16 digits into two cells: 35 gives counts 3 and 2. Markers 0 to
// 255 give different boards, and 256 repeats 0.
BoardGrid GridWith(int marker) {
  BoardGrid grid{};
  grid.cells[0][0] = {static_cast<std::uint8_t>(marker % 16), 1};
  grid.cells[1][5] = {static_cast<std::uint8_t>(marker / 16 % 16), 2};
  return grid;
}

// The die serves as a tag: navigation tests tell by it which move was returned.
MoveRecord Move(int die) {
  MoveRecord m;
  m.fromCol = 3;
  m.toCol = 5;
  m.fromRow = 1;
  m.toRow = 1;
  m.die = die;
  m.inUse = 1;
  m.playerKind = 1;
  return m;
}

// Pushes a turn of `moves` moves and ends it.
void PushTurn(CGameHistory& h, int moves, int& marker) {
  // A turn of n moves takes 2n + 1 entries, and the end mark falls on its last position.
  h.PushPosition(GridWith(marker++), 3, 5, 1, 2, 0);
  for (int i = 0; i < moves; ++i) {
    h.PushMove(Move(i + 1));
    h.PushPosition(GridWith(marker++), 3, 5, 1, 2, 0);
  }
  h.MarkTurnEnd();
}

TEST(GameHistory, ConstructionAndStartPosition) {
  auto h = std::make_unique<CGameHistory>();
  EXPECT_EQ(h->m_turnEnd[0], 1);
  EXPECT_EQ(h->m_nCurrent, 0);
  EXPECT_EQ(h->m_moves[7], MoveRecord{});
  h->SetStartPosition();
  const BoardGrid& grid = h->GetCurrentPosition();
  EXPECT_EQ(grid.cells[0][0].count, 5);
  EXPECT_EQ(grid.cells[0][0].owner, 2);
  EXPECT_EQ(grid.cells[1][11].count, 2);
  EXPECT_EQ(grid.cells[1][11].owner, 1);
  EXPECT_EQ(grid.cells[1][12].owner, 2);
  EXPECT_EQ(grid.cells[0][13].owner, 0);
  int white = 0, black = 0;
  // Cells without an owner count as black, so a stray checker in one would also break the sum of
  // 15.
  for (const auto& row : grid.cells)
    for (const GridCell& cell : row) (cell.owner == 1 ? white : black) += cell.count;
  EXPECT_EQ(white, 15);
  EXPECT_EQ(black, 15);
}

TEST(GameHistory, PushesShapeTheEntriesAndClearFiveAhead) {
  auto h = std::make_unique<CGameHistory>();
  h->SetStartPosition();
  // Old marks on entries 1 to 8 show how far a push clears: entries 2 to 6 lose theirs, 7 keeps
  // its own.
  for (int e = 1; e <= 8; ++e) {
    h->m_isMove[e] = 1;
    h->m_turnEnd[e] = 1;
  }
  h->PushPosition(GridWith(1), 6, 2, 2, 2, 0);
  EXPECT_EQ(h->m_nCurrent, 1);
  EXPECT_EQ(h->m_nLastPosition, 1);
  EXPECT_EQ(h->m_turn[1], 2);
  EXPECT_EQ(h->m_dice[1][0], 6);
  for (int e = 2; e <= 6; ++e) EXPECT_EQ(h->m_isMove[e], 0) << e;
  EXPECT_EQ(h->m_isMove[7], 1);
  MoveRecord m = Move(4);
  m.stepNo = 0;
  h->PushMove(m);
  EXPECT_EQ(h->m_nLastMove, 2);
  EXPECT_EQ(h->m_isMove[2], 1);
  // The stored copy differs from the argument: inUse goes from 1 to 0 and stepNo from 0 to 1.
  EXPECT_EQ(h->m_moves[2].inUse, 0);
  EXPECT_EQ(h->m_moves[2].stepNo, 1);
  EXPECT_EQ(h->m_moves[2].die, 4);
  EXPECT_EQ(h->m_turnEnd[2], 0);
}

// Entry layout: 0 start; turn A: 1 pos, 2 move, 3 pos, 4 move, 5 pos (end);
// turn B: 6 pos, 7 move, 8 pos.
struct NavigationCase {
  const char* name;
  int from;
  bool replay;
  int to;
  int returnedDie;
};

// Entry 5 ends turn A and 6 opens turn B, and one step passes over the pair: taking back from 6
// undoes the move at 4 and lands on 3, and replaying from 3 lands on 6. A returned die of 0 is an
// empty record.
const NavigationCase kNavigation[] = {
    {"take back within a turn", 5, false, 3, 2},
    {"take back to the first position", 3, false, 1, 1},
    {"take back at the first position is empty", 1, false, 1, 0},
    {"take back across a turn end", 6, false, 3, 2},
    {"take back from the last position", 8, false, 6, 1},
    {"replay within a turn", 1, true, 3, 1},
    {"replay the last move of an ended turn", 3, true, 6, 2},
    {"replay into the last position", 6, true, 8, 1},
};

class HistoryNavigation : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(HistoryNavigation, MovesTheCurrentEntry) {
  auto h = std::make_unique<CGameHistory>();
  h->SetStartPosition();
  int marker = 1;
  PushTurn(*h, 2, marker);
  // Turn B is pushed by hand because PushTurn would mark its end.
  h->PushPosition(GridWith(marker++), 3, 5, 1, 2, 0);
  h->PushMove(Move(1));
  h->PushPosition(GridWith(marker++), 3, 5, 1, 2, 0);
  ASSERT_EQ(h->m_nLastPosition, 8);
  ASSERT_EQ(h->m_nLastMove, 7);
  h->m_nCurrent = GetParam().from;
  const MoveRecord m = GetParam().replay ? h->Replay() : h->TakeBack();
  EXPECT_EQ(h->m_nCurrent, GetParam().to);
  EXPECT_EQ(m.die, GetParam().returnedDie);
}

INSTANTIATE_TEST_SUITE_P(Entries, HistoryNavigation, ::testing::ValuesIn(kNavigation), testsupport::CaseName());

TEST(GameHistory, GoToFirstAndLast) {
  auto h = std::make_unique<CGameHistory>();
  h->SetStartPosition();
  int marker = 1;
  PushTurn(*h, 2, marker);
  PushTurn(*h, 1, marker);
  EXPECT_EQ(h->GoToFirst().die, 1);
  EXPECT_EQ(h->m_nCurrent, 1);
  EXPECT_EQ(h->GoToLast().die, 1);
  EXPECT_EQ(h->m_nCurrent, 8);
}

TEST(GameHistory, StopsRecordingAtTheBoundAndKeepsTheNeighbours) {
  auto h = std::make_unique<CGameHistory>();
  h->SetStartPosition();
  // The filled table and the saved current move would show a write past the entry arrays.
  std::memset(h->m_diceTable, 0x5A, sizeof h->m_diceTable);
  const MoveRecord current = h->m_currentMove;
  int marker = 1;
  int turns = 0;
  while (!h->IsStopped() && turns < 1000) {
    PushTurn(*h, 2, marker);
    ++turns;
  }
  ASSERT_TRUE(h->IsStopped());
  EXPECT_LE(h->m_nLastPosition, CGameHistory::kEntryRoom - 1);
  // One less than for positions, since a move needs an entry after it for its position.
  EXPECT_LE(h->m_nLastMove, CGameHistory::kEntryRoom - 2);
  EXPECT_EQ(h->m_isMove[h->m_nLastPosition], 0);
  EXPECT_EQ(h->m_nCurrent, h->m_nLastPosition);
  for (std::int32_t word : h->m_diceTable) EXPECT_EQ(word, 0x5A5A5A5A);
  EXPECT_EQ(h->m_turnEnd[0], 1);
  EXPECT_EQ(h->m_isMove[0], 0);
  EXPECT_EQ(h->m_currentMove, current);
  // Nothing more is recorded, not even a turn end.
  const int last = h->m_nLastPosition;
  EXPECT_FALSE(h->PushPosition(GridWith(0), 1, 2, 1, 2, 0));
  EXPECT_FALSE(h->PushMove(Move(1)));
  h->MarkTurnEnd();
  EXPECT_EQ(h->m_nLastPosition, last);
  EXPECT_EQ(h->m_turnEnd[last], 0);
  // Take back walks the whole recorded part back to the first position.
  int steps = 0;
  while (h->m_nCurrent > 1 && steps < 1000) {
    h->TakeBack();
    ++steps;
  }
  EXPECT_EQ(h->m_nCurrent, 1);
  EXPECT_GT(steps, 100);
  h->SetStartPosition();
  EXPECT_FALSE(h->IsStopped());
}

TEST(GameHistory, AMoveIsRecordedOnlyWithRoomForThePositionAfterIt) {
  auto h = std::make_unique<CGameHistory>();
  h->SetStartPosition();
  // From here the move would take the last entry and leave none for its position. One entry
  // earlier, move and position fill the last two exactly.
  h->m_nCurrent = CGameHistory::kEntryRoom - 2;
  EXPECT_FALSE(h->HasRoomForMove());
  EXPECT_FALSE(h->PushMove(Move(3)));
  EXPECT_EQ(h->m_nCurrent, CGameHistory::kEntryRoom - 2);
  h->Resume();
  h->m_nCurrent = CGameHistory::kEntryRoom - 3;
  EXPECT_TRUE(h->PushMove(Move(3)));
  EXPECT_TRUE(h->PushPosition(GridWith(3), 1, 2, 1, 2, 0));
  EXPECT_EQ(h->m_nCurrent, CGameHistory::kEntryRoom - 1);
}

TEST(GameHistory, IndicesFromOutsideStayInsideTheArrays) {
  auto h = std::make_unique<CGameHistory>();
  h->SetStartPosition();
  for (int bad : {-5, 400, 5000}) {
    h->m_nCurrent = bad;
    h->m_nLastMove = bad;
    h->m_nLastPosition = bad;
    (void)h->GetCurrentPosition();
    h->TakeBack();
    EXPECT_TRUE(CGameHistory::IsEntry(h->m_nCurrent));
    h->m_nCurrent = bad;
    h->Replay();
    EXPECT_TRUE(CGameHistory::IsEntry(h->m_nCurrent));
    h->m_nCurrent = bad;
    EXPECT_FALSE(h->PushPosition(GridWith(1), 1, 2, 1, 2, 0));
    // MarkTurnEnd does nothing on a stopped history, so recording is resumed first to let it meet
    // the outside index.
    h->Resume();
    h->MarkTurnEnd();
    h->GoToLast();
    EXPECT_TRUE(CGameHistory::IsEntry(h->m_nCurrent));
  }
}

}  // namespace
