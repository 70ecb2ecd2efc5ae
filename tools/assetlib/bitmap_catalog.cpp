#include "tools/assetlib/bitmap_catalog.h"

namespace assets {

const std::vector<BitmapEntry>& BitmapCatalog() {
  static const std::vector<BitmapEntry> entries = {
      {"BOARD01", 738, 618},
      {"TABLE2", 146, 180},
      {"BACKGROUND", 100, 100},
      {"RED01", 90, 45},
      {"BLACK01", 90, 45},
      {"DUBDICE", 68, 681},
      {"DICEWHITE", 102, 714},
      {"DICEBLACK", 102, 714},
      {"DICEANIMATIONWHITE", 204, 1224},
      {"DICEANIMATIONBLACK", 204, 1224},
      {"BEEN", 34, 17},
      {"RED_INDICATION", 135, 102},
      {"BLACK_INDICATION", 135, 104},
      {"DICEUSE", 70, 245},
      // Toolbar: eight 32 x 30 button images in 16 colours, stored with 8 bits
      // per pixel so that every reader of the program's bitmaps takes it.
      {"128", 256, 30, false},
      {"311", 640, 480},  // splash
  };
  return entries;
}

}  // namespace assets
