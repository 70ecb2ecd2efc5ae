#pragma once
// Command and window ids of the framework, with the values the program's
// resources use for them.
#include "platform/core/win_types.h"

inline constexpr UINT ID_SEPARATOR = 0;  // a separator in a list of ids
inline constexpr UINT ID_FILE_NEW = 0xE100;      // 57600
inline constexpr UINT ID_FILE_OPEN = 0xE101;     // 57601
inline constexpr UINT ID_FILE_CLOSE = 0xE102;
inline constexpr UINT ID_FILE_SAVE = 0xE103;     // 57603
inline constexpr UINT ID_FILE_SAVE_AS = 0xE104;  // 57604
inline constexpr UINT ID_APP_ABOUT = 0xE140;     // 57664
inline constexpr UINT ID_APP_EXIT = 0xE141;      // 57665
inline constexpr UINT ID_VIEW_TOOLBAR = 0xE800;     // 59392
inline constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;  // 59393

inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
