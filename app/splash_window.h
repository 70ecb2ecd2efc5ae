#pragma once
// The picture shown at start-up in a borderless window in the middle of the
// screen while the main window waits hidden: for 3 seconds, or until the first
// key or mouse button anywhere in the program, which it eats. Then the main
// window is shown at its saved placement.
#include "platform/afx/cwnd.h"
#include "platform/afx/gdi_object.h"

class QObject;

class CSplashWindow : public CWnd {
 public:
  ~CSplashWindow() override;

  static void EnableSplash(BOOL bEnable = TRUE);
  static void ShowSplash(CWnd* pMainWnd);
  // A key or mouse button going down while the splash is up hides it: TRUE,
  // and the message goes nowhere else.
  static BOOL FilterAppMessage(MSG* pMsg);

  BOOL Create(CWnd* pMainWnd);
  void HideSplash();
  CPalette* SetPalette(CPalette* pPalette);

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void PostNcDestroy() override;

  CPalette m_palette;
  CPalette* m_pPalette = nullptr;
  CBitmap m_bitmap;

  static BOOL s_bEnabled;
  static CSplashWindow* s_pSplashWnd;
  static int s_nPicture;
  static const UINT s_pictureIds[];

  static constexpr UINT_PTR kTimerId = 1;
  static constexpr UINT kShowMs = 3000;

 private:
  CSplashWindow() = default;
  HWND m_hMainWnd = nullptr;
  // Every key and button press of the program while the splash is up.
  QObject* m_inputFilter = nullptr;
};
