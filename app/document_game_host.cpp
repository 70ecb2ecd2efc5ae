/*
 * Passes the game's requests on to the document's modified flag and sound manager, and runs the
 * application's idle work on demand.
 */
#include "app/document_game_host.h"

#include "app/backgammon_doc.h"
#include "platform/afx/win_app.h"

void DocumentGameHost::SetModified() { m_doc.SetModifiedFlag(TRUE); }

void DocumentGameHost::UpdateIdle() {
  if (CWinApp* app = AfxGetApp()) app->OnIdle(-1);
}

void DocumentGameHost::PlayDie1() { m_doc.m_SoundManager.PlayDie1(); }
void DocumentGameHost::PlayDie2() { m_doc.m_SoundManager.PlayDie2(); }
void DocumentGameHost::PlayStone() { m_doc.m_SoundManager.PlayStone(); }
