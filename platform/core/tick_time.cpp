/*
 * Serves GetTickCount and Sleep from the steady clock or from a virtual clock moved by hand.
 * g_virtual chooses between them, and the tick offset is added in both cases. The clock values are
 * atomics read without a lock; the two callbacks share HookMutex, and Sleep copies one out before
 * calling it.
 */
#include "platform/core/tick_time.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

namespace core {
namespace {

std::atomic<DWORD> g_tickOffset{0};
std::atomic<bool> g_virtual{false};
std::atomic<DWORD> g_virtualNow{0};

std::function<void(DWORD)>& SleepListener() {
  static std::function<void(DWORD)> listener;
  return listener;
}

std::mutex& HookMutex() {
  static std::mutex m;
  return m;
}

std::function<void()>& FlushHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

DWORD ClampSleepLength(DWORD milliseconds) {
  // For example, -5 passed as a DWORD is 0xFFFFFFFB and gives 0, while 15000 gives 10000.
  if (milliseconds & 0x80000000u) return 0;
  return milliseconds > kMaxSleepMs ? kMaxSleepMs : milliseconds;
}

void SetSleepFlushHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  FlushHook() = std::move(hook);
}

bool IsUiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}

void SetTickCountOffset(DWORD offset) { g_tickOffset.store(offset); }

void StartVirtualClock(DWORD now) {
  // The time is stored before the flag, so a thread that sees the virtual clock running also sees
  // its start value.
  g_virtualNow.store(now);
  g_virtual.store(true);
}

void StopVirtualClock() { g_virtual.store(false); }

bool IsVirtualClock() { return g_virtual.load(); }

void AdvanceVirtualClock(DWORD milliseconds) {
  // Unsigned addition wraps like the real counter: 0xFFFFFFF0 plus 0x20 gives 0x10.
  if (g_virtual.load()) g_virtualNow.fetch_add(milliseconds);
}

void SetVirtualSleepListener(std::function<void(DWORD)> listener) {
  std::lock_guard<std::mutex> lock(HookMutex());
  SleepListener() = std::move(listener);
}

}  // namespace core

DWORD GetTickCount() {
  if (core::g_virtual.load()) return core::g_virtualNow.load() + core::g_tickOffset.load();
  // steady_clock is CLOCK_MONOTONIC on Linux: time since boot, never set back.
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  // The cast keeps the low 32 bits, so 4294967301 ms reads as 5 before the offset is added.
  return static_cast<DWORD>(static_cast<std::uint64_t>(ms)) + core::g_tickOffset.load();
}

void Sleep(DWORD milliseconds) {
  if (core::g_virtual.load()) {
    std::function<void(DWORD)> listener;
    {
      std::lock_guard<std::mutex> lock(core::HookMutex());
      // Called only after the lock is released; a listener that calls Sleep or replaces itself
      // would otherwise deadlock on this non-recursive mutex.
      listener = core::SleepListener();
    }
    // The listener gets the unclamped length and runs before the clock moves, so GetTickCount
    // inside it still gives the time the sleep began.
    if (listener) listener(milliseconds);
    core::AdvanceVirtualClock(core::ClampSleepLength(milliseconds));
    return;
  }
  if (core::IsUiThread()) {
    std::function<void()> hook;
    {
      std::lock_guard<std::mutex> lock(core::HookMutex());
      hook = core::FlushHook();
    }
    // Runs even when the clamped length is 0, so Sleep(0) on this thread still flushes pending
    // drawing.
    if (hook) hook();
  }
  const DWORD length = core::ClampSleepLength(milliseconds);
  if (length > 0) std::this_thread::sleep_for(std::chrono::milliseconds(length));
}

DWORD SleepEx(DWORD milliseconds, BOOL /*alertable*/) {
  Sleep(milliseconds);
  return 0;
}
