#pragma once
// The sound's texts: from the string table when it has them, else the
// program's own (as in tests, which load no table).
#include "platform/afx/cstring.h"
#include "platform/core/win_types.h"

namespace sound_text {

inline constexpr UINT kDie1File = 259;
inline constexpr UINT kDie2File = 260;
inline constexpr UINT kNoMusic = 354;
inline constexpr UINT kRandom = 355;
inline constexpr UINT kSection = 356;
inline constexpr UINT kStoneOnOff = 359;
inline constexpr UINT kStoneVol = 360;
inline constexpr UINT kBgmTrack = 361;
inline constexpr UINT kBgmVolume = 362;
inline constexpr UINT kStoneFile = 363;
inline constexpr UINT kMusicPattern = 364;
inline constexpr UINT kTrackTitle = 371;
inline constexpr UINT kInsertCd = 539;

CString Text(UINT id);

}  // namespace sound_text
