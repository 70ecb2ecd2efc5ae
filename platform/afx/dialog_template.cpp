#include "platform/afx/dialog_template.h"

#include <QStringList>

namespace {

// The 8-point dialog font's base units at 96 dots per inch.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

// a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
  const long long n = static_cast<long long>(a) * b;
  const long long q = (2 * n + (n >= 0 ? c : -c)) / (2LL * c);
  return static_cast<int>(q);
}

}  // namespace

RECT afx::DialogUnitsToPixels(const RECT& u) {
  return RECT{MulDiv(u.left, kBaseUnitX, 4), MulDiv(u.top, kBaseUnitY, 8), MulDiv(u.right, kBaseUnitX, 4),
              MulDiv(u.bottom, kBaseUnitY, 8)};
}

QFont afx::DialogFont() {
  QFont font;
  // The templates were laid out for a font about 6 pixels to the average
  // character; the plain sans serif here is wider and clips labels such as
  // "Match Win Points", its condensed cut is not.
  font.setFamilies(QStringList{QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  // 8 points at 96 dots per inch.
  font.setPixelSize(11);
  return font;
}
