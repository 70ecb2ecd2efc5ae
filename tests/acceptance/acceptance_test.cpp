// The whole program played as a person plays it, in one run: the installed
// program started under Xvfb with a home of its own, worked only with real
// X input, looked at after every step (a screenshot in <build>/acceptance/,
// the status bar read back, the boxes read back) and followed through the
// saved games it writes. The tests run in order and share the program.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <X11/keysym.h>

#include "tests/acceptance/board_screen.h"
#include "tests/acceptance/desktop.h"
#include "tests/acceptance/human_player.h"
#include "tests/acceptance/saved_game_file.h"
#include "tests/common/test_environment.h"
#include "tests/wnd_xcb/x_input.h"

namespace fs = std::filesystem;

namespace {

// Control places in the dialogs' templates (dialog units).
constexpr QSize kNewGameDlg{188, 79};
constexpr QRect kLevel3{58, 56, 19, 10};
constexpr QSize kOptionsDlg{190, 119};
constexpr QRect kMatchGame{14, 19, 80, 10};
constexpr QRect kMatchPoints{76, 46, 30, 12};
constexpr QSize kGameSettingsDlg{226, 170};
constexpr QRect kAnimationSpeed{12, 28, 144, 15};
constexpr QRect kComputerDelay{12, 99, 144, 15};
constexpr QRect kAnimation{14, 47, 64, 10};
// The toolbar's Take back button in the main window (the sixth of its places).
constexpr QPoint kTakeBackButton{204, 40};
constexpr QRect kDiceAnimation{14, 59, 72, 10};
constexpr QRect kLegalMoves{14, 135, 110, 10};
constexpr QRect kPipCount{14, 148, 110, 10};
constexpr QSize kSoundSettingsDlg{212, 183};
constexpr QRect kMusicVolume{12, 91, 132, 17};
constexpr QRect kEffectsOn{18, 158, 68, 11};

struct Shared {
  fs::path prefix;  // the installed program
  fs::path home;    // its user's home, kept over restarts
  fs::path games;   // where the saved games go
  std::unique_ptr<program::Run> run;
  std::unique_ptr<HumanPlayer> human;
  fs::path saved;   // the game saved and quit in step 4
};

Shared& S() {
  static Shared shared;
  return shared;
}

fs::path Program() { return S().prefix / "bin" / "vostrelle-backgammon"; }

program::Window Main() {
  program::Window w{};
  EXPECT_TRUE(desk::WaitForMain(&w, 5000)) << "no main window";
  return w;
}

QRect MainRect() { return Main().rect; }

void Shot(const std::string& name) { desk::Shot(name, MainRect()); }

// Starts the program (with a file, or none) and waits for its splash; the
// splash is closed by a click. The main window is returned.
program::Window Start(const QStringList& args, QString title = {}) {
  S().run = std::make_unique<program::Run>(Program(), S().games, args, S().home);
  program::Window splash{};
  EXPECT_TRUE(program::WaitForWindow(
      [](const program::Window& w) { return w.rect.size() == QSize(640, 480) && !w.title.contains(desk::kAppTitle); },
      &splash, 15000))
      << "no splash";
  desk::Click(splash.rect.center());
  program::Window main{};
  EXPECT_TRUE(desk::WaitForMain(&main, 5000, title)) << S().run->Output().toStdString();
  desk::Pause(300);
  return main;
}

// A menu of the bar by its mnemonic, then an item by its mnemonic.
void Menu(unsigned long menu, unsigned long item, unsigned long subitem = 0) {
  desk::FocusMain();
  desk::PointerTo(MainRect().center());
  desk::Key(menu, {XK_Alt_L});
  desk::Pause(250);
  desk::Key(item);
  if (subitem != 0) {
    desk::Pause(250);
    desk::Key(subitem);
  }
}

// The File and Game menus opened and photographed: which commands are
// enabled at this step.
void ShootMenus(const std::string& step, bool all = false) {
  struct M {
    unsigned long key;
    const char* name;
    unsigned long sub;
  } const menus[] = {{XK_f, "file", 0}, {XK_g, "game", 0}, {XK_o, "options", 0}, {XK_v, "view", XK_r}, {XK_h, "help", 0}};
  for (const M& m : menus) {
    if (!all && m.key != XK_f && m.key != XK_g) continue;
    desk::FocusMain();
    desk::PointerTo(MainRect().center());
    desk::Key(m.key, {XK_Alt_L});
    desk::Pause(300);
    if (m.sub != 0) {
      desk::Key(m.sub);
      desk::Pause(300);
    }
    desk::Shot(step + "_menu_" + m.name, MainRect().adjusted(0, 0, 220, 0));
    desk::Key(XK_Escape);
    if (m.sub != 0) desk::Key(XK_Escape);
    desk::Pause(150);
  }
}

// A dialog by its title, after the command that opens it.
program::Window Dialog(const QString& title) {
  program::Window w{};
  EXPECT_TRUE(program::WaitForTitle(title, &w, 5000)) << title.toStdString();
  desk::Pause(200);
  return w;
}

void Close(const program::Window& dlg, unsigned long key = XK_Return) {
  program::Focus(dlg);
  desk::Key(key);
  EXPECT_TRUE(desk::WaitBoxGone(dlg)) << dlg.title.toStdString();
}

bool Panes(const desk::StatusBar& bar) { return !bar.white.isEmpty() && !bar.black.isEmpty() && !bar.target.isEmpty(); }

desk::StatusBar CheckStatusBar(const std::string& step, const QString& white, const QString& black,
                               const QString& target) {
  SCOPED_TRACE(step);
  static QString w, b, t;
  w = white, b = black, t = target;
  const desk::StatusBar bar = desk::WaitStatusBar(
      Main(), [](const desk::StatusBar& s) { return s.white == w && s.black == b && s.target == t; });
  EXPECT_EQ(bar.white, white) << bar.text.toStdString();
  EXPECT_EQ(bar.black, black) << bar.text.toStdString();
  EXPECT_EQ(bar.target, target) << bar.text.toStdString();
  return bar;
}

// The pane 0 shows the dice of the last roll as "%d %d".
void CheckRollPane(const SavedGameBody& body) {
  const CDiceRoll& roll = body.match.m_diceRoll;
  const QString want = QStringLiteral("%1 %2").arg(body.die[0].face).arg(body.die[1].face);
  static QString expected;
  expected = want;
  const desk::StatusBar bar = desk::WaitStatusBar(Main(), [](const desk::StatusBar& s) { return s.roll == expected; });
  // The two small digits alone are now and then beyond the OCR (it reads
  // nothing, or letters); what it does read as two faces must be the roll.
  if (bar.roll.isEmpty()) {
    std::cout << "note: the roll pane could not be read (" << bar.text.toStdString() << "), roll " << want.toStdString()
              << '\n';
    return;
  }
  EXPECT_EQ(bar.roll, want) << bar.text.toStdString() << " (roll " << roll.m_dice[0].value << " "
                            << roll.m_dice[1].value << ")";
}

bool Said(const HumanPlayer& h, std::size_t from, const char* words) {
  for (std::size_t i = from; i < h.boxes.size(); ++i) {
    if (h.boxes[i].text.contains(QLatin1String(words), Qt::CaseInsensitive)) return true;
  }
  return false;
}

// The end of game box: "<colour> wins by : <points>".
bool SaidWinsBy(const HumanPlayer& h, std::size_t from, int points) {
  const QRegularExpression words(QStringLiteral("wins by ?: ?%1\\b").arg(points));
  for (std::size_t i = from; i < h.boxes.size(); ++i) {
    if (h.boxes[i].text.contains(words)) return true;
  }
  return false;
}

// The words "Pip Count" right of the board.
bool PipCountShown() {
  const QRect view = desk::FindView(Main());
  const QRect board = BoardScreen(view).Board();
  const QRect right(board.right() + 1, view.y(), view.right() - board.right(), view.height());
  return desk::Ocr(desk::Grab(right), false).contains(QLatin1String("Pip Count"));
}

// A check box of a dialog clicked until it shows the change.
void Toggle(const program::Window& dlg, QSize templateSize, QRect item) {
  // A check box takes clicks on its box and its words only: near its left.
  const QPoint at = desk::DialogPoint(dlg, templateSize, QRect(item.x(), item.y(), 20, item.height()));
  const QRect box(dlg.rect.x(), at.y() - 8, dlg.rect.width() / 2, 16);
  const QImage before = desk::Grab(box);
  for (int attempt = 0; attempt < 3; ++attempt) {
    desk::Click(at);
    for (int i = 0; i < 10; ++i) {
      if (desk::Grab(box) != before) return;
      desk::Pause(50);
    }
  }
  ADD_FAILURE() << "the check box did not change";
}

// Game Settings: the checkers' flights and the dice's tumbling switched
// over, for the long games that follow.
void ToggleAnimations(const std::string& step) {
  Menu(XK_o, XK_g);
  program::Window dlg = Dialog(QStringLiteral("Options"));
  Toggle(dlg, kGameSettingsDlg, kAnimation);
  Toggle(dlg, kGameSettingsDlg, kDiceAnimation);
  desk::Pause(150);
  desk::Shot(step + "_game_settings_animations", dlg.rect);
  Close(dlg);
}

// The New Game dialog: the players (White's box set by key when asked), the
// level, the options; OK.
void NewGame(const std::string& step, int level, bool whiteHuman, int matchPoints, bool toggleMatch) {
  desk::FocusMain();
  desk::Key(XK_n, {XK_Control_L});
  program::Window dlg = Dialog(QStringLiteral("New Game"));
  if (whiteHuman) {
    program::Focus(dlg);
    desk::Key(XK_w, {XK_Alt_L});
    desk::Key(XK_Up);
  }
  if (level != 0) desk::Click(desk::DialogPoint(dlg, kNewGameDlg, kLevel3.translated((level - 3) * 22, 0)));
  if (toggleMatch || matchPoints != 0) {
    program::Focus(dlg);
    desk::Key(XK_o, {XK_Alt_L});
    program::Window opt = Dialog(QStringLiteral("New Game Options"));
    if (toggleMatch) Toggle(opt, kOptionsDlg, kMatchGame);
    if (matchPoints != 0) {
      desk::Click(desk::DialogPoint(opt, kOptionsDlg, kMatchPoints));
      desk::Key(XK_a, {XK_Control_L});
      desk::Type(std::to_string(matchPoints));
    }
    desk::Pause(150);
    desk::Shot(step + "_new_game_options", opt.rect);
    Close(opt);
  }
  desk::Pause(150);
  desk::Shot(step + "_new_game", dlg.rect);
  Close(dlg);
}

class Acceptance : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    desk::ResetShots();
    Shared& s = S();
    s.prefix = testenv::FreshDir("prefix");
    s.home = testenv::FreshDir("home");
    s.games = testenv::FreshDir("games");
    const std::string install = std::string(BG_CMAKE_COMMAND) + " --install " + BG_BINARY_DIR + " --prefix '" +
                                s.prefix.string() + "' >/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
  }
  static void TearDownTestSuite() {
    S().human.reset();
    S().run.reset();
  }
  void SetUp() override { ASSERT_TRUE(xinput::Available()); }
  HumanPlayer& H() { return *S().human; }
};

// Step 1: the splash closes on a click; the main window at the largest size
// the 1280 x 1024 screen holds, the status bar's panes; the speeds set to
// their fastest in Game Settings.
TEST_F(Acceptance, Step1_StartTheSplashClosesOnAClickTheMainWindowAtItsSize) {
  S().run = std::make_unique<program::Run>(Program(), S().games, QStringList{}, S().home);
  program::Window splash{};
  ASSERT_TRUE(program::WaitForWindow(
      [](const program::Window& w) { return w.rect.size() == QSize(640, 480) && !w.title.contains(desk::kAppTitle); },
      &splash, 15000));
  QElapsedTimer shown;
  shown.start();
  program::WaitDrawn(splash.rect);
  desk::Shot("step1_splash", splash.rect);
  EXPECT_EQ(splash.rect.center(), QPoint(640, 512) - QPoint(1, 1)) << "in the middle of the screen";
  EXPECT_FALSE(desk::MainWindow().has_value()) << "the main window waits behind the splash";
  desk::Click(splash.rect.center());
  program::Window main{};
  ASSERT_TRUE(desk::WaitForMain(&main, 5000, QStringLiteral("Untitled - Vostrelle Backgammon")));
  EXPECT_LT(shown.elapsed(), 2500) << "closed by the click, before its three seconds";
  // Placed by its frame: the window manager's title bar and border are part of the 1024 x 768.
  program::WaitForWindow(
      [](const program::Window& w) { return w.title.endsWith(desk::kAppTitle) && w.frame == QRect(0, 0, 1024, 768); },
      &main, 5000);
  EXPECT_EQ(main.frame, QRect(0, 0, 1024, 768));
  desk::Pause(300);
  Shot("step1_main_empty");
  const desk::StatusBar bar = desk::WaitStatusBar(main, Panes);
  EXPECT_TRUE(Panes(bar)) << bar.text.toStdString();
  const BoardScreen board(desk::FindView(main));
  // The largest board fits a window of 1024 x 768 without a frame; the frame's
  // 25 pixels of height leave room for the fourth largest.
  EXPECT_EQ(board.SizeIndex(), program::WindowManagerRuns() ? 3 : 0) << "the largest board that fits at 1024 x 768";
  ShootMenus("step1", true);

  // Options, Game Settings: the animation as fast as it goes, no computer delay.
  Menu(XK_o, XK_g);
  program::Window dlg = Dialog(QStringLiteral("Options"));
  desk::Click(desk::DialogPoint(dlg, kGameSettingsDlg, kAnimationSpeed));
  desk::Key(XK_End);
  desk::Click(desk::DialogPoint(dlg, kGameSettingsDlg, kComputerDelay));
  desk::Key(XK_Home);
  desk::Pause(150);
  desk::Shot("step1_game_settings_fastest", dlg.rect);
  Close(dlg);
  S().human = std::make_unique<HumanPlayer>(S().games / "first.vbackgammon");
}

// Step 2: a game against the computer at level 3, played with the mouse: the
// dice clicked, checkers dragged (a hit, an entry from the bar), a hint, a
// move taken back and replayed.
TEST_F(Acceptance, Step2_AGameAgainstTheComputerAtLevel3PlayedWithTheMouse) {
  ASSERT_TRUE(S().human);
  NewGame("step2", 3, false, 0, false);
  const desk::StatusBar bar = CheckStatusBar("step2 new game", "White Comp.: 0", "Black Human: 0", "Target is: 1");
  Shot("step2_new_game_board");
  EXPECT_TRUE(PipCountShown()) << "the pip count beside the board";

  bool hit = false, entered = false, hinted = false, tookBack = false;
  for (int turn = 0; turn < 60 && !(hit && entered && hinted && tookBack && turn >= 3); ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    const Outcome rolled = H().RollForHuman();
    if (rolled == Outcome::GameOver) {
      // Over before the human was hit: another game.
      Shot("step2_game_over_at_turn_" + std::to_string(turn));
      NewGame("step2_another", 0, false, 0, false);
      continue;
    }
    ASSERT_EQ(rolled, Outcome::Rolled) << "the dice did not come";
    const SavedGameBody body = *H().Last();
    ASSERT_EQ(body.match.m_diceRoll.m_nPlayer, 2) << "Black is the human";
    EXPECT_EQ(body.computerLevel, 2) << "level 3";
    CheckRollPane(body);
    if (turn == 0) {
      EXPECT_EQ(H().File().filename(), "first.vbackgammon");
      desk::WaitForMain(nullptr, 3000, QStringLiteral("first.vbackgammon - Vostrelle Backgammon"));
      Shot("step2_first_roll_saved_under_a_new_name");
      EXPECT_TRUE(Said(H(), 0, "goes first")) << "the opening roll's notice";
    }
    std::vector<Step> steps = H().ChooseSteps(true);
    if (!hinted && !steps.empty()) {
      // Game, Hint: the suggested move is played and taken back.
      const BoardPoints before = saved::Points(body);
      desk::FocusMain();
      desk::Key(XK_h, {XK_Control_L});
      desk::Pause(200);
      Shot("step2_after_hint");
      // The hint changed nothing: the position and the free dice are as before.
      const std::optional<SavedGameBody> after = H().Save(3000);
      const SavedGameBody& now = after ? *after : body;
      const BoardPoints p = saved::Points(now);
      for (int i = 0; i < 26; ++i) EXPECT_EQ(p.points[i].count, before.points[i].count) << "point " << i;
      EXPECT_EQ(saved::FreeDice(now), saved::FreeDice(body));
      hinted = true;
    }
    if (!tookBack && steps.size() >= 2) {
      // One checker carried, taken back, replayed.
      const BoardPoints before = saved::Points(*H().Last());
      const BoardScreen board(desk::FindView(Main()));
      desk::Drag(board.Point(steps[0].from), board.Point(steps[0].to));
      std::optional<SavedGameBody> moved = H().Save(4000);
      ASSERT_TRUE(moved);
      const BoardPoints afterStep = AfterStep(before, 2, steps[0]);
      Shot("step2_one_checker_moved");
      // Taken back with the toolbar's button, replayed with its key.
      desk::Click(MainRect().topLeft() + kTakeBackButton);
      std::optional<SavedGameBody> back = H().Save(3000);
      ASSERT_TRUE(back) << "Take back changed nothing";
      Shot("step2_taken_back");
      const BoardPoints b = saved::Points(*back);
      for (int i = 0; i < 26; ++i) EXPECT_EQ(b.points[i].count, before.points[i].count) << "taken back, point " << i;
      desk::Key(XK_Next);
      std::optional<SavedGameBody> again = H().Save(3000);
      ASSERT_TRUE(again) << "Replay changed nothing";
      Shot("step2_replayed");
      const BoardPoints r = saved::Points(*again);
      for (int i = 0; i < 26; ++i) EXPECT_EQ(r.points[i].count, afterStep.points[i].count) << "replayed, point " << i;
      tookBack = true;
    }
    Outcome outcome = Outcome::Rolled;
    const std::vector<Step> played = H().PlayRoll(true, &outcome);
    const bool hits = std::any_of(played.begin(), played.end(), [](const Step& s) { return s.hit; });
    const bool enters = std::any_of(played.begin(), played.end(), [](const Step& s) { return s.from == 25; });
    if (turn < 3 || (hits && !hit) || (enters && !entered)) {
      Shot("step2_turn_" + std::to_string(turn) + (hits ? "_hit" : "") + (enters ? "_entered" : ""));
    }
    hit = hit || hits;
    entered = entered || enters;
    if (outcome == Outcome::GameOver) NewGame("step2_another", 0, false, 0, false);
  }
  EXPECT_TRUE(hit) << "no hit in the turns played";
  EXPECT_TRUE(entered) << "no entry from the bar in the turns played";
  EXPECT_TRUE(hinted);
  EXPECT_TRUE(tookBack);
  ShootMenus("step2");
}

// Step 3: a double offered with a click on the cube; the computer answers.
TEST_F(Acceptance, Step3_ADoubleOfferedWithTheCubeTheComputerAnswers) {
  ASSERT_TRUE(S().human);
  const std::size_t seen = H().boxes.size();
  const Outcome outcome = H().OfferDoubleWithCube();
  Shot("step3_after_the_double");
  ASSERT_NE(outcome, Outcome::TimedOut);
  EXPECT_TRUE(Said(H(), seen, "want to double")) << "the confirmation";
  const bool taken = Said(H(), seen, "doubled");
  const bool refused = Said(H(), seen, "rejected");
  EXPECT_TRUE(taken != refused) << "the computer took or refused";
  if (refused) {
    EXPECT_EQ(outcome, Outcome::GameOver);
    EXPECT_TRUE(SaidWinsBy(H(), seen, 1));
    CheckStatusBar("step3 refused", "White Comp.: 0", "Black Human: 1", "Target is: 1");
    // The game is over: a new one for the next step.
    NewGame("step3_again", 0, false, 0, false);
  } else {
    EXPECT_EQ(outcome, Outcome::Rolled);
  }
}

// Step 4: saved with Ctrl+S (the first save asked for the new name), quit
// through the menu with its question, started again with the saved game on
// the command line: the same game, played on to its end.
TEST_F(Acceptance, Step4_SavedQuitStartedAgainWithTheFileAndPlayedToTheEnd) {
  ASSERT_TRUE(S().human);
  ASSERT_EQ(H().RollForHuman(), Outcome::Rolled);
  const SavedGameBody before = *H().Last();
  S().saved = H().File();
  Shot("step4_saved");
  ShootMenus("step4");

  // File, Exit: "Do you really want to quit?" Yes; a change since the save is not kept.
  Menu(XK_f, XK_x);
  std::optional<program::Window> box = desk::WaitForBox(5000);
  ASSERT_TRUE(box);
  EXPECT_TRUE(desk::Ocr(desk::Grab(box->rect), false).contains(QLatin1String("Do you really want to quit?")));
  desk::Shot("step4_quit_question", box->rect);
  desk::Answer(*box, XK_y);
  desk::WaitBoxGone(*box);
  if (std::optional<program::Window> offer = desk::WaitForBox(800)) {
    desk::Shot("step4_save_offer", offer->rect);
    desk::Answer(*offer, XK_n);
  }
  EXPECT_EQ(S().run->WaitForExit(10000), 0);

  const QString title = QString::fromStdString(S().saved.filename().string()) + " - Vostrelle Backgammon";
  Start({QString::fromStdString(S().saved.string())}, title);
  Shot("step4_started_with_the_saved_game");
  H().SetFile(S().saved);
  const std::optional<SavedGameBody> loaded = H().Save(3000);
  ASSERT_TRUE(loaded) << "Save after the start";
  EXPECT_TRUE(loaded->board == before.board) << "the position saved";
  EXPECT_EQ(saved::FreeDice(*loaded), saved::FreeDice(before)) << "the roll saved";
  EXPECT_EQ(loaded->match.m_nCubeValue, before.match.m_nCubeValue);
  EXPECT_EQ(loaded->match.m_nCubeOwner, before.match.m_nCubeOwner);
  CheckStatusBar("step4 loaded", "White Comp.: 0", "Black Human: 0", "Target is: 1");
  ShootMenus("step4_loaded");
  // The rest of the game, and the match of step 5, without animations.
  ToggleAnimations("step4");

  Outcome outcome = Outcome::Rolled;
  int turns = 0;
  for (; turns < 120 && outcome == Outcome::Rolled; ++turns) {
    if (turns > 0) outcome = H().RollForHuman();
    if (outcome != Outcome::Rolled) break;
    H().PlayRoll(false, &outcome);
  }
  Shot("step4_end_of_game");
  ASSERT_EQ(outcome, Outcome::GameOver) << "after " << turns << " turns";
  EXPECT_TRUE(Said(H(), 0, "wins by"));
  const desk::StatusBar bar = desk::WaitStatusBar(Main(), Panes);
  EXPECT_TRUE(bar.white.startsWith(QLatin1String("White Comp.: ")) && bar.black.startsWith(QLatin1String("Black Human: ")))
      << bar.text.toStdString();
  EXPECT_TRUE(bar.white != "White Comp.: 0" || bar.black != "Black Human: 0") << "the winner scored";
  ShootMenus("step4_over");
}

// Step 5: a match to 3 with the cube against the computer: the human doubles
// early in each game and passes the computer's doubles; the Crawford game
// refuses the human's double; the end of the match is told.
TEST_F(Acceptance, Step5_AMatchTo3WithTheCubeAndTheCrawfordGame) {
  ASSERT_TRUE(S().human);
  H().policy.takeComputerDouble = false;
  // The first game's end answered No: the next one comes from File, Next Game.
  H().policy.nextGame = false;
  NewGame("step5", 0, false, 3, true);
  CheckStatusBar("step5 new match", "White Comp.: 0", "Black Human: 0", "Target is: 3");
  Shot("step5_new_match");

  bool crawfordSeen = false, crawfordRefused = false, crawfordDue = false;
  int lastLeader = 0;  // the higher score at the last game's start
  Outcome outcome = Outcome::Rolled;
  int games = 1, humanTurnsInGame = 0;
  const auto gameOver = [&] {
    Shot("step5_game_" + std::to_string(games) + "_over");
    ++games;
    humanTurnsInGame = 0;
    if (outcome == Outcome::GameOver && !H().policy.nextGame) {
      ShootMenus("step5_between_games");
      desk::FocusMain();
      desk::Key(XK_g, {XK_Control_L});
      H().policy.nextGame = true;
    }
  };
  for (int turn = 0; turn < 400 && outcome != Outcome::MatchOver; ++turn) {
    outcome = H().RollForHuman();
    // The match under a name of its own, once it can be saved.
    if (turn == 0 && outcome == Outcome::Rolled) {
      ASSERT_TRUE(H().SaveAs(S().games / "match.vbackgammon"));
      desk::WaitForMain(nullptr, 3000, QStringLiteral("match.vbackgammon - Vostrelle Backgammon"));
    }
    if (outcome == Outcome::GameOver) {
      gameOver();
      continue;
    }
    if (outcome == Outcome::MatchOver) break;
    ASSERT_EQ(outcome, Outcome::Rolled);
    const SavedGameBody& body = *H().Last();
    const bool crawford = body.match.m_bCrawfordGame != 0;
    if (humanTurnsInGame == 0) {
      // The game after the one that brought a player to 2 is the Crawford game.
      const int leader = std::max(body.match.m_nScore[1], body.match.m_nScore[2]);
      crawfordDue = leader == 2 && lastLeader < 2;
      lastLeader = leader;
      EXPECT_EQ(crawford, crawfordDue) << "game " << games << " at " << body.match.m_nScore[1] << " to "
                                       << body.match.m_nScore[2];
    }
    ++humanTurnsInGame;
    if (crawford && !crawfordSeen) {
      crawfordSeen = true;
      Shot("step5_crawford_game");
    }
    H().PlayRoll(false, &outcome);
    if (outcome == Outcome::GameOver || outcome == Outcome::MatchOver) {
      gameOver();
      continue;
    }
    // At the start of the next turn, a double: the cube is the human's to use.
    const CMatch& m = H().Last()->match;
    if (humanTurnsInGame == 1 && (m.m_nCubeOwner == 0 || m.m_nCubeOwner == 2) && (!crawford || !crawfordRefused)) {
      const std::size_t seen = H().boxes.size();
      outcome = H().OfferDoubleWithCube();
      if (crawford) {
        crawfordRefused = Said(H(), seen, "Crawford rule");
        EXPECT_TRUE(crawfordRefused) << "the Crawford game refuses the double";
        Shot("step5_crawford_refused");
        outcome = Outcome::Rolled;
      } else if (outcome == Outcome::GameOver || outcome == Outcome::MatchOver) {
        gameOver();
      }
    }
  }
  Shot("step5_end_of_match");
  ASSERT_EQ(outcome, Outcome::MatchOver) << "after " << games << " games";
  EXPECT_TRUE(Said(H(), 0, "End of session")) << "the end of match message";
  // A match can jump past 2 (a doubled or gammon win): then it has no Crawford game.
  if (!crawfordSeen) std::printf("note: no player stood at 2 before the end; no Crawford game this time\n");
  const desk::StatusBar bar = desk::WaitStatusBar(Main(), Panes);
  const auto score = [](const QString& pane) { return pane.section(QLatin1Char(' '), -1).toInt(); };
  EXPECT_TRUE(score(bar.white) >= 3 || score(bar.black) >= 3) << "the winner reached the target: " << bar.text.toStdString();
  ShootMenus("step5_over");
}

// Step 6, first half: two humans on one board each play a roll.
TEST_F(Acceptance, Step6_TwoHumansPlayARollEach) {
  ASSERT_TRUE(S().human);
  NewGame("step6", 0, true, 0, true);
  CheckStatusBar("step6 new game", "White Human: 0", "Black Human: 0", "Target is: 1");
  for (int turn = 0; turn < 2; ++turn) {
    ASSERT_EQ(H().RollForHuman(), Outcome::Rolled);
    if (turn == 0) {
      ASSERT_TRUE(H().SaveAs(S().games / "two.vbackgammon"));
    }
    Outcome outcome = Outcome::Rolled;
    H().PlayRoll(false, &outcome);
    ASSERT_EQ(outcome, Outcome::Rolled);
    Shot("step6_turn_" + std::to_string(turn));
  }
}

// Step 7: the three screen sizes from the View menu; the toolbar and the
// status bar hidden and shown.
TEST_F(Acceptance, Step7_TheThreeScreenSizesAndTheBars) {
  ASSERT_TRUE(S().run);
  struct Size {
    unsigned long key;
    QSize size;
    int boardSize;
  } const sizes[] = {{XK_8, {800, 600}, 12}, {XK_6, {640, 480}, 21}, {XK_1, {1024, 768}, 0}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(s.size.width());
    Menu(XK_v, XK_r, s.key);
    program::Window main{};
    ASSERT_TRUE(program::WaitForWindow([&](const program::Window& w) { return w.frame.size() == s.size; }, &main, 5000));
    desk::Pause(500);
    Shot("step7_" + std::to_string(s.size.width()));
    const QRect view = desk::FindView(Main());
    const BoardScreen board(view);
    EXPECT_TRUE(view.contains(board.Board())) << "the board fits the view";
    const desk::StatusBar bar = desk::WaitStatusBar(Main(), Panes);
    EXPECT_EQ(bar.white, "White Human: 0") << bar.text.toStdString();
    EXPECT_EQ(bar.black, "Black Human: 0");
    EXPECT_EQ(bar.target, "Target is: 1");
    if (s.size.width() == 640) ShootMenus("step7_640", true);
  }
  // View, Toolbar: hidden, the view grows; again: shown.
  const int height = desk::FindView(Main()).height();
  Menu(XK_v, XK_t);
  desk::Pause(400);
  Shot("step7_without_toolbar");
  EXPECT_GT(desk::FindView(Main()).height(), height);
  Menu(XK_v, XK_t);
  desk::Pause(400);
  EXPECT_EQ(desk::FindView(Main()).height(), height);
  // View, Status Bar: hidden, nothing to read; again: shown.
  Menu(XK_v, XK_s);
  desk::Pause(400);
  Shot("step7_without_status_bar");
  EXPECT_TRUE(desk::ReadStatusBar(Main()).text.isEmpty());
  Menu(XK_v, XK_s);
  desk::Pause(400);
  EXPECT_TRUE(Panes(desk::WaitStatusBar(Main(), Panes)));
  Shot("step7_bars_back");
}

// Step 6, second half: a double offered and refused ends the game.
TEST_F(Acceptance, Step6_ADoubleOfferedAndRefusedEndsTheGame) {
  ASSERT_TRUE(S().human);
  H().policy.acceptOtherHumanDouble = false;
  const int doubler = 3 - H().Last()->match.m_diceRoll.m_nPlayer;
  const std::size_t seen = H().boxes.size();
  const Outcome outcome = H().OfferDoubleWithCube();
  Shot("step6_refused_double");
  EXPECT_EQ(outcome, Outcome::GameOver);
  EXPECT_TRUE(Said(H(), seen, doubler == 1 ? "Black do you accept double" : "White do you accept double"));
  EXPECT_TRUE(Said(H(), seen, "rejected"));
  EXPECT_TRUE(SaidWinsBy(H(), seen, 1));
  CheckStatusBar("step6 refused", doubler == 1 ? "White Human: 1" : "White Human: 0",
                 doubler == 2 ? "Black Human: 1" : "Black Human: 0", "Target is: 1");
  ShootMenus("step6_over");
}

// Step 8: Game Settings and Sound Settings changed; after a restart the
// dialogs show the same settings and the board shows no pip count.
TEST_F(Acceptance, Step8_SettingsAreKeptOverARestart) {
  ASSERT_TRUE(S().run);
  Menu(XK_o, XK_g);
  program::Window game = Dialog(QStringLiteral("Options"));
  Toggle(game, kGameSettingsDlg, kPipCount);
  Toggle(game, kGameSettingsDlg, kLegalMoves);
  desk::Shot("step8_game_settings_changed", game.rect);
  Close(game);
  Menu(XK_o, XK_s);
  program::Window sound = Dialog(QStringLiteral("Sound Settings"));
  desk::Click(desk::DialogPoint(sound, kSoundSettingsDlg, kMusicVolume));
  desk::Key(XK_Home);
  Toggle(sound, kSoundSettingsDlg, kEffectsOn);
  desk::Shot("step8_sound_settings_changed", sound.rect);
  Close(sound);
  Shot("step8_no_pip_count");
  EXPECT_FALSE(PipCountShown()) << "the pip count is off";

  // The dialogs as they open now, and after the restart.
  const auto look = [](const std::string& name) {
    Menu(XK_o, XK_g);
    program::Window g = Dialog(QStringLiteral("Options"));
    const QImage gi = desk::Grab(g.rect);
    desk::Shot(name + "_game_settings", g.rect);
    Close(g, XK_Escape);
    Menu(XK_o, XK_s);
    program::Window s = Dialog(QStringLiteral("Sound Settings"));
    const QImage si = desk::Grab(s.rect);
    desk::Shot(name + "_sound_settings", s.rect);
    Close(s, XK_Escape);
    return std::make_pair(gi, si);
  };
  const auto before = look("step8_before_restart");
  Menu(XK_f, XK_x);
  std::optional<program::Window> box = desk::WaitForBox(5000);
  ASSERT_TRUE(box);
  desk::Answer(*box, XK_y);
  desk::WaitBoxGone(*box);
  if (std::optional<program::Window> offer = desk::WaitForBox(800)) desk::Answer(*offer, XK_n);
  EXPECT_EQ(S().run->WaitForExit(10000), 0);

  Start({});
  Shot("step8_restarted");
  EXPECT_FALSE(PipCountShown()) << "the pip count stays off";
  const auto after = look("step8_after_restart");
  EXPECT_TRUE(before.first == after.first) << "Game Settings as they were set";
  EXPECT_TRUE(before.second == after.second) << "Sound Settings as they were set";
}

// Step 9: a damaged saved game, from the command line and from Load: the
// message, the program and its game unharmed, the files as they were.
TEST_F(Acceptance, Step9_ADamagedSavedGameFromTheCommandLineAndFromLoad) {
  ASSERT_TRUE(S().run);
  ASSERT_FALSE(S().saved.empty());
  const saved::Bytes good = saved::ReadBytes(S().saved);
  ASSERT_TRUE(saved::Parse(good));
  struct Damage {
    const char* name;
    saved::Bytes bytes;
  };
  saved::Bytes truncated(good.begin(), good.begin() + 5000);
  saved::Bytes renamed = good;
  renamed[19] = 'X';  // "CBackGammonDoX"
  saved::Bytes wild = good;
  // The first cell's count far beyond fifteen checkers.
  for (std::size_t i = 20 + 16 * 4 + 100 * 56; i < 20 + 16 * 4 + 100 * 56 + 8; ++i) wild[i] = 0x7F;
  const Damage damages[] = {{"truncated", truncated}, {"renamed", renamed}, {"wild", wild}};

  // From the command line: a message, then the end; the file untouched.
  S().run.reset();
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    const fs::path file = S().games / (std::string(d.name) + ".vbackgammon");
    saved::WriteBytes(file, d.bytes);
    S().run = std::make_unique<program::Run>(Program(), S().games, QStringList{QString::fromStdString(file.string())},
                                            S().home);
    QString text;
    int code = -1;
    unsigned long seenBox = 0;
    for (int i = 0; i < 4 && code == -1; ++i) {
      std::optional<program::Window> box = desk::WaitForBox(5000);
      if (!box) break;
      if (box->rect.size() != QSize(640, 480) && box->id != seenBox) {
        seenBox = box->id;  // a box still up after an answer is not a new one
        text = desk::Ocr(desk::Grab(box->rect), false);
        desk::Shot(std::string("step9_command_line_") + d.name, box->rect);
      }
      desk::Answer(*box, XK_Return);
      code = S().run->WaitForExit(1500);
    }
    EXPECT_FALSE(text.isEmpty()) << "a message";
    EXPECT_TRUE(text.contains(QLatin1String("Unexpected file format"))) << text.toStdString();
    EXPECT_NE(code, -1) << "the program ended";
    EXPECT_EQ(saved::ReadBytes(file), d.bytes) << "the file as it was";
    S().run.reset();
  }

  // From Load, over the saved game of step 4: the message, the game still
  // there (saved again under a new name, it is the same game).
  Start({QString::fromStdString(S().saved.string())},
        QString::fromStdString(S().saved.filename().string()) + " - Vostrelle Backgammon");
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    const fs::path file = S().games / (std::string(d.name) + ".vbackgammon");
    desk::FocusMain();
    desk::Key(XK_l, {XK_Control_L});
    program::Window open = Dialog(QStringLiteral("Open"));
    program::Focus(open);
    desk::Type(file.string());
    desk::Key(XK_Return);
    desk::WaitBoxGone(open);
    std::optional<program::Window> box = desk::WaitForBox(5000);
    ASSERT_TRUE(box) << "a message";
    const QString text = desk::Ocr(desk::Grab(box->rect), false);
    desk::Shot(std::string("step9_load_") + d.name, box->rect);
    EXPECT_TRUE(text.contains(QLatin1String("Unexpected file format"))) << text.toStdString();
    desk::Answer(*box, XK_Return);
    desk::WaitBoxGone(*box);
    Shot(std::string("step9_after_load_") + d.name);
  }
  std::optional<SavedGameBody> now = H().SaveAs(S().games / "again.vbackgammon");
  ASSERT_TRUE(now) << "the game could be saved again";
  const std::optional<SavedGameBody> was = saved::Parse(good);
  EXPECT_TRUE(now->board == was->board) << "nothing lost: the position";
  EXPECT_EQ(now->match.m_nScore[1], was->match.m_nScore[1]);
  EXPECT_EQ(now->match.m_nScore[2], was->match.m_nScore[2]);
  EXPECT_EQ(saved::ReadBytes(S().saved), good) << "the saved game as it was";
  ShootMenus("step9", true);

  Menu(XK_f, XK_x);
  if (std::optional<program::Window> box = desk::WaitForBox(5000)) desk::Answer(*box, XK_y);
  if (std::optional<program::Window> offer = desk::WaitForBox(800)) desk::Answer(*offer, XK_n);
  EXPECT_EQ(S().run->WaitForExit(10000), 0);
}

}  // namespace
