/*
 * Runs real multimedia timer events and checks when their callbacks stop. Each test passes the
 * address of a Counter on its own stack as the user value, so the event must be over before the
 * test returns. Time is measured with sleeps, so the tick counts are given as ranges.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/mmtimer/mmtimer.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Atomic, as the callback and the test touch it from different threads.
struct Counter {
  std::atomic<int> calls{0};
  std::atomic<UINT> killFromInside{0};
  // Must be set before WaitForLock is used as the callback.
  std::timed_mutex* lock = nullptr;
};

void Count(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* c = reinterpret_cast<Counter*>(user);
  ++c->calls;
}

void KillSelf(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* c = reinterpret_cast<Counter*>(user);
  ++c->calls;
  EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
}

// Waits for a lock as the sound's tick does, at most 250 ms.
void WaitForLock(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  auto* c = reinterpret_cast<Counter*>(user);
  ++c->calls;
  // Unlocks only if the lock was obtained; after a timeout it still belongs to the test.
  if (c->lock->try_lock_for(250ms)) c->lock->unlock();
}

TEST(MmTimer, APeriodicEventTicksAtItsPeriodUntilKilled) {
  Counter c;
  const UINT id = timeSetEvent(20, 10, Count, reinterpret_cast<DWORD_PTR>(&c), TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  std::this_thread::sleep_for(210ms);
  EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
  // Read after the kill, when no further tick may come. 210 ms at 20 ms a tick gives about 10, and
  // 7 to 11 leaves room for a busy machine.
  const int seen = c.calls.load();
  EXPECT_GE(seen, 7);
  EXPECT_LE(seen, 11);
  std::this_thread::sleep_for(60ms);
  EXPECT_EQ(c.calls.load(), seen);
  EXPECT_EQ(timeKillEvent(id), TIMERR_NOCANDO);
}

TEST(MmTimer, KillFromInsideTheCallbackEndsItWithoutADeadlock) {
  Counter c;
  const int before = mmtimer::RunningEvents();
  ASSERT_NE(timeSetEvent(10, 10, KillSelf, reinterpret_cast<DWORD_PTR>(&c), TIME_PERIODIC), 0u);
  std::this_thread::sleep_for(120ms);
  // 120 ms would allow many ticks of 10 ms, so a count of 1 shows that the first one ended the
  // event.
  EXPECT_EQ(c.calls.load(), 1);
  EXPECT_EQ(mmtimer::RunningEvents(), before);
}

TEST(MmTimer, KillFromOutsideWaitsForACallbackBlockedOnTheLock) {
  std::timed_mutex lock;
  Counter c;
  c.lock = &lock;
  lock.lock();
  const UINT id = timeSetEvent(10, 10, WaitForLock, reinterpret_cast<DWORD_PTR>(&c), TIME_PERIODIC);
  ASSERT_NE(id, 0u);
  while (c.calls.load() == 0) std::this_thread::sleep_for(1ms);
  // The callback has started by now and cannot get the lock, which this thread holds until after
  // the kill.
  const auto start = Clock::now();
  EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
  // The callback gives up after 250 ms, so the kill must return soon after that at the latest.
  EXPECT_LT(Clock::now() - start, 300ms);
  lock.unlock();
  const int seen = c.calls.load();
  std::this_thread::sleep_for(40ms);
  EXPECT_EQ(c.calls.load(), seen);
}

TEST(MmTimer, BadArgumentsAndTheEventLimitRefuseAnEvent) {
  Counter c;
  const auto user = reinterpret_cast<DWORD_PTR>(&c);
  EXPECT_EQ(timeSetEvent(0, 10, Count, user, TIME_PERIODIC), 0u);
  // One millisecond above a limit of 1,000,000.
  EXPECT_EQ(timeSetEvent(1000001, 10, Count, user, TIME_PERIODIC), 0u);
  EXPECT_EQ(timeSetEvent(10, 10, nullptr, user, TIME_PERIODIC), 0u);
  // With the limit equal to the events already running, there is no room for another.
  mmtimer::SetEventLimit(mmtimer::RunningEvents());
  EXPECT_EQ(timeSetEvent(10, 10, Count, user, TIME_PERIODIC), 0u);
  // The limit is shared by the process, so it must be raised again for the events that follow.
  mmtimer::SetEventLimit(16);
  const UINT id = timeSetEvent(10, 10, Count, user, TIME_PERIODIC);
  EXPECT_NE(id, 0u);
  timeKillEvent(id);
}

}  // namespace
