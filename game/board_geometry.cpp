/*
 * Fills the table of board metrics and keeps one shared copy of it.
 */
#include "game/board_geometry.h"

int FillBoardGeometry(BoardGeometryTable& table) {
  table.fill(BoardGeometry{});
  for (int k = 0; k < kBoardSizeCount; ++k) table[k] = BoardGeometryOfSize(k);
  return kBoardSizeCount;
}

const BoardGeometryTable& StandardBoardGeometry() {
  // The lambda runs on the first call only.
  static const BoardGeometryTable table = [] {
    BoardGeometryTable t{};
    FillBoardGeometry(t);
    return t;
  }();
  return table;
}
