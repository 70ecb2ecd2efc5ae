#pragma once
// The Qt font behind a GdiFont, sized as the font description asks: a positive
// lfHeight is the cell height (ascent + descent), a negative one the character
// height, and lfWidth the average character width.
#include <QFont>
#include <QString>

#include "platform/gdi/gdi_types.h"

namespace gdi {

struct FontRaster {
  QFont font;
  int ascent = 0;
  int cellHeight = 0;
};

// Requires a QGuiApplication (for the font database).
FontRaster MakeFontRaster(const LOGFONTA& description);

// The face used when a description names none.
inline constexpr const char* kDefaultFace = "DejaVu Sans";

}  // namespace gdi
