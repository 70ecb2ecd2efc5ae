#pragma once
// Every picture the program loads, by resource name, with its size.
#include <string>
#include <vector>

namespace assets {

struct BitmapEntry {
  std::string name;  // resource name; the file is <name>.bmp
  int width = 0;
  int height = 0;
  bool boardTable = true;  // the board's 256 colours; otherwise the standard 16
};

const std::vector<BitmapEntry>& BitmapCatalog();

// Sound files beside the program.
inline constexpr const char* kDieSound1 = "DIE01.wav";
inline constexpr const char* kDieSound2 = "DIE02.wav";
inline constexpr const char* kCheckerSound = "stone.wav";

}  // namespace assets
