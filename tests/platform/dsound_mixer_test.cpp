/*
 * Runs the sound mixer on a manual device that makes sound only when Render is called, so each
 * test decides how many frames pass and compares exact samples. Output is 16-bit stereo with left
 * and right in turn, so frame n starts at index 2 * n, while cursors, locks and played bytes count
 * in bytes of the buffer's own format. Buffer creates and fills a sound buffer and keeps it for
 * release in TearDown. Volume changes and stops take effect gradually, so some tests render past a
 * fade before they go on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dsound/dsound.h"

namespace {

class Mixer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(dsound::CreateManualDevice(&ds_), DS_OK); }
  void TearDown() override {
    // The buffers are released before the device that made them.
    for (LPDIRECTSOUNDBUFFER b : buffers_) b->Release();
    ds_->Release();
  }

  // A buffer holding the samples (16-bit, or 8-bit when bits is 8).
  LPDIRECTSOUNDBUFFER Buffer(int channels, int rate, int bits, const std::vector<int>& samples) {
    const int bytesPer = bits / 8;
    // The block align is channels times bytes per sample, and the byte rate is that times the
    // sample rate; a format that breaks this is refused.
    WAVEFORMATEX f{WAVE_FORMAT_PCM, static_cast<WORD>(channels), static_cast<DWORD>(rate),
                   static_cast<DWORD>(rate * channels * bytesPer), static_cast<WORD>(channels * bytesPer),
                   static_cast<WORD>(bits), 0};
    const DWORD size = static_cast<DWORD>(samples.size() * bytesPer);
    DSBUFFERDESC desc{20, DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME, size, 0, &f};
    LPDIRECTSOUNDBUFFER b = nullptr;
    EXPECT_EQ(ds_->CreateSoundBuffer(&desc, &b, nullptr), DS_OK);
    LPVOID p = nullptr;
    DWORD n = 0;
    EXPECT_EQ(b->Lock(0, size, &p, &n, nullptr, nullptr, 0), DS_OK);
    auto* bytes = static_cast<BYTE*>(p);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (bits == 8) {
        bytes[i] = static_cast<BYTE>(samples[i]);
      } else {
        // 16-bit samples are stored low byte first; masking keeps the bits of negative values, so
        // -2000 becomes 0x30, 0xF8.
        bytes[2 * i] = static_cast<BYTE>(samples[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<BYTE>((samples[i] >> 8) & 0xFF);
      }
    }
    EXPECT_EQ(b->Unlock(p, n, nullptr, 0), DS_OK);
    buffers_.push_back(b);
    return b;
  }

  std::vector<std::int16_t> Render(int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    dsound::Render(ds_, out.data(), frames);
    return out;
  }

  static std::vector<int> Ramp(int count, int step) {
    std::vector<int> s;
    // Starts at one step and not at 0, so a played sample can be told from silence and its value
    // tells its position.
    for (int i = 0; i < count; ++i) s.push_back((i + 1) * step);
    return s;
  }

  static DWORD Cursor(LPDIRECTSOUNDBUFFER b) {
    DWORD play = 0;
    b->GetCurrentPosition(&play, nullptr);
    return play;
  }
  static bool Playing(LPDIRECTSOUNDBUFFER b) {
    DWORD s = 0;
    b->GetStatus(&s);
    return (s & DSBSTATUS_PLAYING) != 0;
  }

  LPDIRECTSOUND ds_ = nullptr;
  std::vector<LPDIRECTSOUNDBUFFER> buffers_;
};

TEST_F(Mixer, FormatsReachBothChannelsAsTheyStand) {
  struct Case {
    int channels, bits;
    std::vector<int> samples;
    std::vector<std::int16_t> expected;  // first frames, left and right
  } cases[] = {
      {1, 16, {1000, -2000, 3000, 4}, {1000, 1000, -2000, -2000, 3000, 3000}},
      {2, 16, {100, -100, 200, -200, 300, -300, 0, 0}, {100, -100, 200, -200, 300, -300}},
      {1, 8, {0x80, 0xFF, 0x00, 0x81}, {0, 0, 127 * 256, 127 * 256, -128 * 256, -128 * 256}},
  };
  for (const Case& c : cases) {
    LPDIRECTSOUNDBUFFER b = Buffer(c.channels, 44100, c.bits, c.samples);
    b->Play(0, 0, 0);
    const std::vector<std::int16_t> out = Render(3);
    EXPECT_EQ(out, c.expected) << c.channels << "x" << c.bits;
    b->Stop();
    // Without this the tail of the stopped buffer would be mixed into the next case.
    Render(300);  // the stop's fade-out passes
  }
}

TEST_F(Mixer, PlayOnAPlayingOneShotGoesOnAndItsEndRewindsIt) {
  LPDIRECTSOUNDBUFFER b = Buffer(1, 44100, 16, Ramp(100, 10));
  ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
  Render(30);
  // 30 mono frames of 2 bytes each.
  EXPECT_EQ(Cursor(b), 60u);
  EXPECT_EQ(b->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(Cursor(b), 60u);
  const std::vector<std::int16_t> next = Render(1);
  // The 31st sample of the ramp, 31 * 10: the second Play did not start over.
  EXPECT_EQ(next[0], 310);
  // Only 69 frames are left, so this runs past the end.
  Render(100);
  EXPECT_FALSE(Playing(b));
  EXPECT_EQ(Cursor(b), 0u);
  b->Play(0, 0, 0);
  EXPECT_EQ(Render(1)[0], 10);
}

TEST_F(Mixer, ALoopingBufferWrapsAndItsPlayedBytesCountEveryLap) {
  LPDIRECTSOUNDBUFFER b = Buffer(1, 44100, 16, Ramp(10, 1));
  b->Play(0, 0, DSBPLAY_LOOPING);
  const std::vector<std::int16_t> out = Render(25);
  // The loop is 10 frames long: frame 9 is its last sample, frame 10 its first again, and frame 24
  // is sample 4 of the third lap, with value 5.
  EXPECT_EQ(out[2 * 9], 10);
  EXPECT_EQ(out[2 * 10], 1);
  EXPECT_EQ(out[2 * 24], 5);
  std::uint64_t played = 0;
  EXPECT_EQ(b->GetPlayedBytes(&played), DS_OK);
  // 25 frames of 2 bytes over all laps; the cursor below is the same count within the 20-byte
  // buffer, 50 - 2 * 20 = 10.
  EXPECT_EQ(played, 50u);
  EXPECT_EQ(Cursor(b), 10u);
  DWORD status = 0;
  b->GetStatus(&status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
}

TEST_F(Mixer, ALockAcrossTheEndComesInTwoPartsAndIsHeardOnlyAfterUnlock) {
  LPDIRECTSOUNDBUFFER b = Buffer(1, 44100, 16, std::vector<int>(10, 0));
  LPVOID p1 = nullptr, p2 = nullptr;
  DWORD n1 = 0, n2 = 0;
  ASSERT_EQ(b->Lock(16, 8, &p1, &n1, &p2, &n2, 0), DS_OK);
  // The buffer has 20 bytes, so 8 bytes from 16 split into 16 to 19 and 0 to 3.
  EXPECT_EQ(n1, 4u);
  EXPECT_EQ(n2, 4u);
  std::memset(p1, 0x11, n1);
  std::memset(p2, 0x22, n2);
  b->Play(0, 0, DSBPLAY_LOOPING);
  // Playing exactly one lap while locked gives silence and brings the cursor back to the start for
  // the next check.
  EXPECT_EQ(Render(10), std::vector<std::int16_t>(20, 0));
  ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
  const std::vector<std::int16_t> out = Render(10);
  // The second part covers bytes 0 to 3, frames 0 and 1; the first part covers frames 8 and 9,
  // found at indexes 16 and 18.
  EXPECT_EQ(out[0], 0x2222);
  EXPECT_EQ(out[2], 0x2222);
  EXPECT_EQ(out[4], 0);
  EXPECT_EQ(out[16], 0x1111);
  EXPECT_EQ(out[18], 0x1111);
  // An offset equal to the size is already outside, and a length may not exceed the 20 bytes.
  EXPECT_NE(b->Lock(20, 4, &p1, &n1, &p2, &n2, 0), DS_OK);
  EXPECT_NE(b->Lock(0, 21, &p1, &n1, &p2, &n2, 0), DS_OK);
}

TEST_F(Mixer, VolumesAreDecibelsAndAMuteUndoneAtOnceIsNeverHeard) {
  // Volumes are in hundredths of a decibel: -2000 is -20 dB, 10^(-20/20) = 0.1. The lowest volume,
  // -10000, is exact silence and not the 0.00001 of the formula.
  EXPECT_NEAR(dsound::GainOfVolume(-2000), 0.1f, 1e-6);
  EXPECT_NEAR(dsound::GainOfVolume(-600), 0.50119f, 1e-5);
  EXPECT_EQ(dsound::GainOfVolume(-10000), 0.0f);
  EXPECT_EQ(dsound::GainOfVolume(0), 1.0f);

  LPDIRECTSOUNDBUFFER b = Buffer(1, 44100, 16, std::vector<int>(4000, 10000));
  EXPECT_EQ(b->SetVolume(1), DSERR_INVALIDPARAM);
  EXPECT_EQ(b->SetVolume(-10001), DSERR_INVALIDPARAM);
  b->SetVolume(-2000);
  b->Play(0, 0, 0);
  // A volume set before Play holds from the first frame, without a glide: 10000 * 0.1.
  EXPECT_EQ(Render(1)[0], 1000);
  b->SetVolume(-10000);
  // No frame is rendered between the two calls, so the mute must leave no dip in the output.
  b->SetVolume(-2000);
  for (std::int16_t s : Render(500)) EXPECT_EQ(s, 1000);
  LONG v = 0;
  b->GetVolume(&v);
  EXPECT_EQ(v, -2000);
}

TEST_F(Mixer, AVolumeChangeGlidesAndAStopFadesOutWithoutAStep) {
  LPDIRECTSOUNDBUFFER b = Buffer(1, 44100, 16, std::vector<int>(20000, 20000));
  b->Play(0, 0, 0);
  Render(100);
  b->SetVolume(-600);
  const std::vector<std::int16_t> glide = Render(400);
  // Full scale takes 5 ms (220 frames): 20000 * 0.5 takes about 110 frames.
  for (std::size_t i = 2; i < glide.size(); i += 2) EXPECT_LE(std::abs(glide[i] - glide[i - 2]), 100) << i;
  const auto settled = static_cast<std::int16_t>(std::lround(20000 * dsound::GainOfVolume(-600)));
  // Frame 55 is about halfway, near 15000, well away from both ends; a jump to either end would
  // fail one of these bounds.
  EXPECT_GT(glide[2 * 55], settled + 4000);
  EXPECT_LT(glide[2 * 55], 20000 - 4000);
  EXPECT_EQ(glide[2 * 115], settled);

  const DWORD at = Cursor(b);
  b->Stop();
  // The cursor stands still from the stop on, although the fade is still to be heard.
  EXPECT_EQ(Cursor(b), at);
  const std::vector<std::int16_t> fade = Render(400);
  for (std::size_t i = 2; i < fade.size(); i += 2) EXPECT_LE(std::abs(fade[i] - fade[i - 2]), 100) << i;
  EXPECT_EQ(fade[2 * 300], 0);
  EXPECT_EQ(Cursor(b), at);
  EXPECT_FALSE(Playing(b));
}

TEST_F(Mixer, ABufferReleasedRightAfterItsStopStillFadesOut) {
  LPDIRECTSOUNDBUFFER b = Buffer(1, 44100, 16, std::vector<int>(20000, 20000));
  // Taken off the list because the test gives up its only reference below; TearDown would release
  // it a second time.
  buffers_.pop_back();  // released here
  b->Play(0, 0, DSBPLAY_LOOPING);
  Render(10);
  b->Stop();
  b->Release();
  const std::vector<std::int16_t> fade = Render(400);
  // The first frame is still near 20000: the release must not cut the sound off. The fade is over
  // after about 220 frames.
  EXPECT_GT(fade[0], 19000);
  for (std::size_t i = 2; i < fade.size(); i += 2) EXPECT_LE(std::abs(fade[i] - fade[i - 2]), 100) << i;
  EXPECT_EQ(fade[2 * 250], 0);
  EXPECT_EQ(Render(10), std::vector<std::int16_t>(20, 0));
}

TEST_F(Mixer, ABufferAtHalfTheRateIsStretchedBetweenItsFrames) {
  LPDIRECTSOUNDBUFFER b = Buffer(1, 22050, 16, {0, 1000, 2000, 3000});
  b->Play(0, 0, 0);
  // Each source frame fills two output frames, and the one between is the mean of its neighbours:
  // 0, 500, 1000, 1500.
  const std::vector<std::int16_t> out = Render(6);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2], 500);
  EXPECT_EQ(out[4], 1000);
  EXPECT_EQ(out[6], 1500);
  EXPECT_EQ(out[8], 2000);
}

TEST_F(Mixer, BuffersOfNoUseAreRefused) {
  WAVEFORMATEX pcm{WAVE_FORMAT_PCM, 1, 44100, 88200, 2, 16, 0};
  WAVEFORMATEX floats{3, 1, 44100, 176400, 4, 32, 0};
  // Two channels of 16 bits need a block align of 4, not 2.
  WAVEFORMATEX badAlign{WAVE_FORMAT_PCM, 2, 44100, 88200, 2, 16, 0};
  struct Case {
    DWORD size;
    WAVEFORMATEX* format;
    HRESULT expected;
  } cases[] = {{2, &pcm, DSERR_INVALIDPARAM}, {DSBSIZE_MAX + 1, &pcm, DSERR_INVALIDPARAM},
               {100, nullptr, DSERR_INVALIDPARAM}, {100, &floats, DSERR_BADFORMAT},
               {100, &badAlign, DSERR_BADFORMAT}, {4, &pcm, DS_OK}};
  for (const Case& c : cases) {
    DSBUFFERDESC desc{20, DSBCAPS_STATIC, c.size, 0, c.format};
    LPDIRECTSOUNDBUFFER b = nullptr;
    EXPECT_EQ(ds_->CreateSoundBuffer(&desc, &b, nullptr), c.expected) << c.size;
    if (b != nullptr) b->Release();
  }
  // A primary buffer is asked for without size or format, which would be refused for the others;
  // its format comes by SetFormat.
  DSBUFFERDESC primary{20, DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
  LPDIRECTSOUNDBUFFER p = nullptr;
  ASSERT_EQ(ds_->CreateSoundBuffer(&primary, &p, nullptr), DS_OK);
  WAVEFORMATEX stereo{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
  EXPECT_EQ(p->SetFormat(&stereo), DS_OK);
  p->Release();
  EXPECT_EQ(ds_->SetCooperativeLevel(nullptr, DSSCL_EXCLUSIVE), DSERR_INVALIDPARAM);
}

TEST(MixerDevice, TheAudioDeviceOpensAndNoDriverMeansNoDevice) {
  LPDIRECTSOUND ds = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);  // the dummy driver of the tests
  ds->Release();
  // Copied into a string, since a later setenv may invalidate the pointer from getenv.
  const std::string driver = std::getenv("SDL_AUDIODRIVER") != nullptr ? std::getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DSERR_NODRIVER);
  // ds still held the released device, so the failed call must have cleared it.
  EXPECT_EQ(ds, nullptr);
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
}

}  // namespace
