#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>

#include <filesystem>

#include "platform/afx/idle.h"
#include "platform/wnd/cursor.h"
#include "tests/platform/afx_stack.h"

namespace {

using namespace afxtest;

class AfxApp : public AfxStack {
 protected:
  QAction* Button(UINT id) { return frame_->CommandAction(id); }
};

TEST_F(AfxApp, OnIdleUpdatesTheToolbarAtOnceWhenTheProgramAsks) {
  app_->OnIdle(0);
  EXPECT_TRUE(Button(kCmdDoc)->isEnabled());
  EXPECT_FALSE(Button(kCmdNobody)->isEnabled());
  Enabled()[kCmdDoc] = FALSE;
  app_->OnIdle(-1);
  EXPECT_FALSE(Button(kCmdDoc)->isEnabled());
  EXPECT_EQ(app_->OnIdle(0), TRUE);  // asks once more
  EXPECT_EQ(app_->OnIdle(1), FALSE);
}

TEST_F(AfxApp, IdleTimeComesAtItsPaceAfterInputAndNeverInsideAModalLoop) {
  // At most about ten passes a second while nothing happens.
  long before = afx::IdlePassCount();
  QElapsedTimer waited;
  waited.start();
  Pump(1000);
  const long paced = afx::IdlePassCount() - before;
  EXPECT_GE(paced, 1);
  // A busy machine may stretch the wait; the pace holds over what really passed.
  EXPECT_LE(paced, waited.elapsed() / 100 + 2);

  // Soon after input, without waiting for the pace.
  Pump();
  before = afx::IdlePassCount();
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QCoreApplication::sendEvent(view_->GetWidget(), &key);
  QCoreApplication::processEvents();
  // The input's own pass; the pace's timer may fall due in the same moment.
  EXPECT_GE(afx::IdlePassCount(), before + 1);
  EXPECT_LE(afx::IdlePassCount(), before + 2);

  // A dialog's own loop: no idle passes while it is up.
  QDialog box;
  long during = -1;
  QTimer::singleShot(0, &box, [&] { before = afx::IdlePassCount(); });
  QTimer::singleShot(450, &box, [&] {
    during = afx::IdlePassCount() - before;
    box.accept();
  });
  box.exec();
  EXPECT_EQ(during, 0);
}

TEST_F(AfxApp, TheFilterSeesKeysAndButtonsFirstForTheWindowTheyAreFor) {
  std::vector<MSG> seen;
  app_->m_filter = [&seen](MSG* m) {
    seen.push_back(*m);
    return m->message == WM_KEYDOWN ? TRUE : FALSE;  // eat key presses
  };
  ClearLog();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QCoreApplication::sendEvent(view_->GetWidget(), &press);
  EXPECT_TRUE(Log().empty());  // eaten: the view never saw it
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].message, WM_KEYDOWN);
  EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(VK_SPACE));
  EXPECT_EQ(seen[0].hwnd, view_->GetSafeHwnd());
  // The same event object again (Qt reuses them): a new message, not the old one passed on.
  QCoreApplication::sendEvent(view_->GetWidget(), &press);
  EXPECT_EQ(seen.size(), 2u);

  // A press on a toolbar button is for the toolbar, in its coordinates.
  auto* bar = qobject_cast<QToolBar*>(frame_->m_wndToolBar.GetWidget());
  QWidget* button = bar->widgetForAction(frame_->CommandAction(kCmdView));
  ASSERT_NE(button, nullptr);
  seen.clear();
  const QPoint at(3, 4);
  QMouseEvent click(QEvent::MouseButtonPress, QPointF(at), button->mapToGlobal(QPointF(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(button, &click);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(seen[0].hwnd, frame_->m_wndToolBar.GetSafeHwnd());
  const QPoint inBar = button->mapTo(bar, at);
  EXPECT_EQ(seen[0].lParam, MAKELPARAM(static_cast<WORD>(inBar.x()), static_cast<WORD>(inBar.y())));
  app_->m_filter = nullptr;
}

TEST_F(AfxApp, WaitCursorsAreCountedAndRestoreTheCursorAfterTheLast) {
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  {
    CWaitCursor outer;
    EXPECT_EQ(afx::WaitCursorCount(), 1);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
    app_->BeginWaitCursor();
    SetCursor(LoadCursor(nullptr, IDC_CROSS));  // a box replaced it
    app_->DoWaitCursor(0);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
    app_->EndWaitCursor();
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));  // one still open
  }
  EXPECT_EQ(afx::WaitCursorCount(), 0);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
  app_->EndWaitCursor();  // one too many: nothing
  EXPECT_EQ(afx::WaitCursorCount(), 0);
}

TEST_F(AfxApp, TheRecentFileListIsReadAtStartAndWrittenAtExit) {
  app_->WriteProfileString("Recent File List", nullptr, nullptr);
  app_->WriteProfileString("Recent File List", "File1", "/a/one.tgame");
  app_->WriteProfileString("Recent File List", "File2", "/a/two.tgame");
  app_->WriteProfileString("Recent File List", "File4", "/a/four.tgame");
  app_->LoadStdProfileSettings(4);
  EXPECT_EQ(app_->GetRecentFiles(),
            (std::vector<CString>{"/a/one.tgame", "/a/two.tgame", "/a/four.tgame"}));
  app_->AddToRecentFileList("/a/two.tgame");  // moves to the top
  app_->AddToRecentFileList("/a/five.tgame");
  app_->AddToRecentFileList("/a/six.tgame");  // the oldest falls off
  EXPECT_EQ(app_->GetRecentFiles(),
            (std::vector<CString>{"/a/six.tgame", "/a/five.tgame", "/a/two.tgame", "/a/one.tgame"}));
  app_->SaveStdProfileSettings();
  EXPECT_EQ(app_->GetProfileString("Recent File List", "File1", ""), "/a/six.tgame");
  EXPECT_EQ(app_->GetProfileString("Recent File List", "File4", ""), "/a/one.tgame");
  EXPECT_EQ(app_->GetProfileString("Settings", "PreviewPages", "none"), "none");
}

TEST_F(AfxApp, RunEndsWhenTheMainWindowClosesOrTheProgramQuits) {
  QTimer::singleShot(20, [this] { AfxPostQuitMessage(3); });
  EXPECT_EQ(app_->Run(), 3);
  EXPECT_NE(app_->m_pMainWnd, nullptr);

  AnswerBoxes(IDNO);
  QTimer::singleShot(20, [this] { app_->OnAppExit(); });
  EXPECT_EQ(app_->Run(), 0);
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
  EXPECT_TRUE(Logged("doc:deleted"));
}

TEST_F(AfxApp, TheShellCommandMakesANewDocumentOrOpensTheFileNamed) {
  app_->CloseAllDocuments(FALSE);
  ASSERT_EQ(app_->m_pMainWnd, nullptr);
  CCommandLineInfo missing;
  app_->m_args = {(testenv::FreshDir() / "none.tgame").string()};
  app_->ParseCommandLine(missing);
  ASSERT_EQ(missing.m_nShellCommand, CCommandLineInfo::FileOpen);
  EXPECT_FALSE(app_->ProcessShellCommand(missing));
  EXPECT_EQ(asked_.back().text, "Failed to open document.");
  EXPECT_EQ(app_->m_pMainWnd, nullptr);

  CCommandLineInfo plain;
  app_->m_args.clear();
  app_->ParseCommandLine(plain);
  EXPECT_TRUE(app_->ProcessShellCommand(plain));
  EXPECT_NE(app_->m_pMainWnd, nullptr);
}

}  // namespace
