/*
 * Checks BitBlt on 8-bit bitmaps held in small contexts, by comparing whole rows of palette
 * indexes after the copy. The raster operations work on the index bits themselves, the way sprites
 * are drawn with a mask and an image; only a copy between different colour tables goes by colour.
 * The clipping test works out its expected picture pixel by pixel.
 */
#include <gtest/gtest.h>

#include "tests/platform/gdi_fixtures.h"

namespace {

using gdifix::Rows;
using gdifix::Selected;

TEST(GdiBitBlt, RasterOperationsActOnPaletteIndexes) {
  struct Case {
    const char* what;
    DWORD rop;
    BYTE source, target, expected;
  } const cases[] = {
      {"mask outside the shape keeps the target", SRCAND, 255, 0x5A, 0x5A},
      {"mask inside the shape clears the target", SRCAND, 0, 0x5A, 0},
      {"image outside the shape keeps the target", SRCPAINT, 0, 0x5A, 0x5A},
      {"image inside the cleared shape shows", SRCPAINT, 0x77, 0, 0x77},
      {"indexes are ORed, not colours mixed", SRCPAINT, 0x0F, 0xF0, 0xFF},
      {"indexes are ANDed", SRCAND, 0x3C, 0xF0, 0x30},
      {"copy", SRCCOPY, 0x42, 0x5A, 0x42},
  };
  for (const Case& c : cases) {
    Selected src(gdifix::MakeFilled(4, 4, c.source));
    Selected dst(gdifix::MakeFilled(4, 4, c.target));
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, c.rop)) << c.what;
    EXPECT_EQ(dst.rows(), Rows(4, std::vector<BYTE>(4, c.expected))) << c.what;
  }
}

TEST(GdiBitBlt, SpriteDrawnMaskThenImageKeepsTheBackground) {
  // A 2 x 2 sprite: mask 255 outside the shape, image 0 outside it.
  Selected mask(gdifix::MakeBitmap(Rows{{255, 0}, {0, 0}}));
  Selected image(gdifix::MakeBitmap(Rows{{0, 9}, {9, 9}}));
  Selected board(gdifix::MakeFilled(2, 2, 77));
  // The order matters: the mask keeps the corner, 77 & 255 = 77, and clears the shape to 0; the
  // image then ORs 0 onto the corner and 9 onto the cleared pixels. An image drawn first would be
  // wiped out by the mask.
  BitBlt(board.dc(), 0, 0, 2, 2, mask.dc(), 0, 0, SRCAND);
  BitBlt(board.dc(), 0, 0, 2, 2, image.dc(), 0, 0, SRCPAINT);
  EXPECT_EQ(board.rows(), (Rows{{77, 9}, {9, 9}}));
}

TEST(GdiBitBlt, ClipsAgainstBothSurfaces) {
  struct Case {
    const char* what;
    int x, y, width, height, srcX, srcY;
  } const cases[] = {
      {"target at a negative x", -1, 0, 4, 4, 0, 0},
      {"target at a negative y", 0, -2, 4, 4, 0, 0},
      {"past the target's right edge", 2, 0, 4, 4, 0, 0},
      {"past the target's bottom", 0, 3, 4, 4, 0, 0},
      {"past the source's bottom (rows not drawn)", 0, 0, 4, 4, 0, 2},
      {"past the source's right edge", 0, 0, 4, 4, 3, 0},
      {"source at a negative origin", 0, 0, 4, 4, -1, -1},
      {"entirely outside the target", 5, 0, 4, 4, 0, 0},
      {"entirely outside the source", 0, 0, 4, 4, 0, 9},
      {"huge extents", -2000000000, 0, 2100000000, 4, 0, 0},
  };
  Rows pattern(4, std::vector<BYTE>(4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) pattern[y][x] = static_cast<BYTE>(10 * y + x + 1);
  // The pattern's values differ from each other and from the 0xEE background, so a shifted,
  // missing or extra pixel is seen.
  for (const Case& c : cases) {
    Selected src(gdifix::MakeBitmap(pattern));
    Selected dst(gdifix::MakeFilled(4, 4, 0xEE));
    // Clipping is no failure: the call succeeds even where nothing is left to draw, as with the
    // huge extents, whose source columns begin at 2000000000.
    EXPECT_TRUE(BitBlt(dst.dc(), c.x, c.y, c.width, c.height, src.dc(), c.srcX, c.srcY, SRCCOPY)) << c.what;
    Rows expected(4, std::vector<BYTE>(4, 0xEE));
    for (int ty = 0; ty < 4; ++ty) {
      for (int tx = 0; tx < 4; ++tx) {
        // Computed in 64 bits so that the huge extents cannot overflow.
        const long long dx = static_cast<long long>(tx) - c.x, dy = static_cast<long long>(ty) - c.y;
        const long long sx = dx + c.srcX, sy = dy + c.srcY;
        const bool inRect = dx >= 0 && dx < c.width && dy >= 0 && dy < c.height;
        // A pixel is drawn only when it lies in the target rectangle and its source pixel exists;
        // the others keep 0xEE.
        if (inRect && sx >= 0 && sx < 4 && sy >= 0 && sy < 4) expected[ty][tx] = pattern[sy][sx];
      }
    }
    EXPECT_EQ(dst.rows(), expected) << c.what;
  }
}

TEST(GdiBitBlt, OverlappingCopyWithinOneBitmapReadsTheOldPixels) {
  Selected b(gdifix::MakeBitmap(Rows{{1, 2, 3, 4}}));
  // Copying from left to right pixel by pixel would read what it had just written and give 1, 1,
  // 1, 1.
  BitBlt(b.dc(), 1, 0, 3, 1, b.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(b.rows(), (Rows{{1, 1, 2, 3}}));
}

TEST(GdiBitBlt, BetweenDifferentColourTablesMatchesColours) {
  gdi::ColorTable a = gdifix::GameTable(), b = gdifix::GameTable();
  a[5] = RGBQUAD{10, 20, 200, 0};
  // Close to the colour of a[5] but not equal, 2 off in blue and in red, and at another index. The
  // 9 below shows that the nearest colour is taken, not the same index and not only an exact
  // match.
  b[9] = RGBQUAD{12, 20, 198, 0};
  Selected src(gdifix::MakeFilled(2, 1, 5, a));
  Selected dst(gdifix::MakeFilled(2, 1, 0, b));
  BitBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(dst.rows(), (Rows{{9, 9}}));
}

TEST(GdiBitBlt, RefusesUnknownOperationsAndDeadContexts) {
  Selected src(gdifix::MakeFilled(2, 2, 1));
  Selected dst(gdifix::MakeFilled(2, 2, 2));
  EXPECT_FALSE(BitBlt(dst.dc(), 0, 0, 2, 2, src.dc(), 0, 0, 0x00660046 /* XOR */));
  HDC gone = CreateCompatibleDC(nullptr);
  DeleteDC(gone);
  EXPECT_FALSE(BitBlt(dst.dc(), 0, 0, 2, 2, gone, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(nullptr, 0, 0, 2, 2, src.dc(), 0, 0, SRCCOPY));
  // The refused calls must leave the target as it was, still 2 everywhere.
  EXPECT_EQ(dst.rows(), Rows(2, std::vector<BYTE>(2, 2)));
}

}  // namespace
