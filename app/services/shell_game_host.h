#pragma once
// The shell's side of the game's seam: the status bar through the main
// frame's status target, message boxes and the self-closing notice, the
// profile through the application object. The modified flag, the idle update
// and the sounds need the document: here they do nothing, and the document's
// host (DocumentGameHost) answers them.
#include "game/game_host.h"

class ShellGameHost : public GameHost {
 public:
  void SetStatusText(LPCSTR text, int pane) override;
  int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override;
  int ShowTimedMessage(LPCSTR text, LPCSTR caption, int x, int y, int cx, int cy, UINT timeout) override;
  void SetModified() override {}
  void UpdateIdle() override {}
  // Without an application object a read gives the default and a write does nothing.
  UINT GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) override;
  std::string GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) override;
  BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value) override;
  BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) override;
  void PlayDie1() override {}
  void PlayDie2() override {}
  void PlayStone() override {}
};
