// Moving a checker from one place to another. For now the checker goes
// straight to its target; the travel in steps and the flashing come later.
#include "game/backgammon_game.h"
#include "platform/wnd/cursor.h"

namespace {

// The centre of the slot of a path point, in window coordinates.
POINT SlotCentre(const CBackGammonGame& game, const PathPoint& point) {
  POINT pt{};
  if (point.row < 0 || point.row > 1 || point.col < 0 || point.col > kTrayColumn) return pt;
  game.SlotPosition(point.row, point.col, point.stackSlot < 0 ? 0 : point.stackSlot, &pt);
  const int half = game.m_sprite.m_nSize / 2;
  return POINT{pt.x + half + game.m_ptOrigin.x, pt.y + half + game.m_ptOrigin.y};
}

int OwnerOfCell(const CBackGammonGame& game, const PathPoint& point) {
  if (point.row < 0 || point.row > 1 || point.col < 0 || point.col > kTrayColumn) return 0;
  return game.m_board.cells[point.row][point.col].owner;
}

}  // namespace

void CBackGammonGame::AnimatePickOrDrop(int mode, int x, int y) {
  Host().UpdateIdle();
  const int mover = PlayerToMove();
  const bool human = (mover == 1 || mover == 2) && m_match.m_nPlayerKind[mover] == 1;
  ShowCursorOf(human ? IDC_ARROW : IDC_WAIT);
  const PathPoint& point = m_path[m_nPathIndex & 3];
  const POINT slot = SlotCentre(*this, point);
  m_sprite.m_nOwner = OwnerOfCell(*this, point);
  if (mode == 0) {
    RenderBoard(3);
    AnimateSprite(slot.x, slot.y, x, y, 0);
  } else {
    AnimateSprite(x, y, slot.x, slot.y, mode);
  }
}

void CBackGammonGame::AnimatePath(int k1, int k2, int owner) {
  const int mover = PlayerToMove();
  const bool human = (mover == 1 || mover == 2) && m_match.m_nPlayerKind[mover] == 1;
  ShowCursorOf(human ? IDC_ARROW : IDC_WAIT);
  Host().UpdateIdle();
  const PathPoint& from = m_path[k1 & 3];
  const PathPoint& to = m_path[k2 & 3];
  for (const PathPoint* point : {&from, &to}) {
    // A hit checker on its way to the bar keeps the opponent's colour.
    const bool hitToBar = m_move[0].hit && point->col == kBarColumn;
    m_sprite.m_nOwner = hitToBar ? 3 - mover : OwnerOfCell(*this, *point);
    if (owner != 0) m_sprite.m_nOwner = owner;
  }
  const POINT a = SlotCentre(*this, from);
  const POINT b = SlotCentre(*this, to);
  RenderBoard(2);
  AnimateSprite(a.x, a.y, b.x, b.y, 1);
}

void CBackGammonGame::AnimateSprite(int x1, int y1, int x2, int y2, int mode) {
  const int half = m_sprite.m_nSize / 2;
  m_sprite.m_bActive = TRUE;
  m_sprite.m_bVisible = TRUE;
  m_sprite.m_x = m_sprite.m_xPrev = x1 - half;
  m_sprite.m_y = m_sprite.m_yPrev = y1 - half;
  m_sprite.MoveTo(x2, y2);
  UpdateBoard();
  if (mode == 0) return;
  Host().PlayStone();
  m_sprite.m_bActive = FALSE;
  m_sprite.m_bVisible = FALSE;
}
