/*
 * Builds text from centre lines instead of an installed font. GlyphSpine gives the strokes and
 * advance of one character, and TextOutline sets these side by side, widens them into a fillable
 * shape and places it. Everything is measured in glyph heights until the final transform, so
 * weight and spacing grow with the text.
 */
#include "tools/assetgen/stroke_font.h"

#include <QPainterPathStroker>
#include <QTransform>

namespace assetgen {
namespace {

// Starts a new subpath at the first point, so pts must hold at least one. The current point is
// left at the last one, which lets a caller carry on with cubicTo, as '5' does.
void Line(QPainterPath& p, std::initializer_list<QPointF> pts) {
  auto it = pts.begin();
  p.moveTo(*it++);
  for (; it != pts.end(); ++it) p.lineTo(*it);
}

}  // namespace

// A character without a case, such as a lower-case letter, yields an empty path but still advances
// by 0.6. The width pointer may be null.
QPainterPath GlyphSpine(QChar ch, double* width) {
  QPainterPath p;
  double w = 0.6;
  switch (ch.toLatin1()) {
    case '0':
      p.addEllipse(QRectF(0.03, 0.0, 0.54, 1.0));
      break;
    case '1':
      Line(p, {{0.1, 0.2}, {0.36, 0.0}, {0.36, 1.0}});
      w = 0.5;
      break;
    case '2':
      p.moveTo(0.05, 0.26);
      p.cubicTo(0.06, -0.06, 0.57, -0.06, 0.55, 0.27);
      p.cubicTo(0.53, 0.52, 0.12, 0.7, 0.04, 1.0);
      p.lineTo(0.58, 1.0);
      break;
    case '3':
      p.moveTo(0.05, 0.13);
      p.cubicTo(0.18, -0.05, 0.56, -0.03, 0.53, 0.24);
      // The upper and lower bowls meet at (0.24, 0.46), so the two halves form one unbroken line.
      p.cubicTo(0.51, 0.44, 0.32, 0.46, 0.24, 0.46);
      p.cubicTo(0.46, 0.46, 0.6, 0.57, 0.57, 0.76);
      p.cubicTo(0.53, 1.04, 0.14, 1.05, 0.03, 0.85);
      break;
    case '4':
      Line(p, {{0.44, 1.0}, {0.44, 0.0}, {0.03, 0.68}, {0.6, 0.68}});
      break;
    case '5':
      Line(p, {{0.54, 0.0}, {0.13, 0.0}, {0.09, 0.45}});
      p.cubicTo(0.3, 0.34, 0.6, 0.41, 0.58, 0.71);
      p.cubicTo(0.56, 1.05, 0.15, 1.05, 0.03, 0.86);
      break;
    case '6':
      p.moveTo(0.52, 0.05);
      p.cubicTo(0.2, -0.04, 0.03, 0.28, 0.04, 0.66);
      // The bowl's left edge is at x = 0.04, where the curve above ends, so the strokes join
      // although the ellipse is a subpath of its own.
      p.addEllipse(QRectF(0.04, 0.4, 0.54, 0.6));
      break;
    case '8':
      p.addEllipse(QRectF(0.08, 0.0, 0.44, 0.47));
      p.addEllipse(QRectF(0.03, 0.47, 0.54, 0.53));
      break;
    case 'D':
      p.moveTo(0.07, 0.0);
      p.lineTo(0.07, 1.0);
      p.lineTo(0.26, 1.0);
      p.cubicTo(0.68, 1.0, 0.68, 0.0, 0.26, 0.0);
      p.closeSubpath();
      w = 0.62;
      break;
    case 'V':
      Line(p, {{0.0, 0.0}, {0.3, 1.0}, {0.6, 0.0}});
      break;
    case 'O':
      p.addEllipse(QRectF(0.02, 0.0, 0.66, 1.0));
      w = 0.7;
      break;
    case 'S':
      p.moveTo(0.55, 0.14);
      p.cubicTo(0.42, -0.04, 0.04, -0.02, 0.06, 0.26);
      p.cubicTo(0.08, 0.5, 0.57, 0.46, 0.57, 0.74);
      p.cubicTo(0.57, 1.05, 0.14, 1.05, 0.02, 0.86);
      break;
    case 'T':
      Line(p, {{0.0, 0.0}, {0.6, 0.0}});
      Line(p, {{0.3, 0.0}, {0.3, 1.0}});
      break;
    case 'R':
      Line(p, {{0.06, 1.0}, {0.06, 0.0}, {0.3, 0.0}});
      p.cubicTo(0.64, 0.0, 0.64, 0.5, 0.3, 0.5);
      p.lineTo(0.06, 0.5);
      // The leg is a separate subpath starting where the bowl returns to the middle, at (0.3,
      // 0.5).
      Line(p, {{0.3, 0.5}, {0.58, 1.0}});
      break;
    case 'E':
      Line(p, {{0.54, 0.0}, {0.06, 0.0}, {0.06, 1.0}, {0.54, 1.0}});
      Line(p, {{0.06, 0.5}, {0.44, 0.5}});
      w = 0.58;
      break;
    case 'L':
      Line(p, {{0.06, 0.0}, {0.06, 1.0}, {0.52, 1.0}});
      w = 0.55;
      break;
    case 'B':
      // Drawn in one go from the waist: up the stem, round the top bowl, round the lower bowl and
      // back up the stem.
      Line(p, {{0.3, 0.47}, {0.06, 0.47}, {0.06, 0.0}, {0.28, 0.0}});
      p.cubicTo(0.6, 0.0, 0.6, 0.47, 0.3, 0.47);
      p.cubicTo(0.66, 0.47, 0.66, 1.0, 0.3, 1.0);
      p.lineTo(0.06, 1.0);
      p.lineTo(0.06, 0.47);
      break;
    case 'A':
      Line(p, {{0.0, 1.0}, {0.3, 0.0}, {0.6, 1.0}});
      Line(p, {{0.12, 0.66}, {0.48, 0.66}});
      break;
    case 'C':
      p.moveTo(0.58, 0.16);
      p.cubicTo(0.44, -0.05, 0.02, -0.03, 0.02, 0.5);
      p.cubicTo(0.02, 1.03, 0.44, 1.05, 0.58, 0.84);
      break;
    case 'G':
      p.moveTo(0.58, 0.16);
      p.cubicTo(0.44, -0.05, 0.02, -0.03, 0.02, 0.5);
      p.cubicTo(0.02, 1.03, 0.44, 1.05, 0.6, 0.86);
      p.lineTo(0.6, 0.58);
      p.lineTo(0.36, 0.58);
      w = 0.64;
      break;
    case 'K':
      Line(p, {{0.06, 0.0}, {0.06, 1.0}});
      Line(p, {{0.56, 0.0}, {0.06, 0.6}});
      // The leg starts close to the arm: at x = 0.23 the arm is at y = 0.396, well within the
      // stroke's width.
      Line(p, {{0.23, 0.41}, {0.58, 1.0}});
      break;
    case 'M':
      Line(p, {{0.04, 1.0}, {0.04, 0.0}, {0.36, 0.66}, {0.68, 0.0}, {0.68, 1.0}});
      w = 0.72;
      break;
    case 'N':
      Line(p, {{0.06, 1.0}, {0.06, 0.0}, {0.56, 1.0}, {0.56, 0.0}});
      w = 0.62;
      break;
    case ' ':
      w = 0.32;
      break;
    default:
      break;
  }
  if (width) *width = w;
  return p;
}

QPainterPath TextOutline(const QString& text, double height, double weight, double cx, double cy,
                         double spacing) {
  QPainterPath spine;
  double x = 0;
  for (QChar c : text) {
    double w = 0;
    QPainterPath g = GlyphSpine(c, &w);
    spine.addPath(g.translated(x, 0));
    x += w + spacing;
  }
  // The gap after the last glyph does not count towards the centring. For "TO" with spacing 0.2, x
  // ends at 0.6 + 0.2 + 0.7 + 0.2 = 1.7 and total is 1.5.
  const double total = x - spacing;
  QPainterPathStroker stroker;
  stroker.setWidth(weight);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  QPainterPath outline = stroker.createStroke(spine).united(QPainterPath());
  // Strokes that cross, as in 'T', overlap after widening. Merging them removes the inner edges,
  // which would show when the outline is drawn with a pen, as the splash title is.
  outline = outline.simplified();
  QTransform t;
  // QTransform applies the later call first, so points are scaled and then moved. With height 46
  // and cy 42 the spine runs from y = 19 to y = 65; the stroke reaches half its weight beyond
  // that.
  t.translate(cx - total * height / 2, cy - height / 2);
  t.scale(height, height);
  return t.map(outline);
}

}  // namespace assetgen
