#include "app/backgammon_doc.h"

#include "app/services/backgammon_app.h"

IMPLEMENT_SERIAL(CBackGammonDoc, CDocument, VERSIONABLE_SCHEMA | 1)

void DocumentGameHost::SetModified() { m_doc.SetModifiedFlag(TRUE); }

void DocumentGameHost::UpdateIdle() {
  if (CWinApp* app = AfxGetApp()) app->OnIdle(-1);
}

void DocumentGameHost::PlayDie1() { m_doc.m_SoundManager.PlayDie1(); }
void DocumentGameHost::PlayDie2() { m_doc.m_SoundManager.PlayDie2(); }
void DocumentGameHost::PlayStone() { m_doc.m_SoundManager.PlayStone(); }

CBackGammonDoc::CBackGammonDoc() : m_host(*this), m_Game(m_host), m_SoundManager(GetBackGammonApp()) {
  if (CBackGammonApp* app = GetBackGammonApp()) app->m_pDoc = this;
}

CBackGammonDoc::~CBackGammonDoc() {
  if (CBackGammonApp* app = GetBackGammonApp(); app != nullptr && app->m_pDoc == this) app->m_pDoc = nullptr;
}
