#include "app/services/backgammon_app.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr UINT kGameProfileId = 366;
constexpr UINT kFamilyProfileId = 370;
}  // namespace

CBackGammonApp::CBackGammonApp() = default;

void CBackGammonApp::UseGameProfile() {
  CString name;
  name.LoadString(kGameProfileId);
  SetProfileName(name);
}

void CBackGammonApp::UseFamilyProfile() {
  CString name;
  name.LoadString(kFamilyProfileId);
  SetProfileName(name);
}

void CBackGammonApp::SetProfileName(CString name) {
  std::free(const_cast<char*>(m_pszProfileName));
  m_pszProfileName = ::strdup(name.GetString());
}

CBackGammonApp* GetBackGammonApp() { return static_cast<CBackGammonApp*>(AfxGetApp()); }
