#pragma once
// The text of the main window's status-bar panes, as the game writes it.
//
// The main frame fills this service: it derives from StatusTextTarget, lays out
// its status bar with LayOutStatusPanes and registers itself with
// SetMainStatusTarget once the bar exists (and null before it is destroyed).
// The shell's game host writes the game's texts through MainStatusTarget(),
// which is null while no main frame exists, so that nothing is written then
// (and in tests without windows):
//
//   if (StatusTextTarget* frame = MainStatusTarget()) frame->SetStatusText(text, 1, 0);
#include "platform/core/win_types.h"

class CStatusBar;

class StatusTextTarget {
 public:
  // Pane 0 (roll text, prompts, "Ready"), 1 and 2 (the players), 3 (the target).
  // The third argument is not used.
  virtual void SetStatusText(LPCSTR text, int pane, int unused) = 0;

 protected:
  ~StatusTextTarget() = default;
};

void SetMainStatusTarget(StatusTextTarget* target);
StatusTextTarget* MainStatusTarget();

inline constexpr int kStatusPaneCount = 4;

// Four plain text panes: pane 0 stretches, has no borders and is at least
// 85 pixels wide; panes 1 to 3 are 120, 120 and 70 pixels.
BOOL LayOutStatusPanes(CStatusBar& bar);

// SetStatusText for a frame that owns such a bar: the pane's text, repainted at once.
void SetStatusPaneText(CStatusBar& bar, LPCSTR text, int pane);
