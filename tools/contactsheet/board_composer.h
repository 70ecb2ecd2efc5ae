#pragma once
// Composes the board as the game will draw it at a given size: the size-0
// bitmaps cut and stretched by nearest neighbour, sprites drawn through their
// masks with AND and OR on palette indexes.
#include <filesystem>
#include <map>
#include <string>

#include "tools/assetlib/indexed_image.h"
#include "tools/assetlib/stretch.h"

namespace contactsheet {

struct Bitmaps {
  std::map<std::string, assets::IndexedImage> byName;
  bool Load(const std::filesystem::path& dir, std::string* error);
  const assets::IndexedImage& operator[](const std::string& name) const { return byName.at(name); }
};

// A window-like picture: background, board at (40, 40), tray, cube, arrows,
// markers, dice, checkers in a sample position and two badges.
assets::IndexedImage ComposeBoard(const Bitmaps& b, int sizeIndex, assets::Sampling sampling, int variant);

}  // namespace contactsheet
