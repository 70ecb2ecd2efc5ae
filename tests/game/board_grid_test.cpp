/*
 * Checks how the board's grid of two rows and fourteen columns translates to numbered points and
 * back, how a position is mirrored, and how one step of a checker's path is entered. Columns 0 to
 * 11 are points, 12 is the bar and 13 the tray. The tests fill a grid, let the helper convert or
 * change it, and compare counts, owners and path entries with small tables. SetPathPoint changes
 * the grid, the path, the index and the sprite's owner together, so its tests look at all four.
 */
#include "game/board_grid.h"

#include <gtest/gtest.h>

#include <random>

namespace {

BoardGrid StartGrid() {
  BoardGrid grid{};
  FillStartPosition(grid);
  return grid;
}

TEST(BoardGrid, StartPositionAsEngineEntries) {
  struct Entry {
    int index, owner, count;
  };
  const Entry plain[] = {{1, 1, 2},  {6, 2, 5},  {8, 2, 3},  {12, 1, 5}, {13, 2, 5},
                         {17, 1, 3}, {19, 1, 5}, {24, 2, 2}, {0, 0, 0},  {25, 0, 0}};
  // The start position is its own mirror image, so these are the same entries as in the plain
  // list.
  const Entry mirrored[] = {{1, 1, 2}, {24, 2, 2}, {6, 2, 5}, {19, 1, 5}, {0, 0, 0}};
  BoardGrid grid = StartGrid();
  BoardPoints points{};
  GetEnginePosition(grid, points);
  int total = 0;
  for (const PointEntry& e : points.points) total += e.count;
  // Fifteen checkers a side, none of them lost or counted twice.
  EXPECT_EQ(total, 30);
  for (const Entry& e : plain) {
    EXPECT_EQ(points.points[e.index].owner, e.owner) << e.index;
    EXPECT_EQ(points.points[e.index].count, e.count) << e.index;
  }
  // Mirroring swaps the two rows and turns owner n into 3 - n.
  MirrorPosition(grid);
  GetEnginePosition(grid, points);
  for (const Entry& e : mirrored) {
    EXPECT_EQ(points.points[e.index].owner, e.owner) << "mirrored " << e.index;
    EXPECT_EQ(points.points[e.index].count, e.count) << "mirrored " << e.index;
  }
}

TEST(BoardGrid, EveryCellMapsToItsEntry) {
  BoardGrid grid{};
  // A distinct count in every point and bar cell; trays hold something too.
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 14; ++col) grid.cells[row][col].Set(static_cast<std::uint8_t>(1 + col % 15), 1 + row);
  BoardPoints points{};
  GetEnginePosition(grid, points);
  for (int index = 0; index <= 25; ++index) {
    int row = -1, col = -1;
    ASSERT_TRUE(CellOfPoint(index, row, col));
    EXPECT_EQ(points.points[index].count, grid.cells[row][col].count) << index;
    EXPECT_EQ(points.points[index].owner, grid.cells[row][col].owner) << index;
    // The bar is left out because its number depends on the player asked for: cell (1, 12) is
    // entry 25 of the position, but EnginePointOfCell gives 0 for it when player 1 asks.
    if (col != kBarColumn) {
      EXPECT_EQ(EnginePointOfCell(1, row, col), index);
    }
  }
}

TEST(BoardGrid, EmptyCellsGiveOwnerZero) {
  BoardGrid grid{};
  // An empty cell can still carry an owner. Cell (1, 3) is point 12 - 3 = 9, and its entry must
  // not pass the owner 2 on.
  grid.cells[1][3].Set(0, 2);
  BoardPoints points{};
  GetEnginePosition(grid, points);
  EXPECT_EQ(points.points[9].owner, 0);
  EXPECT_EQ(points.points[9].count, 0);
}

TEST(BoardGrid, MirroringTwiceRestoresEveryByte) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 50; ++trial) {
    BoardGrid grid{};
    for (auto& row : grid.cells)
      for (GridCell& cell : row)
        cell.Set(static_cast<std::uint8_t>(rng() % 16), static_cast<std::uint8_t>(rng() % 4));
    const BoardGrid before = grid;
    MirrorPosition(grid);
    // Looks at the halfway state too, since a mirror that did nothing would also restore the grid.
    EXPECT_EQ(grid.cells[0][5].count, before.cells[1][5].count);
    MirrorPosition(grid);
    EXPECT_EQ(grid, before);
  }
  BoardGrid empty{};  // owner 0 -> 3 -> 0
  MirrorPosition(empty);
  EXPECT_EQ(empty.cells[0][0].owner, 3);
  MirrorPosition(empty);
  EXPECT_EQ(empty, BoardGrid{});
}

TEST(BoardGrid, EnginePointOfCellTable) {
  const int cases[][4] = {
      {2, 0, 12, 25}, {1, 1, 12, 0}, {1, 1, 13, -1}, {2, 0, 13, 26},
      {1, 0, 0, 13},  {2, 0, 11, 24}, {1, 1, 0, 12},  {1, 1, 11, 1},
  };
  // Each case is player, row, column and expected point. On the points, row 0 counts up as 13 +
  // column and row 1 counts down as 12 - column, so (0, 11) is 24 and (1, 11) is 1.
  for (auto& c : cases) EXPECT_EQ(EnginePointOfCell(c[0], c[1], c[2]), c[3]);
}

struct PathCase {
  const char* name;
  int point, delta, hitAdjust;
  int row, col, slot;
  int countAfter;
  int spriteOwnerAfter;  // sprite owner starts at 1
};

TEST(BoardGrid, SetPathPointTable) {
  // The new count is the old one plus delta, and the slot is that count less hitAdjust. Point 24
  // holds 2, so leaving it gives 2 - 1 = 1 for both. A blot that is hit gives slot 1 - 1 = 0,
  // while the count stays 1. With delta -1 the sprite takes the cell's owner, otherwise the cell
  // takes the sprite's.
  const PathCase cases[] = {
      {"checker_leaves_24", 24, -1, 0, 0, 11, 1, 1, 2},
      {"checker_arrives_on_1", 1, 0, 0, 1, 11, 2, 2, 1},
      {"checker_has_arrived_on_19", 19, 1, 0, 0, 6, 6, 6, 1},
      {"hit_on_blot", 7, 0, 1, 1, 5, 0, 1, 1},
      {"player1_tray", kPlayer1TrayPoint, 0, 0, 0, 13, 0, 0, 1},
      {"player2_tray", kPlayer2TrayPoint, 1, 0, 1, 13, 1, 1, 1},
      {"player2_bar", 25, 0, 0, 1, 12, 0, 0, 1},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh grid for each case, because the call changes counts and owners.
    BoardGrid grid = StartGrid();
    grid.cells[1][5].Set(1, 2);  // a blot of player 2 on point 7
    PathPoint path[4] = {};
    // Starts at a value the call does not leave, so the 2 below proves that the index was set.
    std::int32_t index = -1;
    std::int32_t sprite = 1;
    SetPathPoint(grid, path, index, sprite, 2, c.point, c.delta, c.hitAdjust);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(path[2].row, c.row);
    EXPECT_EQ(path[2].col, c.col);
    EXPECT_EQ(path[2].stackSlot, c.slot);
    EXPECT_EQ(grid.cells[c.row][c.col].count, c.countAfter);
    EXPECT_EQ(sprite, c.spriteOwnerAfter);
    EXPECT_EQ(grid.cells[c.row][c.col].owner, sprite);  // shows the arriving colour
  }
}

TEST(BoardGrid, SetPathPointRefusesValuesOutsideItsTable) {
  BoardGrid grid = StartGrid();
  const BoardGrid before = grid;
  PathPoint path[4] = {};
  std::int32_t index = 0;
  std::int32_t sprite = 1;
  // Each call has one bad value: steps 4 and -1 lie outside the path of four, and points 27 and -1
  // are not in the table. A refusal must leave everything as it was.
  SetPathPoint(grid, path, index, sprite, 4, 24, -1, 0);
  SetPathPoint(grid, path, index, sprite, -1, 24, -1, 0);
  SetPathPoint(grid, path, index, sprite, 1, 27, -1, 0);
  SetPathPoint(grid, path, index, sprite, 1, -1, -1, 0);
  EXPECT_EQ(grid, before);
  EXPECT_EQ(index, 0);
}

}  // namespace
