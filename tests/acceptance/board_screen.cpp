/*
 * Chooses one row of the geometry table for the view in the constructor and centres it there. The
 * other methods only add offsets from that row to the stored top left corner. Nothing looks at the
 * screen, so a view that moves or changes size needs a new object.
 */
#include "tests/acceptance/board_screen.h"

#include "game/board_grid.h"

BoardScreen::BoardScreen(QRect view) : view_(view) {
  // The view lays the board out in its client area less 60 by 40 pixels.
  const int cx = view.width() - 60;
  const int cy = view.height() - 40;
  const BoardGeometryTable& table = StandardBoardGeometry();
  index_ = kBoardSizeCount - 1;
  // The first row that fits wins, so the table has to run from large to small; if none fits, the
  // last row stays chosen. A view of 860 x 640 takes the first row less than 800 wide and 580
  // high.
  for (int i = 0; i < kBoardSizeCount; ++i) {
    if (cx > table[i].nTotalWidth && cy - 20 > table[i].nBoardHeight) {
      index_ = i;
      break;
    }
  }
  g_ = table[index_];
  origin_ = view.topLeft() + QPoint((view.width() - g_.nTotalWidth) / 2, (view.height() - g_.nBoardHeight) / 2);
}

QRect BoardScreen::Board() const { return QRect(origin_, QSize(g_.nBoardWidth, g_.nBoardHeight)); }

QPoint BoardScreen::Point(int point) const {
  const int w = g_.nCheckerSize;
  const int upper = origin_.y() + g_.nBorder + 2 * w;
  const int lower = origin_.y() + g_.nBoardHeight - g_.nBorder - 2 * w;
  if (point == 0 || point == 25) return {origin_.x() + g_.nBoardWidth / 2, point == 0 ? upper : lower};
  if (point == 26 || point == -1) {
    return {origin_.x() + g_.nBoardWidth - g_.nFrameWidth / 2, point == 26 ? upper : lower};
  }
  int row = 0, col = 0;
  CellOfPoint(point, row, col);
  const int x = origin_.x() + g_.nFrameWidth + w * col + (col > 5 ? g_.nBarWidth : 0) + w / 2;
  return {x, row == 0 ? upper : lower};
}

QPoint BoardScreen::Die(int die, int owner) const {
  const int w = g_.nCheckerSize;
  const int half = owner == 1 ? g_.nFrameWidth : g_.nBoardWidth - g_.nFrameWidth - 6 * w;
  // Die 0 ends and die 1 begins a tenth of a die from the middle of the half. With a size of 30
  // they cover -33 to -3 and 3 to 33.
  const double shift = die == 0 ? 1.1 : -0.1;
  const int x = half + 3 * w - static_cast<int>(shift * g_.nDieSize);
  return origin_ + QPoint(x + g_.nDieSize / 2, g_.nBoardHeight / 2);
}

QPoint BoardScreen::Cube(int owner) const {
  const int x = origin_.x() + g_.nFrameWidth / 2;
  const int p = g_.nTrayHeight;
  switch (owner) {
    case 1: return {x, origin_.y() + p / 2};
    case 2: return {x, origin_.y() + g_.nBoardHeight - p / 2};
    default: return {x, origin_.y() + g_.nBoardHeight / 2};
  }
}

QPoint BoardScreen::Idle() const { return {origin_.x() + g_.nBoardWidth / 2, origin_.y() + g_.nBorder / 2}; }
