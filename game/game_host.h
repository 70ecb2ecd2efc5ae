#pragma once
// Everything the game asks of its surroundings, in one place: the status-bar
// texts, message boxes and the self-closing notice, the document's modified
// flag, the idle-time update of the commands, the game profile, and the dice
// and checker sounds. The game owns this interface; the shell implements it
// (the document and the view, once they exist), tests record what it is asked.
// Nothing the game does depends on an answer but a message box's button, so a
// game without surroundings runs on NullGameHost: nothing is shown or played,
// and profile reads give their defaults.
#include <string>

#include "platform/core/win_handles.h"
#include "platform/core/win_types.h"

class GameHost {
 public:
  virtual ~GameHost() = default;

  // Pane 0 (the roll, prompts), 1 and 2 (the players), 3 (the target).
  virtual void SetStatusText(LPCSTR text, int pane) = 0;

  // A modal message box owned by the window (null: no owner) with the MB_
  // buttons and icon of type: the button pressed (IDOK, IDYES, IDNO ...), 0
  // when no box could be shown.
  virtual int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) = 0;

  // The self-closing notice: cx x cy pixels at the screen point (x, y),
  // closed after timeout ms unless OK closes it first (the usual one: no
  // caption, 140 x 100, 3000 ms).
  virtual int ShowTimedMessage(LPCSTR text, LPCSTR caption, int x, int y, int cx, int cy,
                               UINT timeout) = 0;

  // The game has changed since it was last saved or loaded.
  virtual void SetModified() = 0;

  // The application's idle-time update, so that the toolbar and the menus
  // show at once what the commands may do now.
  virtual void UpdateIdle() = 0;

  // The game profile's values, by section and entry, as the framework's
  // profile functions read and write them.
  virtual UINT GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) = 0;
  virtual std::string GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) = 0;
  virtual BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value) = 0;
  virtual BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) = 0;

  // The two sounds of a tumbling die, and a checker set down.
  virtual void PlayDie1() = 0;
  virtual void PlayDie2() = 0;
  virtual void PlayStone() = 0;

 protected:
  GameHost() = default;
  GameHost(const GameHost&) = default;
  GameHost& operator=(const GameHost&) = default;
};

// The surroundings of a game that has none.
GameHost& NullGameHost();
