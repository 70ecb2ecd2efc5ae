// Composing the board: background, board and tray, dice, cube, indications,
// the checkers of every cell and the texts over them. Everything is composed
// off screen and copied to the window, so nothing flickers.
#include <cstdio>

#include "game/backgammon_game.h"
#include "game/bitmap_helpers.h"
#include "game/game_text.h"
#include "game/memory_dc.h"
#include "platform/wnd/window_surface.h"

namespace {

constexpr COLORREF kBlack = PALETTERGB(0, 0, 0);
constexpr COLORREF kLightGrey = PALETTERGB(229, 230, 232);
constexpr COLORREF kWhite = PALETTERGB(255, 255, 255);

// Stacks form layers of 5, 4, 3, 2 and 1 checkers, each half a checker
// further from the board's edge.
int LayerOffset(int k, int w) {
  // A layer's offset makes its first checker start half a checker above the previous layer's
  // start. With w = 40, slot 5 lies at 200 - 180 = 20, slot 9 at 360 - 320 = 40, slot 12 at 480 -
  // 420 = 60 and slot 14 at 560 - 480 = 80.
  if (k <= 4) return 0;
  if (k <= 8) return 9 * w / 2;
  if (k <= 11) return 8 * w;
  if (k <= 13) return 21 * w / 2;
  return 12 * w;
}

// Draws a text with its one-pixel black shadow, then in light grey.
void ShadowedText(HDC dc, const char* text, RECT rect, UINT format) {
  // The shadow goes first so that the light text covers it. The caller must have set a transparent
  // background mode, or the second text would paint its box over the shadow.
  RECT shadow{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
  SetTextColor(dc, kBlack);
  DrawText(dc, text, -1, &shadow, format);
  SetTextColor(dc, kLightGrey);
  DrawText(dc, text, -1, &rect, format);
}

}  // namespace

// Clockwise play mirrors the twelve point columns only, so 0 becomes 11 and 11 becomes 0. The bar
// (12) and the tray (13) keep their numbers.
int CBackGammonGame::DisplayColumn(int column) const {
  return (m_bPlayClockwise && column < 12) ? 11 - column : column;
}

// Gives the top left corner of slot k relative to the board's corner. Callers add m_ptOrigin for
// window coordinates, or use the point as it is to read from the board bitmap.
void CBackGammonGame::SlotPosition(int row, int column, int k, POINT* pt) const {
  const BoardGeometry& g = m_geometry[m_nSizeIndex];
  const int w = g.nCheckerSize;
  // The tray's slots depend on who owns the checkers in the cell, not on the row, and follow none
  // of the layering below.
  if (column == 13) {
    TraySlotPosition(m_board.cells[row][13].owner, k, pt);
    return;
  }
  const int base = w * k + g.nBorder - LayerOffset(k, w);
  // Row 0 grows down from the top edge and row 1 up from the bottom. The extra w is taken off
  // because y is the checker's top edge in both cases.
  pt->y = row == 0 ? base : g.nBoardHeight - w - base;
  if (column == 12) {
    pt->x = g.nBoardWidth / 2 - w / 2;
    // Bar checkers start half a checker nearer the middle of the board than those on the points.
    pt->y += row == 0 ? w / 2 : -(w / 2);
    return;
  }
  const int d = DisplayColumn(column);
  // The bar lies between display columns 5 and 6, so the right half is moved by its width. The
  // test uses the mirrored column, since it is the place on screen that counts.
  pt->x = w * d + g.nFrameWidth + (d >= 6 ? g.nBarWidth : 0);
}

// Every board text shares m_font, so callers read m_font.m_hObject only after this call and select
// the old font back before the next one.
void CBackGammonGame::SetBoardFont(int width, int height) {
  const int size[2] = {width, height};
  m_font.SetSize(size);
  m_font.Recreate();
}

// Mode 1 composes everything, background, tray and point numbers included. Mode 2 redraws the
// board with its dice, cube and checkers but leaves what lies around it. Mode 3 leaves the board
// standing and redraws the dice and the one cell that m_move[0] starts from.
void CBackGammonGame::DrawBoard(HDC target, int mode) {
  const int s = m_nSizeIndex;
  const BoardGeometry& g = m_geometry[s];
  const int w = g.nCheckerSize;
  const int ox = m_ptOrigin.x;
  const int oy = m_ptOrigin.y;

  MemoryDC boardDC(target, m_hBoardBitmap[s]);
  MemoryDC redDC(target, m_hRedCheckers[s]);
  MemoryDC blackDC(target, m_hBlackCheckers[s]);

  if (mode == 1) {
    MemoryDC backgroundDC(target, m_hBackground);
    BitBlt(target, 0, 0, m_sizeBlit.cx, m_sizeBlit.cy, backgroundDC, 0, 0, SRCCOPY);
  }
  if (mode != 3) BitBlt(target, ox, oy, g.nBoardWidth, g.nBoardHeight, boardDC, 0, 0, SRCCOPY);

  SetBkMode(target, TRANSPARENT);
  if (mode == 1) {
    const int tx = ox + g.nBoardWidth + TrayGap(s);
    // This centres the tray bitmap on the board's height: with a board of 500 and a tray of 100,
    // (500 - 300) / 2 + 100 = 200, leaving 200 above and below.
    DrawBitmap(target, tx, oy + (g.nBoardHeight - 3 * g.nTrayHeight) / 2 + g.nTrayHeight,
               m_hTrayBitmap[s], SRCCOPY);
    if (m_bPipCount) {
      const int y = oy + g.nBoardHeight - g.nTrayHeight;
      SetBoardFont(8, 16);
      HGDIOBJ oldFont = SelectObject(target, m_font.m_hObject);
      const CString title = GameText(IDS_PIP_COUNT);
      ShadowedText(target, title, RECT{tx + 4, y, tx + g.nTrayWidth, y + 20}, DT_LEFT | DT_NOCLIP);
      // DrawPipCount recreates the shared font, so it must not still be selected here when that
      // happens.
      SelectObject(target, oldFont);
      const int step = s <= 9 ? 30 : 20;
      DrawPipCount(target, 1, tx + 4, y + step);
      DrawPipCount(target, 2, tx + 4, y + 2 * step);
    }
  }

  // The cube, arrows and markers get their places in every mode, even in mode 3, which does not
  // draw them.
  m_match.PlaceCube(m_geometry, ox, oy, g.nBoardHeight, g.nTrayWidth, g.nTrayHeight);
  m_match.m_diceRoll.Layout(m_geometry, (g.nBoardWidth - 3 * w) / 2 + ox, oy, g.nBoardHeight + oy,
                            g.nTotalWidth + ox, g.nTrayWidth, g.nTrayHeight);
  m_die[1].Draw(target, m_bSwapColors);
  m_die[0].Draw(target, m_bSwapColors);
  if (mode != 3) {
    m_match.DrawCube(target, IsDoublingAvailableNow());
    m_match.m_diceRoll.Draw(target, m_bSwapColors, m_bPlayClockwise);
  }

  const bool smallText = s >= 18;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 14; ++column) {
      // In mode 3 m_move[0] must already hold the source cell, as no other cell is drawn.
      if (mode == 3 && (row != m_move[0].fromRow || column != m_move[0].fromCol)) continue;
      const GridCell& cell = m_board.cells[row][column];

      // The numbers stand above and below the board, where the board's copy in mode 2 does not
      // reach, so drawing them in mode 1 is enough.
      if (mode == 1 && m_bRowIndication && column < 12) {
        const int d = DisplayColumn(column);
        const int x = ox + w * d + g.nFrameWidth + (d >= 6 ? g.nBarWidth : 0);
        const int y = row == 0 ? oy - (smallText ? 13 : 17) : oy + g.nBoardHeight + 2;
        char number[8];
        // The number comes from the logical column, so it travels with its point when the display
        // is mirrored. Row 0 runs from 13 to 24 and row 1 from 12 down to 1.
        std::snprintf(number, sizeof number, "%d", row == 0 ? column + 13 : 12 - column);
        SetBoardFont(smallText ? 5 : 8, smallText ? 10 : 16);
        HGDIOBJ oldFont = SelectObject(target, m_font.m_hObject);
        ShadowedText(target, number, RECT{x, y, x + w, y + g.nBorder}, DT_CENTER | DT_NOCLIP);
        SelectObject(target, oldFont);
      }

      // Swapping colours changes only which bitmap set an owner gets; the owners in the cells stay
      // as they are.
      const bool red = cell.owner == (m_bSwapColors ? 2 : 1);
      HDC setDC = red ? redDC : blackDC;
      if (mode == 3) {
        // The cell is drawn afresh over the board, the vacated place included.
        // Every slot is covered before any is drawn: on a stack taller than
        // five the higher layers overlap the lower ones, and covering only the
        // first five left the picked checker's image behind.
        for (int k = 0; k <= cell.count; ++k) {
          POINT slot{};
          SlotPosition(row, column, k, &slot);
          // The board bitmap begins at the board's own corner, so the source point goes without
          // the origin that the target needs.
          BitBlt(target, slot.x + ox, slot.y + oy, w, w, boardDC, slot.x, slot.y, SRCCOPY);
        }
      }
      for (int k = 0; k < cell.count; ++k) {
        POINT slot{};
        SlotPosition(row, column, k, &slot);
        const int x = slot.x + ox;
        const int y = slot.y + oy;
        // The mask half of the bitmap, at x = w, first blacks out the checker's shape and keeps
        // what surrounds it. The image half is then merged into that hole, so the order cannot be
        // turned round.
        BitBlt(target, x, y, w, w, setDC, w, 0, SRCAND);
        BitBlt(target, x, y, w, w, setDC, 0, 0, SRCPAINT);
        // Only the last checker drawn carries the count, and on the board only once a second layer
        // begins: five checkers end at k = 4 and show none, six end at k = 5 and show "6". The
        // tray shows it from the first checker.
        if (k == cell.count - 1 && (k >= 5 || column == 13)) {
          char count[8];
          std::snprintf(count, sizeof count, "%d", cell.count);
          SetBoardFont(smallText ? 5 : 8, smallText ? 10 : 16);
          HGDIOBJ oldFont = SelectObject(target, m_font.m_hObject);
          SetTextColor(target, red ? kBlack : kWhite);
          RECT square{x, y, x + w, y + w};
          DrawText(target, count, -1, &square, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
          SelectObject(target, oldFont);
        }
      }
    }
  }
}

void CBackGammonGame::DrawPipCount(HDC target, int colour, int x, int y) {
  const CString white = GameText(IDS_WHITE);
  const CString black = GameText(IDS_BLACK);
  const int longest = std::max(white.GetLength(), black.GetLength());
  char name[64];
  std::snprintf(name, sizeof name, "%s:", colour == 1 ? static_cast<const char*>(white)
                                                       : static_cast<const char*>(black));
  SetBoardFont(8, 16);
  HGDIOBJ oldFont = SelectObject(target, m_font.m_hObject);
  SetBkMode(target, TRANSPARENT);
  // Both lines reserve room for the longer of the two names, at ten pixels a letter, so the
  // figures of the two colours end in one column.
  const int nameRight = x + 10 * longest + 10;
  ShadowedText(target, name, RECT{x, y, nameRight, y + 20}, DT_LEFT | DT_NOCLIP);
  // The label follows the colour on screen while the pips belong to a player, so with swapped
  // colours colour 1 shows the count of player 2.
  const int player = m_bSwapColors ? 3 - colour : colour;
  char pips[16];
  std::snprintf(pips, sizeof pips, "%i", PipCount(player));
  ShadowedText(target, pips, RECT{nameRight, y, nameRight + 40, y + 20}, DT_RIGHT | DT_NOCLIP);
  SelectObject(target, oldFont);
}

void CBackGammonGame::PlaceDice() {
  const BoardGeometry& g = m_geometry[m_nSizeIndex];
  const int w = g.nCheckerSize;
  for (int i = 0; i < 2; ++i) {
    CDieSprite& die = m_die[i];
    // Dice of owner 1 lie in the left half and the others in the right; 3 * w further on is the
    // middle of the half's six points.
    const int half = die.m_nOwner == 1 ? g.nFrameWidth : g.nBoardWidth - g.nFrameWidth - 6 * w;
    // The shifts put die 0 left and die 1 right of that middle. With a die size of 40 they start
    // at -44 and +4, which leaves a gap of 8.
    const double shift = i == 0 ? 1.1 : -0.1;
    die.m_x = half + 3 * w - static_cast<int>(shift * g.nDieSize) + m_ptOrigin.x;
    die.m_y = g.nBoardHeight / 2 - g.nDieSize / 2 + m_ptOrigin.y;
  }
}

// DrawBoard works on the off-screen picture here, and the window's DC serves only to realize the
// palette. A caller that wants the result on screen has to copy it, as UpdateBoard does.
void CBackGammonGame::RenderBoard(int mode) {
  if (m_hOffscreenDC == nullptr) return;
  HDC window = GetDC(m_hWndView);
  SelectPalette(window, m_hPalette, FALSE);
  RealizePalette(window);
  DrawBoard(m_hOffscreenDC, mode);
  ReleaseDC(m_hWndView, window);
  if (IsHumanToMove()) RedrawMoveBadges();
}

// Covers both dice in the work picture with the board, draws them anew and
// copies their squares to the window.
void CBackGammonGame::RefreshDiceSquares(HDC window, HDC work) {
  {
    MemoryDC boardDC(work, m_hBoardBitmap[m_nSizeIndex]);
    m_die[1].RestoreBackground(work, boardDC, TRUE, m_ptOrigin.x, m_ptOrigin.y);
    m_die[0].RestoreBackground(work, boardDC, TRUE, m_ptOrigin.x, m_ptOrigin.y);
  }
  m_die[1].Draw(work, m_bSwapColors);
  m_die[0].Draw(work, m_bSwapColors);
  // The work picture and the window share coordinates, so no origin is passed, unlike the copies
  // from the board bitmap above.
  m_die[1].RestoreBackground(window, work, FALSE, 0, 0);
  m_die[0].RestoreBackground(window, work, FALSE, 0, 0);
}

// The off-screen picture holds the board without the moving checker, and the work picture is where
// the checker is added. Each pass takes the clean squares from the first, draws on the second and
// copies the result to the window.
void CBackGammonGame::UpdateBoard() {
  // Before the view has loaded the graphics there is nothing to draw with. An
  // origin of 0 is an ordinary place for a board in a narrow window.
  if (m_hOffscreenDC == nullptr) return;
  PlaceDice();
  HDC window = GetDC(m_hWndView);
  SelectPalette(window, m_hPalette, FALSE);
  RealizePalette(window);
  MemoryDC work(window, m_hWorkBitmap);
  const bool rolling = m_die[0].m_bRolling || m_die[1].m_bRolling;

  if (m_bBoardDirty || m_sprite.m_bActive || m_bRepaint || rolling) {
    const BoardGeometry& g = m_geometry[m_nSizeIndex];
    if (m_bBoardDirty) {
      DrawBoard(work, 1);
      // The fresh board also becomes the clean picture, from which the squares under the moving
      // checker are restored later.
      BitBlt(m_hOffscreenDC, m_ptOrigin.x, m_ptOrigin.y, g.nTotalWidth, g.nBoardHeight, work,
             m_ptOrigin.x, m_ptOrigin.y, SRCCOPY);
      BitBlt(window, 0, 0, m_sizeBlit.cx, m_sizeBlit.cy, work, 0, 0, SRCCOPY);
      m_sprite.RestoreBackground(work, m_hOffscreenDC);
      m_bBoardDirty = 0;
    }
    if (m_sprite.m_bActive) {
      const int size = m_sprite.m_nSize;
      // The checker's previous square is cleaned before the new one is drawn, or the checker would
      // leave a trail in the work picture.
      BitBlt(work, m_sprite.m_xPrev, m_sprite.m_yPrev, size, size, m_hOffscreenDC, m_sprite.m_xPrev,
             m_sprite.m_yPrev, SRCCOPY);
      m_sprite.RestoreBackground(work, m_hOffscreenDC);
      m_sprite.Draw(work, m_bSwapColors);
      m_sprite.RestoreBackground(window, work);
    } else if (rolling) {
      RefreshDiceSquares(window, work);
    }
    if (m_bRepaint) {
      RenderBoard(1);
      BitBlt(window, 0, 0, m_sizeBlit.cx, m_sizeBlit.cy, m_hOffscreenDC, 0, 0, SRCCOPY);
      m_bRepaint = 0;
      UpdateStatusBar();
    }
  }
  ReleaseDC(m_hWndView, window);
}

void CBackGammonGame::RedrawDice() {
  // The dice get their places even when there are no graphics to draw them with yet.
  PlaceDice();
  if (m_hOffscreenDC == nullptr) return;
  HDC window = GetDC(m_hWndView);
  SelectPalette(window, m_hPalette, FALSE);
  RealizePalette(window);
  MemoryDC work(window, m_hWorkBitmap);
  RefreshDiceSquares(window, work);
  ReleaseDC(m_hWndView, window);
}
