/*
 * Passes the settings' reads and writes on to the application object, which is looked up anew on
 * each call, so nothing is cached here.
 */
#include "game/profile_access.h"

#include "platform/afx/win_app.h"

int ProfileGetInt(const char* section, const char* entry, int defaultValue) {
  CWinApp* app = AfxGetApp();
  // MFC returns this value unsigned; the cast brings a stored -1 back as -1.
  return app == nullptr ? defaultValue : static_cast<int>(app->GetProfileInt(section, entry, defaultValue));
}

CString ProfileGetString(const char* section, const char* entry, const char* defaultValue) {
  CWinApp* app = AfxGetApp();
  return app == nullptr ? CString(defaultValue) : app->GetProfileString(section, entry, defaultValue);
}

void ProfileWriteInt(const char* section, const char* entry, int value) {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(section, entry, value);
}

void ProfileWriteString(const char* section, const char* entry, const char* value) {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileString(section, entry, value);
}
