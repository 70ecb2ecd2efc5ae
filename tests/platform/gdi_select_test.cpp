/*
 * Exercises the rules of selection and of bitmap creation. SelectObject returns the object it
 * replaces, or null when it refuses, and a selected object cannot be deleted until it is put back
 * or its context goes. The tests keep each returned object for that reason. The bitmap tests then
 * check sizes, row order and colour tables through GetObject and the surface.
 */
#include <gtest/gtest.h>

#include "tests/platform/gdi_fixtures.h"

namespace {

using gdifix::Rows;

TEST(GdiSelectObject, ABitmapIsSelectedInOneContextAtATime) {
  const int bitmapsBefore = gdi::LiveBitmapCount();
  HBITMAP bitmap = gdifix::MakeFilled(3, 2, 7);
  HDC first = CreateCompatibleDC(nullptr);
  HDC second = CreateCompatibleDC(nullptr);

  // A new memory context holds a 1 x 1 monochrome bitmap.
  HGDIOBJ original = SelectObject(first, bitmap);
  ASSERT_NE(original, nullptr);
  BITMAP info{};
  ASSERT_EQ(GetObject(original, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 1);
  EXPECT_EQ(info.bmHeight, 1);
  EXPECT_EQ(info.bmBitsPixel, 1);

  EXPECT_EQ(SelectObject(second, bitmap), nullptr);      // busy in the first
  EXPECT_EQ(SelectObject(first, bitmap), bitmap);        // again in its own: no change
  EXPECT_FALSE(DeleteObject(bitmap));                    // still selected
  EXPECT_EQ(gdi::TargetSurface(first), gdi::BitmapSurface(bitmap));

  EXPECT_EQ(SelectObject(first, original), bitmap);      // put back: released
  // Succeeds now, although the same call was refused while the first context held the bitmap.
  HGDIOBJ secondOriginal = SelectObject(second, bitmap);
  EXPECT_NE(secondOriginal, nullptr);
  EXPECT_TRUE(DeleteDC(second));                         // deleting the context frees the bitmap
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(bitmap));                    // already gone: refused, no crash
  // The handle is dead, so selecting it must fail and leave the first context with its original
  // bitmap.
  EXPECT_EQ(SelectObject(first, bitmap), nullptr);
  EXPECT_TRUE(DeleteDC(first));
  EXPECT_FALSE(DeleteDC(first));
  // The stock bitmaps and the deleted one must leave no trace in the count.
  EXPECT_EQ(gdi::LiveBitmapCount(), bitmapsBefore);
}

TEST(GdiSelectObject, NoBitmapGoesIntoAWindowsContext) {
  gdi::Surface window(8, 8);
  HDC dc = gdi::CreateSurfaceDC(&window);
  HBITMAP bitmap = gdifix::MakeFilled(2, 2, 1);
  EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
  // The refused call must leave the context drawing into the window.
  EXPECT_EQ(gdi::TargetSurface(dc), &window);
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(GdiSelectObject, FontsAreSwappedAndKeptWhileSelected) {
  LOGFONTA lf{};
  lf.lfHeight = 10;
  lf.lfWidth = 10;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfQuality = PROOF_QUALITY;
  HFONT font = CreateFontIndirect(&lf);
  ASSERT_NE(font, nullptr);
  LOGFONTA back{};
  // Reads the description back from the font, to show that the size and character set were kept.
  ASSERT_EQ(GetObject(font, sizeof back, &back), static_cast<int>(sizeof back));
  EXPECT_EQ(back.lfHeight, 10);
  EXPECT_EQ(back.lfWidth, 10);
  EXPECT_EQ(back.lfCharSet, SHIFTJIS_CHARSET);

  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  ASSERT_NE(previous, nullptr);
  EXPECT_FALSE(DeleteObject(font));
  // Putting the previous font back returns ours, and only then can it be deleted.
  EXPECT_EQ(SelectObject(dc, previous), font);
  EXPECT_TRUE(DeleteObject(font));
  DeleteDC(dc);
  EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);
}

TEST(GdiBitmaps, CompatibleBitmapsTakeTheSourcesFormatAndColours) {
  const gdi::ColorTable table = gdifix::GameTable();
  gdifix::Selected source(gdifix::MakeFilled(4, 4, 1, table));
  // Far larger than the 4 x 4 source: only the format and the table are taken from it, not the
  // size.
  HBITMAP made = CreateCompatibleBitmap(source.dc(), 1024, 768);
  ASSERT_NE(made, nullptr);
  DIBSECTION ds{};
  ASSERT_EQ(GetObject(made, sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmWidth, 1024);
  EXPECT_EQ(ds.dsBm.bmHeight, 768);
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 8);
  // 1024 is already a multiple of 4, so the rows have no padding.
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 1024);
  EXPECT_EQ(ds.dsBmih.biBitCount, 8);
  EXPECT_EQ(gdi::BitmapSurface(made)->Colors(), table);
  EXPECT_TRUE(DeleteObject(made));

  // Zero and negative sides are refused, and so are sizes too large: 100000 x 100000 does not fit
  // in 32 bits, and 64M rows of one pixel, padded to 4 bytes, need 256 MiB. Naming std::pair once
  // fixes the type of the other braces.
  for (const auto& [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 4}, {100000, 100000}, {1, 64 * 1024 * 1024}}) {
    EXPECT_EQ(CreateCompatibleBitmap(source.dc(), w, h), nullptr) << w << " x " << h;
  }
}

TEST(GdiBitmaps, SectionRowsAreStoredAsTheHeightsSignSays) {
  for (bool topDown : {false, true}) {
    HBITMAP b = gdifix::MakeBitmap(3, 2, gdifix::GameTable(), topDown);
    DIBSECTION ds{};
    ASSERT_EQ(GetObject(b, sizeof ds, &ds), static_cast<int>(sizeof ds));
    // GetObject must report the sign given at creation, since it tells a caller how to walk
    // bmBits.
    EXPECT_EQ(ds.dsBmih.biHeight, topDown ? -2 : 2);
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 4);  // rows padded to 4 bytes
    auto* bits = static_cast<BYTE*>(ds.dsBm.bmBits);
    ASSERT_NE(bits, nullptr);
    bits[0] = 9;  // the first stored row
    const Rows rows = gdifix::RowsOf(b);
    // Rows are read back top first, so the first stored byte appears in row 0 of a top-down
    // section and in row 1, the last, of a bottom-up one.
    EXPECT_EQ(topDown ? rows[0][0] : rows[1][0], 9) << topDown;
    DeleteObject(b);
  }
}

TEST(GdiBitmaps, ColourTableIsReadAndSetOnTheSelectedBitmap) {
  gdifix::Selected s(gdifix::MakeFilled(2, 2, 0));
  RGBQUAD table[256]{};
  EXPECT_EQ(GetDIBColorTable(s.dc(), 0, 256, table), 256u);
  EXPECT_EQ(table[255].rgbRed, 255);
  const RGBQUAD red[10] = {{0, 0, 255, 0}, {0, 0, 255, 0}, {0, 0, 255, 0}, {0, 0, 255, 0}, {0, 0, 255, 0},
                           {0, 0, 255, 0}, {0, 0, 255, 0}, {0, 0, 255, 0}, {0, 0, 255, 0}, {0, 0, 255, 0}};
  // Ten entries from 250 would end at 259; the six from 250 to 255 are set and the count says so.
  EXPECT_EQ(SetDIBColorTable(s.dc(), 250, 10, red), 6u);  // only up to entry 255
  EXPECT_EQ(SetDIBColorTable(s.dc(), 256, 1, red), 0u);
  RGBQUAD last[6]{};
  EXPECT_EQ(GetDIBColorTable(s.dc(), 250, 6, last), 6u);
  EXPECT_EQ(last[5].rgbRed, 255);
  // Entry 255 was white, so its red was 255 before as well; only the green shows that it changed.
  EXPECT_EQ(last[5].rgbGreen, 0);

  HDC empty = CreateCompatibleDC(nullptr);  // holds the monochrome stock bitmap
  // A monochrome bitmap set up by the context gives no entries, so the count is 0.
  EXPECT_EQ(GetDIBColorTable(empty, 0, 256, table), 0u);
  DeleteDC(empty);
}

}  // namespace
