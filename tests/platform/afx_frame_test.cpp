/*
 * Puts a live frame window through Qt events and Windows-style messages and checks what comes out
 * in its menus, toolbar, status bar, profile and handlers. The handlers of the frame, view and
 * document append to one shared log, so a test clears it just before the step it measures and
 * compares it right after. Events sent with sendEvent and signals emitted here act before the call
 * returns. Menu commands, dropped files and posted messages wait in a queue, and show only after
 * Pump. Enabled() is shared as well: it sets what the update handlers answer.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/gdi/surface.h"
#include "tests/platform/afx_stack.h"

namespace {

using namespace afxtest;

// The log without the update handlers' entries (idle time may run them).
std::vector<std::string> FrameLog() {
  std::vector<std::string> out;
  for (const std::string& e : Log()) {
    // With start position 0, rfind can match only at the beginning, so this is a prefix test:
    // "doc:update:40002" is dropped and "doc:40002" is kept.
    if (e.rfind("doc:update", 0) != 0) out.push_back(e);
  }
  return out;
}

class AfxFrame : public AfxStack {
 protected:
  QMainWindow* Window() const { return qobject_cast<QMainWindow*>(frame_->GetWidget()); }
  // The title is compared with its ampersand, as in "&File". An unknown title gives null, which
  // most callers dereference without a check.
  QMenu* TopMenu(const QString& title) const {
    for (QAction* a : Window()->menuBar()->actions()) {
      if (a->text() == title) return a->menu();
    }
    return nullptr;
  }
  // Separators become "|", so one list comparison covers the items, their order and their
  // grouping.
  static QStringList Texts(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions) out << (a->isSeparator() ? QStringLiteral("|") : a->text());
    return out;
  }
  QToolBar* ToolBar() const { return qobject_cast<QToolBar*>(frame_->m_wndToolBar.GetWidget()); }
  CString Pane0() const { return frame_->m_wndStatusBar.GetPaneText(0); }

  // Sends press and release straight to the view's widget, whatever has the focus. Both are
  // handled before this returns, so the log can be read without Pump.
  void Key(int key, Qt::KeyboardModifiers mods) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(view_->GetWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QCoreApplication::sendEvent(view_->GetWidget(), &release);
  }
};

TEST_F(AfxFrame, TheMenuBarFollowsTheTable) {
  EXPECT_EQ(Texts(Window()->menuBar()->actions()), (QStringList{"&File", "&Edit", "&View"}));
  EXPECT_EQ(Texts(TopMenu("&File")->actions()),
            (QStringList{"&New\tCtrl+N", "&Open...", "&Save\tCtrl+S", "|", "E&xit"}));
  const QStringList view = Texts(TopMenu("&View")->actions());
  EXPECT_EQ(view, (QStringList{"&Toolbar", "&Status Bar", "|", "Si&ze"}));
  // The size submenu is the last entry of its parent, hence back(). An action without a submenu
  // would give null here.
  QMenu* size = TopMenu("&View")->actions().back()->menu();
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(Texts(size->actions()), (QStringList{"&Large", "&Small"}));
  EXPECT_EQ(Texts(TopMenu("&Edit")->actions()).front(), "&View\tHome");
}

TEST_F(AfxFrame, ToolbarButtonsSitInTheirSlotsWithTheirImagesAndTooltips) {
  // Slots 0 1 2 4 5 7: free slots 3 and 6 are separators.
  EXPECT_EQ(frame_->m_wndToolBar.GetCount(), 8);
  const UINT expected[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, kCmdView, kCmdDoc, ID_SEPARATOR,
                           kCmdNobody};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(frame_->m_wndToolBar.GetItemID(i), expected[i]) << i;
  const QList<QAction*> actions = ToolBar()->actions();
  ASSERT_EQ(actions.size(), 8);
  EXPECT_TRUE(actions[3]->isSeparator());
  EXPECT_EQ(ToolBar()->iconSize(), QSize(32, 30));
  // Images count buttons only: the sixth button has the sixth image.
  const int imageOf[] = {0, 1, 2, -1, 3, 4, -1, 5};
  for (int i = 0; i < 8; ++i) {
    // Separators use up a slot but no image. Slot 4 therefore shows image 3, and slot 7 shows
    // image 5, filled with Qt::red + 5.
    if (imageOf[i] < 0) continue;
    const QImage icon = actions[i]->icon().pixmap(QSize(32, 30)).toImage();
    // (16, 15) is the middle of a 32 by 30 image, well inside its fill colour; row 0 is the grey
    // border that must come out transparent.
    EXPECT_EQ(icon.pixelColor(16, 15), QColor(Qt::GlobalColor(Qt::red + imageOf[i]))) << i;
    EXPECT_EQ(icon.pixelColor(16, 0).alpha(), 0) << i;  // light grey is the face
  }
  EXPECT_EQ(actions[0]->toolTip(), "New");
  EXPECT_EQ(actions[1]->toolTip(), "Open");  // from the string table
  EXPECT_EQ(actions[4]->toolTip(), "View tip");
}

TEST_F(AfxFrame, ToolbarImagesCanComeFromThePlatformsBitmaps) {
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP strip = CreateCompatibleBitmap(mem, 32 * 6, 30);
  gdi::Surface* s = gdi::BitmapSurface(strip);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < 30; ++y) {
    // The pixels are colour table indexes. Only the first 32 columns hold 0xE0, so the second
    // button shows 0x1C only if its image is cut at the right offset.
    for (int x = 0; x < 32 * 6; ++x) s->Row(y)[x] = static_cast<BYTE>(x < 32 ? 0xE0 : 0x1C);
  }
  ASSERT_TRUE(frame_->m_wndToolBar.SetBitmap(strip));
  // The bitmap goes before the icons are read, so the toolbar has to keep pixels of its own. The
  // surface pointer must not be used after this.
  DeleteObject(reinterpret_cast<HGDIOBJ>(strip));
  DeleteDC(mem);
  const RGBQUAD first = gdi::DefaultColorTable()[0xE0];
  const RGBQUAD second = gdi::DefaultColorTable()[0x1C];
  const QImage a = frame_->CommandAction(ID_FILE_NEW)->icon().pixmap(QSize(32, 30)).toImage();
  const QImage b = frame_->CommandAction(ID_FILE_OPEN)->icon().pixmap(QSize(32, 30)).toImage();
  EXPECT_EQ(a.pixelColor(5, 5), QColor(first.rgbRed, first.rgbGreen, first.rgbBlue));
  EXPECT_EQ(b.pixelColor(5, 5), QColor(second.rgbRed, second.rgbGreen, second.rgbBlue));
}

TEST_F(AfxFrame, AcceleratorsMatchTheirModifiersExactlyAndDisabledOnesTakeTheKey) {
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    // Applies to the view's command alone, which is the one on the Home key; the other rows run
    // with it enabled.
    BOOL viewEnabled;
    std::vector<std::string> log;
  } cases[] = {
      {Qt::Key_Home, Qt::NoModifier, TRUE, {"view:40001"}},
      {Qt::Key_Home, Qt::NoModifier, FALSE, {}},  // disabled: the view does not see the key either
      {Qt::Key_Home, Qt::ShiftModifier, TRUE, {"view:key:36x1"}},
      {Qt::Key_PageUp, Qt::NoModifier, TRUE, {"doc:update:40002", "doc:40002"}},
      {Qt::Key_PageUp, Qt::ControlModifier, TRUE, {"view:key:33x1"}},
      {Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, TRUE, {"frame:40004"}},
      {Qt::Key_F, Qt::ControlModifier, TRUE, {"view:key:70x1"}},
      {Qt::Key_D, Qt::ControlModifier, TRUE, {}},  // nobody's command: the key is still taken
      {Qt::Key_Left, Qt::NoModifier, TRUE, {"view:key:37x1"}},
  };
  for (const Case& c : cases) {
    Enabled()[kCmdView] = c.viewEnabled;
    ClearLog();
    Key(c.key, c.mods);
    // The whole log is compared, update handlers included. An entry such as "view:key:36x1" means
    // the key was no accelerator and went on to the view: 36 is VK_HOME, and 1 the repeat count.
    EXPECT_EQ(Log(), c.log) << c.key << " " << c.mods;
  }
}

// A box over the main window (a message box is a top-level window of its own
// that has the main window as its parent, but no handle): the keys typed in
// it are its own, never the frame's accelerators.
TEST_F(AfxFrame, KeysTypedInABoxOverTheFrameAreNotItsAccelerators) {
  QDialog box(Window());
  auto* button = new QPushButton(QStringLiteral("OK"), &box);
  // Does what Key does, but to a chosen widget instead of the view.
  const auto key = [](QWidget* to, int k, Qt::KeyboardModifiers mods) {
    QKeyEvent press(QEvent::KeyPress, k, mods);
    QCoreApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods);
    QCoreApplication::sendEvent(to, &release);
  };
  // With the command enabled, an empty log below cannot be put down to a disabled accelerator.
  Enabled()[kCmdView] = TRUE;
  struct Case {
    QWidget* to;
    int key;
    Qt::KeyboardModifiers mods;
  } const cases[] = {
      {&box, Qt::Key_Home, Qt::NoModifier},
      {button, Qt::Key_Home, Qt::NoModifier},
      {button, Qt::Key_PageUp, Qt::NoModifier},
      {button, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier},
  };
  for (const Case& c : cases) {
    ClearLog();
    key(c.to, c.key, c.mods);
    EXPECT_EQ(FrameLog(), std::vector<std::string>{}) << c.key;
  }
  // The frame's own keys still are.
  ClearLog();
  // The counter-check: the same key sent to the view still runs the command, so it was the
  // receiving widget that made the difference above.
  Key(Qt::Key_Home, Qt::NoModifier);
  EXPECT_EQ(Log(), std::vector<std::string>{"view:40001"});
}

TEST_F(AfxFrame, MenuCommandsRunAfterTheMenuLoopHasEnded) {
  QMenu* edit = TopMenu("&Edit");
  ClearLog();
  emit edit->aboutToShow();
  // The four are "frame:entermenu" and three "doc:update" entries, which FrameLog leaves out
  // below.
  EXPECT_EQ(Log().size(), 4u);  // the loop begins, then the items' update handlers run
  // Triggered while the menu still counts as open, so the command has to be held back. After Pump
  // it stands behind "frame:exitmenu" in the log.
  frame_->CommandAction(kCmdFrame)->trigger();
  emit edit->aboutToHide();
  EXPECT_EQ(FrameLog(), std::vector<std::string>{"frame:entermenu"});  // nothing runs inside the menu
  Pump();
  EXPECT_EQ(FrameLog(), (std::vector<std::string>{"frame:entermenu", "frame:exitmenu", "frame:40004"}));
  // A submenu closing is not the end of the loop.
  ClearLog();
  QMenu* size = TopMenu("&View")->actions().back()->menu();
  emit TopMenu("&View")->aboutToShow();
  emit size->aboutToShow();
  // The parent menu is still open here, so no "frame:exitmenu" may follow, even after Pump.
  emit size->aboutToHide();
  Pump();
  EXPECT_EQ(FrameLog(), std::vector<std::string>{"frame:entermenu"});
  emit TopMenu("&View")->aboutToHide();
  Pump();
  EXPECT_EQ(FrameLog().back(), "frame:exitmenu");
}

TEST_F(AfxFrame, PromptsShowInPaneZeroAndTheIdleTextAfter) {
  frame_->m_wndStatusBar.SetPaneText(0, "the game's text");
  QMenu* edit = TopMenu("&Edit");
  emit edit->aboutToShow();
  emit edit->hovered(frame_->CommandAction(kCmdView));
  EXPECT_EQ(Pane0(), "By the view");
  // A command without a prompt blanks the pane; the previous item's prompt must not linger.
  emit edit->hovered(frame_->CommandAction(kCmdTemplate));
  EXPECT_EQ(Pane0(), "");  // no prompt
  emit edit->aboutToHide();
  Pump();
  // The idle text comes back, not the text the program had set before the menu opened.
  EXPECT_EQ(Pane0(), "Ready");

  QWidget* button = ToolBar()->widgetForAction(frame_->CommandAction(kCmdDoc));
  ASSERT_NE(button, nullptr);
  QEvent enter(QEvent::Enter);
  // Over a toolbar button the prompt comes and goes at once, so no Pump is needed between these
  // checks.
  QCoreApplication::sendEvent(button, &enter);
  EXPECT_EQ(Pane0(), "By the document");
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(button, &leave);
  EXPECT_EQ(Pane0(), "Ready");
}

TEST_F(AfxFrame, ControlBarsShowHideAndKeepTheirVisibilityInTheProfile) {
  ASSERT_TRUE(frame_->m_wndToolBar.IsBarVisible());
  // The command toggles: the bar was visible, so this hides it.
  frame_->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_TOOLBAR, 0), 0);
  EXPECT_FALSE(frame_->m_wndToolBar.IsBarVisible());
  frame_->SaveBarState("Test Bars");
  EXPECT_EQ(app_->GetProfileInt("Test Bars-Summary", "Bars", -1), 2u);
  EXPECT_EQ(app_->GetProfileInt("Test Bars-Bar0", "BarID", 0), ID_VIEW_TOOLBAR);
  // The default of 7 is neither 0 nor 1, so a value that was not written cannot pass for a saved
  // one.
  EXPECT_EQ(app_->GetProfileInt("Test Bars-Bar0", "Visible", 7), 0u);
  EXPECT_EQ(app_->GetProfileInt("Test Bars-Bar1", "Visible", 7), 1u);
  // Both bars are set to the opposite of what was saved, so LoadBarState has to change each of
  // them to pass.
  frame_->ShowControlBar(&frame_->m_wndToolBar, TRUE, FALSE);
  frame_->ShowControlBar(&frame_->m_wndStatusBar, FALSE, FALSE);
  frame_->LoadBarState("Test Bars");
  EXPECT_FALSE(frame_->m_wndToolBar.IsBarVisible());
  EXPECT_TRUE(frame_->m_wndStatusBar.IsBarVisible());
  frame_->LoadBarState("No Such Bars");  // nothing saved: nothing changes
  EXPECT_FALSE(frame_->m_wndToolBar.IsBarVisible());
}

TEST_F(AfxFrame, DroppedFilesOpenOneAfterTheOtherOnceTheDropIsOver) {
  const auto dir = testenv::FreshDir();
  std::vector<std::filesystem::path> files = {dir / "one.tgame", dir / "two.tgame"};
  for (const auto& f : files) {
    // Each file stores its own name as its text, which later tells which one was loaded.
    doc_->m_text = f.filename().string();
    // Saving this way leaves the document's path empty, and the check straight after the drop
    // relies on that.
    ASSERT_TRUE(doc_->OnSaveDocument(f.c_str()));
  }
  frame_->DragAcceptFiles(TRUE);
  // The drag events do not own the mime data, so the test deletes it once they are done.
  auto* mime = new QMimeData;
  mime->setUrls({QUrl::fromLocalFile(QString::fromStdString(files[0].string())),
                 QUrl::fromLocalFile(QString::fromStdString(files[1].string()))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Window(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Window(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_TRUE(doc_->GetPathName().IsEmpty());  // not inside the drop
  Pump();
  // The files open in the order dropped into the one document, so the last one, two.tgame, is what
  // remains.
  EXPECT_EQ(doc_->GetPathName(), files[1].string());
  EXPECT_EQ(doc_->m_text, "two.tgame");
  delete mime;

  auto* web = new QMimeData;
  web->setUrls({QUrl("https://example.invalid/x.tgame")});
  QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, web, Qt::LeftButton, Qt::NoModifier);
  // Starts the event as refused, so it ends up accepted only if the window accepts it. A web
  // address is not a local file.
  refused.setAccepted(false);
  QCoreApplication::sendEvent(Window(), &refused);
  EXPECT_FALSE(refused.isAccepted());
  delete web;
}

TEST_F(AfxFrame, PrivateMessagesPostedFromAnyThreadReachTheFrameAndADeadOneDropsThem) {
  const HWND hwnd = frame_->GetSafeHwnd();
  // The thread gets a copy of the handle and touches no window object.
  std::thread poster([hwnd] {
    for (WPARAM i = 1; i <= 3; ++i) PostMessage(hwnd, kPingMessage, i, 0);
  });
  // Joining first means that all three messages are queued before Pump, so their order can be
  // checked exactly.
  poster.join();
  ClearLog();
  Pump();
  EXPECT_EQ(FrameLog(), (std::vector<std::string>{"frame:ping:1", "frame:ping:2", "frame:ping:3"}));

  // Must be on the heap, because destroying the window deletes the object. Afterwards only the
  // saved handle may be used.
  auto* other = new CTestFrame;
  ASSERT_TRUE(other->LoadFrame(kResource));
  const HWND gone = other->GetSafeHwnd();
  // Accepted while the window lives but not yet delivered; the window is destroyed before Pump, so
  // this message has to vanish.
  EXPECT_TRUE(PostMessage(gone, kPingMessage, 9, 0));
  other->DestroyWindow();  // the object deletes itself
  EXPECT_FALSE(PostMessage(gone, kPingMessage, 10, 0));
  ClearLog();
  Pump();
  EXPECT_FALSE(Logged("frame:ping:9"));
  EXPECT_FALSE(Logged("frame:ping:10"));
}

TEST_F(AfxFrame, TheCloseBoxAsksFirstAndClosesOnlyWhenAllowed) {
  doc_->SetModifiedFlag(TRUE);
  AnswerBoxes(IDCANCEL);
  QCloseEvent cancelled;
  QCoreApplication::sendEvent(Window(), &cancelled);
  EXPECT_FALSE(cancelled.isAccepted());
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].text, "Save changes to Untitled?");
  EXPECT_EQ(app_->m_pMainWnd, frame_);

  AnswerBoxes(IDNO);
  ClearLog();
  QCloseEvent closed;
  // Answering no drops the changes and lets the close go on, which deletes both document and
  // frame. From here on frame_, doc_ and Window() must not be used.
  QCoreApplication::sendEvent(Window(), &closed);
  EXPECT_EQ(app_->m_pMainWnd, nullptr);
  EXPECT_TRUE(Logged("doc:deleted"));
  EXPECT_TRUE(Logged("frame:deleted"));
  Pump();
}

// An edge is named by which sides differ: {90, 100, 500, 410} moved left and bottom, so it is
// WMSZ_BOTTOMLEFT. In {110, 110, 510, 410} all four sides moved by 10 and the size stayed the
// same, which is a move and gives 0.
TEST(AfxSizingEdge, TheSidesThatMovedNameTheEdge) {
  const RECT r{100, 100, 500, 400};
  struct Case {
    RECT after;
    UINT edge;
  } cases[] = {
      {{100, 100, 600, 400}, WMSZ_RIGHT},       {{90, 100, 500, 400}, WMSZ_LEFT},
      {{100, 50, 500, 400}, WMSZ_TOP},          {{100, 100, 500, 450}, WMSZ_BOTTOM},
      {{90, 90, 500, 400}, WMSZ_TOPLEFT},       {{100, 90, 510, 400}, WMSZ_TOPRIGHT},
      {{90, 100, 500, 410}, WMSZ_BOTTOMLEFT},   {{100, 100, 510, 410}, WMSZ_BOTTOMRIGHT},
      {{110, 110, 510, 410}, 0},  // moved
      {{100, 100, 500, 400}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(afx::SizingEdge(r, c.after), c.edge) << c.after.left << "," << c.after.top;
}

TEST_F(AfxFrame, ActivationAndDisplayChangesReachTheFrameOnce) {
  ClearLog();
  // Only a change between active and not active counts. Hidden after inactive adds no entry, so
  // three signals give two.
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  emit qApp->applicationStateChanged(Qt::ApplicationHidden);  // still inactive
  emit qApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_EQ(Log(), (std::vector<std::string>{"frame:activateapp:0", "frame:activateapp:1"}));
  ClearLog();
  // The size is expected to be the one the signal carries; the screen itself does not change.
  emit QGuiApplication::primaryScreen()->geometryChanged(QRect(0, 0, 800, 600));
  EXPECT_EQ(Log(), std::vector<std::string>{"frame:display:800x600"});
}

TEST_F(AfxFrame, CenterWindowPutsTheFrameInTheMiddleOfTheScreen) {
  // Starts from the corner, so CenterWindow has to move the frame.
  frame_->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER);
  frame_->CenterWindow();
  RECT r{};
  frame_->GetWindowRect(&r);
  // Uses the measured width rather than the 300 asked for. On a screen 1920 wide, a frame 300 wide
  // would start at (1920 - 300) / 2 = 810.
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2);
  EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2);
}

TEST_F(AfxFrame, SizesReachTheFrameAsClientSizes) {
  // Qt holds back the resize event of a hidden widget until it is shown. Showing first makes the
  // resize below arrive at once, and clearing the log drops the sizes that showing itself reports.
  Window()->show();
  ClearLog();
  Window()->resize(640, 480);
  EXPECT_TRUE(Logged("frame:size:640x480"));
  Window()->hide();
}

}  // namespace
