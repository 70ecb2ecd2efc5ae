/*
 * Sends Qt events to the view's widget, or calls the frame and view directly, and reads the log
 * that the test classes write to see which messages reached the view and in what order. The
 * fixture's stack starts with a hidden frame, so the tests that need painting, a new size or a
 * real pointer position show it first. The log is shared by the whole stack: a test clears it
 * after its preparation and before the step it measures, and Entries then narrows it to one kind
 * of message.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>

#include "platform/wnd/cursor.h"
#include "tests/platform/afx_stack.h"

namespace {

using namespace afxtest;

class AfxView : public AfxStack {
 protected:
  QWidget* ViewWidget() const { return view_->GetWidget(); }

  void Mouse(QEvent::Type type, Qt::MouseButton button, QPoint at) {
    // Qt reports the buttons as they are after the event, so a release holds nothing and a press
    // holds its own button. A move passes NoButton and so holds nothing either.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), ViewWidget()->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    // sendEvent delivers before it returns, so the log can be read at once without pumping.
    QCoreApplication::sendEvent(ViewWidget(), &e);
  }

  std::vector<std::string> Entries(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : Log()) {
      // A match searched from position 0 only can be found nowhere but at the start, which makes
      // this a prefix test.
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    }
    return out;
  }
};

TEST_F(AfxView, TheViewIsCreatedWithItsDocumentInsideTheFrame) {
  EXPECT_EQ(qobject_cast<QMainWindow*>(frame_->GetWidget())->centralWidget(), ViewWidget());
  EXPECT_EQ(view_->GetParentFrame(), frame_);
}

TEST_F(AfxView, ExposesQueueOnePaintThatRunsOutsideQtsPainting) {
  frame_->ShowWindow(SW_SHOW);
  // The paint caused by showing the frame has to be over before the log is cleared, or it would be
  // counted with the ones below.
  PumpUntil([] { return !afxtest::Log().empty() && Logged("view:paint:outside"); });
  ClearLog();
  ViewWidget()->update();
  ViewWidget()->update(QRect(0, 0, 5, 5));
  // update() only queues a paint while repaint() makes Qt paint at once; together they must still
  // end in one logged paint. The exact list fails on a second paint too.
  ViewWidget()->repaint();
  Pump(30);
  EXPECT_EQ(Entries("view:paint"), std::vector<std::string>{"view:paint:outside"});
}

TEST_F(AfxView, SizeMessagesComeAfterTheSurfaceHasTheNewSize) {
  frame_->ShowWindow(SW_SHOW);
  Pump();
  ClearLog();
  frame_->GetWidget()->resize(500, 400);
  Pump();
  const std::vector<std::string> sizes = Entries("view:size");
  ASSERT_FALSE(sizes.empty());
  const QSize s = ViewWidget()->size();
  const std::string wh = std::to_string(s.width()) + "x" + std::to_string(s.height());
  // Only the last entry is compared, as one resize may pass through several sizes. The width and
  // height appear twice in it: once as the size told to the view, once as the surface's size at
  // that moment.
  EXPECT_EQ(sizes.back(), "view:size:" + wh + " surface " + wh);
}

TEST_F(AfxView, MouseButtonsAndMovesArriveInClientCoordinates) {
  ClearLog();
  Mouse(QEvent::MouseMove, Qt::NoButton, QPoint(3, 4));
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(10, 20));
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(11, 21));
  Mouse(QEvent::MouseButtonPress, Qt::RightButton, QPoint(7, 8));
  // The order counts: a move first asks for the cursor and then arrives, while presses and
  // releases ask for none.
  EXPECT_EQ(Entries("view:"),
            (std::vector<std::string>{"view:setcursor", "view:move:3,4", "view:ldown:10,20", "view:lup:11,21",
                                      "view:rdown:7,8"}));
}

TEST_F(AfxView, ADoubleClickIsASecondPressUnlessTheViewAsksForDoubleClicks) {
  struct Case {
    CView::DoubleClick policy;
    std::vector<std::string> log;
  } cases[] = {
      {CView::DoubleClick::asButtonDown, {"view:ldown:5,5", "view:lup:5,5", "view:ldown:5,5", "view:lup:5,5"}},
      {CView::DoubleClick::asDoubleClick, {"view:ldown:5,5", "view:lup:5,5", "view:ldbl:5,5", "view:lup:5,5"}},
  };
  // Both policies get the same four events; only the third entry differs, a second ldown against
  // an ldbl.
  for (const Case& c : cases) {
    view_->SetDoubleClick(c.policy);
    ClearLog();
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
    Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(5, 5));
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
    EXPECT_EQ(Entries("view:"), c.log) << static_cast<int>(c.policy);
  }
}

TEST_F(AfxView, KeysArriveWithTheirVirtualKeyCodes) {
  struct Case {
    int key;
    UINT vk;
  } cases[] = {{Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Space, 32}, {Qt::Key_Left, 37},
               {Qt::Key_Up, 38},     {Qt::Key_Right, 39}, {Qt::Key_Down, 40}, {Qt::Key_A, 65}};
  for (const Case& c : cases) {
    ClearLog();
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    QCoreApplication::sendEvent(ViewWidget(), &press);
    EXPECT_EQ(Entries("view:key"), std::vector<std::string>{"view:key:" + std::to_string(c.vk) + "x1"}) << c.key;
  }
}

TEST_F(AfxView, TheCursorAViewSetsStaysUntilItChoosesAgain) {
  struct Case {
    int choice;
    HCURSOR expected;
  } cases[] = {
      {32514, LoadCursor(nullptr, IDC_WAIT)},    // set, FALSE: kept
      {0, nullptr},                              // no cursor while a checker is carried
      {-1, LoadCursor(nullptr, IDC_ARROW)},      // the base: the normal cursor
  };
  // The cases share one view and each expects another cursor than the case before, so a cursor
  // left standing would show.
  for (const Case& c : cases) {
    view_->m_nCursorChoice = c.choice;
    Mouse(QEvent::MouseMove, Qt::NoButton, QPoint(9, 9));
    EXPECT_EQ(GetCursor(), c.expected) << c.choice;
  }
  // On demand, without a move: the pointer is over the view.
  frame_->ShowWindow(SW_SHOW);
  Pump();
  // The widget's place on the screen is taken after the frame is shown and pumped, so that the
  // pointer lands inside it.
  const QPoint inside = ViewWidget()->mapToGlobal(QPoint(4, 4));
  SetCursorPos(inside.x(), inside.y());
  view_->m_nCursorChoice = 32514;
  ClearLog();
  view_->RefreshCursor();
  EXPECT_EQ(Entries("view:setcursor").size(), 1u);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
  // Puts the normal cursor back, so the wait cursor is not carried into later tests.
  view_->m_nCursorChoice = -1;
  view_->RefreshCursor();
}

TEST_F(AfxView, CaptureTimersAndTheFocusWhenTheFrameIsActivated) {
  EXPECT_EQ(view_->SetCapture(), nullptr);
  EXPECT_EQ(CWnd::GetCapture(), view_);
  ReleaseCapture();
  EXPECT_EQ(CWnd::GetCapture(), nullptr);

  view_->SetTimer(6, 20, nullptr);
  // Cleared after the timer is set, so the wait ends only on a tick logged from here on.
  ClearLog();
  EXPECT_TRUE(PumpUntil([] { return Logged("view:timer:6"); }));
  view_->KillTimer(6);

  frame_->ShowWindow(SW_SHOW);
  // The focus is taken away first, so that only the activation can have given it back.
  ViewWidget()->clearFocus();
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(frame_->GetWidget(), &activate);
  EXPECT_EQ(frame_->GetWidget()->focusWidget(), ViewWidget());
}

TEST_F(AfxView, AViewWhoseCreationFailsFailsItsFrameAndIsDeleted) {
  // A second frame for the document, whose view refuses to be made.
  class CFailingView : public CTestView {
   public:
    CFailingView() { m_nCreateResult = -1; }
  };
  auto* frame = new CTestFrame;
  ASSERT_TRUE(frame->LoadFrame(kResource));
  auto* view = new CFailingView;
  ClearLog();
  CCreateContext context;
  // A failed Create deletes the view, so the pointer must not be used or deleted after this line.
  EXPECT_FALSE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), frame, AFX_IDW_PANE_FIRST, &context));
  EXPECT_TRUE(Logged("view:deleted"));
  // This frame is not the fixture's, so the test destroys it itself.
  frame->DestroyWindow();
}

}  // namespace
