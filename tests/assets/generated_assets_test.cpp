// The files the build generated keep every rule, and the pictures are reachable
// as Qt resources.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <filesystem>

#include "res/bitmap_resources.h"
#include "tools/assetcheck/bitmap_checks.h"
#include "tools/assetcheck/sound_checks.h"
#include "tools/assetlib/bitmap_catalog.h"

namespace {

const std::filesystem::path kGenerated = std::filesystem::path(BG_BINARY_DIR) / "res" / "generated";

TEST(GeneratedAssets, BitmapsKeepEveryRule) {
  // The check returns its findings instead of stopping at a failure, so a broken build prints them
  // together through Describe.
  const assetcheck::Findings f = assetcheck::CheckBitmapFolder(kGenerated / "bitmaps");
  EXPECT_TRUE(f.empty()) << assetcheck::Describe(f);
}

TEST(GeneratedAssets, SoundsBesideTheProgramKeepEveryRule) {
  const assetcheck::Findings f = assetcheck::CheckSoundFolder(std::filesystem::path(BG_BINARY_DIR) / "Sounds");
  EXPECT_TRUE(f.empty()) << assetcheck::Describe(f);
}

TEST(GeneratedAssets, EveryBitmapIsAResourceQtCanRead) {
  // The pictures must be registered before the first path starting with ":/" is opened.
  res::InitBitmapResources();
  for (const assets::BitmapEntry& e : assets::BitmapCatalog()) {
    const QString path = QString::fromStdString(":/bitmaps/" + e.name + ".bmp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << e.name;
    // Naming the format makes Qt use its BMP reader. A picture it cannot decode gives a null
    // image, whose size of 0 x 0 fails the comparison below.
    const QImage image = QImage::fromData(file.readAll(), "BMP");
    EXPECT_EQ(image.size(), QSize(e.width, e.height)) << e.name;
  }
  const QImage icon(":/icons/128.png");
  EXPECT_FALSE(icon.isNull());
  // The icon has to keep its transparency, so loading alone is not enough.
  EXPECT_TRUE(icon.hasAlphaChannel());
}

}  // namespace
