#pragma once
// The game's position as the board is drawn: two rows of twelve points, a bar
// cell and a borne-off tray per row, and its bridge to the engines'
// BoardPoints. Point numbers are player 1's, which are also the engines'.
//
//   column    row 0                        row 1
//   0..11     points 13..24 (13 + col)     points 12..1 (12 - col)
//   12        player 1's bar (engine 0)    player 2's bar (engine 25)
//   13        player 1's tray              player 2's tray
#include <cstdint>

#include "engine/board_points.h"

struct GridCell {
  std::uint8_t count;  // 0..15
  // 1 or 2 while count > 0; an empty cell keeps whatever owner it last had.
  std::uint8_t owner;
  void Set(std::uint8_t c, std::uint8_t o) {
    count = c;
    owner = o;
  }
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

inline constexpr int kGridRows = 2;
inline constexpr int kGridColumns = 14;
inline constexpr int kBarColumn = 12;
inline constexpr int kTrayColumn = 13;

struct BoardGrid {
  GridCell cells[kGridRows][kGridColumns];
  friend bool operator==(const BoardGrid&, const BoardGrid&) = default;
};

// A position play can go on from: at most 15 checkers a cell, an owner 1 or 2
// on every occupied cell, 15 checkers of each side in all, and the bar and
// the tray of a row holding only that row's player (row 0 player 1's).
bool IsPlayablePosition(const BoardGrid& grid);

// One point of an animation path; stackSlot 0 is the place at the board's edge.
struct PathPoint {
  std::int32_t row;
  std::int32_t col;
  std::int32_t stackSlot;
};

// Point values that name the trays in SetPathPoint.
inline constexpr int kPlayer1TrayPoint = 26;
inline constexpr int kPlayer2TrayPoint = 255;

// The eight stacks of the start position; every other cell count 0, owner 1.
void FillStartPosition(BoardGrid& grid);

// All 26 entries from the grid (the trays are not transferred); an empty
// cell gives owner 0 whatever its owner byte.
void GetEnginePosition(const BoardGrid& grid, BoardPoints& out);

// The other player takes player 1's place: rows exchanged column by column,
// owners o -> |o - 3|. Two calls give back the same grid.
void MirrorPosition(BoardGrid& grid);

// The engine point of a cell for player 1 or 2: the bar column is the
// player's own bar whatever the row; a tray gives 26 (row 0) or -1 (row 1).
int EnginePointOfCell(int player, int row, int col);

// The cell of an engine point: 0..25, or kPlayer1TrayPoint / kPlayer2TrayPoint.
// False for any other value.
bool CellOfPoint(int point, int& row, int& col);

// Sets path[k] from an engine point and adjusts that cell: the slot is
// count + delta (- 1 with hitAdjust) from the count before the call, then
// count += delta. A leaving checker (delta < 0) gives the sprite its owner;
// the cell then takes the sprite's owner. pathIndex := k. A k outside 0..3
// or a point outside the table changes nothing.
void SetPathPoint(BoardGrid& grid, PathPoint (&path)[4], std::int32_t& pathIndex,
                  std::int32_t& spriteOwner, int k, int point, int delta, int hitAdjust);
