#pragma once
// A small stroke font of our own for the numerals and the title, so that the
// pictures do not depend on the fonts a machine has.
#include <QPainterPath>
#include <QString>

namespace assetgen {

// Centre line of a glyph in a box one unit high (y down); width returns its advance.
QPainterPath GlyphSpine(QChar c, double* width);

// The outline of a text: spines stroked with the given weight (in units of the
// glyph height), scaled to height px, with its box centred on (cx, cy).
QPainterPath TextOutline(const QString& text, double height, double weight, double cx, double cy,
                         double spacing = 0.18);

}  // namespace assetgen
