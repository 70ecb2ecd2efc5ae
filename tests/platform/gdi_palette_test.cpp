/*
 * Follows a palette from its LOGPALETTE record through CreatePalette and SelectPalette to
 * RealizePalette, which changes a window surface's colour table but leaves a memory bitmap's table
 * alone. A palette can be deleted only once it is selected nowhere, so the old one is put back
 * first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/gdi_fixtures.h"

namespace {

// LOGPALETTE declares a single entry, so the full record is built in a byte buffer: two WORDs,
// then 256 entries of 4 bytes. PALETTEENTRY starts with red and RGBQUAD with blue, hence the copy
// by field.
std::vector<BYTE> LogPaletteFrom(const gdi::ColorTable& table) {
  std::vector<BYTE> buffer(4 + 256 * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = 256;
  for (int i = 0; i < 256; ++i) {
    const PALETTEENTRY e{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
    std::memcpy(buffer.data() + 4 + 4 * i, &e, sizeof e);
  }
  return buffer;
}

TEST(GdiPalettes, RealisingInAWindowLoadsItsColoursAndMemoryContextsIgnoreIt) {
  const gdi::ColorTable game = gdifix::GameTable();
  std::vector<BYTE> lp = LogPaletteFrom(game);
  HPALETTE palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(lp.data()));
  ASSERT_NE(palette, nullptr);
  WORD entries = 0;
  EXPECT_EQ(GetObject(palette, sizeof entries, &entries), static_cast<int>(sizeof entries));
  EXPECT_EQ(entries, 256);

  gdi::Surface window(16, 16);
  HDC windowDc = gdi::CreateSurfaceDC(&window);
  EXPECT_NE(GetDeviceCaps(windowDc, RASTERCAPS) & RC_PALETTE, 0);
  HPALETTE old = SelectPalette(windowDc, palette, FALSE);
  ASSERT_NE(old, nullptr);
  // Clears earlier marks, so the next TakeDirty shows only what realising changed.
  window.TakeDirty();
  EXPECT_GT(RealizePalette(windowDc), 0u);
  EXPECT_EQ(window.Colors(), game);
  const RECT dirty = window.TakeDirty();  // every pixel changed colour
  EXPECT_EQ(dirty.right - dirty.left, 16);
  EXPECT_EQ(dirty.bottom - dirty.top, 16);
  EXPECT_EQ(RealizePalette(windowDc), 0u);  // nothing left to change
  EXPECT_FALSE(DeleteObject(palette));      // still selected
  SelectPalette(windowDc, old, FALSE);
  DeleteDC(windowDc);

  gdi::ColorTable other = game;
  // One differing entry is enough to show whether the palette reached the bitmap's table.
  other[5] = RGBQUAD{1, 2, 3, 0};
  gdifix::Selected memory(gdifix::MakeFilled(2, 2, 0, other));
  SelectPalette(memory.dc(), palette, FALSE);
  EXPECT_EQ(RealizePalette(memory.dc()), 0u);
  EXPECT_EQ(gdi::BitmapSurface(memory.bitmap())->Colors(), other);
  SelectPalette(memory.dc(), old, FALSE);
  EXPECT_TRUE(DeleteObject(palette));
}

TEST(GdiPalettes, RefusesBadRecords) {
  std::vector<BYTE> lp = LogPaletteFrom(gdifix::GameTable());
  auto* record = reinterpret_cast<LOGPALETTE*>(lp.data());
  record->palNumEntries = 0;
  EXPECT_EQ(CreatePalette(record), nullptr);
  // One more than the buffer holds, so the count has to be refused before the entries are read.
  record->palNumEntries = 257;
  EXPECT_EQ(CreatePalette(record), nullptr);
  EXPECT_EQ(CreatePalette(nullptr), nullptr);
}

}  // namespace
