// The slot library under load: the user-interface side loads, plays, stops and
// changes volumes while the timer's thread refills and frees streams and the
// mixer's thread plays them. Run under ThreadSanitizer in its own build.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "sound/vux_sound.h"
#include "tests/common/test_environment.h"
#include "tests/sound/support/wav_fixtures.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The notices as the main window would receive them, without a window.
std::mutex g_noticeMutex;
// Guarded by g_noticeMutex: Collect appends on whichever thread the wrapper calls it from, while
// the test thread empties the list through TakeNotices.
std::vector<WPARAM> g_notices;

// Takes the place of posting a message; wParam carries the slot of the stream that ended. The
// checks are EXPECT because an ASSERT cannot be used in a function that returns a value.
BOOL Collect(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  EXPECT_EQ(message, WM_MUSICNOTIFY);
  EXPECT_EQ(lParam, 0);
  std::lock_guard<std::mutex> lock(g_noticeMutex);
  g_notices.push_back(wParam);
  return TRUE;
}

// The swap leaves the shared list empty, so a notice is handed out once, and the caller goes
// through the copy without holding the mutex that Collect needs.
std::vector<WPARAM> TakeNotices() {
  std::lock_guard<std::mutex> lock(g_noticeMutex);
  std::vector<WPARAM> out;
  out.swap(g_notices);
  return out;
}

HWND FakeWindow() { return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x5150)); }

class SoundThreads : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    dir_ = testenv::FreshDir();
    for (int i = 0; i < 4; ++i) {
      const double seconds = 0.12 + 0.1 * i;  // ends on its own within a tick or three
      wavfix::WriteFile(Track(i), wavfix::Wav(2, 44100, 16, wavfix::Samples16(wavfix::Sine(300 + 100 * i, seconds, 44100, 2, 0.2))));
    }
    wavfix::WriteFile(Click(), wavfix::Wav(1, 22050, 8, wavfix::Bytes(600, 0x90)));
    // The list is global and outlives a test, so whatever an earlier one left is thrown away here.
    TakeNotices();
  }
  std::string Track(int i) const { return (dir_ / ("track" + std::to_string(i) + ".wav")).string(); }
  std::string Click() const { return (dir_ / "click.wav").string(); }
  std::filesystem::path dir_;
};

TEST_P(SoundThreads, StreamsComeAndGoWhileTheTimerAndTheMixerRun) {
  const int maxStreams = GetParam();
  // The seed is 8 or 11, so the draws repeat from run to run although the threads' timing does
  // not.
  std::mt19937 rng(7 + maxStreams);
  // The test's own picture of the slots: an entry lives from its load until its notice is taken,
  // and the flag decides whether that notice counts as a natural end.
  std::map<int, bool> streams;  // id -> stopped by us
  int ended = 0, stopped = 0, loaded = 0;
  {
    CVuxSound sound;
    sound.SetNotifier(Collect);
    // Ten slots are enough for the three clicks and at most four streams.
    ASSERT_TRUE(sound.Init(FakeWindow(), 10));
    std::vector<int> clicks;
    for (int i = 0; i < 3; ++i) clicks.push_back(sound.LoadSound(Click().c_str()));
    ASSERT_EQ(clicks, (std::vector<int>{0, 1, 2}));

    const auto until = Clock::now() + 2000ms;
    while (Clock::now() < until) {
      for (WPARAM slot : TakeNotices()) {
        const auto it = streams.find(static_cast<int>(slot));
        ASSERT_NE(it, streams.end()) << "a notice for a slot that held no stream: " << slot;
        if (!it->second) ++ended;
        streams.erase(it);
        // Streams are loaded on this thread alone and not inside this loop, so nothing can have
        // refilled the slot since its notice was taken.
        EXPECT_FALSE(sound.IsValidId(static_cast<int>(slot)));
      }
      switch (rng() % 8) {
        case 0:
        case 1:
          if (static_cast<int>(streams.size()) < maxStreams) {
            const int id = sound.LoadStream(Track(static_cast<int>(rng() % 4)).c_str(), FakeWindow(), WM_MUSICNOTIFY);
            // The clicks hold slots 0 to 2 throughout.
            ASSERT_GE(id, 3);
            ASSERT_EQ(streams.count(id), 0u);
            streams[id] = false;
            ++loaded;
            sound.SetVolume(id, -static_cast<int>(rng() % 40), -100, 0);
            sound.Play(id, FALSE);
          }
          break;
        case 2:
          for (auto& [id, byUs] : streams) {
            // Stop() may fail because the timer has just ended the stream; the flag then stays
            // false and the notice counts as a natural end. The entry itself stays until that
            // notice arrives.
            if (!byUs && rng() % 20 == 0 && sound.Stop(id)) {
              byUs = true;
              ++stopped;
            }
          }
          break;
        case 3:
          // A stream may have ended since the notices were taken, so the results here and in the
          // two cases like it are not checked.
          for (const auto& entry : streams) sound.SetVolume(entry.first, -static_cast<int>(rng() % 60), -100, 0);
          break;
        case 4:
          for (const auto& entry : streams) {
            sound.Pause(entry.first);
            sound.Resume(entry.first);
          }
          break;
        case 5:
          sound.Play(clicks[rng() % 3], FALSE);
          sound.SetVolume(clicks[rng() % 3], -static_cast<int>(rng() % 30), -100, 0);
          break;
        case 6:
          for (const auto& entry : streams) sound.GetVolume(entry.first, -100, 0);
          sound.HasTimer();
          break;
        default:
          std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 30));
          break;
      }
      std::this_thread::sleep_for(1ms);
    }
    for (int id : clicks) EXPECT_TRUE(sound.IsValidId(id));
    // The wrapper's end stops what is left, posts for it and frees it all.
  }
  // The wrapper is gone by now, so an entry without a notice here is a stream that was lost.
  for (WPARAM slot : TakeNotices()) streams.erase(static_cast<int>(slot));
  EXPECT_TRUE(streams.empty()) << streams.size() << " streams were never given back";
  std::printf("%d streams: %d ended on their own, %d stopped\n", loaded, ended, stopped);
  // Low floors, as timing varies: they show that loading, ending and stopping all really took
  // place.
  EXPECT_GE(loaded, 5);
  EXPECT_GE(ended, 1);
  EXPECT_GE(stopped, 1);
}

INSTANTIATE_TEST_SUITE_P(OneOrSeveral, SoundThreads, ::testing::Values(1, 4));

TEST(SoundThreadsEnd, TheWrapperEndsWhileItsTimerTicks) {
  const auto dir = testenv::FreshDir();
  const std::string track = (dir / "long.wav").string();
  wavfix::WriteFile(track, wavfix::Wav(2, 44100, 16, wavfix::Samples16(wavfix::Sine(500, 5.0, 44100, 2, 0.2))));
  // The track lasts 5 seconds and the longest round 239 ms, so the one notice per round comes from
  // the wrapper's destructor, eight in all.
  for (int round = 0; round < 8; ++round) {
    CVuxSound sound;
    sound.SetNotifier(Collect);
    ASSERT_TRUE(sound.Init(FakeWindow(), 4));
    const int id = sound.LoadStream(track.c_str(), FakeWindow(), WM_MUSICNOTIFY);
    ASSERT_EQ(id, 0);
    sound.Play(id, FALSE);
    std::this_thread::sleep_for(std::chrono::milliseconds(190 + 7 * round));  // around a tick
  }
  EXPECT_EQ(TakeNotices().size(), 8u);
}

}  // namespace
