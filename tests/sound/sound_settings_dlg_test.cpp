/*
 * Drives the Sound Settings dialog through Qt events and checks the outcome on the manager and on
 * a fake sound wrapper. SetUp lays out sound files, Make builds a manager over them, and Run opens
 * the dialog and hands it to the test's callback while DoSoundSettings is still running. The fake
 * only queues a notice when a stream is stopped, so a test that stops or changes the music calls
 * Deliver before checking what the manager does next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wnd/window_handle.h"
#include "sound/sound_manager.h"
#include "tests/common/test_environment.h"
#include "tests/sound/support/fake_wrapper.h"
#include "tests/sound/support/wav_fixtures.h"

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  wavfix::WriteFile(p, {});
}

// The dialog that is up, with its controls found by their ids.
struct Dialog {
  QDialog* widget = nullptr;
  // A control's object name is its id in decimal: music() looks for a QSlider named "1022". The
  // result is null unless a child has both that name and that type.
  template <typename W>
  W* Find(int id) const {
    return widget->findChild<W*>(QString::number(id));
  }
  QListWidget* list() const { return Find<QListWidget>(1019); }
  QSlider* music() const { return Find<QSlider>(1022); }
  QSlider* effects() const { return Find<QSlider>(1023); }
  QCheckBox* on() const { return Find<QCheckBox>(1026); }
  QPushButton* ok() const { return Find<QPushButton>(1); }
  QPushButton* cancel() const { return Find<QPushButton>(2); }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (int i = 0; i < list()->count(); ++i) out.push_back(list()->item(i)->text().toStdString());
    return out;
  }
  // The user clicks a line.
  void Click(int row) const {
    // visualItemRect answers in viewport coordinates, so the events go to the viewport and not to
    // the list itself. sendEvent is synchronous, so the dialog has reacted by the time Click
    // returns.
    const QPoint at = list()->visualItemRect(list()->item(row)).center();
    const QPoint global = list()->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list()->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list()->viewport(), &release);
  }
  int Selected() const {
    const auto items = list()->selectedItems();
    return items.isEmpty() ? -1 : list()->row(items.first());
  }
};

class SettingsDialog : public ::testing::Test {
 protected:
  // The sound files go into a sibling of the root, not below it.
  void SetUp() override {
    dir_ = testenv::FreshDir();
    root_ = dir_ / "bin";
    fs::create_directories(root_);
    for (const char* f : {"DIE01.wav", "DIE02.wav", "stone.wav"}) Touch(dir_ / "Sounds" / f);
    window_ = std::make_unique<QWidget>();
    hwnd_ = wnd::AttachWindow(window_.get());
  }

  // Reads root_ when called, so a test that moves the root must do it first. The manager works on
  // fake_ by pointer; as a local of the test body it is gone before the fixture's members are.
  std::unique_ptr<CSoundManager> Make() {
    SoundPlaces places;
    places.roots = {root_};
    places.mountTable = dir_ / "mounts";
    auto m = std::make_unique<CSoundManager>(nullptr, places, &fake_);
    m->m_nLoadPauseMs = 0;
    EXPECT_TRUE(m->Init(hwnd_));
    Deliver(*m);
    return m;
  }

  // TakeNotices empties the queue before the loop starts, so a notice caused by OnMusicNotify
  // itself waits for the next Deliver.
  void Deliver(CSoundManager& m) {
    for (int slot : fake_.TakeNotices()) m.OnMusicNotify(static_cast<WPARAM>(slot));
  }

  // Runs the Sound Settings command; `act` works the open dialog and ends it.
  void Run(CSoundManager& m, const std::function<void(const Dialog&)>& act) {
    bool acted = false;
    // The timer has to be queued before the call, because it fires from the event loop that runs
    // while the dialog is up.
    QTimer::singleShot(0, [&] {
      Dialog d;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dlg = qobject_cast<QDialog*>(w); dlg != nullptr && dlg->isVisible()) d.widget = dlg;
      }
      ASSERT_NE(d.widget, nullptr);
      acted = true;
      act(d);
      // A callback that leaves the dialog open ends in Cancel; the first test relies on this.
      if (d.widget->isVisible()) d.cancel()->click();
    });
    m.DoSoundSettings();
    EXPECT_TRUE(acted);
  }

  int Plays(int id) const { return static_cast<int>(std::count(fake_.plays.begin(), fake_.plays.end(), id)); }

  fs::path dir_, root_;
  fakeds::FakeWrapper fake_;
  std::unique_ptr<QWidget> window_;
  HWND hwnd_ = nullptr;
};

TEST_F(SettingsDialog, EveryControlActsAtOnceAndCancelPutsTheFourValuesBack) {
  Touch(dir_ / "Sounds" / "BGM01 NAME=Evening Harbour.wav");
  Touch(dir_ / "Sounds" / "BGM02.wav");
  Touch(dir_ / "Sounds" / "BGM03 NAME=Amber Lanterns.wav");
  auto m = Make();
  m->SelectTrack(1);
  Deliver(*m);
  m->SetMusicVolume(-10);
  m->SetStoneVolume(-4);
  const std::string first = fake_.CurrentStream();
  // Baseline for the last check: choosing track 3 is one load and going back to track 1 on Cancel
  // is another, so two more are expected.
  const std::size_t loadsBefore = fake_.streamsLoaded.size();

  Run(*m, [&](const Dialog& d) {
    EXPECT_EQ(d.widget->windowTitle().toStdString(), "Sound Settings");
    // The tracks follow "No Music" directly, so here a row equals its track number. BGM02 has no
    // "NAME=" part and gets a numbered title.
    EXPECT_EQ(d.Lines(), (std::vector<std::string>{"No Music", "Evening Harbour", "Background Music 2", "Amber Lanterns", "Random"}));
    EXPECT_EQ(d.Selected(), 1);
    EXPECT_EQ(d.music()->value(), -10);
    EXPECT_EQ(d.effects()->value(), -4);
    EXPECT_EQ(d.music()->minimum(), -50);
    EXPECT_EQ(d.effects()->maximum(), 0);
    EXPECT_TRUE(d.on()->isChecked());
    EXPECT_TRUE(d.music()->isEnabled());

    // A drag of the effects slider: the checker sound at each step, at the new level.
    const int stone = m->GetStoneId();
    const int playsBefore = Plays(stone);
    d.effects()->setSliderDown(true);
    for (int v : {-6, -9, -12}) d.effects()->setSliderPosition(v);
    d.effects()->setSliderDown(false);
    // Slider value -12 arrives in the fake as 100 * -12 = -1200. The die sound must follow the
    // same slider although the drag plays the checker sound.
    EXPECT_EQ(fake_.table[stone].volume, -1200);
    EXPECT_EQ(fake_.table[m->GetDie1Id()].volume, -1200);
    EXPECT_GE(Plays(stone) - playsBefore, 3);

    d.on()->click();  // off
    EXPECT_FALSE(d.effects()->isEnabled());
    EXPECT_FALSE(m->IsStoneOn());
    d.on()->click();  // on again
    EXPECT_TRUE(d.effects()->isEnabled());
    d.on()->click();  // and off: a step sets the level but plays nothing
    const int silentBefore = Plays(stone);
    // One single step takes the slider from -12 to -13, hence the -1300 below.
    d.effects()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(fake_.table[stone].volume, -1300);
    EXPECT_EQ(Plays(stone), silentBefore);

    d.music()->triggerAction(QAbstractSlider::SliderPageStepSub);
    // The step is read from the slider, so the check holds for whatever page size it has.
    EXPECT_EQ(m->GetMusicVolume(), -10 - d.music()->pageStep());
    EXPECT_EQ(fake_.table[m->GetMusicId()].volume, 100 * m->GetMusicVolume());

    d.Click(3);  // the old track fades out; the frame's notice starts the new one
    Deliver(*m);
    EXPECT_EQ(m->GetTrack(), 3);
    EXPECT_NE(fake_.CurrentStream(), first);
    EXPECT_TRUE(d.music()->isEnabled());
  });
  // Cancelled: both volumes, the switch and the track as they were, the track from its start.
  Deliver(*m);
  EXPECT_EQ(m->GetMusicVolume(), -10);
  EXPECT_EQ(m->GetStoneVolume(), -4);
  EXPECT_TRUE(m->IsStoneOn());
  EXPECT_EQ(m->GetTrack(), 1);
  EXPECT_EQ(fake_.CurrentStream(), first);
  EXPECT_EQ(fake_.streamsLoaded.size(), loadsBefore + 2);
}

TEST_F(SettingsDialog, OkKeepsTheChangesAndAScreenshotIsKept) {
  Touch(dir_ / "Sounds" / "BGM01 NAME=Evening Harbour.wav");
  Touch(dir_ / "Sounds" / "BGM02 NAME=Walnut Grove.wav");
  Touch(dir_ / "Sounds" / "BGM03 NAME=Amber Lanterns.wav");
  auto m = Make();
  m->SelectTrack(2);
  Deliver(*m);
  m->SetMusicVolume(-12);
  m->SetStoneVolume(-8);
  Run(*m, [&](const Dialog& d) {
    const QImage shot = d.widget->grab().toImage();
    EXPECT_GT(shot.width(), 250);
    EXPECT_GT(shot.height(), 250);
    // save returns false when the target folder does not exist, so the build tree needs its tests
    // folder.
    EXPECT_TRUE(shot.save(QString::fromStdString(std::string(BG_BINARY_DIR) + "/tests/sound_settings_dialog.png")));
    d.music()->setValue(-20);
    d.effects()->setValue(-15);
    d.on()->click();
    d.ok()->click();
  });
  EXPECT_EQ(m->GetMusicVolume(), -20);
  EXPECT_EQ(m->GetStoneVolume(), -15);
  EXPECT_FALSE(m->IsStoneOn());
  EXPECT_EQ(m->GetTrack(), 2);
}

TEST_F(SettingsDialog, WithoutMusicItAsksForTheDiscAndFindsItWhenChosen) {
  auto m = Make();  // the default track 4 is beyond the two lines: nothing is selected
  Run(*m, [&](const Dialog& d) {
    EXPECT_EQ(d.Lines(), (std::vector<std::string>{"No Music", "Insert installation CD"}));
    EXPECT_EQ(d.Selected(), -1);
    EXPECT_FALSE(d.music()->isEnabled());
    // A disc goes in, then the player chooses the line.
    Touch(dir_ / "cd" / "data" / "BGM01.WAV");
    // One line laid out like a Linux mount table: device, mount point, file system, options and
    // two numbers. Make gave the manager this path, but the file appears only now, so the click
    // has to trigger a fresh look.
    const std::string table = "/dev/sr0 " + (dir_ / "cd").string() + " udf ro 0 0\n";
    wavfix::WriteFile(dir_ / "mounts", wavfix::Bytes(table.begin(), table.end()));
    d.Click(1);
    EXPECT_EQ(d.Lines(), (std::vector<std::string>{"No Music", "Background Music 1", "Random"}));
    EXPECT_EQ(d.Selected(), 1);
    EXPECT_EQ(fake_.StreamCount(), 0);  // it plays when chosen again
    d.Click(1);
    EXPECT_EQ(fake_.StreamCount(), 1);
    EXPECT_EQ(fake_.streamsLoaded.size(), 1u);
    EXPECT_TRUE(d.music()->isEnabled());
    d.Click(0);  // No Music: stops, disables, rescans
    // Passes on the notice left by the stopped stream, so the checks see the state after the
    // manager has handled it.
    Deliver(*m);
    EXPECT_EQ(fake_.StreamCount(), 0);
    EXPECT_FALSE(d.music()->isEnabled());
    EXPECT_EQ(d.Selected(), 0);
    d.ok()->click();
  });
}

TEST_F(SettingsDialog, MissingEffectsAreDisabledAndAVolumeBeyondTheSliderIsKept) {
  fs::remove(dir_ / "Sounds" / "stone.wav");
  // Here a folder carries "NAME=", so the title is everything after it without the extension,
  // subfolder included.
  Touch(dir_ / "NAME=Old Tunes" / "Sounds" / "BGM01.wav");
  root_ = dir_ / "NAME=Old Tunes" / "bin";
  fs::create_directories(root_);
  auto m = Make();
  // Below the slider's minimum of -50, so the slider shows -50. OK must not write that back over a
  // value the user never moved.
  m->SetMusicVolume(-80);
  Run(*m, [&](const Dialog& d) {
    EXPECT_FALSE(d.on()->isEnabled());
    EXPECT_FALSE(d.effects()->isEnabled());
    EXPECT_FALSE(d.on()->isChecked());
    // "NAME=" anywhere in the path names the track.
    EXPECT_EQ(d.Lines()[1], "Old Tunes/Sounds/BGM01");
    EXPECT_EQ(d.music()->value(), -50);
    d.on()->setFocus();
    d.ok()->click();
  });
  EXPECT_EQ(m->GetMusicVolume(), -80);
}

}  // namespace
