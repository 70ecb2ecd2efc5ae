#pragma once
// The board's window in the middle of the main frame.
//
// A stand-in, so that the program starts, draws its board and reaches its
// dialogs: it loads the graphics, paints, lays the board out and runs the
// New Game and Game Settings commands. The board's mouse and keyboard input,
// the cursor and the hint belong to the view's own work, which replaces this
// file.
#include "platform/afx/view.h"

class CBackGammonDoc;

class CBackGammonView : public CView {
  DECLARE_DYNCREATE(CBackGammonView)

 public:
  CBackGammonView();

  CBackGammonDoc* GetDocument() const;

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;

  void OnFileNew();
  void OnGameSettings();

  static constexpr UINT_PTR kIdleTimerId = 6;
};
