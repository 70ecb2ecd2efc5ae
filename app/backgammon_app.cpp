/*
 * Brings the program up and writes its settings when the desktop session ends. InitInstance works
 * in order: string table and commands, weights check, profile, document template, then the shell
 * command, after which the document and the main frame are looked for in m_pDoc and m_pMainWnd.
 * The profile name is shared state, and the name set last decides where settings are read and
 * written.
 */
#include "app/backgammon_app.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <cstdlib>
#include <cstring>

#include "app/about_dlg.h"
#include "app/backgammon_doc.h"
#include "app/backgammon_doc_template.h"
#include "app/help_file.h"
#include "app/view/backgammon_view.h"
#include "app/main_frame.h"
#include "app/splash_window.h"
#include "app/weights_check.h"
#include "platform/afx/command_line.h"
#include "platform/crt/data_roots.h"
#include "res/command_table.h"
#include "res/string_table.h"

CBackGammonApp::CBackGammonApp() {
  AddCommandHandler(ID_FILE_NEW, &CWinApp::OnFileNew);
  AddCommandHandler(ID_APP_ABOUT, &CBackGammonApp::OnAppAbout);
}

CBackGammonApp::~CBackGammonApp() = default;

BOOL CBackGammonApp::InitInstance() {
  res::RegisterStringTable();
  res::RegisterMainFrameCommands();
  // Before anything that a missing weights file could later throw away.
  if (!CheckWeightsFile()) {
    AfxPostQuitMessage(1);
    return FALSE;
  }

  SetHelpFilePath(FindHelpContents(crt::DataRoots()).string().c_str());

  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  CSplashWindow::EnableSplash(cmdInfo.m_bShowSplash);
  Enable3dControlsStatic();
  SetRegistryKey(IDS_REGISTRY_KEY);
  // In MFC SetRegistryKey sets a profile name of its own, so the game profile is put in force
  // after it.
  UseGameProfile();
  LoadStdProfileSettings(4);
  UseGameProfile();

  auto* docTemplate = new CBackGammonDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CBackGammonDoc),
                                                 RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CBackGammonView));
  AddDocTemplate(docTemplate);
  // Read before the shell command can open anything, because the file prompts and DoSave build
  // their names from these strings.
  docTemplate->GetDocString(m_strDefaultExt, CDocTemplate::filterExt);
  docTemplate->GetDocString(m_strFilterName, CDocTemplate::filterName);

  EnableShellOpen();
  RegisterShellFileTypes(FALSE);
  // The frame that the shell command creates starts hidden; it is shown further down, unless a
  // splash window is up.
  m_nCmdShow = SW_HIDE;

  CCommandLineInfo shellCmd;
  ParseCommandLine(shellCmd);
  CSplashWindow::EnableSplash(shellCmd.m_bShowSplash);
  if (!ProcessShellCommand(shellCmd)) {
    AfxPostQuitMessage(1);
    return FALSE;
  }

  auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
  if (frame != nullptr && (!CSplashWindow::s_bEnabled || CSplashWindow::s_pSplashWnd == nullptr)) {
    // Always normally, at the chosen size.
    if (!frame->RestoreWindowPlacement()) frame->ShowWindow(SW_SHOWNORMAL);
    frame->UpdateWindow();
  }
  if (m_pMainWnd != nullptr) m_pMainWnd->DragAcceptFiles(TRUE);
  if (m_pDoc != nullptr) m_pDoc->m_SoundManager.Init(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr);

  // The cast gives null for an application object without a GUI, and then nothing is connected.
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QObject::connect(gui, &QGuiApplication::commitDataRequest, gui, [this](QSessionManager&) { SaveSessionSettings(); });
  }
  return TRUE;
}

BOOL CBackGammonApp::PreTranslateMessage(MSG* pMsg) {
  if (CSplashWindow::FilterAppMessage(pMsg)) return TRUE;
  return CWinApp::PreTranslateMessage(pMsg);
}

void CBackGammonApp::OnAppAbout() {
  CAboutDlg aboutDlg;
  aboutDlg.DoModal();
}

void CBackGammonApp::SaveSessionSettings() {
  if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd)) {
    frame->SaveBarState(CMainFrame::kBarStateName);
    frame->SaveWindowPlacement();
  }
  if (m_pDoc != nullptr) {
    m_pDoc->m_SoundManager.SaveSettings();
    m_pDoc->m_Game.SaveSettings();
  }
  // The flush comes last, after the frame, the sounds and the game have written their values.
  SaveStdProfileSettings();
  FlushProfile();
}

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
  // The name is strdup's memory, hence free. The parameter is a separate copy, so it stays valid
  // even when it was made from the name released here.
  std::free(const_cast<char*>(m_pszProfileName));
  m_pszProfileName = ::strdup(name.GetString());
}

// The unchecked cast holds because the program's application object, theApp, is a CBackGammonApp;
// a null pointer stays null.
CBackGammonApp* GetBackGammonApp() { return static_cast<CBackGammonApp*>(AfxGetApp()); }
