#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "tools/assetgen/art.h"
#include "tools/assetgen/quantise.h"

namespace assetgen {
namespace {

struct CheckerColours {
  QColor rim, ringLight, ringDark, groove, centre, centreEdge;
};

// The centre stays flat and mid-toned so the stack counts read on it: black
// text on red, white text on black.
const CheckerColours kRed = {QColor(62, 6, 9), QColor(232, 92, 78), QColor(128, 16, 20), QColor(88, 10, 14),
                             QColor(234, 108, 92), QColor(206, 72, 62)};
const CheckerColours kBlack = {QColor(6, 6, 8), QColor(118, 118, 128), QColor(20, 20, 24), QColor(10, 10, 12),
                               QColor(44, 44, 50), QColor(30, 30, 35)};

void Ring(QPainter& p, QPointF c, double outer, double inner, const QBrush& brush) {
  QPainterPath path;
  path.addEllipse(c, outer, outer);
  if (inner > 0) path.addEllipse(c, inner, inner);
  p.setPen(Qt::NoPen);
  p.setBrush(brush);
  p.drawPath(path);
}

}  // namespace

QImage DrawChecker(bool red) {
  const CheckerColours& k = red ? kRed : kBlack;
  QImage im(45, 45, QImage::Format_ARGB32_Premultiplied);
  im.fill(Qt::transparent);
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(22.5, 22.5);
  Ring(p, c, 22.4, 0, k.rim);
  // Raised outer ring, lit from the top left.
  QLinearGradient lit(QPointF(6, 6), QPointF(39, 39));
  lit.setColorAt(0, k.ringLight);
  lit.setColorAt(1, k.ringDark);
  Ring(p, c, 20.3, 15.6, lit);
  Ring(p, c, 15.6, 13.6, k.groove);
  // Inner ring, a bevel facing the other way.
  QLinearGradient back(QPointF(10, 10), QPointF(35, 35));
  back.setColorAt(0, k.ringDark);
  back.setColorAt(1, k.ringLight);
  Ring(p, c, 13.6, 11.6, back);
  QRadialGradient flat(QPointF(20.5, 20.5), 12);
  flat.setColorAt(0, k.centre);
  flat.setColorAt(1, k.centreEdge);
  Ring(p, c, 11.6, 0, flat);
  // A soft sheen on the upper left of the outer ring.
  QRadialGradient sheen(QPointF(12, 11), 9);
  QColor s = red ? QColor(255, 190, 170) : QColor(190, 190, 200);
  s.setAlpha(140);
  sheen.setColorAt(0, s);
  s.setAlpha(0);
  sheen.setColorAt(1, s);
  QPainterPath ring;
  ring.addEllipse(c, 20.3, 20.3);
  ring.addEllipse(c, 15.6, 15.6);
  p.setBrush(sheen);
  p.drawPath(ring);
  return im;
}

assets::IndexedImage MakeCheckers(bool red) {
  assets::IndexedImage out = NewBoardImage(90, 45);
  PutSprite(out, DrawChecker(red), 0, 0, 45, 0);
  return out;
}

}  // namespace assetgen
