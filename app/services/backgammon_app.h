#pragma once
// The application object's members that the game and the sound rely on: the
// one document and the one view, and the two registry profiles.
#include "platform/afx/cstring.h"
#include "platform/afx/win_app.h"

class CBackGammonDoc;
class CBackGammonView;

class CBackGammonApp : public CWinApp {
 public:
  CBackGammonApp();

  // Set by the document's constructor, cleared by its destructor.
  CBackGammonDoc* m_pDoc = nullptr;
  // Set by the view's constructor, never cleared.
  CBackGammonView* m_pView = nullptr;

  // The game profile (string 366): in force at all times but while the sound
  // settings are read or written.
  void UseGameProfile();
  // The family profile one level up (string 370), for the sound settings.
  void UseFamilyProfile();
  // Replaces the profile name by a copy of the name.
  void SetProfileName(CString name);
};

// The running application object, or null before it exists.
CBackGammonApp* GetBackGammonApp();
