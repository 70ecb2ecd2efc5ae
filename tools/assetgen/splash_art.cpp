/*
 * Paints a 64-pixel icon and a 640 x 480 splash picture. The splash is built back to front: shaded
 * cloth, a drop shadow, the scaled board and then the two title lines. The board is a separate
 * image that gets its checkers and dice at full size before it is drawn smaller, so positions from
 * the board metrics can be used as they are. The finished RGB picture is last put into an indexed
 * board image.
 */
#include <QPainter>

#include "tools/assetgen/art.h"
#include "tools/assetgen/die_renderer.h"
#include "tools/assetgen/materials.h"
#include "tools/assetgen/quantise.h"
#include "tools/assetgen/stroke_font.h"
#include "tools/assetlib/board_metrics.h"

namespace assetgen {
namespace {

// One pile of checkers: row and column go to CheckerSlot, which is asked for a place for each k
// from 0 to count - 1. The counts in kStart give each side 2 + 5 + 3 + 5 = 15.
struct Stack {
  int row, column, count;
  bool red;
};

// The opening position.
const Stack kStart[] = {
    {0, 11, 2, true}, {0, 0, 5, true}, {1, 4, 3, true}, {1, 6, 5, true},
    {1, 11, 2, false}, {1, 0, 5, false}, {0, 4, 3, false}, {0, 6, 5, false},
};

}  // namespace

QImage MakeIcon() {
  QImage im(64, 64, QImage::Format_ARGB32_Premultiplied);
  im.fill(Qt::transparent);
  QPainter p(&im);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRectF(2, 22, 40, 40), DrawChecker(true));
  DiePose pose;
  pose.half = 17;
  pose.radius = 5;
  pose.cx = 40;
  pose.cy = 24;
  // With Mat3::apply the rightmost factor acts first: y, then x, then z. Changing the order gives
  // another pose.
  pose.rotation = Mat3::AxisAngle({0, 0, 1}, 0.35) * Mat3::AxisAngle({1, 0, 0}, 0.45) * Mat3::AxisAngle({0, 1, 0}, -0.5);
  DieLook look;
  look.body = Lin(240, 234, 218);
  look.pip = Lin(20, 20, 26);
  look.specular = 0.3;
  look.shininess = 30;
  p.drawImage(0, 0, RenderDie(64, look, pose));
  p.end();
  return im;
}

assets::IndexedImage MakeSplash() {
  const int W = 640, H = 480;
  QImage im(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Cloth, darker towards the corners.
      const double dx = (x - W / 2.0) / W, dy = (y - H / 2.0) / H;
      // The factor is 1.0 in the centre. In the top left corner dx = dy = -0.5, so it is 1 - 0.9 *
      // 0.5 = 0.55.
      im.setPixel(x, y, ToQRgb(Cloth(x, y) * (1.0 - 0.9 * (dx * dx + dy * dy))));
    }
  QImage board = DrawBoardColour();
  {
    // This painter lives in its own block so that it has finished with the board before the board
    // is drawn into the splash.
    QPainter p(&board);
    p.setRenderHint(QPainter::Antialiasing);
    const assets::BoardMetrics g = assets::MetricsOf(0);
    const QImage red = DrawChecker(true), black = DrawChecker(false);
    for (const Stack& s : kStart)
      for (int k = 0; k < s.count; ++k) {
        const assets::Point q = assets::CheckerSlot(g, s.row, s.column, k);
        p.drawImage(q.x, q.y, s.red ? red : black);
      }
    const QImage die1 = DrawDieFace(true, 5), die2 = DrawDieFace(true, 3);
    const assets::Point a = assets::DiePosition(g, 2, 0), b = assets::DiePosition(g, 2, 1);
    p.drawImage(a.x, a.y, die1);
    p.drawImage(b.x, b.y, die2);
  }
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Centred across the picture: 117 + 406 / 2 = 320.
  const QRectF place(117, 120, 406, 340);
  QRectF shadow = place.translated(7, 8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 120));
  p.drawRoundedRect(shadow, 6, 6);
  p.drawImage(place, board);

  auto title = [&](const QString& text, double height, double cy) {
    const QPainterPath glyphs = TextOutline(text, height, 0.15, W / 2.0, cy, 0.2);
    p.setPen(QPen(QColor(28, 16, 6), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The dark offset copy goes first, so the gold letters cover all but its lower right fringe.
    p.drawPath(glyphs.translated(2, 3));
    QLinearGradient gold(0, cy - height / 2, 0, cy + height / 2);
    gold.setColorAt(0, QColor(255, 240, 180));
    gold.setColorAt(0.5, QColor(228, 180, 80));
    gold.setColorAt(1, QColor(150, 100, 30));
    p.setPen(QPen(QColor(60, 36, 10), 2.0));
    p.setBrush(gold);
    p.drawPath(glyphs);
  };
  title("VOSTRELLE", 46, 42);
  title("BACKGAMMON", 26, 91);
  p.end();
  assets::IndexedImage out = NewBoardImage(W, H);
  PutOpaque(out, im, 0, 0);
  return out;
}

}  // namespace assetgen
