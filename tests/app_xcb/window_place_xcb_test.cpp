// The main window's place and size on a desktop, where a window manager
// frames it: kept over restarts, the screen sizes chosen right after a
// restart, stored places off the screen brought back onto it; and the splash
// closing on the first key a person presses.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <X11/keysym.h>

#include "tests/app_xcb/program_driver.h"
#include "tests/common/test_environment.h"
#include "tests/wnd_xcb/x_input.h"

namespace fs = std::filesystem;

namespace {

using program::kAppTitle;
using program::kMainTitle;
using program::Keys;
using program::Over;
using program::Profile;
const QString kPlacement = QStringLiteral("Vostrelle1/Backgammon/IDS_REG_WINDOW_SETTINGS/");

// The main window once the window manager has framed it and it has stopped
// moving: the same outer rectangle twice, a quarter of a second apart.
bool SettledMain(program::Window* main) {
  if (!program::WaitForTitle(kMainTitle, main, 10000)) return false;
  QElapsedTimer t;
  t.start();
  QRect last;
  while (t.elapsed() < 5000) {
    xinput::Settle(250);
    program::Window now{};
    if (!program::WaitForTitle(kMainTitle, &now, 1000)) return false;
    const bool framed = !program::WindowManagerRuns() || now.frame != now.rect;
    if (framed && now.frame == last) {
      *main = now;
      return true;
    }
    last = now.frame;
  }
  return false;
}

// File, Exit, Yes (no game was started, so nothing is offered for saving).
void Quit(program::Run& run) {
  ASSERT_TRUE(program::QuitWithYes(kMainTitle));
  ASSERT_EQ(run.WaitForExit(), 0) << run.Output().toStdString();
}

std::string Text(const QRect& r) {
  return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ") " + std::to_string(r.width()) + " x " +
         std::to_string(r.height());
}

class WindowPlaceXcb : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(xinput::Available());
    ASSERT_TRUE(program::WindowManagerRuns()) << "these tests are about a desktop with a window manager";
  }
};

// Start, quit, three times over: the window comes back where it was, with
// the same outer size, and the placement stored is that outer rectangle.
TEST_F(WindowPlaceXcb, ThreeRestartsKeepThePlaceAndTheOuterSize) {
  struct Case {
    const char* name;
    int index, top, left;  // stored before the first start; index -1: nothing stored
    QRect outer;
  } const cases[] = {
      {"first_start", -1, 0, 0, QRect(0, 0, 1024, 768)},
      {"medium_placed", 1, 200, 300, QRect(300, 200, 800, 600)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path home = testenv::FreshDir(c.name);
    if (c.index != -1) {
      QSettings profile = Profile(home);
      profile.setValue(kPlacement + "WPSizeIndex", c.index);
      profile.setValue(kPlacement + "Top", c.top);
      profile.setValue(kPlacement + "Left", c.left);
    }
    std::vector<std::string> seen;
    for (int start = 1; start <= 3; ++start) {
      SCOPED_TRACE(start);
      program::Run run(program::BuiltProgram(), home, {"-Embedding"}, home);
      program::Window main{};
      ASSERT_TRUE(SettledMain(&main)) << run.Output().toStdString();
      seen.push_back(Text(main.frame));
      EXPECT_EQ(Text(main.frame), Text(c.outer));
      if (start == 1) {
        EXPECT_TRUE(program::Shot((std::string("restart_") + c.name).c_str(), main.frame));
      }
      Quit(run);
      QSettings profile = Profile(home);
      EXPECT_EQ(profile.value(kPlacement + "Left").toInt(), c.outer.left());
      EXPECT_EQ(profile.value(kPlacement + "Top").toInt(), c.outer.top());
    }
    for (const std::string& s : seen) EXPECT_EQ(s, seen.front());
  }
}

// Right after a restart, each screen size chosen once gives its outer size,
// with the corner kept.
TEST_F(WindowPlaceXcb, AfterARestartEachScreenSizeGivesItsOuterSize) {
  const fs::path home = testenv::FreshDir();
  {
    program::Run first(program::BuiltProgram(), home, {"-Embedding"}, home);
    program::Window main{};
    ASSERT_TRUE(SettledMain(&main));
    Quit(first);
  }
  program::Run run(program::BuiltProgram(), home, {"-Embedding"}, home);
  program::Window main{};
  ASSERT_TRUE(SettledMain(&main));
  struct Size {
    unsigned long key;
    int cx, cy;
  } const sizes[] = {{XK_8, 800, 600}, {XK_6, 640, 480}, {XK_1, 1024, 768}, {XK_6, 640, 480}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(s.cx);
    Over(main);
    Keys(XK_v, {XK_Alt_L}, 300);
    Keys(XK_r, {}, 300);
    Keys(s.key, {}, 300);
    ASSERT_TRUE(SettledMain(&main));
    EXPECT_EQ(Text(main.frame), Text(QRect(0, 0, s.cx, s.cy)));
  }
  Quit(run);
  EXPECT_EQ(Profile(home).value(kPlacement + "WPSizeIndex").toInt(), 0);
}

// A stored place off the screen: the stored size (640 x 480 for a negative
// index) and the whole window, its title bar too, on the screen.
TEST_F(WindowPlaceXcb, AStoredPlaceOffTheScreenOpensWithTheTitleBarOnIt) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* name;
    int index, top, left;
    QSize size;
  } const cases[] = {
      {"above_and_far_right", -5, -3000, 99999, QSize(640, 480)},
      {"below_and_far_left", 1, 99999, -3000, QSize(800, 600)},
      {"just_above", 2, -5, 10, QSize(1024, 768)},
      {"int_ends_high", 0, INT_MAX, INT_MAX, QSize(640, 480)},
      {"int_ends_low", 1, INT_MIN, INT_MIN, QSize(800, 600)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path home = testenv::FreshDir(c.name);
    {
      QSettings profile = Profile(home);
      profile.setValue(kPlacement + "WPSizeIndex", c.index);
      profile.setValue(kPlacement + "Top", c.top);
      profile.setValue(kPlacement + "Left", c.left);
    }
    program::Run run(program::BuiltProgram(), home, {"-Embedding"}, home);
    program::Window main{};
    ASSERT_TRUE(SettledMain(&main)) << run.Output().toStdString();
    EXPECT_EQ(main.frame.size(), c.size);
    EXPECT_TRUE(screen.contains(main.frame)) << Text(main.frame);
    // The title bar is the frame above the window.
    EXPECT_GT(main.rect.top(), main.frame.top());
    EXPECT_GE(main.frame.top(), screen.top());
  }
}

// The splash has the keyboard: the first key a person presses, without
// clicking anything first, closes it and shows the main window.
TEST_F(WindowPlaceXcb, TheSplashClosesOnTheFirstKey) {
  const fs::path home = testenv::FreshDir();
  program::Run run(program::BuiltProgram(), home, {}, home);
  program::Window splash{};
  ASSERT_TRUE(program::WaitForWindow(
      [](const program::Window& w) { return !w.title.contains(kAppTitle) && w.frame.size() == QSize(640, 480); },
      &splash));
  QElapsedTimer shown;
  shown.start();
  xinput::Settle(500);
  Keys(XK_space, {}, 0);
  const qint64 pressedAt = shown.elapsed();
  program::Window main{};
  ASSERT_TRUE(program::WaitForTitle(kMainTitle, &main, 10000));
  EXPECT_LT(shown.elapsed() - pressedAt, 1500) << "the key closed the splash, not its timer";
  EXPECT_LT(shown.elapsed(), 2500);
}

}  // namespace
