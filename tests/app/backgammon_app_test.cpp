/*
 * Checks the application object before a document exists, the switch between its two profiles, and
 * the four panes of the status bar. The profile test writes under the game profile, goes over to
 * the family profile and back, then reads the ini file itself, so it sees both what the getters
 * return and under which path a value landed. The status bar test uses no application object: it
 * puts its own frame in as the global status target and must take it out again before the frame
 * goes.
 */
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QSettings>
#include <QStandardPaths>

#include "app/backgammon_app.h"
#include "app/services/status_text.h"
#include "platform/afx/status_bar.h"
#include "platform/core/string_table.h"

namespace {

class BackGammonApp : public ::testing::Test {
 protected:
  // gtest constructs the fixture, app_ included, before it calls SetUp, so only the calls in the
  // test bodies can count on these strings.
  void SetUp() override {
    core::RegisterStringTable({{365, "Quessel Software"}, {366, "Vostrelle1\\Backgammon"}, {370, "Vostrelle1"}});
  }
  CBackGammonApp app_;
};

TEST_F(BackGammonApp, StartsWithoutDocumentOrView) {
  EXPECT_EQ(app_.m_pDoc, nullptr);
  EXPECT_EQ(app_.m_pView, nullptr);
  EXPECT_EQ(GetBackGammonApp(), &app_);
}

TEST_F(BackGammonApp, TheSoundSettingsSwitchLeavesTheGameProfileInForce) {
  app_.SetRegistryKey(365);
  app_.UseGameProfile();
  EXPECT_STREQ(app_.m_pszProfileName, "Vostrelle1\\Backgammon");
  ASSERT_TRUE(app_.WriteProfileString("GameSettings", "AnimationSpeed", "20"));

  // What the sound manager does around its four values.
  app_.UseFamilyProfile();
  ASSERT_TRUE(app_.WriteProfileInt("Sound Settings ", "StoneVol", -12));
  EXPECT_EQ(static_cast<int>(app_.GetProfileInt("Sound Settings ", "StoneVol", 0)), -12);
  app_.UseGameProfile();

  ASSERT_TRUE(app_.WriteProfileInt("IDS_REG_WINDOW_SETTINGS", "WPSizeIndex", 1));
  EXPECT_EQ(app_.GetProfileString("GameSettings", "AnimationSpeed", "x"), "20");
  // The default 99 coming back shows that the -12 written under the family profile is not seen
  // from here.
  EXPECT_EQ(static_cast<int>(app_.GetProfileInt("Sound Settings ", "StoneVol", 99)), 99);

  app_.FlushProfile();
  QSettings file(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Quessel Software.ini",
                 QSettings::IniFormat);
  EXPECT_EQ(file.value("Vostrelle1/Sound Settings /StoneVol").toString(), "-12");
  EXPECT_EQ(file.value("Vostrelle1/Backgammon/IDS_REG_WINDOW_SETTINGS/WPSizeIndex").toString(), "1");
  EXPECT_EQ(file.value("Vostrelle1/Backgammon/GameSettings/AnimationSpeed").toString(), "20");
}

struct Frame : StatusTextTarget {
  void SetStatusText(LPCSTR text, int pane, int) override { SetStatusPaneText(bar, text, pane); }
  CStatusBar bar;
};

TEST(StatusText, NothingIsWrittenWithoutAMainFrameAndFourPanesWithOne) {
  EXPECT_EQ(MainStatusTarget(), nullptr);

  QMainWindow window;
  CWnd frameWnd;
  frameWnd.Attach(&window);
  Frame frame;
  ASSERT_TRUE(frame.bar.Create(&frameWnd));
  ASSERT_TRUE(LayOutStatusPanes(frame.bar));
  ASSERT_EQ(frame.bar.GetCount(), 4);
  SetMainStatusTarget(&frame);
  window.resize(640, 200);
  window.show();

  const char* texts[] = {"4 2", "White Comp.: 0", "Black Human: 3", "Target is: 5"};
  for (int pane = 0; pane < 4; ++pane) MainStatusTarget()->SetStatusText(texts[pane], pane, 0);
  for (int pane = 0; pane < 4; ++pane) EXPECT_EQ(frame.bar.GetPaneText(pane), texts[pane]);

  struct Info {
    UINT style;
    int width;
  } want[] = {{SBPS_STRETCH | SBPS_NOBORDERS, 85}, {SBPS_NORMAL, 120}, {SBPS_NORMAL, 120}, {SBPS_NORMAL, 70}};
  for (int pane = 0; pane < 4; ++pane) {
    UINT id = 1, style = 0;
    int width = 0;
    frame.bar.GetPaneInfo(pane, id, style, width);
    EXPECT_EQ(style, want[pane].style);
    // The first pane stretches, yet its width is expected as the 85 it was given: at 640 wide the
    // other three take only 310.
    EXPECT_EQ(width, want[pane].width);
  }
  // The frame is a local, so the global target must not keep pointing at it once the test returns.
  SetMainStatusTarget(nullptr);
  frameWnd.Detach();
}

}  // namespace
