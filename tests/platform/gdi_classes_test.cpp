/*
 * Takes the font, bitmap and palette wrapper classes through creating, attaching, detaching and
 * deleting, and compares the count of live GDI objects before and after. The inner block ends the
 * wrappers' lives before the last count, so a handle that a destructor did not free would show.
 */
#include "platform/gdi/gdi_classes.h"

#include <gtest/gtest.h>

#include "tests/platform/gdi_fixtures.h"

namespace {

TEST(GdiClasses, ObjectsOwnTheirHandlesAndReleaseThem) {
  const int before = gdi::LiveGdiObjectCount();
  {
    LOGFONT lf{};
    lf.lfHeight = 10;
    lf.lfWidth = 10;
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    EXPECT_FALSE(font.CreateFontIndirect(&lf));  // holds one already
    // Changed after the font was made: reading 10 back shows that the font kept the values it was
    // created with.
    lf.lfWidth = 5;
    LOGFONT back{};
    EXPECT_EQ(font.GetLogFont(&back), static_cast<int>(sizeof back));
    EXPECT_EQ(back.lfWidth, 10);

    // A selected font cannot be deleted; the handle stays held.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(font));
    EXPECT_FALSE(font.DeleteObject());
    EXPECT_NE(font.GetSafeHandle(), nullptr);
    // Selecting the old font again frees this one for deletion.
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_TRUE(font.DeleteObject());
    EXPECT_FALSE(font.DeleteObject());
    ASSERT_TRUE(font.CreateFontIndirect(&lf));  // the board font's Recreate

    CBitmap bitmap;
    const std::vector<BYTE> bmp = gdifix::WriteBmp({gdifix::Rows{{1, 2, 3}}, {{0, 0, 0, 0}}, false});
    EXPECT_TRUE(bitmap.Attach(static_cast<HANDLE>(gdi::LoadBitmapFromBmp(bmp))));
    BITMAP info{};
    EXPECT_EQ(bitmap.GetBitmap(&info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 3);

    // A 4-byte header followed by 16 entries of 4 bytes.
    std::vector<BYTE> lp(4 + 4 * 16, 0);
    reinterpret_cast<LOGPALETTE*>(lp.data())->palVersion = 0x300;
    reinterpret_cast<LOGPALETTE*>(lp.data())->palNumEntries = 16;
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(reinterpret_cast<const LOGPALETTE*>(lp.data())));
    EXPECT_EQ(palette.GetEntryCount(), 16);

    CPalette detached;
    // Detach gives the handle up, so exactly one wrapper owns it and it is deleted once.
    detached.Attach(palette.Detach());
    EXPECT_EQ(palette.GetSafeHandle(), nullptr);
    EXPECT_EQ(detached.GetEntryCount(), 16);
    EXPECT_GT(gdi::LiveGdiObjectCount(), before);
  }
  EXPECT_EQ(gdi::LiveGdiObjectCount(), before);
}

}  // namespace
