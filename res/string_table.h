#pragma once
// The program's string table: every text that the program finds by number,
// each once, under its name. The shell registers it with the platform's table
// at start-up, so that LoadString, message boxes and prompts find it; the
// menu IDR_MAINFRAME, its accelerators and the toolbar order are
// res/command_table.h beside it.
#include <span>

#include "platform/afx/framework_strings.h"  // AFX_IDS_APP_TITLE, the title
#include "platform/core/string_table.h"
#include "platform/core/win_types.h"

// The document strings of the main frame's resource (IDR_MAINFRAME).
inline constexpr UINT IDS_DOC_STRINGS = 128;
inline constexpr UINT IDS_DOUBLING_REQUEST = 129;
inline constexpr UINT IDS_CONFIRM_DOUBLE = 130;
inline constexpr UINT IDS_ACCEPT_DOUBLE = 131;
inline constexpr UINT IDS_GAME_DOUBLED = 132;
inline constexpr UINT IDS_OFFER_REJECTED = 133;
inline constexpr UINT IDS_WHITE = 134;
inline constexpr UINT IDS_BLACK = 135;
inline constexpr UINT IDS_NEXT_GAME = 136;
inline constexpr UINT IDS_TARGET_IS = 137;
inline constexpr UINT IDS_END_OF_GAME = 138;
inline constexpr UINT IDS_WINS_BY = 139;
inline constexpr UINT IDS_END_OF_SESSION = 140;
inline constexpr UINT IDS_WINNER_IS = 141;
inline constexpr UINT IDS_UNKNOWN_SESSION = 163;
inline constexpr UINT IDS_KIND_HUMAN = 169;
inline constexpr UINT IDS_KIND_COMPUTER = 170;
inline constexpr UINT IDS_KIND_NETWORK = 171;
inline constexpr UINT IDS_NOT_CUBE_OWNER = 172;
inline constexpr UINT IDS_CRAWFORD_NO_DOUBLE = 173;
inline constexpr UINT IDS_GOES_FIRST = 175;
inline constexpr UINT IDS_NETWORK_GAME_LOADED = 176;
inline constexpr UINT IDS_WARNING = 177;
inline constexpr UINT IDS_OTHER_ACCEPTS_DOUBLE = 178;
inline constexpr UINT IDS_NO_GAME_IN_PROGRESS = 180;
inline constexpr UINT IDS_REG_FLAGS = 348;
inline constexpr UINT IDS_REG_SHOW = 349;
inline constexpr UINT IDS_REG_TOP = 350;
inline constexpr UINT IDS_REG_LEFT = 351;
inline constexpr UINT IDS_REGISTRY_KEY = 365;
inline constexpr UINT IDS_GAME_PROFILE = 366;
inline constexpr UINT IDS_FAMILY_PROFILE = 370;
inline constexpr UINT IDS_PIP_COUNT = 490;
inline constexpr UINT IDS_REG_WINDOW_SETTINGS = 512;
inline constexpr UINT IDS_ABOUT_TEXT = 538;
inline constexpr UINT IDS_REG_SIZE_INDEX = 645;

namespace res {

std::span<const core::StringTableEntry> StringTable();

// Adds the whole table to the platform's.
void RegisterStringTable();

// The table's own text of an id; empty for an id it does not hold.
const char* TableText(UINT id);

}  // namespace res
