// The framework's frame, view and dialogs on a real X server, worked with real
// input (XTEST): keys, clicks, menus, the toolbar, double clicks, a resize.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "tests/platform/afx_stack.h"
#include "tests/wnd_xcb/x_input.h"

namespace {

using namespace afxtest;

QString ShotPath(const char* name) {
  QDir().mkpath(QStringLiteral(BG_BINARY_DIR "/screenshots"));
  return QStringLiteral(BG_BINARY_DIR "/screenshots/%1.png").arg(name);
}

// The area is in screen coordinates and is grabbed from the screen, not from a widget, so open
// menus and lists are in the picture. A failed save ends only this helper; the calling test goes
// on.
void Shot(const char* name, QRect area) {
  const QPixmap pixmap = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  ASSERT_TRUE(pixmap.save(ShotPath(name)));
}

// Puts the frame at a known place and size and turns menus, buttons and points of the view into
// screen points for the mouse. Tests clear the shared event log, send input, let it settle and
// then compare what was logged.
class AfxXcb : public AfxStack {
 protected:
  // A fatal failure here keeps the test body from running, so no input is sent without an X
  // server, XTEST and an active frame.
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(xinput::Available());
    AfxStack::SetUp();
    frame_->SetWindowPos(nullptr, 40, 40, 640, 480, SWP_NOZORDER);
    frame_->ShowWindow(SW_SHOWNORMAL);
    frame_->GetWidget()->activateWindow();
    // The window becomes active only some time after the request, and real keys go to whichever
    // window has the focus, so the wait comes before any input.
    ASSERT_TRUE(PumpUntil([this] { return frame_->GetWidget()->isActiveWindow(); }));
    xinput::Settle(100);
  }

  QMainWindow* Window() const { return qobject_cast<QMainWindow*>(frame_->GetWidget()); }
  QPoint InView(int x, int y) const { return view_->GetWidget()->mapToGlobal(QPoint(x, y)); }
  QMenu* TopMenu(const QString& title) const {
    for (QAction* a : Window()->menuBar()->actions()) {
      if (a->text() == title) return a->menu();
    }
    return nullptr;
  }
  // A title that is not in the menu bar gives the point 0,0, so a misspelt one shows up as a click
  // in the screen's corner.
  QPoint MenuTitle(const QString& title) const {
    for (QAction* a : Window()->menuBar()->actions()) {
      if (a->text() == title) return Window()->menuBar()->mapToGlobal(Window()->menuBar()->actionGeometry(a).center());
    }
    return {};
  }
  // Meant for a menu that is already open: its place on the screen is settled when it pops up.
  QPoint MenuItem(QMenu* menu, UINT id) const {
    return menu->mapToGlobal(menu->actionGeometry(frame_->CommandAction(id)).center());
  }
  QPoint Button(UINT id) const {
    auto* bar = qobject_cast<QToolBar*>(frame_->m_wndToolBar.GetWidget());
    QWidget* b = bar->widgetForAction(frame_->CommandAction(id));
    return b->mapToGlobal(b->rect().center());
  }
  // Searching backwards from position 0 can match only at the start, so this drops the entries
  // that begin with the prefix and keeps the order of the rest.
  std::vector<std::string> Without(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : Log()) {
      if (e.rfind(prefix, 0) != 0) out.push_back(e);
    }
    return out;
  }
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : Log()) {
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    }
    return out;
  }
};

// The numbers in the view's key entries are Windows virtual key codes: 16 Shift, 17 Control, 33
// Page Up, 36 Home, 37 Left. Plain Home is an accelerator: enabled it runs 40001, disabled it is
// swallowed and logs nothing. With Shift held it is no accelerator, so both keys reach the view.
// For Ctrl+Shift+F the view sees the two modifiers before F completes the chord.
TEST_F(AfxXcb, RealKeysFindTheAcceleratorsAndDisabledOnesNeverReachTheView) {
  xinput::MoveTo(InView(100, 100));
  xinput::Settle();
  EXPECT_EQ(Window()->focusWidget(), view_->GetWidget());
  struct Case {
    unsigned long key;
    std::initializer_list<unsigned long> held;
    BOOL viewEnabled;
    std::vector<std::string> log;
  } cases[] = {
      {XK_Home, {}, TRUE, {"view:40001"}},
      {XK_Home, {}, FALSE, {}},
      {XK_Home, {XK_Shift_L}, TRUE, {"view:key:16x1", "view:key:36x1"}},
      {XK_F, {XK_Control_L, XK_Shift_L}, TRUE, {"view:key:17x1", "view:key:16x1", "frame:40004"}},
      {XK_Prior, {XK_Control_L}, TRUE, {"view:key:17x1", "view:key:33x1"}},
      {XK_Left, {}, TRUE, {"view:key:37x1"}},
  };
  for (const Case& c : cases) {
    Enabled()[kCmdView] = c.viewEnabled;
    ClearLog();
    xinput::Key(c.key, c.held);
    xinput::Settle();
    // Document updates are left out because the table lists only keys and commands.
    EXPECT_EQ(Without("doc:update"), c.log) << c.key;
  }
}

TEST_F(AfxXcb, AMenuPickedWithTheMouseRunsItsCommandAfterTheMenuLoopEnds) {
  // A text of its own in the pane makes the last check tell something: "Ready" must have been put
  // there when the menu closed.
  frame_->m_wndStatusBar.SetPaneText(0, "the game's text");
  ClearLog();
  xinput::Click(MenuTitle("&File"));
  xinput::Settle(150);
  ASSERT_TRUE(TopMenu("&File")->isVisible());
  // Over to the next menu of the bar: still the same menu loop.
  xinput::MoveTo(MenuTitle("&Edit"));
  xinput::Settle(150);
  QMenu* edit = TopMenu("&Edit");
  ASSERT_TRUE(edit->isVisible());
  xinput::MoveTo(MenuItem(edit, kCmdView));
  xinput::Settle(150);
  EXPECT_EQ(frame_->m_wndStatusBar.GetPaneText(0), "By the view");
  // The area reaches 120 pixels below the frame to take in a menu that hangs over its edge.
  Shot("afx_menu_open", Window()->frameGeometry().adjusted(0, 0, 0, 120));
  xinput::Click(MenuItem(edit, kCmdFrame));
  xinput::Settle(150);
  EXPECT_FALSE(edit->isVisible());
  // Two menus were opened but there is one enter and one exit, and the command comes after the
  // exit. A command run inside the menu loop would stand between them.
  EXPECT_EQ(Only("frame:"), (std::vector<std::string>{"frame:entermenu", "frame:exitmenu", "frame:40004"}));
  EXPECT_EQ(frame_->m_wndStatusBar.GetPaneText(0), "Ready");
}

TEST_F(AfxXcb, TheToolbarRunsItsCommandsIgnoresDisabledButtonsAndShowsPrompts) {
  ClearLog();
  xinput::MoveTo(Button(kCmdDoc));
  xinput::Settle(100);
  EXPECT_EQ(frame_->m_wndStatusBar.GetPaneText(0), "By the document");
  xinput::Click(Button(kCmdDoc));
  xinput::Settle(150);
  EXPECT_TRUE(Logged("doc:40002"));
  // Disabled by the program's own idle call, then clicked: nothing runs.
  Enabled()[kCmdDoc] = FALSE;
  app_->OnIdle(-1);
  // Without this the entry from the first click would still be in the log and the check below
  // would fail.
  ClearLog();
  xinput::Click(Button(kCmdDoc));
  xinput::Settle(150);
  EXPECT_FALSE(Logged("doc:40002"));
  xinput::MoveTo(InView(200, 200));
  xinput::Settle(100);
  EXPECT_EQ(frame_->m_wndStatusBar.GetPaneText(0), "Ready");
  Shot("afx_frame", Window()->frameGeometry());
}

// The second press of a fast pair reaches the view as another ldown under asButtonDown and as ldbl
// under asDoubleClick; the two releases are the same in both.
TEST_F(AfxXcb, ARealDoubleClickFollowsTheViewsPolicy) {
  struct Case {
    CView::DoubleClick policy;
    std::vector<std::string> buttons;
  } cases[] = {
      {CView::DoubleClick::asButtonDown, {"view:ldown:30,40", "view:lup:30,40", "view:ldown:30,40", "view:lup:30,40"}},
      {CView::DoubleClick::asDoubleClick, {"view:ldown:30,40", "view:lup:30,40", "view:ldbl:30,40", "view:lup:30,40"}},
  };
  for (const Case& c : cases) {
    view_->SetDoubleClick(c.policy);
    xinput::MoveTo(InView(30, 40));
    xinput::Settle(600);  // after any earlier click's double-click time
    ClearLog();
    // There is no wait between these four events, because the second press must fall within the
    // double-click time of the first.
    xinput::Press(1);
    xinput::Release(1);
    xinput::Press(1);
    xinput::Release(1);
    xinput::Settle(100);
    std::vector<std::string> buttons;
    // The prefix takes in ldown, lup and ldbl but leaves out view:move, which the pointer may add.
    for (const std::string& e : Only("view:l")) buttons.push_back(e);
    EXPECT_EQ(buttons, c.buttons) << static_cast<int>(c.policy);
  }
}

TEST_F(AfxXcb, ACapturedViewFollowsThePointerOutsideItself) {
  xinput::MoveTo(InView(50, 50));
  xinput::Settle();
  view_->SetCapture();
  ClearLog();
  xinput::Press(1);
  // In the view's own coordinates this is left of its edge and, in a frame 480 high, below its
  // bottom. Without the capture the view would not be told of a pointer there.
  xinput::MoveTo(view_->GetWidget()->mapToGlobal(QPoint(-20, 700)));
  xinput::Settle();
  xinput::Release(1);
  xinput::Settle();
  // Given up only after the button's release has been delivered, since that event also happens
  // outside the view.
  ReleaseCapture();
  EXPECT_TRUE(Logged("view:move:-20,700"));
  EXPECT_TRUE(Logged("view:lup:-20,700"));
}

TEST_F(AfxXcb, AResizeFromOutsideIsProposedToOnSizingAndTheFrameTakesItsAnswer) {
  // The request below is for 700 by 500, so a final size of 800 by 600 can come only from the
  // frame's answer.
  frame_->m_snapTo = SIZE{800, 600};
  const QRect before = Window()->frameGeometry();
  // As a window manager does while the border is dragged.
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  ClearLog();
  // The leading :: is needed because the fixture's Window() hides the Xlib type of that name.
  XResizeWindow(dpy, static_cast<::Window>(Window()->winId()), 700, 500);
  XFlush(dpy);
  XCloseDisplay(dpy);
  ASSERT_TRUE(PumpUntil([] { return Logged("frame:sizing:8"); }, 3000));  // WMSZ_BOTTOMRIGHT
  // The result is not checked here; if the wait runs out, the size comparison below fails and
  // prints the actual size.
  PumpUntil([this] { return Window()->frameGeometry().width() == 800; }, 2000);
  xinput::Settle(300);
  const QRect after = Window()->frameGeometry();
  EXPECT_EQ(after.topLeft(), before.topLeft());
  EXPECT_EQ(after.size(), QSize(800, 600));
  // The frame's own change to 800 by 600 must not be proposed again, or each answer could set off
  // another. The settling time above lets a second proposal arrive.
  EXPECT_EQ(Only("frame:sizing").size(), 1u);
}

// Order matters. UDS_AUTOBUDDY is the Windows style that pairs an up-down with the control before
// it, so edit 2008 stands directly before 2010. WS_GROUP on 2044 starts the radio group, whose ids
// run on without a gap for CheckRadioButton. The line break in the combo box's text separates its
// two entries.
const DialogItem kDlgItems[] = {
    {DialogItemKind::Static, IDC_STATIC, "&Black", 7, 9, 24, 8},
    {DialogItemKind::ComboBox, 2035, "Human\nComputer", 35, 7, 60, 40},
    {DialogItemKind::GroupBox, IDC_STATIC, "Level", 7, 25, 115, 28},
    {DialogItemKind::RadioButton, 2044, "1", 14, 37, 20, 10, WS_GROUP},
    {DialogItemKind::RadioButton, 2045, "2", 36, 37, 20, 10},
    {DialogItemKind::RadioButton, 2046, "3", 58, 37, 20, 10},
    {DialogItemKind::CheckBox, 2039, "Match Game", 7, 60, 60, 10},
    {DialogItemKind::Edit, 2008, "", 70, 59, 30, 12, ES_NUMBER | ES_RIGHT},
    {DialogItemKind::UpDown, 2010, "", 100, 59, 10, 12, UDS_ARROWKEYS | UDS_AUTOBUDDY},
    {DialogItemKind::PushButton, IDOK, "OK", 130, 7, 50, 14, BS_DEFPUSHBUTTON},
    {DialogItemKind::PushButton, IDCANCEL, "Cancel", 130, 24, 50, 14},
};

// A modal dialog that lets a test work it from inside: body runs once the dialog is up, and notes
// collects what the controls report, in order of arrival.
class CRealDlg : public CDialog {
 public:
  explicit CRealDlg(std::function<void(CRealDlg&)> body) : CDialog(192), body_(std::move(body)) {
    AddControlHandler(2035, CBN_SELCHANGE, &CRealDlg::OnSel);
    AddControlHandler(2035, CBN_CLOSEUP, &CRealDlg::OnClose_);
    AddNotifyHandler(2010, UDN_DELTAPOS, &CRealDlg::OnDelta);
  }
  std::vector<std::string> notes;
  QPoint Center(int id) const {
    QWidget* w = GetDlgItem(id)->GetWidget();
    return w->mapToGlobal(w->rect().center());
  }

 protected:
  void CreateControls(QDialog* d) override { CreateFromTemplate(d, {"New Game", 187, 80, kDlgItems}); }
  BOOL OnInitDialog() override {
    // DoModal blocks the test, so the body is run by a timer from within the modal loop, with 300
    // ms for the dialog to appear. A failed ASSERT in the body returns only from the body, so
    // EndDialog is still reached and DoModal comes back.
    QTimer::singleShot(300, [this] {
      body_(*this);
      EndDialog(IDOK);
    });
    return TRUE;
  }

 private:
  void OnSel() { notes.push_back("selchange"); }
  void OnClose_() { notes.push_back("closeup"); }
  void OnDelta(NMHDR* h, LRESULT*) { notes.push_back("delta:" + std::to_string(reinterpret_cast<NMUPDOWN*>(h)->iDelta)); }
  std::function<void(CRealDlg&)> body_;
};

TEST_F(AfxXcb, DialogControlsWorkedByHandTellTheDialog) {
  CRealDlg dlg([](CRealDlg& d) {
    auto* combo = static_cast<CComboBox*>(d.GetDlgItem(2035));
    // A selection made by the program must bring no note: notes is not cleared before the first
    // comparison, which expects only what the mouse caused.
    combo->SetCurSel(0);
    d.CheckRadioButton(2044, 2046, 2045);
    xinput::Settle(100);
    Shot("afx_dialog", d.GetWidget()->frameGeometry());
    // Open the list and pick the second item.
    xinput::Click(d.Center(2035));
    xinput::Settle(250);
    auto* box = qobject_cast<QComboBox*>(combo->GetWidget());
    ASSERT_TRUE(box->view()->isVisible());
    QAbstractItemView* list = box->view();
    // Row 1 is "Computer". visualRect is relative to the list's viewport, so the viewport does the
    // mapping to the screen.
    xinput::Click(list->viewport()->mapToGlobal(list->visualRect(box->model()->index(1, 0)).center()));
    xinput::Settle(250);
    EXPECT_EQ(combo->GetCurSel(), 1);
    // Both come, in either order (as the platform's own did).
    std::sort(d.notes.begin(), d.notes.end());
    EXPECT_EQ(d.notes, (std::vector<std::string>{"closeup", "selchange"}));
    // Opened and left with Escape: the list closes up all the same.
    d.notes.clear();
    xinput::Click(d.Center(2035));
    xinput::Settle(250);
    xinput::Key(XK_Escape);
    xinput::Settle(250);
    // Nothing was chosen, so there is no selchange this time.
    EXPECT_EQ(d.notes, std::vector<std::string>{"closeup"});
    // The arrows of the up-down control.
    d.notes.clear();
    auto* updown = dynamic_cast<UpDownWidget*>(d.GetDlgItem(2010)->GetWidget());
    ASSERT_NE(updown, nullptr);
    xinput::Click(updown->UpButton()->mapToGlobal(updown->UpButton()->rect().center()));
    xinput::Settle(150);
    xinput::Click(updown->DownButton()->mapToGlobal(updown->DownButton()->rect().center()));
    xinput::Settle(150);
    // The up arrow proposes -1 and the down arrow 1, as a Windows up-down does when no range has
    // been set.
    EXPECT_EQ(d.notes, (std::vector<std::string>{"delta:-1", "delta:1"}));
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

const DialogItem kListDlgItems[] = {
    {DialogItemKind::ListBox, 1019, "", 7, 7, 125, 57, WS_VSCROLL | WS_TABSTOP},
    {DialogItemKind::Trackbar, 1022, "", 7, 70, 132, 17, TBS_NOTICKS | WS_TABSTOP},
    {DialogItemKind::PushButton, IDOK, "OK", 145, 7, 50, 14, BS_DEFPUSHBUTTON},
};

// Works like CRealDlg, but the trackbar reports through OnHScroll and not through a control
// handler.
class CRealListDlg : public CDialog {
 public:
  explicit CRealListDlg(std::function<void(CRealListDlg&)> body) : CDialog(280), body_(std::move(body)) {
    AddControlHandler(1019, LBN_SELCHANGE, &CRealListDlg::OnSelchange);
  }
  std::vector<std::string> notes;
  CListBox* List() const { return static_cast<CListBox*>(GetDlgItem(1019)); }
  CSliderCtrl* Slider() const { return static_cast<CSliderCtrl*>(GetDlgItem(1022)); }
  // Rows count from 0, and the row must exist and be in view, or the click misses it.
  QPoint Line(int row) const {
    auto* list = qobject_cast<QListWidget*>(List()->GetWidget());
    return list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
  }
  // QSlider does not offer its handle's rectangle, so the style is asked for it. The style works
  // from the option alone, which is why range, position and orientation are copied in first.
  QPoint Thumb() const {
    auto* slider = qobject_cast<QSlider*>(Slider()->GetWidget());
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = slider->orientation();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = slider->sliderPosition();
    opt.sliderValue = slider->value();
    opt.tickPosition = slider->tickPosition();
    opt.subControls = QStyle::SC_All;
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider);
    return slider->mapToGlobal(handle.center());
  }

 protected:
  void CreateControls(QDialog* d) override { CreateFromTemplate(d, {"Sound Settings", 212, 95, kListDlgItems}); }
  BOOL OnInitDialog() override {
    for (const char* line : {"No Music", "Evening Harbour", "Amber Lanterns", "Random"}) List()->AddString(line);
    List()->SetCurSel(3);
    // Starting in the middle of -50 to 0 leaves room to drag to the right. Neither this nor the
    // selection above may add a note, since the test's first comparison expects only the clicks.
    Slider()->SetRange(-50, 0, TRUE);
    Slider()->SetPos(-25);
    QTimer::singleShot(300, [this] {
      body_(*this);
      EndDialog(IDOK);
    });
    return TRUE;
  }
  void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override {
    // The position arrives unsigned; the cast to 16 bits brings the sign back, so 65486 is noted
    // as -50.
    if (pScrollBar == Slider()) notes.push_back("hscroll:" + std::to_string(nSBCode) + "," + std::to_string(static_cast<SHORT>(nPos)));
  }

 private:
  void OnSelchange() { notes.push_back("selchange:" + std::to_string(List()->GetCurSel())); }
  std::function<void(CRealListDlg&)> body_;
};

TEST_F(AfxXcb, AListBoxAndATrackbarWorkedByHandTellTheDialog) {
  CRealListDlg dlg([](CRealListDlg& d) {
    xinput::Settle(100);
    Shot("afx_list_trackbar", d.GetWidget()->frameGeometry());
    // A line chosen, then chosen again at once (the second click is a double click).
    xinput::Click(d.Line(1));
    xinput::Settle(60);
    xinput::Click(d.Line(1));
    xinput::Settle(150);
    // The second click is reported too, although the selection did not change.
    EXPECT_EQ(d.notes, (std::vector<std::string>{"selchange:1", "selchange:1"}));
    EXPECT_EQ(d.List()->GetCurSel(), 1);
    // The thumb dragged: each step while it moves, then the end of the track.
    d.notes.clear();
    const QPoint from = d.Thumb();
    xinput::MoveTo(from);
    xinput::Settle(60);
    xinput::Press(1);
    xinput::Settle(60);
    // The offsets count from the starting point, not from each other, and the pause after each
    // lets the slider handle it as a separate move.
    for (int dx : {15, 30, 45}) {
      xinput::MoveTo(from + QPoint(dx, 0));
      xinput::Settle(60);
    }
    xinput::Release(1);
    xinput::Settle(150);
    const int dragged = d.Slider()->GetPos();
    // How far 45 pixels carry the thumb depends on the slider's width and style, so only the
    // direction is checked and the value reached is used below.
    EXPECT_GT(dragged, -25);
    // The checks below need one tracking note and a last one; back() on an empty vector would be
    // undefined.
    ASSERT_GE(d.notes.size(), 2u);
    // Code 5 is TB_THUMBTRACK, expected for all notes but the last, which is 8, TB_ENDTRACK, with
    // the final position.
    for (std::size_t i = 0; i + 1 < d.notes.size(); ++i) EXPECT_EQ(d.notes[i].rfind("hscroll:5,", 0), 0u) << d.notes[i];
    EXPECT_EQ(d.notes.back(), "hscroll:8," + std::to_string(dragged));
    // Keys on the trackbar, which has the focus now.
    d.notes.clear();
    xinput::Key(XK_Left);
    xinput::Key(XK_Home);
    xinput::Settle(150);
    // Code 0 is TB_LINEUP and 6 is TB_TOP. If the drag ended at -10, Left reports -11 and Home
    // then reports -50, the low end of the range.
    EXPECT_EQ(d.notes, (std::vector<std::string>{"hscroll:0," + std::to_string(dragged - 1), "hscroll:6,-50"}));
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

}  // namespace
