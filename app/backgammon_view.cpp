/*
 * Connects the board's window to the game held by the document: creation loads the graphics,
 * painting and sizing are passed on to the game, and two commands run dialogs over its settings.
 * The view keeps no game state of its own and fetches the document anew in each handler, doing
 * nothing or failing creation when there is none. Both dialogs follow one pattern: copy the values
 * in, pause the game, run, resume, copy the values back.
 */
#include "app/backgammon_view.h"

#include <ctime>

#include "app/backgammon_doc.h"
#include "app/game_settings_dlg.h"
#include "app/new_game_dlg.h"
#include "app/services/backgammon_app.h"
#include "platform/afx/dc.h"
#include "platform/crt/crt.h"
#include "res/command_table.h"

IMPLEMENT_DYNCREATE(CBackGammonView, CView)

CBackGammonView::CBackGammonView() {
  // Lets the document find the view through the application, as OnNextGame does for the owner of
  // its message box.
  if (CBackGammonApp* app = GetBackGammonApp()) app->m_pView = this;
  AddCommandHandler(ID_FILE_NEW, &CBackGammonView::OnFileNew);
  AddCommandHandler(ID_OPTIONS_GAME_SETTINGS, &CBackGammonView::OnGameSettings);
}

CBackGammonDoc* CBackGammonView::GetDocument() const { return static_cast<CBackGammonDoc*>(m_pDocument); }

int CBackGammonView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  crt::srand(static_cast<unsigned>(std::time(nullptr)));
  // The base call must succeed before LoadGraphics and SetTimer, which work on the finished
  // window; -1 makes the framework give up the creation.
  if (CView::OnCreate(lpCreateStruct) == -1) return -1;
  CBackGammonDoc* doc = GetDocument();
  if (doc == nullptr) return -1;
  doc->m_Game.LoadGraphics(m_hWnd, nullptr);
  doc->m_Game.m_bPaused = 0;
  SetTimer(kIdleTimerId, 2000, nullptr);
  return 0;
}

void CBackGammonView::OnPaint() {
  // Constructed even though nothing draws through it by name: it begins and ends the paint cycle,
  // and without that the window would stay invalid and be asked to paint again and again.
  CPaintDC dc(this);
  if (CBackGammonDoc* doc = GetDocument()) {
    doc->m_Game.m_bRepaint = 1;
    doc->m_Game.UpdateBoard();
  }
}

// Claims the background as erased, so the window is not filled before the board is drawn and does
// not flicker.
BOOL CBackGammonView::OnEraseBkgnd(CDC*) { return TRUE; }

void CBackGammonView::OnSize(UINT, int cx, int cy) {
  // Leaves 60 pixels of the width and 40 of the height out of the layout: a client area of 800 by
  // 600 gives the board 740 by 560.
  if (CBackGammonDoc* doc = GetDocument()) doc->m_Game.LayoutBoard(cx - 60, cy - 40);
}

void CBackGammonView::OnFileNew() {
  CBackGammonDoc* doc = GetDocument();
  if (doc == nullptr) return;
  CBackGammonGame& game = doc->m_Game;
  CNewGameDlg dlg(this);
  // The kinds are indexed by player number, not by the order in the dialog: Black is 2 and White
  // is 1.
  dlg.m_nBlack = game.m_match.m_nPlayerKind[2];
  dlg.m_nWhite = game.m_match.m_nPlayerKind[1];
  game.m_bPaused = 1;
  const INT_PTR result = dlg.DoModal();
  game.m_bPaused = 0;
  // Leaves before anything is copied back, so a cancelled dialog changes neither the players nor
  // the running game.
  if (result != IDOK) return;
  game.m_match.m_nPlayerKind[2] = dlg.m_nBlack;
  game.m_match.m_nPlayerKind[1] = dlg.m_nWhite;
  if (game.m_bIsPointGame) game.m_bAutomaticDoubling = 0;
  game.m_nFlags |= 0x200;
  if (game.m_match.m_nGameMode != 3) doc->SetModifiedFlag(TRUE);
  // A point game begins a whole match; otherwise just a single game is started.
  if (game.m_bIsPointGame) {
    game.NewMatch();
  } else {
    game.NewGame();
  }
}

void CBackGammonView::OnGameSettings() {
  CBackGammonDoc* doc = GetDocument();
  if (doc == nullptr) return;
  CBackGammonGame& game = doc->m_Game;
  CGameSettingsDlg dlg(this);
  dlg.m_nAnimationSpeed = game.m_nAnimationSpeed;
  dlg.m_nComputerSpeed = game.m_nComputerSpeed;
  dlg.m_bAnimationDisabled = game.m_bAnimationDisabled;
  dlg.m_bAutomaticReroll = game.m_bAutomaticReroll;
  dlg.m_bAutomaticDoubling = game.m_bAutomaticDoubling;
  dlg.m_bDoublingEnabled = game.m_bDoublingEnabled;
  dlg.m_bCrawfordRule = game.m_bCrawfordRule;
  dlg.m_bFreeGame = game.m_bFreeGame;
  game.m_bPaused = 1;
  dlg.DoModal();
  game.m_bPaused = 0;
  // The values are copied back without looking at the result. That works for Cancel because the
  // dialog takes the speeds and the animation switch from its controls only in OnOK.
  game.m_nAnimationSpeed = dlg.m_nAnimationSpeed;
  game.m_nComputerSpeed = dlg.m_nComputerSpeed;
  game.m_bAnimationDisabled = dlg.m_bAnimationDisabled;
  game.m_bAutomaticReroll = dlg.m_bAutomaticReroll;
  game.m_bAutomaticDoubling = dlg.m_bAutomaticDoubling;
  game.m_bDoublingEnabled = dlg.m_bDoublingEnabled;
  game.m_bCrawfordRule = dlg.m_bCrawfordRule;
  game.m_bFreeGame = dlg.m_bFreeGame;
}
