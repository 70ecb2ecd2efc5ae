/*
 * Checks the timed message box: its time-out arithmetic, layout, placement and results. Most of
 * the tests show a real box; ShowMessage returns only when that box has closed, so a zero-delay
 * timer queued beforehand does the checking while it is up. Under the TimedBox fixture time comes
 * from g_fakeTick, which moves only when a test sets it or calls Tick. The last test has a hook
 * answer in place of a box and looks at the values the hook was given.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <string>

#include "app/services/timed_message_dlg.h"
#include "platform/core/win_messages.h"
#include "platform/wnd/dialog_frame.h"
#include "platform/wnd/win_user.h"

namespace {

// The cases expect elapsed time to be compared, not a deadline. In 32-bit unsigned arithmetic
// 0xAB7 - 0xFFFFFF00 is 2999 and 0xAB8 - 0xFFFFFF00 is 3000. Testing now >= start + timeout would
// call 0xFFFFFF10 late, because the sum has wrapped to 0xAB8.
TEST(TimedMessageDlg, TimeOutHoldsAcrossTheTickWrap) {
  struct Case {
    DWORD start;
    UINT timeout;
    DWORD now;
    BOOL timedOut;
  } cases[] = {
      {0xFFFFFF00u, 3000, 0xFFFFFF10u, FALSE},  // start + timeout wraps to 0xAB8: not yet
      {0xFFFFFF00u, 3000, 0x00000AB7u, FALSE},
      {0xFFFFFF00u, 3000, 0x00000AB8u, TRUE},  // 3000 ms later, past the wrap
      {0xFFFFFF00u, 3000, 0x00001000u, TRUE},
      {1000, 3500, 4499, FALSE},
      {1000, 3500, 4500, TRUE},
      {1000, 0, 1000, FALSE},  // 0 never times out
      {1000, 0, 0xFFFFFFFFu, FALSE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CTimedMessageDlg::IsTimedOut(c.start, c.timeout, c.now), c.timedOut)
        << std::hex << c.start << " + " << std::dec << c.timeout << " at " << std::hex << c.now;
  }
}

// Not reset between tests, so one that depends on the start tick sets it before calling Run.
DWORD g_fakeTick = 0;
DWORD FakeTick() { return g_fakeTick; }

class TimedBox : public ::testing::Test {
 protected:
  // Runs the box; step runs once it is up.
  int Run(UINT timeout, std::function<void(CTimedMessageDlg&)> step) {
    // Set before ShowMessage so that the start tick already comes from the fake clock. Real timer
    // ticks then find time standing still and do not end a 3000 ms box early.
    box_.m_pfnTickCount = &FakeTick;
    // Fires only once ShowMessage runs its event loop. The step has to bring about the closing of
    // the box, or Run does not return.
    QTimer::singleShot(0, [this, step] { step(box_); });
    return box_.ShowMessage("White goes first.", "", 50, 60, 140, 100, timeout);
  }
  static void Tick(CTimedMessageDlg& box, DWORD now) {
    // The clock moves first, because the timer message is judged by the tick it finds.
    g_fakeTick = now;
    SendMessage(box.m_hWnd, WM_TIMER, CTimedMessageDlg::kTimerId, 0);
  }
  CTimedMessageDlg box_;
};

TEST_F(TimedBox, ClosesItselfWithOkOnceTheTimeHasPassedAcrossTheWrap) {
  g_fakeTick = 0xFFFFFF00u;
  bool stayedBeforeTime = false;
  const int result = Run(3000, [&](CTimedMessageDlg& box) {
    EXPECT_EQ(wnd::TimerPeriod(box.m_hWnd, CTimedMessageDlg::kTimerId), 1000u);
    Tick(box, 0xFFFFFF10u);
    Tick(box, 0x00000AB7u);
    // Read between the ticks for 2999 and 3000 ms: the next one closes the box, and afterwards
    // there would be nothing left to see.
    stayedBeforeTime = IsWindow(box.m_hWnd) && box.GetWidget()->isVisible();
    Tick(box, 0x00000AB8u);
  });
  EXPECT_TRUE(stayedBeforeTime);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(box_.m_dwStartTick, 0xFFFFFF00u);
}

TEST_F(TimedBox, LaysOutItsTextAndButtonFromTheClientSize) {
  const int result = Run(3000, [](CTimedMessageDlg& box) {
    auto* text = qobject_cast<QLabel*>(box.GetDlgItem(CTimedMessageDlg::kTextId)->GetWidget());
    auto* ok = qobject_cast<QPushButton*>(box.GetDlgItem(IDOK)->GetWidget());
    ASSERT_NE(text, nullptr);
    ASSERT_NE(ok, nullptr);
    RECT client{};
    box.GetClientRect(&client);
    const int w = client.right;
    const int h = client.bottom;
    // For a client of 140 by 100 the text takes 120 by 55 at (10, 10) and the button starts at
    // (30, 65), right below the text, leaving 5 pixels under it.
    EXPECT_EQ(text->geometry(), QRect(10, 10, w - 20, h - 45));
    EXPECT_EQ(ok->geometry(), QRect((w - 80) / 2, h - 35, 80, 30));
    EXPECT_EQ(text->text(), "White goes first.");
    EXPECT_EQ(box.GetWidget()->windowTitle(), "");
    ok->click();
  });
  EXPECT_EQ(result, IDOK);
}

// The outer rectangle is the caller's, widened only as far as the caption
// needs: to the right, or leftwards where the screen's right edge is near.
TEST(TimedMessagePlace, TheCaptionWidensTheBoxKeepingThePlaceAsFarAsTheScreenAllows) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // x + width is one past the last pixel, as in a RECT; QRect::right() would be one less.
  const int right = screen.x() + screen.width();
  struct Case {
    const char* caption;
    int x, y, cx, cy;
    bool wider;
    // A box asked at right - 180 with width 180 ends exactly at the screen's edge, so it grows
    // leftwards and still ends there. One asked at right - 100 already ends at right + 80 and
    // keeps that edge.
    int rightEdge;  // where the widened box ends; 0: it starts at x
  } const cases[] = {
      {"", 50, 60, 140, 100, false, 0},
      {"Dice", 50, 60, 180, 120, false, 0},
      {"Doubling Request", 50, 60, 180, 120, true, 0},
      {"Doubling Request", right - 180, 60, 180, 120, true, right},
      {"Doubling Request", right - 100, 60, 180, 120, true, right + 80},  // asked partly off the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " at " + std::to_string(c.x));
    CTimedMessageDlg box;
    RECT outer{};
    RECT client{};
    int needed = 0;
    // Measured while the box is up, then closed by hand, since a time-out of 0 would leave it
    // open.
    QTimer::singleShot(0, [&] {
      GetWindowRect(box.m_hWnd, &outer);
      GetClientRect(box.m_hWnd, &client);
      needed = wnd::CaptionWidth(box.GetWidget());
      box.GetWidget()->close();
    });
    box.ShowMessage("Game has been doubled.", c.caption, c.x, c.y, c.cx, c.cy, 0);
    const int width = outer.right - outer.left;
    EXPECT_EQ(outer.bottom - outer.top, c.cy);
    EXPECT_EQ(outer.top, c.y);
    if (!c.wider) {
      EXPECT_EQ(width, c.cx);
      EXPECT_EQ(outer.left, c.x);
      continue;
    }
    EXPECT_EQ(client.right, needed) << "the client as wide as the caption needs";
    EXPECT_GT(width, c.cx);
    if (c.rightEdge == 0) {
      EXPECT_EQ(outer.left, c.x);
    } else {
      EXPECT_EQ(outer.right, c.rightEdge);
    }
  }
}

TEST_F(TimedBox, ATimeOutOfZeroStaysUntilTheCloseBox) {
  g_fakeTick = 5;
  bool stayed = false;
  const int result = Run(0, [&](CTimedMessageDlg& box) {
    Tick(box, 0x7FFFFFFFu);
    stayed = box.GetWidget()->isVisible();
    box.GetWidget()->close();  // the close box
    // Closing must also have stopped the timer; a period of 0 stands for no running timer.
    EXPECT_EQ(wnd::TimerPeriod(box.m_hWnd, CTimedMessageDlg::kTimerId), 0u);
  });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(result, IDCANCEL);
}

}  // namespace

namespace {

TEST(TimedMessageAnswer, TheUsualNoticeIs140By100For3000MsWithoutCaption) {
  // Static, so the lambda can reach it without a capture.
  static CTimedMessageDlg seen;
  CTimedMessageDlg::SetAnswer([](const CTimedMessageDlg& box) {
    seen.m_strText = box.m_strText;
    seen.m_strCaption = box.m_strCaption;
    seen.m_x = box.m_x;
    seen.m_y = box.m_y;
    seen.m_cx = box.m_cx;
    seen.m_cy = box.m_cy;
    seen.m_nTimeout = box.m_nTimeout;
    return IDOK;
  });
  EXPECT_EQ(ShowTimedMessage("Black goes first.", 300, 200), IDOK);
  // Taken out again so that later messages in this process are not answered by the hook.
  CTimedMessageDlg::SetAnswer(nullptr);
  EXPECT_EQ(seen.m_strText, "Black goes first.");
  EXPECT_EQ(seen.m_strCaption, "");
  EXPECT_EQ(seen.m_x, 300);
  EXPECT_EQ(seen.m_y, 200);
  EXPECT_EQ(seen.m_cx, 140);
  EXPECT_EQ(seen.m_cy, 100);
  EXPECT_EQ(seen.m_nTimeout, 3000u);
}

}  // namespace
