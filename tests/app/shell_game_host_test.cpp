// The shell's side of the game's seam: the status panes of the main frame and
// the profile of the application object.
#include "app/services/shell_game_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/status_text.h"
#include "game/backgammon_game.h"
#include "platform/afx/win_app.h"
#include "platform/wnd/message_box.h"
#include "tests/common/test_environment.h"

namespace {

// Stands in for the main frame and notes each write as pane number and text; the third argument is
// left out.
struct Panes : StatusTextTarget {
  void SetStatusText(LPCSTR text, int pane, int) override { written.emplace_back(std::to_string(pane) + " " + text); }
  std::vector<std::string> written;
};

TEST(ShellGameHost, TheGameWritesThePanesOfTheMainFrameOnceThereIsOne) {
  ShellGameHost host;
  CBackGammonGame game(host);
  game.NewGame();  // nothing to write to yet
  Panes frame;
  SetMainStatusTarget(&frame);
  game.UpdateStatusBar();
  // The target is a local object, so it has to be unregistered before the test returns.
  SetMainStatusTarget(nullptr);
  const std::vector<std::string> want = {"1 White Comp.: 0", "2 Black Human: 0", "3 Target is: 1"};
  EXPECT_EQ(frame.written, want);
}

TEST(ShellGameHost, MessageBoxesAreThePlatformsOwnedByTheWindowGiven) {
  ShellGameHost host;
  std::string seen;
  wnd::SetMessageBoxAnswer([&](HWND, LPCSTR text, LPCSTR caption, UINT type) {
    // The trailing " ?" is added only if the style bits arrive unchanged, which is why the
    // expected text below ends in two question marks.
    seen = std::string(caption) + ": " + text + (type == (MB_YESNO | MB_ICONQUESTION) ? " ?" : "");
    return IDNO;
  });
  EXPECT_EQ(host.MessageBox(nullptr, "Accept the double?", "Doubling Request", MB_YESNO | MB_ICONQUESTION), IDNO);
  // The handler refers to the local string, so it must not outlive this test.
  wnd::SetMessageBoxAnswer({});
  EXPECT_EQ(seen, "Doubling Request: Accept the double? ?");
}

TEST(ShellGameHost, WithoutAnApplicationTheProfileGivesItsDefaults) {
  ShellGameHost host;
  // The defaults are expected only while no application object exists; one left alive by another
  // test would answer instead.
  ASSERT_EQ(AfxGetApp(), nullptr);
  EXPECT_EQ(host.GetProfileInt("GameSettings", "Swap colors", 7), 7u);
  EXPECT_EQ(host.GetProfileString("GameSettings", "AnimationSpeed", "20"), "20");
  EXPECT_FALSE(host.WriteProfileString("GameSettings", "AnimationSpeed", "5"));
}

TEST(ShellGameHost, TheGamesSettingsGoToTheApplicationsProfile) {
  CWinApp app("Backgammon");
  app.SetRegistryKey("Shell Host Round Trip");
  ShellGameHost host;
  {
    // The fields are set directly and nothing is saved by hand: the game writes its settings when
    // it is destroyed at the end of this block. The checks below depend on that.
    CBackGammonGame game(host);
    game.m_nComputerSpeed = 33;
    game.m_bSwapColors = 1;
  }
  EXPECT_EQ(app.GetProfileString("GameSettings", "ComputerSpeed", "none"), "33");
  EXPECT_EQ(app.GetProfileInt("GameSettings", "Swap colors", 0), 1u);
  // A second game on the same host picks the values up in its constructor.
  CBackGammonGame again(host);
  EXPECT_EQ(again.m_nComputerSpeed, 33);
  EXPECT_EQ(again.m_bSwapColors, 1);
}

// A hand-edited profile whose flag holds a number past 2^64: read as on.
TEST(ShellGameHost, AFlagPastTheLargestNumberReadsAsOn) {
  // The value is exactly 2^64, whose low 64 bits are all zero, so a conversion that wrapped round
  // would read the flag as off. The file's name is the registry key set below, and it must exist
  // before the game reads its settings.
  ASSERT_TRUE(testenv::WriteSettingsFile(
      "Huge Flag", "[Backgammon]\nGameSettings\\Play%20clockwise=18446744073709551616\n"));
  CWinApp app("Backgammon");
  app.SetRegistryKey("Huge Flag");
  ShellGameHost host;
  CBackGammonGame game(host);
  EXPECT_EQ(game.m_bPlayClockwise, 1);
}

}  // namespace
