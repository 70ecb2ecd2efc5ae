/*
 * Drives the board through client sizes and size indexes and checks what follows from them: the
 * chosen size, the origin, the tray slots and the bitmaps held. Resize goes through the layout,
 * while SetSizeIndex switches directly. gdi::LiveBitmapCount is shared by the whole process, so
 * the tests compare it with a count taken earlier instead of a fixed number.
 */
#include <gtest/gtest.h>

#include "platform/gdi/surface.h"
#include "tests/game/board_fixture.h"
#include "tests/game/gdi_test_support.h"

namespace {

using boardtest::BoardFixture;

struct LayoutCase {
  int width, height;  // client area
  int size;           // size index chosen
  int x, y;           // board origin
};

TEST(LayoutBoardTest, PicksTheLargestFittingSizeAndCentresIt) {
  // Size 0 with its tray measures 924 x 618, and the origin is half of what is left: (1004 - 924)
  // / 2 is 40 and (700 - 618) / 2 is 41. The client less 60 must exceed the board, so a width of
  // 985 leaves 925 and fits, while 984 leaves exactly 924 and does not. Size 44 is the fallback
  // when nothing fits.
  const LayoutCase cases[] = {
      {1004, 700, 0, 40, 41},
      {985, 679, 0, 30, 30},   // the smallest client that takes size 0
      {984, 700, 1, 43, 41},   // one pixel narrower
      {1004, 678, 2, 64, 37},  // one pixel lower: size 1 is as high as size 0
      {108, 100, 44, 30, 42},  // cx 48: nothing fits
      {400, 75, 44, 176, 30},  // cy 35: nothing fits
      {40, 30, 44, -4, 7},     // smaller than the smallest board
  };
  BoardFixture board(1004, 700);
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    board.Resize(c.width, c.height);
    CBackGammonGame& game = board.Game();
    EXPECT_EQ(game.m_nSizeIndex, c.size);
    EXPECT_EQ(game.m_ptOrigin.x, c.x);
    EXPECT_EQ(game.m_ptOrigin.y, c.y);
  }
}

TEST(LayoutBoardTest, KeepingTheSizeBuildsNothingButRecentres) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  // Cleared so that a repaint request from the resize would show. The size stays 0, so only the
  // origin moves, to (1100 - 924) / 2 = 88 and (720 - 618) / 2 = 51, and the old one is kept in
  // m_ptPrevOrigin.
  game.m_bRepaint = 0;
  const int bitmaps = gdi::LiveBitmapCount();
  board.Resize(1100, 720);
  EXPECT_EQ(game.m_nSizeIndex, 0);
  EXPECT_EQ(gdi::LiveBitmapCount(), bitmaps);
  EXPECT_EQ(game.m_bRepaint, 0);
  EXPECT_EQ(game.m_ptPrevOrigin.x, 40);
  EXPECT_EQ(game.m_ptPrevOrigin.y, 41);
  EXPECT_EQ(game.m_ptOrigin.x, 88);
  EXPECT_EQ(game.m_ptOrigin.y, 51);
}

TEST(TraySlotTest, BorneOffCheckersStackFromTheBorders) {
  BoardFixture board(1004, 700);
  struct Case {
    int side, n, x, y;
  };
  // Each checker takes 14 pixels: side 1 grows down from 23, so number 14 lies at 23 + 14 * 14 =
  // 219, and side 2 grows up from 550 to 354.
  const Case cases[] = {{1, 0, 677, 23}, {1, 1, 677, 37}, {1, 2, 677, 51}, {1, 14, 677, 219},
                        {2, 0, 677, 550}, {2, 1, 677, 536}, {2, 2, 677, 522}, {2, 14, 677, 354}};
  for (const Case& c : cases) {
    POINT pt{};
    board.Game().TraySlotPosition(c.side, c.n, &pt);
    EXPECT_EQ(pt.x, c.x) << c.side << "/" << c.n;
    EXPECT_EQ(pt.y, c.y) << c.side << "/" << c.n;
  }
}

// Pieces of one scaled set: board, tray and the two checker sets; the dice
// roll's 4 arrows and masks and 7 markers and masks; four strips per die;
// ten cube pictures.
constexpr int kScaledSet = 4 + 8 + 14 + 2 * 4 + 10;

TEST(SizeSwitchTest, OnlySizeZeroAndTheSizeInUseHaveBitmaps) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  const int atZero = gdi::LiveBitmapCount();

  game.SetSizeIndex(5);
  EXPECT_EQ(gdi::LiveBitmapCount(), atZero + kScaledSet);
  EXPECT_EQ(gditest::Width(game.m_hBoardBitmap[5]), 660);
  EXPECT_EQ(gditest::Height(game.m_hBoardBitmap[5]), 562);
  EXPECT_EQ(game.m_bRepaint, 1);

  game.m_bRepaint = 0;
  game.SetSizeIndex(9);
  // The total stays the same because the set of size 5 is released when that of size 9 is built.
  // Size 0 is never given up, so going back to it only frees.
  EXPECT_EQ(gdi::LiveBitmapCount(), atZero + kScaledSet);
  EXPECT_EQ(game.m_hBoardBitmap[5], nullptr);
  EXPECT_EQ(gditest::Width(game.m_hBoardBitmap[9]), 596);
  EXPECT_EQ(game.m_bRepaint, 1);

  game.SetSizeIndex(0);
  EXPECT_EQ(gdi::LiveBitmapCount(), atZero);
  EXPECT_EQ(game.m_hBoardBitmap[9], nullptr);
  EXPECT_NE(game.m_hBoardBitmap[0], nullptr);
}

TEST(SizeSwitchTest, EverySubObjectTakesTheNewSize) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  // The sprite, the dice, the match and its dice roll each hold a size index of their own. One
  // left behind would select a size whose bitmaps have been released.
  game.SetSizeIndex(15);
  EXPECT_EQ(game.m_sprite.m_nSizeIndex, 15);
  EXPECT_EQ(game.m_sprite.m_nSize, 30);
  EXPECT_EQ(game.m_die[0].m_nSize, 60);
  EXPECT_EQ(game.m_die[1].m_nSizeIndex, 15);
  EXPECT_EQ(game.m_match.m_nCubeSize, 45);
  EXPECT_EQ(game.m_match.m_nCubeSizeIndex, 15);
  EXPECT_EQ(game.m_match.m_diceRoll.m_nSizeIndex, 15);
}

TEST(SizeSwitchTest, ScaledMasksStayBlackAndWhite) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  // Masks are read from the right half of a checker set, the seventh row of a die strip and cube
  // picture 7. Scaling that blended neighbouring pixels would put indexes between 0 and 255 there,
  // and a mask combined bit by bit would then let parts of the picture through.
  for (int s : {3, 15, 23, 43}) {
    SCOPED_TRACE(s);
    game.SetSizeIndex(s);
    const int w = game.m_geometry[s].nCheckerSize;
    for (HBITMAP set : {game.m_hRedCheckers[s], game.m_hBlackCheckers[s]}) {
      ASSERT_EQ(gditest::Width(set), 2 * w);
      for (BYTE i : gditest::IndexesUsed(set, w, 0, 2 * w, w)) EXPECT_TRUE(i == 0 || i == 255) << int(i);
    }
    const int d = game.m_geometry[s].nDieSize;
    for (BYTE i : gditest::IndexesUsed(game.m_die[0].m_hWhiteFaces[s], 0, 6 * d, d, 7 * d)) {
      EXPECT_TRUE(i == 0 || i == 255) << int(i);
    }
    for (BYTE i : gditest::IndexesUsed(game.m_match.m_hCube[s][7])) EXPECT_TRUE(i == 0 || i == 255);
  }
}

TEST(SizeSwitchTest, EverySizeIsBuiltPaintedAndReleased) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  game.NewGame();
  const int atZero = gdi::LiveBitmapCount();
  for (int s = 0; s < 45; ++s) {
    SCOPED_TRACE(s);
    game.SetSizeIndex(s);
    // Painting at each size makes the drawing code use the new set before the next switch releases
    // it.
    game.RenderBoard(1);
    const BoardGeometry& g = game.m_geometry[s];
    ASSERT_EQ(gditest::Width(game.m_hBoardBitmap[s]), g.nBoardWidth);
    ASSERT_EQ(gditest::Height(game.m_hBoardBitmap[s]), g.nBoardHeight);
  }
  game.SetSizeIndex(0);
  EXPECT_EQ(gdi::LiveBitmapCount(), atZero);
}

TEST(SizeSwitchTest, DestroyingTheGameReleasesEveryBitmap) {
  const int before = gdi::LiveBitmapCount();
  {
    // 640 pixels are too narrow for size 0, so a scaled set exists too. The inner block ends the
    // fixture's life before the last count is taken.
    BoardFixture board(640, 480);
    EXPECT_GT(gdi::LiveBitmapCount(), before);
  }
  EXPECT_EQ(gdi::LiveBitmapCount(), before);
}

}  // namespace
