// Each kind of fault, planted in a small file, is caught.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/common/test_environment.h"
#include "tools/assetcheck/bitmap_checks.h"
#include "tools/assetcheck/sound_checks.h"
#include "tools/assetcheck/track_title.h"
#include "tools/assetlib/bmp_file.h"
#include "tools/assetlib/byte_io.h"
#include "tools/assetlib/palette.h"
#include "tools/assetlib/wav_file.h"

namespace {

namespace fs = std::filesystem;
using assetcheck::Findings;
using assetcheck::HasRule;
using assets::IndexedImage;

const fs::path kBitmaps = fs::path(BG_BINARY_DIR) / "res" / "generated" / "bitmaps";

// Fills the whole picture with one index and copies in the board's colour table, so a test only
// has to change the pixels or table entries it is about.
IndexedImage BoardTableImage(int w, int h, std::uint8_t fill) {
  IndexedImage im(w, h, fill);
  const auto& t = assets::BoardColourTable();
  im.table.assign(t.begin(), t.end());
  return im;
}

// Writes the picture to a fresh folder and reads it back, as the checker reads files.
IndexedImage ThroughFile(const IndexedImage& im) {
  const fs::path path = testenv::FreshDir() / "fixture.bmp";
  EXPECT_TRUE(assets::WriteBmp(path, im));
  // A failed write or read is recorded with EXPECT, which does not stop the test: the caller goes
  // on with whatever image the result holds.
  const assets::BmpReadResult r = assets::ReadBmp(path);
  EXPECT_TRUE(r.ok) << r.error;
  return r.image;
}

// A 4 x 2 sprite: image in columns 0..1, mask in columns 2..3.
IndexedImage SmallSprite() {
  // The two halves pair up by a shift of 2 columns. The image pixel (0, 1) has its mask at (2, 1),
  // the one open spot with 255, so it must stay 0. The other three image pixels lie over mask 0,
  // inside the shape, so they must not be 0.
  IndexedImage im = BoardTableImage(4, 2, 0);
  im.at(0, 0) = 40;
  im.at(1, 0) = 41;
  im.at(0, 1) = 0;
  im.at(1, 1) = 42;
  im.at(2, 0) = 0;
  im.at(3, 0) = 0;
  im.at(2, 1) = 255;
  im.at(3, 1) = 0;
  return im;
}

TEST(AssetFaults, SpriteRulesCatchEachFault) {
  struct Case {
    const char* what;
    int x, y;
    std::uint8_t value;
    const char* rule;  // nullptr: no finding
  };
  // x counts across both halves, so the last case changes the mask and the others the image. The
  // first case writes back the 40 already at (0, 0) and so tests the unchanged sprite.
  const Case cases[] = {
      {"the sound sprite", 0, 0, 40, nullptr},
      {"an image pixel where the mask is open", 0, 1, 43, "image-outside-mask"},
      {"index 0 inside the shape", 1, 0, 0, "black-inside-shape"},
      {"a mask holding 254", 2, 1, 254, "mask-binary"},
  };
  for (const Case& c : cases) {
    IndexedImage im = SmallSprite();
    im.at(c.x, c.y) = c.value;
    im = ThroughFile(im);
    // Image and mask share one picture, so im is passed twice below, with rectangles given as x,
    // y, width, height. The findings of both checks are joined: the unchanged sprite must pass
    // both, while a planted fault may be reported by either.
    Findings f = assetcheck::CheckBinaryMask("fixture", im, {2, 0, 2, 2});
    const Findings g = assetcheck::CheckImageInMask("fixture", im, {0, 0, 2, 2}, im, {2, 0, 2, 2});
    f.insert(f.end(), g.begin(), g.end());
    if (c.rule == nullptr) {
      EXPECT_TRUE(f.empty()) << c.what << "\n" << assetcheck::Describe(f);
    } else {
      EXPECT_TRUE(HasRule(f, c.rule)) << c.what << "\n" << assetcheck::Describe(f);
    }
  }
}

TEST(AssetFaults, PicturesTooSmallForTheirLayoutAreRefused) {
  // 10 x 10 pixels hold neither a 102 pixel die face nor a 68 pixel cube face, and the mask
  // rectangle starts at x 45, outside the picture. Each check has to answer with a finding about
  // the size.
  const IndexedImage tiny = BoardTableImage(10, 10, 20);
  EXPECT_TRUE(HasRule(assetcheck::CheckDiceFaces("fixture", tiny, 102), "bmp-size"));
  EXPECT_TRUE(HasRule(assetcheck::CheckCubeFaces("fixture", tiny, 68), "bmp-size"));
  EXPECT_TRUE(HasRule(assetcheck::CheckBoardLayout("fixture", tiny), "bmp-size"));
  EXPECT_TRUE(HasRule(assetcheck::CheckBinaryMask("fixture", tiny, {45, 0, 45, 45}), "bmp-size"));
}

TEST(AssetFaults, MalformedBitmapFilesAreRefused) {
  const std::vector<std::uint8_t> good = assets::EncodeBmp(BoardTableImage(5, 3, 20));
  // The untouched bytes must decode, or the refusals below would prove nothing about the changed
  // byte.
  ASSERT_TRUE(assets::DecodeBmp(good).ok);
  struct Case {
    const char* what;
    std::size_t offset;
    std::uint8_t value;
  };
  // Each case overwrites one byte, for the numbers the low byte of a little-endian field. Offset
  // 18 turns the width 5 into 200, so 3 rows would need 600 bytes where the file has 24, each row
  // of 5 being padded to 8.
  const Case cases[] = {
      {"not BM", 0, 'X'}, {"24 bits per pixel", 28, 24}, {"compressed", 30, 1},
      {"header size", 14, 12}, {"width beyond the data", 18, 200},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bad = good;
    bad[c.offset] = c.value;
    const assets::BmpReadResult r = assets::DecodeBmp(bad);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
  }
  std::vector<std::uint8_t> cut = good;
  // 7 bytes are less than one padded row of 8, so the data ends inside the last row stored; a
  // reader that counted only whole rows begun would miss it.
  cut.resize(cut.size() - 7);
  EXPECT_FALSE(assets::DecodeBmp(cut).ok);
}

TEST(AssetFaults, WrongStaticColourIsCaught) {
  IndexedImage im = BoardTableImage(2, 2, 20);
  EXPECT_TRUE(assetcheck::CheckStaticEntries("fixture", ThroughFile(im)).empty());
  // Entry 7 of the Windows static colours is 192, 192, 192, so a difference of one in a single
  // channel must already be reported.
  im.table[7] = {192, 192, 193};
  EXPECT_TRUE(HasRule(assetcheck::CheckStaticEntries("fixture", ThroughFile(im)), "table-static"));
}

TEST(AssetFaults, FacesStripFaultsAreCaught) {
  const assets::BmpReadResult real = assets::ReadBmp(kBitmaps / "DICEWHITE.bmp");
  ASSERT_TRUE(real.ok) << real.error;
  // The generated strip must pass unchanged, so that a finding below comes from the planted
  // change.
  EXPECT_TRUE(assetcheck::CheckDiceFaces("DICEWHITE", real.image, 102).empty());

  // The six faces take 6 * 102 = 612 rows, so row 612 is the first one below them. One changed
  // pixel there must be enough.
  IndexedImage guard = real.image;
  guard.at(50, 612) = 0;  // the mask's first row must stay transparent
  EXPECT_TRUE(HasRule(assetcheck::CheckDiceFaces("fixture", ThroughFile(guard), 102), "guard-rows"));

  IndexedImage swapped = real.image;  // faces 2 and 5 exchanged
  // Faces stand one below the other, and face n starts at row (n - 1) * 102: face 2 at 102, face 5
  // at 408. Only columns 0 to 101 are exchanged.
  for (int y = 0; y < 102; ++y)
    for (int x = 0; x < 102; ++x) std::swap(swapped.at(x, 102 + y), swapped.at(x, 4 * 102 + y));
  EXPECT_TRUE(HasRule(assetcheck::CheckDiceFaces("fixture", ThroughFile(swapped), 102), "dice-faces-order"));
}

TEST(AssetFaults, CubeFacesOutOfOrderAreCaught) {
  const assets::BmpReadResult real = assets::ReadBmp(kBitmaps / "DUBDICE.bmp");
  ASSERT_TRUE(real.ok) << real.error;
  EXPECT_TRUE(assetcheck::CheckCubeFaces("DUBDICE", real.image, 68).empty());
  // Faces are counted from 0 here, and each pair is exchanged in a new copy of the good picture.
  // For {0, 2}, rows 0 to 67 change places with rows 136 to 203.
  for (const auto& [a, b] : {std::pair{0, 2}, std::pair{4, 6}, std::pair{1, 5}}) {
    IndexedImage swapped = real.image;
    for (int y = 0; y < 68; ++y)
      for (int x = 0; x < 68; ++x) std::swap(swapped.at(x, 68 * a + y), swapped.at(x, 68 * b + y));
    EXPECT_TRUE(HasRule(assetcheck::CheckCubeFaces("fixture", swapped, 68), "cube-faces-order")) << a << " " << b;
  }
}

TEST(AssetFaults, BoardWithSeamsOrMisplacedPointsIsCaught) {
  const assets::BmpReadResult real = assets::ReadBmp(kBitmaps / "BOARD01.bmp");
  ASSERT_TRUE(real.ok) << real.error;
  EXPECT_TRUE(assetcheck::CheckBoardLayout("BOARD01", real.image).empty());

  IndexedImage seam = real.image;  // a joint drawn across the rim
  for (int y = 0; y < 23; ++y)
    for (int x = 344; x < 348; ++x) seam.at(x, y) = assets::RampOf(assets::Ramp::Shadow).first;
  EXPECT_TRUE(HasRule(assetcheck::CheckBoardLayout("fixture", seam), "border-rows"));

  IndexedImage shifted = real.image;  // the first point moved 4 px to the right
  // x runs from right to left so that each source pixel is read before it is overwritten: column
  // 120 takes 116, and at the end column 80 takes 76. Run the other way, columns 76 to 79 would
  // repeat across the whole span.
  for (int y = 23; y < 300; ++y)
    for (int x = 120; x >= 80; --x) shifted.at(x, y) = shifted.at(x - 4, y);
  EXPECT_TRUE(HasRule(assetcheck::CheckBoardLayout("fixture", shifted), "point-centred"));

  IndexedImage stray = real.image;  // point colour where a die stands
  // A single pixel of the wrong colour group has to be enough for the finding.
  stray.at(150, 300) = assets::RampOf(assets::Ramp::Green).first;
  EXPECT_TRUE(HasRule(assetcheck::CheckBoardLayout("fixture", stray), "plain-zones"));
}

std::vector<std::uint8_t> SixteenByteFmtWav() {
  // The common 16-byte "fmt " form: the game's reader would take two bytes of
  // the next chunk as the extra size.
  std::vector<std::uint8_t> b;
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(t[i]));
  };
  const std::uint32_t frames = 44100 / 8;
  tag("RIFF");
  // The RIFF size counts what follows it: 4 for WAVE, 24 for the fmt chunk with its header, 8 for
  // the data header and 2 bytes per frame. With 5512 frames that is 36 + 11024 = 11060.
  assets::PutU32(b, 4 + 24 + 8 + frames * 2);
  tag("WAVE");
  tag("fmt ");
  assets::PutU32(b, 16);
  assets::PutU16(b, 1);
  assets::PutU16(b, 1);
  assets::PutU32(b, 44100);
  assets::PutU32(b, 88200);
  assets::PutU16(b, 2);
  assets::PutU16(b, 16);
  tag("data");
  assets::PutU32(b, frames * 2);
  // A square wave with a period of 40 frames and a height of 9000. The first 11 and the last 10
  // frames are 0, so the sound starts and ends in silence.
  for (std::uint32_t i = 0; i < frames; ++i) assets::PutU16(b, std::uint16_t(std::int16_t((i % 40 < 20 ? 1 : -1) * (i < frames - 10 && i > 10 ? 9000 : 0))));
  return b;
}

// Makes a square wave that changes sign every 25 frames, which is 882 Hz, with the same value in
// each channel of a frame. The factor fade climbs from 0 over the first 400 frames and falls back
// to 0 over the last 400. The level is a share of full scale: 0.4 gives a peak of 13106.
std::vector<std::int16_t> Tone(double seconds, int channels, double level) {
  std::vector<std::int16_t> s;
  const int frames = int(seconds * 44100);
  for (int i = 0; i < frames; ++i) {
    const double fade = std::min({1.0, i / 400.0, (frames - 1 - i) / 400.0});
    const double v = level * 32767 * fade * ((i / 25) % 2 ? 1 : -1);
    for (int c = 0; c < channels; ++c) s.push_back(std::int16_t(v));
  }
  return s;
}

TEST(AssetFaults, WavFaultsAreCaught) {
  const fs::path dir = testenv::FreshDir();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    assetcheck::SoundKind kind;
    const char* rule;
  };
  std::vector<std::uint8_t> truncated = assets::EncodeWav(1, Tone(0.15, 1, 0.4));
  // The sizes in the header stay as they were, so they now promise 100 bytes more than the file
  // has.
  truncated.resize(truncated.size() - 100);
  // The first case is the measure for the others: a mono dice sound of 0.15 s at level 0.4 gives
  // no finding. The length and level cases for dice then change one of these values each, to 0.6 s
  // or to 0.9.
  const Case cases[] = {
      {"a sound dice file", assets::EncodeWav(1, Tone(0.15, 1, 0.4)), assetcheck::SoundKind::Dice, nullptr},
      {"a 16-byte fmt chunk", SixteenByteFmtWav(), assetcheck::SoundKind::Dice, "wav-fmt"},
      {"a file cut short", truncated, assetcheck::SoundKind::Dice, "wav-structure"},
      {"dice sound too long", assets::EncodeWav(1, Tone(0.6, 1, 0.4)), assetcheck::SoundKind::Dice, "wav-length"},
      {"dice sound too loud", assets::EncodeWav(1, Tone(0.15, 1, 0.9)), assetcheck::SoundKind::Dice, "wav-level"},
      {"checker sound in stereo", assets::EncodeWav(2, Tone(0.1, 2, 0.4)), assetcheck::SoundKind::Checker, "wav-fmt"},
      {"music shorter than a minute", assets::EncodeWav(2, Tone(20, 2, 0.3)), assetcheck::SoundKind::Music, "wav-length"},
  };
  for (const Case& c : cases) {
    const fs::path path = dir / "fixture.wav";
    ASSERT_TRUE(assets::WriteWholeFile(path, c.bytes));
    const Findings f = assetcheck::CheckWavFile(path, c.kind);
    if (c.rule == nullptr) {
      EXPECT_TRUE(f.empty()) << c.what << "\n" << assetcheck::Describe(f);
    } else {
      EXPECT_TRUE(HasRule(f, c.rule)) << c.what << "\n" << assetcheck::Describe(f);
    }
  }
}

TEST(AssetFaults, SoundsWithoutSamplesDecodeAndEncode) {
  // A data chunk of no bytes after an odd-sized chunk, as a fuzzer made it.
  const std::vector<std::uint8_t> emptyData = {
      0x52, 0x49, 0x46, 0x46, 0x3a, 0x00, 0x00, 0x00, 0x57, 0x41, 0x56, 0x45, 0x66, 0x6d, 0x74, 0x20, 0x12,
      0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x44, 0xac, 0x00, 0x00, 0x88, 0x58, 0x01, 0x00, 0x02, 0x00,
      0x10, 0x00, 0x00, 0x00, 0x4c, 0x49, 0x53, 0x54, 0x05, 0x00, 0x00, 0x00, 0x49, 0x4e, 0x46, 0x4f, 0x78,
      0x00, 0x64, 0x61, 0x74, 0x61, 0x00, 0x00, 0x00, 0x00, 0x07, 0x06, 0x08, 0x00, 0x09, 0x00};
  const assets::WavInfo w = assets::DecodeWav(emptyData);
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_TRUE(w.samples.empty());
  const std::vector<std::uint8_t> encoded = assets::EncodeWav(1, {});
  // An empty sound is the header alone: 12 bytes for RIFF and WAVE, 8 + 18 for the fmt chunk with
  // its extra size field, and 8 for the data header.
  EXPECT_EQ(encoded.size(), 46u);
  const assets::WavInfo again = assets::DecodeWav(encoded);
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.dataSize, 0u);
  EXPECT_TRUE(again.samples.empty());
}

TEST(AssetFaults, MissingOrUntitledTracksAreCaught) {
  const fs::path dir = testenv::FreshDir();
  for (const char* n : {"DIE01.wav", "DIE02.wav"}) assets::WriteWav(dir / n, 1, Tone(0.15, 1, 0.4));
  assets::WriteWav(dir / "stone.wav", 1, Tone(0.1, 1, 0.5));
  // Both tracks last 61 seconds, over the minute that music needs, so their length is not the
  // fault. BGM02 has no NAME= part, and two tracks do not make the full set; one pass over the
  // folder must report both.
  assets::WriteWav(dir / "BGM01 NAME=Harbour.wav", 2, Tone(61, 2, 0.2));
  assets::WriteWav(dir / "BGM02.wav", 2, Tone(61, 2, 0.2));
  const Findings f = assetcheck::CheckSoundFolder(dir);
  EXPECT_TRUE(HasRule(f, "music-tracks")) << assetcheck::Describe(f);
  EXPECT_TRUE(HasRule(f, "music-title")) << assetcheck::Describe(f);
}

TEST(TrackTitle, FollowsTheNameRule) {
  struct Case {
    const char* path;
    int index;
    const char* title;
  };
  // The title is the text after NAME= without the .wav ending. An empty text stays an empty title,
  // and only a name without NAME= falls back to the numbered default. The match is case-sensitive,
  // so name=Quiet gets the default too.
  const Case cases[] = {
      {"BGM01 NAME=Harbour.wav", 1, "Harbour"},
      {"../Sounds/BGM02 NAME=Walnut Grove.wav", 2, "Walnut Grove"},
      {"../Sounds/BGM03.wav", 3, "Background Music 3"},
      {"../Sounds/BGM04 NAME=.wav", 4, ""},
      {"NAME=", 1, ""},
      {"../Sounds/BGM05 name=Quiet.wav", 5, "Background Music 5"},
  };
  for (const Case& c : cases) EXPECT_EQ(assetcheck::TrackTitle(c.path, c.index), c.title) << c.path;
}

}  // namespace
