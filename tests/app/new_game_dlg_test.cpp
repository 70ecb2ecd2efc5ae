/*
 * Drives the new-game dialog and its options dialog through their widgets and checks what reaches
 * the game. The player kinds travel through the dialog's m_nBlack and m_nWhite, while level, mode
 * and match settings sit in the shared CBackGammonGame that m_pGame points to, which must be set
 * before the dialog runs. A callback reads the opening state, acts as the user and closes the
 * dialog; the checks on stored values follow once RunDialog has returned. The options dialog
 * writes to the same game on its own OK, whatever the outer dialog does later.
 */
#include "app/new_game_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QToolButton>

#include "app/new_game_options_dlg.h"
#include "game/backgammon_game.h"
#include "tests/app/dialog_driver.h"

namespace {

using namespace dlgtest;
// Rows of the two combo boxes. The kinds stored in m_nBlack and m_nWhite are one higher: 1 for
// human, 2 for computer.
constexpr int kHuman = 0;
constexpr int kComputer = 1;

struct KindCase {
  const char* name;
  int black, white;        // the kinds the view hands in
  int shownBlack, shownWhite;  // the boxes' items at the opening (-1: none)
  int pickId, pickIndex;   // then the user picks (0: nothing)
  int afterBlack, afterWhite;
  bool levelsEnabled;
  // Stored after OK. The mode is 1 when a computer plays and 2 for two humans.
  int okBlack, okWhite, mode;
};

class NewGameKinds : public ::testing::TestWithParam<KindCase> {};

// Picking the computer for one side turns the other side human if it was the computer. Black
// stored as 1 and White as 2 open at rows 0 and 1; picking row 1 for Black moves White to row 0,
// and OK stores 2, 1 and mode 1.
TEST_P(NewGameKinds, NeverBothComputerAndTheLevelsOnlyWithAComputer) {
  const KindCase& c = GetParam();
  CBackGammonGame game;
  game.m_nComputerLevel = 2;
  // Both types start at 0, so the 1 expected after OK must have been written by the dialog.
  game.m_engine[1].type = 0;
  game.m_engine[2].type = 0;
  CNewGameDlg dlg;
  dlg.m_pGame = &game;
  dlg.m_nBlack = c.black;
  dlg.m_nWhite = c.white;
  const INT_PTR result = RunDialog(dlg, [&c](CDialog& d) {
    EXPECT_EQ(Widget<QComboBox>(d, CNewGameDlg::kBlackId)->currentIndex(), c.shownBlack);
    EXPECT_EQ(Widget<QComboBox>(d, CNewGameDlg::kWhiteId)->currentIndex(), c.shownWhite);
    if (c.pickId != 0) Pick(d, c.pickId, c.pickIndex);
    EXPECT_EQ(Widget<QComboBox>(d, CNewGameDlg::kBlackId)->currentIndex(), c.afterBlack);
    EXPECT_EQ(Widget<QComboBox>(d, CNewGameDlg::kWhiteId)->currentIndex(), c.afterWhite);
    for (int id = CNewGameDlg::kFirstLevelId; id <= CNewGameDlg::kLastLevelId; ++id) {
      EXPECT_EQ(Enabled(d, id), c.levelsEnabled) << id;
    }
    // The stored level 2 stays checked even when two humans grey the buttons, so OK keeps it.
    EXPECT_TRUE(Checked(d, CNewGameDlg::kFirstLevelId + 2));
    Press(d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.m_nBlack, c.okBlack);
  EXPECT_EQ(dlg.m_nWhite, c.okWhite);
  EXPECT_EQ(game.m_match.m_nGameMode, c.mode);
  EXPECT_EQ(game.m_engine[1].type, 1);
  EXPECT_EQ(game.m_engine[2].type, 1);
  EXPECT_EQ(game.m_nComputerLevel, 2);
}

// The name of a case becomes part of the test's name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, NewGameKinds,
    ::testing::Values(
        KindCase{"HumanAgainstComputer", 1, 2, kHuman, kComputer, 0, 0, kHuman, kComputer, true, 1, 2, 1},
        KindCase{"TwoHumansGreyTheLevels", 1, 1, kHuman, kHuman, 0, 0, kHuman, kHuman, false, 1, 1, 2},
        // A stored mode 3: both computer; the opening makes Black human.
        KindCase{"BothComputerOpensWithBlackHuman", 2, 2, kHuman, kComputer, 0, 0, kHuman, kComputer, true, 1, 2, 1},
        KindCase{"BlackToComputerTurnsWhiteHuman", 1, 2, kHuman, kComputer, CNewGameDlg::kBlackId, kComputer,
                 kComputer, kHuman, true, 2, 1, 1},
        KindCase{"WhiteToComputerTurnsBlackHuman", 2, 1, kComputer, kHuman, CNewGameDlg::kWhiteId, kComputer,
                 kHuman, kComputer, true, 1, 2, 1},
        KindCase{"BackToTwoHumans", 1, 2, kHuman, kComputer, CNewGameDlg::kWhiteId, kHuman, kHuman, kHuman, false,
                 1, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The buttons stand for levels 0 to 4. A stored 7 or -2 checks none of them, and OK without a
// click leaves that number as it was; with 9 stored, clicking the first button stores 0.
TEST(NewGameDialog, TheLevelIsTheFirstCheckedButtonAndOneItCannotShowChecksNone) {
  struct Case {
    int stored;
    int click;  // a level button the user clicks, or 0
    int checkedAtOpening;  // -1: none
    int after;
  } const cases[] = {{0, 0, 0, 0}, {4, 0, 4, 4}, {1, CNewGameDlg::kFirstLevelId + 3, 1, 3}, {7, 0, -1, 7}, {-2, 0, -1, -2},
                     {9, CNewGameDlg::kFirstLevelId, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    CBackGammonGame game;
    game.m_nComputerLevel = c.stored;
    CNewGameDlg dlg;
    dlg.m_pGame = &game;
    dlg.m_nBlack = 2;
    dlg.m_nWhite = 1;
    RunDialog(dlg, [&c](CDialog& d) {
      // With -1 expected no index matches, so the five buttons must then be unchecked.
      for (int i = 0; i < 5; ++i) EXPECT_EQ(Checked(d, CNewGameDlg::kFirstLevelId + i), i == c.checkedAtOpening) << i;
      if (c.click != 0) Press(d, c.click);
      Press(d, IDOK);
    });
    EXPECT_EQ(game.m_nComputerLevel, c.after);
  }
}

// The two dialogs commit separately: the picked kind and level are dropped by Cancel, but the
// match settings were already written to the game when the options dialog was confirmed.
TEST(NewGameDialog, CancelWritesNothingButOptionsConfirmedStay) {
  CBackGammonGame game;
  game.m_match.m_nGameMode = 1;
  game.m_nComputerLevel = 1;
  game.m_bIsPointGame = 0;
  game.m_bDoublingEnabled = 1;
  CNewGameDlg dlg;
  dlg.m_pGame = &game;
  dlg.m_nBlack = 2;
  dlg.m_nWhite = 1;
  const INT_PTR result = RunDialog(dlg, [](CDialog& d) {
    // The Options dialog, run from the button: match play on, confirmed.
    QTimer::singleShot(0, [] {
      auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(options, nullptr);
      ASSERT_EQ(options->windowTitle(), "New Game Options");
      for (QAbstractButton* b : options->findChildren<QAbstractButton*>()) {
        if (b->text() == "Match Game") b->click();
      }
      for (QAbstractButton* b : options->findChildren<QAbstractButton*>()) {
        if (b->text() == "OK") b->click();
      }
    });
    // This press does not return until the options dialog closes. The timer must therefore be
    // started first, so that it fires inside the inner dialog's event loop and can confirm it.
    Press(d, CNewGameDlg::kOptionsId);
    Pick(d, CNewGameDlg::kBlackId, kHuman);
    Press(d, CNewGameDlg::kFirstLevelId + 4);
    Press(d, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dlg.m_nBlack, 2);
  EXPECT_EQ(game.m_match.m_nGameMode, 1);
  EXPECT_EQ(game.m_nComputerLevel, 1);
  EXPECT_EQ(game.m_bIsPointGame, 1);
  // Switching to match play proposes the shortest match, 2 points, and turns the Crawford rule on,
  // since doubling is enabled.
  EXPECT_EQ(game.m_nTotalGamePoints, 2);
  EXPECT_EQ(game.m_bCrawfordRule, 1);
}

// The options dialog's opening, as the stored settings give it.
struct OpeningCase {
  const char* name;
  BOOL match, doubling, crawford, automatic;
  int points;
  // what shows
  bool crawfordChecked, crawfordEnabled, automaticChecked, automaticShown, automaticEnabled, pointsShown;
  // Compared even while the points box is hidden.
  const char* text;
};

class OptionsOpening : public ::testing::TestWithParam<OpeningCase> {};

// Crawford needs both match play and doubling, so a stored 1 shows unchecked and disabled without
// them. Automatic doubling is hidden without doubling and disabled in a match: two separate
// states, so a single game without doubling has it hidden yet enabled. A single game shows length
// 1 although 7 is stored, and Cancel leaves the 7.
TEST_P(OptionsOpening, ShowsTheStoredSettingsUnderTheRules) {
  const OpeningCase& c = GetParam();
  CBackGammonGame game;
  game.m_bIsPointGame = c.match;
  game.m_bDoublingEnabled = c.doubling;
  game.m_bCrawfordRule = c.crawford;
  game.m_bAutomaticDoubling = c.automatic;
  game.m_nTotalGamePoints = c.points;
  CNewGameOptionsDlg dlg;
  dlg.m_pGame = &game;
  RunDialog(dlg, [&c](CDialog& d) {
    using D = CNewGameOptionsDlg;
    EXPECT_EQ(Checked(d, D::kMatchId), c.match != 0);
    EXPECT_EQ(Checked(d, D::kDoublingId), c.doubling != 0);
    EXPECT_EQ(Checked(d, D::kCrawfordId), c.crawfordChecked);
    EXPECT_EQ(Enabled(d, D::kCrawfordId), c.crawfordEnabled);
    EXPECT_EQ(Checked(d, D::kAutomaticDoublingId), c.automaticChecked);
    EXPECT_EQ(Shown(d, D::kAutomaticDoublingId), c.automaticShown);
    EXPECT_EQ(Enabled(d, D::kAutomaticDoublingId), c.automaticEnabled);
    for (int id : {D::kPointsLabelId, D::kPointsId, D::kSpinId}) EXPECT_EQ(Shown(d, id), c.pointsShown) << id;
    EXPECT_EQ(Widget<QLineEdit>(d, D::kPointsId)->text().toStdString(), c.text);
    Press(d, IDCANCEL);
  });
  EXPECT_EQ(game.m_nTotalGamePoints, c.points) << "Cancel writes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionsOpening,
    ::testing::Values(
        OpeningCase{"SingleGameWithDoubling", 0, 1, 1, 1, 7, false, false, true, true, true, false, "1"},
        OpeningCase{"SingleGameWithoutDoubling", 0, 0, 1, 1, 7, false, false, false, false, true, false, "1"},
        OpeningCase{"MatchWithDoubling", 1, 1, 1, 1, 7, true, true, false, true, false, true, "7"},
        OpeningCase{"MatchWithoutDoubling", 1, 0, 1, 0, 15, true, false, false, false, false, true, "15"}),
    [](const auto& info) { return std::string(info.param.name); });

// The presses build on one another, so their order matters: each block checks the state left by
// the presses before it.
TEST(NewGameOptions, TheTogglesOfMatchAndDoubling) {
  using D = CNewGameOptionsDlg;
  CBackGammonGame game;
  game.m_bIsPointGame = 0;
  game.m_bDoublingEnabled = 1;
  game.m_bAutomaticDoubling = 1;
  CNewGameOptionsDlg dlg;
  dlg.m_pGame = &game;
  RunDialog(dlg, [](CDialog& d) {
    Press(d, D::kMatchId);  // on: length 2, Crawford checked, Automatic off and disabled
    EXPECT_EQ(Widget<QLineEdit>(d, D::kPointsId)->text(), "2");
    EXPECT_TRUE(Checked(d, D::kCrawfordId));
    EXPECT_TRUE(Enabled(d, D::kCrawfordId));
    EXPECT_FALSE(Checked(d, D::kAutomaticDoublingId));
    EXPECT_FALSE(Enabled(d, D::kAutomaticDoublingId));
    Press(d, D::kDoublingId);  // off: both unchecked and disabled
    EXPECT_FALSE(Checked(d, D::kCrawfordId) || Checked(d, D::kAutomaticDoublingId));
    EXPECT_FALSE(Enabled(d, D::kCrawfordId) || Enabled(d, D::kAutomaticDoublingId));
    Press(d, D::kDoublingId);  // on again in a match: Crawford checked
    EXPECT_TRUE(Checked(d, D::kCrawfordId));
    Press(d, D::kMatchId);  // off: Automatic enabled, Crawford off and disabled
    EXPECT_TRUE(Enabled(d, D::kAutomaticDoublingId));
    EXPECT_FALSE(Checked(d, D::kCrawfordId));
    EXPECT_FALSE(Enabled(d, D::kCrawfordId));
    EXPECT_FALSE(Shown(d, D::kPointsId));
    Press(d, IDOK);
  });
  EXPECT_EQ(game.m_bIsPointGame, 0);
  EXPECT_EQ(game.m_nTotalGamePoints, 1);
  EXPECT_EQ(game.m_bDoublingEnabled, 1);
  EXPECT_EQ(game.m_bCrawfordRule, 0);
  // It started as 1, but switching to match play unchecked the box, and leaving match play only
  // enables it again without checking it.
  EXPECT_EQ(game.m_bAutomaticDoubling, 0);
}

// Whatever is typed or clicked, OK stores 2 to 999. Empty text counts as too small and gives 2;
// twenty digits, more than a signed 64-bit integer holds, give 999 and do not wrap. By arrows, 5
// with nine downs stops at 2, and 998 with two ups stops at 999.
TEST(NewGameOptions, TheMatchLengthStaysWithinTwoToNineHundredNinetyNine) {
  using D = CNewGameOptionsDlg;
  struct Case {
    const char* typed;  // null: arrows only
    int ups, downs;
    int start;
    int stored;
  } const cases[] = {
      {"1500", 0, 0, 5, 999}, {"0", 0, 0, 5, 2}, {"", 0, 0, 5, 2}, {"17", 0, 0, 5, 17},
      {"12345678901234567890", 0, 0, 5, 999}, {nullptr, 3, 0, 5, 8}, {nullptr, 0, 9, 5, 2}, {nullptr, 2, 0, 998, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed != nullptr ? c.typed : "arrows");
    CBackGammonGame game;
    game.m_bIsPointGame = 1;
    game.m_nTotalGamePoints = c.start;
    CNewGameOptionsDlg dlg;
    dlg.m_pGame = &game;
    RunDialog(dlg, [&c](CDialog& d) {
      if (c.typed != nullptr) Type(d, D::kPointsId, c.typed);
      // The arrows are a control of their own beside the edit box, and the clicks must change the
      // number that OK later reads.
      auto* spin = d.GetDlgItem(D::kSpinId)->GetWidget();
      for (int i = 0; i < c.ups; ++i) static_cast<UpDownWidget*>(spin)->UpButton()->click();
      for (int i = 0; i < c.downs; ++i) static_cast<UpDownWidget*>(spin)->DownButton()->click();
      Press(d, IDOK);
    });
    EXPECT_EQ(game.m_nTotalGamePoints, c.stored);
  }
  // The limit itself, tried one step outside either end.
  EXPECT_EQ(LimitMatchPoints(1), 2);
  EXPECT_EQ(LimitMatchPoints(1000), 999);
}

}  // namespace
