#pragma once
// The framework's frame window over QMainWindow: the menu bar and the
// accelerators of its command table (command_table.h), its control bars (the
// toolbar and the status bar), the view in the middle, and the routing of
// commands: the active view (then its document and the document's template),
// the frame, the application. A program's frame:
//
//   class CMainFrame : public CFrameWnd {
//     DECLARE_DYNCREATE(CMainFrame)
//    public:
//     CMainFrame() { AddMessageHandler(WM_APP + 3, &CMainFrame::OnPing); }
//     BOOL PreCreateWindow(CREATESTRUCT& cs) override;  // then CFrameWnd::PreCreateWindow
//     int OnCreate(LPCREATESTRUCT cs) override;  // CFrameWnd::OnCreate first (it makes the view)
//     CToolBar m_wndToolBar;
//     CStatusBar m_wndStatusBar;
//   };
//
// Menu commands run after the menu has closed (queued), and the menu loop
// hooks OnEnterMenuLoop / OnExitMenuLoop come for the top-level menus only, the
// exit before the command. While a menu item or a toolbar button is under the
// pointer, the first part of its prompt shows in the status bar's pane 0; when
// it leaves, the idle text "Ready". An accelerator matches its key with exactly
// its modifiers, and its key is taken even when the command is disabled.
// Dragging the window's border proposes the new outer rectangle to OnSizing
// (after the drag settles) and the window takes the rectangle OnSizing leaves.
#include <map>
#include <memory>
#include <vector>

#include "platform/afx/command_ids.h"
#include "platform/afx/command_table.h"
#include "platform/afx/control_bar.h"
#include "platform/afx/create_context.h"
#include "platform/afx/cwnd.h"

class QAction;
class QMainWindow;
class QMenu;
class CDocument;
class CView;

inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
inline constexpr DWORD FWS_PREFIXTITLE = 0x00004000;

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Makes the window (hidden) with the caption, menu and accelerators of the
  // resource id, then sends WM_CREATE. FALSE when PreCreateWindow or OnCreate
  // refuses; the frame is then destroyed (and, made on the heap, deleted).
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  // The style may be changed: without WS_MAXIMIZEBOX the window has no maximize button.
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  // Makes the view of the creation context.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CDocument* GetActiveDocument();
  // The views' first update; shows the frame (the application's m_nCmdShow for
  // the main window the first time).
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void ActivateFrame(int nCmdShow = -1);
  // The caption: "<document title> - <frame title>".
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
  const CString& GetTitle() const { return m_strTitle; }

  // Control bars.
  void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
  CControlBar* GetControlBar(UINT nID) const;
  void EnableDocking(DWORD dwDockStyle);
  void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  // The bars' visibility, in the profile under "<name>-Summary" and "<name>-Bar<n>".
  void LoadBarState(LPCSTR lpszProfileName);
  void SaveBarState(LPCSTR lpszProfileName) const;
  void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
  BOOL OnBarCheck(UINT nID);

  // Pane 0 of the status bar.
  virtual void SetMessageText(LPCSTR lpszText);
  void SetMessageText(UINT nID);
  // A command's prompt and its status part.
  void GetCommandPrompt(UINT nID, CString& rPrompt) const;
  virtual void GetMessageString(UINT nID, CString& rMessage) const;
  CWnd* GetMessageBar() const;

  // The command's action (menu item and toolbar button); made when missing.
  QAction* CommandAction(UINT nID);
  // The rows the frame was made from.
  const std::vector<CommandRow>& CommandRows() const { return m_rows; }
  const std::vector<ACCEL>& Accelerators() const { return m_accelerators; }

  // The toolbar buttons' update handlers (run at idle time).
  virtual void OnIdleUpdateCmdUI();

  BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The framework's close: the document's save offer, then for the main
  // window every document closed (the frame with them) and the program ends.
  void OnClose() override;
  // The main window's end closes the help window.
  void OnDestroy() override;
  void PostNcDestroy() override;
  void DragAcceptFiles(BOOL bAccept = TRUE) override;
  // The files dropped on the frame, after the drop has finished: each is
  // opened in turn by the application.
  virtual void OnDropFiles(const std::vector<CString>& files);

  CString m_strTitle;
  DWORD m_dwStyle = 0;
  BOOL m_bAutoMenuEnable = TRUE;
  BOOL m_bAutoDelete = TRUE;

 private:
  friend class CControlBar;
  friend class FrameEvents;
  template <UINT nID>
  void OnViewBar() {
    OnBarCheck(nID);
  }
  void AddControlBar(CControlBar* pBar);
  void RemoveControlBar(CControlBar* pBar);
  QMainWindow* MainWindow() const;
  void BuildMenus();
  QMenu* PopupFor(const QString& path);
  void UpdateMenu(QMenu* menu);
  void DeliverMenuCommand(UINT nID);
  void MenuShown(QMenu* menu);
  void MenuHidden(QMenu* menu);
  void EndMenuLoopIfClosed();
  void UserResized(const RECT& before, const RECT& after);
  void ApplySizing();

  UINT m_nIDResource = 0;
  std::vector<CommandRow> m_rows;
  std::vector<ACCEL> m_accelerators;
  std::map<UINT, QAction*> m_actions;
  std::map<QString, QMenu*> m_popups;
  std::vector<QMenu*> m_topMenus;
  std::vector<CControlBar*> m_bars;
  CView* m_pViewActive = nullptr;
  BOOL m_bInMenuLoop = FALSE;
  QObject* m_events = nullptr;
  // The drag being settled: its edge and where it started.
  UINT m_nSizingEdge = 0;
  RECT m_rcSettled{0, 0, 0, 0};
};

namespace afx {

// The edge (WMSZ_*) a change of the outer rectangle drags: the sides that
// moved, the others staying; 0 when nothing moved or opposite sides both did.
UINT SizingEdge(const RECT& before, const RECT& after);

}  // namespace afx
