#pragma once
// Metrics of the 45 board sizes. Size 0 is the size the bitmaps are drawn
// at; every smaller size is derived from the checker size by a fixed rule.
// The rule stands here, in the header, so that the asset tools that draw the
// bitmaps use the very same one.
#include <array>
#include <cstdint>

struct BoardGeometry {
  std::int32_t nBorder;       // height of the top and bottom borders
  std::int32_t nFrameWidth;   // width of the left and right frames
  std::int32_t nBarWidth;     // width of the bar between the two fields
  std::int32_t nCheckerSize;  // checker diameter, point column width
  std::int32_t nBoardHeight;
  std::int32_t nBoardWidth;
  std::int32_t nTrayWidth;
  std::int32_t nTrayHeight;
  std::int32_t nTotalWidth;   // board, gap and tray side by side
  std::int32_t nSpare;        // never read
  std::int32_t nDieSize;
  std::int32_t nMarkerSize;   // side of a dice-use marker
  std::int32_t nCubeSize;
  std::int32_t bPermanent;    // the loaded bitmaps themselves: never rebuilt
};
static_assert(sizeof(BoardGeometry) == 56, "saved games store the entries raw");

// Room for 100 entries is kept because saved games carry the whole block.
inline constexpr int kGeometryCapacity = 100;
inline constexpr int kBoardSizeCount = 45;
using BoardGeometryTable = std::array<BoardGeometry, kGeometryCapacity>;

// The entry of size k, 0..44.
inline BoardGeometry BoardGeometryOfSize(int k) {
  // Size 0 is the size of the pictures themselves, not the rule's.
  if (k == 0) return BoardGeometry{23, 76, 46, 45, 618, 738, 146, 180, 924, 0, 102, 35, 68, 1};
  // Products with a fractional constant are taken in double precision and
  // truncated; this decides e.g. a tray width of 122 rather than 123.
  const auto truncTimes = [](int value, double factor) { return static_cast<int>(value * factor); };
  BoardGeometry g{};
  g.nCheckerSize = 45 - k;
  g.nCubeSize = truncTimes(g.nCheckerSize, 1.51);
  g.nBorder = 23 - k / 2;
  g.nFrameWidth = g.nCubeSize + 8;
  g.nBarWidth = 2 * (23 - k / 3);
  g.nBoardHeight = 13 * g.nCheckerSize + 2 * g.nBorder;
  g.nBoardWidth = g.nBarWidth + 2 * (g.nFrameWidth + 6 * g.nCheckerSize);
  g.nDieSize = 2 * g.nCheckerSize;
  g.nMarkerSize = truncTimes(g.nCheckerSize, 0.75);
  g.nTrayWidth = truncTimes(g.nMarkerSize, 4.1);
  g.nTrayHeight = 4 * g.nCheckerSize;
  g.nTotalWidth = g.nBoardWidth + g.nTrayWidth + 40 - (40 * k) / 44;
  g.bPermanent = 0;
  return g;
}

// Fills entries 0..44 (entries 45..99 are zeroed) and returns 45.
int FillBoardGeometry(BoardGeometryTable& table);

// The table as FillBoardGeometry makes it, made once.
const BoardGeometryTable& StandardBoardGeometry();

// Whether n can index the table (and the per-size arrays sized like it).
inline bool IsSizeIndex(int n) { return n >= 0 && n < kGeometryCapacity; }

// The gap between the board and the tray piece at size index s.
inline int TrayGap(int s) { return 40 - (40 * s) / 44; }
