#pragma once
// Metrics of the 45 board sizes. Size 0 is the size the bitmaps are drawn
// at; every smaller size is derived from the checker size by a fixed rule.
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

// Fills entries 0..44 (entries 45..99 are zeroed) and returns 45.
int FillBoardGeometry(BoardGeometryTable& table);

// Whether n can index the table (and the per-size arrays sized like it).
inline bool IsSizeIndex(int n) { return n >= 0 && n < kGeometryCapacity; }

// The gap between the board and the tray piece at size index s.
inline int TrayGap(int s) { return 40 - (40 * s) / 44; }
