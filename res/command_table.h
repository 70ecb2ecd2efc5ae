#pragma once
// The menu, the accelerators and the toolbar of IDR_MAINFRAME as one table:
// every command's id, its place in the menu bar, its key, its toolbar slot and
// its prompt ("status text\ntooltip"). The main frame is made from it; the
// document, the view and the frame map their handlers to these ids.
#include <span>

#include "platform/afx/command_ids.h"
#include "platform/afx/command_table.h"
#include "platform/core/win_types.h"

// The resource id that the menu, the accelerators, the toolbar, the icon and
// the document strings share.
inline constexpr UINT IDR_MAINFRAME = 128;

// The program's own commands; the framework's (ID_FILE_NEW, ID_FILE_OPEN,
// ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_APP_EXIT, ID_APP_ABOUT, ID_VIEW_TOOLBAR,
// ID_VIEW_STATUS_BAR) come from platform/afx/command_ids.h.
inline constexpr UINT ID_OPTIONS_GAME_SETTINGS = 32779;
inline constexpr UINT ID_GAME_TAKE_BACK = 32786;
inline constexpr UINT ID_GAME_REPLAY = 32787;
inline constexpr UINT ID_GAME_HINT = 32789;
inline constexpr UINT ID_FILE_NEXT_GAME = 32790;
inline constexpr UINT ID_GAME_GO_TO_START = 32804;
inline constexpr UINT ID_GAME_GO_TO_END = 32805;
inline constexpr UINT ID_GAME_DOUBLE = 32813;
inline constexpr UINT ID_HELP_ONLINE_HELP = 32822;
inline constexpr UINT ID_OPTIONS_SOUND_SETTINGS = 32824;
inline constexpr UINT ID_VIEW_SCREEN_SIZE_1024 = 32825;
inline constexpr UINT ID_VIEW_SCREEN_SIZE_800 = 32826;
inline constexpr UINT ID_VIEW_SCREEN_SIZE_640 = 32827;

namespace res {

// The rows in menu order: separators are rows with id 0; commands without a
// menu item have none.
std::span<const CommandRow> MainFrameCommands();

// Registers the table under IDR_MAINFRAME, before the main frame is made.
void RegisterMainFrameCommands();

// The prompt of a command of the table; empty for an id it does not hold.
const char* CommandPrompt(UINT id);

}  // namespace res
