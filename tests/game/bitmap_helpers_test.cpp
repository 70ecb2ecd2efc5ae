/*
 * Runs the bitmap, palette, font and memory context helpers on small generated pictures and reads
 * the results back pixel by pixel. The copying and stretching tests share a fixture that keeps a
 * patterned source selected in a memory context. The others build their own targets, whose fill
 * values show whether a pixel was written. GDI does not delete a bitmap that is still selected, so
 * the tests put the old object back before they delete, and some of them use a successful delete
 * as proof that a helper let go of its bitmap.
 */
#include "game/bitmap_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/board_font.h"
#include "game/memory_dc.h"
#include "tests/game/gdi_test_support.h"

namespace {

using gditest::Height;
using gditest::MakeBitmap;
using gditest::Pixel;
using gditest::Width;

// A source picture in a memory context, released with the fixture.
class BitmapHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The largest x + 7 * y here is 39 + 203 = 242, so the remainder never wraps and the values
    // run from 1 to 243. One column off changes a pixel by 1 and one row off by 7, so a shifted
    // copy shows up.
    source_ = MakeBitmap(40, 30, [](int x, int y) { return static_cast<BYTE>(1 + (x + 7 * y) % 250); });
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, source_);
  }
  void TearDown() override {
    // The order matters: the source must leave the context before it can be deleted.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(source_);
  }
  HBITMAP source_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(BitmapHelpersTest, CopyLeavesOutTheRightAndBottomEdges) {
  // 19 - 3 and 20 - 4 give 16 by 16 pixels, so column 19 and row 20 are not part of the copy.
  const RECT rect{3, 4, 19, 20};
  HBITMAP copy = CopyBitmapRect(dc_, &rect);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Width(copy), 16);
  EXPECT_EQ(Height(copy), 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) ASSERT_EQ(Pixel(copy, x, y), Pixel(source_, x + 3, y + 4));
  }
  DeleteObject(copy);
}

TEST_F(BitmapHelpersTest, StretchIncludesBothEdgesTheExtendedOneDoesNot) {
  const RECT rect{0, 0, 16, 16};
  // With both edges counted, 0 to 16 is 17 pixels, so a 17 by 17 target is a one-to-one copy. The
  // extended call sees 16 pixels and gets a 16 by 16 target for the same reason. Any other reading
  // of the rectangle would scale and displace pixels.
  HBITMAP withEdges = StretchBitmapRect(dc_, &rect, 17, 17);
  HBITMAP withoutEdges = StretchBitmapRectEx(dc_, &rect, 16, 16);
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 17; ++x) ASSERT_EQ(Pixel(withEdges, x, y), Pixel(source_, x, y));
  }
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) ASSERT_EQ(Pixel(withoutEdges, x, y), Pixel(source_, x, y));
  }
  // The stretch mode is a property of the context, and the helpers leave it set on the caller's.
  EXPECT_EQ(GetStretchBltMode(dc_), COLORONCOLOR);
  DeleteObject(withEdges);
  DeleteObject(withoutEdges);
}

TEST_F(BitmapHelpersTest, CopiesKeepTheSourceColourTable) {
  const RECT rect{0, 0, 10, 10};
  HBITMAP scaled = StretchBitmapRect(dc_, &rect, 23, 5);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, scaled);
  RGBQUAD colours[256];
  // GetDIBColorTable reads the table of the bitmap selected in the context, which is why the
  // scaled copy was selected first.
  GetDIBColorTable(dc, 0, 256, colours);
  const auto expected = gditest::TestColours();
  EXPECT_EQ(std::memcmp(colours, expected.data(), sizeof colours), 0);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(scaled);
}

TEST(BitmapScalingTest, AScaledMaskIsStillOnlyBlackAndWhite) {
  // A checker-like mask: 0 inside a disc, 255 outside, with a ragged edge.
  HBITMAP mask = MakeBitmap(90, 45, [](int x, int y) {
    const int cx = x % 45 - 22, cy = y - 22;
    // The remainder adds 0 to 6 to the squared radius 484, which roughens the rim. The picture
    // holds two such discs side by side, each 45 pixels wide.
    return static_cast<BYTE>(cx * cx + cy * cy <= 22 * 22 + (x * y) % 7 ? 0 : 255);
  });
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, mask);
  for (int size : {44, 40, 31, 22, 7, 1}) {
    const RECT rect{0, 0, 90, 45};
    HBITMAP scaled = StretchBitmapRectEx(dc, &rect, 2 * size, size);
    // A stretch that blended neighbouring pixels would leave values between 0 and 255 along the
    // rim.
    for (BYTE index : gditest::IndexesUsed(scaled)) EXPECT_TRUE(index == 0 || index == 255) << size;
    DeleteObject(scaled);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(mask);
}

TEST(DrawBitmapTest, RefusesANullBitmapOrTarget) {
  HBITMAP target = MakeBitmap(8, 8, [](int, int) { return BYTE{77}; });
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, target);
  EXPECT_EQ(DrawBitmap(dc, 0, 0, nullptr, SRCCOPY), FALSE);
  EXPECT_EQ(DrawBitmap(nullptr, 0, 0, target, SRCCOPY), FALSE);
  // One single index in use means that neither refused call touched the target.
  EXPECT_EQ(gditest::IndexesUsed(target), std::vector<BYTE>{77});
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(target);
}

TEST(DrawBitmapTest, DrawsTheWholeBitmapWithTheRasterOperation) {
  HBITMAP target = MakeBitmap(8, 8, [](int, int) { return BYTE{0x0F}; });
  HBITMAP piece = MakeBitmap(3, 2, [](int, int) { return BYTE{0xF0}; });
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, target);
  // SRCPAINT combines with OR, so 0x0F and 0xF0 give 0xFF. The 3 by 2 piece at (2, 5) covers x 2
  // to 4 and y 5 to 6.
  EXPECT_NE(DrawBitmap(dc, 2, 5, piece, SRCPAINT), FALSE);
  SelectObject(dc, old);
  DeleteDC(dc);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 2 && x < 5 && y >= 5 && y < 7;
      ASSERT_EQ(Pixel(target, x, y), inside ? 0xFF : 0x0F) << x << "," << y;
    }
  }
  DeleteObject(piece);
  DeleteObject(target);
}

TEST(MakePaletteTest, FillsOnlyTheEntriesAsked) {
  // LOGPALETTE declares a single entry, so the room for 256 entries of 4 bytes after the 4 header
  // bytes has to be provided here. The 0xAB fill marks entries that nobody wrote.
  std::vector<std::uint8_t> buffer(4 + 256 * 4, 0xAB);
  auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
  const auto colours = gditest::TestColours();
  // Both bounds are included: entries 10 and 245 are filled, 9 and 246 are not.
  HPALETTE made = MakePalette(palette, colours.data(), 10, 245);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(palette->palVersion, 0x300);
  EXPECT_EQ(palette->palNumEntries, 256);
  for (int i = 0; i < 256; ++i) {
    const PALETTEENTRY& e = palette->palPalEntry[i];
    if (i >= 10 && i <= 245) {
      EXPECT_EQ(e.peRed, colours[i].rgbRed) << i;
      EXPECT_EQ(e.peBlue, colours[i].rgbBlue) << i;
      EXPECT_EQ(e.peFlags, 0) << i;
    } else {
      EXPECT_EQ(e.peRed, 0xAB) << i;
      EXPECT_EQ(e.peFlags, 0xAB) << i;
    }
  }
  DeleteObject(made);
}

TEST(BoardFontTest, SetSizeTellsWhetherTheSizeChanges) {
  CBoardFont font;
  const int same[2] = {10, 10};
  // A new font already counts as 10 by 10, so asking for that size reports no change.
  EXPECT_EQ(font.SetSize(same), FALSE);
  const int badge[2] = {5, 10};
  EXPECT_EQ(font.SetSize(badge), TRUE);
  // The new size is read back from the font after it has been made again.
  ASSERT_NE(font.Recreate(), FALSE);
  LOGFONT made{};
  ASSERT_TRUE(font.GetLogFont(&made));
  EXPECT_EQ(made.lfWidth, 5);
  EXPECT_EQ(made.lfHeight, 10);
  EXPECT_EQ(made.lfCharSet, 128);
  EXPECT_EQ(font.SetSize(badge), FALSE);
}

// A bitmap selected through the guard stays in its context, so it cannot be
// deleted, until the scope ends; then every selection is undone.
TEST(MemoryDCTest, TheScopesEndGivesTheBitmapsBack) {
  HBITMAP first = MakeBitmap(4, 4, [](int, int) { return BYTE{3}; });
  HBITMAP second = MakeBitmap(4, 4, [](int, int) { return BYTE{9}; });
  {
    MemoryDC memory(nullptr, first);
    ASSERT_NE(static_cast<HDC>(memory), nullptr);
    EXPECT_FALSE(DeleteObject(first));
    memory.Select(second);
    EXPECT_FALSE(DeleteObject(second));
  }
  EXPECT_TRUE(DeleteObject(second));
  // The failed delete inside the scope did no harm: the handle is still valid and can be deleted
  // now.
  EXPECT_TRUE(DeleteObject(first));
}

TEST(BitmapCopyTest, AWholeBitmapStretchesFromItsCornerAndIsFreeAfterwards) {
  // The values 1 to 34 differ for all sixteen pixels and leave out 0, so each pixel of the
  // enlarged copy can be traced to its source.
  HBITMAP small = MakeBitmap(4, 4, [](int x, int y) { return static_cast<BYTE>(10 * y + x + 1); });
  HBITMAP doubled = StretchBitmapCopy(nullptr, small, 4, 4, 8, 8);
  ASSERT_NE(doubled, nullptr);
  EXPECT_EQ(Width(doubled), 8);
  EXPECT_EQ(Height(doubled), 8);
  for (int y = 0; y < 8; ++y) {
    // Doubling turns each source pixel into a 2 by 2 block: (5, 2) shows (2, 1), which is 13.
    for (int x = 0; x < 8; ++x) ASSERT_EQ(Pixel(doubled, x, y), Pixel(small, x / 2, y / 2)) << x << "," << y;
  }
  EXPECT_EQ(StretchBitmapCopy(nullptr, nullptr, 4, 4, 8, 8), nullptr);
  EXPECT_EQ(StretchBitmapCopy(nullptr, small, 4, 4, 0, 8), nullptr);
  EXPECT_TRUE(DeleteObject(small));
  ReleaseBitmap(doubled);
  EXPECT_EQ(doubled, nullptr);
  // The first release set the handle to null through the argument, and releasing it again must be
  // harmless.
  ReleaseBitmap(doubled);
}

TEST(MaskedPictureTest, TheMaskClearsThenTheImageFills) {
  HBITMAP target = MakeBitmap(4, 1, [](int, int) { return BYTE{100}; });
  const BYTE maskRow[] = {0, 255, 0, 255};
  const BYTE imageRow[] = {7, 0, 9, 0};
  HBITMAP mask = MakeBitmap(4, 1, [&](int x, int) { return maskRow[x]; });
  HBITMAP image = MakeBitmap(4, 1, [&](int x, int) { return imageRow[x]; });
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, target);
  DrawMaskedPicture(dc, nullptr, image, 0, 0, 4, 1);
  DrawMaskedPicture(dc, mask, image, 0, 0, 4, 1);
  SelectObject(dc, old);
  DeleteDC(dc);
  // Where the mask is 0 the image replaces the target (7 and 9), where it is 255 the target's 100
  // stays. The image is 0 at the places that are kept.
  const BYTE want[] = {7, 100, 9, 100};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(target, x, 0), want[x]) << x;
  EXPECT_TRUE(DeleteObject(mask));
  EXPECT_TRUE(DeleteObject(image));
  DeleteObject(target);
}

}  // namespace
