/*
 * Draws a strip of eight button pictures and reduces it to the sixteen-colour table. MakeToolbar
 * gives each drawing function a painter shifted and clipped to one cell, so they all work in
 * coordinates local to a 32 x 30 cell. Painter state is saved and restored around each cell, which
 * lets the functions change pen and brush freely. Only when the whole strip is painted are its
 * pixels matched to the table.
 */
#include <QPainter>
#include <QPainterPath>

#include "tools/assetgen/art.h"
#include "tools/assetgen/quantise.h"
#include "tools/assetlib/palette.h"

namespace assetgen {
namespace {

// Size of one button. Eight cells make the strip 256 x 30, the size listed for "128" in the bitmap
// catalogue.
constexpr int kCellW = 32, kCellH = 30;

// Points left when tipX is less than baseX and right when it is greater, so one function serves
// both directions.
QPainterPath Triangle(double tipX, double cy, double baseX, double halfH) {
  QPainterPath p;
  p.moveTo(tipX, cy);
  p.lineTo(baseX, cy - halfH);
  p.lineTo(baseX, cy + halfH);
  p.closeSubpath();
  return p;
}

void NewGame(QPainter& p) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(128, 64, 0));
  // Coordinates end in .5 because a one-pixel pen is centred on its line: at 5.5 it fills one
  // pixel column, at 5 it would smear over two when antialiased.
  p.drawRect(QRectF(5.5, 8.5, 21, 16));
  p.setBrush(QColor(255, 255, 255));
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 3; ++i) {
    // Colours alternate along the row, and the lower triangles below take the opposite colour: for
    // i = 0 green above and white beneath.
    p.setBrush(i % 2 ? QColor(255, 255, 255) : QColor(0, 128, 0));
    QPainterPath t;
    t.moveTo(7 + 6.5 * i, 9);
    t.lineTo(10 + 6.5 * i, 16);
    t.lineTo(13 + 6.5 * i, 9);
    p.drawPath(t);
    p.setBrush(i % 2 ? QColor(0, 128, 0) : QColor(255, 255, 255));
    QPainterPath b;
    b.moveTo(7 + 6.5 * i, 24);
    b.lineTo(10 + 6.5 * i, 17);
    b.lineTo(13 + 6.5 * i, 24);
    p.drawPath(b);
  }
  // A star: something new.
  QPainterPath star;
  for (int i = 0; i < 10; ++i) {
    // Ten points, 36 degrees apart, alternate between the outer radius 6.5 and the inner 2.6.
    // Since y grows downwards, -90 degrees puts the first tip straight up, at (24.5, 1.5).
    const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 2.6 : 6.5;
    QPointF q(24.5 + r * std::cos(a), 8 + r * std::sin(a));
    // The first point must be a moveTo, or the star would get a line from the origin.
    i == 0 ? star.moveTo(q) : star.lineTo(q);
  }
  star.closeSubpath();
  p.setPen(QPen(QColor(128, 128, 0), 1));
  p.setBrush(QColor(255, 255, 0));
  p.drawPath(star);
}

void Load(QPainter& p) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(128, 128, 0));
  QPainterPath back;
  back.moveTo(5.5, 24.5);
  back.lineTo(5.5, 8.5);
  back.lineTo(12.5, 8.5);
  back.lineTo(14.5, 10.5);
  back.lineTo(24.5, 10.5);
  back.lineTo(24.5, 24.5);
  back.closeSubpath();
  p.drawPath(back);
  // The front flap is painted after the back so that it covers its lower part.
  p.setBrush(QColor(255, 255, 0));
  QPainterPath front;
  front.moveTo(5.5, 24.5);
  front.lineTo(10.5, 14.5);
  front.lineTo(28.5, 14.5);
  front.lineTo(24.5, 24.5);
  front.closeSubpath();
  p.drawPath(front);
}

void Save(QPainter& p) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(0, 0, 128));
  p.drawRect(QRectF(6.5, 5.5, 19, 20));
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(QRectF(9.5, 5.5, 13, 8));
  p.setBrush(QColor(192, 192, 192));
  p.drawRect(QRectF(10.5, 18.5, 11, 7));
  p.setBrush(QColor(0, 0, 128));
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(12, 19.5, 3, 5));
}

// kind runs from 0 to 3, in the order of the four arrow buttons; MakeToolbar passes the cell
// number less 3.
void Arrows(QPainter& p, int kind) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(0, 0, 128));
  const double cy = 15;
  switch (kind) {
    case 0:  // go to start
      p.drawRect(QRectF(6.5, 8.5, 3, 13));
      p.drawPath(Triangle(10.5, cy, 18.5, 7));
      // Starts one pixel before the first triangle's base at 18.5, so the two heads overlap
      // slightly.
      p.drawPath(Triangle(17.5, cy, 25.5, 7));
      break;
    case 1:  // take back
      p.drawPath(Triangle(10.5, cy, 21.5, 8));
      break;
    case 2:  // replay
      p.drawPath(Triangle(21.5, cy, 10.5, 8));
      break;
    default:  // go to end
      p.drawPath(Triangle(14.5, cy, 6.5, 7));
      p.drawPath(Triangle(21.5, cy, 13.5, 7));
      p.drawRect(QRectF(22.5, 8.5, 3, 13));
      break;
  }
}

void Hint(QPainter& p) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(255, 255, 0));
  QPainterPath bulb;
  bulb.addEllipse(QRectF(9.5, 4.5, 13, 13));
  p.drawPath(bulb);
  p.setBrush(QColor(128, 128, 128));
  p.drawRect(QRectF(12.5, 17.5, 7, 6));
  p.setPen(QPen(QColor(0, 0, 0), 1));
  p.drawLine(QPointF(12.5, 20.5), QPointF(19.5, 20.5));
  p.drawLine(QPointF(14, 25.5), QPointF(18, 25.5));
  p.setPen(QPen(QColor(255, 255, 255), 1.5));
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This runs
  // from twelve to nine o'clock, a glint at the bulb's upper left.
  p.drawArc(QRectF(12, 7, 6, 6), 90 * 16, 90 * 16);
}

}  // namespace

assets::IndexedImage MakeToolbar() {
  // Buttons in toolbar order: New Game, Load, Save, Go to Start, Take back,
  // Replay, Go to End, Hint.
  QImage im(8 * kCellW, kCellH, QImage::Format_RGB32);
  im.fill(QColor(192, 192, 192));
  QPainter p(&im);
  for (int i = 0; i < 8; ++i) {
    p.save();
    p.translate(i * kCellW, 0);
    // Set after the shift, so the clip is in cell coordinates and nothing can spill into the
    // neighbouring button.
    p.setClipRect(0, 0, kCellW, kCellH);
    // Cell 2, Save, consists of upright rectangles only and is drawn without smoothing.
    p.setRenderHint(QPainter::Antialiasing, i != 2);
    switch (i) {
      case 0: NewGame(p); break;
      case 1: Load(p); break;
      case 2: Save(p); break;
      case 7: Hint(p); break;
      default: Arrows(p, i - 3); break;
    }
    p.restore();
  }
  p.end();
  const auto& table = assets::SixteenColourTable();
  std::vector<assets::Rgb> colours(table.begin(), table.end());
  // The matcher and the output share the same colour list in the same order, so the number found
  // for a pixel is valid in out.table. All sixteen entries may be chosen.
  PaletteMatcher matcher(colours, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  assets::IndexedImage out(im.width(), im.height());
  out.table = colours;
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) {
      const QRgb c = im.pixel(x, y);
      // Blended edge pixels from antialiasing are seldom exact table colours, so the closest entry
      // is taken.
      out.at(x, y) = matcher.Nearest({std::uint8_t(qRed(c)), std::uint8_t(qGreen(c)), std::uint8_t(qBlue(c))});
    }
  return out;
}

}  // namespace assetgen
