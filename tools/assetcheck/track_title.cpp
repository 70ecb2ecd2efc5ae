/*
 * Cuts a track's title out of its path purely by position.
 */
#include "tools/assetcheck/track_title.h"

namespace assetcheck {

std::string TrackTitle(const std::string& path, int listIndex) {
  const std::size_t p = path.find("NAME=");
  if (p == std::string::npos) return "Background Music " + std::to_string(listIndex);
  // Nine is "NAME=" plus the extension: "BGM1 NAME=Sea.wav" gives 17 - 5 - 9 = 3. Signed, so short
  // paths go negative instead of wrapping.
  const long count = long(path.size()) - long(p) - 9;
  if (count <= 0) return "";
  return path.substr(p + 5, std::size_t(count));
}

}  // namespace assetcheck
