#pragma once
// A small program on the framework for the framework's tests: a document that
// writes a class record and a text, a view and a frame that log what reaches
// them, a template and an application with a handler each, and the resources
// (document strings, command table) they are made from.
#include <functional>
#include <string>
#include <vector>

#include <QImage>

#include "platform/afx/afxwin.h"

namespace afxtest {

inline constexpr UINT kResource = 9100;
// Commands, each handled by one target (or by none).
inline constexpr UINT kCmdView = 40001;
inline constexpr UINT kCmdDoc = 40002;
inline constexpr UINT kCmdTemplate = 40003;
inline constexpr UINT kCmdFrame = 40004;
inline constexpr UINT kCmdApp = 40005;
inline constexpr UINT kCmdNobody = 40006;
// Run by the view, enabled by the document's update handler.
inline constexpr UINT kCmdViewDocUpdate = 40007;
// The view and the document both handle it: the view's runs.
inline constexpr UINT kCmdBoth = 40008;
// Enabled by an update handler that never calls Enable.
inline constexpr UINT kCmdCheckOnly = 40009;
inline constexpr UINT kCmdSmall = 40010;
inline constexpr UINT kCmdLarge = 40011;

// What reached the test objects, in order: "view:40001", "doc:update:40007", ...
std::vector<std::string>& Log();
void ClearLog();
bool Logged(const std::string& entry);

// The document strings and the command table of kResource.
void RegisterResources();
// A strip of button images: image i filled with Qt::GlobalColor(Qt::red + i),
// a light grey border row at the top.
QImage ButtonStrip(int count);

// Whether each command's update handler enables it (default: enabled).
std::map<UINT, BOOL>& Enabled();

}  // namespace afxtest

class CTestDoc : public CDocument {
  DECLARE_SERIAL(CTestDoc)

 public:
  CTestDoc();
  ~CTestDoc() override;
  void Serialize(CArchive& ar) override;
  void DeleteContents() override;

  // Stored after the class record; read back into it.
  std::string m_text = "saved text";
  int m_nSerializeCalls = 0;
  BOOL m_bModifiedWhileSerializing = FALSE;
  // Runs inside Serialize, before anything is written or read (to throw).
  std::function<void(CArchive&)> m_onSerialize;

  static CTestDoc* s_last;

 private:
  void OnDoc();
  void OnBoth();
  void OnUpdateViewDoc(CCmdUI* pCmdUI);
  void OnUpdateAny(CCmdUI* pCmdUI);
  void OnUpdateCheckOnly(CCmdUI* pCmdUI);
};

class CTestView : public CView {
  DECLARE_DYNCREATE(CTestView)

 public:
  CTestView();
  ~CTestView() override;

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

  // -1: leave the cursor to the base; otherwise set it (IDC_WAIT, or 0 for
  // none) and return FALSE, as a view that keeps its own cursor does.
  int m_nCursorChoice = -1;
  int m_nCreateResult = 0;
  static CTestView* s_last;

 private:
  void OnView();
  void OnBoth();
  void OnViewDocUpdate();
  void OnUpdateView(CCmdUI* pCmdUI);
};

class CTestFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CTestFrame)

 public:
  CTestFrame();
  ~CTestFrame() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSizing(UINT fwSide, LPRECT pRect) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnActivateApp(BOOL bActive, DWORD dwThreadID) override;
  void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen) override;
  void OnEnterMenuLoop(BOOL bIsTrackPopupMenu) override;
  void OnExitMenuLoop(BOOL bIsTrackPopupMenu) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  LRESULT OnPing(WPARAM wParam, LPARAM lParam);

  CToolBar m_wndToolBar;
  CStatusBar m_wndStatusBar;
  // OnSizing makes every dragged size this one.
  SIZE m_snapTo{0, 0};
  static CTestFrame* s_last;

 private:
  void OnFrame();
};

inline constexpr UINT kPingMessage = WM_APP + 7;

class CTestTemplate : public CSingleDocTemplate {
 public:
  CTestTemplate();

 private:
  void OnTemplate();
};

class CTestApp : public CWinApp {
 public:
  CTestApp();
  // Sees every message first; TRUE eats it.
  std::function<BOOL(MSG*)> m_filter;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  void OnApp();
};
