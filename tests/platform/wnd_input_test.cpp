/*
 * Sends Qt input events straight to a widget and checks the Windows messages its procedure
 * receives. The fixture attaches a window whose procedure logs each message except WM_SETCURSOR,
 * then turns input messages on. sendEvent delivers before it returns, so the log can be read right
 * after the events, without running an event loop. A last test destroys a window from inside its
 * own mouse press.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>

#include <vector>

#include "platform/core/win_messages.h"
#include "platform/wnd/win_user.h"

namespace {

// Letters and digits map to their character codes, both Return and Enter give 13, and a key
// without an entry, such as MediaPlay, gives 0.
TEST(WndInput, VirtualKeys) {
  struct Case {
    int qt;
    UINT vk;
  } cases[] = {
      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33},
      {Qt::Key_PageDown, 34}, {Qt::Key_End, 35}, {Qt::Key_Home, 36}, {Qt::Key_Left, 37},
      {Qt::Key_Up, 38}, {Qt::Key_Right, 39}, {Qt::Key_Down, 40}, {Qt::Key_A, 'A'},
      {Qt::Key_Z, 'Z'}, {Qt::Key_0, '0'}, {Qt::Key_F1, 0x70}, {Qt::Key_F4, 0x73},
      {Qt::Key_Shift, 0x10}, {Qt::Key_Escape, 0x1B}, {Qt::Key_MediaPlay, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(wnd::VirtualKeyFromQt(c.qt), c.vk) << c.qt;
}

struct Msg {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Counts the presses that reach the widget's own handler. The count must stay 0 while the window
// procedure takes the input.
class PressCounter : public QWidget {
 public:
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

class WndInputMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    hwnd_ = wnd::AttachWindow(&view_, [this](HWND, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      // Pointer moves also ask for the cursor once the program has set one.
      if (m != WM_SETCURSOR) log_.push_back({m, w, l});
      return 0;
    });
    ASSERT_TRUE(wnd::EnableInputMessages(hwnd_));
  }
  // Button is the one that caused the event, buttons are those held after it. A release therefore
  // passes NoButton as the second, and the expected wParam has no button flag.
  void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, at, view_.mapToGlobal(at), button, buttons, mods);
    QCoreApplication::sendEvent(&view_, &e);
  }
  PressCounter view_;
  HWND hwnd_ = nullptr;
  std::vector<Msg> log_;
};

TEST_F(WndInputMessages, MouseEventsBecomeButtonMessagesInClientCoordinates) {
  Mouse(QEvent::MouseButtonPress, {12, -3}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  Mouse(QEvent::MouseButtonRelease, {12, 5}, Qt::LeftButton, Qt::NoButton);
  Mouse(QEvent::MouseButtonDblClick, {12, 5}, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonPress, {300, 200}, Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
  Mouse(QEvent::MouseMove, {7, 8}, Qt::NoButton, Qt::NoButton);
  const Msg want[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(12, static_cast<WORD>(-3))},
      {WM_LBUTTONUP, 0, MAKELPARAM(12, 5)},
      {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(12, 5)},
      {WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, MAKELPARAM(300, 200)},
      {WM_MOUSEMOVE, 0, MAKELPARAM(7, 8)},
  };
  // Stops the test on a count mismatch, so the loop below never indexes past the end of want.
  ASSERT_EQ(log_.size(), std::size(want));
  for (size_t i = 0; i < log_.size(); ++i) {
    EXPECT_EQ(log_[i].message, want[i].message) << i;
    EXPECT_EQ(log_[i].wParam, want[i].wParam) << i;
    EXPECT_EQ(log_[i].lParam, want[i].lParam) << i;
  }
  EXPECT_EQ(static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(log_[0].lParam))), -3);
  EXPECT_EQ(view_.presses, 0);  // the procedure has the input, not the widget
  // Without mouse tracking Qt reports moves only while a button is held, and the WM_MOUSEMOVE of a
  // free pointer would be missing.
  EXPECT_TRUE(view_.hasMouseTracking());
}

TEST_F(WndInputMessages, KeysAndSizes) {
  QKeyEvent first(QEvent::KeyPress, Qt::Key_PageUp, Qt::ShiftModifier);
  // The last argument marks the event as an auto-repeat. It shows up as bit 30 of lParam, the key
  // was already down, next to a repeat count of 1: 0x40000001.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
  QKeyEvent withAlt(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
  for (QKeyEvent* e : {&first, &repeat, &withAlt, &up}) QCoreApplication::sendEvent(&view_, e);
  QResizeEvent resize(QSize(640, 480), QSize(10, 10));
  QCoreApplication::sendEvent(&view_, &resize);
  ASSERT_EQ(log_.size(), 5u);
  EXPECT_EQ(log_[0].message, WM_KEYDOWN);
  EXPECT_EQ(log_[0].wParam, VK_PRIOR);
  EXPECT_EQ(log_[0].lParam, 1);
  EXPECT_EQ(log_[1].wParam, VK_LEFT);
  EXPECT_EQ(log_[1].lParam, 1 | (LPARAM{1} << 30));
  // With Alt held a key press arrives as WM_SYSKEYDOWN instead of WM_KEYDOWN.
  EXPECT_EQ(log_[2].message, WM_SYSKEYDOWN);
  EXPECT_EQ(log_[3].message, WM_KEYUP);
  EXPECT_EQ(log_[4].message, WM_SIZE);
  EXPECT_EQ(log_[4].lParam, MAKELPARAM(640, 480));
}

TEST(WndDestroy, AWindowDestroyedInsideItsOwnEventIsGoneAtOnceAndDeletedAfter) {
  // QPointer turns null when the widget is deleted, which lets the test tell a hidden widget from
  // a deleted one without touching freed memory.
  QPointer<QWidget> view = new QWidget;
  HWND h = wnd::AttachWindow(view, [](HWND self, UINT m, WPARAM, LPARAM) -> LRESULT {
    if (m == WM_LBUTTONDOWN) DestroyWindow(self);
    return 0;
  });
  wnd::EnableInputMessages(h);
  SetTimer(h, 1, 15, nullptr);
  view->show();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(view, &press);
  EXPECT_FALSE(IsWindow(h));
  // A period of 0 means there is no such timer: it ended together with the handle, before the
  // widget itself was deleted.
  EXPECT_EQ(wnd::TimerPeriod(h, 1), 0u);
  ASSERT_FALSE(view.isNull());
  EXPECT_FALSE(view->isVisible());
  // Deferred deletes have to be asked for by type here, since the test never returns to an event
  // loop that would handle them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(view.isNull());
}

}  // namespace
