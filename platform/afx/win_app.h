#pragma once
// The framework's application object: the one instance, its main window and the
// profile functions over QSettings.
//
// Settings live in one INI file per registry key, $XDG_CONFIG_HOME/<key>.ini
// (e.g. ~/.config/Quessel Software.ini), standing for the registry's
// HKEY_CURRENT_USER\Software\<key>. A value's key there is
// <profile>/<section>/<entry>, the profile's and the section's backslashes
// becoming nested groups ("Vostrelle1\Backgammon" lies inside "Vostrelle1").
#include <memory>

#include "platform/afx/cstring.h"
#include "platform/core/win_types.h"

class CWnd;
class QSettings;

class CWinApp {
 public:
  explicit CWinApp(const char* appName = nullptr);
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // Settings go under Software\<key>; the profile name becomes the application's name.
  void SetRegistryKey(const char* registryKey);
  void SetRegistryKey(UINT idRegistryKey);

  // A missing value gives the default. A value is read as text by AfxParseInt.
  UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
  BOOL WriteProfileInt(const char* section, const char* entry, int value);
  CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
  // A null value removes the entry; a null entry removes the whole section.
  BOOL WriteProfileString(const char* section, const char* entry, const char* value);

  // Writes pending settings to the file. Also done from the event loop now and
  // then and when the application object is destroyed; readers through this
  // object see every write at once.
  void FlushProfile();

  CWnd* m_pMainWnd = nullptr;
  const char* m_pszAppName = nullptr;      // owned (malloc'd)
  const char* m_pszRegistryKey = nullptr;  // owned (malloc'd)
  const char* m_pszProfileName = nullptr;  // owned (malloc'd); replaced by the application at run time

 private:
  QSettings& Settings();

  std::unique_ptr<QSettings> m_settings;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The application's title: the application's name, or string 57344.
const char* AfxGetAppName();

// Text to number as the profile reads it: the leading number (leading blanks,
// a sign, digits; no digits give 0), saturated at 0xFFFFFFFF above and at
// INT_MIN below, so 4294967295 and anything larger read as -1.
int AfxParseInt(const char* text);
