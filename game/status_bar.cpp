// The players and the target in the status bar.
#include <cstdio>

#include "game/backgammon_game.h"
#include "game/game_text.h"

void CBackGammonGame::UpdateStatusBar() {
  const CString white = GameText(IDS_WHITE);
  const CString black = GameText(IDS_BLACK);
  static const UINT kKinds[] = {IDS_KIND_HUMAN, IDS_KIND_COMPUTER, IDS_KIND_NETWORK};
  for (int player = 1; player <= 2; ++player) {
    const bool isWhite = (player == 1) != (m_bSwapColors != 0);
    const int kind = m_match.m_nPlayerKind[player];
    const CString kindName = kind >= 1 && kind <= 3 ? GameText(kKinds[kind - 1]) : CString("");
    char text[128];
    std::snprintf(text, sizeof text, "%s %s: %d", static_cast<const char*>(isWhite ? white : black),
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
