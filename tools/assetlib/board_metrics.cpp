/*
 * Repacks one board size's geometry as a BoardMetrics and works out from it the top left corners
 * of checkers, borne-off checkers, dice and cube. The position functions read nothing but the
 * struct handed to them, so it must hold the metrics of the size being drawn.
 */
#include "tools/assetlib/board_metrics.h"

#include "game/board_geometry.h"

namespace assets {

BoardMetrics MetricsOf(int k) {
  const BoardGeometry e = BoardGeometryOfSize(k);
  return BoardMetrics{e.nBorder,     e.nFrameWidth, e.nBarWidth,   e.nCheckerSize, e.nBoardHeight,
                      e.nBoardWidth, e.nTrayWidth,  e.nTrayHeight, e.nTotalWidth,  e.nDieSize,
                      e.nMarkerSize, e.nCubeSize};
}

Point CheckerSlot(const BoardMetrics& g, int row, int d, int k) {
  const int w = g.checkerSize;
  // Fifteen checkers stack in layers of 5, 4, 3, 2 and 1, each layer starting half a checker
  // further in: slot 5 lands at border + w / 2, slot 9 at border + w.
  int off = 0;
  if (k >= 14) off = 12 * w;
  else if (k >= 12) off = 21 * w / 2;
  else if (k >= 9) off = 8 * w;
  else if (k >= 5) off = 9 * w / 2;
  const int base = w * k + g.border - off;
  Point p;
  p.y = row == 0 ? base : g.boardHeight - w - base;
  p.x = w * d + g.frameWidth + (d >= 6 ? g.barWidth : 0);
  return p;
}

Point TraySlot(const BoardMetrics& g, int side, int n) {
  const int step = int(g.checkerSize * 0.3225806451612903);
  Point p;
  p.x = (g.frameWidth - g.checkerSize) / 2 + g.boardWidth - g.frameWidth;
  p.y = side == 1 ? g.border + step * n : g.boardHeight - g.border - g.checkerSize - step * n;
  return p;
}

Point DiePosition(const BoardMetrics& g, int owner, int die) {
  const int w = g.checkerSize;
  const int h = owner == 1 ? g.frameWidth : g.boardWidth - g.frameWidth - 6 * w;
  Point p;
  // The dice stand either side of the middle of the half's six columns: with dieSize 40, die 0
  // starts 44 left of it and die 1 starts 4 right of it.
  p.x = die == 0 ? h + 3 * w - int(1.1 * g.dieSize) : h + 3 * w - int(-0.1 * g.dieSize);
  p.y = g.boardHeight / 2 - g.dieSize / 2;
  return p;
}

Point CubePosition(const BoardMetrics& g, int place) {
  const int P = g.trayHeight, H = g.boardHeight, s = g.cubeSize;
  Point p;
  p.x = (g.frameWidth - s) / 2;
  if (place == 0) p.y = (P - s) / 2;
  else if (place == 2) p.y = H - P + (P - s) / 2;
  else p.y = P + (H - 3 * P) / 2 + (P - s) / 2;
  return p;
}

}  // namespace assets
