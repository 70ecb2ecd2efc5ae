#include "app/backgammon_doc.h"

#include "app/main_frame.h"
#include "platform/afx/archive.h"
#include "app/services/app_game.h"
#include "app/services/backgammon_app.h"
#include "res/command_table.h"

IMPLEMENT_SERIAL(CBackGammonDoc, CDocument, VERSIONABLE_SCHEMA | 1)

CBackGammonGame* DocumentGame() {
  CBackGammonApp* app = GetBackGammonApp();
  return app != nullptr && app->m_pDoc != nullptr ? &app->m_pDoc->m_Game : nullptr;
}

void DocumentGameHost::SetModified() { m_doc.SetModifiedFlag(TRUE); }

void DocumentGameHost::UpdateIdle() {
  if (CWinApp* app = AfxGetApp()) app->OnIdle(-1);
}

void DocumentGameHost::PlayDie1() { m_doc.m_SoundManager.PlayDie1(); }
void DocumentGameHost::PlayDie2() { m_doc.m_SoundManager.PlayDie2(); }
void DocumentGameHost::PlayStone() { m_doc.m_SoundManager.PlayStone(); }

namespace {

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

void SetScreenSize(int index) {
  if (CMainFrame* frame = MainFrame()) frame->SetScreenSize(index);
}

// Enabled when the display holds the size; checked when the window has it.
void UpdateScreenSize(CCmdUI* pCmdUI, int index) {
  pCmdUI->SetCheck(0);
  if (CMainFrame::GetMaxScreenSize() < index) {
    pCmdUI->Enable(FALSE);
    return;
  }
  pCmdUI->Enable(TRUE);
  if (const CMainFrame* frame = MainFrame()) pCmdUI->SetCheck(frame->GetScreenSize() == index ? 1 : 0);
}

}  // namespace

CBackGammonDoc::CBackGammonDoc() : m_host(*this), m_Game(m_host), m_SoundManager(GetBackGammonApp()) {
  AddUpdateHandler(ID_FILE_NEW, &CBackGammonDoc::OnUpdateFileNew);
  AddCommandHandler(ID_OPTIONS_SOUND_SETTINGS, &CBackGammonDoc::OnSoundSettings);
  AddCommandHandler(ID_VIEW_SCREEN_SIZE_1024, &CBackGammonDoc::OnScreenSize1024);
  AddCommandHandler(ID_VIEW_SCREEN_SIZE_800, &CBackGammonDoc::OnScreenSize800);
  AddCommandHandler(ID_VIEW_SCREEN_SIZE_640, &CBackGammonDoc::OnScreenSize640);
  AddUpdateHandler(ID_VIEW_SCREEN_SIZE_1024, &CBackGammonDoc::OnUpdateScreenSize1024);
  AddUpdateHandler(ID_VIEW_SCREEN_SIZE_800, &CBackGammonDoc::OnUpdateScreenSize800);
  AddUpdateHandler(ID_VIEW_SCREEN_SIZE_640, &CBackGammonDoc::OnUpdateScreenSize640);
  AddUpdateHandler(ID_HELP_ONLINE_HELP, &CBackGammonDoc::OnUpdateOnlineHelp);
  if (CBackGammonApp* app = GetBackGammonApp()) app->m_pDoc = this;
  SetAppGame(&m_Game);
}

void CBackGammonDoc::OnUpdateFileNew(CCmdUI*) {
  // The state stays as it is. While no game is in progress the panes are
  // written at every idle update; the board is drawn again only when they changed.
  if (m_Game.m_match.m_bGameOver && m_Game.WriteStatusPanes()) {
    m_Game.m_bBoardDirty = 1;
    m_Game.UpdateBoard();
  }
}

// Scratch envelope until the document's own work lands.
void CBackGammonDoc::Serialize(CArchive& ar) {
  ar.SerializeClass(RUNTIME_CLASS(CBackGammonDoc));
  if (ar.IsStoring()) {
    m_Game.Store(ar);
  } else if (ar.GetObjectSchema() == 1) {
    m_Game.Load(ar);
  }
}

void CBackGammonDoc::OnSoundSettings() { m_SoundManager.DoSoundSettings(); }
void CBackGammonDoc::OnScreenSize1024() { SetScreenSize(2); }
void CBackGammonDoc::OnScreenSize800() { SetScreenSize(1); }
void CBackGammonDoc::OnScreenSize640() { SetScreenSize(0); }
void CBackGammonDoc::OnUpdateScreenSize1024(CCmdUI* pCmdUI) { UpdateScreenSize(pCmdUI, 2); }
void CBackGammonDoc::OnUpdateScreenSize800(CCmdUI* pCmdUI) { UpdateScreenSize(pCmdUI, 1); }
void CBackGammonDoc::OnUpdateScreenSize640(CCmdUI* pCmdUI) { UpdateScreenSize(pCmdUI, 0); }
void CBackGammonDoc::OnUpdateOnlineHelp(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

CBackGammonDoc::~CBackGammonDoc() {
  if (AppGame() == &m_Game) SetAppGame(nullptr);
  if (CBackGammonApp* app = GetBackGammonApp(); app != nullptr && app->m_pDoc == this) app->m_pDoc = nullptr;
}
