#pragma once
// A small modal notice that closes by itself after its time-out, unless OK or
// the close box ends it first. Checked once a second, so a notice stays up for
// the first whole second at or after its time-out.
#include "platform/afx/cstring.h"
#include "platform/afx/dialog.h"

class CTimedMessageDlg : public CDialog {
 public:
  explicit CTimedMessageDlg(CWnd* pParent = nullptr);

  // Places the box (outer size cx x cy at screen point x, y) and runs it:
  // IDOK, or IDCANCEL when closed by the close box. A time-out of 0 never ends it.
  // A caption too long for cx widens the box, as a dialog's (dialog.h): to
  // the right of x, or leftwards as far as the screen's right edge needs.
  int ShowMessage(LPCSTR text, LPCSTR caption, int x, int y, int cx, int cy, UINT timeout);

  // TRUE once timeout milliseconds have passed since start, measured in 32-bit
  // unsigned arithmetic so that it holds across the tick count's wrap.
  static BOOL IsTimedOut(DWORD start, UINT timeout, DWORD now);

  DWORD m_dwStartTick = 0;
  UINT m_nTimeout = 0;
  CString m_strText;
  CString m_strCaption;
  int m_x = 0;
  int m_y = 0;
  int m_cx = 0;
  int m_cy = 0;

  // Where the tick count comes from (GetTickCount; tests put in their own).
  DWORD (*m_pfnTickCount)() = nullptr;

  // When set, ShowMessage stores its arguments as usual but shows nothing and
  // returns the function's answer: tests of the game's notices read the box here.
  using Answer = int (*)(const CTimedMessageDlg& box);
  static void SetAnswer(Answer answer);

  static constexpr UINT kTemplateId = 288;
  static constexpr int kTextId = 2053;
  static constexpr UINT_PTR kTimerId = 3;

 protected:
  void CreateControls(QDialog* dialog) override;
  BOOL OnInitDialog() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnClose() override;
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  // The text and the OK button from the client size.
  void LayOut();
  DWORD Now() const;
};

// The usual notice: no parent, no caption, 140 x 100 pixels, 3000 ms.
int ShowTimedMessage(LPCSTR text, int x, int y);
