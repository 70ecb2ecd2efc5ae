/*
 * Covers the life of window handles, message delivery, closing and placement. Make attaches a new
 * widget to a procedure that logs what it receives, and the fixture owns these widgets, so
 * clearing widgets_ kills the windows. SendMessage reaches the procedure before it returns, while
 * PostMessage queues from any thread and needs the event loop to run. A dead handle stays dead:
 * calls on it fail or return 0 instead of reaching a procedure.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/win_messages.h"
#include "platform/wnd/win_user.h"

namespace {

// Returns quietly on a timeout, so callers test the condition again.
void PumpUntil(const std::function<bool()>& done, int timeoutMs = 2000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class WndWindow : public ::testing::Test {
 protected:
  // The log is held by pointer and must outlive the messages sent to the window. The answer 42
  // tells a reply from the procedure apart from the 0 that a dead handle gives.
  HWND Make(std::vector<Received>* log) {
    auto* w = new QWidget;
    widgets_.emplace_back(w);
    return wnd::AttachWindow(w, [log](HWND, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      log->push_back({m, wp, lp});
      return 42;
    });
  }
  std::vector<std::unique_ptr<QWidget>> widgets_;
};

TEST_F(WndWindow, HandlesAreStableAndDieWithTheirWidget) {
  std::vector<Received> log;
  HWND h = Make(&log);
  ASSERT_NE(h, nullptr);
  // Attaching the same widget again returns its existing handle, and the first procedure stays in
  // place, as the answer 42 below shows.
  EXPECT_EQ(wnd::AttachWindow(widgets_[0].get()), h);
  EXPECT_EQ(wnd::WidgetOf(h), widgets_[0].get());
  EXPECT_EQ(wnd::HandleOf(widgets_[0].get()), h);
  EXPECT_TRUE(IsWindow(h));
  EXPECT_EQ(SendMessage(h, WM_USER + 1, 5, 6), 42);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].message, WM_USER + 1);

  widgets_.clear();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(wnd::WidgetOf(h), nullptr);
  EXPECT_EQ(SendMessage(h, WM_USER + 1, 0, 0), 0);
  // A new window never takes the dead one's handle.
  std::vector<Received> other;
  EXPECT_NE(Make(&other), h);
}

TEST_F(WndWindow, PostedMessagesArriveInOrderFromAnyThread) {
  std::vector<Received> log;
  HWND h = Make(&log);
  EXPECT_TRUE(PostMessage(h, WM_USER + 0x63, 1, 0));
  std::thread sender([h] {
    for (int i = 2; i <= 4; ++i) PostMessage(h, WM_USER + 0x63, static_cast<WPARAM>(i), 0);
  });
  // Joining first means all four messages are queued before the log is checked, and their order is
  // fixed: message 1 was posted before the thread started.
  sender.join();
  EXPECT_TRUE(log.empty());  // queued, never delivered inside PostMessage
  PumpUntil([&] { return log.size() == 4; });
  ASSERT_EQ(log.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(log[static_cast<size_t>(i)].wParam, static_cast<WPARAM>(i + 1));
}

TEST_F(WndWindow, PostingToADeadWindowIsDroppedSafely) {
  std::vector<Received> log;
  HWND h = Make(&log);
  // Queued, then the window dies before the queue is handled.
  EXPECT_TRUE(PostMessage(h, WM_USER + 0x63, 7, 0));
  widgets_.clear();
  EXPECT_FALSE(PostMessage(h, WM_USER + 0x63, 8, 0));
  // Starts as TRUE, so the FALSE checked below can only come from the PostMessage call in the
  // thread.
  std::atomic<BOOL> fromThread{TRUE};
  std::thread([&] { fromThread = PostMessage(h, WM_USER + 0x63, 9, 0); }).join();
  EXPECT_FALSE(fromThread.load());
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(PostMessage(nullptr, WM_USER, 0, 0));
}

TEST_F(WndWindow, ClosingAskTheWindowProcedureAndDestroyWindowDeletes) {
  std::vector<Received> log;
  // Not put into widgets_, whose unique_ptr would delete the widget a second time after
  // DestroyWindow.
  auto* w = new QWidget;  // owned by the window from here on
  HWND h = wnd::AttachWindow(w, [&log](HWND, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    log.push_back({m, wp, lp});
    return 0;
  });
  w->show();
  // Closing turns into a WM_CLOSE message; as the procedure does nothing with it, the window stays
  // open until DestroyWindow.
  w->close();  // as the close box does
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].message, WM_CLOSE);
  EXPECT_TRUE(w->isVisible());  // the procedure did not close it
  EXPECT_TRUE(DestroyWindow(h));
  EXPECT_EQ(log.back().message, WM_DESTROY);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(DestroyWindow(h));
}

TEST_F(WndWindow, GeometryCallsOnHandles) {
  std::vector<Received> log;
  HWND h = Make(&log);
  ASSERT_TRUE(MoveWindow(h, 30, 40, 200, 100, FALSE));
  RECT client{};
  ASSERT_TRUE(GetClientRect(h, &client));
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 100);
  EXPECT_FALSE(GetClientRect(nullptr, &client));
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
  EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
  // An index that is not supported gives 0 instead of an error.
  EXPECT_EQ(GetSystemMetrics(99), 0);
}

TEST_F(WndWindow, PlacementPlacesAndShowsTheWindow) {
  std::vector<Received> log;
  HWND h = Make(&log);
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  wp.showCmd = SW_SHOWNORMAL;
  // A RECT holds edges, not sizes: left 40 plus width 800 gives right 840, and top 30 plus height
  // 600 gives bottom 630.
  wp.rcNormalPosition = RECT{40, 30, 40 + 800, 30 + 600};
  ASSERT_TRUE(SetWindowPlacement(h, &wp));
  EXPECT_TRUE(IsWindowVisible(h));
  WINDOWPLACEMENT back{};
  ASSERT_TRUE(GetWindowPlacement(h, &back));
  EXPECT_EQ(back.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
  RECT outer{};
  ASSERT_TRUE(GetWindowRect(h, &outer));
  // The position is compared with where the window really is, not with the 40, 30 asked for, while
  // the size must match exactly.
  EXPECT_EQ(back.rcNormalPosition.left, outer.left);
  EXPECT_EQ(back.rcNormalPosition.top, outer.top);
  EXPECT_EQ(back.rcNormalPosition.right - back.rcNormalPosition.left, 800);
  EXPECT_EQ(back.rcNormalPosition.bottom - back.rcNormalPosition.top, 600);
  EXPECT_FALSE(IsIconic(h));
  EXPECT_FALSE(GetWindowPlacement(nullptr, &back));
}

}  // namespace
