/*
 * Runs a real CSoundManager against a profile store and a fresh sound folder, and checks what it
 * loads, holds and leaves behind. Each test stores its values with Write, builds the manager in an
 * inner scope, and calls Read only once that scope has destroyed it. The profile name held by
 * FakeApp decides where a setting lands, so both helpers switch to the family profile and then
 * back. The second test also opens the Sound Settings dialog and closes it from a timer queued
 * beforehand.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/afx/win_app.h"
#include "platform/wnd/window_handle.h"
#include "sound/sound_manager.h"
#include "tests/common/test_support.h"
#include "tests/common/test_environment.h"
#include "tests/sound/support/wav_fixtures.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSection = "Sound Settings ";
constexpr const char* kGameProfile = "Vostrelle1\\Backgammon";
constexpr const char* kFamilyProfile = "Vostrelle1";

// The application as the sound manager sees it.
class FakeApp : public CWinApp, public CSoundHost {
 public:
  FakeApp() {
    SetRegistryKey("Quessel Software");
    UseGameProfile();
  }
  void UseFamilyProfile() override { Name(kFamilyProfile); }
  void UseGameProfile() override { Name(kGameProfile); }
  // Begin and End must balance: the test reads waits after Init and expects 0, so a wait cursor
  // left on shows up as a count above it.
  void BeginWaitCursor() override { ++waits; }
  void EndWaitCursor() override { --waits; }
  int waits = 0;

 private:
  void Name(const char* name) {
    // The name is released with free, so its replacement must come from strdup and not from new.
    // Freeing first is fine because the callers pass constants, never the old name itself.
    std::free(const_cast<char*>(m_pszProfileName));
    m_pszProfileName = ::strdup(name);
  }
};

struct Values {
  std::optional<int> on, volume, track, music;  // absent when not written
};

void Write(FakeApp& app, const Values& v) {
  app.UseFamilyProfile();
  // A null key removes the whole section, as in MFC, so a value absent from v is really absent and
  // not left over from an earlier write.
  app.WriteProfileString(kSection, nullptr, nullptr);
  if (v.on) app.WriteProfileInt(kSection, "StoneOnOff", *v.on);
  if (v.volume) app.WriteProfileInt(kSection, "StoneVol", *v.volume);
  if (v.track) app.WriteProfileInt(kSection, "BGMTrack", *v.track);
  if (v.music) app.WriteProfileInt(kSection, "BGMVolume", *v.music);
  // Without the switch back, the "Game mode" value the first test writes next would land under the
  // family profile.
  app.UseGameProfile();
}

Values Read(FakeApp& app) {
  app.UseFamilyProfile();
  auto get = [&](const char* name) -> std::optional<int> {
    // No case stores this number, so getting it back means the key is absent. GetProfileInt
    // returns an unsigned value: a stored -20 arrives as 4294967276, and the cast makes it -20
    // again.
    const int missing = -123456;
    const int v = static_cast<int>(app.GetProfileInt(kSection, name, missing));
    return v == missing ? std::nullopt : std::optional<int>(v);
  };
  // The order must follow the members of Values: on, volume, track, music. All four have the same
  // type, so a swap would still compile.
  Values v{get("StoneOnOff"), get("StoneVol"), get("BGMTrack"), get("BGMVolume")};
  app.UseGameProfile();
  return v;
}

enum class Sounds { Loaded, StoneMissing, NoDevice };

// One row of the table. The field on is the switch as loaded, whether or not the stone sound could
// be; the test combines it with sounds to get what IsStoneOn should say.
struct Case {
  const char* name;
  Values stored;
  Sounds sounds;
  // what the manager holds after loading
  bool on;
  int track, music;
  // what closing writes
  Values saved;
};

class SoundSettings : public ::testing::TestWithParam<Case> {};

TEST_P(SoundSettings, LoadAndSaveTheFourValuesUnderTheFamilyProfile) {
  const Case& c = GetParam();
  const fs::path dir = testenv::FreshDir();
  fs::create_directories(dir / "bin");
  fs::create_directories(dir / "Sounds");
  const auto click = wavfix::Wav(1, 44100, 16, wavfix::Samples16(wavfix::Sine(700, 0.02, 44100, 1, 0.2)));
  for (const char* f : {"DIE01.wav", "DIE02.wav", "stone.wav"}) {
    if (c.sounds == Sounds::StoneMissing && std::string(f) == "stone.wav") continue;
    wavfix::WriteFile(dir / "Sounds" / f, click);
  }
  SoundPlaces places;
  // The root is bin, while the WAV files lie in Sounds beside it, not below it.
  places.roots = {dir / "bin"};
  places.mountTable = dir / "mounts";

  FakeApp app;
  Write(app, c.stored);
  // A game setting beside them, which must stay the game profile's.
  app.WriteProfileInt("GameSettings", "Game mode", 2);

  // Copied into a string because the setenv below may invalidate the pointer getenv returned. The
  // driver is put back after the manager is gone, so later tests run with the usual one.
  const std::string driver = std::getenv("SDL_AUDIODRIVER");
  if (c.sounds == Sounds::NoDevice) setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    QWidget window;
    CSoundManager m(&app, places);
    m.m_nLoadPauseMs = 0;
    EXPECT_STREQ(app.m_pszProfileName, kGameProfile);
    // Track and music volume are checked before Init, so the constructor alone must have loaded
    // them.
    EXPECT_EQ(m.GetTrack(), c.track);
    EXPECT_EQ(m.GetMusicVolume(), c.music);
    m.Init(wnd::AttachWindow(&window));
    EXPECT_EQ(m.IsStoneLoaded(), c.sounds == Sounds::Loaded ? TRUE : FALSE);
    // With stone.wav missing or no device this is FALSE even when the stored switch is 1. The
    // saved values checked below still expect 1, so a passing lack of sound must not overwrite the
    // user's choice.
    EXPECT_EQ(m.IsStoneOn(), c.on && c.sounds == Sounds::Loaded ? TRUE : FALSE);
    EXPECT_EQ(app.waits, 0);
  }
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  EXPECT_STREQ(app.m_pszProfileName, kGameProfile);
  EXPECT_EQ(app.GetProfileInt("GameSettings", "Game mode", 0), 2u);

  const Values saved = Read(app);
  EXPECT_EQ(saved.on, c.saved.on);
  EXPECT_EQ(saved.volume, c.saved.volume);
  EXPECT_EQ(saved.track, c.saved.track);
  EXPECT_EQ(saved.music, c.saved.music);
  // Nothing of the sound went to the game profile.
  EXPECT_EQ(app.GetProfileInt(kSection, "BGMTrack", -7), static_cast<UINT>(-7));
}

// The empty row gives the defaults: effects on, volume 0, track 4, music 0. A stored switch of 2
// counts as off and is saved as 0. Only the effects volume is limited on saving: -300 becomes
// -100, while track 9 and music 20 come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundSettings,
    ::testing::Values(
        Case{"empty", {}, Sounds::Loaded, true, 4, 0, {1, 0, 4, 0}},
        Case{"stored", {1, -20, 2, -30}, Sounds::Loaded, true, 2, -30, {1, -20, 2, -30}},
        Case{"off", {0, -7, 0, 0}, Sounds::Loaded, false, 0, 0, {0, -7, 0, 0}},
        Case{"two means off", {2, -7, 1, -5}, Sounds::Loaded, false, 1, -5, {0, -7, 1, -5}},
        Case{"out of range", {1, -300, 9, 20}, Sounds::Loaded, true, 9, 20, {1, -100, 9, 20}},
        Case{"stone missing keeps the effects", {1, -20, 2, -30}, Sounds::StoneMissing, true, 2, -30, {1, -20, 2, -30}},
        Case{"stone missing keeps off", {0, -45, 3, 0}, Sounds::StoneMissing, false, 3, 0, {0, -45, 3, 0}},
        Case{"no device keeps the effects", {1, -20, 2, -30}, Sounds::NoDevice, true, 2, -30, {1, -20, 2, -30}},
        Case{"no device and nothing stored", {}, Sounds::NoDevice, true, 4, 0, {1, 0, 4, 0}}),
    testsupport::CaseName());

// Volumes far outside the sliders' range, as a damaged or hand-edited
// settings file holds them: the Sound Settings dialog shows each at the
// slider's end it is beyond, and closing writes back a volume that keeps the
// sound (a large effects volume is loud, not silence for good).
struct EndCase {
  const char* name;
  int stone, music;                // stored
  int effectsSlider, musicSlider;  // shown, -50..0
  int savedStone, savedMusic;      // written at the end
};

class VolumesAtTheEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(VolumesAtTheEnds, ShownAtTheSlidersEndAndWrittenBackSanely) {
  const EndCase& c = GetParam();
  const fs::path dir = testenv::FreshDir();
  fs::create_directories(dir / "bin");
  fs::create_directories(dir / "Sounds");
  const auto click = wavfix::Wav(1, 44100, 16, wavfix::Samples16(wavfix::Sine(700, 0.02, 44100, 1, 0.2)));
  for (const char* f : {"DIE01.wav", "DIE02.wav", "stone.wav", "BGM01.wav"}) wavfix::WriteFile(dir / "Sounds" / f, click);
  SoundPlaces places;
  places.roots = {dir / "bin"};
  places.mountTable = dir / "mounts";

  FakeApp app;
  Write(app, Values{1, c.stone, 1, c.music});
  {
    QWidget window;
    CSoundManager m(&app, places);
    m.m_nLoadPauseMs = 0;
    m.Init(wnd::AttachWindow(&window));
    ASSERT_TRUE(m.IsStoneLoaded());
    bool shown = false;
    // Queued before DoSoundSettings, which returns only after the dialog has closed; the lambda
    // therefore runs from the dialog's own event loop, and its click lets the call return.
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dlg = qobject_cast<QDialog*>(w);
        if (dlg == nullptr || !dlg->isVisible()) continue;
        shown = true;
        EXPECT_EQ(dlg->findChild<QSlider*>("1023")->value(), c.effectsSlider);
        EXPECT_EQ(dlg->findChild<QSlider*>("1022")->value(), c.musicSlider);
        dlg->findChild<QPushButton*>("1")->click();
      }
    });
    m.DoSoundSettings();
    // Had no dialog been visible, the slider checks would have been skipped without a failure;
    // this catches that.
    EXPECT_TRUE(shown);
  }
  const Values saved = Read(app);
  EXPECT_EQ(saved.volume, c.savedStone);
  EXPECT_EQ(saved.music, c.savedMusic);
}

// The effects volume is saved within -100..0, the music volume exactly as stored: -101 gives -100
// for one and -101 for the other. The sliders stop at -50, yet a stored -100 is saved as -100, so
// closing an untouched dialog must not write the slider's position.
INSTANTIATE_TEST_SUITE_P(
    Table, VolumesAtTheEnds,
    ::testing::Values(EndCase{"LargestInt", INT_MAX, INT_MAX, 0, 0, 0, INT_MAX},
                      EndCase{"Large", 123456789, 123456789, 0, 0, 0, 123456789},
                      EndCase{"SmallestInt", INT_MIN, INT_MIN, -50, -50, -100, INT_MIN},
                      EndCase{"Full", 0, 0, 0, 0, 0, 0},
                      EndCase{"Silent", -100, -100, -50, -50, -100, -100},
                      EndCase{"BelowSilent", -101, -101, -50, -50, -100, -101},
                      EndCase{"AboveFull", 1, 1, 0, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
