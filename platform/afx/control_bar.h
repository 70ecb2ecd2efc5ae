#pragma once
// What the toolbar and the status bar share: an id, and a place in their
// frame's list of bars, which the frame shows and hides (ShowControlBar), keeps
// in the profile (Save/LoadBarState) and updates at idle time.
#include "platform/afx/cwnd.h"

inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0400;

class CControlBar : public CWnd {
 public:
  ~CControlBar() override;

  UINT GetBarID() const { return m_nBarID; }
  DWORD GetBarStyle() const { return m_dwStyle; }
  virtual void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
  void EnableDocking(DWORD dwDockStyle);
  // Shown within its frame (the frame itself may be hidden).
  BOOL IsBarVisible() const;

  // The update handlers of the bar's items, run by the frame at idle time.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);

 protected:
  friend class CFrameWnd;
  // Records the bar with the frame it is made in (when the parent is a frame).
  void AddToFrame(CWnd* pParentWnd, UINT nID, DWORD dwStyle);

  UINT m_nBarID = 0;
  DWORD m_dwStyle = 0;
  CFrameWnd* m_pDockSite = nullptr;
};
