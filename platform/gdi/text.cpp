// Fonts and text drawn into 8-bit surfaces: glyphs rasterised by Qt without
// antialiasing, written as the target's nearest colour index.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

#include "platform/gdi/font_raster.h"
#include "platform/gdi/gdi.h"

namespace {

using gdi::detail::IsLive;

// Builds the raster on first use and keeps it in the font, so later calls with the same font reuse
// it. Qt fonts need a running QGuiApplication; without one the result is null, and the callers
// then report failure.
const gdi::FontRaster* RasterOf(GdiFont* font) {
  if (QGuiApplication::instance() == nullptr) return nullptr;
  if (!font->raster) font->raster = std::make_shared<gdi::FontRaster>(gdi::MakeFontRaster(font->logFont));
  return font->raster.get();
}

// 8-bit program text; UTF-8 when it is valid UTF-8, else Latin-1.
QString Decode(LPCSTR text, int count, UINT format) {
  // A negative count means the text ends at its zero byte; otherwise exactly count bytes are read
  // and no terminator is needed.
  const qsizetype n = count < 0 ? static_cast<qsizetype>(std::strlen(text)) : count;
  const QByteArray bytes(text, n);
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString s = utf8(bytes);
  if (utf8.hasError()) s = QString::fromLatin1(bytes);
  if ((format & DT_NOPREFIX) == 0) {
    // "&x" marks a mnemonic (not drawn), "&&" stands for "&".
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
      // Stepping over the first "&" makes the next character an ordinary one, even another "&":
      // "&File" gives "File" and "A&&B" gives "A&B". A lone "&" at the end is dropped.
      if (s[i] == u'&' && i + 1 < s.size()) ++i;
      else if (s[i] == u'&') continue;
      out += s[i];
    }
    s = out;
  }
  // Text is laid out as one line, so each break character becomes a space; "\r\n" therefore leaves
  // two.
  s.replace(u'\r', u' ').replace(u'\n', u' ');
  return s;
}

BYTE IndexFor(COLORREF color, const gdi::ColorTable& table) {
  // A top byte of 1 marks a palette index, as PALETTEINDEX builds it, and skips the colour search.
  // 0x01000005 gives index 5; anything above 255 is held at 255.
  if ((color >> 24) == 1) return static_cast<BYTE>(std::min<COLORREF>(color & 0xFFFF, 255));
  return gdi::NearestColorIndex(table, GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace

HFONT CreateFontIndirectA(const LOGFONTA* description) {
  if (description == nullptr) return nullptr;
  return gdi::detail::Adopt(std::make_unique<GdiFont>(*description));
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
  if (!IsLive(dc) || text == nullptr || size == nullptr) return FALSE;
  const gdi::FontRaster* raster = RasterOf(dc->font);
  if (raster == nullptr) return FALSE;
  // Prefix handling is off, so an "&" is measured as a visible character here, while DrawTextA
  // without DT_NOPREFIX leaves it out.
  const QString s = Decode(text, count, DT_NOPREFIX);
  size->cx = QFontMetrics(raster->font).horizontalAdvance(s);
  size->cy = raster->cellHeight;
  return TRUE;
}

int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  if (!IsLive(dc) || text == nullptr || rect == nullptr) return 0;
  const gdi::FontRaster* raster = RasterOf(dc->font);
  if (raster == nullptr) return 0;
  const QString s = Decode(text, count, format);
  const QFontMetrics metrics(raster->font);
  const int textWidth = metrics.horizontalAdvance(s);
  const int textHeight = raster->cellHeight;
  // Measuring only: left and top stay, right and bottom move to fit the text, and no pixel is
  // touched.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + textWidth;
    rect->bottom = rect->top + textHeight;
    return textHeight;
  }

  int x = rect->left;
  // With a rectangle from 10 to 110 and text 40 wide, x is 10 + (100 - 40) / 2 = 40. Text wider
  // than the rectangle starts left of it and relies on the clip below.
  if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - textWidth) / 2;
  else if (format & DT_RIGHT) x = rect->right - textWidth;
  int y = rect->top;
  // Vertical alignment counts only together with DT_SINGLELINE; otherwise the text stays at the
  // top.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - textHeight) / 2;
    else if (format & DT_BOTTOM) y = rect->bottom - textHeight;
  }
  // The distance from the rectangle's top to the text's bottom. For top 20, bottom 60 and height
  // 16, DT_VCENTER puts y at 32 and returns 32 + 16 - 20 = 28.
  const int result = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? y + textHeight - rect->top
                                                                                      : textHeight;
  if (s.isEmpty()) return result;

  gdi::Surface& target = *dc->Target();
  // Clip to the surface, and to the rectangle unless DT_NOCLIP.
  RECT clip{0, 0, target.Width(), target.Height()};
  if ((format & DT_NOCLIP) == 0) {
    clip.left = std::max(clip.left, rect->left);
    clip.top = std::max(clip.top, rect->top);
    clip.right = std::min(clip.right, rect->right);
    clip.bottom = std::min(clip.bottom, rect->bottom);
  }
  if (clip.right <= clip.left || clip.bottom <= clip.top) return result;

  // The colour is matched against the table as it is now; pixels keep the index, so a later table
  // change recolours text already drawn.
  const BYTE ink = IndexFor(dc->textColor, target.Colors());
  if (dc->bkMode == OPAQUE) {
    const BYTE paper = IndexFor(dc->bkColor, target.Colors());
    const int x0 = std::max<int>(x, clip.left), x1 = std::min<int>(x + textWidth, clip.right);
    const int y0 = std::max<int>(y, clip.top), y1 = std::min<int>(y + textHeight, clip.bottom);
    // Text lying wholly beside the clip makes x1 - x0 negative, which as a size_t would be an
    // enormous length; max turns it into 0.
    for (int r = y0; r < y1; ++r) std::memset(target.Row(r) + x0, paper, static_cast<std::size_t>(std::max(0, x1 - x0)));
    target.MarkDirty(RECT{x0, y0, x1, y1});
  }

  // Render into a black picture with room for overhangs, then copy the set pixels.
  const int pad = textHeight;
  QImage mask(textWidth + 2 * pad, textHeight + 2 * pad, QImage::Format_RGB32);
  mask.fill(Qt::black);
  {
    // The block ends the painter before the mask's pixels are read.
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(raster->font);
    painter.setPen(Qt::white);
    // drawText takes the baseline, so adding the ascent puts the top of the cell at row pad.
    painter.drawText(QPoint(pad, pad + raster->ascent), s);
  }
  // Starts inside out so that the first pixel sets all four sides. If no pixel is set it stays
  // empty, and MarkDirty ignores it.
  RECT drawn{clip.right, clip.bottom, clip.left, clip.top};
  for (int my = 0; my < mask.height(); ++my) {
    const int ty = y - pad + my;
    if (ty < clip.top || ty >= clip.bottom) continue;
    const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(my));
    BYTE* row = target.Row(ty);
    for (int mx = 0; mx < mask.width(); ++mx) {
      const int tx = x - pad + mx;
      // The mask is white on black, so red alone tells whether a pixel is set.
      if (tx < clip.left || tx >= clip.right || qRed(line[mx]) < 128) continue;
      row[tx] = ink;
      drawn.left = std::min<LONG>(drawn.left, tx);
      drawn.right = std::max<LONG>(drawn.right, tx + 1);
      drawn.top = std::min<LONG>(drawn.top, ty);
      drawn.bottom = std::max<LONG>(drawn.bottom, ty + 1);
    }
  }
  target.MarkDirty(drawn);
  return result;
}
