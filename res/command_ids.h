#pragma once
// The program's own command ids (the framework's, New Game among them, are
// in platform/afx/command_ids.h).
#include "platform/core/win_types.h"

inline constexpr UINT ID_GAME_SETTINGS = 32779;
inline constexpr UINT ID_HINT = 32789;
inline constexpr UINT ID_NEXT_GAME = 32790;
