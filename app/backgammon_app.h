#pragma once
// The application object: the one document and the one view, the two
// registry profiles, the file type's extension and filter name, the start-up
// and the About command.
#include "platform/afx/cstring.h"
#include "platform/afx/win_app.h"
#include "sound/sound_host.h"

class CBackGammonDoc;
class CBackGammonView;

class CBackGammonApp : public CWinApp, public CSoundHost {
 public:
  CBackGammonApp();
  ~CBackGammonApp() override;

  BOOL InitInstance() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Set by the document's constructor, cleared by its destructor.
  CBackGammonDoc* m_pDoc = nullptr;
  // Set by the view's constructor, never cleared.
  CBackGammonView* m_pView = nullptr;
  // The document template's filter extension (".vbackgammon") and filter name,
  // read by InitInstance for the file prompts.
  CString m_strDefaultExt;
  CString m_strFilterName;

  // The game profile (IDS_GAME_PROFILE): in force at all times but while the sound
  // settings are read or written.
  void UseGameProfile() override;
  // The family profile one level up (IDS_FAMILY_PROFILE), for the sound settings.
  void UseFamilyProfile() override;
  // Replaces the profile name by a copy of the name.
  void SetProfileName(CString name);

  void BeginWaitCursor() override { CWinApp::BeginWaitCursor(); }
  void EndWaitCursor() override { CWinApp::EndWaitCursor(); }

  // Help, About: the About box.
  void OnAppAbout();
  // Writes what the end of the program writes, without asking anything: the
  // desktop session is ending.
  void SaveSessionSettings();
};

// The running application object, or null before it exists.
CBackGammonApp* GetBackGammonApp();
