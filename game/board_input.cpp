// The board under the mouse: a press on a die rolls or ends the turn, on the
// cube it doubles, on a checker it picks the checker up; the checker follows
// the pointer and the release (or the next press) puts it down, where the
// rules judge the move. A refused move flies back.
#include "game/backgammon_game.h"
#include "game/move_badges.h"
#include "platform/wnd/cursor.h"

void CBackGammonGame::OnDiceClick(int x, int y) {
  if (m_match.m_bGameOver) return;
  // Anyone may throw the opening roll.
  if (!IsHumanToMove() && !m_bOpeningRoll) return;
  if (!m_die[0].HitTest(x, y) && !m_die[1].HitTest(x, y)) return;
  RollOrEndTurn();
}

void CBackGammonGame::RollOrEndTurn() {
  // The dice wait while a checker is in the player's hand.
  if (IsCarrying()) return;
  if (m_match.m_diceRoll.m_bRollPending) {
    RollDice();
  } else {
    EndTurn();
  }
}

void CBackGammonGame::OnCubeClick(int x, int y) {
  if (!m_match.CubeHitTest(x, y, IsDiceRolling()) || !m_bDoublingEnabled) return;
  OnDouble();
}

int CBackGammonGame::ColumnFromPoint(int x, int y) const {
  if (!IsSizeIndex(m_nSizeIndex)) return 0;
  const BoardGeometry& g = m_geometry[m_nSizeIndex];
  const int s = m_sprite.m_nSize;
  const int left = m_ptOrigin.x + g.nFrameWidth;
  const int right = left + 6 * s + g.nBarWidth;
  if (y < m_ptOrigin.y + g.nBorder || y > m_ptOrigin.y + g.nBoardHeight || s <= 0) return 0;
  int d = 0;
  if (left < x && x < left + 6 * s) {
    d = (x - left) / s;
  } else if (right < x && x < right + 6 * s) {
    d = (x - right) / s + 6;
  } else if (left + 6 * s < x && x < right) {
    return 13;
  } else if (x > right + 6 * s) {
    return 14;
  } else {
    // The left frame holds the cube whichever way the board is played; the
    // tray is always drawn on the right.
    return 0;
  }
  return m_bPlayClockwise ? 12 - d : d + 1;
}

void CBackGammonGame::OnBoardClick(int x, int y) {
  m_bBoardDirty = 0;
  if (IsRuleGame()) {
    if (IsDiceRolling() || !IsHumanToMove() || m_match.m_diceRoll.IsAllUsed() || m_match.m_bGameOver) return;
  }
  if (!IsSizeIndex(m_nSizeIndex)) return;
  const int row = y >= m_ptOrigin.y + m_geometry[m_nSizeIndex].nBoardHeight / 2 ? 1 : 0;
  const int col = ColumnFromPoint(x, y) - 1;
  if (IsCarrying()) {
    PutDownChecker(row, col, x, y);
  } else {
    PickUpChecker(row, col, x, y);
  }
}

void CBackGammonGame::PickUpChecker(int row, int col, int x, int y) {
  m_move[0].Clear();
  if (col == kTrayColumn) {
    // Only "FreeGame" reaches the tray: its lower part, row by x.
    const BoardGeometry& g = m_geometry[m_nSizeIndex];
    if (y < m_ptOrigin.y + (2 * g.nBoardHeight) / 3) return;
    row = x < 40 + g.nTotalWidth - g.nTrayWidth / 2 - (40 * m_nSizeIndex) / 44 ? 1 : 0;
  }
  if (IsRuleGame()) {
    if (MoverBarCount() > 0 && col != kBarColumn) return;
    if (col == kTrayColumn) return;
  }
  if (col < 0) {
    m_sprite.m_bActive = FALSE;
    return;
  }
  GridCell& cell = m_board.cells[row][col];
  if (cell.count == 0) return;
  if (IsRuleGame() && cell.owner != PlayerToMove()) return;

  m_path[0] = PathPoint{row, col, cell.count - 1};
  m_nPathIndex = 0;
  m_sprite.m_nSourceCol = col;
  m_sprite.m_nSourceRow = row;
  m_sprite.m_nOwner = cell.owner;
  cell.count -= 1;
  MoveRecord& m0 = m_move[0];
  m0.fromCol = col;
  m0.fromRow = row;
  m0.playerKind = m_match.KindOf(PlayerToMove());
  m0.hit = 0;
  m0.stepNo = 0;
  AnimatePickOrDrop(0, x, y);

  m_nCursorState = kCursorCarrying;
  SetCursor(nullptr);
  g_bCarrying = TRUE;
  DrawMoveBadges();
}

void CBackGammonGame::PutDownChecker(int row, int col, int x, int y) {
  m_nCursorState = kCursorArrow;
  ShowCursorOf(IDC_ARROW);
  MoveRecord& m0 = m_move[0];
  const int mover = m_sprite.m_nOwner;
  const bool rules = IsRuleGame() != 0;
  bool moved = false;

  if (col == kTrayColumn) row = mover == 2 ? 1 : 0;
  if (col >= 0 && col != kBarColumn) {
    GridCell& target = m_board.cells[row][col];
    if (target.count == 0) target.owner = static_cast<std::uint8_t>(mover);
    m0.toCol = col;
    m0.toRow = row;
    if (target.owner != mover && target.count == 1) {
      m0.hit = 1;
      if (CommitHumanMove() || !rules) {
        const int hitOwner = target.owner;
        target.owner = static_cast<std::uint8_t>(mover);
        m_path[1] = PathPoint{row, col, 0};
        m_nPathIndex = 1;
        AnimatePickOrDrop(1, x, y);
        // The hit checker flies to its own bar.
        m_sprite.m_nOwner = hitOwner;
        const int barRow = hitOwner == 1 ? 0 : 1;
        GridCell& bar = m_board.cells[barRow][kBarColumn];
        m_path[2] = PathPoint{barRow, kBarColumn, bar.count};
        m_nPathIndex = 2;
        m_sprite.m_bActive = FALSE;
        m_sprite.m_bVisible = FALSE;
        RenderBoard(2);
        AnimatePath(1, 2, 0);
        bar.owner = static_cast<std::uint8_t>(hitOwner);
        bar.count += 1;
        moved = true;
      }
    } else if (target.owner == mover && (CommitHumanMove() || !rules)) {
      target.count += 1;
      m_path[1] = PathPoint{row, col, target.count - 1};
      m_nPathIndex = 1;
      m_sprite.m_bActive = FALSE;
      m_sprite.m_bVisible = FALSE;
      AnimatePickOrDrop(1, x, y);
      moved = true;
    }
  }
  m_bDropRefused = moved ? 0 : 1;
  if (!moved) {
    m0.hit = 0;
    GridCell& source = m_board.cells[m0.fromRow][m0.fromCol];
    source.count += 1;
    m_path[1] = PathPoint{m0.fromRow, m0.fromCol, source.count - 1};
    m_nPathIndex = 1;
    m_sprite.m_bActive = FALSE;
    m_sprite.m_bVisible = FALSE;
    AnimatePickOrDrop(2, x, y);
  }
  m_bBoardDirty = 1;
  UpdateBoard();
  g_bCarrying = FALSE;
  if (!moved) return;

  if (rules) RecordHumanMove(CountPlayableDice(), ForcedDieValue());
  if (m_match.m_nGameMode != kTwoComputers) Host().SetModified();
  UpdateStatusBar();
  if (rules) CheckGameOver();
}

void CBackGammonGame::ReturnCarried() {
  if (!IsCarrying()) return;
  const MoveRecord& m0 = m_move[0];
  if (m0.fromRow >= 0 && m0.fromRow <= 1 && m0.fromCol >= 0 && m0.fromCol <= kTrayColumn) {
    m_board.cells[m0.fromRow][m0.fromCol].count += 1;
  }
  m_sprite.m_bActive = FALSE;
  m_sprite.m_bVisible = FALSE;
  m_nCursorState = kCursorArrow;
  g_bCarrying = FALSE;
}

void CBackGammonGame::OnMouseMove(int x, int y) {
  if (!IsCarrying()) return;
  m_sprite.MoveTo(x, y);
  UpdateBoard();
}

void CBackGammonGame::DropCarried() {
  if (!IsCarrying()) return;
  const int half = m_sprite.m_nSize / 2;
  OnBoardClick(m_sprite.m_x + half, m_sprite.m_y + half);
}

void CBackGammonGame::BeginBoardDrag(int x, int y) {
  if (!IsSizeIndex(m_nSizeIndex)) return;
  const BoardGeometry& g = m_geometry[m_nSizeIndex];
  // Board dragging is never switched on; a press in the top border only
  // notes where it would have gripped.
  if (x >= m_ptOrigin.x && x < m_ptOrigin.x + g.nBoardWidth + g.nTrayWidth && y >= m_ptOrigin.y &&
      y < m_ptOrigin.y + g.nBorder) {
    m_ptDragOffset = POINT{x - m_ptOrigin.x, y - m_ptOrigin.y};
  }
}

void CBackGammonGame::EndBoardDrag(int /*x*/, int /*y*/) {}
