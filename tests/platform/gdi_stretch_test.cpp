/*
 * Checks how StretchBlt chooses source pixels, clips and combines. The Stretch helper draws a
 * small picture scaled into a prefilled bitmap and returns the rows, and the later tests call
 * StretchBlt directly where the target's position, the sizes or the raster operation matter.
 * Indexes must come through unblended, since a mix of two indexes would be an unrelated colour.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/platform/gdi_fixtures.h"

namespace {

using gdifix::Rows;
using gdifix::Selected;

// The target starts as 0xEE, an index the sources do not use, so a pixel left undrawn shows in the
// result. Both bitmaps are freed on return.
Rows Stretch(const Rows& source, int srcX, int srcY, int srcWidth, int srcHeight, int width, int height) {
  Selected src(gdifix::MakeBitmap(source));
  Selected dst(gdifix::MakeFilled(width, height, 0xEE));
  SetStretchBltMode(dst.dc(), COLORONCOLOR);
  EXPECT_TRUE(StretchBlt(dst.dc(), 0, 0, width, height, src.dc(), srcX, srcY, srcWidth, srcHeight, SRCCOPY));
  return dst.rows();
}

// Result pixel x reads source pixel (2x + 1) * srcWidth / (2 * width), rounded down. For 4 to 3
// that gives 4/6, 12/6 and 20/6, so pixels 0, 2 and 3, with values 1, 3 and 4.
TEST(GdiStretchBlt, PicksTheSourcePixelUnderEachResultPixelsCentre) {
  const Rows row{{1, 2, 3, 4}};
  struct Case {
    const char* what;
    int srcX, srcWidth, width;
    std::vector<BYTE> expected;
  } const cases[] = {
      {"double", 0, 4, 8, {1, 1, 2, 2, 3, 3, 4, 4}},
      {"half", 0, 4, 2, {2, 4}},
      {"three quarters", 0, 4, 3, {1, 3, 4}},
      {"same size", 0, 4, 4, {1, 2, 3, 4}},
      {"reads past the right edge take the edge pixel", 2, 4, 4, {3, 4, 4, 4}},
      {"one pixel", 3, 1, 3, {4, 4, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Stretch(row, c.srcX, 0, c.srcWidth, 1, c.width, 1), Rows{c.expected}) << c.what;
  }
  EXPECT_EQ(Stretch(Rows{{7}}, 0, 0, 1, 1, 3, 3), Rows(3, std::vector<BYTE>(3, 7)));
  // The same rule holds down the columns: halving four rows keeps the second and fourth.
  EXPECT_EQ(Stretch(Rows{{1}, {2}, {3}, {4}}, 0, 0, 1, 4, 1, 2), (Rows{{2}, {4}}));
}

TEST(GdiStretchBlt, AMaskKeepsOnlyItsTwoIndexesWhenScaled) {
  // A disc of index 0 on 255, like a checker's mask.
  Rows disc(45, std::vector<BYTE>(45, 255));
  for (int y = 0; y < 45; ++y)
    for (int x = 0; x < 45; ++x)
      if ((x - 22) * (x - 22) + (y - 22) * (y - 22) <= 21 * 21) disc[y][x] = 0;
  // Sizes above and below 45 are tried, as averaging would bring in other indexes either way.
  for (int size : {27, 90, 13, 44}) {
    const Rows out = Stretch(disc, 0, 0, 45, 45, size, size);
    std::set<BYTE> seen;
    for (const auto& r : out) seen.insert(r.begin(), r.end());
    EXPECT_EQ(seen, (std::set<BYTE>{0, 255})) << size;
    EXPECT_EQ(out[size / 2][size / 2], 0) << size;
    EXPECT_EQ(out[0][0], 255) << size;
  }
}

TEST(GdiStretchBlt, ClipsTheTargetAndRefusesEmptySizes) {
  Selected src(gdifix::MakeBitmap(Rows{{1, 2}, {3, 4}}));
  Selected dst(gdifix::MakeFilled(3, 2, 0xEE));
  // Scaled to four columns the top row is 1, 1, 2, 2. The first two fall left of the target, and
  // column 2 lies beyond the drawing and keeps 0xEE.
  EXPECT_TRUE(StretchBlt(dst.dc(), -2, 0, 4, 2, src.dc(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(dst.rows(), (Rows{{2, 2, 0xEE}, {4, 4, 0xEE}}));
  EXPECT_FALSE(StretchBlt(dst.dc(), 0, 0, 0, 2, src.dc(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_FALSE(StretchBlt(dst.dc(), 0, 0, 2, 2, src.dc(), 0, 0, -2, 2, SRCCOPY));
  // Wholly below the target: it counts as success but changes nothing.
  EXPECT_TRUE(StretchBlt(dst.dc(), 0, 5, 2, 2, src.dc(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(dst.rows(), (Rows{{2, 2, 0xEE}, {4, 4, 0xEE}}));
}

TEST(GdiStretchBlt, MasksCombineAfterScaling) {
  Selected mask(gdifix::MakeBitmap(Rows{{255, 0}}));
  Selected dst(gdifix::MakeFilled(4, 1, 0x5A));
  // The mask widens to 255, 255, 0, 0 before the AND, so 255 keeps 0x5A and 0 clears it.
  StretchBlt(dst.dc(), 0, 0, 4, 1, mask.dc(), 0, 0, 2, 1, SRCAND);
  EXPECT_EQ(dst.rows(), (Rows{{0x5A, 0x5A, 0, 0}}));
}

}  // namespace
