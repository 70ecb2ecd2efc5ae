/*
 * Runs CSoundManager over a fake wrapper that records loads and calls and queues notices. The
 * constructor builds the track list, so a test creates its music files before Make; Init then
 * starts the default track, Random. Choosing another track stops the playing one, and the new one
 * starts only when the old one's notice reaches OnMusicNotify, which Deliver calls in place of the
 * frame. When nothing plays, a chosen track starts at once.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/crt/crt.h"
#include "platform/wnd/window_handle.h"
#include "sound/sound_manager.h"
#include "tests/common/test_environment.h"
#include "tests/sound/support/fake_wrapper.h"
#include "tests/sound/support/wav_fixtures.h"

namespace fs = std::filesystem;

namespace {

// Empty files are enough: the loads go to the fake wrapper, which accepts them.
void Touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  wavfix::WriteFile(p, {});
}

class Manager : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testenv::FreshDir();
    fs::create_directories(dir_ / "bin");
    for (const char* f : {"DIE01.wav", "DIE02.wav", "stone.wav"}) Touch(dir_ / "Sounds" / f);
    // Sounds are looked up as ..\Sounds from a root, so the root is the bin folder beside Sounds.
    places_.roots = {dir_ / "bin"};
    // The file exists only in the test that writes it, so the machine's own mounts stay out of the
    // track lists.
    places_.mountTable = dir_ / "mounts";
    window_ = std::make_unique<QWidget>();
    hwnd_ = wnd::AttachWindow(window_.get());
  }

  std::string Music(const char* name) {
    Touch(dir_ / "Sounds" / name);
    return (dir_ / "Sounds" / name).string();
  }

  std::unique_ptr<CSoundManager> Make() {
    auto m = std::make_unique<CSoundManager>(nullptr, places_, &fake_);
    m->m_nLoadPauseMs = 0;
    return m;
  }

  std::vector<std::string> List(const CSoundManager& m) {
    std::vector<std::string> out;
    for (int i = 0; i < m.GetTrackCount(); ++i) out.emplace_back(m.GetTrackEntry(i).GetString());
    return out;
  }

  // The frame passes each queued notice back to the manager.
  void Deliver(CSoundManager& m) {
    for (int slot : fake_.TakeNotices()) m.OnMusicNotify(static_cast<WPARAM>(slot));
  }
  // A track chosen while another plays starts once that one's notice is back.
  void Choose(CSoundManager& m, int track) {
    m.SelectTrack(track);
    Deliver(m);
  }

  fs::path dir_;
  SoundPlaces places_;
  fakeds::FakeWrapper fake_;
  std::unique_ptr<QWidget> window_;
  HWND hwnd_ = nullptr;
};

TEST_F(Manager, TheTrackListIsNoMusicTheFilesSortedWithoutRegardToCaseAndRandom) {
  const std::string b1 = Music("BGM01.wav");
  const std::string b2 = Music("bgm02 NAME=Two.WAV");
  const std::string b3 = Music("BGM03.wav");
  Touch(dir_ / "Sounds" / "BGM04.mp3");
  Touch(dir_ / "Sounds" / "music.wav");
  fs::create_directories(dir_ / "Sounds" / "BGM05.wav");
  auto m = Make();
  // An order by bytes would put bgm02 behind BGM03. The mp3, the name without BGM and the folder
  // named like a track are left out.
  EXPECT_EQ(List(*m), (std::vector<std::string>{"No Music", b1, b2, b3, "Random"}));
  EXPECT_EQ(m->GetTrack(), 4);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(fs::path(m->GetTrackEntry(i).GetString()).is_absolute());
}

TEST_F(Manager, WithoutMusicTheListIsNoMusicAndRandomAndRandomPlaysNothing) {
  auto m = Make();
  EXPECT_EQ(List(*m), (std::vector<std::string>{"No Music", "Random"}));
  ASSERT_TRUE(m->Init(hwnd_));
  EXPECT_EQ(m->GetMusicId(), -1);
  EXPECT_TRUE(fake_.streamsLoaded.empty());
}

TEST_F(Manager, ATrackIndexMeansNoMusicAFileOrARandomOne) {
  const std::vector<std::string> files = {Music("BGM01.wav"), Music("BGM02.wav"), Music("BGM03.wav")};
  // An index of 0 or below plays nothing, 1 to 3 a file, and 4 a random one, as does 9, past the
  // list's end. GetTrack gives the index back as it was asked, even -3 or 9.
  struct Case {
    int track;
    unsigned seed;
    std::string plays;  // "" for nothing
  } cases[] = {{0, 1, ""}, {-3, 1, ""}, {1, 1, files[0]}, {2, 1, files[1]}, {3, 1, files[2]},
               // rand() gives 41 first after seed 1, 18467 after 41: 41 % 3 + 1 = 3, 18467 % 3 + 1 = 3
               {4, 1, files[2]}, {9, 1, files[2]}};
  for (const Case& c : cases) {
    fakeds::FakeWrapper fake;
    CSoundManager m(nullptr, places_, &fake);
    m.m_nLoadPauseMs = 0;
    crt::srand(c.seed);
    ASSERT_TRUE(m.Init(hwnd_));  // the default track, Random, takes the first draw
    m.SelectTrack(c.track);
    // The notice of the stream that Init started has to come back first, or the chosen track would
    // not start.
    for (int slot : fake.TakeNotices()) m.OnMusicNotify(static_cast<WPARAM>(slot));
    EXPECT_EQ(fake.CurrentStream(), c.plays) << c.track;
    EXPECT_EQ(m.GetTrack(), c.track);
  }
}

TEST_F(Manager, AChosenTrackPlaysAgainWhenItEndsAndRandomDrawsAnew) {
  const std::vector<std::string> files = {Music("BGM01.wav"), Music("BGM02.wav"), Music("BGM03.wav")};
  auto m = Make();
  crt::srand(1);  // 41, 18467, 6334, 26500: files 3, 3, 2, 2
  ASSERT_TRUE(m->Init(hwnd_));
  EXPECT_EQ(fake_.CurrentStream(), files[2]);
  // Each end brings one notice and takes one draw: 18467 % 3 + 1 = 3, then 6334 and 26500 both
  // leave 1 and give file 2.
  for (const std::string& next : {files[2], files[1], files[1]}) {
    fake_.EndStream(m->GetMusicId());
    Deliver(*m);
    EXPECT_EQ(fake_.CurrentStream(), next);
  }
  m->SelectTrack(2);  // fades the current one out; the new one waits for the notice
  EXPECT_EQ(m->GetMusicId(), -1);
  EXPECT_EQ(fake_.StreamCount(), 0);
  Deliver(*m);
  EXPECT_EQ(fake_.CurrentStream(), files[1]);
  // A track chosen by its index repeats itself when it ends.
  fake_.EndStream(m->GetMusicId());
  Deliver(*m);
  EXPECT_EQ(fake_.CurrentStream(), files[1]);
  EXPECT_EQ(fake_.table[m->GetMusicId()].volume, 0);
}

TEST_F(Manager, ATrackThatCannotBeLoadedPlaysNothingUntilAnotherIsChosen) {
  const std::string good = Music("BGM01.wav");
  Music("BGM02.wav");
  fake_.broken = {"BGM02.wav"};
  auto m = Make();
  ASSERT_TRUE(m->Init(hwnd_));
  Choose(*m, 1);
  ASSERT_EQ(fake_.CurrentStream(), good);
  m->SelectTrack(2);
  Deliver(*m);  // the faded-out track's notice starts the broken one, which fails
  EXPECT_EQ(m->GetMusicId(), -1);
  EXPECT_EQ(fake_.StreamCount(), 0);
  EXPECT_TRUE(fake_.TakeNotices().empty());  // no notice for a load that failed
  // No stream is left to wait for, so this one starts without a Deliver.
  m->SelectTrack(1);
  EXPECT_EQ(fake_.CurrentStream(), good);
}

TEST_F(Manager, ANoticeAboutAStreamAlreadyReplacedIsIgnored) {
  const std::vector<std::string> files = {Music("BGM01.wav"), Music("BGM02.wav")};
  auto m = Make();
  ASSERT_TRUE(m->Init(hwnd_));
  Choose(*m, 1);
  const int first = m->GetMusicId();
  fake_.EndStream(first);  // the track ends; its notice waits in the queue
  m->SelectTrack(2);       // the user chooses another meanwhile: it starts at once, in the same slot
  ASSERT_EQ(fake_.CurrentStream(), files[1]);
  // The ended stream freed its slot and the new one got the same number, so the waiting notice
  // names the new stream too: the slot number alone cannot tell that the notice is old.
  ASSERT_EQ(m->GetMusicId(), first);
  const std::size_t loads = fake_.streamsLoaded.size();
  fake_.calls.clear();
  Deliver(*m);
  EXPECT_EQ(fake_.CurrentStream(), files[1]);
  EXPECT_EQ(fake_.streamsLoaded.size(), loads);
  EXPECT_TRUE(fake_.calls.empty());  // the new track was not stopped

  // A notice for some other slot while a stream plays changes nothing either.
  m->OnMusicNotify(7);
  EXPECT_EQ(fake_.streamsLoaded.size(), loads);
}

TEST_F(Manager, AStopThatFailsForTheLockKeepsTheTrackAndNeverStartsASecond) {
  const std::vector<std::string> files = {Music("BGM01.wav"), Music("BGM02.wav")};
  auto m = Make();
  ASSERT_TRUE(m->Init(hwnd_));
  Choose(*m, 1);
  const int id = m->GetMusicId();
  // While the lock is busy the stop fails. The manager keeps the old id, so volume changes still
  // find the stream, and it remembers track 2, which starts when the old one ends.
  fake_.lockBusy = true;
  m->SelectTrack(2);
  EXPECT_EQ(m->GetMusicId(), id);
  EXPECT_EQ(fake_.StreamCount(), 1);
  EXPECT_EQ(fake_.CurrentStream(), files[0]);
  fake_.lockBusy = false;
  m->SetMusicVolume(-10);  // still reaches the playing track
  // The manager takes whole decibels, the wrapper hundredths: -10 * 100 = -1000.
  EXPECT_EQ(fake_.table[id].volume, -1000);
  fake_.EndStream(id);
  Deliver(*m);
  EXPECT_EQ(fake_.CurrentStream(), files[1]);
}

TEST_F(Manager, PauseAndResumeReachTheMusicOnly) {
  Music("BGM01.wav");
  auto m = Make();
  m->PauseMusic();
  // Before Init no stream plays, so the wrapper is not called at all.
  EXPECT_TRUE(fake_.calls.empty());
  ASSERT_TRUE(m->Init(hwnd_));
  Choose(*m, 1);
  fake_.calls.clear();
  const std::string id = std::to_string(m->GetMusicId());
  m->PauseMusic();
  m->ResumeMusic();
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{"pause " + id, "resume " + id}));
}

TEST_F(Manager, EffectsPlayOnlyWithTheCheckerSoundLoadedAndSwitchedOn) {
  // The checker sound decides for the dice too: when it is switched off or missing, none of the
  // three plays. The removed file stays gone, so its case has to be the last.
  struct Case {
    bool stoneFile;
    bool on;
    std::vector<int> plays;  // after PlayDie1, PlayDie2, PlayStone
  } cases[] = {{true, true, {0, 1, 2}}, {true, false, {}}, {false, true, {}}};
  for (const Case& c : cases) {
    if (!c.stoneFile) fs::remove(dir_ / "Sounds" / "stone.wav");
    fakeds::FakeWrapper fake;
    CSoundManager m(nullptr, places_, &fake);
    m.m_nLoadPauseMs = 0;
    ASSERT_TRUE(m.Init(hwnd_));
    if (!c.on) m.StoneOff();
    m.PlayDie1();
    m.PlayDie2();
    m.PlayStone();
    EXPECT_EQ(fake.plays, c.plays) << c.stoneFile << c.on;
    EXPECT_EQ(m.IsStoneOn(), c.stoneFile && c.on ? TRUE : FALSE);
  }
}

TEST_F(Manager, TheEffectsVolumeSetsAllThreeSoundsAndReadsBackFromTheCheckerSound) {
  auto m = Make();
  ASSERT_TRUE(m->Init(hwnd_));
  ASSERT_EQ(m->GetDie1Id(), 0);
  ASSERT_EQ(m->GetDie2Id(), 1);
  ASSERT_EQ(m->GetStoneId(), 2);
  m->SetStoneVolume(-5);
  for (int id : {0, 1, 2}) EXPECT_EQ(fake_.table[id].volume, -500);
  EXPECT_EQ(m->GetStoneVolume(), -5);
}

TEST_F(Manager, ADiscsMusicIsAddedUnlessAFileOfTheSameNameIsListed) {
  const std::string disk = Music("BGM01.wav");
  const fs::path cd = dir_ / "cd rom";
  Touch(cd / "DATA" / "BGM01.WAV");
  // This has the name of the file already listed and is dropped. It can lie beside BGM01.WAV only
  // on a file system that tells case apart.
  Touch(cd / "DATA" / "BGM01.wav");
  Touch(cd / "DATA" / "BGM07.WAV");
  wavfix::WriteFile(places_.mountTable, [&] {
    // The table has the form of /proc/mounts, where \040 is a space, so the disc's folder is read
    // as "cd rom".
    const std::string table = "/dev/sda1 / ext4 rw 0 0\n/dev/sr0 " + dir_.string() + "/cd\\040rom iso9660 ro 0 0\n";
    return wavfix::Bytes(table.begin(), table.end());
  }());
  const fs::path before = fs::current_path();
  auto m = Make();
  EXPECT_EQ(fs::current_path(), before);
  const std::vector<std::string> list = List(*m);
  // No Music, the disk's file, two of the disc's three, and Random.
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[1], disk);
  EXPECT_EQ(list[2], (cd / "DATA" / "BGM01.WAV").string());  // another case is another name
  EXPECT_EQ(list[3], (cd / "DATA" / "BGM07.WAV").string());
  // The folder does not count, only the file name, and its case matters.
  EXPECT_TRUE(m->IsTrackListed("/elsewhere/BGM07.WAV"));
  EXPECT_FALSE(m->IsTrackListed("/elsewhere/bgm07.wav"));
}

TEST_F(Manager, FilesAreFoundBesideTheCurrentDirectoryFirstThenBesideTheProgram) {
  const fs::path here = testenv::FreshDir("cwd");
  fs::create_directories(here / "bin");
  Touch(here / "Sounds" / "STONE.WAV");
  SoundPlaces places;
  places.roots = {here / "bin", dir_ / "bin"};
  // The first root wins although the second has the exact spelling: case is ignored within a root
  // before the next one is tried, and the backslashes are taken as folder separators.
  EXPECT_EQ(FindSoundFile(places, "..\\Sounds\\stone.wav"), here / "Sounds" / "STONE.WAV");
  EXPECT_EQ(FindSoundFile(places, "..\\Sounds\\DIE01.wav"), dir_ / "Sounds" / "DIE01.wav");
  // A file found in neither root gives an empty path.
  EXPECT_TRUE(FindSoundFile(places, "..\\Sounds\\DIE03.wav").empty());
  // The default roots are the working directory and the program's own.
  const std::vector<fs::path> roots = SoundPlaces{}.Roots();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0], fs::current_path());
  EXPECT_EQ(roots[1], fs::path(BG_BINARY_DIR) / "tests");
}

}  // namespace
