// The legal-move badges: a small numbered disc on every cell the carried
// checker can reach, showing how many pips it takes to get there.
#include <cstdio>

#include "game/backgammon_game.h"
#include "game/bitmap_helpers.h"
#include "game/memory_dc.h"
#include "game/move_badges.h"
#include "platform/wnd/window_surface.h"

MoveRecord g_badgeRecords[9];
POINT g_badgeCentres[50];
BOOL g_bCarrying = FALSE;

void InitBadgeRecords() {
  for (MoveRecord& record : g_badgeRecords) record.Clear();
}

int BadgeNumber(const MoveRecord* records, int index, int die0, int die1) {
  const MoveRecord& record = records[index];
  if (record.die != 0) return record.die;
  if (die0 != die1) return die0 + die1;
  // The reachable list holds one chain per direction of trying the dice, and
  // each chain starts with a record of one die. Counting the steps within the
  // chain labels a double's cells 2, 3 and 4 times the face in both chains.
  int steps = 1;
  for (int i = index; i >= 0 && records[i].die == 0; --i) ++steps;
  return steps * die0;
}

namespace {

// A die-0 record leading to the tray is hidden when an earlier one leads there.
bool BadgeHidden(const MoveRecord* records, int index) {
  if (records[index].die != 0 || records[index].toCol != 13) return false;
  for (int i = 0; i < index; ++i) {
    if (records[i].toCol == 13) return true;
  }
  return false;
}

int RecordsInUse(const MoveRecord* records) {
  int n = 0;
  while (n < 9 && records[n].inUse != 0) ++n;
  return n;
}

// Numbers each badge on a clean copy of the picture and stamps it, masked,
// on the off-screen board and, when there is one, the window.
void StampBadges(HBITMAP been, HGDIOBJ font, HDC offscreen, HDC window, int die0, int die1) {
  MemoryDC beenDC(offscreen, been);
  const RECT imageRect{0, 0, 16, 16};
  HBITMAP clean = CopyBitmapRect(beenDC, &imageRect);
  beenDC.Select(font);
  SetTextColor(beenDC, PALETTERGB(0, 0, 0));
  SetBkMode(beenDC, TRANSPARENT);
  const int n = RecordsInUse(g_badgeRecords);
  for (int i = 0; i < n; ++i) {
    DrawBitmap(beenDC, 0, 0, clean, SRCCOPY);
    char text[8];
    std::snprintf(text, sizeof text, "%d", BadgeNumber(g_badgeRecords, i, die0, die1));
    RECT numberRect{0, 4, 16, 16};
    DrawText(beenDC, text, -1, &numberRect, DT_CENTER | DT_NOCLIP);
    if (BadgeHidden(g_badgeRecords, i)) continue;
    const int x = g_badgeCentres[i].x - 8;
    const int y = g_badgeCentres[i].y - 8;
    for (HDC target : {offscreen, window}) {
      if (target == nullptr) continue;
      BitBlt(target, x, y, 16, 16, beenDC, 17, 0, SRCAND);
      BitBlt(target, x, y, 16, 16, beenDC, 0, 0, SRCPAINT);
    }
  }
  DeleteObject(clean);
}

}  // namespace

void CBackGammonGame::DrawBadges(bool toWindow) {
  HBITMAP been =
      static_cast<HBITMAP>(LoadImageA(m_hInstance, "BEEN", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (been == nullptr) return;
  HDC window = toWindow ? GetDC(m_hWndView) : nullptr;
  StampBadges(been, m_font.m_hObject, m_hOffscreenDC, window, m_match.m_diceRoll.m_dice[0].value,
              m_match.m_diceRoll.m_dice[1].value);
  DeleteObject(been);
  if (window != nullptr) ReleaseDC(m_hWndView, window);
}

void CBackGammonGame::DrawMoveBadges() {
  SetBoardFont(5, 10);
  if (!m_bLegalMovesIndication || !g_bCarrying || m_hOffscreenDC == nullptr) return;
  MoveRecord reachable[9];
  ComputeReachableCells(reachable);
  const int w = m_geometry[m_nSizeIndex].nCheckerSize;
  for (int i = 0; i < 9; ++i) {
    g_badgeRecords[i] = reachable[i];
    if (i < RecordsInUse(reachable)) {
      CellScreenPoint(reachable[i].toRow, reachable[i].toCol, &g_badgeCentres[i]);
      if (reachable[i].toCol == 13) g_badgeCentres[i].x += w / 2;
    }
  }
  DrawBadges(true);
}

void CBackGammonGame::RedrawMoveBadges() {
  SetBoardFont(5, 10);
  if (!m_bLegalMovesIndication || !g_bCarrying || m_hOffscreenDC == nullptr) return;
  DrawBadges(false);
}
