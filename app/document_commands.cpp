// The document's commands of the main menu (IDR_MAINFRAME) and when each is enabled.
#include "app/backgammon_doc.h"
#include "app/game_command_rules.h"
#include "app/main_frame.h"
#include "app/backgammon_app.h"
#include "app/view/backgammon_view.h"
#include "platform/afx/afx_message_box.h"
#include "res/command_table.h"

namespace {

// Null when there is no main window or it is of another class; both callers below test for that.
CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

void SetScreenSize(int index) {
  if (CMainFrame* frame = MainFrame()) frame->SetScreenSize(index);
}

// Enabled when the display holds the size; checked when the window has it.
void UpdateScreenSize(CCmdUI* pCmdUI, int index) {
  // Cleared first, so that a size the display cannot hold is left unchecked as well as disabled.
  // If the largest index is 1, the item for index 2 stops at the early return, while those for 0
  // and 1 are enabled.
  pCmdUI->SetCheck(0);
  if (CMainFrame::GetMaxScreenSize() < index) {
    pCmdUI->Enable(FALSE);
    return;
  }
  pCmdUI->Enable(TRUE);
  if (const CMainFrame* frame = MainFrame()) pCmdUI->SetCheck(frame->GetScreenSize() == index ? 1 : 0);
}

}  // namespace

// Several ids get an update handler and no command handler: the command runs in another object
// (ID_FILE_OPEN in the main frame, for one), but whether it may run depends on the game held here.
// Commands with the same condition share one handler, as Save and Save As do.
void CBackGammonDoc::MapCommands() {
  AddUpdateHandler(ID_FILE_NEW, &CBackGammonDoc::OnUpdateFileNew);
  AddCommandHandler(ID_FILE_NEXT_GAME, &CBackGammonDoc::OnNextGame);
  AddUpdateHandler(ID_FILE_NEXT_GAME, &CBackGammonDoc::OnUpdateNextGame);
  AddUpdateHandler(ID_FILE_OPEN, &CBackGammonDoc::OnUpdateFileOpen);
  AddUpdateHandler(ID_FILE_SAVE, &CBackGammonDoc::OnUpdateFileSave);
  AddUpdateHandler(ID_FILE_SAVE_AS, &CBackGammonDoc::OnUpdateFileSave);
  AddCommandHandler(ID_GAME_GO_TO_START, &CBackGammonDoc::OnGoToStart);
  AddCommandHandler(ID_GAME_TAKE_BACK, &CBackGammonDoc::OnTakeBack);
  AddCommandHandler(ID_GAME_REPLAY, &CBackGammonDoc::OnReplay);
  AddCommandHandler(ID_GAME_GO_TO_END, &CBackGammonDoc::OnGoToEnd);
  AddUpdateHandler(ID_GAME_GO_TO_START, &CBackGammonDoc::OnUpdateGoBack);
  AddUpdateHandler(ID_GAME_TAKE_BACK, &CBackGammonDoc::OnUpdateGoBack);
  AddUpdateHandler(ID_GAME_REPLAY, &CBackGammonDoc::OnUpdateGoForward);
  AddUpdateHandler(ID_GAME_GO_TO_END, &CBackGammonDoc::OnUpdateGoForward);
  AddCommandHandler(ID_GAME_DOUBLE, &CBackGammonDoc::OnDouble);
  AddUpdateHandler(ID_GAME_DOUBLE, &CBackGammonDoc::OnUpdateDouble);
  AddUpdateHandler(ID_GAME_HINT, &CBackGammonDoc::OnUpdateHint);
  AddUpdateHandler(ID_OPTIONS_GAME_SETTINGS, &CBackGammonDoc::OnUpdateGameSettings);
  AddCommandHandler(ID_OPTIONS_SOUND_SETTINGS, &CBackGammonDoc::OnSoundSettings);
  AddCommandHandler(ID_VIEW_SCREEN_SIZE_1024, &CBackGammonDoc::OnScreenSize1024);
  AddCommandHandler(ID_VIEW_SCREEN_SIZE_800, &CBackGammonDoc::OnScreenSize800);
  AddCommandHandler(ID_VIEW_SCREEN_SIZE_640, &CBackGammonDoc::OnScreenSize640);
  AddUpdateHandler(ID_VIEW_SCREEN_SIZE_1024, &CBackGammonDoc::OnUpdateScreenSize1024);
  AddUpdateHandler(ID_VIEW_SCREEN_SIZE_800, &CBackGammonDoc::OnUpdateScreenSize800);
  AddUpdateHandler(ID_VIEW_SCREEN_SIZE_640, &CBackGammonDoc::OnUpdateScreenSize640);
  AddCommandHandler(ID_HELP_ONLINE_HELP, &CBackGammonDoc::OnOnlineHelp);
  AddUpdateHandler(ID_HELP_ONLINE_HELP, &CBackGammonDoc::OnUpdateOnlineHelp);
}

void CBackGammonDoc::OnUpdateFileNew(CCmdUI* pCmdUI) {
  pCmdUI->Enable(command_rules::CanReplaceGame(m_Game));
  // The state stays as it is. While no game is in progress the panes are
  // written at every idle update; the board is drawn again only when they changed.
  if (m_Game.m_match.m_bGameOver && m_Game.WriteStatusPanes()) {
    m_Game.m_bBoardDirty = 1;
    m_Game.UpdateBoard();
  }
}

// A point game without a match in progress has no next game, and a carried checker blocks the
// command too. When m_bIsPointGame is 0 the first test lets the call through whatever the match
// flag says. A finished game is replaced without a question.
void CBackGammonDoc::OnNextGame() {
  CMatch& match = m_Game.m_match;
  if (m_Game.m_bIsPointGame && !match.m_bMatchInProgress) return;
  if (m_Game.IsCarrying()) return;
  if (!match.m_bGameOver) {
    CBackGammonApp* app = GetBackGammonApp();
    CWnd* owner = app != nullptr ? static_cast<CWnd*>(app->m_pView) : nullptr;
    // The view owns the question when there is one; otherwise AfxMessageBox asks it, without the
    // caption.
    const int answer = owner != nullptr ? owner->MessageBox("End the game in Progress?", "Game in Progress", MB_YESNO)
                                        : AfxMessageBox("End the game in Progress?", MB_YESNO);
    // Anything but Yes leaves the game in progress untouched.
    if (answer != IDYES) return;
  }
  m_Game.NewGame();
}

void CBackGammonDoc::OnUpdateNextGame(CCmdUI* pCmdUI) { pCmdUI->Enable(command_rules::CanStartNextGame(m_Game)); }
void CBackGammonDoc::OnUpdateFileOpen(CCmdUI* pCmdUI) { pCmdUI->Enable(command_rules::CanReplaceGame(m_Game)); }
// Serves both Save and Save As, which are greyed while a checker is carried, the dice roll, a roll
// is pending or no human is to move.
void CBackGammonDoc::OnUpdateFileSave(CCmdUI* pCmdUI) { pCmdUI->Enable(command_rules::CanSave(m_Game)); }

// The four history commands test nothing here; the two update handlers below keep them disabled
// when there is no move to go to.
void CBackGammonDoc::OnGoToStart() { m_Game.GoToStart(); }
void CBackGammonDoc::OnTakeBack() { m_Game.TakeBack(); }
void CBackGammonDoc::OnReplay() { m_Game.Replay(); }
void CBackGammonDoc::OnGoToEnd() { m_Game.GoToEnd(); }
// Greyed while m_nCurrent is 1 or less. From 2 on it opens if no checker is carried and either the
// game is over or a human is to move with no roll running or pending.
void CBackGammonDoc::OnUpdateGoBack(CCmdUI* pCmdUI) { pCmdUI->Enable(command_rules::CanGoBack(m_Game)); }
// With m_nCurrent and m_nLastMove both 5 nothing lies ahead and the items are grey; at 4 of 5 they
// can open.
void CBackGammonDoc::OnUpdateGoForward(CCmdUI* pCmdUI) { pCmdUI->Enable(command_rules::CanGoForward(m_Game)); }

void CBackGammonDoc::OnDouble() { m_Game.OnDouble(); }
void CBackGammonDoc::OnUpdateDouble(CCmdUI* pCmdUI) { pCmdUI->Enable(command_rules::CanDouble(m_Game)); }
// This is more than a question: CanHint takes the game non-const, because asking IsAllUsed brings
// the roll's flag up to date.
void CBackGammonDoc::OnUpdateHint(CCmdUI* pCmdUI) { pCmdUI->Enable(command_rules::CanHint(m_Game)); }
// The dialog may turn "FreeGame" off under a checker in the hand.
void CBackGammonDoc::OnUpdateGameSettings(CCmdUI* pCmdUI) { pCmdUI->Enable(command_rules::CanReplaceGame(m_Game)); }

void CBackGammonDoc::OnSoundSettings() { m_SoundManager.DoSoundSettings(); }
// The indexes run from the smallest size, 0 for 640, to the largest, 2 for 1024, and must match
// those of GetScreenSize and GetMaxScreenSize.
void CBackGammonDoc::OnScreenSize1024() { SetScreenSize(2); }
void CBackGammonDoc::OnScreenSize800() { SetScreenSize(1); }
void CBackGammonDoc::OnScreenSize640() { SetScreenSize(0); }
void CBackGammonDoc::OnUpdateScreenSize1024(CCmdUI* pCmdUI) { UpdateScreenSize(pCmdUI, 2); }
void CBackGammonDoc::OnUpdateScreenSize800(CCmdUI* pCmdUI) { UpdateScreenSize(pCmdUI, 1); }
void CBackGammonDoc::OnUpdateScreenSize640(CCmdUI* pCmdUI) { UpdateScreenSize(pCmdUI, 0); }

void CBackGammonDoc::OnOnlineHelp() {
  // The contents command needs no data, hence the 0; the help file's path was set in InitInstance.
  if (CWinApp* app = AfxGetApp()) app->WinHelp(0, HELP_CONTENTS);
}
// The help changes nothing in the game: open to it even with a checker in the hand.
void CBackGammonDoc::OnUpdateOnlineHelp(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
