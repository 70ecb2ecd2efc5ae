/*
 * Switches the settings between two profiles by loading a name from the string table and replacing
 * the framework's copy.
 */
#include "app/services/backgammon_app.h"

#include <cstdlib>
#include <cstring>

#include "res/string_table.h"

void CBackGammonApp::UseGameProfile() {
  CString name;
  name.LoadString(IDS_GAME_PROFILE);
  SetProfileName(name);
}

void CBackGammonApp::UseFamilyProfile() {
  CString name;
  name.LoadString(IDS_FAMILY_PROFILE);
  SetProfileName(name);
}

void CBackGammonApp::SetProfileName(CString name) {
  // The old name must be null or come from malloc.
  std::free(const_cast<char*>(m_pszProfileName));
  m_pszProfileName = ::strdup(name.GetString());
}

CBackGammonApp* GetBackGammonApp() { return static_cast<CBackGammonApp*>(AfxGetApp()); }
