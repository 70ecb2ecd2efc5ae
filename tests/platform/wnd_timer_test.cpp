#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <memory>
#include <vector>

#include "platform/core/win_messages.h"
#include "platform/wnd/win_user.h"

namespace {

void PumpUntil(const std::function<bool()>& done, int timeoutMs = 2000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class WndTimer : public ::testing::Test {
 protected:
  void SetUp() override {
    widget_ = std::make_unique<QWidget>();
    hwnd_ = wnd::AttachWindow(widget_.get(), [this](HWND, UINT m, WPARAM wp, LPARAM) -> LRESULT {
      if (m == WM_TIMER) ticks_.push_back(wp);
      return 0;
    });
  }
  std::unique_ptr<QWidget> widget_;
  HWND hwnd_ = nullptr;
  std::vector<WPARAM> ticks_;
};

TEST_F(WndTimer, ShortPeriodsAreRaisedToTheFloor) {
  struct Case {
    UINT asked;
    UINT runs;
  } cases[] = {{0, 15}, {1, 15}, {14, 15}, {15, 15}, {16, 16}, {100, 100}, {3000, 3000}};
  for (const Case& c : cases) {
    ASSERT_EQ(SetTimer(hwnd_, 1, c.asked, nullptr), 1u);
    EXPECT_EQ(wnd::TimerPeriod(hwnd_, 1), c.runs) << c.asked;
  }
  EXPECT_TRUE(KillTimer(hwnd_, 1));
  EXPECT_EQ(wnd::TimerPeriod(hwnd_, 1), 0u);
  EXPECT_FALSE(KillTimer(hwnd_, 1));
  EXPECT_EQ(SetTimer(nullptr, 1, 10, nullptr), 0u);
}

TEST_F(WndTimer, TicksReachTheProcedureOrTheCallback) {
  ASSERT_EQ(SetTimer(hwnd_, 6, 1, nullptr), 6u);
  PumpUntil([&] { return ticks_.size() >= 2; });
  ASSERT_GE(ticks_.size(), 2u);
  EXPECT_EQ(ticks_[0], 6u);
  KillTimer(hwnd_, 6);

  static int calls;
  static HWND seen;
  calls = 0;
  seen = nullptr;
  // Killing the timer from inside its own tick ends it there.
  ASSERT_EQ(SetTimer(hwnd_, 1, 1,
                     [](HWND h, UINT message, UINT_PTR id, DWORD) {
                       EXPECT_EQ(message, WM_TIMER);
                       seen = h;
                       if (++calls == 3) KillTimer(h, id);
                     }),
            1u);
  PumpUntil([&] { return calls >= 3; });
  EXPECT_EQ(seen, hwnd_);
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 60) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(calls, 3);
}

TEST_F(WndTimer, TimersEndWithTheirWindow) {
  static int calls;
  calls = 0;
  ASSERT_EQ(SetTimer(hwnd_, 2, 1, [](HWND, UINT, UINT_PTR, DWORD) { ++calls; }), 2u);
  widget_.reset();
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 60) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(calls, 0);
}

}  // namespace
