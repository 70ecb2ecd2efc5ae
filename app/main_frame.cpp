/*
 * Runs the main window: it builds the bars, holds the window to three sizes, pauses the game
 * during menus and the file prompt, and saves the layout on closing. The size commands and display
 * changes go through ResizeTo, and OnSize then sets m_nScreenSize from the window's real width.
 * The document and its game are reached through the application and may be null, so they are
 * tested at each use.
 */
#include "app/main_frame.h"

#include "app/backgammon_doc.h"
#include "app/screen_sizes.h"
#include "app/backgammon_app.h"
#include "app/splash_window.h"
#include "platform/afx/afx_message_box.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/framework_strings.h"
#include "res/command_table.h"
#include "sound/vux_sound.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace {

CBackGammonDoc* Document() {
  CBackGammonApp* app = GetBackGammonApp();
  return app != nullptr ? app->m_pDoc : nullptr;
}

}  // namespace

CString WithoutExtension(const CString& name, const CString& ext) {
  if (name.GetLength() >= ext.GetLength() && name.Right(ext.GetLength()) == ext) {
    return name.Left(name.GetLength() - ext.GetLength());
  }
  return name;
}

CString WithExtension(const CString& name, const CString& ext) {
  // The length must be greater, so a name that is nothing but the extension gets it added again,
  // where WithoutExtension would cut it to an empty name. With ".vbackgammon", "match" becomes
  // "match.vbackgammon" and "match.vbackgammon" stays as it is.
  if (name.GetLength() > ext.GetLength() && name.Right(ext.GetLength()) == ext) return name;
  return name + ext;
}

CMainFrame::CMainFrame() {
  AddMessageHandler(WM_MUSICNOTIFY, &CMainFrame::OnMusicNotify);
  AddCommandHandler(ID_FILE_OPEN, &CMainFrame::OnFileOpen);
  AddCommandHandler(ID_VIEW_TOOLBAR, &CMainFrame::OnViewToolbar);
}

CMainFrame::~CMainFrame() {
  // Covers a frame that goes without OnDestroy; a target set by someone else is left alone.
  if (MainStatusTarget() == this) SetMainStatusTarget(nullptr);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  // The three sizes are the window's only ones.
  cs.style &= ~static_cast<LONG>(WS_MAXIMIZEBOX);
  return CFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  m_pPalette = nullptr;
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
      !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) {
    return -1;
  }
  if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
      !LayOutStatusPanes(m_wndStatusBar)) {
    return -1;
  }
  // Set only once the panes exist, because SetStatusText writes into this status bar.
  SetMainStatusTarget(this);
  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);
  if (CBackGammonGame* game = DocumentGame()) SetPalette(&game->m_palette);
  // Applied after both bars exist and the toolbar is docked, so that the saved layout replaces the
  // default one.
  LoadBarState(kBarStateName);
  CSplashWindow::ShowSplash(this);
  m_nTimerID = SetTimer(kFrameTimer, 100, nullptr);
  return 0;
}

void CMainFrame::OnClose() {
  if (AfxMessageBox("Do you really want to quit?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  CDocument* doc = GetActiveDocument();
  if (doc == nullptr) doc = Document();
  if (doc != nullptr) {
    // A cancelled or failed save keeps the window open, with its timer still running.
    if (!doc->SaveModified()) return;
    // The user has already answered; with the flag still set, the framework's OnClose would ask
    // again.
    doc->SetModifiedFlag(FALSE);
  }
  KillTimer(m_nTimerID);
  m_nTimerID = 0;
  try {
    // Written before the base class's OnClose, which destroys the window whose layout is saved.
    SaveBarState(kBarStateName);
    SaveWindowPlacement();
  } catch (const CException&) {
    AfxMessageBox(AFX_IDP_FAILED_TO_SAVE_DOC);
  }
  CFrameWnd::OnClose();
}

void CMainFrame::OnDestroy() {
  CFrameWnd::OnDestroy();
  if (MainStatusTarget() == this) SetMainStatusTarget(nullptr);
  KillTimer(kFrameTimer);
  m_nTimerID = 0;
}

void CMainFrame::SetStatusText(LPCSTR text, int pane, int) { SetStatusPaneText(m_wndStatusBar, text, pane); }

void CMainFrame::OnSize(UINT nType, int cx, int cy) {
  RECT outer{};
  GetWindowRect(&outer);
  // The three sizes are those of the whole window, so the outer width is measured and not cx,
  // which is the client area's.
  m_nScreenSize = screen_sizes::IndexOfWidth(outer.right - outer.left);
  CFrameWnd::OnSize(nType, cx, cy);
}

void CMainFrame::OnSizing(UINT fwSide, LPRECT pRect) {
  screen_sizes::SnapWhileSizing(fwSide, pRect);
  CFrameWnd::OnSizing(fwSide, pRect);
}

// Clamped to 0 to 2, so callers can use it as an index: -1 gives 0 and 3 gives 2.
int CMainFrame::GetScreenSize() const { return m_nScreenSize < 0 ? 0 : (m_nScreenSize > 2 ? 2 : m_nScreenSize); }

int CMainFrame::GetMaxScreenSize() {
  return screen_sizes::LargestFor(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

void CMainFrame::ResizeTo(int index) {
  const SIZE s = screen_sizes::ExtentOf(index);
  RECT outer{};
  GetWindowRect(&outer);
  SetWindowPos(nullptr, outer.left, outer.top, s.cx, s.cy, SWP_NOZORDER | SWP_NOSENDCHANGING);
}

void CMainFrame::SetScreenSize(int index) {
  if (index == GetScreenSize()) return;
  // An index out of range falls back to the smallest size, not the nearest: 5 gives 0.
  ResizeTo(index < 0 || index > 2 ? 0 : index);
}

void CMainFrame::OnDisplayChange(UINT, int cxScreen, int cyScreen) {
  CenterWindow(nullptr);
  // A window of size 2 leaves a display change at 800 x 600 or smaller.
  if (m_nScreenSize >= 2) m_nScreenSize = 1;
  // Follows the step above, so both can apply: from size 2, a 1024 x 768 display ends at size 1,
  // and a 640 x 480 one goes on to 0.
  if (m_nScreenSize == 1 && (cxScreen < 800 || cyScreen < 600)) m_nScreenSize = 0;
  ResizeTo(m_nScreenSize == 1 ? 1 : 0);
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == m_nTimerID) return;  // it only keeps idle time going
  CFrameWnd::OnTimer(nIDEvent);
}

void CMainFrame::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
  CFrameWnd::OnActivateApp(bActive, dwThreadID);
  if (CBackGammonDoc* doc = Document()) {
    if (bActive) {
      doc->m_SoundManager.ResumeMusic();
    } else {
      doc->m_SoundManager.PauseMusic();
    }
  }
  Invalidate(TRUE);
}

void CMainFrame::OnEnterMenuLoop(BOOL) {
  if (CBackGammonGame* game = DocumentGame()) game->m_bPaused = 1;
}

void CMainFrame::OnExitMenuLoop(BOOL) {
  if (CBackGammonGame* game = DocumentGame()) game->m_bPaused = 0;
}

LRESULT CMainFrame::OnMusicNotify(WPARAM wParam, LPARAM) {
  // A notice that arrives as the document goes finds no manager.
  if (CBackGammonDoc* doc = Document()) doc->m_SoundManager.OnMusicNotify(wParam);
  return 0;
}

void CMainFrame::OnFileOpen() {
  if (CBackGammonGame* game = DocumentGame()) game->m_bPaused = 1;
  CString name;
  if (PromptFileName(name, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, TRUE)) {
    if (CWinApp* app = AfxGetApp()) app->OpenDocumentFile(name);
  }
  // The game is looked up again and no pointer is kept across the opening of a file.
  if (CBackGammonGame* game = DocumentGame()) game->m_bPaused = 0;
}

void CMainFrame::OnViewToolbar() {
  const BOOL show = m_wndToolBar.IsBarVisible() ? FALSE : TRUE;
  if (CBackGammonGame* game = DocumentGame()) game->m_bViewToolbar = show;
  ShowControlBar(&m_wndToolBar, show, FALSE);
}

CPalette* CMainFrame::SetPalette(CPalette* pPalette) {
  // The board's colours are converted at every copy to a true-colour screen;
  // there is nothing to realize.
  CPalette* previous = m_pPalette;
  m_pPalette = pPalette;
  return previous;
}

BOOL CMainFrame::PromptFileName(CString& name, UINT nIDSTitle, DWORD dwFlags, BOOL bOpenFileDialog) {
  CBackGammonApp* app = GetBackGammonApp();
  const CString ext = app != nullptr ? app->m_strDefaultExt : CString();
  const CString filterName = app != nullptr ? app->m_strFilterName : CString();
  name = WithoutExtension(name, ext);
  const CString filter = filterName + "|*" + ext + "||";
  // OFN_NOCHANGEDIR keeps the current directory, which is one of the data roots, from moving to
  // the folder the user browses.
  CFileDialog dialog(bOpenFileDialog, nullptr, name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | dwFlags | OFN_NOCHANGEDIR,
                     filter, AfxGetMainWnd());
  const CString title = AfxFrameworkString(nIDSTitle);
  // The structure holds only a pointer, so title must live until DoModal returns.
  dialog.m_ofn.lpstrTitle = title;
  const BOOL ok = dialog.DoModal() == IDOK ? TRUE : FALSE;
  if (ok) name = dialog.GetPathName();
  // Done after Cancel too, so name has its extension either way; callers use it only when the
  // result is TRUE.
  name = WithExtension(name, ext);
  return ok;
}
