/*
 * Checks the cursor calls against Qt's application-wide override cursor, and the pointer position
 * and mouse capture against what was last set. A cursor set by the program stays in force until a
 * pointer move asks the window procedure through WM_SETCURSOR, whose answer keeps or drops it. The
 * current cursor is shared by the whole process, so each test sets the one it relies on first.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/core/win_messages.h"
#include "platform/wnd/win_user.h"

namespace {

TEST(WndCursor, SetCursorTakesEffectAtOnceAndReturnsThePrevious) {
  const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(wait, nullptr);
  EXPECT_NE(arrow, wait);
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(1)), nullptr);

  SetCursor(wait);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // A null cursor hides the pointer instead of removing the override, hence the blank shape; the
  // next call then returns null as the previous cursor.
  EXPECT_EQ(SetCursor(nullptr), wait);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
  EXPECT_EQ(SetCursor(arrow), nullptr);
  EXPECT_EQ(GetCursor(), arrow);
}

TEST(WndCursor, APointerMoveLetsTheWindowChooseAgain) {
  QWidget view;
  int asked = 0;
  LRESULT answer = 1;
  // Captures asked and answer by reference, so the test can change the reply between two moves.
  // The lParam carries the hit-test code in its low word and the message that caused the question
  // in its high word.
  HWND h = wnd::AttachWindow(&view, [&](HWND, UINT m, WPARAM, LPARAM l) -> LRESULT {
    if (m != WM_SETCURSOR) return 0;
    ++asked;
    EXPECT_EQ(LOWORD(static_cast<DWORD_PTR>(l)), HTCLIENT);
    EXPECT_EQ(HIWORD(static_cast<DWORD_PTR>(l)), WM_MOUSEMOVE);
    return answer;
  });
  ASSERT_NE(h, nullptr);
  SetCursor(nullptr);
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &move);
  EXPECT_EQ(asked, 1);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);  // the window kept its choice
  // Zero means the window did not choose a cursor, so the override is taken away.
  answer = 0;
  QCoreApplication::sendEvent(&view, &move);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // back to the normal cursor
}

TEST(WndCursor, CursorPositionRoundTripsAndCaptureFollowsTheWindow) {
  ASSERT_TRUE(SetCursorPos(123, 77));
  POINT p{};
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p.x, 123);
  EXPECT_EQ(p.y, 77);

  auto* view = new QWidget;
  HWND h = wnd::AttachWindow(view);
  view->show();
  EXPECT_EQ(SetCapture(h), nullptr);
  EXPECT_EQ(GetCapture(), h);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  SetCapture(h);
  // The capture is still held here; deleting the widget has to release it, or GetCapture would
  // return a dead handle.
  delete view;
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
