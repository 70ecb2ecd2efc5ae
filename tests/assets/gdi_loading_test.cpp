// The game's own bitmap loader takes every generated picture at its size.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "tools/assetlib/bitmap_catalog.h"

namespace {

TEST(GeneratedAssets, TheGameLoadsEveryBitmapByItsName) {
  for (const assets::BitmapEntry& e : assets::BitmapCatalog()) {
    const bool numbered = e.name == "128" || e.name == "311";
    // The two numbered pictures are looked up by integer resource id, the others by string. The
    // string pointer belongs to the catalogue entry, which outlives the call.
    LPCSTR name = numbered ? MAKEINTRESOURCE(std::stoi(e.name)) : e.name.c_str();
    HBITMAP b = static_cast<HBITMAP>(LoadImageA(nullptr, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(b, nullptr) << e.name;
    DIBSECTION ds{};
    // GetObject fills a whole DIBSECTION only for a DIB section, hence LR_CREATEDIBSECTION above.
    ASSERT_EQ(GetObject(b, sizeof ds, &ds), static_cast<int>(sizeof ds)) << e.name;
    EXPECT_EQ(ds.dsBm.bmWidth, e.width) << e.name;
    EXPECT_EQ(ds.dsBm.bmHeight, e.height) << e.name;
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 8) << e.name;
    DeleteObject(b);
  }
}

}  // namespace
