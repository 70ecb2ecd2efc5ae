// The board from the keyboard: the arrow keys move the mouse pointer from
// column to column over the checkers' top slots, Enter clicks there.
#include "game/backgammon_game.h"
#include "game/move_badges.h"

namespace {

// The board's columns in screen order (as drawn without "Play clockwise"):
// six points, the bar, six points, the tray.
constexpr int kColumnOrder[14] = {0, 1, 2, 3, 4, 5, kBarColumn, 6, 7, 8, 9, 10, 11, kTrayColumn};
constexpr int kBarStop = 6;
constexpr int kTrayStop = 13;

int StopOfColumn(int col) {
  if (col == kBarColumn) return kBarStop;
  if (col >= 6 && col <= 11) return col + 1;
  return col;  // 0..5, and the tray at 13
}

}  // namespace

void CBackGammonGame::CellScreenPoint(int row, int column, POINT* pt) const {
  const BoardGeometry& g = m_geometry[m_nSizeIndex];
  const int w = g.nCheckerSize;
  const int s = m_sprite.m_nSize;
  const int count = m_board.cells[row][column].count;
  int slot = count > 0 ? count - 1 : 0;
  if (g_bCarrying) ++slot;
  if (slot > 5) slot = 5;
  if (column == 13) {
    TraySlotPosition(row == 0 ? 1 : 2, slot, pt);
  } else {
    const int fromEdge = g.nBorder + slot * w;
    pt->y = row == 0 ? fromEdge + s / 2 : (g.nBoardHeight - w) - fromEdge + s / 2;
    if (column == 12) {
      pt->x = g.nBoardWidth / 2;
      pt->y += row == 0 ? s / 2 : -(s / 2);
    } else {
      const int d = DisplayColumn(column);
      pt->x = w * d + g.nFrameWidth + (d > 5 ? g.nBarWidth : 0) + w / 2;
    }
  }
  pt->x += m_ptOrigin.x;
  pt->y += m_ptOrigin.y;
}

void CBackGammonGame::MoveKeyCursor(POINT* point, int direction) {
  if (point == nullptr || !IsSizeIndex(m_nSizeIndex)) return;
  const BoardGeometry& g = m_geometry[m_nSizeIndex];
  int col = ColumnFromPoint(point->x, point->y) - 1;
  if (col < 0) col = 0;
  int stop = StopOfColumn(col);
  int row = point->y >= m_ptOrigin.y + g.nBoardHeight / 2 ? 1 : 0;

  const bool carrying = IsCarrying() != 0;
  const int owner = m_sprite.m_nOwner;
  // The tray is a stop only for a side that could bear off: with a checker in
  // the hand the other fourteen must be home, without one all fifteen.
  const bool trayOpen = carrying ? CanBearOff(owner, 0, 0) != 0 : HomeAndTrayCount(owner) == 15;
  // Towards the start of the order (Left as drawn) or its end (Right).
  const auto backwards = [&] {
    if (stop == 0) {
      stop = trayOpen ? kTrayStop : kTrayStop - 1;
    } else {
      --stop;
      if (carrying && stop == kBarStop) --stop;
    }
  };
  const auto forwards = [&] {
    if (stop == kTrayStop) {
      stop = 0;
    } else {
      ++stop;
      if (carrying && stop == kBarStop) ++stop;
      if (stop == kTrayStop && !trayOpen) stop = 0;
    }
  };
  switch (direction) {
    case 1: m_bPlayClockwise ? forwards() : backwards(); break;
    case 2: m_bPlayClockwise ? backwards() : forwards(); break;
    case 3:
    case 4: row = 1 - row; break;
    default: break;
  }
  // Checkers on the bar must enter first; once one is in the hand the
  // pointer is free to take it to its point.
  const int mover = PlayerToMove();
  if (!carrying && (mover == 1 || mover == 2) && MoverBarCount() > 0) {
    stop = kBarStop;
    row = mover == 1 ? 0 : 1;
  }
  CellScreenPoint(row, kColumnOrder[stop], point);
}

void CBackGammonGame::OnKeyClick(POINT* point) {
  if (point == nullptr) return;
  MoveKeyCursor(point, 0);
  if (ColumnFromPoint(point->x, point->y) != 0) OnBoardClick(point->x, point->y);
  OnDiceClick(point->x, point->y);
  OnCubeClick(point->x, point->y);
}
