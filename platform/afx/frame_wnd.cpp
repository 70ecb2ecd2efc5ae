/*
 * Runs a top-level window on a QMainWindow: LoadFrame makes the widget, its menus and its
 * accelerators from a resource id, then sends WM_CREATE, from which the view is made. Qt's events
 * and signals are turned into window messages here, and commands from menus and keys meet again in
 * OnCmdMsg, which offers them to the active view, the frame and the application in turn. Callbacks
 * that run later hold the window handle, not the frame, and look the frame up again, because the
 * frame can delete itself in PostNcDestroy. Border drags are gathered by a timer and answered with
 * one WM_SIZING when they settle.
 */
#include "platform/afx/frame_wnd.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

#include "platform/afx/action_cmd_ui.h"
#include "platform/afx/document.h"
#include "platform/afx/framework_strings.h"
#include "platform/afx/idle.h"
#include "platform/afx/message_filter.h"
#include "platform/afx/status_bar.h"
#include "platform/afx/view.h"
#include "platform/afx/win_app.h"
#include "platform/wnd/help_viewer.h"
#include "platform/wnd/input_messages.h"
#include "platform/wnd/window_handle.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

namespace {

// A border drag counts as settled once no size change came for this long.
constexpr int kSizingSettleMs = 150;

// With the window manager's frame, as far as it is known.
RECT OuterRect(const QWidget* w) {
  RECT r{0, 0, 0, 0};
  ::GetWindowRect(wnd::HandleOf(w), &r);
  return r;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Null when the handle no longer leads to a frame, so a callback that runs late must test the
// result before using it.
CFrameWnd* FrameOf(HWND hwnd) { return dynamic_cast<CFrameWnd*>(CWnd::FromHandle(hwnd)); }

// All or nothing: a single URL that is not a local file empties the whole list, so two local files
// dragged with one web link count as no files and the drop is refused.
std::vector<CString> LocalFiles(const QMimeData* data) {
  std::vector<CString> files;
  if (data == nullptr || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return {};
    files.emplace_back(url.toLocalFile().toUtf8().toStdString());
  }
  return files;
}

}  // namespace

// The frame's window events that are not messages of the window layer: its
// size, activation, dropped files, and the frame the window manager adds.
class FrameEvents : public QObject {
 public:
  // Being a child of the widget, this object and its timer are deleted with it, so the frame never
  // deletes m_events itself.
  FrameEvents(QWidget* widget, HWND hwnd) : QObject(widget), widget_(widget), hwnd_(hwnd) {
    widget->installEventFilter(this);
    settle_.setSingleShot(true);
    settle_.setInterval(kSizingSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] {
      if (CFrameWnd* frame = FrameOf(hwnd_)) frame->ApplySizing();
    });
  }

  bool acceptDrops = false;
  // Runs while a border drag is unsettled. UserResized restarts it on each size change, and while
  // it is active m_rcSettled must keep the rectangle from before the drag.
  QTimer settle_;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != widget_) return false;
    CFrameWnd* frame = FrameOf(hwnd_);
    if (frame == nullptr) return false;
    switch (e->type()) {
      case QEvent::Resize:
      case QEvent::Move: {
        const RECT now = OuterRect(widget_);
        // Spontaneous events come from the window system, so they count as the user's. A change
        // made by the program becomes the settled rectangle at once, except during a pending drag,
        // whose starting rectangle would be lost.
        if (e->spontaneous()) {
          frame->UserResized(frame->m_rcSettled, now);
        } else if (!settle_.isActive()) {
          frame->m_rcSettled = now;
        }
        if (e->type() == QEvent::Resize) SendSize();
        return false;
      }
      case QEvent::WindowStateChange:
        // Minimizing need not resize the widget, so its WM_SIZE is sent from the state change
        // instead of from a Resize event.
        if (widget_->isMinimized()) SendSize();
        return false;
      case QEvent::WindowActivate:
        // The keys go to the view.
        if (CView* view = frame->GetActiveView()) view->SetFocus();
        return false;
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // Qt's drag-enter and drag-move events both derive from QDropEvent, so one cast serves
        // both cases.
        auto* drag = static_cast<QDropEvent*>(e);
        if (acceptDrops && !LocalFiles(drag->mimeData()).empty()) {
          drag->acceptProposedAction();
          return true;
        }
        return false;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(e);
        std::vector<CString> files = LocalFiles(drop->mimeData());
        if (!acceptDrops || files.empty()) return false;
        drop->acceptProposedAction();
        // Opened once the drop has finished: opening asks questions.
        const HWND hwnd = hwnd_;
        // The list is copied into the callback because the event and its mime data are gone by
        // then. With widget_ as the context, the call is dropped if the widget dies first.
        QTimer::singleShot(0, widget_, [hwnd, files] {
          if (CFrameWnd* f = FrameOf(hwnd)) f->OnDropFiles(files);
        });
        return true;
      }
      default: return false;
    }
  }

 private:
  void SendSize() {
    // Minimized is tested first, since a window minimized from the maximized state can carry both
    // states in Qt.
    const WPARAM type = widget_->isMinimized() ? SIZE_MINIMIZED : (widget_->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED);
    ::SendMessage(hwnd_, WM_SIZE, type,
                  MAKELPARAM(static_cast<WORD>(widget_->width()), static_cast<WORD>(widget_->height())));
  }

  QWidget* widget_;
  HWND hwnd_;
};

// Names the dragged border by which sides differ. From {0,0,100,100} to {0,0,120,100} only the
// right side differs: WMSZ_RIGHT. To {0,-5,120,100} top and right differ: WMSZ_TOPRIGHT. To
// {10,0,110,100} left and right both differ, which is a move and gives 0, as do equal rectangles.
UINT afx::SizingEdge(const RECT& before, const RECT& after) {
  const bool left = before.left != after.left;
  const bool right = before.right != after.right;
  const bool top = before.top != after.top;
  const bool bottom = before.bottom != after.bottom;
  if ((left && right) || (top && bottom)) return 0;  // moved, not sized
  if (top) return left ? WMSZ_TOPLEFT : (right ? WMSZ_TOPRIGHT : WMSZ_TOP);
  if (bottom) return left ? WMSZ_BOTTOMLEFT : (right ? WMSZ_BOTTOMRIGHT : WMSZ_BOTTOM);
  if (left) return WMSZ_LEFT;
  if (right) return WMSZ_RIGHT;
  return 0;
}

// The two command ids double as bar ids: OnUpdateControlBarMenu looks up the bar by the command's
// own id, so a bar must be created with the id of its menu command to be found.
CFrameWnd::CFrameWnd() {
  AddCommandHandler(ID_VIEW_TOOLBAR, &CFrameWnd::OnViewBar<ID_VIEW_TOOLBAR>);
  AddCommandHandler(ID_VIEW_STATUS_BAR, &CFrameWnd::OnViewBar<ID_VIEW_STATUS_BAR>);
  AddUpdateHandler(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu);
  AddUpdateHandler(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu);
}

// The bars are not owned here and may outlive the frame, so their pointers back to it are cleared.
CFrameWnd::~CFrameWnd() {
  for (CControlBar* bar : m_bars) bar->m_pDockSite = nullptr;
}

QMainWindow* CFrameWnd::MainWindow() const { return qobject_cast<QMainWindow*>(GetWidget()); }

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // The caption names the document first.
  if (cs.style & FWS_ADDTOTITLE) cs.style |= static_cast<LONG>(FWS_PREFIXTITLE);
  return TRUE;
}

// After FALSE the frame may already be deleted, since the failure paths end in PostNcDestroy,
// which deletes it when m_bAutoDelete is set. Callers must not touch it then.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDResource = nIDResource;
  CString strings;
  strings.LoadString(nIDResource);
  const int nl = strings.Find('\n');
  // The title is the first field of the resource string: "Game\nUntitled\n" gives "Game", and a
  // string without a newline is taken whole.
  m_strTitle = nl < 0 ? strings : strings.Left(nl);

  CREATESTRUCT cs{};
  cs.lpCreateParams = pContext;
  cs.style = static_cast<LONG>(dwDefaultStyle);
  cs.lpszName = m_strTitle;
  cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
  cs.hwndParent = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  // The style as PreCreateWindow left it. It decides the title bar buttons below and later the
  // form of the title in OnUpdateFrameTitle.
  m_dwStyle = static_cast<DWORD>(cs.style);

  auto* w = new QMainWindow(pParentWnd != nullptr ? pParentWnd->GetWidget() : nullptr, Qt::Window);
  w->setWindowFlag(Qt::WindowMaximizeButtonHint, (m_dwStyle & WS_MAXIMIZEBOX) != 0);
  w->setWindowFlag(Qt::WindowMinimizeButtonHint, (m_dwStyle & WS_MINIMIZEBOX) != 0);
  w->setContextMenuPolicy(Qt::PreventContextMenu);
  w->setWindowTitle(QString::fromUtf8(m_strTitle.GetString()));
  const QIcon icon(QStringLiteral(":/icons/%1.png").arg(nIDResource));
  if (!icon.isNull()) w->setWindowIcon(icon);
  // Until Attach succeeds the widget belongs to this function, which therefore deletes it on
  // failure.
  if (!Attach(w, TRUE)) {
    delete w;
    PostNcDestroy();
    return FALSE;
  }
  // Must follow Attach, which supplies the handle that the event filter uses to find the frame.
  m_events = new FrameEvents(w, m_hWnd);
  m_rcSettled = OuterRect(w);

  const std::span<const CommandRow> rows = afx::FindCommandTable(nIDResource);
  m_rows.assign(rows.begin(), rows.end());
  BuildMenus();

  afx::InstallMessageFilter();
  afx::StartIdleProcessing();
  const HWND hwnd = m_hWnd;
  // Starts at -1, which equals neither state, so the first change is sent whatever it is. It is
  // shared so that the callback can keep it between calls.
  auto last = std::make_shared<int>(-1);
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, w, [hwnd, last](Qt::ApplicationState state) {
    // Every state but active counts as 0, so going from inactive to hidden sends no second
    // WM_ACTIVATEAPP.
    const int active = state == Qt::ApplicationActive ? 1 : 0;
    if (active == *last) return;
    *last = active;
    ::SendMessage(hwnd, WM_ACTIVATEAPP, static_cast<WPARAM>(active), 0);
  });
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QObject::connect(screen, &QScreen::geometryChanged, w, [hwnd, screen](const QRect& g) {
      ::SendMessage(hwnd, WM_DISPLAYCHANGE, static_cast<WPARAM>(screen->depth()),
                    MAKELPARAM(static_cast<WORD>(g.width()), static_cast<WORD>(g.height())));
    });
  }

  // Sent last, when the handle, the event filter and the menus exist, so that handlers of
  // WM_CREATE can use them. The message is handled before the call returns, which is why cs can
  // live on the stack.
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow();  // deletes this when made on the heap
    return FALSE;
  }
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  auto* context = lpCreateStruct != nullptr ? static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
  return OnCreateClient(lpCreateStruct, context) ? 0 : -1;
}

// No context, or one without a view class, is a success without a view. Only a view that was asked
// for and could not be made fails the creation.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (pContext == nullptr || pContext->m_pNewViewClass == nullptr) return TRUE;
  return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  if (pContext == nullptr || pContext->m_pNewViewClass == nullptr) return nullptr;
  CObject* object = pContext->m_pNewViewClass->CreateObject();
  auto* view = dynamic_cast<CView*>(object);
  if (view == nullptr) {
    delete object;
    return nullptr;
  }
  // On failure the view has deleted itself.
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, nID, pContext)) return nullptr;
  return view;
}

// The new view is stored before anyone is told, so a handler that asks for the active view gets
// the new one. The old view is told first. Setting the same view again skips its deactivation but
// still activates it.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* old = m_pViewActive;
  m_pViewActive = pViewNew;
  if (bNotify && old != nullptr && old != pViewNew) old->OnActivateView(FALSE, pViewNew, old);
  if (bNotify && pViewNew != nullptr) pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr; }

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  if (m_pViewActive == nullptr) {
    if (QMainWindow* w = MainWindow()) {
      // Without notification, because the view is activated below once the frame is shown.
      if (auto* view = dynamic_cast<CView*>(FromHandle(wnd::HandleOf(w->centralWidget())))) SetActiveView(view, FALSE);
    }
  }
  if (m_pViewActive != nullptr) m_pViewActive->OnInitialUpdate();
  if (bMakeVisible) {
    int nCmdShow = -1;
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
      // The application's show command applies to its main window once. Afterwards it is -1, which
      // leaves the choice to ActivateFrame.
      nCmdShow = app->m_nCmdShow;
      app->m_nCmdShow = -1;  // the first time only
    }
    ActivateFrame(nCmdShow);
    if (m_pViewActive != nullptr) m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
  }
  if (pDoc != nullptr) pDoc->UpdateFrameCounts();
  OnUpdateFrameTitle(TRUE);
}

// With -1 the state decides: a hidden frame is shown normally, a minimized one is restored, and a
// visible one is left as it is, so a maximized frame stays maximized.
void CFrameWnd::ActivateFrame(int nCmdShow) {
  if (nCmdShow == -1) {
    if (!IsWindowVisible()) {
      nCmdShow = SW_SHOWNORMAL;
    } else if (IsIconic()) {
      nCmdShow = SW_RESTORE;
    }
  }
  if (nCmdShow != -1) ShowWindow(nCmdShow);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  QWidget* w = GetWidget();
  if (w == nullptr) return;
  CString title = m_strTitle;
  CDocument* doc = GetActiveDocument();
  if (bAddToTitle && (m_dwStyle & FWS_ADDTOTITLE) && doc != nullptr) {
    // For a document "Untitled" in a frame titled "Game", the prefix style gives "Untitled - Game"
    // and its absence "Game - Untitled".
    title = (m_dwStyle & FWS_PREFIXTITLE) ? doc->GetTitle() + " - " + m_strTitle : m_strTitle + " - " + doc->GetTitle();
  }
  w->setWindowTitle(QString::fromUtf8(title.GetString()));
}

// Adding a bar twice keeps one entry. The list holds plain pointers, so a bar must be removed
// before it is deleted while the frame lives.
void CFrameWnd::AddControlBar(CControlBar* pBar) {
  if (std::find(m_bars.begin(), m_bars.end(), pBar) == m_bars.end()) m_bars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
  m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), pBar), m_bars.end());
}

// A bar whose window does not exist is treated as missing, so callers need not test for a handle.
CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
  for (CControlBar* bar : m_bars) {
    if (bar->GetBarID() == nID && bar->GetSafeHwnd() != nullptr) return bar;
  }
  return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL) {
  if (pBar == nullptr) return;
  if (QWidget* w = pBar->GetWidget()) w->setVisible(bShow != FALSE);
}

void CFrameWnd::EnableDocking(DWORD) {
  // The main window docks its toolbars on every side it is asked to.
  if (QMainWindow* w = MainWindow()) w->setDockOptions(QMainWindow::AnimatedDocks);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT, LPCRECT) {
  if (pBar == nullptr) return;
  if (QWidget* w = pBar->GetWidget()) w->show();
}

// For the profile name "Main" and two bars this writes Bars=2 in "Main-Summary", then BarID and
// Visible in "Main-Bar0" and "Main-Bar1". Sorting a copy by id makes the numbering independent of
// the order in which the bars were added.
void CFrameWnd::SaveBarState(LPCSTR lpszProfileName) const {
  CWinApp* app = AfxGetApp();
  if (app == nullptr || lpszProfileName == nullptr) return;
  std::vector<CControlBar*> bars(m_bars);
  std::sort(bars.begin(), bars.end(), [](CControlBar* a, CControlBar* b) { return a->GetBarID() < b->GetBarID(); });
  const CString name(lpszProfileName);
  app->WriteProfileInt(name + "-Summary", "Bars", static_cast<int>(bars.size()));
  for (size_t i = 0; i < bars.size(); ++i) {
    CString section;
    section.Format("%s-Bar%d", lpszProfileName, static_cast<int>(i));
    app->WriteProfileInt(section, "BarID", static_cast<int>(bars[i]->GetBarID()));
    app->WriteProfileInt(section, "Visible", bars[i]->IsBarVisible() ? 1 : 0);
  }
}

// Bars are matched by their stored id, not by section number, so they must exist before this call.
// Unknown ids are skipped, and a missing Visible entry shows the bar.
void CFrameWnd::LoadBarState(LPCSTR lpszProfileName) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr || lpszProfileName == nullptr) return;
  const CString name(lpszProfileName);
  const int count = static_cast<int>(app->GetProfileInt(name + "-Summary", "Bars", 0));
  // The second limit bounds the loop when the stored count is unreasonably large.
  for (int i = 0; i < count && i < 64; ++i) {
    CString section;
    section.Format("%s-Bar%d", lpszProfileName, i);
    const auto id = static_cast<UINT>(app->GetProfileInt(section, "BarID", 0));
    CControlBar* bar = GetControlBar(id);
    if (bar != nullptr) ShowControlBar(bar, app->GetProfileInt(section, "Visible", 1) != 0, FALSE);
  }
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
  CControlBar* bar = GetControlBar(pCmdUI->m_nID);
  if (bar == nullptr) {
    pCmdUI->SetCheck(0);
    pCmdUI->Enable(FALSE);
    return;
  }
  pCmdUI->SetCheck(bar->IsBarVisible() ? 1 : 0);
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
  CControlBar* bar = GetControlBar(nID);
  if (bar == nullptr) return FALSE;
  ShowControlBar(bar, !bar->IsBarVisible(), FALSE);
  return TRUE;
}

CWnd* CFrameWnd::GetMessageBar() const { return GetControlBar(AFX_IDW_STATUS_BAR); }

void CFrameWnd::SetMessageText(LPCSTR lpszText) {
  if (auto* bar = dynamic_cast<CStatusBar*>(GetMessageBar())) bar->SetPaneText(0, lpszText);
}

void CFrameWnd::SetMessageText(UINT nID) {
  CString text;
  if (nID == AFX_IDS_IDLEMESSAGE) {
    text = AfxFrameworkString(nID);
  } else {
    GetMessageString(nID, text);
  }
  SetMessageText(text);
}

// The first row for the id that has a prompt wins. Rows without one are passed over, and the
// string resource is the fallback.
void CFrameWnd::GetCommandPrompt(UINT nID, CString& rPrompt) const {
  rPrompt.Empty();
  for (const CommandRow& row : m_rows) {
    if (row.id == nID && row.prompt != nullptr) {
      rPrompt = row.prompt;
      return;
    }
  }
  rPrompt.LoadString(nID);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
  CString prompt;
  GetCommandPrompt(nID, prompt);
  rMessage = afx::PromptStatusText(prompt);
}

// One action for each id, made on first use and then reused, so a command listed in several menus
// has a single text, check mark and enabled state.
QAction* CFrameWnd::CommandAction(UINT nID) {
  if (const auto it = m_actions.find(nID); it != m_actions.end()) return it->second;
  auto* action = new QAction(GetWidget());
  action->setData(nID);
  QString text;
  for (const CommandRow& row : m_rows) {
    if (row.id != nID || row.text == nullptr) continue;
    text = QString::fromUtf8(row.text);
    const CString key = afx::AcceleratorText(row.key);
    // Qt shows the text after the tab in the shortcut column. It is only a label: no shortcut is
    // set on the action, because PreTranslateMessage handles the keys, and a real shortcut would
    // be a second route to the command.
    if (!key.IsEmpty()) text += u'\t' + QString::fromUtf8(key.GetString());
    break;
  }
  action->setText(text);
  // Keeps Qt from moving the item into the application menu on macOS because of its text.
  action->setMenuRole(QAction::NoRole);
  const HWND hwnd = m_hWnd;
  QObject::connect(action, &QAction::triggered, action, [hwnd, nID] {
    if (CFrameWnd* frame = FrameOf(hwnd)) frame->DeliverMenuCommand(nID);
  });
  m_actions[nID] = action;
  return action;
}

void CFrameWnd::DeliverMenuCommand(UINT nID) {
  // After the menu has closed and its loop has ended, as a posted command.
  const HWND hwnd = m_hWnd;
  QTimer::singleShot(0, GetWidget(), [hwnd, nID] {
    CFrameWnd* frame = FrameOf(hwnd);
    if (frame == nullptr) return;
    // Ends the menu loop before the command is sent, so WM_EXITMENULOOP comes ahead of WM_COMMAND.
    // If MenuHidden's own delayed call has already done it, this does nothing.
    frame->EndMenuLoopIfClosed();
    ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
  });
}

// Finds or builds the menu for a path. "View/Bars" has a slash, so the function first calls itself
// for "View", then adds "Bars" to that menu. The cache makes all rows with the same path share one
// menu.
QMenu* CFrameWnd::PopupFor(const QString& path) {
  if (const auto it = m_popups.find(path); it != m_popups.end()) return it->second;
  const qsizetype slash = path.lastIndexOf(u'/');
  QMenu* menu = nullptr;
  const HWND hwnd = m_hWnd;
  if (slash < 0) {
    menu = MainWindow()->menuBar()->addMenu(path);
    m_topMenus.push_back(menu);
    // Only menus of the bar go through MenuShown and MenuHidden, which keep track of the menu
    // loop. A submenu opens inside a loop already begun, so it needs nothing but UpdateMenu.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [hwnd, menu] {
      if (CFrameWnd* f = FrameOf(hwnd)) f->MenuShown(menu);
    });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [hwnd, menu] {
      if (CFrameWnd* f = FrameOf(hwnd)) f->MenuHidden(menu);
    });
  } else {
    menu = PopupFor(path.left(slash))->addMenu(path.mid(slash + 1));
    QObject::connect(menu, &QMenu::aboutToShow, menu, [hwnd, menu] {
      if (CFrameWnd* f = FrameOf(hwnd)) f->UpdateMenu(menu);
    });
  }
  QObject::connect(menu, &QMenu::hovered, menu, [hwnd](QAction* action) {
    CFrameWnd* f = FrameOf(hwnd);
    if (f == nullptr) return;
    // Submenu titles have no command of their own and count as id 0, which puts the idle message
    // in the status bar.
    const UINT id = action->menu() == nullptr ? action->data().toUInt() : 0;
    if (id == 0) {
      f->SetMessageText(AFX_IDS_IDLEMESSAGE);
    } else {
      f->SetMessageText(id);
    }
  });
  m_popups[path] = menu;
  return menu;
}

void CFrameWnd::BuildMenus() {
  QMainWindow* w = MainWindow();
  m_accelerators.clear();
  bool anyMenu = false;
  for (const CommandRow& row : m_rows) {
    ACCEL accel;
    // Read before the test for a menu, so a row without a menu can still define a key.
    if (row.id != 0 && afx::ParseAccelerator(row.key, row.id, &accel)) m_accelerators.push_back(accel);
    if (row.menu == nullptr) continue;
    if (!anyMenu) {
      // The menu bar is first touched when a row needs it, because QMainWindow creates one on
      // request. It is kept inside the window rather than in a system-wide bar.
      w->menuBar()->setNativeMenuBar(false);
      anyMenu = true;
    }
    QMenu* popup = PopupFor(QString::fromUtf8(row.menu));
    if (row.id == 0) {
      popup->addSeparator();
    } else {
      popup->addAction(CommandAction(row.id));
    }
  }
}

void CFrameWnd::UpdateMenu(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || action->menu() != nullptr) continue;
    const UINT id = action->data().toUInt();
    if (id == 0) continue;
    afx::ActionCmdUI ui(action, id);
    // Automatic enabling stops at 0xF000: with m_bAutoMenuEnable set, id 0xEFFF passes true here
    // and 0xF000 passes false.
    ui.DoUpdate(this, m_bAutoMenuEnable && id < 0xF000);
  }
}

void CFrameWnd::MenuShown(QMenu* menu) {
  // Sent once for each loop: the flag stays set while the user moves along the bar, so the next
  // menu is only updated.
  if (!m_bInMenuLoop) {
    m_bInMenuLoop = TRUE;
    SendMessage(WM_ENTERMENULOOP, FALSE, 0);
  }
  UpdateMenu(menu);
}

void CFrameWnd::MenuHidden(QMenu*) {
  // Moving from one menu of the bar to the next stays in the loop.
  const HWND hwnd = m_hWnd;
  QTimer::singleShot(0, GetWidget(), [hwnd] {
    if (CFrameWnd* f = FrameOf(hwnd)) f->EndMenuLoopIfClosed();
  });
}

void CFrameWnd::EndMenuLoopIfClosed() {
  if (!m_bInMenuLoop) return;
  for (QMenu* menu : m_topMenus) {
    if (menu->isVisible()) return;
  }
  // Cleared before the messages go out, so a handler that leads back here finds the loop already
  // ended.
  m_bInMenuLoop = FALSE;
  SetMessageText(AFX_IDS_IDLEMESSAGE);
  SendMessage(WM_EXITMENULOOP, FALSE, 0);
}

// The edge is measured from the last settled rectangle, not from the previous event. With a
// settled right side at 100, drag steps to 110, 120 and 130 each give WMSZ_RIGHT and each restart
// the timer, so ApplySizing runs once after the last.
void CFrameWnd::UserResized(const RECT& before, const RECT& after) {
  const UINT edge = afx::SizingEdge(before, after);
  if (edge == 0) {
    // A plain move becomes the new settled position, unless a drag is pending and still needs its
    // starting rectangle.
    if (!static_cast<FrameEvents*>(m_events)->settle_.isActive()) m_rcSettled = after;
    return;
  }
  m_nSizingEdge = edge;
  static_cast<FrameEvents*>(m_events)->settle_.start();
}

void CFrameWnd::ApplySizing() {
  QWidget* w = GetWidget();
  if (w == nullptr || m_nSizingEdge == 0) return;
  const UINT edge = m_nSizingEdge;
  // Taken and cleared before WM_SIZING is sent, so a nested call finds no drag left to apply.
  m_nSizingEdge = 0;
  RECT proposed = OuterRect(w);
  const RECT dragged = proposed;
  SendMessage(WM_SIZING, edge, reinterpret_cast<LPARAM>(&proposed));
  // The handler may change the rectangle in place, for example to keep proportions. The window is
  // moved only if it did.
  if (!SameRect(proposed, dragged)) {
    SetWindowPos(nullptr, proposed.left, proposed.top, proposed.right - proposed.left, proposed.bottom - proposed.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Read back from the window rather than copied from the proposal, since the size obtained may
  // differ from the one asked for.
  m_rcSettled = OuterRect(w);
}

void CFrameWnd::OnIdleUpdateCmdUI() {
  // Iterates over a copy, so a handler may add or remove bars without invalidating the loop.
  for (CControlBar* bar : std::vector<CControlBar*>(m_bars)) {
    if (bar->IsBarVisible()) bar->OnUpdateCmdUI(this, TRUE);
  }
}

// The first target that handles the command ends the search, so a handler in the view takes
// precedence over one for the same id in the frame or the application.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg == nullptr || (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN)) return FALSE;
  QWidget* self = GetWidget();
  const QWidget* target = wnd::WidgetOf(pMsg->hwnd);
  // Keys typed in the frame's own window only (not in a box or a menu over it).
  if (self == nullptr || target == nullptr || target->window() != self || !self->isEnabled()) return FALSE;
  const BYTE held = afx::MessageKeyFlags();
  for (const ACCEL& accel : m_accelerators) {
    // The modifiers must match exactly: a Ctrl+S entry does not fire for Ctrl+Shift+S. The first
    // matching entry wins, and the 1 in the high word below marks the command as coming from an
    // accelerator.
    if (accel.key != pMsg->wParam || (accel.fVirt & (FSHIFT | FCONTROL | FALT)) != held) continue;
    // The key is the accelerator's even when its command is disabled now.
    SendMessage(WM_COMMAND, MAKEWPARAM(accel.cmd, 1), 0);
    return TRUE;
  }
  return FALSE;
}

void CFrameWnd::OnClose() {
  CDocument* doc = GetActiveDocument();
  // The document may refuse, for instance when the user cancels the save question, and the frame
  // then stays open.
  if (doc != nullptr && !doc->CanCloseFrame(this)) return;
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd == this) {
    // With a document the question was already settled above. Without one, the application is
    // asked about all its documents instead.
    if (doc == nullptr && !app->SaveAllModified()) return;
    app->HideApplication();
    // This can delete the frame, so what follows reads the local app pointer first. PostNcDestroy
    // clears m_pMainWnd, which tells whether the frame is gone. If it is still set, the frame
    // closes itself below.
    app->CloseAllDocuments(FALSE);
    // Closing the documents destroyed this frame.
    if (app->m_pMainWnd == nullptr) return;
  }
  if (doc != nullptr) doc->PreCloseFrame(this);
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  CWinApp* app = AfxGetApp();
  // m_pMainWnd still names this frame here, as only PostNcDestroy clears it. Help is thus closed
  // with the main window and not with another frame.
  if (app != nullptr && app->m_pMainWnd == this) ::WinHelp(m_hWnd, nullptr, HELP_QUIT, 0);
}

void CFrameWnd::PostNcDestroy() {
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd == this) {
    app->m_pMainWnd = nullptr;
    AfxPostQuitMessage(0);
  }
  // Must stay the last statement, since no member may be used afterwards. Frames with
  // m_bAutoDelete set have to be on the heap.
  if (m_bAutoDelete) delete this;
}

void CFrameWnd::DragAcceptFiles(BOOL bAccept) {
  CWnd::DragAcceptFiles(bAccept);
  // The event filter exists only after LoadFrame has attached the widget. Before that the setting
  // does not reach it.
  if (m_events != nullptr) static_cast<FrameEvents*>(m_events)->acceptDrops = bAccept != FALSE;
}

void CFrameWnd::OnDropFiles(const std::vector<CString>& files) {
  SetForegroundWindow();
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  for (const CString& file : files) app->OpenDocumentFile(file);
}

// The search starts at the parent widget, so a frame never returns itself. Parents that are not
// frames are passed over, and a window without a frame above it gives null.
CFrameWnd* CWnd::GetParentFrame() const {
  const QWidget* w = GetWidget();
  for (QWidget* p = w != nullptr ? w->parentWidget() : nullptr; p != nullptr; p = p->parentWidget()) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandle(wnd::HandleOf(p)))) return frame;
  }
  return nullptr;
}
