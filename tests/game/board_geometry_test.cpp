/*
 * Compares the table of board sizes that FillBoardGeometry computes with a table of expected
 * numbers. The fixture fills the table with a value no size uses and then runs the computation, so
 * every test starts from a fresh result and can tell written entries from leftovers. Index 0 is
 * the largest board and 44 the smallest. The tests cover the values themselves, the cleared
 * entries behind them, the descending order that a search for a fitting size relies on, and the
 * gap beside the tray.
 */
#include "game/board_geometry.h"

#include <gtest/gtest.h>

namespace {

// k, nBorder, nFrameWidth, nBarWidth, nCheckerSize, nBoardHeight, nBoardWidth,
// nTrayWidth, nTrayHeight, nTotalWidth, nDieSize, nMarkerSize, nCubeSize
struct Row {
  // The rows below are filled by position, so this order has to match the columns listed above.
  int k, border, frame, bar, checker, height, width, trayW, trayH, total, die, marker, cube;
};

// Every size, worked out by hand from the sizing rule; rows 0, 1, 2, 5, 18,
// 31, 43 and 44 are the published reference rows.
constexpr Row kRows[] = {
    {0, 23, 76, 46, 45, 618, 738, 146, 180, 924, 102, 35, 68},
    {1, 23, 74, 46, 44, 618, 722, 135, 176, 897, 88, 33, 66},
    {2, 22, 72, 46, 43, 603, 706, 131, 172, 876, 86, 32, 64},
    {3, 22, 71, 44, 42, 590, 690, 127, 168, 855, 84, 31, 63},
    {4, 21, 69, 44, 41, 575, 674, 122, 164, 833, 82, 30, 61},
    {5, 21, 68, 44, 40, 562, 660, 122, 160, 818, 80, 30, 60},
    {6, 20, 66, 42, 39, 547, 642, 118, 156, 795, 78, 29, 58},
    {7, 20, 65, 42, 38, 534, 628, 114, 152, 776, 76, 28, 57},
    {8, 19, 63, 42, 37, 519, 612, 110, 148, 755, 74, 27, 55},
    {9, 19, 62, 40, 36, 506, 596, 110, 144, 738, 72, 27, 54},
    {10, 18, 60, 40, 35, 491, 580, 106, 140, 717, 70, 26, 52},
    {11, 18, 59, 40, 34, 478, 566, 102, 136, 698, 68, 25, 51},
    {12, 17, 57, 38, 33, 463, 548, 98, 132, 676, 66, 24, 49},
    {13, 17, 56, 38, 32, 450, 534, 98, 128, 661, 64, 24, 48},
    {14, 16, 54, 38, 31, 435, 518, 94, 124, 640, 62, 23, 46},
    {15, 16, 53, 36, 30, 422, 502, 90, 120, 619, 60, 22, 45},
    {16, 15, 51, 36, 29, 407, 486, 86, 116, 598, 58, 21, 43},
    {17, 15, 50, 36, 28, 394, 472, 86, 112, 583, 56, 21, 42},
    {18, 14, 48, 34, 27, 379, 454, 82, 108, 560, 54, 20, 40},
    {19, 14, 47, 34, 26, 366, 440, 77, 104, 540, 52, 19, 39},
    {20, 13, 45, 34, 25, 351, 424, 73, 100, 519, 50, 18, 37},
    {21, 13, 44, 32, 24, 338, 408, 73, 96, 502, 48, 18, 36},
    {22, 12, 42, 32, 23, 323, 392, 69, 92, 481, 46, 17, 34},
    {23, 12, 41, 32, 22, 310, 378, 65, 88, 463, 44, 16, 33},
    {24, 11, 39, 30, 21, 295, 360, 61, 84, 440, 42, 15, 31},
    {25, 11, 38, 30, 20, 282, 346, 61, 80, 425, 40, 15, 30},
    {26, 10, 36, 30, 19, 267, 330, 57, 76, 404, 38, 14, 28},
    {27, 10, 35, 28, 18, 254, 314, 53, 72, 383, 36, 13, 27},
    {28, 9, 33, 28, 17, 239, 298, 49, 68, 362, 34, 12, 25},
    {29, 9, 32, 28, 16, 226, 284, 49, 64, 347, 32, 12, 24},
    {30, 8, 30, 26, 15, 211, 266, 45, 60, 324, 30, 11, 22},
    {31, 8, 29, 26, 14, 198, 252, 41, 56, 305, 28, 10, 21},
    {32, 7, 27, 26, 13, 183, 236, 36, 52, 283, 26, 9, 19},
    {33, 7, 26, 24, 12, 170, 220, 36, 48, 266, 24, 9, 18},
    {34, 6, 24, 24, 11, 155, 204, 32, 44, 246, 22, 8, 16},
    {35, 6, 23, 24, 10, 142, 190, 28, 40, 227, 20, 7, 15},
    {36, 5, 21, 22, 9, 127, 172, 24, 36, 204, 18, 6, 13},
    {37, 5, 20, 22, 8, 114, 158, 24, 32, 189, 16, 6, 12},
    {38, 4, 18, 22, 7, 99, 142, 20, 28, 168, 14, 5, 10},
    {39, 4, 17, 20, 6, 86, 126, 16, 24, 147, 12, 4, 9},
    {40, 3, 15, 20, 5, 71, 110, 12, 20, 126, 10, 3, 7},
    {41, 3, 14, 20, 4, 58, 96, 12, 16, 111, 8, 3, 6},
    {42, 2, 12, 18, 3, 43, 78, 8, 12, 88, 6, 2, 4},
    {43, 2, 11, 18, 2, 30, 64, 4, 8, 69, 4, 1, 3},
    {44, 1, 9, 18, 1, 15, 48, 0, 4, 48, 2, 0, 1},
};

class BoardGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No expected value is negative, so a field that is still -7 was not written.
    table_.fill(BoardGeometry{-7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7});
    count_ = FillBoardGeometry(table_);
  }
  BoardGeometryTable table_{};
  int count_ = 0;
};

TEST_F(BoardGeometryTest, EverySizeMatchesTheSizingTable) {
  // A wrong count stops the test here, before the rows are compared.
  ASSERT_EQ(count_, 45);
  static_assert(std::size(kRows) == 45);
  for (const Row& r : kRows) {
    // Adds the size index to each failure message, since the checks below do not name it.
    SCOPED_TRACE(r.k);
    const BoardGeometry& g = table_[r.k];
    EXPECT_EQ(g.nBorder, r.border);
    EXPECT_EQ(g.nFrameWidth, r.frame);
    EXPECT_EQ(g.nBarWidth, r.bar);
    EXPECT_EQ(g.nCheckerSize, r.checker);
    EXPECT_EQ(g.nBoardHeight, r.height);
    // The width is two frames, twelve checkers and the bar. For row 1 that is 2 * 74 + 12 * 44 +
    // 46 = 722.
    EXPECT_EQ(g.nBoardWidth, r.width);
    EXPECT_EQ(g.nTrayWidth, r.trayW);
    EXPECT_EQ(g.nTrayHeight, r.trayH);
    EXPECT_EQ(g.nTotalWidth, r.total);
    EXPECT_EQ(g.nDieSize, r.die);
    EXPECT_EQ(g.nMarkerSize, r.marker);
    EXPECT_EQ(g.nCubeSize, r.cube);
    // Size 0 alone carries the mark.
    EXPECT_EQ(g.bPermanent, r.k == 0 ? 1 : 0);
  }
}

TEST_F(BoardGeometryTest, UnusedEntriesAreClearedNotLeftOver) {
  // The table has more room than there are sizes. Entries from 45 on must be zero, not the -7 from
  // the set-up.
  for (int k = 45; k < kGeometryCapacity; ++k) {
    EXPECT_EQ(table_[k].nCheckerSize, 0) << k;
    EXPECT_EQ(table_[k].bPermanent, 0) << k;
  }
  for (int k = 0; k < 45; ++k) EXPECT_EQ(table_[k].nSpare, 0) << k;
}

TEST_F(BoardGeometryTest, SizesNeverGrowSoTheFirstFitIsTheLargest) {
  for (int k = 1; k < 45; ++k) {
    // Equal neighbours are allowed: sizes 0 and 1 are both 618 high. A search that goes up from
    // index 0 can therefore stop at the first size that fits.
    EXPECT_LE(table_[k].nTotalWidth, table_[k - 1].nTotalWidth) << k;
    EXPECT_LE(table_[k].nBoardHeight, table_[k - 1].nBoardHeight) << k;
  }
}

TEST(TrayGapTest, ShrinksFromFortyToZero) {
  // The gap is what the board and the tray leave of the total width: 924 - 738 - 146 = 40 for size
  // 0, 698 - 566 - 102 = 30 for size 11, and nothing for size 44, which has no tray width.
  EXPECT_EQ(TrayGap(0), 40);
  EXPECT_EQ(TrayGap(11), 30);
  EXPECT_EQ(TrayGap(43), 1);
  EXPECT_EQ(TrayGap(44), 0);
}

}  // namespace
