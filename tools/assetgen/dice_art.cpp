#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "tools/assetgen/art.h"
#include "tools/assetgen/die_renderer.h"
#include "tools/assetgen/quantise.h"

namespace assetgen {
namespace {

constexpr int kDie = 102;

DieLook LookOf(bool white) {
  DieLook l;
  if (white) {
    l.body = Lin(236, 230, 214);
    l.pip = Lin(22, 22, 28);
    l.specular = 0.28;
    l.shininess = 30;
  } else {
    l.body = Lin(30, 30, 36);
    l.pip = Lin(240, 236, 224);
    l.specular = 0.45;
    l.shininess = 40;
  }
  return l;
}

// One pose for every still face, so all six share one silhouette (the faces mask).
DiePose StillPose() {
  DiePose p;
  p.half = 47;
  p.radius = 14;
  p.cx = p.cy = kDie / 2.0;
  return p;
}

// Tumbling frames. The game plays them as back-and-forth triples (0 1 2),
// (3 4 5), (6 7 8), (9 10 5) and (4 5 2), so each listed neighbour is one
// small turn away: frames 0 1 2 5 4 3 turn about one axis, 10 and 9 branch off
// frame 5 about another, 6 7 8 turn about a third. The die is smaller than a
// still one so that every corner stays inside its cell, clear of the rows above
// and below.
DiePose TumblePose(int frame) {
  DiePose p;
  p.half = 33;
  p.radius = 11;
  p.cx = p.cy = kDie / 2.0;
  const double step = 0.52;  // about 30 degrees
  const Vec3 a{0.8, 0.5, 0.3}, b{-0.3, 0.9, 0.4}, c{0.4, -0.2, 0.9};
  const Mat3 tilt = Mat3::AxisAngle({1, 0, 0}, 0.5) * Mat3::AxisAngle({0, 1, 0}, -0.6);
  static const int chain[6] = {0, 1, 2, 5, 4, 3};
  for (int i = 0; i < 6; ++i)
    if (chain[i] == frame) p.rotation = Mat3::AxisAngle(a, 0.4 + step * i) * tilt;
  const Mat3 five = Mat3::AxisAngle(a, 0.4 + step * 3) * tilt;
  if (frame == 10) p.rotation = Mat3::AxisAngle(b, step) * five;
  if (frame == 9) p.rotation = Mat3::AxisAngle(b, 2 * step) * five;
  if (frame >= 6 && frame <= 8) p.rotation = Mat3::AxisAngle(c, 2.2 + step * (frame - 6)) * tilt;
  return p;
}

}  // namespace

QImage DrawDieFace(bool white, int value) {
  DiePose pose = StillPose();
  pose.frontValue = value == 0 ? 1 : value;
  pose.pips = value != 0;
  QImage face = RenderDie(kDie, LookOf(white), pose);
  if (value == 0) {
    // Between turns the die shows no number, only a small inlaid star.
    QPainterPath star;
    for (int i = 0; i < 8; ++i) {
      const double a = -M_PI / 2 + i * M_PI / 4, r = i % 2 ? 5.0 : 15.0;
      const QPointF q(kDie / 2.0 + r * std::cos(a), kDie / 2.0 + r * std::sin(a));
      i == 0 ? star.moveTo(q) : star.lineTo(q);
    }
    star.closeSubpath();
    QLinearGradient gold(QPointF(36, 36), QPointF(66, 66));
    gold.setColorAt(0, QColor(240, 204, 120));
    gold.setColorAt(1, QColor(150, 104, 34));
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.setPen(QPen(white ? QColor(120, 84, 30) : QColor(70, 48, 14), 1.2));
    p.setBrush(gold);
    p.drawPath(star);
  }
  return face;
}

assets::IndexedImage MakeDiceFaces(bool white) {
  assets::IndexedImage out = NewBoardImage(kDie, 7 * kDie);
  for (int f = 1; f <= 6; ++f) PutSpriteImage(out, DrawDieFace(white, f), 0, kDie * (f - 1));
  // The mask of all faces; its first row must stay transparent.
  PutSpriteMask(out, DrawDieFace(white, 0), 0, 6 * kDie);
  for (int x = 0; x < kDie; ++x) out.at(x, 6 * kDie) = 255;
  return out;
}

assets::IndexedImage MakeDiceTumbling(bool white) {
  assets::IndexedImage out = NewBoardImage(2 * kDie, 12 * kDie);
  for (int r = 0; r < 11; ++r) PutSprite(out, RenderDie(kDie, LookOf(white), TumblePose(r)), 0, kDie * r, kDie, kDie * r);
  // Between turns: the blank die, drawn through the faces strip's mask.
  const QImage blank = DrawDieFace(white, 0);
  PutSprite(out, blank, 0, kDie * 11, kDie, kDie * 11);
  for (int r = 0; r < 12; ++r)
    for (int x = 0; x < kDie; ++x)
      for (int y : {0, kDie - 1}) {
        out.at(x, kDie * r + y) = 0;
        out.at(kDie + x, kDie * r + y) = 255;
      }
  return out;
}

}  // namespace assetgen
