#pragma once
// The help viewer: one window of the program's own that shows a help file (a
// page of HTML) and the pages it links to, with Back, Forward and Contents
// buttons, the page's title as the window's title. It is not modal: it stays
// beside the program's other windows until it is closed, the program asks it
// to go (HELP_QUIT) or the program ends. Keys typed into it are its own; they
// never reach another window's accelerators.
//
//   WinHelp(mainWindow, "/opt/game/Help/index.html", HELP_CONTENTS, 0);
//
// Links are followed only to files that exist; a remote address is never
// opened.
#include "platform/core/win_handles.h"
#include "platform/core/win_types.h"
#include "platform/core/win_user_constants.h"

class QWidget;

// HELP_QUIT closes the window. Every other command (HELP_CONTENTS, and
// HELP_CONTEXT, since the pages have no context numbers) shows the file's
// page, raising the window when it is already open; the window takes the icon
// of hWndMain's window. FALSE, with nothing shown, when the file cannot be
// read.
BOOL WinHelp(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR dwData);

namespace wnd {

// The help window while it is open, else null. Its children are named
// "browser", "back", "forward" and "contents".
QWidget* HelpWindow();

}  // namespace wnd
