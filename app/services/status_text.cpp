/*
 * Keeps one process-wide pointer to the frame that shows status text, and wraps the set-up and
 * writing of the bar's panes.
 */
#include "app/services/status_text.h"

#include "platform/afx/status_bar.h"

namespace {
StatusTextTarget* g_target = nullptr;
}

void SetMainStatusTarget(StatusTextTarget* target) { g_target = target; }
StatusTextTarget* MainStatusTarget() { return g_target; }

BOOL LayOutStatusPanes(CStatusBar& bar) {
  static const UINT kIndicators[kStatusPaneCount] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
  if (!bar.SetIndicators(kIndicators, kStatusPaneCount)) return FALSE;
  // The panes share one id, so they are addressed by index, and they exist only after
  // SetIndicators.
  bar.SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH | SBPS_NOBORDERS, 85);
  bar.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 120);
  bar.SetPaneInfo(2, ID_SEPARATOR, SBPS_NORMAL, 120);
  bar.SetPaneInfo(3, ID_SEPARATOR, SBPS_NORMAL, 70);
  return TRUE;
}

void SetStatusPaneText(CStatusBar& bar, LPCSTR text, int pane) { bar.SetPaneText(pane, text, TRUE); }
