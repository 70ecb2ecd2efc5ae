// The end of a game: scored as its result times the cube (or the cube for a
// refused double), announced, then in a match the next game or the end of the
// match.
#include <cstdio>

#include "engine/engine.h"
#include "game/backgammon_game.h"
#include "game/game_text.h"
#include "platform/core/win_user_constants.h"
#include "platform/wnd/window_timers.h"

void CBackGammonGame::EndGame(int reason) {
  m_bPaused = 1;
  CMatch& match = m_match;
  const int points =
      reason == kEndBorneOff ? static_cast<int>(GetGameResult(PositionOf(1))) * match.m_nCubeValue : match.m_nCubeValue;
  match.AddPoints(points);

  const CString caption = GameText(IDS_END_OF_GAME);
  const CString winner = ColourName(match.m_nWinner);
  char text[512];
  std::snprintf(text, sizeof text, "%s %s : %d\n\n%s : %d   %s : %d\n\n%s : %d", winner.GetString(),
                GameText(IDS_WINS_BY).GetString(), points, ColourName(1).GetString(), match.m_nScore[1],
                ColourName(2).GetString(), match.m_nScore[2], GameText(IDS_TARGET_IS).GetString(),
                m_nTotalGamePoints);
  if (match.m_nGameMode != kTwoComputers) {
    KillTimer(m_hWndView, kDiceTimer);
    Host().MessageBox(m_hWndView, text, caption, MB_OK);
  }
  m_bPaused = 0;
  if (!m_bIsPointGame) return;

  // The match's own target decides, as it decided the match-over flag.
  if (match.LeadScore() < match.m_nTarget) {
    const bool next = match.m_nGameMode == kTwoComputers ||
                      Host().MessageBox(m_hWndView, GameText(IDS_NEXT_GAME), caption, MB_YESNO) == IDYES;
    if (next) {
      m_bRollAgain = 1;
      NewGame();
      // The next game's opening roll rolls by itself, however this game ended.
      RollDice();
    }
    return;
  }
  const CString session = GameText(IDS_END_OF_SESSION);
  char end[256];
  std::snprintf(end, sizeof end, "%s\n %s %s.", session.GetString(), GameText(IDS_WINNER_IS).GetString(),
                winner.GetString());
  Host().MessageBox(m_hWndView, end, session, MB_OK);
  match.m_bMatchOver = 1;
  match.m_bMatchInProgress = 0;
}
