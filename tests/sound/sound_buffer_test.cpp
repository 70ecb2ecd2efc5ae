/*
 * Drives CSoundBuffer on a fake device: a test moves the play cursor by hand, then looks at what
 * the slot locked, wrote and set. A stream keeps a ring of up to three seconds; UpdateStream
 * overwrites the part played since the last call with the next track bytes, then with silence once
 * the data is used up. The stream counts as finished when more than a ring of silence was written.
 * Static sounds are loaded whole instead, rewound on Reset and restored from their file when lost.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sound/sound_buffer.h"
#include "tests/common/test_environment.h"
#include "tests/sound/support/fake_device.h"
#include "tests/sound/support/wav_fixtures.h"

namespace {

using fakeds::FakeBuffer;
using wavfix::Bytes;

// The bytes run from 1 to 100 and start over, so they never equal 0x80 or 0, the silence of 8 and
// 16 bits, or the 0xEE of the trailing chunk.
Bytes Numbered(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(1 + i % 100);
  return b;
}

class Stream : public ::testing::Test {
 protected:
  // An 8-bit mono track: 3 seconds at this rate are 3 * rate bytes.
  FakeBuffer* Load(int rate, std::size_t dataBytes, int bits = 8, const std::vector<wavfix::Chunk>& after = {}) {
    std::vector<wavfix::Chunk> chunks = {{"fmt ", wavfix::FmtBody(1, 1, rate, bits, 16)}, {"data", Numbered(dataBytes)}};
    chunks.insert(chunks.end(), after.begin(), after.end());
    const auto path = testenv::FreshDir() / "track.wav";
    wavfix::WriteFile(path, wavfix::Riff("WAVE", chunks));
    EXPECT_TRUE(slot_.LoadStream(path.c_str(), &device_));
    return device_.Last();
  }

  // The mixer plays n bytes, then the timer's tick comes.
  void Tick(FakeBuffer* b, DWORD n) {
    b->Advance(n);
    EXPECT_TRUE(slot_.UpdateStream());
  }

  fakeds::FakeDevice device_;
  CSoundBuffer slot_;
};

// The ring is the smaller of the data and three seconds at the format's declared byte rate, cut to
// whole frames: 3 * 176400 = 529200, and 1002 bytes in frames of 4 give 1000. Data of 2 or 0 bytes
// still gets the minimum of 4. A declared rate of 0x7FFFFFFF passes the upper limit, and
// 0x0FFFFFFF cut to frames of 4 is 0x0FFFFFFC.
TEST(RingSize, ThreeSecondsAtMostTheDataInWholeFramesWithinTheDeviceLimits) {
  auto format = [](int channels, int rate, int bits, DWORD avg = 0) {
    const WORD align = static_cast<WORD>(channels * bits / 8);
    return WAVEFORMATEX{WAVE_FORMAT_PCM, static_cast<WORD>(channels), static_cast<DWORD>(rate),
                        avg != 0 ? avg : static_cast<DWORD>(rate * align), align, static_cast<WORD>(bits), 0};
  };
  struct Case {
    WAVEFORMATEX format;
    UINT data;
    UINT ring;
  } cases[] = {
      {format(2, 44100, 16), 60 * 176400, 529200},
      {format(2, 44100, 16), 176400, 176400},
      {format(1, 22050, 8), 2, 4},
      {format(1, 22050, 8), 0, 4},
      {format(2, 44100, 16), 1002, 1000},
      {format(2, 44100, 16, 0x7FFFFFFF), 0xFFFFFFF0u, 0x0FFFFFFC},
      {format(1, 22050, 16, 0x60000000), 1000, 1000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSoundBuffer::RingSizeFor(c.format, c.data), c.ring) << c.data;
  }
}

TEST_F(Stream, TheFirstFillHoldsTheTrackStartAndNothingPlaysYet) {
  FakeBuffer* b = Load(400, 1000);
  ASSERT_NE(b, nullptr);
  // Three seconds are 1200 bytes here, so the ring is the data's 1000 and the first fill takes
  // them all; the write offset has come round to 0.
  EXPECT_EQ(slot_.RingSize(), 1000u);
  EXPECT_EQ(b->flags, DSBCAPS_STICKYFOCUS | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN);
  EXPECT_EQ(b->data, Numbered(1000));
  EXPECT_EQ(slot_.WriteOffset(), 0u);
  EXPECT_FALSE(b->playing);
  EXPECT_FALSE(slot_.IsFinished());
  EXPECT_EQ(b->positions, std::vector<DWORD>{0});
}

TEST_F(Stream, EachRefillWritesWhatWasPlayedAndOnlyMoreThanARingOfSilenceFinishes) {
  FakeBuffer* b = Load(400, 1000);
  ASSERT_TRUE(slot_.Play(TRUE));
  // The ring already holds the whole track, so each refill is silence alone. After 400 + 400 + 200
  // bytes the silence equals the ring, which is not enough; the next 200 make 1200 > 1000 and
  // finish it.
  struct Step {
    DWORD played;
    UINT write, silence;
    bool finished;
  } steps[] = {{400, 400, 400, false}, {400, 800, 800, false}, {200, 0, 1000, false}, {200, 200, 1200, true}};
  for (const Step& s : steps) {
    Tick(b, s.played);
    EXPECT_EQ(slot_.WriteOffset(), s.write);
    EXPECT_EQ(slot_.SilenceWritten(), s.silence);
    EXPECT_EQ(slot_.IsFinished(), s.finished ? TRUE : FALSE) << s.silence;
  }
  EXPECT_TRUE(std::all_of(b->data.begin(), b->data.end(), [](BYTE v) { return v == 0x80; }));
}

TEST_F(Stream, ARefillAcrossTheEndLocksTwoPartsAndNothingWhenNothingWasPlayed) {
  FakeBuffer* b = Load(400, 4000);  // a ring of 1200 bytes of a longer track
  ASSERT_EQ(slot_.RingSize(), 1200u);
  ASSERT_TRUE(slot_.Play(TRUE));
  // This refill puts track bytes 1200 to 2299 at ring offsets 0 to 1099, so the next read starts
  // at 2300.
  Tick(b, 1100);
  const std::size_t locks = b->locks.size();
  Tick(b, 0);
  EXPECT_EQ(b->locks.size(), locks);  // W = P: nothing written
  Tick(b, 200);  // W = 1100, P = 100
  const FakeBuffer::LockCall last = b->locks.back();
  EXPECT_EQ(last.offset, 1100u);
  EXPECT_EQ(last.first, 100u);
  EXPECT_EQ(last.second, 100u);
  EXPECT_EQ(slot_.WriteOffset(), 100u);
  // The ring holds the track's bytes 2300..2499 where 1100..1299 were.
  EXPECT_EQ(b->data[1100], Numbered(4000)[2300]);
  EXPECT_EQ(b->data[99], Numbered(4000)[2499]);
  EXPECT_EQ(slot_.SilenceWritten(), 0u);
}

TEST_F(Stream, TheTrackEndingInsideARefillIsFollowedBySilenceInTheSameRefill) {
  FakeBuffer* b = Load(300, 1500);  // ring 900
  ASSERT_EQ(slot_.RingSize(), 900u);
  ASSERT_TRUE(slot_.Play(TRUE));
  // The first fill left 600 bytes of the track: they go to offsets 0 to 599, and silence takes the
  // other 100 of the 700.
  Tick(b, 700);
  EXPECT_EQ(slot_.SilenceWritten(), 100u);
  EXPECT_EQ(b->data[599], Numbered(1500)[1499]);
  EXPECT_EQ(b->data[600], 0x80);
  EXPECT_EQ(b->data[699], 0x80);
}

TEST_F(Stream, SixteenBitSilenceIsZeroAndATrailingChunkIsNeverPlayed) {
  FakeBuffer* b = Load(200, 1000, 16, {{"junk", Bytes(400, 0xEE)}});  // ring 1000 of 1000 bytes
  ASSERT_TRUE(slot_.Play(TRUE));
  // All the data is in the ring already, so reading on would bring in the junk chunk's bytes.
  Tick(b, 600);
  EXPECT_EQ(slot_.SilenceByte(), 0);
  EXPECT_TRUE(std::none_of(b->data.begin(), b->data.end(), [](BYTE v) { return v == 0xEE; }));
  EXPECT_TRUE(std::all_of(b->data.begin(), b->data.begin() + 600, [](BYTE v) { return v == 0; }));
}

TEST_F(Stream, AShortClipThatLapsTheRingBetweenTicksIsCountedAsPlayed) {
  FakeBuffer* b = Load(8000, 800);  // a tenth of a second, a ring of 800 bytes
  ASSERT_TRUE(slot_.Play(TRUE));
  Tick(b, 1600);  // two laps: the cursor is back where it was
  // Two laps count as one full ring of 800; the next tick makes it 1600, more than the ring, which
  // finishes the clip.
  EXPECT_EQ(slot_.SilenceWritten(), 800u);
  Tick(b, 1600);
  EXPECT_TRUE(slot_.IsFinished());
}

TEST_F(Stream, APausedStreamIsNotRefilledAndNeverFinishes) {
  FakeBuffer* b = Load(400, 1000);
  ASSERT_TRUE(slot_.Play(TRUE));
  ASSERT_TRUE(slot_.Stop());
  // A stopped sound's cursor stands still, and that must not be taken for a full lap.
  for (int i = 0; i < 5; ++i) Tick(b, 0);
  EXPECT_EQ(slot_.SilenceWritten(), 0u);
  EXPECT_FALSE(slot_.IsFinished());
}

TEST_F(Stream, TheVolumeGoesToTheDeviceOnceEachTickClampedButKeptAsAsked) {
  FakeBuffer* b = Load(400, 4000);
  ASSERT_TRUE(slot_.SetVolume(500));
  EXPECT_EQ(b->volumes, std::vector<LONG>{0});
  EXPECT_EQ(slot_.GetVolume(), 0);
  b->volumes.clear();
  // One write to the device comes from SetVolume itself and one from each tick.
  ASSERT_TRUE(slot_.SetVolume(-12000));
  Tick(b, 0);
  Tick(b, 0);
  // No mute goes before a level: it would be heard as a dip.
  EXPECT_EQ(b->volumes, (std::vector<LONG>{-10000, -10000, -10000}));
  b->volumes.clear();
  slot_.SetVolume(-1500);
  Tick(b, 0);
  EXPECT_EQ(b->volumes, (std::vector<LONG>{-1500, -1500}));
}

TEST_F(Stream, AResetFadesALoopingSoundOutAndGivesItsVolumeBack) {
  FakeBuffer* b = Load(400, 4000);
  slot_.SetVolume(-2000);
  slot_.Play(TRUE);
  b->volumes.clear();
  ASSERT_TRUE(slot_.Reset());
  std::vector<LONG> expected;
  // Steps of 250 down from -2000 reach the floor at step 32, -2000 - 8000 = -10000, and stay
  // there. The last entry gives the old volume back, or the next Play would be silent.
  for (int step = 1; step <= 40; ++step) expected.push_back(std::max(-2000 - 250 * step, -10000));
  expected.push_back(-2000);
  EXPECT_EQ(b->volumes, expected);
  EXPECT_EQ(expected[31], -10000);
  EXPECT_EQ(expected[30], -9750);
  EXPECT_FALSE(b->playing);
  EXPECT_TRUE(slot_.IsFinished());
  EXPECT_EQ(b->positions, std::vector<DWORD>{0});  // not rewound
  slot_.Play(TRUE);
  EXPECT_FALSE(slot_.IsFinished());
}

TEST(StaticSound, LoadsWholeRewindsOnResetAndIsRestoredFromItsFileWhenLost) {
  const auto path = testenv::FreshDir() / "click.wav";
  wavfix::WriteFile(path, wavfix::Wav(1, 22050, 16, Numbered(300)));
  fakeds::FakeDevice device;
  CSoundBuffer slot;
  ASSERT_TRUE(slot.LoadFromFile(path.c_str(), &device));
  FakeBuffer* b = device.Last();
  EXPECT_EQ(b->flags, 0xE2u);
  EXPECT_EQ(b->data, Numbered(300));
  ASSERT_TRUE(slot.Play(FALSE));
  b->cursor = 120;
  b->volumes.clear();
  ASSERT_TRUE(slot.Reset());
  EXPECT_TRUE(b->volumes.empty());  // no fade for a one-shot
  EXPECT_EQ(b->cursor, 0u);
  EXPECT_TRUE(slot.IsFinished());

  b->lost = true;
  // One failed restore is followed by a second try, and the data is there again; after two
  // failures Play gives up.
  b->restoreFailures = 1;
  ASSERT_TRUE(slot.Play(FALSE));
  EXPECT_EQ(b->restores, 2);
  EXPECT_EQ(b->data, Numbered(300));

  b->lost = true;
  b->restoreFailures = 2;
  EXPECT_FALSE(slot.Play(FALSE));
  EXPECT_STREQ(slot.GetLastErrorText(), "Buffer was lost and the restore FAILED");
}

TEST(StaticSound, FailuresLeaveTheirText) {
  fakeds::FakeDevice device;
  const auto dir = testenv::FreshDir();
  CSoundBuffer missing;
  EXPECT_FALSE(missing.LoadFromFile((dir / "none.wav").c_str(), &device));
  // A missing file leaves the same text here as a device that refuses the buffer; LoadStream has a
  // text of its own for it.
  EXPECT_STREQ(missing.GetLastErrorText(), "CreateSoundBuffer FAILED");
  EXPECT_FALSE(missing.Play(FALSE));
  EXPECT_STREQ(missing.GetLastErrorText(), "No sound loaded");
  EXPECT_FALSE(missing.LoadStream((dir / "none.wav").c_str(), &device));
  EXPECT_STREQ(missing.GetLastErrorText(), "Could not open file");
  EXPECT_EQ(missing.GetVolume(), 0);
  EXPECT_FALSE(missing.Release());

  const auto path = dir / "click.wav";
  wavfix::WriteFile(path, wavfix::Wav(1, 22050, 16, Numbered(300)));
  device.refuse = true;
  CSoundBuffer refused;
  EXPECT_FALSE(refused.LoadFromFile(path.c_str(), &device));
  EXPECT_STREQ(refused.GetLastErrorText(), "CreateSoundBuffer FAILED");
  device.refuse = false;
  CSoundBuffer played;
  ASSERT_TRUE(played.LoadFromFile(path.c_str(), &device));
  device.Last()->failPlay = true;
  EXPECT_FALSE(played.Play(FALSE));
  EXPECT_STREQ(played.GetLastErrorText(), "Play of sound buffer FAILED");
  EXPECT_TRUE(played.Release());
  EXPECT_TRUE(device.Last()->released);
}

}  // namespace
