// A game played on the board in a real window on the X server, with real
// clicks, drags and keys (XTEST): each step is checked on the screen against
// the game's grid and photographed into screenshots/ in the build tree.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <string>
#include <vector>

#include <X11/keysym.h>

#include "game/move_badges.h"
#include "platform/core/tick_time.h"
#include "platform/gdi/surface.h"
#include "tests/app/board_view_stack.h"
#include "tests/wnd_xcb/x_input.h"

namespace {

using viewtest::BoardViewStack;
using viewtest::Stack;

QString ShotPath(const std::string& name) {
  QDir().mkpath(QStringLiteral(BG_BINARY_DIR "/screenshots"));
  return QStringLiteral(BG_BINARY_DIR "/screenshots/%1.png").arg(QString::fromStdString(name));
}

class BoardXcb : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(xinput::Available());
    s_ = std::make_unique<BoardViewStack>();
    QWidget* window = s_->frame().GetWidget();
    window->move(20, 20);
    window->activateWindow();
    QElapsedTimer clock;
    clock.start();
    while (!window->isActiveWindow() && clock.elapsed() < 3000) QCoreApplication::processEvents();
    ASSERT_TRUE(window->isActiveWindow());
    xinput::Settle(200);
    ASSERT_EQ(view()->size(), QSize(1004, 700));
  }
  void TearDown() override { s_.reset(); }

  CBackGammonGame& g() { return s_->game(); }
  QWidget* view() { return s_->view().GetWidget(); }
  QPoint Global(POINT p) { return view()->mapToGlobal(QPoint(p.x, p.y)); }
  POINT Cell(int player, int point) {
    int row = 0, col = 0;
    BoardViewStack::CellOf(player, point, row, col);
    return s_->CellPoint(row, col);
  }
  POINT DieCentre(int i) {
    const CDieSprite& d = g().m_die[i];
    return POINT{d.m_x + d.m_nSize / 2, d.m_y + d.m_nSize / 2};
  }

  // A press, a carry in a few moves and a release; long enough after the
  // last press that it is never taken for a double click.
  void Drag(POINT from, POINT to, const std::string& shotWhileCarried = "") {
    xinput::MoveTo(Global(from));
    xinput::Settle(450);
    xinput::Press(1);
    xinput::Settle(80);
    for (int i = 1; i <= 4; ++i) {
      xinput::MoveTo(Global(POINT{from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4}));
      xinput::Settle(40);
    }
    if (!shotWhileCarried.empty()) {
      EXPECT_TRUE(g().IsCarrying());
      Shot(shotWhileCarried);
    }
    xinput::Release(1);
    xinput::Settle(120);
  }
  void Click(POINT at, int button = 1) {
    xinput::MoveTo(Global(at));
    xinput::Settle(450);
    xinput::Press(button);
    xinput::Release(button);
    xinput::Settle(120);
  }
  void Key(unsigned long keysym) {
    xinput::Key(keysym);
    xinput::Settle(80);
  }
  // The dice thrown by a gesture land.
  void Land() {
    ASSERT_TRUE(s_->TimerRunning());
    ASSERT_TRUE(s_->Settle());
    xinput::Settle(50);
  }

  // A new game of two humans with its first roll, d1 and d2, down.
  void TwoHumansRolled(int d1, int d2) {
    s_->SetPlayers(2, 1, 1);
    g().NewGame();
    s_->NextRollShows(d1, d2);
    g().RollDice();
    Land();
  }

  QImage Screen() {
    const QPoint at = view()->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), view()->width(), view()->height()).toImage();
  }
  // screenshots/board_<test>_<nn>_<name>.png
  void Shot(const std::string& name) {
    const QImage image = Screen();
    char number[16];
    std::snprintf(number, sizeof number, "%02d", ++shots_);
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_TRUE(image.save(ShotPath("board_" + test + "_" + number + "_" + name)));
  }

  // The colour of a palette index of the game's pictures.
  QRgb Colour(BYTE index) {
    const PALETTEENTRY& e = g().m_pLogPalette->palPalEntry[index];
    return qRgb(e.peRed, e.peGreen, e.peBlue);
  }
  // On the screen, every slot of every point and bar shows a checker of the
  // cell's owner exactly where the grid has one, and the board elsewhere
  // (stacks of five and fewer, whose slots do not overlap).
  void ExpectScreenShowsTheGrid(const char* step) {
    SCOPED_TRACE(step);
    const QImage screen = Screen();
    CBackGammonGame& game = g();
    const int n = game.m_nSizeIndex;
    const int w = game.m_geometry[n].nCheckerSize;
    int checked = 0;
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col <= kBarColumn; ++col) {
        const GridCell& cell = game.m_board.cells[row][col];
        if (cell.count > 5) continue;
        for (int k = 0; k < 5; ++k) {
          POINT slot{};
          game.SlotPosition(row, col, k, &slot);
          const int x = slot.x + w / 2, y = slot.y + w / 2;
          BYTE want = 0;
          if (k < cell.count) {
            const bool red = cell.owner == (game.m_bSwapColors ? 2 : 1);
            want = gdi::BitmapSurface(red ? game.m_hRedCheckers[n] : game.m_hBlackCheckers[n])->Row(w / 2)[w / 2];
          } else {
            want = gdi::BitmapSurface(game.m_hBoardBitmap[n])->Row(y)[x];
          }
          EXPECT_EQ(screen.pixel(x + game.m_ptOrigin.x, y + game.m_ptOrigin.y) & 0xFFFFFF, Colour(want) & 0xFFFFFF)
              << "row " << row << " column " << col << " slot " << k;
          ++checked;
        }
      }
    }
    EXPECT_GT(checked, 100);
    EXPECT_EQ(s_->CheckersOf(1), 15);
    EXPECT_EQ(s_->CheckersOf(2), 15);
  }
  int Count(int player, int point) {
    int row = 0, col = 0;
    BoardViewStack::CellOf(player, point, row, col);
    return game().m_board.cells[row][col].count;
  }
  CBackGammonGame& game() { return s_->game(); }

  std::unique_ptr<BoardViewStack> s_;
  int shots_ = 0;
};

TEST_F(BoardXcb, AScriptedGameByMouseAndKeys) {
  s_->SetPlayers(2, 1, 1);
  Shot("no_game");

  // A click on the empty board: the question (answered Yes), then New Game.
  s_->boxAnswer = IDYES;
  Click(POINT{500, 350});
  ASSERT_EQ(s_->asked.size(), 1u);
  ASSERT_FALSE(g().m_match.m_bGameOver);
  ASSERT_TRUE(g().m_bOpeningRoll);
  ExpectScreenShowsTheGrid("a new game");
  Shot("new_game");

  // The opening roll by a click on a die: 1 for Black, 3 for White, who begins.
  s_->NextRollShows(1, 3);
  Click(DieCentre(0));
  Land();
  ASSERT_EQ(g().m_match.m_diceRoll.m_nPlayer, 1);
  ASSERT_FALSE(g().m_bOpeningRoll);
  ExpectScreenShowsTheGrid("the opening roll");
  Shot("opening_roll_white_3_1");

  // A legal move dragged: 17 to 20 with the 3.
  Drag(Cell(1, 17), Cell(1, 20), "carrying_17");
  EXPECT_EQ(Count(1, 17), 2);
  EXPECT_EQ(Count(1, 20), 1);
  ExpectScreenShowsTheGrid("17 to 20");
  Shot("moved_17_20");

  // A drop the rules refuse (four pips with the 1 left): it flies back.
  const BoardGrid before = g().m_board;
  Drag(Cell(1, 19), Cell(1, 23));
  EXPECT_EQ(g().m_board, before);
  EXPECT_TRUE(g().m_bDropRefused);
  ExpectScreenShowsTheGrid("refused");
  Shot("refused_19_23_returned");

  Drag(Cell(1, 17), Cell(1, 18));
  ASSERT_TRUE(g().m_match.m_diceRoll.IsAllUsed());
  ExpectScreenShowsTheGrid("17 to 18");
  Shot("moved_17_18");

  // The right button ends the turn.
  Click(POINT{500, 350}, 3);
  ASSERT_EQ(g().m_match.m_diceRoll.m_nPlayer, 2);
  ASSERT_TRUE(g().m_match.m_diceRoll.m_bRollPending);
  Shot("turn_ended_black_to_roll");

  // Black rolls 6 and 4 and hits both of White's blots; the hit checkers fly to White's bar.
  s_->NextRollShows(6, 4);
  Click(DieCentre(1));
  Land();
  ASSERT_EQ(g().m_match.m_diceRoll.m_nPlayer, 2);
  int flightPauses = 0;
  core::SetVirtualSleepListener([&](DWORD) {
    // Half way along the flight to the bar: a photograph of the hit checker in the air.
    if (g().m_nPathIndex == 2 && g().m_path[2].col == kBarColumn && ++flightPauses == 3) Shot("hit_checker_flying");
  });
  Drag(Cell(2, 24), Cell(2, 18));
  core::SetVirtualSleepListener({});
  EXPECT_GT(flightPauses, 3);
  EXPECT_EQ(Count(2, 18), 1);
  EXPECT_EQ(game().m_board.cells[0][kBarColumn].count, 1);
  ExpectScreenShowsTheGrid("hit on 18");
  Shot("hit_18");
  Drag(Cell(2, 24), Cell(2, 20));
  EXPECT_EQ(game().m_board.cells[0][kBarColumn].count, 2);
  ExpectScreenShowsTheGrid("hit on 20");
  Shot("hit_20_two_on_the_bar");
  Click(POINT{500, 350}, 3);
  ASSERT_EQ(g().m_match.m_diceRoll.m_nPlayer, 1);

  // White's whole turn from the keyboard: Space rolls 3 and 1, Enter takes
  // a checker from the bar, the arrows carry it, Enter puts it down; twice.
  xinput::MoveTo(Global(POINT{500, 350}));
  xinput::Settle(100);
  s_->NextRollShows(3, 1);
  Key(XK_space);
  Land();
  Key(XK_Return);
  ASSERT_TRUE(g().IsCarrying());
  EXPECT_EQ(g().m_move[0].fromCol, kBarColumn);
  for (int i = 0; i < 4; ++i) Key(XK_Right);
  Key(XK_Down);
  Shot("keyboard_carrying_to_3");
  Key(XK_Return);
  ASSERT_FALSE(g().IsCarrying());
  EXPECT_EQ(Count(1, 3), 1);
  ExpectScreenShowsTheGrid("entered on 3");
  Shot("keyboard_entered_3");
  Key(XK_Return);  // the pointer goes back to the bar for the second
  ASSERT_TRUE(g().IsCarrying());
  for (int i = 0; i < 6; ++i) Key(XK_Right);
  Key(XK_Down);
  Key(XK_Return);
  EXPECT_EQ(Count(1, 1), 3);
  EXPECT_EQ(game().m_board.cells[0][kBarColumn].count, 0);
  ASSERT_TRUE(g().m_match.m_diceRoll.IsAllUsed());
  ExpectScreenShowsTheGrid("entered on 1");
  Shot("keyboard_entered_1");
  Key(XK_space);  // ends the turn
  ASSERT_EQ(g().m_match.m_diceRoll.m_nPlayer, 2);

  // Later in the game (set here): White all home rolls 6 and 5 and bears two off.
  s_->SetPosition({{19, 1, 3}, {20, 1, 3}, {21, 1, 3}, {22, 1, 3}, {23, 1, 2}, {24, 1, 1},
                   {6, 2, 4}, {5, 2, 4}, {4, 2, 4}, {13, 2, 3}});
  CDiceRoll& roll = g().m_match.m_diceRoll;
  roll.m_nPlayer = 1;
  for (CDieSprite& die : g().m_die) die.m_nOwner = 1;
  g().m_bBoardDirty = 1;
  g().UpdateBoard();
  s_->NextRollShows(6, 5);
  Click(DieCentre(0));
  Land();
  ASSERT_EQ(roll.m_nPlayer, 1);
  Shot("bear_off_roll_6_5");
  Drag(Cell(1, 19), Cell(1, 26));
  Drag(Cell(1, 20), Cell(1, 26));
  EXPECT_EQ(Count(1, 26), 2);
  EXPECT_EQ(Count(1, 19), 2);
  EXPECT_EQ(Count(1, 20), 2);
  ExpectScreenShowsTheGrid("borne off");
  Shot("borne_off_two");
  Click(POINT{500, 350}, 3);
  EXPECT_EQ(roll.m_nPlayer, 2);
  Shot("turn_ended");
}

// While a checker is held, the menu's keys for a hint and a new game do
// nothing; the checker still goes down where it is released.
TEST_F(BoardXcb, AcceleratorsWaitWhileACheckerIsHeld) {
  TwoHumansRolled(1, 3);
  const BoardGrid start = g().m_board;
  xinput::MoveTo(Global(Cell(1, 17)));
  xinput::Settle(450);
  xinput::Press(1);
  xinput::Settle(80);
  xinput::MoveTo(Global(Cell(1, 20)));
  xinput::Settle(80);
  ASSERT_TRUE(g().IsCarrying());
  s_->host.sounds.clear();
  xinput::Key(XK_h, {XK_Control_L});
  xinput::Settle(150);
  xinput::Key(XK_n, {XK_Control_L});
  xinput::Settle(150);
  EXPECT_TRUE(g().IsCarrying());
  EXPECT_FALSE(g().m_bOpeningRoll);
  EXPECT_TRUE(s_->host.sounds.empty());  // no hint played
  Shot("held_through_ctrl_h_ctrl_n");
  xinput::Release(1);
  xinput::Settle(150);
  EXPECT_EQ(Count(1, 20), 1);
  EXPECT_EQ(Count(1, 17), start.cells[0][4].count - 1);
  ExpectScreenShowsTheGrid("after the held accelerators");
  // With the checker down the same key asks for a hint, which plays and puts the position back.
  const BoardGrid down = g().m_board;
  s_->host.sounds.clear();
  xinput::Key(XK_h, {XK_Control_L});
  xinput::Settle(300);
  EXPECT_FALSE(s_->host.sounds.empty());
  EXPECT_EQ(g().m_board, down);
  ExpectScreenShowsTheGrid("after the held accelerators");
}

// A fast double click on a checker: the press picks it up, the release puts
// it back, the second press is dropped: one sound, not two.
TEST_F(BoardXcb, ADoubleClickOnACheckerLiftsItOnce) {
  TwoHumansRolled(1, 3);
  const BoardGrid start = g().m_board;
  xinput::MoveTo(Global(Cell(1, 19)));
  xinput::Settle(450);
  s_->host.sounds.clear();
  xinput::Press(1);
  xinput::Release(1);
  xinput::Press(1);
  xinput::Release(1);
  xinput::Settle(200);
  EXPECT_FALSE(g().IsCarrying());
  EXPECT_EQ(g().m_board, start);
  EXPECT_EQ(s_->host.sounds.size(), 1u);
}

}  // namespace
