// The players and the target in the status bar, and the names and places
// the game's texts and notices use.
#include <cstdio>

#include "game/backgammon_game.h"
#include "game/game_text.h"
#include "platform/wnd/screen.h"

CString CBackGammonGame::ColourName(int player) const {
  const bool white = (player == 1) != (m_bSwapColors != 0);
  return GameText(white ? IDS_WHITE : IDS_BLACK);
}

POINT CBackGammonGame::ViewScreenPoint(int dx, int dy) const {
  const BoardGeometry& g = m_geometry[IsSizeIndex(m_nSizeIndex) ? m_nSizeIndex : 0];
  POINT at{g.nBoardWidth / 2 + m_ptOrigin.x + dx, g.nBoardHeight / 2 + m_ptOrigin.y + dy};
  ClientToScreen(m_hWndView, &at);
  return at;
}

void CBackGammonGame::UpdateStatusBar() {
  static const UINT kKinds[] = {IDS_KIND_HUMAN, IDS_KIND_COMPUTER, IDS_KIND_NETWORK};
  for (int player = 1; player <= 2; ++player) {
    const int kind = m_match.m_nPlayerKind[player];
    const CString kindName = kind >= 1 && kind <= 3 ? GameText(kKinds[kind - 1]) : CString("");
    char text[128];
    std::snprintf(text, sizeof text, "%s %s: %d", static_cast<const char*>(ColourName(player)),
                  static_cast<const char*>(kindName), m_match.m_nScore[player]);
    Host().SetStatusText(text, player);
  }
  char target[64];
  std::snprintf(target, sizeof target, "%s: %d", static_cast<const char*>(GameText(IDS_TARGET_IS)),
                m_nTotalGamePoints);
  Host().SetStatusText(target, 3);
  m_bBoardDirty = 1;
  UpdateBoard();
}
