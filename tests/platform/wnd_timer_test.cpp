/*
 * Tests window timers twice, on the real clock and on a virtual one. The real-time tests pump the
 * event loop and wait for ticks; the virtual ones move the clock themselves with RunVirtualTimers,
 * so the exact tick times can be compared. In both, the window procedure records WM_TIMER ticks
 * unless the timer has a callback, and timers end with their window.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/core/tick_time.h"
#include "platform/core/win_messages.h"
#include "platform/wnd/win_user.h"

namespace {

// Runs events in slices of at most 5 ms until done() holds or the time is up. It does not report a
// timeout, so callers have to check the condition again afterwards.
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
  // The same id is set each time, so a later call replaces the period of the running timer.
  // Anything below 15 ms runs at 15, while 16 and above stay as asked.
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

  // The callback is a plain function pointer and cannot capture, so its results go through
  // statics. They are reset here because they would keep their values if the test ran again in the
  // same process.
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
  // At a period of 15 ms, 60 ms leaves room for about four more ticks, so a timer that survived
  // KillTimer would raise the count above 3.
  settle.start();
  while (settle.elapsed() < 60) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(calls, 3);
}

TEST_F(WndTimer, TimersEndWithTheirWindow) {
  static int calls;
  calls = 0;
  ASSERT_EQ(SetTimer(hwnd_, 2, 1, [](HWND, UINT, UINT_PTR, DWORD) { ++calls; }), 2u);
  // No events have run since SetTimer, so no tick can have happened yet; a count above zero would
  // come from a timer that outlived its window.
  widget_.reset();
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 60) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(calls, 0);
}

}  // namespace

namespace {

// Timers on the virtual clock: each tick notes its timer and the clock.
class VirtualTimers : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock starts at 1000 before the window and its timers exist, so a first 15 ms tick falls
    // at 1015.
    core::StartVirtualClock(1000);
    widget_ = std::make_unique<QWidget>();
    hwnd_ = wnd::AttachWindow(widget_.get(), [this](HWND, UINT m, WPARAM wp, LPARAM) -> LRESULT {
      if (m == WM_TIMER) {
        ticks_.push_back({wp, GetTickCount()});
        // Runs after the tick is recorded, so inside onTick_ a ticks_ size of 1 means the first
        // tick.
        if (onTick_) onTick_(wp);
      }
      return 0;
    });
  }
  void TearDown() override {
    // The window and its timers go while the virtual clock still runs; the clock stops last.
    widget_.reset();
    core::StopVirtualClock();
  }
  struct Seen {
    WPARAM id;
    DWORD time;
    bool operator==(const Seen&) const = default;
    // Lets a failed comparison print as {id, time} pairs.
    friend void PrintTo(const Seen& s, std::ostream* os) { *os << "{" << s.id << ", " << s.time << "}"; }
  };
  std::unique_ptr<QWidget> widget_;
  HWND hwnd_ = nullptr;
  std::vector<Seen> ticks_;
  std::function<void(WPARAM)> onTick_;
};

TEST_F(VirtualTimers, FallDueInOrderOnTheClock) {
  ASSERT_EQ(SetTimer(hwnd_, 1, 1, nullptr), 1u);  // raised to 15 ms
  ASSERT_EQ(SetTimer(hwnd_, 2, 40, nullptr), 2u);
  // In 50 ms timer 1 ticks at 15, 30 and 45 and timer 2 at 40, which makes 4. The clock then goes
  // on to the full 50, past the last tick.
  EXPECT_EQ(wnd::RunVirtualTimers(50), 4);
  EXPECT_EQ(ticks_, (std::vector<Seen>{{1, 1015}, {1, 1030}, {2, 1040}, {1, 1045}}));
  EXPECT_EQ(GetTickCount(), 1050u);
  // Nothing runs by itself: the event loop leaves virtual timers alone.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(ticks_.size(), 4u);
  KillTimer(hwnd_, 1);
  KillTimer(hwnd_, 2);
  EXPECT_EQ(wnd::RunVirtualTimers(1000), 0);
  EXPECT_EQ(GetTickCount(), 2050u);
}

TEST_F(VirtualTimers, ALongTickIsFollowedAtOnceByOneMore) {
  onTick_ = [&](WPARAM) {
    // Sleep moves the virtual clock from 1020 to 1120. The due times 1040, 1060, 1080, 1100 and
    // 1120 fold into a single tick, and 1160 still counts because the end of the run is included.
    if (ticks_.size() == 1) Sleep(100);  // a handler that blocks for 100 ms
  };
  SetTimer(hwnd_, 7, 20, nullptr);
  wnd::RunVirtualTimers(160);
  // 1020 took until 1120: one tick at once, then every 20 ms again.
  EXPECT_EQ(ticks_, (std::vector<Seen>{{7, 1020}, {7, 1120}, {7, 1140}, {7, 1160}}));
}

TEST_F(VirtualTimers, AreKilledAndSetAgainFromInsideTheirTick) {
  static HWND hwnd;
  static std::vector<DWORD> calls;
  hwnd = hwnd_;
  calls.clear();
  // Ticks at 1015 and 1030, then the replacement at 1030 + 100 = 1130 and at 1230. The run stops
  // at that fourth call, well before its limit of 1000 ms.
  const TIMERPROC proc = [](HWND h, UINT, UINT_PTR id, DWORD time) {
    calls.push_back(time);
    if (calls.size() == 2) {
      // Killed and set again with a new period: the new one counts from now.
      KillTimer(h, id);
      SetTimer(h, id, 100, [](HWND, UINT, UINT_PTR, DWORD time) { calls.push_back(time); });
    }
  };
  SetTimer(hwnd, 3, 15, proc);
  EXPECT_TRUE(wnd::RunVirtualTimersUntil([] { return calls.size() == 4; }, 1000));
  EXPECT_EQ(calls, (std::vector<DWORD>{1015, 1030, 1130, 1230}));
  EXPECT_EQ(wnd::TimerPeriod(hwnd, 3), 100u);
  // Stops where done() holds, and gives up when nothing falls due in time.
  KillTimer(hwnd, 3);
  EXPECT_FALSE(wnd::RunVirtualTimersUntil([] { return false; }, 5000));
}

TEST_F(VirtualTimers, RunInsideATickAsAModalLoopWouldRunThem) {
  // A message box in the tick of timer 1: meanwhile its own and other timers tick.
  SetTimer(hwnd_, 2, 50, nullptr);
  bool inBox = false;
  onTick_ = [&](WPARAM id) {
    // The flag keeps the two inner ticks from starting nested runs of their own.
    if (id == 2 && !inBox) {
      inBox = true;
      wnd::RunVirtualTimers(120);
    }
  };
  wnd::RunVirtualTimers(50);
  EXPECT_EQ(ticks_, (std::vector<Seen>{{2, 1050}, {2, 1100}, {2, 1150}}));
  // The inner run starts at 1050 and ends at 1170. The outer run was to end at 1050 and must not
  // turn the clock back.
  EXPECT_EQ(GetTickCount(), 1170u);
}

TEST_F(VirtualTimers, EndWithTheirWindow) {
  SetTimer(hwnd_, 4, 15, nullptr);
  widget_.reset();
  EXPECT_EQ(wnd::RunVirtualTimers(100), 0);
  EXPECT_TRUE(ticks_.empty());
}

}  // namespace
