// What the mixer really plays: SDL's disk driver writes the device's output
// (44100 Hz, 16-bit stereo) to a file, which is compared with the sources.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/wnd/window_handle.h"
#include "sound/sound_manager.h"
#include "tests/common/test_environment.h"
#include "tests/sound/support/wav_fixtures.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;

void Pump(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
}

// Runs body with SDL writing its output into a file of the folder; the left
// channel of what was played comes back.
std::vector<int> PlayToDisk(const fs::path& dir, const std::function<void()>& body) {
  const fs::path out = dir / "output.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  body();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const wavfix::Bytes raw = wavfix::ReadFile(out);
  std::vector<int> left;
  for (std::size_t i = 0; i + 3 < raw.size(); i += 4) {
    left.push_back(static_cast<std::int16_t>(raw[i] | (raw[i + 1] << 8)));
    EXPECT_EQ(raw[i], raw[i + 2]);  // every source here is the same on both sides
    EXPECT_EQ(raw[i + 1], raw[i + 3]);
  }
  return left;
}

// Runs of sound: [start, end) of stretches without more than `quiet` silent
// frames in a row.
std::vector<std::pair<std::size_t, std::size_t>> Runs(const std::vector<int>& s, std::size_t quiet) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == 0) ++i;
    if (i == s.size()) break;
    const std::size_t start = i;
    std::size_t last = i;
    while (i < s.size() && i - last <= quiet) {
      if (s[i] != 0) last = i;
      ++i;
    }
    runs.push_back({start, last + 1});
  }
  return runs;
}

double Rms(const std::vector<int>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(std::max<std::size_t>(1, to - from)));
}

int Peak(const std::vector<int>& s, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

int MaxStep(const std::vector<int>& s) {
  int step = 0;
  for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

double Ms(std::size_t frames) { return 1000.0 * double(frames) / kRate; }

// Where a sound that begins at `onset` in the output starts: sounds may open
// with silent samples, which the output cannot show.
std::size_t StartOf(std::size_t onset, const std::vector<int>& src) {
  std::size_t lead = 0;
  while (lead < src.size() && src[lead] == 0) ++lead;
  return onset >= lead ? onset - lead : 0;
}

std::vector<int> Mono(const fs::path& wav) {
  std::vector<int> out;
  for (std::int16_t v : wavfix::ReadSamples16(wav)) out.push_back(v);
  return out;
}

// Frames of out from `at` that equal src (times gain, rounded) within `tolerance`.
std::size_t Matching(const std::vector<int>& out, std::size_t at, const std::vector<int>& src, double gain,
                     int tolerance) {
  std::size_t n = 0;
  while (n < src.size() && at + n < out.size() &&
         std::abs(out[at + n] - static_cast<int>(std::lround(src[n] * gain))) <= tolerance) {
    ++n;
  }
  return n;
}

class DiskOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testenv::FreshDir();
    fs::create_directories(dir_ / "bin");
    fs::create_directories(dir_ / "Sounds");
    places_.roots = {dir_ / "bin"};
    places_.mountTable = dir_ / "mounts";
    window_ = std::make_unique<QWidget>();
  }

  fs::path dir_;
  SoundPlaces places_;
  std::unique_ptr<QWidget> window_;
};

TEST_F(DiskOutput, DiceAndCheckerSoundsComeOutAsTheirFilesAtTheirLevels) {
  const fs::path built = fs::path(BG_BINARY_DIR) / "Sounds";
  for (const char* f : {"DIE01.wav", "DIE02.wav", "stone.wav"}) fs::copy_file(built / f, dir_ / "Sounds" / f);
  const std::vector<int> die1 = Mono(built / "DIE01.wav");
  const std::vector<int> die2 = Mono(built / "DIE02.wav");
  const std::vector<int> stone = Mono(built / "stone.wav");

  // When the requests were really made: a busy machine stretches the pauses between them.
  double stoneAt = 0, die2At = 0, rollMs = 0;
  const std::vector<int> out = PlayToDisk(dir_, [&] {
    CSoundManager m(nullptr, places_);
    ASSERT_TRUE(m.Init(wnd::AttachWindow(window_.get())));
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&] {
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    m.PlayDie1();
    Pump(400);
    stoneAt = since();
    m.PlayStone();
    Pump(400);
    m.SetStoneVolume(-6);
    die2At = since();
    m.PlayDie2();
    Pump(400);
    // A roll: a request every tick of the dice timer; a playing sound goes on.
    m.SetStoneVolume(0);
    const auto rollStart = std::chrono::steady_clock::now();
    for (int tick = 0; tick < 30; ++tick) {
      m.PlayDie1();
      Pump(15);
    }
    rollMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - rollStart).count();
    Pump(300);
  });
  const auto runs = Runs(out, kRate / 50);
  ASSERT_GE(runs.size(), 4u);
  const std::size_t a = StartOf(runs[0].first, die1), b = StartOf(runs[1].first, stone), c = StartOf(runs[2].first, die2);
  std::printf("onsets at %.1f, %.1f, %.1f ms; gaps %.1f and %.1f ms\n", Ms(a), Ms(b), Ms(c), Ms(b - a), Ms(c - b));
  EXPECT_EQ(Matching(out, a, die1, 1.0, 0), die1.size());
  EXPECT_EQ(Matching(out, b, stone, 1.0, 0), stone.size());
  const double gain = std::pow(10.0, -600 / 2000.0);
  EXPECT_EQ(Matching(out, c, die2, gain, 1), die2.size());
  std::printf("DIE01 peak %d rms %.1f, played peak %d rms %.1f\n", Peak(die1, 0, die1.size()), Rms(die1, 0, die1.size()),
              Peak(out, a, a + die1.size()), Rms(out, a, a + die1.size()));
  std::printf("DIE02 at -6 dB: rms ratio %.4f (expected %.4f)\n",
              Rms(out, c, c + die2.size()) / Rms(die2, 0, die2.size()), gain);
  // Each sound starts within a mixer block or two of its request. The disk driver writes at the
  // pace of real time only while its thread keeps up: on a busy machine it falls behind, so fewer
  // samples separate two requests than the time between them, never more.
  EXPECT_LE(Ms(b - a), stoneAt + 60);
  EXPECT_GE(Ms(b - a), stoneAt / 2);
  EXPECT_LE(Ms(c - b), die2At - stoneAt + 60);
  EXPECT_GE(Ms(c - b), (die2At - stoneAt) / 2);

  // The roll: DIE01 from its start each time it had ended, never cut off, never layered.
  const std::size_t roll = StartOf(runs[3].first, die1);
  std::size_t at = roll;
  int copies = 0;
  while (at < out.size() && Matching(out, at, die1, 1.0, 0) == die1.size()) {
    ++copies;
    at += die1.size();
    while (at < out.size() && out[at] == 0) ++at;
    at = StartOf(at, die1);
  }
  std::printf("a roll of 30 ticks (%.0f ms) played DIE01 %d times back to back\n", rollMs, copies);
  // One copy starts at each request after the last one ended: as many as fit in the roll, plus the last.
  const int most = static_cast<int>(rollMs / Ms(die1.size())) + 1;
  EXPECT_GE(copies, 2);
  EXPECT_LE(copies, most);
}

TEST_F(DiskOutput, MusicStartsFadesOnAChangeAndTheNextTrackFollowsItsEnd) {
  // Long enough to wrap the 3-second ring; the second track ends on a whole cycle.
  const std::vector<std::int16_t> one = wavfix::Sine(441, 4.0, kRate, 2, 0.4);
  const std::vector<std::int16_t> two = wavfix::Sine(660, 1.0, kRate, 2, 0.3);
  wavfix::WriteFile(dir_ / "Sounds" / "BGM01.wav", wavfix::Wav(2, kRate, 16, wavfix::Samples16(one)));
  wavfix::WriteFile(dir_ / "Sounds" / "BGM02.wav", wavfix::Wav(2, kRate, 16, wavfix::Samples16(two)));
  std::vector<int> src1, src2;
  for (std::size_t i = 0; i < one.size(); i += 2) src1.push_back(one[i]);
  for (std::size_t i = 0; i < two.size(); i += 2) src2.push_back(two[i]);

  const std::vector<int> out = PlayToDisk(dir_, [&] {
    CSoundManager m(nullptr, places_);
    m.m_nLoadPauseMs = 0;
    m.SelectTrack(1);  // before Init: only chooses the track
    const HWND frame = wnd::AttachWindow(window_.get(), [&m](HWND, UINT msg, WPARAM w, LPARAM) -> LRESULT {
      if (msg == WM_MUSICNOTIFY) m.OnMusicNotify(w);
      return 0;
    });
    ASSERT_TRUE(m.Init(frame));
    Pump(800);
    m.SetMusicVolume(-6);
    Pump(300);
    m.SetMusicVolume(0);
    Pump(2300);
    m.SelectTrack(2);
    Pump(1700);
  });

  // Where each play of a track begins: the output equals the track there for a tenth of a second.
  auto find = [&](const std::vector<int>& src, std::size_t from) {
    for (std::size_t p = from; p < out.size(); ++p) {
      if (out[p] == src[1] && Matching(out, p - 1, src, 1.0, 0) >= std::size_t(kRate / 10)) return p - 1;
    }
    return out.size();
  };
  const std::size_t start1 = find(src1, 1);
  ASSERT_LT(start1, out.size());
  // The first track as it is until the volume goes down, at half its level while it is down, and
  // as it is again once it is back, on across the ring's wrap at 3 s.
  auto aligned = [&](std::size_t i) { return i - start1 < src1.size() && out[i] == src1[i - start1]; };
  const std::size_t down = start1 + Matching(out, start1, src1, 1.0, 0);
  std::size_t back = down;
  for (std::size_t run = 0; back < out.size() && run < std::size_t(kRate / 2); ++back) run = aligned(back) ? run + 1 : 0;
  back -= kRate / 2;
  std::printf("music from %.1f ms; down at %.1f ms, back at %.1f ms\n", Ms(start1), Ms(down - start1), Ms(back - start1));
  EXPECT_GE(Ms(down - start1), 500);
  ASSERT_GT(back, down + kRate / 5);
  const std::size_t margin = kRate / 50;
  const double low = Rms(out, down + margin, back - margin) / Rms(src1, down + margin - start1, back - margin - start1);
  std::printf("music at -6 dB: level ratio %.4f\n", low);
  EXPECT_NEAR(low, std::pow(10.0, -0.3), 0.01);
  const std::size_t after = back;
  const std::size_t fadeStart = after + Matching(out, after, std::vector<int>(src1.begin() + long(after - start1), src1.end()), 1.0, 0);
  EXPECT_GT(fadeStart, start1 + std::size_t(3.05 * kRate));

  // The change of track: the first fades from where it leaves its source to where it is silent.
  const std::size_t start2 = find(src2, after);
  ASSERT_LT(start2, out.size());
  std::size_t end1 = start2;
  while (end1 > fadeStart && out[end1 - 1] == 0) --end1;
  std::printf("first track: from %.1f ms, fading out at %.1f ms over %.1f ms; the next starts %.1f ms later\n",
              Ms(start1), Ms(fadeStart), Ms(end1 - fadeStart), Ms(start2 - std::min(end1, start2)));
  EXPECT_GT(Ms(end1 - fadeStart), 20);
  EXPECT_LT(Ms(end1 - fadeStart), 150);
  // From start2 on the output is the second track alone: never two at once.

  // The second track, heard whole, then again about a tick after its end.
  EXPECT_EQ(Matching(out, start2, src2, 1.0, 0), src2.size());
  const std::size_t end2 = start2 + src2.size();
  const std::size_t again = find(src2, end2);
  ASSERT_LT(again, out.size());
  for (std::size_t i = end2; i < again; ++i) ASSERT_EQ(out[i], 0) << Ms(i);
  std::printf("after its end the track starts again in %.1f ms\n", Ms(again - end2));
  EXPECT_LE(Ms(again - end2), 300);  // one tick, the load, the device's block
  // No click anywhere: no step larger than the steepest sine's own.
  const int bound = int(0.3 * 32767 * 2 * std::numbers::pi * 660 / kRate) + 40;
  std::printf("largest step between samples %d (the sines' own at most %d)\n", MaxStep(out), bound - 40);
  EXPECT_LE(MaxStep(out), bound);
}

}  // namespace
