#pragma once
// The program's main window: the menu IDR_MAINFRAME, the toolbar, the status
// bar and the board's view; one of three fixed outer sizes (snapped while the
// border is dragged), its placement kept in the profile, the quit question,
// the file prompt, the music paused while the program is not active.
#include "app/services/status_text.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/gdi_object.h"
#include "platform/afx/status_bar.h"
#include "platform/afx/tool_bar.h"

class CMainFrame : public CFrameWnd, public StatusTextTarget {
  DECLARE_DYNCREATE(CMainFrame)

 public:
  CMainFrame();
  ~CMainFrame() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // The three sizes (0 640 x 480, 1 800 x 600, 2 1024 x 768).
  void SetScreenSize(int index);
  int GetScreenSize() const;
  static int GetMaxScreenSize();

  void SetStatusText(LPCSTR text, int pane, int unused) override;

  // Section "IDS_REG_WINDOW_SETTINGS" of the game profile.
  BOOL SaveWindowPlacement();
  // Places and shows the window at its stored size and position (kept on the
  // screen), or at (0, 0) with the largest size that fits.
  BOOL RestoreWindowPlacement();

  // The program's own file prompt; name is the first name and the result,
  // always ending in the extension.
  static BOOL PromptFileName(CString& name, UINT nIDSTitle, DWORD dwFlags, BOOL bOpenFileDialog);

  CPalette* SetPalette(CPalette* pPalette);

  // Handlers.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnClose() override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnSizing(UINT fwSide, LPRECT pRect) override;
  void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnActivateApp(BOOL bActive, DWORD dwThreadID) override;
  void OnEnterMenuLoop(BOOL bIsTrackPopupMenu) override;
  void OnExitMenuLoop(BOOL bIsTrackPopupMenu) override;
  LRESULT OnMusicNotify(WPARAM wParam, LPARAM lParam);
  void OnFileOpen();
  void OnViewToolbar();

  int m_nScreenSize = 0;
  CStatusBar m_wndStatusBar;
  CToolBar m_wndToolBar;
  UINT_PTR m_nTimerID = 0;
  CPalette* m_pPalette = nullptr;

  static constexpr UINT_PTR kFrameTimer = 2;
  // The name under which the bars' layout is kept (IDS_REGISTRY_KEY's text).
  static constexpr const char* kBarStateName = "Quessel Software";

 private:
  // Resizes to an index's size keeping the top-left corner.
  void ResizeTo(int index);
};

// The name with the extension cut off its end (compared exactly), and the
// name with the extension put on unless it is longer and ends with it.
CString WithoutExtension(const CString& name, const CString& ext);
CString WithExtension(const CString& name, const CString& ext);
