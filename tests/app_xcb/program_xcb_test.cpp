// The real program, started as a person starts it, on a real X server: its
// splash, its main window at the three sizes, its menus, dialogs and boxes,
// its end; a start without usable weights; a start with a file; the
// installed program started from another directory.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSettings>
#include <QThread>

#include <filesystem>
#include <fstream>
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

// The splash has no title of its own (the window shows the program's name).
bool IsSplash(const program::Window& w) {
  return !w.title.contains(kAppTitle) && w.frame.size() == QSize(640, 480);
}

// The main window as it is now on the screen.
program::Window Main() {
  program::Window w{};
  program::WaitForTitle(kMainTitle, &w, 3000);
  return w;
}

bool WaitForSize(int cx, int cy, program::Window* w) {
  return program::WaitForWindow(
      [&](const program::Window& m) { return m.title == kMainTitle && m.frame.size() == QSize(cx, cy); }, w, 5000);
}

// A menu of the bar opened with its mnemonic, photographed with the window, closed.
void ShootMenu(const char* name, unsigned long mnemonic, unsigned long submenu = 0) {
  const program::Window main = Main();
  Over(main);
  Keys(mnemonic, {XK_Alt_L}, 400);
  if (submenu != 0) Keys(submenu, {}, 400);
  EXPECT_TRUE(program::Shot(name, main.frame.adjusted(0, 0, 200, 0)));
  Keys(XK_Escape);
  if (submenu != 0) Keys(XK_Escape);
}

// A dialog opened from a menu, photographed and cancelled.
void ShootDialog(const char* name, const QString& title, unsigned long menu, unsigned long item) {
  Over(Main());
  Keys(menu, {XK_Alt_L}, 300);
  Keys(item, {}, 100);
  program::Window dlg{};
  ASSERT_TRUE(program::WaitForTitle(title, &dlg)) << name;
  EXPECT_TRUE(program::Shot(name, dlg.frame));
  Over(dlg);
  Keys(XK_Escape);
  EXPECT_TRUE(program::WaitUntilGone(title)) << name;
}

// A file the program holds open below the folder: its music is playing from there.
bool HoldsFileBelow(qint64 pid, const fs::path& dir) {
  std::error_code ec;
  const std::string prefix = fs::canonical(dir).string() + "/";
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    const fs::path target = fs::read_symlink(fd.path(), ec);
    if (!ec && target.string().rfind(prefix, 0) == 0) return true;
  }
  return false;
}

bool WaitHoldsFileBelow(qint64 pid, const fs::path& dir) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 5000) {
    if (HoldsFileBelow(pid, dir)) return true;
    QThread::msleep(50);
  }
  return false;
}

std::string Text(QSize s) { return std::to_string(s.width()) + " x " + std::to_string(s.height()); }

// The window with the id as it is now on the screen.
bool Find(unsigned long id, program::Window* found) {
  for (const program::Window& w : program::MappedWindows()) {
    if (w.id == id) {
      *found = w;
      return true;
    }
  }
  return false;
}

// Once the window manager has framed it and it has stopped moving: the same
// frame twice, a fifth of a second apart.
bool Settled(program::Window* w) {
  QElapsedTimer t;
  t.start();
  QRect last;
  while (t.elapsed() < 3000) {
    program::Window now{};
    if (!Find(w->id, &now)) return false;
    if (now.frame != now.rect && now.frame == last) {
      *w = now;
      return true;
    }
    last = now.frame;
    xinput::Settle(200);
  }
  return false;
}

// The notice of the opening roll has no caption (the window system may put
// the program's name there): a small framed window with none of the titles
// of the program's other windows.
bool IsUntitledNotice(const program::Window& w) {
  return w.frame != w.rect && w.frame.width() < 400 && !w.title.contains(kAppTitle) &&
         w.title != QLatin1String("Doubling Request");
}

// A dialog's frame on a desktop: a title and a close box without minimise or
// maximise box, a size the window manager cannot change, the caption whole in
// the title bar. What the program asks is read from its hints as well as what
// the window manager allows, since a window manager may keep buttons of its
// own (openbox lets every window with a title be minimised).
void ExpectDialogFrame(const char* shot, program::Window* w) {
  SCOPED_TRACE(shot);
  ASSERT_TRUE(Settled(w)) << "framed and still";
  EXPECT_TRUE(program::Shot(shot, w->frame));
  const program::Hints asked = program::HintsOf(*w);
  EXPECT_FALSE(asked.minimize) << "asks for a minimise box";
  EXPECT_FALSE(asked.maximize) << "asks for a maximise box";
  EXPECT_TRUE(asked.close) << "asks for no close box";
  EXPECT_EQ(Text(asked.minSize), Text(w->rect.size())) << "the least size";
  EXPECT_EQ(Text(asked.maxSize), Text(w->rect.size())) << "the largest size";
  const program::Decorations allowed = program::DecorationsOf(*w);
  EXPECT_FALSE(allowed.maximize) << "can be maximised";
  EXPECT_FALSE(allowed.resizable) << "can be resized";
  EXPECT_TRUE(allowed.close) << "cannot be closed";
  if (!w->title.trimmed().isEmpty() && program::CanRead()) {
    // The window manager cuts a caption too long for the bar ("Vostrelle... gammon").
    const QString read = program::ReadTitleBar(*w);
    EXPECT_TRUE(read.contains(w->title)) << "the title bar reads \"" << read.toStdString() << '"';
  }
  // Asked by a pager and by another client for a larger size, it keeps its own.
  const QRect before = w->frame;
  program::AskResize(*w, w->rect.size() + QSize(120, 80));
  program::Window after{};
  ASSERT_TRUE(Find(w->id, &after)) << "gone during the resize attempt";
  EXPECT_EQ(Text(after.frame.size()), Text(before.size())) << "resized";
  *w = after;
}

// Return on the box of a start that fails, until the program ends (the
// first key may only end the splash, and the box may not yet have the focus
// back from it); the exit code, or -1 when it did not end.
int AnswerUntilTheEnd(program::Run& run, const program::Window& box) {
  int code = -1;
  for (int i = 0; i < 3 && code == -1; ++i) {
    Over(box);
    Keys(XK_Return);
    code = run.WaitForExit(1500);
  }
  return code;
}

class ProgramXcb : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(xinput::Available()); }
};

TEST_F(ProgramXcb, AsAPersonStartsItFromAnotherFolderPlaysAndQuits) {
  const fs::path elsewhere = testenv::FreshDir("elsewhere");
  program::Run run(program::BuiltProgram(), elsewhere);

  // The splash: a 640 x 480 window without a title, in the middle of the screen.
  program::Window splash{};
  ASSERT_TRUE(program::WaitForWindow(IsSplash, &splash));
  QElapsedTimer shown;
  shown.start();
  EXPECT_EQ(splash.frame.topLeft(), QPoint(320, 272));
  EXPECT_TRUE(program::WaitDrawn(splash.frame)) << "the splash's picture is drawn";
  EXPECT_TRUE(program::Shot("splash", splash.frame));
  for (const program::Window& w : program::MappedWindows()) EXPECT_NE(w.title, kMainTitle) << "shown behind the splash";

  // After three seconds, the main window at (0, 0) with the largest size the
  // 1280 x 1024 screen holds, and the music found below the program's folder.
  program::Window main{};
  ASSERT_TRUE(program::WaitForTitle(kMainTitle, &main, 10000));
  EXPECT_GE(shown.elapsed(), 2500);
  // A loaded machine may map the window before it has its place and size.
  program::WaitForWindow(
      [](const program::Window& w) { return w.title == kMainTitle && w.frame == QRect(0, 0, 1024, 768); }, &main,
      5000);
  EXPECT_EQ(main.frame, QRect(0, 0, 1024, 768));
  EXPECT_TRUE(WaitHoldsFileBelow(run.Pid(), fs::path(BG_BINARY_DIR) / "Sounds"));
  EXPECT_TRUE(program::Shot("main_1024_empty", main.frame));

  // New Game, its Options, then White played by the computer.
  Over(main);
  Keys(XK_n, {XK_Control_L});
  program::Window newGame{};
  ASSERT_TRUE(program::WaitForTitle("New Game", &newGame));
  EXPECT_TRUE(program::Shot("new_game", newGame.frame));
  Over(newGame);
  Keys(XK_o, {XK_Alt_L});
  program::Window options{};
  ASSERT_TRUE(program::WaitForTitle("New Game Options", &options));
  EXPECT_TRUE(program::Shot("new_game_options", options.frame));
  Over(options);
  Keys(XK_Escape);
  ASSERT_TRUE(program::WaitUntilGone("New Game Options"));
  Over(newGame);
  Keys(XK_w, {XK_Alt_L});
  Keys(XK_Down);
  EXPECT_TRUE(program::Shot("new_game_white_computer", newGame.frame));
  Keys(XK_Return);
  ASSERT_TRUE(program::WaitUntilGone("New Game"));
  xinput::Settle(1500);
  EXPECT_TRUE(program::Shot("main_1024_game", Main().frame));

  // Each menu open.
  ShootMenu("menu_file", XK_f);
  ShootMenu("menu_game", XK_g);
  ShootMenu("menu_options", XK_o);
  ShootMenu("menu_view_screen_size", XK_v, XK_r);
  ShootMenu("menu_help", XK_h);

  // The two smaller sizes from the View menu, and back.
  struct Size {
    unsigned long key;
    int cx, cy;
    const char* shot;
  } const sizes[] = {{XK_8, 800, 600, "main_800_game"}, {XK_6, 640, 480, "main_640_game"}, {XK_1, 1024, 768, nullptr}};
  for (const Size& s : sizes) {
    Over(Main());
    Keys(XK_v, {XK_Alt_L}, 300);
    Keys(XK_r, {}, 300);
    Keys(s.key, {}, 300);
    program::Window resized{};
    ASSERT_TRUE(WaitForSize(s.cx, s.cy, &resized)) << s.cx;
    EXPECT_EQ(resized.frame.topLeft(), QPoint(0, 0));
    xinput::Settle(800);
    if (s.shot != nullptr) {
      EXPECT_TRUE(program::Shot(s.shot, resized.frame));
    }
  }

  ShootDialog("game_settings", "Options", XK_o, XK_g);
  ShootDialog("sound_settings", "Sound Settings", XK_o, XK_s);
  ShootDialog("about", "About Vostrelle Backgammon", XK_h, XK_a);

  // The quit question: No goes on.
  Over(Main());
  Keys(XK_f, {XK_Alt_L}, 300);
  Keys(XK_x);
  program::Window box{};
  ASSERT_TRUE(program::WaitForTitle(kAppTitle, &box));
  EXPECT_TRUE(program::Shot("quit_question", box.frame));
  Over(box);
  Keys(XK_n, {XK_Alt_L});
  ASSERT_TRUE(program::WaitUntilGone(kAppTitle));
  EXPECT_EQ(run.WaitForExit(300), -1) << "still running";

  // Yes, then No in the offer to save the new game: the program ends.
  Over(Main());
  Keys(XK_f, {XK_Alt_L}, 300);
  Keys(XK_x);
  ASSERT_TRUE(program::WaitForTitle(kAppTitle, &box));
  Over(box);
  Keys(XK_y, {XK_Alt_L}, 400);
  ASSERT_TRUE(program::WaitForWindow([](const program::Window& w) { return w.title == kAppTitle; }, &box));
  EXPECT_TRUE(program::Shot("save_offer", box.frame));
  Over(box);
  Keys(XK_n, {XK_Alt_L});
  EXPECT_EQ(run.WaitForExit(), 0) << run.Output().toStdString();

  // What the end wrote: the placement, the game's and the sound's settings.
  QSettings profile = Profile(run.Home());
  EXPECT_EQ(profile.value("Vostrelle1/Backgammon/IDS_REG_WINDOW_SETTINGS/WPSizeIndex").toString(), "2");
  EXPECT_EQ(profile.value("Vostrelle1/Backgammon/IDS_REG_WINDOW_SETTINGS/Left").toString(), "0");
  EXPECT_TRUE(profile.contains("Vostrelle1/Backgammon/GameSettings/AnimationSpeed"));
  EXPECT_TRUE(profile.contains("Vostrelle1/Sound Settings /BGMTrack"));
  EXPECT_TRUE(profile.contains("Vostrelle1/Backgammon/Quessel Software-Summary/Bars"));
}

// Help, Online Help: the help's own window at the contents, beside the main
// window; a link followed from the keyboard and Back; asked again, the same
// one window; and the program ends as usual with the help open.
TEST_F(ProgramXcb, OnlineHelpOpensTheHelpWindowAtItsContents) {
  const QString contents = QStringLiteral("Contents - Vostrelle Backgammon Help");
  const auto helpWindows = [] {
    int n = 0;
    for (const program::Window& w : program::MappedWindows()) n += w.title.endsWith("Vostrelle Backgammon Help") ? 1 : 0;
    return n;
  };
  const fs::path elsewhere = testenv::FreshDir("elsewhere");
  program::Run run(program::BuiltProgram(), elsewhere, {"-Embedding"});
  program::Window main{};
  ASSERT_TRUE(program::WaitForTitle(kMainTitle, &main, 10000)) << run.Output().toStdString();
  EXPECT_EQ(helpWindows(), 0);
  Over(main);
  Keys(XK_h, {XK_Alt_L}, 400);
  Keys(XK_o, {}, 300);
  program::Window help{};
  ASSERT_TRUE(program::WaitForTitle(contents, &help)) << "no help window";
  EXPECT_NE(help.id, main.id);
  EXPECT_GE(help.rect.width(), 600);
  for (const program::Window& w : program::MappedWindows()) EXPECT_NE(w.title, kAppTitle) << "no message";
  xinput::Settle(500);
  program::WaitForTitle(contents, &help, 3000);
  EXPECT_TRUE(program::Shot("help_contents", help.frame));

  Over(help);
  Keys(XK_Tab);
  Keys(XK_Return, {}, 500);
  ASSERT_TRUE(program::WaitForTitle("The board - Vostrelle Backgammon Help", &help));
  xinput::Settle(300);
  EXPECT_TRUE(program::Shot("help_board", help.frame));
  Keys(XK_b, {XK_Alt_L}, 400);
  ASSERT_TRUE(program::WaitForTitle(contents, &help));

  Over(Main());
  Keys(XK_h, {XK_Alt_L}, 400);
  Keys(XK_o, {}, 500);
  ASSERT_TRUE(program::WaitForTitle(contents, &help));
  EXPECT_EQ(helpWindows(), 1);

  ASSERT_TRUE(program::QuitWithYes(kMainTitle));
  EXPECT_EQ(run.WaitForExit(), 0) << run.Output().toStdString();
  EXPECT_EQ(helpWindows(), 0);
}

// Every dialog and box of the program, as a desktop shows it: the dialogs of
// the menus, the game's questions, the timed notices, the quit question and
// the offer to save, each with a dialog's frame.
TEST_F(ProgramXcb, EveryDialogAndBoxHasADialogsFrame) {
  ASSERT_TRUE(program::WindowManagerRuns()) << "about the frames a window manager gives";
  const fs::path dir = testenv::FreshDir("frames");
  program::Run run(program::BuiltProgram(), dir, {"-Embedding"});
  program::Window main{};
  ASSERT_TRUE(program::WaitForWindow(
      [](const program::Window& w) { return w.title == kMainTitle && w.frame == QRect(0, 0, 1024, 768); }, &main,
      10000));

  // A click on the board before any game: the question whether to start one.
  Over(main);
  xinput::Click(main.rect.center());
  program::Window box{};
  ASSERT_TRUE(program::WaitForTitle(kAppTitle, &box));
  ExpectDialogFrame("frame_no_game_question", &box);
  Over(box);
  Keys(XK_n, {XK_Alt_L});
  ASSERT_TRUE(program::WaitUntilGone(kAppTitle));

  // The dialogs of the menus, each cancelled.
  struct Menu {
    const char* shot;
    QString title;
    unsigned long menu, item;
  } const menus[] = {
      {"frame_game_settings", "Options", XK_o, XK_g},
      {"frame_sound_settings", "Sound Settings", XK_o, XK_s},
      {"frame_about", "About Vostrelle Backgammon", XK_h, XK_a},
  };
  for (const Menu& m : menus) {
    Over(Main());
    Keys(m.menu, {XK_Alt_L}, 300);
    Keys(m.item, {}, 100);
    program::Window dlg{};
    ASSERT_TRUE(program::WaitForTitle(m.title, &dlg)) << m.shot;
    ExpectDialogFrame(m.shot, &dlg);
    Over(dlg);
    Keys(XK_Escape);
    ASSERT_TRUE(program::WaitUntilGone(m.title)) << m.shot;
  }

  // New Game and its Options; then White played by the computer, and the
  // opening roll with the right button until the computer goes first. Each
  // new game after the first offers to save the one the person has begun.
  bool shotSaveOffer = false;
  bool computerFirst = false;
  program::Window notice{};
  for (int game = 0; game < 10 && !computerFirst; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    Over(Main());
    Keys(XK_n, {XK_Control_L});
    if (game > 0) {
      ASSERT_TRUE(program::WaitForTitle(kAppTitle, &box));
      if (!shotSaveOffer) ExpectDialogFrame("frame_save_offer_new_game", &box);
      shotSaveOffer = true;
      Over(box);
      Keys(XK_n, {XK_Alt_L});
    }
    program::Window newGame{};
    ASSERT_TRUE(program::WaitForTitle("New Game", &newGame));
    if (game == 0) {
      ExpectDialogFrame("frame_new_game", &newGame);
      Over(newGame);
      Keys(XK_o, {XK_Alt_L});
      program::Window options{};
      ASSERT_TRUE(program::WaitForTitle("New Game Options", &options));
      ExpectDialogFrame("frame_new_game_options", &options);
      Over(options);
      Keys(XK_Escape);
      ASSERT_TRUE(program::WaitUntilGone("New Game Options"));
      Over(newGame);
      Keys(XK_w, {XK_Alt_L});
      Keys(XK_Down);
    }
    Over(newGame);
    Keys(XK_Return);
    ASSERT_TRUE(program::WaitUntilGone("New Game"));
    xinput::Settle(500);
    const program::Window m = Main();
    xinput::MoveTo(m.rect.center());
    xinput::Press(3);
    xinput::Release(3);
    // The notice of the opening roll: 140 x 100 pixels outside, without caption.
    ASSERT_TRUE(program::WaitForWindow(IsUntitledNotice, &notice, 8000));
    const unsigned long id = notice.id;
    ExpectDialogFrame(game == 0 ? "frame_goes_first_notice" : "frame_goes_first_again", &notice);
    EXPECT_EQ(Text(notice.frame.size()), "140 x 100");
    EXPECT_EQ(notice.title.trimmed().toStdString(), "") << "a caption where none was given";
    const QString said = program::CanRead() ? program::Ocr(program::Grab(notice.rect), false) : QString();
    computerFirst = said.contains(QLatin1String("White"));
    if (!program::CanRead()) GTEST_SKIP() << "who goes first is read with OCR";
    EXPECT_TRUE(computerFirst || said.contains(QLatin1String("Black"))) << said.toStdString();
    QElapsedTimer gone;
    gone.start();
    program::Window still{};
    while (Find(id, &still) && gone.elapsed() < 6000) xinput::Settle(100);
  }
  ASSERT_TRUE(computerFirst) << "the computer never went first";

  // Once the computer has moved, a double: the question, then the notice of
  // the doubled game, or the refusal and the end of the game.
  const QString kDoubling = QStringLiteral("Doubling Request");
  program::Window question{};
  for (int tries = 0; tries < 20 && !program::WaitForTitle(kDoubling, &question, 1000); ++tries) {
    Over(Main());
    Keys(XK_d, {XK_Control_L});
  }
  ASSERT_EQ(question.title, kDoubling) << "no double offered";
  ExpectDialogFrame("frame_double_question", &question);
  Over(question);
  Keys(XK_y, {XK_Alt_L}, 100);
  program::Window answer{};
  ASSERT_TRUE(program::WaitForWindow(
      [&](const program::Window& w) { return w.title == kDoubling && w.id != question.id; }, &answer, 8000));
  ASSERT_TRUE(Settled(&answer));
  if (answer.frame.height() == 120) {
    // The notice: 180 x 120 asked, 20 pixels left of and above the opening
    // roll's, widened to the right for its caption.
    ExpectDialogFrame("frame_doubled_notice", &answer);
    EXPECT_EQ(answer.frame.topLeft(), notice.frame.topLeft() - QPoint(20, 20));
    EXPECT_GT(answer.frame.width(), 180);
    EXPECT_EQ(answer.frame.height(), 120);
    program::Window still{};
    QElapsedTimer gone;
    gone.start();
    while (Find(answer.id, &still) && gone.elapsed() < 6000) xinput::Settle(100);
  } else {
    ExpectDialogFrame("frame_offer_rejected", &answer);
    Over(answer);
    Keys(XK_Return);
    program::Window end{};
    ASSERT_TRUE(program::WaitForTitle("End of game", &end));
    ExpectDialogFrame("frame_end_of_game", &end);
    Over(end);
    Keys(XK_Return);
  }

  // The quit question, then the offer to save. The menu may open late
  // after a box has gone: as a person would, open it again.
  bool asked = false;
  for (int tries = 0; tries < 3 && !asked; ++tries) {
    Over(Main());
    Keys(XK_f, {XK_Alt_L}, 300);
    Keys(XK_x);
    asked = program::WaitForTitle(kAppTitle, &box, 5000);
    if (!asked) Keys(XK_Escape);
  }
  if (!asked) {
    std::string up;
    for (const program::Window& w : program::MappedWindows()) up += " [" + w.title.toStdString() + "]";
    program::Shot("frame_no_quit_question", QRect(0, 0, 1280, 1024));
    FAIL() << "no quit question; windows up:" << up;
  }
  ExpectDialogFrame("frame_quit_question", &box);
  Over(box);
  Keys(XK_y, {XK_Alt_L}, 400);
  if (program::WaitForWindow([&](const program::Window& w) { return w.title == kAppTitle && w.id != box.id; }, &box,
                             3000)) {
    ExpectDialogFrame("frame_save_offer", &box);
    Over(box);
    Keys(XK_n, {XK_Alt_L});
  }
  EXPECT_EQ(run.WaitForExit(), 0) << run.Output().toStdString();
}

// Without usable weights the program says so before any window of its own
// shows, and ends with 1.
TEST_F(ProgramXcb, WithoutUsableWeightsItTellsAndEndsWithOne) {
  struct Case {
    const char* name;
    std::string weights;  // empty: no file
    bool shot;
  } cases[] = {
      {"missing", "", true},
      {"short", std::string(100, '\0'), false},
      {"not_finite", std::string(179676, '\xff'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = testenv::FreshDir(c.name);
    fs::create_directories(dir / "bin");
    fs::copy_file(program::BuiltProgram(), dir / "bin" / "vostrelle-backgammon");
    if (!c.weights.empty()) std::ofstream(dir / "bin" / "GURU.BIN", std::ios::binary) << c.weights;
    fs::create_directories(dir / "work");
    program::Run run(dir / "bin" / "vostrelle-backgammon", dir / "work");
    program::Window box{};
    ASSERT_TRUE(program::WaitForTitle(kAppTitle, &box));
    for (const program::Window& w : program::MappedWindows()) EXPECT_NE(w.title, kMainTitle);
    if (c.shot) {
      EXPECT_TRUE(program::Shot("weights_missing", box.frame));
    }
    Over(box);
    Keys(XK_Return);
    EXPECT_EQ(run.WaitForExit(), 1);
    EXPECT_NE(run.Output().indexOf("Cannot open player's binary weights file: GURU.BIN"), -1)
        << run.Output().toStdString();
    EXPECT_FALSE(fs::exists(run.Home() / ".config" / "Quessel Software.ini")) << "nothing written";
  }
}

// The command line: a switch starts without the splash, a file is opened
// before the window shows, a file that cannot be opened ends the program.
TEST_F(ProgramXcb, TheCommandLineChoosesSplashAndFile) {
  const fs::path dir = testenv::FreshDir();
  std::ofstream(dir / "game.vbackgammon", std::ios::binary) << "";
  struct Case {
    QStringList args;
    QString title;  // of the main window; empty: a message, then the end
    bool splash;
  } cases[] = {
      {{"-Embedding"}, kMainTitle, false},
      {{"/automation"}, kMainTitle, false},
      {{"game.vbackgammon"}, "game.vbackgammon - Vostrelle Backgammon", true},
      {{"-x", "game.vbackgammon", "other.vbackgammon"}, "game.vbackgammon - Vostrelle Backgammon", true},
      {{"missing.vbackgammon"}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    program::Run run(program::BuiltProgram(), dir, c.args);
    if (c.title.isEmpty()) {
      // The framework's message comes while the splash is up: the first key
      // ends the splash, the second the message (one more, where the box
      // had not yet the focus back from the splash).
      program::Window box{};
      ASSERT_TRUE(program::WaitForTitle(kAppTitle, &box));
      EXPECT_EQ(AnswerUntilTheEnd(run, box), 1);
      continue;
    }
    bool sawSplash = false;
    program::Window main{};
    ASSERT_TRUE(program::WaitForWindow(
        [&](const program::Window& w) {
          sawSplash = sawSplash || IsSplash(w);
          return w.title == c.title;
        },
        &main, 10000));
    EXPECT_EQ(sawSplash, c.splash);
  }
}

// A damaged file named on the command line: its message comes while the
// splash is up, over the splash, and stays there, drawn and in front, when
// another window passes over the splash and uncovers it again.
TEST_F(ProgramXcb, AMessageAtTheStartStaysOverTheSplash) {
  const fs::path dir = testenv::FreshDir();
  std::ofstream(dir / "damaged.vbackgammon", std::ios::binary) << std::string(5000, 'x');
  program::Run run(program::BuiltProgram(), dir, {"damaged.vbackgammon"});
  program::Window box{};
  ASSERT_TRUE(program::WaitForWindow(
      [](const program::Window& w) { return w.title == kAppTitle && w.frame != w.rect && !IsSplash(w); }, &box));
  ASSERT_TRUE(program::WaitDrawn(box.rect));
  xinput::Settle(300);
  program::Window splash{};
  ASSERT_TRUE(program::WaitForWindow(IsSplash, &splash, 1000)) << "the splash is up";
  const QImage drawn = program::Grab(box.rect);
  EXPECT_TRUE(program::Shot("start_message_over_splash", splash.frame.united(box.frame)));
  // Above the box and beside it, the splash's own picture uncovered.
  const QRect strip(splash.frame.left() + 10, splash.frame.top() + 10, splash.frame.width() - 20, 60);
  // Whether the splash is in front of the message now.
  const auto splashInFront = [&] {
    std::ptrdiff_t boxAt = -1;
    std::ptrdiff_t splashAt = -1;
    const std::vector<program::Window> windows = program::MappedWindows();
    for (std::size_t i = 0; i < windows.size(); ++i) {
      if (windows[i].id == box.id) boxAt = static_cast<std::ptrdiff_t>(i);
      if (windows[i].id == splash.id) splashAt = static_cast<std::ptrdiff_t>(i);
    }
    return splashAt > boxAt;
  };
  for (int pass = 0; pass < 4; ++pass) {
    SCOPED_TRACE(pass);
    program::PassOver(strip);
    // Watched while the program answers the exposure, then once it is quiet.
    int inFront = 0;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 600) {
      inFront += splashInFront() ? 1 : 0;
      xinput::Settle(10);
    }
    EXPECT_EQ(inFront, 0) << "the splash came over the message";
    // Drawn again as it was (a busy machine may take a moment to repaint).
    QImage now = program::Grab(box.rect);
    for (t.restart(); !(now == drawn) && t.elapsed() < 1000; now = program::Grab(box.rect)) xinput::Settle(20);
    EXPECT_TRUE(now == drawn) << "the message is not as it was drawn";
  }
  EXPECT_EQ(AnswerUntilTheEnd(run, box), 1);
}

// Installed to a prefix of its own and started from elsewhere: it finds its
// weights (the window shows), its sounds (the music plays from the tree) and
// its help.
TEST_F(ProgramXcb, TheInstalledProgramStartsFromAnotherFolder) {
  const fs::path prefix = testenv::FreshDir("prefix");
  const std::string install =
      std::string(BG_CMAKE_COMMAND) + " --install " + BG_BINARY_DIR + " --prefix '" + prefix.string() + "' >/dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0);
  const fs::path elsewhere = testenv::FreshDir("elsewhere");
  program::Run run(prefix / "bin" / "vostrelle-backgammon", elsewhere, {"-Embedding"});
  program::Window main{};
  ASSERT_TRUE(program::WaitForTitle(kMainTitle, &main, 10000)) << run.Output().toStdString();
  EXPECT_TRUE(WaitHoldsFileBelow(run.Pid(), prefix / "lib" / "vostrelle-backgammon" / "Sounds"));
  // And its help.
  Over(main);
  Keys(XK_h, {XK_Alt_L}, 400);
  Keys(XK_o, {}, 300);
  EXPECT_TRUE(program::WaitForTitle("Contents - Vostrelle Backgammon Help", nullptr));
}

// Started and quit with the leak check on, as the sanitizer build is run by
// hand: it ends with 0 and reports no leak (the system libraries' own are
// left out by the suppression file; the program's would be reported).
TEST_F(ProgramXcb, QuitsCleanlyWithTheLeakCheckOn) {
  const QByteArray asan = qgetenv("ASAN_OPTIONS");
  const QByteArray lsan = qgetenv("LSAN_OPTIONS");
  qputenv("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1");
  qputenv("LSAN_OPTIONS", "suppressions=" BG_SOURCE_DIR "/tests/lsan_suppressions.txt:print_suppressions=0");
  const fs::path dir = testenv::FreshDir();
  program::Run run(program::BuiltProgram(), dir, {"-Embedding"});
  qputenv("ASAN_OPTIONS", asan);
  qputenv("LSAN_OPTIONS", lsan);
  program::Window main{};
  ASSERT_TRUE(program::WaitForTitle(kMainTitle, &main, 20000)) << run.Output().toStdString();
  xinput::Settle(1000);
  ASSERT_TRUE(program::QuitWithYes(kMainTitle));
  EXPECT_EQ(run.WaitForExit(30000), 0) << run.Output().toStdString();
  EXPECT_EQ(run.Output().indexOf("LeakSanitizer"), -1) << run.Output().toStdString();
}

}  // namespace
