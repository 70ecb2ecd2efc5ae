/*
 * Draws the small sprite sheets: cube faces, badge, arrows and dice numbers. Each is painted with
 * antialiasing on a small transparent picture, then cut to hard edges and placed into fixed cells
 * of a board-palette sheet, with masks beside or below the images. A painter has to be finished
 * before its picture is read, hence the inner blocks and the explicit end().
 */
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "tools/assetgen/art.h"
#include "tools/assetgen/die_renderer.h"
#include "tools/assetgen/quantise.h"
#include "tools/assetgen/stroke_font.h"

namespace assetgen {
namespace {

QImage Transparent(int w, int h) {
  QImage im(w, h, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so the fill is needed before painting.
  im.fill(Qt::transparent);
  return im;
}

// Paints only where the picture already has its shape.
void InkInside(QImage& im, const QPainterPath& path, const QBrush& brush) {
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing);
  // SourceAtop leaves the alpha of the picture as it was, so a label cannot change the outline of
  // the cube.
  p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  p.setPen(Qt::NoPen);
  p.setBrush(brush);
  p.drawPath(path);
}

// Half size 31 around centre 34 leaves 3 pixels free on each side of the 68-pixel cell.
QImage CubeBody() {
  DiePose pose;
  pose.half = 31;
  pose.radius = 10;
  pose.cx = pose.cy = 34;
  pose.pips = false;
  DieLook look;
  look.body = Lin(240, 234, 218);
  look.specular = 0.25;
  look.shininess = 26;
  QImage body = RenderDie(68, look, pose);
  return body.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

assets::IndexedImage MakeCube() {
  // Ten cells of 68 take 680 rows: seven faces, their mask, the hatch and its mask. The last row
  // stays 0.
  assets::IndexedImage out = NewBoardImage(68, 681);
  const QImage body = CubeBody();
  const char* labels[7] = {"D", "2", "4", "8", "16", "32", "64"};
  for (int i = 0; i < 7; ++i) {
    QImage face = body;
    const QString text = QString::fromLatin1(labels[i]);
    // Two-digit labels get a smaller size, 27 instead of 36, to fit the same face.
    const bool two = text.size() == 2;
    const QPainterPath ink = TextOutline(text, two ? 27 : 36, two ? 0.2 : 0.19, 34, 34.5, two ? 0.26 : 0.14);
    InkInside(face, ink, QColor(34, 26, 22));
    PutSpriteImage(out, face, 0, 68 * i);
  }
  // One mask serves all seven faces, because the ink keeps the body's alpha.
  PutSpriteMask(out, body, 0, 68 * 7);
  // Not available now: a grey hatch over the cube's shape.
  QImage hatch = Transparent(68, 68);
  {
    QPainterPath lines;
    // Each band leans 68 pixels to the left on its way down, so the starts must run well past the
    // right edge to reach the lower right corner. The last one, k = 132, ends at x = 64.
    for (int k = -68; k < 136; k += 10) {
      QPainterPath band;
      band.moveTo(k, 0);
      band.lineTo(k + 2.6, 0);
      band.lineTo(k + 2.6 - 68, 68);
      band.lineTo(k - 68, 68);
      band.closeSubpath();
      lines.addPath(band);
    }
    QPainterPath shape;
    shape.addRoundedRect(QRectF(3.5, 3.5, 61, 61), 10, 10);
    QPainter p(&hatch);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 150, 154));
    // Cutting the bands to the rounded shape keeps the hatch off the corners of the cell.
    p.drawPath(lines.intersected(shape));
  }
  PutSprite(out, hatch, 0, 68 * 8, 0, 68 * 9);
  return out;
}

assets::IndexedImage MakeBadge() {
  assets::IndexedImage out = NewBoardImage(34, 17);
  QImage im = Transparent(16, 16);
  {
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(6, 5.5), 10);
    g.setColorAt(0, QColor(255, 242, 186));
    g.setColorAt(0.6, QColor(246, 206, 104));
    g.setColorAt(1, QColor(214, 160, 56));
    p.setPen(QPen(QColor(92, 58, 12), 1.5));
    p.setBrush(g);
    p.drawEllipse(QPointF(8, 8), 7.1, 7.1);
  }
  // The sprite is 16 pixels wide and high but its cells are 17, so the spare row and column are
  // preset here: 0 in the image half, 255 in the mask half.
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 34; ++x) out.at(x, y) = x >= 17 ? 255 : 0;
  PutSprite(out, im, 0, 0, 17, 0);
  return out;
}

assets::IndexedImage MakeIndication(bool red) {
  const int W = 135, B = 23;
  // Four cells of 23 rows use 92; the rows below them keep index 0.
  assets::IndexedImage out = NewBoardImage(W, red ? 102 : 104);
  for (int a = 0; a < 2; ++a) {
    QPainterPath arrow;  // pointing right
    arrow.moveTo(9, 8.5);
    arrow.lineTo(100, 8.5);
    arrow.lineTo(99, 2.0);
    arrow.lineTo(127, 11.5);
    arrow.lineTo(99, 21.0);
    arrow.lineTo(100, 14.5);
    arrow.lineTo(9, 14.5);
    arrow.closeSubpath();
    // Mirrors the outline for the first arrow: x becomes 135 - x, so the tip at 127 moves to 8.
    if (a == 0) arrow = QTransform(-1, 0, 0, 1, W, 0).map(arrow);
    QImage im = Transparent(W, B);
    {
      QPainter p(&im);
      p.setRenderHint(QPainter::Antialiasing);
      QLinearGradient g(0, 2, 0, 21);
      if (red) {
        g.setColorAt(0, QColor(240, 96, 80));
        g.setColorAt(1, QColor(150, 18, 22));
      } else {
        g.setColorAt(0, QColor(96, 96, 106));
        g.setColorAt(1, QColor(10, 10, 12));
      }
      p.setPen(QPen(QColor(246, 228, 178), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(g);
      p.drawPath(arrow);
    }
    // Images go to rows 0 and 23, their masks to 46 and 69, with the left-pointing arrow first in
    // both pairs.
    PutSprite(out, im, 0, B * a, 0, B * (2 + a));
  }
  return out;
}

assets::IndexedImage MakeDiceUse() {
  const int s = 35;
  // Images fill the left column and masks the right one; rows 0 to 5 show the numbers 1 to 6, and
  // row 6 a slanted red bar.
  assets::IndexedImage out = NewBoardImage(2 * s, 7 * s);
  for (int k = 0; k < 7; ++k) {
    QImage im = Transparent(s, s);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    if (k < 6) {
      QLinearGradient g(0, 0, s, s);
      g.setColorAt(0, QColor(252, 248, 236));
      g.setColorAt(1, QColor(206, 196, 172));
      p.setPen(QPen(QColor(70, 52, 34), 1.6));
      p.setBrush(g);
      p.drawRoundedRect(QRectF(1.8, 1.8, s - 3.6, s - 3.6), 6, 6);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(30, 24, 20));
      p.drawPath(TextOutline(QString::number(k + 1), 19, 0.19, s / 2.0, s / 2.0 + 0.5));
    } else {
      QPainterPath bar;
      bar.moveTo(6, 26);
      bar.lineTo(26, 6);
      bar.lineTo(29, 9);
      bar.lineTo(9, 29);
      bar.closeSubpath();
      p.setPen(QPen(QColor(70, 8, 10), 1.4));
      p.setBrush(QColor(206, 34, 32));
      p.drawPath(bar);
    }
    // The painter lives until the end of the loop body, so it is closed by hand before PutSprite
    // reads the picture.
    p.end();
    PutSprite(out, im, 0, s * k, s, s * k);
  }
  return out;
}

}  // namespace assetgen
