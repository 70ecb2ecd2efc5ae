#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "tools/assetgen/art.h"
#include "tools/assetgen/materials.h"
#include "tools/assetgen/quantise.h"
#include "tools/assetlib/board_metrics.h"

namespace assetgen {
namespace {

constexpr std::uint64_t kRimSeed = 101, kFrameSeed = 102, kBarSeed = 103, kRightSeed = 104;

// The rim's planed face, shaded by row only: the rim rows must look the same
// at every x, because the scaled board takes them with another factor.
double RimShade(int row) {  // row 0 at the board's outer edge, 22 at the field side
  // A rounded outer edge catching the light; smooth, so that a row more or less
  // after scaling does not show as a step.
  const double r = row;
  return 1.0 + 0.18 * std::exp(-std::pow((r - 3.5) / 2.2, 2.0)) - 0.34 * std::exp(-r / 1.3) -
         0.012 * std::max(0.0, r - 14.0);
}

// Grooves that straddle every piece boundary, 4 px, lit from the top left.
const double kGroove[4] = {0.42, 0.26, 0.34, 0.66};
// The rim's grooves fade in softly on the rim side: the frames and the border
// strips are scaled with slightly different vertical factors, and a soft edge
// hides the row by which they disagree.
const double kTopGroove[6] = {0.9, 0.74, 0.52, 0.36, 0.34, 0.62};     // rows B-4 .. B+1
const double kBottomGroove[6] = {0.5, 0.36, 0.4, 0.62, 0.8, 0.92};  // rows H-B-2 .. H-B+3

bool InSpan(int v, int first) { return v >= first && v < first + 4; }

double SdfRoundRect(double x, double y, double l, double t, double r, double b, double radius) {
  const double cx = (l + r) / 2, cy = (t + b) / 2;
  const double hx = (r - l) / 2 - radius, hy = (b - t) / 2 - radius;
  const double qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

// A shallow well cut into the wood: darker floor, shaded walls.
void CutWell(QImage& im, double l, double t, double r, double b) {
  for (int y = int(t) - 2; y <= int(b) + 2; ++y)
    for (int x = int(l) - 2; x <= int(r) + 2; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double d = SdfRoundRect(px, py, l, t, r, b, 9);
      if (d > 1.0) continue;
      double f;
      if (d > -3.5) {
        // Wall: which side faces the light decides its shade.
        const double ex = SdfRoundRect(px + 1, py, l, t, r, b, 9) - SdfRoundRect(px - 1, py, l, t, r, b, 9);
        const double ey = SdfRoundRect(px, py + 1, l, t, r, b, 9) - SdfRoundRect(px, py - 1, l, t, r, b, 9);
        const double lit = (ex + ey) * 0.5;  // > 0 on bottom and right walls
        f = 0.62 + 0.32 * lit;
        if (d > 0) f = 1.0 - (1.0 - f) * (1.0 - d);
      } else {
        f = 0.72 - 0.12 * std::exp((d + 3.5) / 6.0);
      }
      Darken(im, x, y, f);
    }
}

void DrawHinge(QImage& im) {
  QPainter p(&im);
  p.setRenderHint(QPainter::Antialiasing);
  QRectF plate(351.5, 297.5, 35, 24);
  QLinearGradient g(plate.topLeft(), plate.bottomRight());
  g.setColorAt(0, QColor(246, 214, 130));
  g.setColorAt(0.45, QColor(200, 150, 58));
  g.setColorAt(1, QColor(110, 74, 22));
  p.setPen(QPen(QColor(70, 45, 14), 2));
  p.setBrush(g);
  p.drawRoundedRect(plate, 4, 4);
  // The knuckle of the hinge across its middle.
  QLinearGradient k(0, 305, 0, 314);
  k.setColorAt(0, QColor(252, 232, 160));
  k.setColorAt(1, QColor(120, 82, 26));
  p.setPen(QPen(QColor(80, 52, 16), 1.5));
  p.setBrush(k);
  p.drawRoundedRect(QRectF(349.5, 305, 39, 9), 4, 4);
}

}  // namespace

QImage DrawBoardColour() {
  const assets::BoardMetrics g = assets::MetricsOf(0);
  const int W = g.boardWidth, H = g.boardHeight, B = g.border, F = g.frameWidth;
  const int barL = W / 2 - g.barWidth / 2, barR = W / 2 + g.barWidth / 2;
  QImage im(W, H, QImage::Format_RGB32);

  // Wood and leather.
  for (int y = 0; y < H; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(im.scanLine(y));
    const bool top = y < B, bottom = y >= H - B;
    Vec3 rim;
    if (top || bottom) {
      const int row = top ? y : H - 1 - y;
      // Rings stretched wide across the rim: no sharp line for a scaled row to shift.
      rim = Walnut(0, (top ? 0 : 300) + 0.4 * y, kRimSeed) * RimShade(row);
      if (bottom) rim = rim * 0.94;  // the near rim faces away from the light a little
    }
    for (int x = 0; x < W; ++x) {
      Vec3 c;
      if (top || bottom) c = rim;
      else if (x < F) c = Walnut(y, x, kFrameSeed);
      else if (x >= W - F) c = Walnut(y, x + 40, kRightSeed);
      else if (x >= barL && x < barR) c = Walnut(y, x, kBarSeed);
      else c = Leather(x, y);
      line[x] = ToQRgb(c);
    }
  }

  // Points: two paints, alternating along each row and across the board.
  QImage cream(W, H, QImage::Format_RGB32), green(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      cream.setPixel(x, y, ToQRgb(PointPaint(x, y, true)));
      green.setPixel(x, y, ToQRgb(PointPaint(x, y, false)));
    }
  {
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath fields;  // the points' outlines must not touch the rim rows
    fields.addRect(F, B, barL - F, H - 2 * B);
    fields.addRect(barR, B, W - F - barR, H - 2 * B);
    p.setClipPath(fields);
    const double length = 220;
    for (int row = 0; row < 2; ++row)
      for (int d = 0; d < 12; ++d) {
        const double xl = F + g.checkerSize * d + (d >= 6 ? g.barWidth : 0);
        const double base = row == 0 ? B : H - B;
        const double apex = row == 0 ? base + length : base - length;
        QPainterPath tri;
        tri.moveTo(xl + 2.0, base);
        tri.lineTo(xl + 22.5, apex);
        tri.lineTo(xl + 43.0, base);
        tri.closeSubpath();
        const bool isCream = (d + row) % 2 == 0;
        p.setBrush(QBrush(isCream ? cream : green));
        p.setPen(QPen(isCream ? QColor(128, 104, 70) : QColor(14, 36, 25), 2.0, Qt::SolidLine, Qt::FlatCap,
                      Qt::MiterJoin));
        p.drawPath(tri);
      }
  }

  // The fields lie lower than the frame: shadow along the top and left walls,
  // a faint glint along the bottom and right.
  const int fields[2][2] = {{F, barL}, {barR, W - F}};
  for (const auto& f : fields)
    for (int y = B; y < H - B; ++y)
      for (int x = f[0]; x < f[1]; ++x) {
        const double dt = y - B, dl = x - f[0], db = H - B - 1 - y, dr = f[1] - 1 - x;
        double k = 1.0 - 0.38 * std::exp(-dt / 6.0) - 0.26 * std::exp(-dl / 5.0);
        k += 0.07 * std::exp(-db / 4.0) + 0.05 * std::exp(-dr / 4.0);
        Darken(im, x, y, k);
      }

  CutWell(im, 674, 27, 728, 296);
  CutWell(im, 674, 322, 728, 591);
  DrawHinge(im);

  // Grooves: the horizontal ones across the whole width, the vertical ones
  // between them.
  const int vertical[4] = {F - 2, barL - 2, barR - 2, W - F - 2};
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      double f = 1.0;
      if (y >= B - 4 && y <= B + 1) f = kTopGroove[y - (B - 4)];
      else if (y >= H - B - 2 && y <= H - B + 3) f = kBottomGroove[y - (H - B - 2)];
      else if (y > B && y < H - B)
        for (int v : vertical)
          if (InSpan(x, v)) f = kGroove[x - v];
      if (f != 1.0) Darken(im, x, y, f);
    }
  return im;
}

assets::IndexedImage MakeBoard() {
  QImage colour = DrawBoardColour();
  assets::IndexedImage out = NewBoardImage(colour.width(), colour.height());
  PutOpaque(out, colour, 0, 0);
  return out;
}

}  // namespace assetgen
