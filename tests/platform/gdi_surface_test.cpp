/*
 * Tests the surface beneath the GDI calls: drawing through a window context reaches the owner's
 * pixels and grows a changed area, and colour tables turn indexes into RGB and RGB into the
 * nearest index.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "tests/platform/gdi_fixtures.h"

namespace {

TEST(GdiSurface, WindowContextDrawsIntoTheOwnersSurfaceAndRecordsWhatChanged) {
  gdi::Surface window(10, 8);
  window.Colors() = gdifix::GameTable();
  HDC dc = gdi::CreateSurfaceDC(&window);
  gdifix::Selected sprite(gdifix::MakeFilled(3, 2, 77));
  EXPECT_TRUE(BitBlt(dc, 2, 1, 3, 2, sprite.dc(), 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(dc, 8, 6, 3, 2, sprite.dc(), 0, 0, SRCCOPY));  // cut by the edge
  // The two drawings join into one rectangle. Its right and bottom are exclusive, so 10 and 8 are
  // the surface's own edges, where the second drawing was cut. Taking it also empties it.
  const RECT dirty = window.TakeDirty();
  EXPECT_EQ(dirty.left, 2);
  EXPECT_EQ(dirty.top, 1);
  EXPECT_EQ(dirty.right, 10);
  EXPECT_EQ(dirty.bottom, 8);
  const RECT none = window.TakeDirty();
  EXPECT_EQ(none.right - none.left, 0);
  EXPECT_EQ(window.Row(1)[2], 77);
  EXPECT_EQ(window.Row(7)[9], 77);
  DeleteDC(dc);
}

TEST(GdiSurface, ConvertsTheAskedAreaToRgbThroughItsTable) {
  gdi::Surface s(4, 3);
  s.Colors() = gdifix::GameTable();
  s.Row(1)[1] = 77;
  s.Row(1)[2] = 255;
  s.Row(2)[3] = 200;
  QImage image(4, 3, QImage::Format_RGB32);
  // A colour the table does not produce here marks pixels that the conversion leaves alone.
  image.fill(qRgb(1, 2, 3));
  gdi::ConvertToRgb32(s, RECT{1, 1, 3, 2}, &image);
  // Entry 77 is stored blue first as 0, 90, 20, so it reads as red 20, green 90, blue 0.
  EXPECT_EQ(image.pixel(1, 1), qRgb(20, 90, 0));
  EXPECT_EQ(image.pixel(2, 1), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(0, 1), qRgb(1, 2, 3));  // outside the area
  EXPECT_EQ(image.pixel(3, 2), qRgb(1, 2, 3));
  gdi::ConvertToRgb32(s, RECT{-5, -5, 50, 50}, &image);  // clipped
  EXPECT_EQ(image.pixel(3, 2), qRgb(228, 230, 233));
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(GdiSurface, NearestColourPrefersTheLowestIndexOnATie) {
  gdi::ColorTable t = gdifix::GameTable();
  t[40] = RGBQUAD{50, 50, 50, 0};
  t[41] = RGBQUAD{50, 50, 50, 0};
  EXPECT_EQ(gdi::NearestColorIndex(t, 50, 50, 50), 40);
  EXPECT_EQ(gdi::NearestColorIndex(t, 0, 0, 0), 0);
  EXPECT_EQ(gdi::NearestColorIndex(t, 255, 255, 255), 255);
  // No entry matches exactly; 200 is off by one in red and in blue.
  EXPECT_EQ(gdi::NearestColorIndex(t, 229, 230, 232), 200);
}

}  // namespace
