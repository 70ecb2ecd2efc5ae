#pragma once
// The framework's toolbar over QToolBar: buttons of one size cut side by side
// from a strip of images, separators between groups. A button is the frame's
// command of its id: it runs the command, is enabled by its update handler at
// idle time, shows the second half of the command's prompt as its tooltip
// (CBRS_TOOLTIPS) and the first half in the status bar while the pointer is
// over it (CBRS_FLYBY). Light grey (192, 192, 192) in the images is the
// button's face and shows through.
#include <vector>

#include <QImage>

#include "platform/afx/command_ids.h"
#include "platform/afx/control_bar.h"

class CToolBar : public CControlBar {
 public:
  // Into a frame, docked at the top.
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
  // The buttons of the frame's command table (in their slots) with the images
  // of bitmap resource nIDResource.
  BOOL LoadToolBar(UINT nIDResource);
  // Buttons in order, ID_SEPARATOR (0) for a separator; images in the order of
  // the buttons, cut from the strip.
  BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
  BOOL SetBitmap(const QImage& strip);
  // A strip from the platform's bitmaps (the caller keeps the bitmap).
  BOOL SetBitmap(HBITMAP strip);
  // The size of one image (32 x 30 unless set).
  void SetSizes(SIZE sizeButton, SIZE sizeImage);
  void SetBarStyle(DWORD dwStyle) override;

  int GetCount() const { return static_cast<int>(m_ids.size()); }
  UINT GetItemID(int nIndex) const;

  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

 private:
  void Rebuild();

  std::vector<UINT> m_ids;
  QImage m_strip;
  SIZE m_image{32, 30};
  QObject* m_hover = nullptr;
};
