#pragma once
// The board's window in the middle of the main frame. It keeps no state of
// its own: painting, sizes, the mouse and the keys go to the game of the
// document, and it runs three commands of the menu (New Game, Hint, Game
// Settings).
#include "platform/afx/afxwin.h"

class CBackGammonGame;

class CBackGammonView : public CView {
  DECLARE_DYNCREATE(CBackGammonView)

 public:
  CBackGammonView();

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDraw(CDC*) override {}
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  // The second press of a fast double click is dropped, as the board never
  // asked for double clicks: a double click on a die rolls once.
  void OnLButtonDblClk(UINT, CPoint) override {}
  void OnRButtonDblClk(UINT, CPoint) override {}
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

  void OnFileNew();
  void OnHint();
  void OnGameSettings();

 private:
  // Whether New Game offers to save first.
  bool OffersToSave(const CBackGammonGame& game) const;
};

// The period of the view's timer 6, which keeps the idle updates coming.
inline constexpr UINT_PTR kIdleWakeTimer = 6;
inline constexpr UINT kIdleWakePeriodMs = 2000;
