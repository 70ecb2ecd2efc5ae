// Draws the trainer's log (games, opponent, points per game, standard error)
// as a PNG: strength against games trained, with two-standard-error bars.
//   plotlog LOG.CSV OUT.PNG [TITLE]
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// One accepted log line as numbers. ppg and se share a unit, so ppg ± 2 * se can be drawn
// directly; the opponent's name is text and is kept outside.
struct Row {
  double games, ppg, se;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: plotlog LOG.CSV OUT.PNG [TITLE]\n");
    return 2;
  }
  // Must come before the QGuiApplication, which picks its platform plugin while being built. With
  // it the tool needs no display, and the application object must exist before text can be drawn.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QFile file(argv[1]);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  QTextStream in(&file);
  std::vector<Row> rows;
  QString opponent;
  in.readLine();  // header
  while (!in.atEnd()) {
    const QStringList f = in.readLine().split(',');
    // A blank line splits into one empty field and is passed over here, as is a line cut off
    // before its fourth field.
    if (f.size() < 4) continue;
    bool ok1 = false, ok2 = false, ok3 = false;
    Row r{f[0].toDouble(&ok1), f[2].toDouble(&ok2), f[3].toDouble(&ok3)};
    if (ok1 && ok2 && ok3) {
      rows.push_back(r);
      // The last accepted line in file order names the opponent for the axis label, before the
      // rows are sorted.
      opponent = f[1];
    }
  }
  if (rows.empty()) {
    std::fprintf(stderr, "no rows in %s\n", argv[1]);
    return 1;
  }
  // Sorting makes rows.back() the largest game count and lets the curve join its points from left
  // to right.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.games < b.games; });

  const int w = 900, h = 560, left = 80, right = 30, top = 50, bottom = 60;
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // A log whose only row is at 0 games would otherwise make X divide by zero.
  double maxGames = rows.back().games > 0 ? rows.back().games : 1;
  // Starting both ends at 0 keeps the zero line inside the plot even when every result lies on one
  // side of it.
  double lo = 0, hi = 0;
  for (const Row& r : rows) {
    lo = std::min(lo, r.ppg - 2 * r.se);
    hi = std::max(hi, r.ppg + 2 * r.se);
  }
  // Rounds outwards to quarter points: -0.37 becomes -0.5 and 0.61 becomes 0.75.
  lo = std::floor(lo * 4) / 4;
  hi = std::ceil(hi * 4) / 4;
  // Also keeps Y's divisor above zero when all values and errors are 0.
  if (hi - lo < 0.5) hi = lo + 0.5;
  auto X = [&](double g) { return left + (w - left - right) * g / maxGames; };
  // Image y grows downwards, so hi maps to 50 and lo to 500.
  auto Y = [&](double v) { return top + (h - top - bottom) * (hi - v) / (hi - lo); };

  p.setPen(QColor(220, 220, 220));
  for (double v = lo; v <= hi + 1e-9; v += 0.25) p.drawLine(QPointF(left, Y(v)), QPointF(w - right, Y(v)));
  p.setPen(Qt::black);
  p.drawLine(QPointF(left, Y(lo)), QPointF(left, Y(hi)));
  p.drawLine(QPointF(left, Y(lo)), QPointF(w - right, Y(lo)));
  p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
  p.drawLine(QPointF(left, Y(0)), QPointF(w - right, Y(0)));
  p.setPen(Qt::black);
  QFont font = p.font();
  font.setPixelSize(13);
  p.setFont(font);
  for (double v = lo; v <= hi + 1e-9; v += 0.5) {
    p.drawText(QRectF(0, Y(v) - 8, left - 8, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(v, 'f', 2));
  }
  const int ticks = 5;
  for (int k = 0; k <= ticks; ++k) {
    const double g = maxGames * k / ticks;
    p.drawText(QRectF(X(g) - 60, Y(lo) + 6, 120, 18), Qt::AlignCenter, QString::number(g / 1000.0, 'f', 0) + "k");
  }
  p.drawText(QRectF(left, h - 26, w - left - right, 20), Qt::AlignCenter, "self-play games trained");
  // The rotation must be undone before the title and data are drawn. Turning about the plot's
  // middle height lets a rectangle centred on the origin centre the label.
  p.save();
  p.translate(18, top + (h - top - bottom) / 2.0);
  p.rotate(-90);
  p.drawText(QRectF(-150, -10, 300, 20), Qt::AlignCenter, "points a game against " + opponent);
  p.restore();
  font.setPixelSize(16);
  p.setFont(font);
  p.drawText(QRectF(0, 10, w, 26), Qt::AlignCenter,
             argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString("Neural player: strength while training"));

  // Bars first, then the curve, then the dots, so that each point stays visible on top.
  p.setPen(QPen(QColor(40, 90, 170), 1.5));
  for (const Row& r : rows) {
    p.drawLine(QPointF(X(r.games), Y(r.ppg - 2 * r.se)), QPointF(X(r.games), Y(r.ppg + 2 * r.se)));
  }
  p.setPen(QPen(QColor(40, 90, 170), 2.5));
  for (std::size_t k = 1; k < rows.size(); ++k) {
    p.drawLine(QPointF(X(rows[k - 1].games), Y(rows[k - 1].ppg)), QPointF(X(rows[k].games), Y(rows[k].ppg)));
  }
  p.setBrush(QColor(40, 90, 170));
  for (const Row& r : rows) p.drawEllipse(QPointF(X(r.games), Y(r.ppg)), 3.5, 3.5);
  p.end();
  if (!img.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
