// The application's message loop, idle time, message filter and help.
#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstring>
#include <memory>

#include "platform/afx/afx_message_box.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/framework_strings.h"
#include "platform/afx/idle.h"
#include "platform/afx/message_filter.h"
#include "platform/afx/win_app.h"
#include "platform/wnd/help_viewer.h"

int CWinApp::Run() {
  afx::InstallMessageFilter();
  afx::StartIdleProcessing();
  // The program ends when it says so, not when its last window closes.
  QApplication::setQuitOnLastWindowClosed(false);
  // m_bInRun is still FALSE here, so this only marks the quit as pending with code 0, and the
  // branch below skips the event loop.
  if (m_pMainWnd == nullptr) AfxPostQuitMessage(0);
  if (m_bQuitPending) {
    m_bQuitPending = FALSE;
  } else {
    m_bInRun = TRUE;
    m_nExitCode = QApplication::exec();
    m_bInRun = FALSE;
  }
  return ExitInstance();
}

int CWinApp::ExitInstance() {
  // The list goes into the settings first, so that the flush carries it to the file.
  SaveStdProfileSettings();
  FlushProfile();
  return m_nExitCode;
}

BOOL CWinApp::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) frame->OnIdleUpdateCmdUI();
  }
  // A count of 0 asks for a call with 1, which ends the round; the toolbar update runs only in the
  // first.
  return lCount < 1 ? TRUE : FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  if (pMsg == nullptr) return FALSE;
  // The search starts at the message's own window and climbs through its parents; the first TRUE
  // stops it, so the windows further out are not asked about an eaten message.
  for (CWnd* w = CWnd::FromHandle(pMsg->hwnd); w != nullptr; w = w->GetParent()) {
    if (w->PreTranslateMessage(pMsg)) return TRUE;
  }
  return FALSE;
}

void CWinApp::DoWaitCursor(int nCode) {
  if (nCode > 0) {
    BeginWaitCursor();
  } else if (nCode < 0) {
    EndWaitCursor();
  } else {
    RestoreWaitCursor();
  }
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
  const CWnd* owner = AfxGetMainWnd();
  const char* file = m_pszHelpFilePath != nullptr ? m_pszHelpFilePath : "";
  if (::WinHelp(owner != nullptr ? owner->GetSafeHwnd() : nullptr, file, nCmd, dwData) || nCmd == HELP_QUIT) return;
  CString text;
  AfxFormatString1(text, AFX_IDP_FAILED_TO_LAUNCH_HELP, file);
  AfxMessageBox(text, MB_OK);
}

void AfxPostQuitMessage(int nExitCode) {
  CWinApp* app = AfxGetApp();
  if (qApp == nullptr || app == nullptr) return;
  if (!app->m_bInRun) {
    // The loop has not started: Run ends at once. (Qt's own quit would also
    // end every later modal loop at once.)
    app->m_bQuitPending = TRUE;
    app->m_nExitCode = nExitCode;
    return;
  }
  // The zero timer lets the calling handler return before the exit takes effect, and the code is
  // captured by value because this call has ended by then.
  QTimer::singleShot(0, qApp, [nExitCode] { QCoreApplication::exit(nExitCode); });
}

int AfxWinMain(int& argc, char** argv) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return -1;
  std::unique_ptr<QApplication> own;
  // QApplication takes its own options out of argv, so the arguments are read only after it
  // exists.
  if (qApp == nullptr) own = std::make_unique<QApplication>(argc, argv);
  app->m_args.clear();
  const QStringList args = QCoreApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i) app->m_args.emplace_back(args[i].toUtf8().toStdString());
  std::free(const_cast<char*>(app->m_pszExeName));
  app->m_pszExeName = ::strdup(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toUtf8().constData());
  const QFileInfo exe(QCoreApplication::applicationFilePath());
  app->SetHelpFilePath((exe.absolutePath() + u'/' + exe.completeBaseName() + QStringLiteral(".html")).toUtf8().constData());
  // Installed before InitInstance so that windows it shows already have their keys and clicks
  // filtered; the call in Run then adds nothing.
  afx::InstallMessageFilter();
  if (!app->InitInstance()) {
    if (app->m_pMainWnd != nullptr) app->m_pMainWnd->DestroyWindow();
    // The result is m_nExitCode, which is 0 unless a quit was posted with another code.
    return app->ExitInstance();
  }
  return app->Run();
}
