/*
 * Drives a real CVuxSound with two small WAV files and checks its slots, stream notices, timer,
 * volume scaling and lock. The fixture's window handler collects WM_MUSICNOTIFY messages in
 * notices_, and the tests run the Qt event loop through PumpUntil before they count them. Some
 * checks measure real time, so the clip lengths, sleeps and limits depend on one another.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <chrono>
#include <climits>
#include <functional>
#include <thread>
#include <vector>

#include "platform/mmtimer/mmtimer.h"
#include "platform/wnd/window_handle.h"
#include "sound/vux_sound.h"
#include "tests/common/test_environment.h"
#include "tests/sound/support/wav_fixtures.h"

namespace {

using namespace std::chrono_literals;

// Returns when done() holds or the time is up, without saying which, so callers check the result
// themselves. A condition that is always false makes it a fixed wait, used to show that no further
// notice arrives.
void PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class Wrapper : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testenv::FreshDir();
    wavfix::WriteFile(Click(), wavfix::Wav(1, 44100, 16, wavfix::Samples16(wavfix::Sine(800, 0.05, 44100, 1, 0.5))));
    // The 0.6 seconds are the lower limit in the test that lets a stream play out, and long enough
    // for the lock test to stop it while it is still playing.
    wavfix::WriteFile(Track(), wavfix::Wav(2, 44100, 16, wavfix::Samples16(wavfix::Sine(440, 0.6, 44100, 2, 0.3))));
    window_ = std::make_unique<QWidget>();
    hwnd_ = wnd::AttachWindow(window_.get(), [this](HWND, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      if (m == WM_MUSICNOTIFY) notices_.push_back({w, l});
      return 0;
    });
  }

  std::string Click() const { return (dir_ / "click.wav").string(); }
  std::string Track() const { return (dir_ / "track.wav").string(); }

  std::filesystem::path dir_;
  std::unique_ptr<QWidget> window_;
  HWND hwnd_ = nullptr;
  std::vector<std::pair<WPARAM, LPARAM>> notices_;
};

TEST_F(Wrapper, InitNeedsAWindowAndHappensOnce) {
  CVuxSound sound;
  EXPECT_EQ(sound.LoadSound(Click().c_str()), -1);
  EXPECT_STREQ(sound.GetLastError(), "Need a successful Init()");
  // A refused Init does not use up the one chance: the call with a real window succeeds after it,
  // and only then is another turned away.
  EXPECT_FALSE(sound.Init(nullptr, 10));
  EXPECT_STREQ(sound.GetLastError(), "CVuxSound::Init() Can not accept NULL HWND");
  ASSERT_TRUE(sound.Init(hwnd_, 10));
  EXPECT_FALSE(sound.Init(hwnd_, 10));
  EXPECT_STREQ(sound.GetLastError(), "CVuxSound::Init() has already been calles and it was sucessful!");
}

TEST_F(Wrapper, SlotsAreTakenLowestFirstAndAFreedStreamSlotIsTakenAgain) {
  CVuxSound sound;
  ASSERT_TRUE(sound.Init(hwnd_, 10));
  EXPECT_EQ(sound.LoadSound(Click().c_str()), 0);
  EXPECT_EQ(sound.LoadSound(Click().c_str()), 1);
  EXPECT_EQ(sound.LoadSound(Click().c_str()), 2);
  EXPECT_FALSE(sound.HasTimer());  // static sounds keep no timer
  const int stream = sound.LoadStream(Track().c_str(), hwnd_, WM_MUSICNOTIFY);
  EXPECT_EQ(stream, 3);
  EXPECT_TRUE(sound.HasTimer());
  EXPECT_TRUE(sound.Play(stream, FALSE));
  // Stopping a stream gives up its slot, and the timer goes with the last stream. The notice is
  // still to come and needs the event loop.
  EXPECT_TRUE(sound.Stop(stream));
  EXPECT_FALSE(sound.IsValidId(stream));
  EXPECT_FALSE(sound.HasTimer());
  PumpUntil([&] { return !notices_.empty(); }, 1000);
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].first, 3u);
  EXPECT_EQ(notices_[0].second, 0);
  // Static sounds still hold 0 to 2, so the lowest free slot is 3 again. The loop below then fills
  // 4 to 9, and the eleventh sound finds no room.
  EXPECT_EQ(sound.LoadStream(Track().c_str(), hwnd_, WM_MUSICNOTIFY), 3);

  EXPECT_FALSE(sound.Stop(1000));
  EXPECT_FALSE(sound.Stop(-1));
  for (int i = 4; i < 10; ++i) EXPECT_EQ(sound.LoadSound(Click().c_str()), i);
  EXPECT_EQ(sound.LoadSound(Click().c_str()), -1);
  EXPECT_STREQ(sound.GetLastError(), "Max sounds reached, increase max_sounds in call to Init()");
  EXPECT_EQ(sound.LoadSound((dir_ / "missing.wav").c_str()), -1);
}

TEST_F(Wrapper, StoppingAStaticSoundKeepsItAndAStoppedStreamCannotBeStoppedAgain) {
  CVuxSound sound;
  ASSERT_TRUE(sound.Init(hwnd_, 10));
  const int click = sound.LoadSound(Click().c_str());
  sound.Play(click, FALSE);
  EXPECT_TRUE(sound.Stop(click));
  EXPECT_TRUE(sound.IsValidId(click));
  const int stream = sound.LoadStream(Track().c_str(), hwnd_, WM_MUSICNOTIFY);
  sound.Play(stream, FALSE);
  EXPECT_TRUE(sound.Stop(stream));
  EXPECT_FALSE(sound.Stop(stream));
  EXPECT_STREQ(sound.GetLastError(), "Invalid Sound ID");
  PumpUntil([&] { return false; }, 100);
  EXPECT_EQ(notices_.size(), 1u);  // the click posted nothing
}

TEST_F(Wrapper, VolumesAreScaledFromTheCallersRange) {
  CVuxSound sound;
  ASSERT_TRUE(sound.Init(hwnd_, 10));
  const int id = sound.LoadSound(Click().c_str());
  struct Case {
    int value, min, max;
    BOOL ok;
    // Read through the range -10000..0, where the scale factor is 1, so it shows the stored value
    // itself. For example, -5 in -100..0 is stored as -500 and reads back as -5.
    int device;  // read back in hundredths of a decibel
    int readBack;  // read back in the caller's range
  } cases[] = {
      {-5, -100, 0, TRUE, -500, -5},     {20, -100, 0, TRUE, 0, 0},         {-250, -10000, 0, TRUE, -250, -250},
      {-100, -100, 0, TRUE, -10000, -100}, {-300, -100, 0, TRUE, -10000, -100}, {-1, -100, 0, TRUE, -100, -1},
      // Scaled far past the int range: held at the ends, not wrapped to silence.
      {123456789, -100, 0, TRUE, 0, 0},  {INT_MAX, -100, 0, TRUE, 0, 0},      {INT_MIN, -100, 0, TRUE, -10000, -100},
      {INT_MAX, -10000, 0, TRUE, 0, 0},  {INT_MIN, -10000, 0, TRUE, -10000, -10000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sound.SetVolume(id, c.value, c.min, c.max), c.ok) << c.value;
    EXPECT_EQ(sound.GetVolume(id, -10000, 0), c.device) << c.value;
    EXPECT_EQ(sound.GetVolume(id, c.min, c.max), c.readBack) << c.value;
  }
  sound.SetVolume(id, -550, -10000, 0);
  // -550 is -5.5 in this range and is cut towards zero, not rounded to -6.
  EXPECT_EQ(sound.GetVolume(id, -100, 0), -5);
  // A range with equal ends has no scale, so the call must fail and leave the -550 in place, as
  // the next line checks.
  EXPECT_FALSE(sound.SetVolume(id, -3, 5, 5));
  EXPECT_EQ(sound.GetVolume(id, -10000, 0), -550);
  EXPECT_EQ(sound.GetVolume(id, 5, 5), 0);
  EXPECT_FALSE(sound.SetVolume(7, -5, -100, 0));
  // An unused slot reads as 0, the same number as full volume, so the reading alone does not tell
  // the two apart.
  EXPECT_EQ(sound.GetVolume(7, -100, 0), 0);
}

TEST_F(Wrapper, AStreamEndsOnItsOwnAboutATickAfterItIsHeardAndTheTimerGoes) {
  CVuxSound sound;
  ASSERT_TRUE(sound.Init(hwnd_, 10));
  const int stream = sound.LoadStream(Track().c_str(), hwnd_, WM_MUSICNOTIFY);
  QElapsedTimer clock;
  // Started before Play, so the measured time covers the whole sound and the lower limit of 600 ms
  // holds.
  clock.start();
  sound.Play(stream, FALSE);
  PumpUntil([&] { return !notices_.empty(); }, 3000);
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].first, static_cast<WPARAM>(stream));
  // 0.6 s of sound, then at most a tick (and the device's buffer).
  EXPECT_GE(clock.elapsed(), 600);
  EXPECT_LE(clock.elapsed(), 1000);
  EXPECT_FALSE(sound.IsValidId(stream));
  // The notice may arrive while the timer still exists, so its end is waited for separately.
  PumpUntil([&] { return !sound.HasTimer(); }, 1000);
  EXPECT_FALSE(sound.HasTimer());
}

TEST_F(Wrapper, ATimerThatCannotStartGivesTheStreamUpWithoutANotification) {
  CVuxSound sound;
  ASSERT_TRUE(sound.Init(hwnd_, 10));
  mmtimer::SetEventLimit(0);
  EXPECT_EQ(sound.LoadStream(Track().c_str(), hwnd_, WM_MUSICNOTIFY), -1);
  // The limit is set outside the sound object and would outlast it. It is restored at once, and
  // the last load, which must get slot 0 again, needs a working timer.
  mmtimer::SetEventLimit(16);
  EXPECT_FALSE(sound.IsValidId(0));
  EXPECT_FALSE(sound.HasTimer());
  PumpUntil([&] { return false; }, 100);
  EXPECT_TRUE(notices_.empty());
  EXPECT_EQ(sound.LoadStream(Track().c_str(), hwnd_, WM_MUSICNOTIFY), 0);
}

TEST_F(Wrapper, AStopThatCannotHaveTheLockFailsAndKeepsTheStream) {
  CVuxSound sound;
  ASSERT_TRUE(sound.Init(hwnd_, 10));
  const int stream = sound.LoadStream(Track().c_str(), hwnd_, WM_MUSICNOTIFY);
  sound.Play(stream, FALSE);
  std::thread holder([&] {
    std::lock_guard<std::timed_mutex> hold(sound.GetLock());
    std::this_thread::sleep_for(400ms);
  });
  // Gives the holder time to take the lock first. About 350 ms of its 400 ms then remain, so a
  // Stop that gives up within 340 ms failed by its own time limit and not because the lock came
  // free.
  std::this_thread::sleep_for(50ms);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(sound.Stop(stream));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, 240ms);
  EXPECT_LT(waited, 340ms);
  EXPECT_TRUE(sound.IsValidId(stream));
  // Once the holder has ended the lock is free, so the same Stop now succeeds, which also shows
  // that the failed one left the stream usable.
  holder.join();
  EXPECT_TRUE(sound.Stop(stream));
}

}  // namespace
