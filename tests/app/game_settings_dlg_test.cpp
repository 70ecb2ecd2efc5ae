/*
 * Drives the settings dialog through its widgets and compares what it shows with what it writes
 * back. A test fills the dialog's fields, RunDialog opens it, and a callback inspects the controls
 * and presses the button that closes it. The speeds and the animation switch are kept in the
 * dialog's own fields, the other pressed switches in the game. Running with both OK and Cancel
 * exposes a value written too early.
 */
#include "app/game_settings_dlg.h"

#include <gtest/gtest.h>

#include <QSlider>

#include "game/backgammon_game.h"
#include "tests/app/dialog_driver.h"

namespace {

using namespace dlgtest;
using D = CGameSettingsDlg;

struct SpeedCase {
  int stored;
  int shown;
  int okStored;  // after OK; Cancel keeps the stored value
};

// Both speeds are limited to 1 through 40 for display: a stored 55 puts the slider at 40, then OK
// writes 40 back while Cancel leaves 55.
TEST(GameSettingsDialog, SpeedsOutsideTheRangeShowAtTheNearerEndAndOkStoresIt) {
  const SpeedCase cases[] = {{55, 40, 40}, {0, 1, 1}, {-7, 1, 1}, {1, 1, 1}, {40, 40, 40}, {23, 23, 23}};
  for (const SpeedCase& c : cases) {
    for (const int button : {IDOK, IDCANCEL}) {
      SCOPED_TRACE(testing::Message() << c.stored << (button == IDOK ? " OK" : " Cancel"));
      CGameSettingsDlg dlg;
      // The speeds need no game, so the dialog must work with a null one.
      dlg.m_pGame = nullptr;
      dlg.m_nAnimationSpeed = c.stored;
      dlg.m_nComputerSpeed = c.stored;
      RunDialog(dlg, [&](CDialog& d) {
        EXPECT_EQ(Widget<QSlider>(d, D::kAnimationSpeedId)->value(), c.shown);
        EXPECT_EQ(Widget<QSlider>(d, D::kComputerDelayId)->value(), c.shown);
        EXPECT_EQ(Widget<QSlider>(d, D::kAnimationSpeedId)->minimum(), 1);
        EXPECT_EQ(Widget<QSlider>(d, D::kAnimationSpeedId)->maximum(), 40);
        Press(d, button);
      });
      const int expected = button == IDOK ? c.okStored : c.stored;
      EXPECT_EQ(dlg.m_nAnimationSpeed, expected);
      EXPECT_EQ(dlg.m_nComputerSpeed, expected);
    }
  }
}

TEST(GameSettingsDialog, OkWritesTheSwitchesAndEveryUseTurnsFreeGameOff) {
  for (const int button : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(button);
    CBackGammonGame game;
    game.m_bLegalMovesIndication = 1;
    game.m_bPipCount = 0;
    game.m_bPieceFlashing = 1;
    game.m_bDiceAnimation = 1;
    CGameSettingsDlg dlg;
    dlg.m_pGame = &game;
    dlg.m_nAnimationSpeed = 10;
    dlg.m_nComputerSpeed = 20;
    dlg.m_bAnimationDisabled = 0;
    dlg.m_bFreeGame = 1;
    dlg.m_bAutomaticReroll = 1;
    dlg.m_bCrawfordRule = 1;
    RunDialog(dlg, [&](CDialog& d) {
      EXPECT_TRUE(Checked(d, D::kLegalMovesId));
      EXPECT_FALSE(Checked(d, D::kPipCountId));
      // This box is the inverse of m_bAnimationDisabled: a stored 0 shows checked, and unchecking
      // it stores 1.
      EXPECT_TRUE(Checked(d, D::kAnimationId));
      EXPECT_FALSE(Shown(d, D::kFreeGameId));
      EXPECT_FALSE(Shown(d, D::kDebuggingLabelId));
      EXPECT_FALSE(Shown(d, D::kHiddenEdit1Id) || Shown(d, D::kHiddenEdit2Id));
      // One press flips a box, so a stored 1 must end as 0 and m_bPipCount's 0 as 1.
      Press(d, D::kAnimationId);
      Press(d, D::kPipCountId);
      Press(d, D::kLegalMovesId);
      Press(d, D::kDiceAnimationId);
      Press(d, D::kPieceFlashingId);
      Press(d, button);
    });
    const bool ok = button == IDOK;
    // Cleared on Cancel too, unlike the switches below.
    EXPECT_EQ(dlg.m_bFreeGame, 0);
    EXPECT_EQ(dlg.m_bAnimationDisabled, ok ? 1 : 0);
    EXPECT_EQ(game.m_bPipCount, ok ? 1 : 0);
    EXPECT_EQ(game.m_bLegalMovesIndication, ok ? 0 : 1);
    EXPECT_EQ(game.m_bDiceAnimation, ok ? 0 : 1);
    EXPECT_EQ(game.m_bPieceFlashing, ok ? 0 : 1);
    EXPECT_EQ(dlg.m_nAnimationSpeed, 10);
    EXPECT_EQ(dlg.m_bAutomaticReroll, 1);
    EXPECT_EQ(dlg.m_bCrawfordRule, 1);
  }
}

}  // namespace
