#pragma once
// The framework's application object: the one instance, its main window, the
// message loop with its idle time and message filter, the document templates
// and the recent-file list, and the profile functions over QSettings.
//
//   class CMyApp : public CWinApp {
//    public:
//     CMyApp() { AddCommandHandler(ID_FILE_NEW, &CWinApp::OnFileNew); }
//     BOOL InitInstance() override;  // templates, ProcessShellCommand, ...
//   };
//   CMyApp theApp;
//   int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
//
// Settings live in one INI file per registry key, $XDG_CONFIG_HOME/<key>.ini
// (e.g. ~/.config/Quessel Software.ini), standing for the registry's
// HKEY_CURRENT_USER\Software\<key>. A value's key there is
// <profile>/<section>/<entry>, the profile's and the section's backslashes
// becoming nested groups ("Vostrelle1\Backgammon" lies inside "Vostrelle1").
#include <functional>
#include <memory>
#include <vector>

#include "platform/afx/cmd_target.h"
#include "platform/afx/cstring.h"
#include "platform/afx/window_structs.h"
#include "platform/core/win_types.h"
#include "platform/core/win_user_constants.h"

class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class CWnd;
class QSettings;

class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(const char* appName = nullptr);
  ~CWinApp() override;

  // FALSE ends the program before the message loop.
  virtual BOOL InitInstance() { return TRUE; }
  // The message loop: without a main window it ends at once. Returns ExitInstance's result.
  virtual int Run();
  // Writes the recent-file list and the settings; the exit code.
  virtual int ExitInstance();
  // lCount 0 or less: the update handlers of the main frame's toolbar buttons
  // run. TRUE asks for another call with lCount + 1.
  virtual BOOL OnIdle(LONG lCount);
  // Every key and mouse button message first (see message_filter.h). The
  // default asks the window it is for and the windows around it; TRUE eats it.
  virtual BOOL PreTranslateMessage(MSG* pMsg);

  // The application owns the template from then on.
  void AddDocTemplate(CDocTemplate* pTemplate);
  const std::vector<CDocTemplate*>& GetDocTemplates() const { return m_templates; }
  // The template that takes the file best opens it (the open document's file
  // is only brought forward when the template says it is already open).
  virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
  // A new document from the (first) template.
  void OnFileNew();
  // The file prompt, then OpenDocumentFile.
  void OnFileOpen();
  // Closes the main window (its OnClose asks what it asks).
  void OnAppExit();
  BOOL SaveAllModified();
  void CloseAllDocuments(BOOL bEndSession);
  void HideApplication();
  // The file prompt of the framework; fileName is the first name and the result.
  virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                CDocTemplate* pTemplate);

  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  // A new document, or the file named; FALSE when that fails.
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

  // The recent-file list ("Recent File List", File1..FileN) and the preview
  // page count ("Settings", "PreviewPages"), read now and written at exit.
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  void SaveStdProfileSettings();
  virtual void AddToRecentFileList(LPCSTR lpszPathName);
  const std::vector<CString>& GetRecentFiles() const { return m_recentFiles; }

  // +1 begins a wait cursor, -1 ends one, 0 shows it again.
  void DoWaitCursor(int nCode);

  // The platform's own look serves for the controls.
  BOOL Enable3dControlsStatic() { return TRUE; }
  // The file type is registered by the program's installed desktop files, as
  // this platform expects, not at run time.
  void EnableShellOpen() {}
  void RegisterShellFileTypes(BOOL /*bCompat*/ = FALSE) {}
  // The help file (m_pszHelpFilePath) in the help viewer: HELP_CONTENTS opens
  // it at its contents page. A file that cannot be read is reported by name.
  virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
  // Replaces m_pszHelpFilePath by a copy of the path.
  void SetHelpFilePath(const char* path);

  // Settings go under Software\<key>; the profile name becomes the application's name.
  void SetRegistryKey(const char* registryKey);
  void SetRegistryKey(UINT idRegistryKey);

  // A missing value gives the default. A value is read as text by AfxParseInt.
  UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
  BOOL WriteProfileInt(const char* section, const char* entry, int value);
  CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
  // A null value removes the entry; a null entry removes the whole section.
  BOOL WriteProfileString(const char* section, const char* entry, const char* value);

  // Every profile read and write, in order, as it happens (tests watch the
  // order of start-up and shut-down here). Empty: nobody watches.
  using ProfileWatcher = std::function<void(BOOL bWrite, const char* section, const char* entry)>;
  static void SetProfileWatcher(ProfileWatcher watcher);

  // Writes pending settings to the file. Also done from the event loop now and
  // then and when the application object is destroyed; readers through this
  // object see every write at once.
  void FlushProfile();

  CWnd* m_pMainWnd = nullptr;
  // How the first main window is shown (SW_HIDE keeps it hidden); -1 once used.
  int m_nCmdShow = SW_SHOWNORMAL;
  // The arguments after the program's name.
  std::vector<CString> m_args;
  const char* m_pszExeName = nullptr;      // owned (malloc'd): the program's file name without extension
  const char* m_pszAppName = nullptr;      // owned (malloc'd)
  const char* m_pszRegistryKey = nullptr;  // owned (malloc'd)
  const char* m_pszProfileName = nullptr;  // owned (malloc'd); replaced by the application at run time
  // owned (malloc'd): the help file, by default the program's path with
  // ".html"; the application puts its own at start-up.
  const char* m_pszHelpFilePath = nullptr;

 private:
  QSettings& Settings();

  std::unique_ptr<QSettings> m_settings;
  std::vector<CDocTemplate*> m_templates;
  std::vector<CString> m_recentFiles;
  UINT m_nMaxMRU = 0;
  int m_nNumPreviewPages = 0;
  friend void AfxPostQuitMessage(int nExitCode);
  friend int AfxWinMain(int& argc, char** argv);
  int m_nExitCode = 0;
  BOOL m_bInRun = FALSE;
  BOOL m_bQuitPending = FALSE;
};

// Runs the application object: makes the Qt application when there is none,
// then InitInstance and Run. Returns the exit code.
int AfxWinMain(int& argc, char** argv);
// Ends the message loop with the code, once control is back in it.
void AfxPostQuitMessage(int nExitCode);

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The application's title: the application's name, or the string AFX_IDS_APP_TITLE.
const char* AfxGetAppName();

// Text to number as the profile reads it: the leading number (leading blanks,
// a sign, digits; no digits give 0), saturated at 0xFFFFFFFF above and at
// INT_MIN below, so 4294967295 and anything larger read as -1.
int AfxParseInt(const char* text);
