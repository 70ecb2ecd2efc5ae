#pragma once
// The framework's status bar over QStatusBar: text panes side by side, pane 0
// first. A stretching pane takes the free width (its width is then the
// least it gets); the others keep their width.
#include <vector>

#include "platform/afx/command_ids.h"
#include "platform/afx/control_bar.h"

class QLabel;
class QStatusBar;

inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_POPOUT = 0x0200;
inline constexpr UINT SBPS_DISABLED = 0x04000000;
inline constexpr UINT SBPS_STRETCH = 0x0800;

class CStatusBar : public CControlBar {
 public:
  // Into the parent: as its status bar when the parent's widget is a
  // QMainWindow (and one of the frame's bars), else as a child the parent lays out.
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0, UINT nID = AFX_IDW_STATUS_BAR);
  // One pane per id; a pane's first text is the id's string (none for ID_SEPARATOR).
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  // With bUpdate the pane is repainted at once, also inside a handler that blocks.
  BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
  CString GetPaneText(int nIndex) const;
  int GetCount() const { return static_cast<int>(m_panes.size()); }

 private:
  struct Pane {
    QLabel* label;
    UINT id;
    UINT style;
    int width;
  };
  QStatusBar* Bar() const;
  void ApplyStyle(Pane& pane);

  std::vector<Pane> m_panes;
};
