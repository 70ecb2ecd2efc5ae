// The players and the target in the status bar, and the names and places
// the game's texts and notices use.
#include <cstdio>

#include "game/backgammon_game.h"
#include "game/game_text.h"
#include "platform/wnd/screen.h"

CString CBackGammonGame::ColourName(int player) const {
  // The inequality works as an exclusive or: with colours swapped, player 2 gives false != true
  // and is white, player 1 black.
  const bool white = (player == 1) != (m_bSwapColors != 0);
  return GameText(white ? IDS_WHITE : IDS_BLACK);
}

POINT CBackGammonGame::ViewScreenPoint(int dx, int dy) const {
  // A size index out of range falls back to entry 0 instead of reading outside the table.
  const BoardGeometry& g = m_geometry[IsSizeIndex(m_nSizeIndex) ? m_nSizeIndex : 0];
  POINT at{g.nBoardWidth / 2 + m_ptOrigin.x + dx, g.nBoardHeight / 2 + m_ptOrigin.y + dy};
  ClientToScreen(m_hWndView, &at);
  return at;
}

BOOL CBackGammonGame::WriteStatusPanes() {
  static const UINT kKinds[] = {IDS_KIND_HUMAN, IDS_KIND_COMPUTER, IDS_KIND_NETWORK};
  // Slot 0 stays empty so that player and pane numbers index the texts directly.
  char texts[4][128] = {};
  for (int player = 1; player <= 2; ++player) {
    const int kind = m_match.m_nPlayerKind[player];
    const CString kindName =
        kind >= kHumanPlayer && kind <= kNetworkPlayer ? GameText(kKinds[kind - kHumanPlayer]) : CString("");
    std::snprintf(texts[player], sizeof texts[player], "%s %s: %d", static_cast<const char*>(ColourName(player)),
                  static_cast<const char*>(kindName), m_match.m_nScore[player]);
  }
  std::snprintf(texts[3], sizeof texts[3], "%s: %d", static_cast<const char*>(GameText(IDS_TARGET_IS)),
                m_nTotalGamePoints);
  BOOL changed = FALSE;
  for (int pane = 1; pane <= 3; ++pane) {
    Host().SetStatusText(texts[pane], pane);
    // Compared before the next line overwrites the old text, or no change would ever be reported.
    if (m_strStatusPanes[pane] != texts[pane]) changed = TRUE;
    m_strStatusPanes[pane] = texts[pane];
  }
  return changed;
}

void CBackGammonGame::UpdateStatusBar() {
  WriteStatusPanes();
  // Set whether or not a pane changed: the result of WriteStatusPanes is ignored here.
  m_bBoardDirty = 1;
  UpdateBoard();
}
