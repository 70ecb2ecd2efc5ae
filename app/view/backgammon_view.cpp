/*
 * Turns window messages and menu commands into calls on the game, which is fetched through
 * DocumentGame in each handler and tested for null before use. Mouse presses and keys act at a
 * pointer position in client coordinates; the key handler moves the real cursor along, so both
 * kinds of input work from the same spot. A checker in the hand ties several handlers together: it
 * holds the mouse capture, hides the cursor and blocks the three menu commands. The two dialogs
 * run with m_bPaused set, and it is cleared again on each way out.
 */
#include "app/view/backgammon_view.h"

#include <QGuiApplication>

#include <ctime>

#include "app/backgammon_doc.h"
#include "app/game_settings_dlg.h"
#include "app/new_game_dlg.h"
#include "app/backgammon_app.h"
#include "app/view/view_cursor.h"
#include "game/backgammon_game.h"
#include "platform/crt/crt.h"
#include "platform/wnd/cursor.h"
#include "res/command_table.h"
#include "res/string_table.h"

IMPLEMENT_DYNCREATE(CBackGammonView, CView)

CBackGammonView::CBackGammonView() {
  if (CBackGammonApp* app = GetBackGammonApp()) app->m_pView = this;
  SetDoubleClick(DoubleClick::asDoubleClick);
  AddCommandHandler(ID_FILE_NEW, &CBackGammonView::OnFileNew);
  AddCommandHandler(ID_GAME_HINT, &CBackGammonView::OnHint);
  AddCommandHandler(ID_OPTIONS_GAME_SETTINGS, &CBackGammonView::OnGameSettings);
}

int CBackGammonView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Seeds the crt generator, which the engine's DecideTake also draws from; two starts within the
  // same second get the same sequence.
  crt::srand(static_cast<unsigned>(std::time(nullptr)));
  if (CView::OnCreate(lpCreateStruct) == -1) return -1;
  if (CBackGammonGame* game = DocumentGame()) {
    // Needs m_hWnd, so it can only follow the base class's OnCreate.
    game->LoadGraphics(m_hWnd, nullptr);
    game->m_bPaused = 0;
  }
  SetTimer(kIdleWakeTimer, kIdleWakePeriodMs, nullptr);
  return 0;
}

void CBackGammonView::OnPaint() {
  // Constructed even without a game: CPaintDC validates the update region, and without that
  // WM_PAINT would keep coming.
  CPaintDC dc(this);
  if (CBackGammonGame* game = DocumentGame()) {
    game->m_bRepaint = 1;
    game->UpdateBoard();
  }
}

void CBackGammonView::OnSize(UINT, int cx, int cy) {
  // Leaves 60 pixels of the width and 40 of the height outside the board: a client area of 800 x
  // 600 gives 740 x 560.
  if (CBackGammonGame* game = DocumentGame()) game->LayoutBoard(cx - 60, cy - 40);
}

void CBackGammonView::OnLButtonDown(UINT, CPoint point) {
  CBackGammonGame* game = DocumentGame();
  if (game == nullptr) return;
  if (game->m_match.m_bGameOver) {
    CString question;
    question.LoadString(IDS_NO_GAME_IN_PROGRESS);
    if (MessageBox(question, AfxGetAppName(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // Only an unfinished match goes on to its next game; a finished match or a free game starts
    // anew through OnFileNew.
    if (game->m_match.m_bMatchInProgress && game->m_bIsPointGame) {
      // The document's Next Game, as the menu would ask it.
      OnCmdMsg(ID_FILE_NEXT_GAME, CN_COMMAND, nullptr, nullptr);
    } else {
      OnFileNew();
    }
    return;
  }
  // The dice are tested first and end the handling, so a press on a die never reaches the cube or
  // the checkers.
  if (game->m_die[0].HitTest(point.x, point.y) || game->m_die[1].HitTest(point.x, point.y)) {
    game->OnDiceClick(point.x, point.y);
    return;
  }
  game->OnCubeClick(point.x, point.y);
  game->BeginBoardDrag(point.x, point.y);
  // Column 0 means the press hit no column; cube and drag have seen it by then, each judging the
  // point for itself.
  if (game->ColumnFromPoint(point.x, point.y) != 0) game->OnBoardClick(point.x, point.y);
}

void CBackGammonView::OnLButtonUp(UINT, CPoint point) {
  if (CBackGammonGame* game = DocumentGame()) {
    game->EndBoardDrag(point.x, point.y);
    game->DropCarried();
  }
  ReleaseCapture();
}

void CBackGammonView::OnMouseMove(UINT, CPoint point) {
  if (CBackGammonGame* game = DocumentGame()) game->OnMouseMove(point.x, point.y);
}

void CBackGammonView::OnRButtonDown(UINT, CPoint) {
  CBackGammonGame* game = DocumentGame();
  if (game == nullptr || game->m_match.m_bGameOver || game->IsDiceRolling()) return;
  // The opening roll is let through separately, since it may be due when IsHumanToMove is false.
  if (game->IsHumanToMove() || game->m_bOpeningRoll) game->RollOrEndTurn();
}

void CBackGammonView::OnKeyDown(UINT nChar, UINT, UINT) {
  CBackGammonGame* game = DocumentGame();
  if (game == nullptr) return;
  // Keys without an action leave the pointer where it is (Shift and Ctrl
  // come before every accelerator).
  switch (nChar) {
    case VK_RETURN: case VK_SPACE: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
      break;
    default:
      return;
  }
  POINT point{};
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  // The arrow handlers get the point by address and may change it, so it is converted back and
  // given to the cursor at the end.
  game->MoveKeyCursor(&point, 0);
  const CGameHistory& history = game->m_history;
  switch (nChar) {
    case VK_RETURN:
      game->OnKeyClick(&point);
      break;
    case VK_SPACE:
      if (!game->m_match.m_bGameOver && game->IsHumanToMove()) game->RollOrEndTurn();
      break;
    case VK_PRIOR:
      // Taking back needs an earlier position: with m_nCurrent at 1 the key does nothing.
      if (history.m_nCurrent > 1 && game->IsHumanToMove() && !game->IsDiceRolling() &&
          !game->m_match.m_diceRoll.m_bRollPending) {
        game->TakeBack();
      }
      break;
    case VK_NEXT:
      // Replay needs moves ahead of the current one: at 3 of 5 it runs, at 5 of 5 it does not.
      if (history.m_nCurrent < history.m_nLastMove && !game->IsComputerToMove() && !game->IsDiceRolling()) {
        game->Replay();
      }
      break;
    case VK_LEFT: game->OnArrowLeft(&point); break;
    case VK_UP: game->OnArrowUp(&point); break;
    case VK_RIGHT: game->OnArrowRight(&point); break;
    case VK_DOWN: game->OnArrowDown(&point); break;
    default: break;
  }
  ClientToScreen(&point);
  ::SetCursorPos(point.x, point.y);
  // A checker carried from the keyboard held the mouse; once it is down and
  // no button is held, the mouse is free for the menus again.
  if (!game->IsCarrying() && ::GetCapture() == m_hWnd && QGuiApplication::mouseButtons() == Qt::NoButton) {
    ReleaseCapture();
  }
}

BOOL CBackGammonView::OnSetCursor(CWnd*, UINT nHitTest, UINT) {
  CBackGammonGame* game = DocumentGame();
  if (game == nullptr) {
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return FALSE;
  }
  const ViewCursor choice = ChooseViewCursor(*game, nHitTest);
  if (choice.capture) SetCapture();
  ::SetCursor(choice.cursor != nullptr ? LoadCursor(nullptr, choice.cursor) : nullptr);
  return choice.result;
}

bool CBackGammonView::OffersToSave(const CBackGammonGame& game) const {
  const CMatch& match = game.m_match;
  // A point game ignores m_bGameOver and looks at the match: with a target of 5, scores of 4 and 3
  // still offer, 5 and 3 do not.
  if (!game.m_bIsPointGame) return !match.m_bGameOver && game.IsHumanToMove();
  const int target = game.m_nTotalGamePoints;
  return !match.m_bMatchOver && match.m_nScore[1] < target && match.m_nScore[2] < target && game.IsHumanToMove();
}

void CBackGammonView::OnFileNew() {
  CBackGammonGame* game = DocumentGame();
  // A new game waits until the checker in the player's hand is put down.
  if (game == nullptr || game->IsCarrying()) return;
  CDocument* doc = GetDocument();
  // SaveModified asks the user, so it comes last in the test; a cancelled save keeps the present
  // game.
  if (doc != nullptr && OffersToSave(*game) && !doc->SaveModified()) return;

  CNewGameDlg dlg(this);
  // Index 2 is Black and index 1 White, here and when the answers are stored.
  dlg.m_nBlack = game->m_match.m_nPlayerKind[2];
  dlg.m_nWhite = game->m_match.m_nPlayerKind[1];
  game->m_bPaused = 1;
  if (dlg.DoModal() != IDOK) {
    game->m_bPaused = 0;
    return;
  }
  game->m_match.m_nPlayerKind[2] = dlg.m_nBlack;
  game->m_match.m_nPlayerKind[1] = dlg.m_nWhite;
  if (game->m_bIsPointGame) game->m_bAutomaticDoubling = 0;
  game->m_nFlags |= kNewGameCommandFlag;
  // A game between two computers leaves the document's modified flag as it was.
  if (game->m_match.m_nGameMode != kTwoComputers && doc != nullptr) doc->SetModifiedFlag();
  game->m_bPaused = 0;
  if (game->m_bIsPointGame) {
    game->NewMatch();
  } else {
    game->NewGame();
  }
}

void CBackGammonView::OnHint() {
  CBackGammonGame* game = DocumentGame();
  if (game == nullptr || game->IsCarrying()) return;
  ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
  game->OnHint();
}

void CBackGammonView::OnGameSettings() {
  CBackGammonGame* game = DocumentGame();
  // "FreeGame" may change here, which would strand a checker in the hand.
  if (game == nullptr || game->IsCarrying()) return;
  CGameSettingsDlg dlg(this);
  // Every field must be filled from the game here, because all are copied back even after Cancel;
  // one left out would overwrite its setting with the dialog's default.
  dlg.m_nAnimationSpeed = game->m_nAnimationSpeed;
  dlg.m_nComputerSpeed = game->m_nComputerSpeed;
  dlg.m_bAnimationDisabled = game->m_bAnimationDisabled;
  dlg.m_bAutomaticReroll = game->m_bAutomaticReroll;
  dlg.m_bAutomaticDoubling = game->m_bAutomaticDoubling;
  dlg.m_bDoublingEnabled = game->m_bDoublingEnabled;
  dlg.m_bCrawfordRule = game->m_bCrawfordRule;
  dlg.m_bFreeGame = game->m_bFreeGame;
  game->m_bPaused = 1;
  dlg.DoModal();
  game->m_bPaused = 0;
  // Back whichever way the dialog ended.
  game->m_nAnimationSpeed = dlg.m_nAnimationSpeed;
  game->m_nComputerSpeed = dlg.m_nComputerSpeed;
  game->m_bAnimationDisabled = dlg.m_bAnimationDisabled;
  game->m_bAutomaticReroll = dlg.m_bAutomaticReroll;
  game->m_bAutomaticDoubling = dlg.m_bAutomaticDoubling;
  game->m_bDoublingEnabled = dlg.m_bDoublingEnabled;
  game->m_bCrawfordRule = dlg.m_bCrawfordRule;
  game->m_bFreeGame = dlg.m_bFreeGame;
}
