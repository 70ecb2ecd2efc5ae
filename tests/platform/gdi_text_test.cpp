/*
 * Draws text into a small bitmap filled with index 77 and judges it by the pixels that changed.
 * Draw does the whole round, from creating the font to scanning the rows, and returns a Drawn with
 * the indexes seen and the bounds of the ink. The checks use ranges where glyph shapes may vary
 * with the font, and exact values for indexes, clipping and line height.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/platform/gdi_fixtures.h"

namespace {

using gdifix::Rows;

// A positive lfHeight is the height of the whole cell, which is why the measured line height can
// be compared with it exactly. The caller deletes the font.
HFONT BoardFont(int width, int height) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfQuality = PROOF_QUALITY;
  return CreateFontIndirect(&lf);
}

struct Drawn {
  std::set<BYTE> indexes;
  int inked = 0;
  // The minimums start huge and the maximums at -1, so the first inked pixel sets all four; with
  // no ink they keep these values.
  int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};

// The text colour must not map to 77, or its pixels would count as background. The loops below
// rely on the 60 x 30 size made here.
Drawn Draw(const char* text, COLORREF color, int fontWidth, int fontHeight, RECT rect, UINT format,
           int mode = TRANSPARENT) {
  gdifix::Selected picture(gdifix::MakeFilled(60, 30, 77));
  HFONT font = BoardFont(fontWidth, fontHeight);
  HGDIOBJ oldFont = SelectObject(picture.dc(), font);
  SetTextColor(picture.dc(), color);
  SetBkMode(picture.dc(), mode);
  DrawText(picture.dc(), text, -1, &rect, format);
  // The font has to leave the context before it can be deleted.
  SelectObject(picture.dc(), oldFont);
  DeleteObject(font);
  Drawn d;
  const Rows rows = picture.rows();
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) {
      d.indexes.insert(rows[y][x]);
      if (rows[y][x] == 77) continue;
      ++d.inked;
      d.minX = std::min(d.minX, x), d.maxX = std::max(d.maxX, x);
      d.minY = std::min(d.minY, y), d.maxY = std::max(d.maxY, y);
    }
  }
  return d;
}

TEST(GdiText, GlyphsAreTheNearestIndexOfTheTargetsTable) {
  struct Case {
    COLORREF color;
    BYTE index;
  } const cases[] = {
      {RGB(0, 0, 0), 0},
      {RGB(255, 255, 255), 255},
      {RGB(229, 230, 232), 200},
      {PALETTERGB(229, 230, 232), 200},
      {PALETTEINDEX(9), 9},
  };
  for (const Case& c : cases) {
    // Both sizes are tried, because small glyphs must stay free of blended edges too.
    for (const auto& [w, h] : {std::pair{8, 16}, {5, 10}}) {
      const Drawn d = Draw("15", c.color, w, h, RECT{0, 0, 60, 30}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      EXPECT_GT(d.inked, 5) << w << "x" << h;
      // No antialiasing: the background and the one text index, nothing else.
      EXPECT_EQ(d.indexes, (std::set<BYTE>{77, c.index})) << std::hex << c.color << " " << w << "x" << h;
    }
  }
}

TEST(GdiText, AlignsInTheRectangle) {
  const RECT r{10, 4, 50, 24};
  const UINT single = DT_SINGLELINE | DT_VCENTER;
  const Drawn left = Draw("88", RGB(0, 0, 0), 8, 16, r, DT_LEFT | single);
  const Drawn right = Draw("88", RGB(0, 0, 0), 8, 16, r, DT_RIGHT | single);
  const Drawn centre = Draw("88", RGB(0, 0, 0), 8, 16, r, DT_CENTER | single);
  EXPECT_GE(left.minX, 10);
  // Up to three blank columns are allowed, as a glyph need not start at the edge of its cell.
  EXPECT_LE(left.minX, 13);
  // The right edge 50 is exclusive, so 49 is the last column that may be inked.
  EXPECT_LE(right.maxX, 49);
  EXPECT_GE(right.maxX, 46);
  // Columns 10 to 49 have their middle at 29.5.
  EXPECT_NEAR((centre.minX + centre.maxX) / 2.0, 29.5, 2.0);
  EXPECT_NEAR((centre.minY + centre.maxY) / 2.0, 14.0, 3.0);
  const Drawn top = Draw("88", RGB(0, 0, 0), 8, 16, r, DT_LEFT | DT_SINGLELINE);
  EXPECT_LT(top.minY, centre.minY);
}

TEST(GdiText, SizesFollowTheFontDescription) {
  gdifix::Selected picture(gdifix::MakeFilled(8, 8, 0));
  for (const auto& [w, h] : {std::pair{8, 16}, {5, 10}}) {
    HFONT font = BoardFont(w, h);
    HGDIOBJ old = SelectObject(picture.dc(), font);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32(picture.dc(), "00000000", 8, &size));
    EXPECT_EQ(size.cy, h);
    // Widths may vary by 35 percent: for 8 x 16, eight digits may measure 64 give or take 22.4.
    EXPECT_NEAR(size.cx, 8 * w, 8 * w * 0.35) << w << "x" << h;
    RECT calc{0, 0, 0, 0};
    // DT_CALCRECT draws nothing; it stores the measured size in calc and returns the text height,
    // so the empty rectangle and the 8 x 8 bitmap do not limit it.
    EXPECT_EQ(DrawText(picture.dc(), "00000000", -1, &calc, DT_CALCRECT | DT_SINGLELINE), h);
    EXPECT_EQ(calc.right, size.cx);
    SelectObject(picture.dc(), old);
    DeleteObject(font);
  }
}

TEST(GdiText, OpaqueModeFillsBehindTheTextAndClippingKeepsItInside) {
  const Drawn opaque = Draw("1", RGB(0, 0, 0), 8, 16, RECT{0, 0, 60, 30}, DT_LEFT | DT_SINGLELINE, OPAQUE);
  EXPECT_TRUE(opaque.indexes.count(255));  // the default white background
  // Three digits about 8 wide far exceed the 7 columns from 5 to 11, so the clipping is really put
  // to use.
  const Drawn clipped = Draw("888", RGB(0, 0, 0), 8, 16, RECT{5, 5, 12, 12}, DT_LEFT | DT_SINGLELINE);
  EXPECT_GE(clipped.minX, 5);
  EXPECT_LE(clipped.maxX, 11);
  EXPECT_LE(clipped.maxY, 11);
  const Drawn unclipped =
      Draw("888", RGB(0, 0, 0), 8, 16, RECT{5, 5, 12, 12}, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
  // The same call with DT_NOCLIP must pass the edge, which shows that the rectangle did the
  // cutting above.
  EXPECT_GT(unclipped.maxX, 11);
}

}  // namespace
