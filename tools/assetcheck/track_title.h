#pragma once
// The title a music track is listed under: the text after "NAME=" in its full
// path without the last four characters (".wav"), or "Background Music <i>"
// by its list position when the path has no "NAME=".
#include <string>

namespace assetcheck {

std::string TrackTitle(const std::string& fullPath, int listIndex);

}  // namespace assetcheck
