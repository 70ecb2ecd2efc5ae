// The help through the framework: CWinApp::WinHelp opens the application's
// help file at its contents in the help viewer's one window, links lead from
// page to page with Back, Forward and Contents, a file that is not there is
// named in a message, and the window is the help's alone.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/wnd/help_viewer.h"
#include "tests/platform/afx_stack.h"

namespace fs = std::filesystem;

namespace {

using namespace afxtest;

// The title is both the page's title and its heading, so a test can tell the page from the window
// title alone. The stream is a temporary, so the file is closed, with its text written out, before
// the viewer is asked to read it.
void WritePage(const fs::path& file, const std::string& title, const std::string& body) {
  std::ofstream(file) << "<html><head><title>" << title << "</title></head><body><h1>" << title << "</h1>" << body
                      << "</body></html>";
}

// Looked up afresh on each call, because the window goes away on HELP_QUIT and a kept pointer
// would dangle. Null when there is no help window.
QTextBrowser* Browser() {
  QWidget* w = wnd::HelpWindow();
  return w != nullptr ? w->findChild<QTextBrowser*>(QStringLiteral("browser")) : nullptr;
}

// The name is the button's object name: "back", "forward" or "contents". Null when there is no
// window or no such button.
QAbstractButton* Button(const char* name) {
  QWidget* w = wnd::HelpWindow();
  return w != nullptr ? w->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
}

// An empty title stands for no window at all, so a comparison fails instead of crashing.
std::string Title() { return wnd::HelpWindow() != nullptr ? wnd::HelpWindow()->windowTitle().toStdString() : ""; }

// A press and a release of the left button on the link, where it is drawn.
bool ClickLink(const QString& href) {
  QTextBrowser* browser = Browser();
  if (browser == nullptr) return false;
  QTextDocument* doc = browser->document();
  // A link's target is kept in the character format of its text, so each fragment of each block is
  // looked at. The href is compared as the page writes it, "two.html", not as a full path.
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.charFormat().isAnchor() || f.charFormat().anchorHref() != href) continue;
      QTextCursor cursor(doc);
      // The middle of the link's text, so the point does not fall on its edge: a three-letter link
      // at position p is clicked at p + 1.
      cursor.setPosition(f.position() + f.length() / 2);
      const QPoint at = browser->cursorRect(cursor).center();
      QWidget* viewport = browser->viewport();
      // cursorRect gives viewport coordinates, so the viewport, not the browser, receives the
      // events and maps the point to the screen.
      const QPointF global = viewport->mapToGlobal(QPointF(at));
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(viewport, &press);
      // By the time of a release the button is up, so the set of held buttons is empty, unlike in
      // the press.
      QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
      QCoreApplication::sendEvent(viewport, &release);
      Pump();
      return true;
    }
  }
  // No link with this target is on the page shown; callers assert on the result.
  return false;
}

class AfxHelp : public AfxStack {
 protected:
  // The base comes first because it makes app_, which is given the help file at the end. Both
  // pages are written before any test asks for help.
  void SetUp() override {
    AfxStack::SetUp();
    dir_ = testenv::FreshDir("help");
    WritePage(dir_ / "index.html", "Contents",
              "<p><a href=\"two.html\">Two</a></p><p><a href=\"gone.html\">Gone</a></p>"
              "<p><a href=\"https://example.invalid/\">Away</a></p>");
    WritePage(dir_ / "two.html", "Two", "<p><a href=\"index.html\">Home</a></p>");
    contents_ = dir_ / "index.html";
    app_->SetHelpFilePath(contents_.string().c_str());
  }
  // The help is closed while the application still exists; only then does the base take the
  // application down.
  void TearDown() override {
    ::WinHelp(nullptr, nullptr, HELP_QUIT, 0);
    AfxStack::TearDown();
  }
  // The page's local path, or an empty path without a window, which equals no page of the test.
  fs::path Shown() const {
    return Browser() != nullptr ? fs::path(Browser()->source().toLocalFile().toStdString()) : fs::path();
  }

  fs::path dir_;
  fs::path contents_;
};

TEST_F(AfxHelp, ContentsOpenInATopLevelWindowThatIsNotModal) {
  app_->WinHelp(0, HELP_CONTENTS);
  Pump();
  QWidget* w = wnd::HelpWindow();
  ASSERT_NE(w, nullptr);
  // No message box was asked for on the way.
  EXPECT_TRUE(asked_.empty());
  EXPECT_TRUE(w->isWindow());
  EXPECT_EQ(w->parentWidget(), nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(Title(), "Contents");
  EXPECT_EQ(Shown(), contents_);
  // The contents are the first page of a new history, so there is nothing on either side of them.
  EXPECT_FALSE(Button("back")->isEnabled());
  EXPECT_FALSE(Button("forward")->isEnabled());
  // The rest of the program goes on meanwhile.
  Enabled()[kCmdDoc] = TRUE;
  // The idle pass is run by hand. The action must follow the flag set just above, although the
  // help window is open.
  app_->OnIdle(0);
  EXPECT_TRUE(frame_->CommandAction(kCmdDoc)->isEnabled());
}

TEST_F(AfxHelp, LinksLeadToTheirPagesAndTheButtonsGoBackAndForth) {
  app_->WinHelp(0, HELP_CONTENTS);
  Pump();
  // Each row uses one of link, button and altKey, tried in that order. The last three fields are
  // what must hold after it.
  struct Step {
    const char* link;    // clicked in the page, or
    const char* button;  // pressed, or
    int altKey;          // pressed with Alt in the page
    const char* title;
    bool back;
    bool forward;
  } const steps[] = {
      {"two.html", nullptr, 0, "Two", true, false},
      {nullptr, "back", 0, "Contents", false, true},
      {nullptr, "forward", 0, "Two", true, false},
      {"index.html", nullptr, 0, "Contents", true, false},
      {nullptr, "back", 0, "Two", true, true},
      {nullptr, "contents", 0, "Contents", true, false},
      {nullptr, nullptr, Qt::Key_Left, "Two", true, true},
      {nullptr, nullptr, Qt::Key_Right, "Contents", true, false},
      // Nowhere to go: the page stays, never blank, nothing remote.
      {"gone.html", nullptr, 0, "Contents", true, false},
      {"https://example.invalid/", nullptr, 0, "Contents", true, false},
  };
  // The rows share one window and its history, so their order matters. After the fourth the
  // history is Contents, Two, Contents; "back" stands on Two with both ways open, and "contents"
  // then opens a new page, which leaves nothing forward.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.link != nullptr ? s.link : (s.button != nullptr ? s.button : "Alt+arrow"));
    if (s.link != nullptr) {
      ASSERT_TRUE(ClickLink(QString::fromLatin1(s.link)));
    } else if (s.button != nullptr) {
      ASSERT_NE(Button(s.button), nullptr);
      Button(s.button)->click();
      Pump();
    } else {
      QKeyEvent press(QEvent::KeyPress, s.altKey, Qt::AltModifier);
      // The key is sent straight to the browser, so the test does not depend on which window has
      // the focus.
      QCoreApplication::sendEvent(Browser(), &press);
      QKeyEvent release(QEvent::KeyRelease, s.altKey, Qt::AltModifier);
      QCoreApplication::sendEvent(Browser(), &release);
      Pump();
    }
    EXPECT_EQ(Title(), s.title);
    EXPECT_FALSE(Browser()->toPlainText().trimmed().isEmpty());
    EXPECT_EQ(Button("back")->isEnabled(), s.back);
    EXPECT_EQ(Button("forward")->isEnabled(), s.forward);
  }
}

TEST_F(AfxHelp, AskedAgainTheOneWindowShowsTheContentsAgain) {
  app_->WinHelp(0, HELP_CONTENTS);
  Pump();
  QWidget* first = wnd::HelpWindow();
  ASSERT_TRUE(ClickLink("two.html"));
  ASSERT_EQ(Title(), "Two");
  // Hidden, the window still exists, so the next request has to show it again as well as change
  // its page.
  first->hide();
  app_->WinHelp(0, HELP_CONTENTS);
  Pump();
  EXPECT_EQ(wnd::HelpWindow(), first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(Title(), "Contents");
  EXPECT_TRUE(Button("back")->isEnabled()) << "the pages read before stay in its history";
  int helpWindows = 0;
  // topLevelWidgets lists hidden windows too, so a second help window would be counted even if it
  // were not shown.
  for (QWidget* w : QApplication::topLevelWidgets()) helpWindows += w->objectName() == "help" ? 1 : 0;
  EXPECT_EQ(helpWindows, 1);
}

TEST_F(AfxHelp, AHelpFileThatCannotBeReadIsNamedAndNoWindowOpens) {
  // A folder with a page's name: the path exists, but there is no file to read.
  fs::create_directories(dir_ / "folder.html");
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"missing", (dir_ / "none.html").string()},
      {"a folder", (dir_ / "folder.html").string()},
      {"no name", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so that the count of one below belongs to this request alone.
    asked_.clear();
    app_->SetHelpFilePath(c.path.c_str());
    app_->WinHelp(0, HELP_CONTENTS);
    Pump();
    EXPECT_EQ(wnd::HelpWindow(), nullptr);
    ASSERT_EQ(asked_.size(), 1u);
    // The path is quoted as it was set, so with no name the message has an empty pair of quotes.
    EXPECT_EQ(asked_[0].text, "The help file \"" + c.path + "\" could not be found.");
    // The mask keeps the kind of buttons and drops the icon bits, which are left open here.
    EXPECT_EQ(asked_[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
  }
}

TEST_F(AfxHelp, KeysTypedIntoTheHelpAreItsOwn) {
  app_->WinHelp(0, HELP_CONTENTS);
  Pump();
  const auto key = [](QWidget* to) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Home, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &release);
  };
  // Home is the frame's accelerator of the view's command.
  ClearLog();
  // The view is tried first to prove that the key does reach the command; without that, silence
  // from the browser would prove nothing.
  key(view_->GetWidget());
  EXPECT_TRUE(Logged("view:40001"));
  // The entry from the view's key must go, or the next check would find it.
  ClearLog();
  key(Browser());
  EXPECT_FALSE(Logged("view:40001"));
}

TEST_F(AfxHelp, QuitOrTheMainWindowsEndClosesIt) {
  app_->WinHelp(0, HELP_CONTENTS);
  Pump();
  ASSERT_NE(wnd::HelpWindow(), nullptr);
  app_->WinHelp(0, HELP_QUIT);
  // Checked without pumping: the window has to be gone when WinHelp returns.
  EXPECT_EQ(wnd::HelpWindow(), nullptr);
  EXPECT_TRUE(asked_.empty());

  app_->WinHelp(0, HELP_CONTENTS);
  Pump();
  ASSERT_NE(wnd::HelpWindow(), nullptr);
  // The help is open again, and this time nobody asks it to quit: it must go with the main window.
  // The base's TearDown then finds m_pMainWnd null and does not close the documents twice.
  app_->CloseAllDocuments(FALSE);
  Pump();
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
  EXPECT_EQ(wnd::HelpWindow(), nullptr);
}

}  // namespace
