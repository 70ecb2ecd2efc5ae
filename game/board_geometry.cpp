#include "game/board_geometry.h"

int FillBoardGeometry(BoardGeometryTable& table) {
  table.fill(BoardGeometry{});
  for (int k = 0; k < kBoardSizeCount; ++k) table[k] = BoardGeometryOfSize(k);
  return kBoardSizeCount;
}
