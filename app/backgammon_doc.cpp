#include "app/backgammon_doc.h"

#include "app/main_frame.h"
#include "app/backgammon_app.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/framework_strings.h"

IMPLEMENT_SERIAL(CBackGammonDoc, CDocument, VERSIONABLE_SCHEMA | kSavedGameSchema)

CBackGammonGame* DocumentGame() {
  CBackGammonApp* app = GetBackGammonApp();
  return app != nullptr && app->m_pDoc != nullptr ? &app->m_pDoc->m_Game : nullptr;
}

CBackGammonDoc::CBackGammonDoc() : m_host(*this), m_Game(m_host), m_SoundManager(GetBackGammonApp()) {
  MapCommands();
  if (CBackGammonApp* app = GetBackGammonApp()) app->m_pDoc = this;
}

CBackGammonDoc::~CBackGammonDoc() {
  if (CBackGammonApp* app = GetBackGammonApp(); app != nullptr && app->m_pDoc == this) app->m_pDoc = nullptr;
}

void CBackGammonDoc::Serialize(CArchive& ar) {
  if (ar.IsLoading()) {
    LoadSavedGame(ar, RUNTIME_CLASS(CBackGammonDoc), m_Game);
  } else {
    StoreSavedGame(ar, RUNTIME_CLASS(CBackGammonDoc), m_Game);
  }
}

BOOL CBackGammonDoc::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
  CString name = lpszPathName != nullptr ? CString(lpszPathName) : CString();
  if (name.IsEmpty()) {
    name = m_strTitle.IsEmpty() ? AfxFrameworkString(AFX_IDS_UNTITLED) : m_strTitle;
    if (!CMainFrame::PromptFileName(name, AFX_IDS_SAVEFILE, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE)) {
      return FALSE;
    }
  }
  const CBackGammonApp* app = GetBackGammonApp();
  name = WithExtension(name, app != nullptr ? app->m_strDefaultExt : CString());
  // A save offered while a checker is in the hand (the program is closing,
  // say) puts it back first, so that the file holds every checker.
  if (m_Game.IsCarrying()) m_Game.ReturnCarried();
  // The file is replaced only by a complete save: a failure (already
  // reported) leaves the old one as it was, and nothing is deleted.
  if (!OnSaveDocument(name)) return FALSE;
  if (bReplace) SetPathName(name);
  return TRUE;
}
