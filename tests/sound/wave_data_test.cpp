/*
 * Builds small WAV files in memory, sound and damaged, writes each to disk and checks what
 * CWaveData makes of it. One table pairs file bytes with the expected outcome, and a parameterized
 * test runs each row through both ways of reading: loaded whole as an image and opened as a
 * stream. Both must agree on acceptance, format, data size and samples. A separate test covers
 * where they differ: an image read starts again at the first sample, while a stream read continues
 * from the last one until the data runs out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/wave_data.h"
#include "tests/common/test_support.h"
#include "tests/common/test_environment.h"
#include "tests/sound/support/wav_fixtures.h"

namespace {

using wavfix::Bytes;
using wavfix::Chunk;

// Gives consecutive byte values, so a sample's value tells its position: Fill(200, 1) runs from 1
// to 200. Values wrap after 255.
Bytes Fill(std::size_t n, std::uint8_t first) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(first + i);
  return b;
}

// The last argument is the length of the fmt body, the only difference between these two headers.
Bytes Fmt16() { return wavfix::FmtBody(1, 1, 22050, 16, 16); }
Bytes Fmt18() { return wavfix::FmtBody(1, 1, 22050, 16, 18); }

// The file cut after `keep` bytes.
Bytes Cut(Bytes b, std::size_t keep) {
  // The parameter is a copy, so the caller's bytes stay whole and can be cut again for another
  // row.
  b.resize(keep);
  return b;
}

// One row of the table. Rows with readable false put 0 in dataSize and first, which the test then
// never looks at; channels and bits need giving only when the file is not 16-bit mono.
struct Fixture {
  const char* name;
  Bytes file;
  bool readable;
  UINT dataSize;       // when readable
  std::uint8_t first;  // the first sample byte
  int channels = 1;
  int bits = 16;
};

std::vector<Fixture> Fixtures() {
  const Bytes data = Fill(200, 1);
  // The data chunk comes last here, so cutting the end removes samples only.
  const Bytes plain = wavfix::Riff("WAVE", {{"fmt ", Fmt16()}, {"data", data}});
  // Accepted sizes are whole frames. Cutting 51 bytes leaves 149 of 200, which rounds down to 148
  // for 2-byte frames; 202 bytes of 4-byte stereo frames give 200. A data size beyond the file is
  // limited to the bytes present: with data starting at offset 44, adding 0xFFFFFFF0 in 32 bits
  // would wrap to 28, so an end computed that way cannot be relied on. The 24-bit row has 198
  // bytes, exactly 66 frames, so its length cannot be the cause of the refusal.
  return {
      {"plain", plain, true, 200, 1},
      {"18-byte fmt", wavfix::Riff("WAVE", {{"fmt ", Fmt18()}, {"data", data}}), true, 200, 1},
      {"LIST before fmt", wavfix::Riff("WAVE", {{"LIST", Fill(10, 0xA0)}, {"fmt ", Fmt16()}, {"data", data}}), true, 200, 1},
      {"LIST between", wavfix::Riff("WAVE", {{"fmt ", Fmt16()}, {"LIST", Fill(12, 0xA0)}, {"data", data}}), true, 200, 1},
      {"data before fmt", wavfix::Riff("WAVE", {{"data", data}, {"fmt ", Fmt16()}}), true, 200, 1},
      {"trailing chunk", wavfix::Riff("WAVE", {{"fmt ", Fmt16()}, {"data", data}, {"junk", Bytes(30, 0xEE)}}), true, 200, 1},
      {"odd padding", wavfix::Riff("WAVE", {{"fmt ", Fmt16()}, {"LIST", Fill(3, 0xA0)}, {"data", data}}), true, 200, 1},
      {"odd fmt padding", wavfix::Riff("WAVE", {{"fmt ", wavfix::FmtBody(1, 1, 22050, 16, 17)}, {"data", data}}), true, 200, 1},
      {"missing data", wavfix::Riff("WAVE", {{"fmt ", Fmt16()}, {"LIST", data}}), false, 0, 0},
      {"missing fmt", wavfix::Riff("WAVE", {{"data", data}}), false, 0, 0},
      {"truncated data", Cut(plain, plain.size() - 50), true, 150, 1},
      {"truncated to half a frame", Cut(plain, plain.size() - 51), true, 148, 1},
      {"data of half a frame", wavfix::Riff("WAVE", {{"fmt ", Fmt16()}, {"data", Bytes(1, 7)}}), false, 0, 0},
      {"data larger than the file", wavfix::Riff("WAVE", {{"fmt ", Fmt16()}, {"data", data, 0xFFFFFFF0}}), true, 200, 1},
      {"RIFF larger than the file", wavfix::Riff("WAVE", {{"fmt ", Fmt16()}, {"data", data}}, 0x7FFFFFFF), true, 200, 1},
      {"fmt larger than the file", wavfix::Riff("WAVE", {{"fmt ", Fmt16(), 0xFFFF}, {"data", data}}), false, 0, 0},
      {"8-bit mono", wavfix::Riff("WAVE", {{"fmt ", wavfix::FmtBody(1, 1, 8000, 8, 16)}, {"data", data}}), true, 200, 1, 1, 8},
      {"16-bit stereo", wavfix::Riff("WAVE", {{"fmt ", wavfix::FmtBody(1, 2, 44100, 16, 16)}, {"data", data}}), true, 200, 1, 2, 16},
      {"stereo cut inside a frame", wavfix::Riff("WAVE", {{"fmt ", wavfix::FmtBody(1, 2, 44100, 16, 16)}, {"data", Fill(202, 1)}}), true, 200, 1, 2, 16},
      {"non-PCM", wavfix::Riff("WAVE", {{"fmt ", wavfix::FmtBody(3, 1, 44100, 32, 18)}, {"data", data}}), false, 0, 0},
      {"ADPCM tag", wavfix::Riff("WAVE", {{"fmt ", wavfix::FmtBody(2, 1, 22050, 16, 18)}, {"data", data}}), false, 0, 0},
      {"three channels", wavfix::Riff("WAVE", {{"fmt ", wavfix::FmtBody(1, 3, 22050, 16, 16)}, {"data", data}}), false, 0, 0},
      {"24 bits", wavfix::Riff("WAVE", {{"fmt ", wavfix::FmtBody(1, 1, 22050, 24, 16)}, {"data", Fill(198, 1)}}), false, 0, 0},
      {"block alignment wrong", wavfix::Riff("WAVE", {{"fmt ", wavfix::FmtBodyRaw(1, 2, 22050, 88200, 2, 16, 16)}, {"data", data}}), false, 0, 0},
      {"byte rate wrong", wavfix::Riff("WAVE", {{"fmt ", wavfix::FmtBodyRaw(1, 1, 22050, 0x7FFFFFFF, 2, 16, 16)}, {"data", data}}), false, 0, 0},
      {"rate zero", wavfix::Riff("WAVE", {{"fmt ", wavfix::FmtBodyRaw(1, 1, 0, 0, 2, 16, 16)}, {"data", data}}), false, 0, 0},
      {"fmt of 14 bytes", wavfix::Riff("WAVE", {{"fmt ", wavfix::FmtBody(1, 1, 22050, 16, 14)}, {"data", data}}), false, 0, 0},
      {"not WAVE", wavfix::Riff("AVI ", {{"fmt ", Fmt16()}, {"data", data}}), false, 0, 0},
      {"not RIFF", [] { Bytes b = wavfix::Riff("WAVE", {{"fmt ", Fmt16()}}); b[3] = 'X'; return b; }(), false, 0, 0},
      {"header only", Cut(plain, 12), false, 0, 0},
      {"empty", Bytes{}, false, 0, 0},
  };
}

class WaveReader : public ::testing::TestWithParam<Fixture> {};

TEST_P(WaveReader, ReadsOrRefusesTheFileAsAWholeAndAsAStream) {
  const Fixture& f = GetParam();
  const auto path = testenv::FreshDir() / "sound.wav";
  wavfix::WriteFile(path, f.file);

  CWaveData image;
  EXPECT_EQ(image.LoadFile(path.c_str()), f.readable ? TRUE : FALSE);
  CWaveData stream;
  EXPECT_EQ(stream.OpenStream(path.c_str()), f.readable ? TRUE : FALSE);
  // A refused file must not leave a stream open behind it.
  EXPECT_EQ(stream.IsStreamOpen(), f.readable ? TRUE : FALSE);
  if (!f.readable) {
    // The sevens are a marker: a failed GetFormat has to leave the caller's structure as it was.
    WAVEFORMATEX untouched{7, 7, 7, 7, 7, 7, 7};
    EXPECT_FALSE(image.GetFormat(&untouched));
    EXPECT_EQ(untouched.wFormatTag, 7);
    EXPECT_EQ(image.GetDataSize(), 0u);
    BYTE room[8];
    BYTE* dest = room;
    EXPECT_EQ(image.ReadData(&dest, 8), 0);
    EXPECT_EQ(stream.ReadData(&dest, 8), 0);
    return;
  }
  // Both objects go through identical checks; this reads the stream to its end, which the last
  // lines of the test depend on.
  for (CWaveData* wave : {&image, &stream}) {
    WAVEFORMATEX format{};
    ASSERT_TRUE(wave->GetFormat(&format));
    EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(format.nChannels, f.channels);
    EXPECT_EQ(format.wBitsPerSample, f.bits);
    EXPECT_EQ(format.cbSize, 0);
    EXPECT_EQ(wave->GetDataSize(), f.dataSize);
    // The 64 spare bytes let the request exceed the data, and the 0xCC fill shows where writing
    // stopped.
    std::vector<BYTE> room(f.dataSize + 64, 0xCC);
    BYTE* dest = room.data();
    EXPECT_EQ(wave->ReadData(&dest, f.dataSize + 64), static_cast<int>(f.dataSize));
    EXPECT_EQ(room[0], f.first);
    // With first 1 and 200 bytes the last sample is 200; for the file cut to 148 bytes it is 148.
    // A wrong start or length shifts this value.
    EXPECT_EQ(room[f.dataSize - 1], static_cast<BYTE>(f.first + f.dataSize - 1));
    EXPECT_EQ(room[f.dataSize], 0xCC);  // nothing past the data: no trailing chunk, no padding
  }
  // The loop used up the stream, so another read gives 0 bytes rather than starting over.
  BYTE more[4];
  BYTE* dest = more;
  EXPECT_EQ(stream.ReadData(&dest, 4), 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WaveReader, ::testing::ValuesIn(Fixtures()), testsupport::CaseName());

TEST(WaveData, AnImageGivesAtMostTheLimitAndAStreamReadsOnToItsEnd) {
  const auto path = testenv::FreshDir() / "sound.wav";
  wavfix::WriteFile(path, wavfix::Riff("WAVE", {{"fmt ", Fmt16()}, {"data", Fill(100, 1)}}));
  CWaveData image;
  ASSERT_TRUE(image.LoadFile(path.c_str()));
  BYTE room[100];
  BYTE* dest = room;
  EXPECT_EQ(image.ReadData(&dest, 40), 40);
  // The full 100 bytes after an earlier read of 40 show that an image keeps no read position. The
  // limit of 400 is larger than room, which holds only because the data is exactly 100 bytes.
  EXPECT_EQ(image.ReadData(&dest, 400), 100);
  // A null destination yields 0 bytes even though data is loaded.
  BYTE* none = nullptr;
  EXPECT_EQ(image.ReadData(&none, 40), 0);

  CWaveData stream;
  ASSERT_TRUE(stream.OpenStream(path.c_str()));
  EXPECT_EQ(stream.ReadData(&dest, 60), 60);
  EXPECT_EQ(room[0], 1);
  // 60 of the 100 bytes are gone, so 40 remain and the first of them is 1 + 60 = 61. Finding it in
  // room[0] also shows that the earlier reads did not move dest.
  EXPECT_EQ(stream.ReadData(&dest, 60), 40);
  EXPECT_EQ(room[0], 61);
  EXPECT_EQ(stream.ReadData(&dest, 60), 0);

  const auto other = testenv::FreshDir() / "other.wav";
  wavfix::WriteFile(other, wavfix::Riff("WAVE", {{"fmt ", wavfix::FmtBody(1, 2, 44100, 16, 16)}, {"data", Fill(8, 50)}}));
  ASSERT_TRUE(stream.OpenStream(other.c_str()));  // the first stream is closed first
  // The size is now that of the second file, two stereo frames of 4 bytes, with nothing carried
  // over from the first.
  EXPECT_EQ(stream.GetDataSize(), 8u);
  EXPECT_EQ(stream.ReadData(&dest, 60), 8);
  EXPECT_EQ(room[0], 50);
  EXPECT_TRUE(stream.CloseStream());
  // Closing succeeds once; with no stream open it reports FALSE, and the data size falls back to
  // 0.
  EXPECT_FALSE(stream.CloseStream());
  EXPECT_EQ(stream.GetDataSize(), 0u);
  EXPECT_FALSE(stream.OpenStream((testenv::FreshDir() / "missing.wav").c_str()));
  EXPECT_FALSE(stream.LoadResource(1, nullptr));
}

}  // namespace
