#pragma once
// The framework's view over a QWidget in the middle of its frame. It draws
// through the window layer's surface: the widget's painting only copies the
// surface to the screen, and an expose queues one WM_PAINT (OnPaint, outside
// Qt's painting), which by default calls OnDraw. OnSize comes after the
// surface has its new size, and a new size repaints the whole view. Mouse
// messages arrive in client coordinates, moves
// also without a button held; keys as WM_KEYDOWN with their virtual keys;
// WM_SETCURSOR on every move of the pointer over the view (and from
// RefreshCursor). The view takes the keyboard focus when its frame becomes
// active. Commands the view has no handler for go on to its document.
//
//   class CMyView : public CView {
//     DECLARE_DYNCREATE(CMyView)
//    public:
//     CMyView() { AddCommandHandler(ID_FILE_NEW, &CMyView::OnFileNew); }
//     int OnCreate(LPCREATESTRUCT cs) override;  // CView::OnCreate first
//     void OnPaint() override;
//     void OnLButtonDown(UINT nFlags, CPoint point) override;
//   };
#include "platform/afx/cwnd.h"

class CDocument;
struct CCreateContext;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  // What a fast second press of a button becomes.
  enum class DoubleClick {
    asButtonDown,   // WM_LBUTTONDOWN / WM_RBUTTONDOWN again
    asDoubleClick,  // WM_LBUTTONDBLCLK / WM_RBUTTONDBLCLK (OnLButtonDblClk, which does nothing)
  };

  CView() = default;
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }

  // Made in the frame (as its central widget when the frame is a main
  // window), then WM_CREATE; FALSE when OnCreate fails (the view is then
  // destroyed, and deleted).
  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
  virtual BOOL PreCreateWindow(CREATESTRUCT&) { return TRUE; }
  // Joins the document of the creation context.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  virtual void OnDraw(CDC*) {}
  virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
  virtual void OnUpdate(CView*, LPARAM, CObject*) {}
  virtual void OnActivateView(BOOL, CView*, CView*) {}

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  void PostNcDestroy() override;

  void SetDoubleClick(DoubleClick policy) { m_doubleClick = policy; }
  DoubleClick GetDoubleClick() const { return m_doubleClick; }
  // Lets the view choose the cursor now (WM_SETCURSOR), as a move of the
  // pointer would, when the pointer is over it.
  void RefreshCursor();

  CDocument* m_pDocument = nullptr;
  // The framework's views are made on the heap and deleted with their window.
  BOOL m_bAutoDelete = TRUE;

 private:
  DoubleClick m_doubleClick = DoubleClick::asButtonDown;
  HWND m_hFrame = nullptr;
};
