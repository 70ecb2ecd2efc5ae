/*
 * Enters a bar in its frame's list, removes it on destruction, and maps docking styles to Qt
 * toolbar areas.
 */
#include "platform/afx/control_bar.h"

#include <QToolBar>

#include "platform/afx/frame_wnd.h"

CControlBar::~CControlBar() {
  if (m_pDockSite != nullptr) m_pDockSite->RemoveControlBar(this);
}

void CControlBar::AddToFrame(CWnd* pParentWnd, UINT nID, DWORD dwStyle) {
  m_nBarID = nID;
  m_dwStyle = dwStyle;
  // Null when the parent is no frame; the bar then belongs to no list.
  m_pDockSite = dynamic_cast<CFrameWnd*>(pParentWnd);
  if (m_pDockSite != nullptr) m_pDockSite->AddControlBar(this);
}

void CControlBar::EnableDocking(DWORD dwDockStyle) {
  auto* bar = qobject_cast<QToolBar*>(GetWidget());
  if (bar == nullptr) return;
  Qt::ToolBarAreas areas;
  if (dwDockStyle & CBRS_ALIGN_LEFT) areas |= Qt::LeftToolBarArea;
  if (dwDockStyle & CBRS_ALIGN_TOP) areas |= Qt::TopToolBarArea;
  if (dwDockStyle & CBRS_ALIGN_RIGHT) areas |= Qt::RightToolBarArea;
  if (dwDockStyle & CBRS_ALIGN_BOTTOM) areas |= Qt::BottomToolBarArea;
  bar->setAllowedAreas(areas);
  // With no side allowed, the bar is fixed in place.
  bar->setMovable(areas != Qt::NoToolBarArea);
}

BOOL CControlBar::IsBarVisible() const {
  const QWidget* w = GetWidget();
  // isHidden is used because isVisible would also be false while the frame is hidden.
  return w != nullptr && !w->isHidden() ? TRUE : FALSE;
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
