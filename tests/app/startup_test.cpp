// The program's start-up and shut-down in their order, run in this process:
// the settings read and written, the windows shown, the sound started, and
// what a missing weights file, the desktop session's end and the quit
// question change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "app/backgammon_doc.h"
#include "app/main_frame.h"
#include "app/backgammon_app.h"
#include "app/splash_window.h"
#include "platform/afx/view.h"
#include "platform/wnd/help_viewer.h"
#include "platform/wnd/message_box.h"
#include "res/command_table.h"
#include "tests/common/test_environment.h"

namespace fs = std::filesystem;

namespace {

// What happens, in order: settings sections read and written (one line for
// a run of the same section), windows shown, questions asked.
class Journal : public QObject {
 public:
  // Recording begins with construction, so a test that makes its Journal after InitInstance sees
  // nothing of the start-up.
  Journal() {
    CWinApp::SetProfileWatcher([this](BOOL write, const char* section, const char* entry) {
      Add(std::string(write ? "write " : "read ") + section);
      // Entries are kept here one by one, while the merged lines above name just the section.
      if (write) writes.push_back(std::string(section) + "/" + entry);
    });
    qApp->installEventFilter(this);
  }
  // Both callbacks hold this object's address and are set through static or free functions, so
  // they must be cleared before it goes. The event filter needs no such step, as Qt drops a
  // destroyed filter object by itself.
  ~Journal() override {
    CWinApp::SetProfileWatcher(nullptr);
    wnd::SetMessageBoxAnswer(nullptr);
  }
  void Add(const std::string& line) {
    // Only neighbours are merged: a section that is touched again after another one gets a new
    // line, which keeps the order visible.
    if (lines.empty() || lines.back() != line) lines.push_back(line);
  }
  // Questions are answered in turn; each is noted.
  void Answer(std::vector<int> answers) {
    answers_ = std::move(answers);
    next_ = 0;
    wnd::SetMessageBoxAnswer([this](HWND, LPCSTR text, LPCSTR, UINT) {
      Add(std::string("ask ") + text);
      // A question beyond the prepared answers is cancelled rather than left waiting, and its text
      // is still in the journal, where the comparison of the lines will show it.
      return next_ < answers_.size() ? answers_[next_++] : IDCANCEL;
    });
  }
  std::vector<std::string> lines;
  std::vector<std::string> writes;

 private:
  std::vector<int> answers_;
  size_t next_ = 0;

 protected:
  // Installed on the application, this sees the events of all its widgets before they do. It
  // returns false throughout, so watching does not change what the program does.
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(watched);
    if (e->type() == QEvent::Show && w != nullptr && w->isWindow()) {
      if (w->windowFlags().testFlag(Qt::SplashScreen)) {
        Add("show splash");
      } else if (w->windowTitle().contains("Vostrelle Backgammon")) {
        CBackGammonApp* app = GetBackGammonApp();
        // The sound's state is taken at the moment the window is shown, which tells whether the
        // sounds were loaded before or after it. The pointers are tested first because a window
        // can be shown while there is no document.
        const bool sound = app != nullptr && app->m_pDoc != nullptr && app->m_pDoc->m_SoundManager.IsStoneLoaded();
        Add(std::string("show main") + (sound ? " (sound on)" : ""));
      }
    }
    return false;
  }
};

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings left by an earlier test would change what is read and where the window is placed.
    // XDG_CONFIG_HOME must be set, since getenv gives null otherwise.
    fs::remove(fs::path(std::getenv("XDG_CONFIG_HOME")) / "Quessel Software.ini");
    work_ = testenv::FreshDir("work");
    // The program looks for the weights in the current directory, so the copy has to be there, and
    // the directory entered, before a test calls InitInstance.
    fs::copy_file(fs::path(BG_SOURCE_DIR) / "data" / "GURU.BIN", work_ / "GURU.BIN");
    previous_ = fs::current_path();
    fs::current_path(work_);
    // Static, so a value left by one test would carry over to the next in the same process.
    CSplashWindow::s_nPicture = 0;
  }
  void TearDown() override {
    // A test that quits the program leaves this pointer null; the others still have their window,
    // which must go while the application object is alive.
    if (app_.m_pMainWnd != nullptr) app_.m_pMainWnd->DestroyWindow();
    fs::current_path(previous_);
  }
  // The loop until the program ends; its exit code.
  int RunToEnd() { return app_.Run(); }
  // Gives null when there is no main window, which is why tests assert on it before they go on.
  CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(app_.m_pMainWnd); }

  fs::path work_;
  fs::path previous_;
  CBackGammonApp app_;
};

TEST_F(StartUp, WithoutSplashInTheOrderOfThePartsAndTheSoundLast) {
  Journal journal;
  // With this argument InitInstance shows no splash and brings up the main window before it
  // returns.
  app_.m_args = {"-Embedding"};
  ASSERT_TRUE(app_.InitInstance());
  ASSERT_NE(app_.m_pDoc, nullptr);
  EXPECT_TRUE(app_.m_pDoc->m_SoundManager.IsStoneLoaded()) << "sounds found beside the program";
  // The last line has no "(sound on)", yet the stones' sound is loaded once InitInstance has
  // returned, so the loading comes after the window is shown.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{
                               "read Recent File List", "read Settings",       // the recent-file list
                               "read GameSettings",                            // the document: the game
                               "read Sound Settings ",                         // and the sound manager
                               "read Quessel Software-Summary",                // the frame's bars
                               "read IDS_REG_WINDOW_SETTINGS", "show main",    // placed and shown
                           }));
  EXPECT_EQ(CSplashWindow::s_pSplashWnd, nullptr);
  ASSERT_NE(Frame(), nullptr);
  EXPECT_TRUE(Frame()->IsWindowVisible());
  EXPECT_FALSE(Frame()->GetWidget()->isMaximized());
  EXPECT_STREQ(app_.m_pszProfileName, "Vostrelle1\\Backgammon");
  EXPECT_EQ(app_.m_strDefaultExt, ".vbackgammon");
  EXPECT_EQ(app_.m_strFilterName, "Vostrelle Backgammon Game (*.vbackgammon)");
}

// Without arguments the main window is created but stays hidden until the splash ends. The sounds
// are loaded in the meantime, hence "(sound on)" when the window appears at last.
TEST_F(StartUp, TheSplashComesFirstAndTheFirstKeyEndsItUnseenByTheWindow) {
  Journal journal;
  ASSERT_TRUE(app_.InitInstance());
  ASSERT_NE(CSplashWindow::s_pSplashWnd, nullptr);
  EXPECT_FALSE(Frame()->IsWindowVisible());
  EXPECT_EQ(journal.lines.back(), "show splash");
  // The key goes to the main window's view; the splash takes it.
  QWidget* view = Frame()->GetActiveView()->GetWidget();
  // Counts the key presses that get as far as the view; one that the splash takes first leaves the
  // count at 0.
  struct Counter : QObject {
    int keys = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress) ++keys;
      return false;
    }
  } counter;
  view->installEventFilter(&counter);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(view, &key);
  // The splash goes away through the event loop, not inside sendEvent. The bound of 20 rounds lets
  // the test fail instead of hanging if it stays.
  for (int i = 0; i < 20 && CSplashWindow::s_pSplashWnd != nullptr; ++i) QApplication::processEvents();
  EXPECT_EQ(CSplashWindow::s_pSplashWnd, nullptr);
  EXPECT_EQ(counter.keys, 0);
  EXPECT_TRUE(Frame()->IsWindowVisible());
  // The last three lines show that nothing but the placement is read between the splash and the
  // main window.
  const std::vector<std::string> tail(journal.lines.end() - 3, journal.lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"show splash", "read IDS_REG_WINDOW_SETTINGS", "show main (sound on)"}));
  view->removeEventFilter(&counter);
  // Once the splash is gone, keys are the window's again.
  QApplication::sendEvent(view, &key);
  EXPECT_EQ(counter.keys, 0);
  EXPECT_EQ(CSplashWindow::FilterAppMessage(nullptr), FALSE);
}

TEST_F(StartUp, QuitWritesBarsPlacementSoundGameAndRecentFilesInThatOrder) {
  app_.m_args = {"-Embedding"};
  ASSERT_TRUE(app_.InitInstance());
  // Without a modified document there would be no offer to save, and the second answer would go
  // unused.
  app_.m_pDoc->SetModifiedFlag(TRUE);
  Journal journal;
  journal.Answer({IDYES, IDNO});
  // Posted rather than sent, so that the close is handled inside the loop that RunToEnd starts and
  // the loop is there to be ended by it.
  Frame()->PostMessage(WM_CLOSE);
  EXPECT_EQ(RunToEnd(), 0);
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
  EXPECT_EQ(app_.m_pDoc, nullptr);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{
                               "ask Do you really want to quit?", "ask Save changes to Untitled?",
                               "write Quessel Software-Summary", "write Quessel Software-Bar0",
                               "write Quessel Software-Bar1", "write IDS_REG_WINDOW_SETTINGS",
                               "write Sound Settings ", "write GameSettings", "write Recent File List",
                           }));
  // The first five entries written belong to the bars, so the placement is at indexes 5 to 9. One
  // more entry in a bar's section would shift this range.
  const std::vector<std::string> placement(journal.writes.begin() + 5, journal.writes.begin() + 10);
  EXPECT_EQ(placement, (std::vector<std::string>{"IDS_REG_WINDOW_SETTINGS/flags", "IDS_REG_WINDOW_SETTINGS/Show",
                                                 "IDS_REG_WINDOW_SETTINGS/WPSizeIndex", "IDS_REG_WINDOW_SETTINGS/Top",
                                                 "IDS_REG_WINDOW_SETTINGS/Left"}));
}

// The help found beside the program (the working directory has none), opened
// by the menu at its contents, and closed with the main window.
TEST_F(StartUp, HelpOnlineHelpOpensTheHelpBesideTheProgramAtItsContents) {
  app_.m_args = {"-Embedding"};
  ASSERT_TRUE(app_.InitInstance());
  const fs::path contents = fs::canonical(fs::path(BG_BINARY_DIR) / "Help" / "index.html");
  ASSERT_NE(app_.m_pszHelpFilePath, nullptr);
  EXPECT_EQ(fs::path(app_.m_pszHelpFilePath), contents);

  auto* window = qobject_cast<QMainWindow*>(Frame()->GetWidget());
  ASSERT_NE(window, nullptr);
  QMenu* help = nullptr;
  for (QAction* top : window->menuBar()->actions()) {
    if (top->text() == "&Help") help = top->menu();
  }
  ASSERT_NE(help, nullptr);
  // The menu is never opened on the screen, so the signals of opening and closing are sent by hand
  // around the click; what the program does on them has then happened before the item's state is
  // read.
  emit help->aboutToShow();
  QAction* item = Frame()->CommandAction(ID_HELP_ONLINE_HELP);
  ASSERT_TRUE(item->isEnabled());
  std::vector<std::string> asked;
  // Any message during the opening would be collected here, and the test expects none. The
  // callback refers to a local list, so it is removed again as soon as the wait is over.
  wnd::SetMessageBoxAnswer([&asked](HWND, LPCSTR text, LPCSTR, UINT) {
    asked.emplace_back(text);
    return IDOK;
  });
  item->trigger();
  emit help->aboutToHide();
  // The help window may appear only after some turns of the loop; the wait ends at once when it is
  // there and gives up after 50 turns of at most about 10 ms each.
  for (int i = 0; i < 50 && wnd::HelpWindow() == nullptr; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  wnd::SetMessageBoxAnswer(nullptr);
  EXPECT_TRUE(asked.empty());
  QWidget* shown = wnd::HelpWindow();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->windowTitle().toStdString(), "Contents - Vostrelle Backgammon Help");
  auto* browser = shown->findChild<QTextBrowser*>("browser");
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(fs::path(browser->source().toLocalFile().toStdString()), contents);

  Frame()->DestroyWindow();
  // No events are processed in between, so destroying the frame must itself take the help window
  // away.
  EXPECT_EQ(wnd::HelpWindow(), nullptr);
}

TEST_F(StartUp, NoToTheQuestionOrCancelInTheSaveOfferWritesNothingAndGoesOn) {
  app_.m_args = {"-Embedding"};
  ASSERT_TRUE(app_.InitInstance());
  // The first pass refuses the quit question itself; the second accepts it and then cancels the
  // offer to save, so the close has gone one step further when it is stopped.
  for (const std::vector<int>& answers : {std::vector<int>{IDNO}, std::vector<int>{IDYES, IDCANCEL}}) {
    app_.m_pDoc->SetModifiedFlag(TRUE);
    // A new journal for each pass starts with no writes, and its destructor removes the answers of
    // the pass before.
    Journal journal;
    journal.Answer(answers);
    // Sent, not posted, so the close has been dealt with in full when the checks below run.
    Frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(journal.writes, std::vector<std::string>{}) << answers.size();
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->IsWindowVisible());
    // A refused close must leave the frame's timer in place, or the program would go on without
    // it.
    EXPECT_EQ(Frame()->m_nTimerID, CMainFrame::kFrameTimer);
    EXPECT_TRUE(app_.m_pDoc->IsModified());
  }
}

TEST_F(StartUp, TheSessionsEndWritesTheSettingsWithoutAsking) {
  app_.m_args = {"-Embedding"};
  ASSERT_TRUE(app_.InitInstance());
  Journal journal;
  // With no answers prepared, a question would be cancelled and would add an "ask" line; the exact
  // list below therefore proves that none was put.
  journal.Answer({});
  app_.SaveSessionSettings();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"write Quessel Software-Summary", "write Quessel Software-Bar0",
                                                     "write Quessel Software-Bar1", "write IDS_REG_WINDOW_SETTINGS",
                                                     "write Sound Settings ", "write GameSettings",
                                                     "write Recent File List"}));
  EXPECT_NE(app_.m_pMainWnd, nullptr) << "the program goes on until the session ends it";
}

TEST_F(StartUp, AMissingWeightsFileIsToldBeforeAnyWindowAndEndsWithOne) {
  fs::remove(work_ / "GURU.BIN");
  Journal journal;
  journal.Answer({IDOK});
  EXPECT_FALSE(app_.InitInstance());
  EXPECT_EQ(app_.ExitInstance(), 1);
  // This single line also shows that the weights are checked before any settings are read, as no
  // "read" line comes before it.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"ask Cannot open player's binary weights file: GURU.BIN"}));
  EXPECT_EQ(app_.m_pMainWnd, nullptr);
  EXPECT_EQ(app_.m_pDoc, nullptr);
}

}  // namespace

namespace {

TEST_F(StartUp, TheIdleUpdateRewritesThePanesOnlyWhileNoGameIsInProgress) {
  app_.m_args = {"-Embedding"};
  ASSERT_TRUE(app_.InitInstance());
  CStatusBar& bar = Frame()->m_wndStatusBar;
  app_.OnIdle(0);
  const CString written = bar.GetPaneText(1);
  EXPECT_NE(written, "");
  // A foreign text in the pane makes the next idle call visible: it is replaced when no game is
  // running and stays when one is.
  Frame()->SetStatusText("something else", 1, 0);
  app_.OnIdle(0);
  EXPECT_EQ(bar.GetPaneText(1), written);
  app_.m_pDoc->m_Game.m_match.m_nPlayerKind[1] = 1;
  app_.m_pDoc->m_Game.m_match.m_nPlayerKind[2] = 1;
  app_.m_pDoc->m_Game.NewGame();
  // The last check means something only while a game is in progress, so the test stops here if
  // NewGame did not start one.
  ASSERT_EQ(app_.m_pDoc->m_Game.m_match.m_bGameOver, 0);
  Frame()->SetStatusText("something else", 1, 0);
  app_.OnIdle(0);
  EXPECT_EQ(bar.GetPaneText(1), "something else");
}

}  // namespace

namespace {

// Lists a menu as text: separators become "-", the key after the tab is cut off, and a submenu's
// items follow their parent. The recursion adds two blanks per level, so "&1024x768" under
// "Sc&reen Size" ends up with four once the caller has added its own two.
std::vector<std::string> Items(QMenu* menu) {
  std::vector<std::string> out;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) {
      out.push_back("-");
    } else {
      out.push_back(a->text().section(u'\t', 0, 0).toStdString());
      if (a->menu() != nullptr) {
        for (const std::string& sub : Items(a->menu())) out.push_back("  " + sub);
      }
    }
  }
  return out;
}

TEST_F(StartUp, TheWindowCarriesMenu128TheToolbarAndTheFourPanes) {
  app_.m_args = {"-Embedding"};
  ASSERT_TRUE(app_.InitInstance());
  auto* window = qobject_cast<QMainWindow*>(Frame()->GetWidget());
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(window->windowTitle(), "Untitled - Vostrelle Backgammon");
  std::vector<std::string> menus;
  for (QAction* top : window->menuBar()->actions()) {
    menus.push_back(top->text().toStdString());
    for (const std::string& item : Items(top->menu())) menus.push_back("  " + item);
  }
  EXPECT_EQ(menus, (std::vector<std::string>{
                       "&File", "  &New Game...", "  Next &Game...", "  -", "  &Load...", "  &Save", "  Save &As...",
                       "  -", "  E&xit", "&Game", "  Go to &Start", "  &Take back", "  &Replay", "  Go to &End", "  -",
                       "  &Double", "  &Hint", "&Options", "  &Game Settings...", "  &Sound Settings...", "&View",
                       "  &Toolbar", "  &Status Bar", "  -", "  Sc&reen Size", "    &1024x768", "    &800x600",
                       "    &640x480", "&Help", "  &Online Help", "  &About Backgammon..."}));
  auto* bar = qobject_cast<QToolBar*>(Frame()->m_wndToolBar.GetWidget());
  ASSERT_NE(bar, nullptr);
  std::vector<std::string> buttons;
  // The buttons are told apart by their tooltips, and a bar marks a separator.
  for (QAction* a : bar->actions()) buttons.push_back(a->isSeparator() ? "|" : a->toolTip().toStdString());
  EXPECT_EQ(buttons, (std::vector<std::string>{"New", "Load", "Save the current game", "|", "Go to the first move",
                                               "Take back a move", "Replay a move", "Go to the last move", "|",
                                               "Ask for a hint"}));
  EXPECT_EQ(bar->iconSize(), QSize(32, 30));
  const struct {
    UINT style;
    int width;
  } panes[] = {{SBPS_STRETCH | SBPS_NOBORDERS, 85}, {SBPS_NORMAL, 120}, {SBPS_NORMAL, 120}, {SBPS_NORMAL, 70}};
  // Stops the test on another count, because the loop below indexes exactly four panes.
  ASSERT_EQ(Frame()->m_wndStatusBar.GetCount(), 4);
  for (int i = 0; i < 4; ++i) {
    UINT id = 0, style = 0;
    int width = 0;
    Frame()->m_wndStatusBar.GetPaneInfo(i, id, style, width);
    EXPECT_EQ(style, panes[i].style) << i;
    EXPECT_EQ(width, panes[i].width) << i;
  }
  // The sizes by command: an index outside 0..2 counts as 0, the current one does nothing.
  Frame()->SetScreenSize(1);
  RECT r{};
  Frame()->GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, 800);
  EXPECT_EQ(Frame()->GetScreenSize(), 1);
  // Index 7 gives the 640x480 window, and GetScreenSize then reports 0, not the 7 that was asked
  // for.
  Frame()->SetScreenSize(7);
  Frame()->GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, 640);
  EXPECT_EQ(r.bottom - r.top, 480);
  EXPECT_EQ(Frame()->GetScreenSize(), 0);
  // A menu open rests the dice; closed, they go on.
  Frame()->SendMessage(WM_ENTERMENULOOP, FALSE);
  EXPECT_EQ(app_.m_pDoc->m_Game.m_bPaused, 1);
  Frame()->SendMessage(WM_EXITMENULOOP, FALSE);
  EXPECT_EQ(app_.m_pDoc->m_Game.m_bPaused, 0);
}

}  // namespace
