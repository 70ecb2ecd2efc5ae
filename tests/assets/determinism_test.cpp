// The generator makes the same bytes on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/common/test_environment.h"
#include "tools/assetlib/bitmap_catalog.h"
#include "tools/assetlib/bmp_file.h"

namespace {

namespace fs = std::filesystem;

TEST(AssetGenerator, SecondRunGivesTheSamePictures) {
  const fs::path out = testenv::FreshDir();
  const fs::path generator = fs::path(BG_BINARY_DIR) / "bin" / "assetgen";
  // The quotes keep paths with spaces in one piece for the shell. The run skips the sounds, since
  // only the pictures are compared below.
  const std::string command = "\"" + generator.string() + "\" \"" + out.string() + "\" --no-sounds";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const fs::path built = fs::path(BG_BINARY_DIR) / "res" / "generated";
  for (const assets::BitmapEntry& e : assets::BitmapCatalog()) {
    const fs::path name = fs::path("bitmaps") / (e.name + ".bmp");
    // Two failed reads could compare as equal, so the flags must also show that both files were
    // really read.
    bool a = false, b = false;
    EXPECT_EQ(assets::ReadWholeFile(out / name, &a), assets::ReadWholeFile(built / name, &b)) << name;
    EXPECT_TRUE(a && b) << name;
  }
}

}  // namespace
