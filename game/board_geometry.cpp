#include "game/board_geometry.h"

namespace {

// Products with a fractional constant are taken in double precision and
// truncated; this decides e.g. a tray width of 122 rather than 123.
int TruncTimes(int value, double factor) { return static_cast<int>(value * factor); }

BoardGeometry DerivedEntry(int k) {
  BoardGeometry g{};
  g.nCheckerSize = 45 - k;
  g.nCubeSize = TruncTimes(g.nCheckerSize, 1.51);
  g.nBorder = 23 - k / 2;
  g.nFrameWidth = g.nCubeSize + 8;
  g.nBarWidth = 2 * (23 - k / 3);
  g.nBoardHeight = 13 * g.nCheckerSize + 2 * g.nBorder;
  g.nBoardWidth = g.nBarWidth + 2 * (g.nFrameWidth + 6 * g.nCheckerSize);
  g.nDieSize = 2 * g.nCheckerSize;
  g.nMarkerSize = TruncTimes(g.nCheckerSize, 0.75);
  g.nTrayWidth = TruncTimes(g.nMarkerSize, 4.1);
  g.nTrayHeight = 4 * g.nCheckerSize;
  g.nTotalWidth = g.nBoardWidth + g.nTrayWidth + 40 - (40 * k) / 44;
  g.bPermanent = 0;
  return g;
}

}  // namespace

int FillBoardGeometry(BoardGeometryTable& table) {
  table.fill(BoardGeometry{});
  // Size 0 is the size of the pictures themselves, not the rule's.
  table[0] = BoardGeometry{23, 76, 46, 45, 618, 738, 146, 180, 924, 0, 102, 35, 68, 1};
  for (int k = 1; k < kBoardSizeCount; ++k) table[k] = DerivedEntry(k);
  return kBoardSizeCount;
}
