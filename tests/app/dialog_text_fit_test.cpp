// Every text of the program's dialogs fits the control the template gives it:
// with a font wider than the one the templates were laid out for, labels are
// cut off by their neighbours ("Match Win Points" under the spin box).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/about_dlg.h"
#include "app/game_settings_dlg.h"
#include "app/new_game_dlg.h"
#include "app/new_game_options_dlg.h"
#include "game/backgammon_game.h"
#include "res/string_table.h"
#include "tests/app/dialog_driver.h"

namespace {

// The width a control's text needs against the width it has, for each
// text-bearing control that is shown.
void ExpectEveryTextFits(CDialog& dlg) {
  QWidget* root = dlg.GetWidget();
  ASSERT_NE(root, nullptr);
  // Counts the texts measured, so that the last check can tell a dialog whose texts all fit from
  // one where nothing was found to measure.
  int checked = 0;
  // The search is recursive, so controls nested inside other widgets are measured too.
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (w->isHidden()) continue;
    int needed = 0;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      text = label->text();
      // The widest line decides: for "Win\nPoints" the need is the width of "Points", not of both
      // together.
      for (const QString& line : text.split('\n')) {
        needed = std::max(needed, label->fontMetrics().horizontalAdvance(line));
      }
      // Adds what the label's frame and margins take from its width: a label 100 pixels wide with
      // a contents rectangle of 96 needs 4 more than its words.
      needed += label->width() - label->contentsRect().width();
    } else if (qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr) {
      // The box or circle, the gap, then the words.
      const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
      text = static_cast<QAbstractButton*>(w)->text();
      QStyle* style = w->style();
      // With an indicator of 13, a gap of 6 and words of 50 pixels, the control needs 69. The '&'
      // only marks the shortcut letter and takes no room, so it is removed before measuring.
      needed = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, w) +
               style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr,
                                  w) +
               w->fontMetrics().horizontalAdvance(QString(text).remove('&'));
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      text = group->title();
      needed = group->fontMetrics().horizontalAdvance(QString(text).remove('&'));
    } else {
      continue;
    }
    if (text.isEmpty()) continue;
    ++checked;
    // An expectation rather than an assertion, so one run reports every text that is too wide.
    EXPECT_LE(needed, w->width()) << '"' << text.toStdString() << "\" needs " << needed << " pixels, has "
                                  << w->width();
  }
  EXPECT_GT(checked, 0);
}

struct DialogCase {
  const char* name;
  std::function<std::unique_ptr<CDialog>(CBackGammonGame&)> make;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class DialogTexts : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogTexts, FitTheirControls) {
  res::RegisterStringTable();
  CBackGammonGame game;
  // A match, so that the match's controls are shown too.
  game.m_bIsPointGame = 1;
  game.m_nTotalGamePoints = 5;
  game.m_bDoublingEnabled = 1;
  // Declared after the game, so it is destroyed first: the dialogs given a pointer to the game
  // never outlive it.
  std::unique_ptr<CDialog> dlg = GetParam().make(game);
  // The measuring runs from a zero timer inside the modal loop, while the dialog is open. A failed
  // assertion in ExpectEveryTextFits returns only from that function, so EndDialog still runs and
  // DoModal can return.
  dlgtest::RunDialog(*dlg, [](CDialog& d) {
    ExpectEveryTextFits(d);
    d.EndDialog(IDCANCEL);
  });
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Program, DialogTexts,
    ::testing::Values(DialogCase{"NewGame",
                                 [](CBackGammonGame& game) {
                                   auto dlg = std::make_unique<CNewGameDlg>();
                                   // Set before the dialog is handed back, and so before it runs.
                                   dlg->m_pGame = &game;
                                   return std::unique_ptr<CDialog>(std::move(dlg));
                                 }},
                      DialogCase{"NewGameOptions",
                                 [](CBackGammonGame& game) {
                                   auto dlg = std::make_unique<CNewGameOptionsDlg>();
                                   dlg->m_pGame = &game;
                                   return std::unique_ptr<CDialog>(std::move(dlg));
                                 }},
                      DialogCase{"GameSettings",
                                 [](CBackGammonGame& game) {
                                   auto dlg = std::make_unique<CGameSettingsDlg>();
                                   dlg->m_pGame = &game;
                                   return std::unique_ptr<CDialog>(std::move(dlg));
                                 }},
                      DialogCase{"About", [](CBackGammonGame&) { return std::unique_ptr<CDialog>(new CAboutDlg); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
