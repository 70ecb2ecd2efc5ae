/*
 * Translates between the drawn cells and engine point numbers, and changes cells as checkers leave
 * and arrive. Whole positions go one way only, from grid to points, while single cells go both
 * ways. SetPathPoint finds its cell through CellOfPoint; a move takes a call with delta -1 at the
 * source and then one with +1 at the target, because spriteOwner carries the colour from the first
 * to the second.
 */
#include "game/board_grid.h"

#include <cstdlib>

namespace {

struct Stack {
  int row, col, count, owner;
};

// Owner 1 has 3 + 5 + 5 + 2 = 15 checkers. Row 1 repeats row 0 with the owners exchanged, so
// mirroring this position changes only the owner bytes of empty cells.
constexpr Stack kStartStacks[] = {
    {0, 0, 5, 2},  {0, 4, 3, 1},  {0, 6, 5, 1},  {0, 11, 2, 2},
    {1, 0, 5, 1},  {1, 4, 3, 2},  {1, 6, 5, 2},  {1, 11, 2, 1},
};

PointEntry EntryOf(const GridCell& cell) {
  return PointEntry{cell.count != 0 ? cell.owner : 0, cell.count};
}

}  // namespace

void FillStartPosition(BoardGrid& grid) {
  for (auto& row : grid.cells)
    for (GridCell& cell : row) cell.Set(0, 1);
  for (const Stack& s : kStartStacks)
    grid.cells[s.row][s.col].Set(static_cast<std::uint8_t>(s.count),
                                 static_cast<std::uint8_t>(s.owner));
}

bool IsPlayablePosition(const BoardGrid& grid) {
  int checkers[3] = {};
  for (int row = 0; row < kGridRows; ++row) {
    for (int col = 0; col < kGridColumns; ++col) {
      const GridCell& cell = grid.cells[row][col];
      if (cell.count > 15) return false;
      if (cell.count == 0) continue;
      // Keeps the index into checkers within its three elements.
      if (cell.owner != 1 && cell.owner != 2) return false;
      if (col >= kBarColumn && cell.owner != row + 1) return false;
      checkers[cell.owner] += cell.count;
    }
  }
  return checkers[1] == 15 && checkers[2] == 15;
}

void GetEnginePosition(const BoardGrid& grid, BoardPoints& out) {
  out.points[0] = EntryOf(grid.cells[0][kBarColumn]);
  for (int k = 1; k <= 12; ++k) out.points[k] = EntryOf(grid.cells[1][12 - k]);
  for (int k = 13; k <= 24; ++k) out.points[k] = EntryOf(grid.cells[0][k - 13]);
  out.points[25] = EntryOf(grid.cells[1][kBarColumn]);
}

void MirrorPosition(BoardGrid& grid) {
  for (int col = 0; col < kGridColumns; ++col) {
    const GridCell top = grid.cells[0][col];
    grid.cells[0][col] = grid.cells[1][col];
    grid.cells[1][col] = top;
    for (auto& row : grid.cells)
      row[col].owner = static_cast<std::uint8_t>(std::abs(row[col].owner - 3));
  }
}

int EnginePointOfCell(int player, int row, int col) {
  // The tray of row 1 falls through to 12 - 13 = -1, which CellOfPoint refuses; there that tray is
  // 255.
  if (col == kBarColumn) return player == 1 ? 0 : 25;
  return row == 0 ? 13 + col : 12 - col;
}

bool CellOfPoint(int point, int& row, int& col) {
  if (point >= 1 && point <= 12) {
    row = 1;
    col = 12 - point;
  } else if (point >= 13 && point <= 24) {
    row = 0;
    col = point - 13;
  } else if (point == 0) {
    row = 0;
    col = kBarColumn;
  } else if (point == 25) {
    row = 1;
    col = kBarColumn;
  } else if (point == kPlayer1TrayPoint) {
    row = 0;
    col = kTrayColumn;
  } else if (point == kPlayer2TrayPoint) {
    row = 1;
    col = kTrayColumn;
  } else {
    return false;
  }
  return true;
}

void SetPathPoint(BoardGrid& grid, PathPoint (&path)[4], std::int32_t& pathIndex,
                  std::int32_t& spriteOwner, int k, int point, int delta, int hitAdjust) {
  int row = 0;
  int col = 0;
  if (k < 0 || k > 3 || !CellOfPoint(point, row, col)) return;
  pathIndex = k;
  GridCell& cell = grid.cells[row][col];
  const int adjust = hitAdjust ? -1 : 0;
  // Uses the count before the change: taking from a stack of 3 gives slot 2, its top checker, and
  // a hit with delta 0 on a single checker gives 1 - 1 = slot 0.
  path[k] = PathPoint{row, col, cell.count + delta + adjust};
  cell.count = static_cast<std::uint8_t>(cell.count + delta);
  // The carried checker takes the colour of the one taken off.
  if (delta < 0) spriteOwner = cell.owner;
  cell.owner = static_cast<std::uint8_t>(spriteOwner);
}
