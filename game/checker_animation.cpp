// Moving a checker from one place to another: the sprite travels in a
// straight line in 10-pixel steps with a pause after each, then the checker
// sound plays and, with "Enable piece flashing.", the checker flashes.
#include <algorithm>
#include <cstdlib>

#include "game/backgammon_game.h"
#include "platform/core/tick_time.h"
#include "platform/wnd/cursor.h"

namespace {

bool IsCell(const PathPoint& point) {
  return point.row >= 0 && point.row <= 1 && point.col >= 0 && point.col <= kTrayColumn;
}

int OwnerOfCell(const BoardGrid& board, const PathPoint& point) {
  return IsCell(point) ? board.cells[point.row][point.col].owner : 0;
}

// Stacks taller than five are drawn in layers, each half a checker further
// from the board's edge.
int LayerOffset(int slot, int s) {
  if (slot <= 4) return 0;
  if (slot <= 8) return s * 9 / 2;
  if (slot <= 11) return 8 * s;
  if (slot <= 13) return s * 21 / 2;
  return 12 * s;
}

}  // namespace

POINT CBackGammonGame::SlotCentre(const PathPoint& point) const {
  if (!IsCell(point) || !IsSizeIndex(m_nSizeIndex)) return m_ptOrigin;
  const BoardGeometry& g = m_geometry[m_nSizeIndex];
  const int w = g.nCheckerSize;
  const int s = m_sprite.m_nSize;
  const int slot = std::max(point.stackSlot, 0);
  POINT pt{};
  if (point.col == kTrayColumn) {
    TraySlotPosition(m_board.cells[point.row][kTrayColumn].owner, slot, &pt);
    pt.x += s / 2;
    pt.y += s / 2;
  } else {
    const int fromEdge = g.nBorder + w * slot - LayerOffset(slot, s);
    pt.y = point.row == 0 ? fromEdge + s / 2 : (g.nBoardHeight - w) - fromEdge + s / 2;
    if (point.col == kBarColumn) {
      pt.x = g.nBoardWidth / 2;
      pt.y += point.row == 0 ? s / 2 : -(s / 2);
    } else {
      const int d = DisplayColumn(point.col);
      pt.x = w * d + w / 2 + g.nFrameWidth + (d > 5 ? g.nBarWidth : 0);
    }
  }
  return POINT{pt.x + m_ptOrigin.x, pt.y + m_ptOrigin.y};
}

void CBackGammonGame::AnimatePickOrDrop(int mode, int x, int y) {
  Host().UpdateIdle();
  ShowCursorOf(IsHumanToMove() ? IDC_ARROW : IDC_WAIT);
  const PathPoint& point = m_path[m_nPathIndex & 3];
  const POINT slot = SlotCentre(point);
  m_sprite.m_nOwner = OwnerOfCell(m_board, point);
  if (mode == 0) {
    // The picked checker's column without it, under the rising checker.
    RenderBoard(3);
    AnimateSprite(slot.x, slot.y, x, y, 0);
  } else {
    AnimateSprite(x, y, slot.x, slot.y, mode);
  }
}

void CBackGammonGame::AnimatePath(int k1, int k2, int owner) {
  const int mover = PlayerToMove();
  ShowCursorOf(IsHumanToMove() ? IDC_ARROW : IDC_WAIT);
  Host().UpdateIdle();
  const PathPoint& from = m_path[k1 & 3];
  const PathPoint& to = m_path[k2 & 3];
  for (const PathPoint* point : {&from, &to}) {
    // A hit checker on its way to the bar keeps the opponent's colour.
    const bool hitToBar = m_move[0].hit && point->col == kBarColumn;
    m_sprite.m_nOwner = hitToBar ? 3 - mover : OwnerOfCell(m_board, *point);
    if (owner != 0) m_sprite.m_nOwner = owner;
  }
  const POINT a = SlotCentre(from);
  const POINT b = SlotCentre(to);
  RenderBoard(2);
  AnimateSprite(a.x, a.y, b.x, b.y, 1);
}

void CBackGammonGame::AnimateSprite(int x1, int y1, int x2, int y2, int mode) {
  const int half = m_sprite.m_nSize / 2;
  m_sprite.m_bActive = TRUE;
  m_sprite.m_bVisible = TRUE;
  m_sprite.m_x = m_sprite.m_xPrev = x1 - half;
  m_sprite.m_y = m_sprite.m_yPrev = y1 - half;

  const int dx = x2 - x1;
  const int dy = y2 - y1;
  const bool yMajor = std::abs(dy) >= std::abs(dx);
  const int major = yMajor ? dy : dx;
  const int minor = yMajor ? dx : dy;
  const double slope = major != 0 ? static_cast<double>(minor) / major : 0.0;
  const int step = m_bAnimationDisabled ? 300 : 10;
  // A speed above the size index + 40 would make this negative, which Sleep
  // takes as no pause.
  const DWORD pause = static_cast<DWORD>(m_nSizeIndex - m_nAnimationSpeed + 40);
  for (int along = 0; along != major;) {
    along = major > 0 ? std::min(along + step, major) : std::max(along - step, major);
    int across = static_cast<int>(along * slope);
    if (std::abs(across) > std::abs(minor)) across = minor;
    m_sprite.MoveTo(x1 + (yMajor ? across : along), y1 + (yMajor ? along : across));
    Sleep(pause);
    UpdateBoard();
  }
  m_sprite.MoveTo(x2, y2);
  UpdateBoard();
  if (mode == 0) return;  // now carried

  Host().PlayStone();
  FlashSprite(mode);
  m_sprite.m_bActive = FALSE;
  m_sprite.m_bVisible = FALSE;
}

void CBackGammonGame::FlashSprite(int mode) {
  if (!m_bPieceFlashing) return;
  const int mover = PlayerToMove();
  if (mover != 1 && mover != 2) return;
  const DWORD d = static_cast<DWORD>(std::max((11 - m_nAnimationSpeed / 4) * 30, 150));
  const bool hit = m_move[0].hit != 0;
  if (hit && m_path[m_nPathIndex & 3].col != kBarColumn) {
    // The hitting checker shows both colours on the point it took.
    for (int i = 0; i < 3; ++i) {
      Sleep(d);
      m_sprite.m_nOwner = 3 - mover;
      UpdateBoard();
      Sleep(d);
      m_sprite.m_nOwner = mover;
      UpdateBoard();
    }
  } else if (mode == 1 && !hit) {
    for (int i = 0; i < 3; ++i) {
      Sleep(d);
      m_sprite.m_bVisible = FALSE;
      UpdateBoard();
      Sleep(d);
      m_sprite.m_bVisible = TRUE;
      UpdateBoard();
    }
  }
}
