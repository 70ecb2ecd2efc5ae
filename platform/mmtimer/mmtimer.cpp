/*
 * Runs each timer event on its own thread and finds it again by id in a shared table. timeSetEvent
 * enters the event and starts its thread; timeKillEvent removes it, raises its stop flag and waits
 * for the thread where it can. The table mutex guards the table, the next id and the limit, while
 * each event's own mutex guards its stop flag. Neither is held while a callback runs, so callbacks
 * may set and kill events.
 */
#include "platform/mmtimer/mmtimer.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Event {
  UINT id = 0;
  UINT delay = 0;
  bool periodic = true;
  LPTIMECALLBACK callback = nullptr;
  DWORD_PTR user = 0;
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  std::thread thread;
};

std::mutex& TableMutex() {
  static std::mutex m;
  return m;
}
std::map<UINT, std::shared_ptr<Event>>& Table() {
  static std::map<UINT, std::shared_ptr<Event>> table;
  return table;
}
UINT g_nextId = 1;
int g_limit = 16;

bool StopAsked(Event& e) {
  std::lock_guard<std::mutex> lock(e.mutex);
  return e.stop;
}

// The thread keeps its own reference, so the event outlives a kill from inside.
void Run(std::shared_ptr<Event> e) {
  const auto period = std::chrono::milliseconds(e->delay);
  auto next = Clock::now() + period;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(e->mutex);
      // Waits for the due time but wakes at once when a kill raises stop; true means stop was
      // raised.
      if (e->wake.wait_until(lock, next, [&] { return e->stop; })) return;
    }
    e->callback(e->id, 0, e->user, 0, 0);
    if (!e->periodic || StopAsked(*e)) {
      if (!e->periodic) {
        std::lock_guard<std::mutex> lock(TableMutex());
        // A finished one-shot removes itself. If a kill took the entry first, the thread is left
        // for the killer to join or detach.
        if (auto it = Table().find(e->id); it != Table().end() && it->second == e) {
          it->second->thread.detach();
          Table().erase(it);
        }
      }
      return;
    }
    // Due times stay on the original grid. With a period of 10, a call due at 100 that returns at
    // 125 is followed by one at 130.
    next += period;
    const auto now = Clock::now();
    while (next <= now) next += period;
  }
}

}  // namespace

UINT timeSetEvent(UINT delay, UINT, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
  if (callback == nullptr || delay < 1 || delay > 1000000) return 0;
  std::lock_guard<std::mutex> lock(TableMutex());
  if (static_cast<int>(Table().size()) >= g_limit) return 0;
  auto e = std::make_shared<Event>();
  e->id = g_nextId++;
  // 0 means failure to the caller, so the counter skips it when it wraps.
  if (g_nextId == 0) g_nextId = 1;
  e->delay = delay;
  e->periodic = (flags & TIME_PERIODIC) != 0;
  e->callback = callback;
  e->user = user;
  // The table lock is still held, so a callback that fires at once cannot look itself up before
  // its entry and thread handle are in place.
  e->thread = std::thread(Run, e);
  Table()[e->id] = e;
  return e->id;
}

MMRESULT timeKillEvent(UINT id) {
  std::shared_ptr<Event> e;
  {
    // Released before the join below: a one-shot that is finishing needs this lock, and holding it
    // would leave both threads waiting.
    std::lock_guard<std::mutex> lock(TableMutex());
    const auto it = Table().find(id);
    if (it == Table().end()) return TIMERR_NOCANDO;
    e = it->second;
    Table().erase(it);
  }
  {
    std::lock_guard<std::mutex> lock(e->mutex);
    e->stop = true;
  }
  e->wake.notify_all();
  if (e->thread.get_id() == std::this_thread::get_id()) {
    e->thread.detach();  // from its own callback: it ends when the callback returns
  } else if (e->thread.joinable()) {
    e->thread.join();
  }
  return TIMERR_NOERROR;
}

namespace mmtimer {

void SetEventLimit(int limit) {
  std::lock_guard<std::mutex> lock(TableMutex());
  g_limit = limit;
}

int RunningEvents() {
  std::lock_guard<std::mutex> lock(TableMutex());
  return static_cast<int>(Table().size());
}

}  // namespace mmtimer
