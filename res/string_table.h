#pragma once
// The program's string table: every text that the program finds by number,
// each once, under its name. The shell registers it with the platform's table
// at start-up, so that LoadString, message boxes and prompts find it; the
// menus, accelerators and toolbar order are to be tables of their own beside
// it.
#include <span>

#include "platform/core/string_table.h"
#include "platform/core/win_types.h"

inline constexpr UINT IDS_WHITE = 134;
inline constexpr UINT IDS_BLACK = 135;
inline constexpr UINT IDS_TARGET_IS = 137;
inline constexpr UINT IDS_UNKNOWN_SESSION = 163;
inline constexpr UINT IDS_KIND_HUMAN = 169;
inline constexpr UINT IDS_KIND_COMPUTER = 170;
inline constexpr UINT IDS_KIND_NETWORK = 171;
inline constexpr UINT IDS_REGISTRY_KEY = 365;
inline constexpr UINT IDS_GAME_PROFILE = 366;
inline constexpr UINT IDS_FAMILY_PROFILE = 370;
inline constexpr UINT IDS_PIP_COUNT = 490;
inline constexpr UINT AFX_IDS_APP_TITLE = 57344;

namespace res {

std::span<const core::StringTableEntry> StringTable();

// Adds the whole table to the platform's.
void RegisterStringTable();

// The table's own text of an id; empty for an id it does not hold.
const char* TableText(UINT id);

}  // namespace res
