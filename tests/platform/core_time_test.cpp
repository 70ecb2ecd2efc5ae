/*
 * Checks Sleep, the tick counter and the virtual clock that can stand in for both. The first tests
 * run on real time, so they bound what they measure from both sides or only from above; the later
 * ones use a clock that moves only when told to. Offset, flush hook, listener and virtual clock
 * are global state, and each test or its fixture puts them back.
 */
#include "platform/core/tick_time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(CoreSleep, LengthsFromBadSettingsAreClamped) {
  struct Case {
    DWORD asked;
    DWORD slept;
  } const cases[] = {
      {0, 0},
      {15, 15},
      {1600, 1600},
      {core::kMaxSleepMs, core::kMaxSleepMs},
      {core::kMaxSleepMs + 1, core::kMaxSleepMs},
      {0x7FFFFFFFu, core::kMaxSleepMs},
      {static_cast<DWORD>(-1), 0},      // a negative int passed as a DWORD
      {static_cast<DWORD>(-40), 0},     // "AnimationSpeed" above its range
      {static_cast<DWORD>(-1600), 0},   // "ComputerSpeed" below 0
      {0x80000000u, 0},
  };
  // A length with the top bit set counts as negative: -40 arrives as 4294967256 and gives 0, while
  // 0x7FFFFFFF is the largest positive one and is cut to the maximum.
  for (const Case& c : cases) {
    EXPECT_EQ(core::ClampSleepLength(c.asked), c.slept) << "asked " << c.asked;
  }
}

TEST(CoreSleep, NegativeLengthsReturnAtOnce) {
  const auto start = Clock::now();
  Sleep(static_cast<DWORD>(-1));
  Sleep(static_cast<DWORD>(-2000));
  EXPECT_EQ(SleepEx(0xFFFFFFFFu, FALSE), 0u);
  EXPECT_LT(MsSince(start), 200);
}

TEST(CoreSleep, SleepsAboutTheLengthAsked) {
  const auto start = Clock::now();
  Sleep(30);
  const long long took = MsSince(start);
  EXPECT_GE(took, 30);
  EXPECT_LT(took, 1000);
}

TEST(CoreSleep, FlushesWindowsOnlyOnTheUserInterfaceThread) {
  std::atomic<int> flushes{0};
  core::SetSleepFlushHook([&] { ++flushes; });
  ASSERT_TRUE(core::IsUiThread());
  Sleep(0);
  EXPECT_EQ(flushes.load(), 1);
  // Sleep on another thread must leave the count at 1, since only the user interface thread
  // flushes.
  std::thread worker([] {
    EXPECT_FALSE(core::IsUiThread());
    Sleep(1);
  });
  worker.join();
  EXPECT_EQ(flushes.load(), 1);
  // The hook refers to the local counter, so it has to be removed before the test returns.
  core::SetSleepFlushHook({});
  Sleep(0);
  EXPECT_EQ(flushes.load(), 1);
}

TEST(CoreTickCount, IntervalsAcrossTheWrapStayRight) {
  // Put the counter 20 ms before the wrap and measure an interval across it.
  core::SetTickCountOffset(0);
  const DWORD raw = GetTickCount();
  // The offset is added to the raw count, so the counter now reads 0xFFFFFFEB, 20 ms short of its
  // largest value.
  core::SetTickCountOffset(0xFFFFFFFFu - 20u - raw);
  const DWORD start = GetTickCount();
  EXPECT_GT(start, 0xFFFFFF00u);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  const DWORD now = GetTickCount();
  core::SetTickCountOffset(0);
  EXPECT_LT(now, start);  // wrapped
  // Unsigned subtraction works modulo 2^32: from 0xFFFFFFEB to 0x27 gives 60, although now is the
  // smaller number.
  const DWORD elapsed = now - start;
  EXPECT_GE(elapsed, 60u);
  EXPECT_LT(elapsed, 2000u);
}

TEST(CoreTickCount, CountsMilliseconds) {
  const DWORD start = GetTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(25));
  const DWORD elapsed = GetTickCount() - start;
  // One millisecond less than the sleep, because both readings are cut to whole milliseconds.
  EXPECT_GE(elapsed, 24u);
  EXPECT_LT(elapsed, 1000u);
}

}  // namespace

namespace {

// The virtual clock for the tests that follow; stopped whatever happens.
class VirtualClock : public ::testing::Test {
 protected:
  void SetUp() override { core::StartVirtualClock(5000); }
  // The listener goes first, as it may refer to locals of a test that has ended.
  void TearDown() override {
    core::SetVirtualSleepListener({});
    core::StopVirtualClock();
  }
};

TEST_F(VirtualClock, SleepsMoveItWithoutWaiting) {
  std::vector<DWORD> asked;
  core::SetVirtualSleepListener([&](DWORD ms) { asked.push_back(ms); });
  const auto start = Clock::now();
  EXPECT_EQ(GetTickCount(), 5000u);
  Sleep(1000);
  Sleep(core::kMaxSleepMs);  // waited for real, these alone would take 11 s
  EXPECT_EQ(GetTickCount(), 5000u + 1000u + core::kMaxSleepMs);
  // Lengths from bad settings move it as far as Sleep would wait.
  Sleep(static_cast<DWORD>(-40));
  SleepEx(0x7FFFFFFFu, FALSE);
  // The -40 added nothing and the 0x7FFFFFFF added one more maximum.
  EXPECT_EQ(GetTickCount(), 5000u + 1000u + 2 * core::kMaxSleepMs);
  // The listener gets the lengths as they were asked, before any clamping.
  EXPECT_EQ(asked, (std::vector<DWORD>{1000, core::kMaxSleepMs, static_cast<DWORD>(-40), 0x7FFFFFFFu}));
  EXPECT_LT(MsSince(start), 2000);
}

TEST_F(VirtualClock, StandsStillUntilMovedAndWrapsLikeTheRealOne) {
  const DWORD start = GetTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(GetTickCount(), start);
  core::StartVirtualClock(0xFFFFFFF0u);
  core::AdvanceVirtualClock(0x20);
  // 0xFFFFFFF0 + 0x20 passes 2^32 and leaves 0x10.
  EXPECT_EQ(GetTickCount(), 0x10u);
  core::StopVirtualClock();
  core::AdvanceVirtualClock(1000);  // nothing: the real clock reads again
  const DWORD real = GetTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_GE(GetTickCount() - real, 24u);
}

}  // namespace
