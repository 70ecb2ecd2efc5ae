/*
 * Turns a font description into a Qt font plus the ascent and cell height used to place text.
 * Style is set first, then the pixel size, then the horizontal stretch, since the stretch is
 * worked out from the sized font's average width. The metrics are read last, from the finished
 * font.
 */
#include "platform/gdi/font_raster.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gdi {
namespace {

int CellHeight(const QFont& f) {
  const QFontMetrics m(f);
  return m.ascent() + m.descent();
}

}  // namespace

FontRaster MakeFontRaster(const LOGFONTA& lf) {
  QFont font;
  // The name may fill the whole array without a terminating zero, so the search is bounded.
  const std::size_t faceLength = strnlen(lf.lfFaceName, LF_FACESIZE);
  font.setFamily(faceLength > 0 ? QString::fromLatin1(lf.lfFaceName, static_cast<qsizetype>(faceLength))
                                : QString::fromLatin1(kDefaultFace));
  // Glyphs are written as whole palette indexes: no antialiasing, ever.
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  // The strategy is repeated because this call sets it too, and its default would bring
  // antialiasing back.
  font.setStyleHint(QFont::SansSerif, QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setKerning(false);
  font.setWeight(static_cast<QFont::Weight>(std::clamp<LONG>(lf.lfWeight == 0 ? 400 : lf.lfWeight, 100, 900)));
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);

  if (lf.lfHeight < 0) {
    font.setPixelSize(std::clamp<LONG>(-lf.lfHeight, 1, 1000));
  } else {
    // The largest pixel size whose cell fits the asked height.
    const int cell = lf.lfHeight == 0 ? 16 : std::clamp<LONG>(lf.lfHeight, 1, 1000);
    // Starts at the cell height and steps down, as ascent plus descent usually exceeds the pixel
    // size.
    int size = cell;
    font.setPixelSize(size);
    while (size > 1 && CellHeight(font) > cell) font.setPixelSize(--size);
  }
  if (lf.lfWidth > 0) {
    const int average = QFontMetrics(font).averageCharWidth();
    if (average > 0) {
      // A percentage of the natural width: asking for 6 where the average is 8 gives 75.
      const long stretch = std::lround(100.0 * lf.lfWidth / average);
      font.setStretch(static_cast<int>(std::clamp<long>(stretch, 1, 4000)));
    }
  }
  FontRaster r;
  r.font = font;
  const QFontMetrics m(font);
  r.ascent = m.ascent();
  // A font that came out smaller than asked still reports the full requested height.
  r.cellHeight = lf.lfHeight > 0 ? std::max<int>(lf.lfHeight, m.ascent() + m.descent()) : m.ascent() + m.descent();
  return r;
}

}  // namespace gdi
