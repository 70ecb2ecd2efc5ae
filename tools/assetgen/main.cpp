// Writes every picture and sound of the program into one folder:
//   <out>/bitmaps/<NAME>.bmp, <out>/icons/128.png, <out>/sounds/*.wav, <out>/manifest.txt
// The same bytes on every run.
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "tools/assetgen/art.h"
#include "tools/assetgen/sound.h"
#include "tools/assetlib/bmp_file.h"
#include "tools/assetlib/wav_file.h"

namespace fs = std::filesystem;

namespace {

// FNV-1a, enough to see at a glance whether two runs differ.
std::uint64_t Fingerprint(const std::vector<std::uint8_t>& bytes) {
  // Multiplication wraps modulo 2^64, which the hash relies on; an empty vector gives back this
  // start value.
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

}  // namespace

// Sound jobs are started first, then the picture jobs, and the main thread collects the results in
// launch order, so the manifest order does not depend on which thread ends first. A failed write
// does not stop the run: the other files are still written and the exit code becomes 1. A missing
// folder argument gives 2.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: assetgen <output folder> [--no-sounds]\n");
    return 2;
  }
  const fs::path out = argv[1];
  // The switch counts only as the second argument; any other text there is ignored and the sounds
  // are made.
  const bool sounds = !(argc > 2 && std::string(argv[2]) == "--no-sounds");
  // This overload accepts an existing folder but throws when it cannot create one, and nothing
  // here catches that.
  fs::create_directories(out / "bitmaps");
  fs::create_directories(out / "icons");
  if (sounds) {
    // With an error code the removal cannot throw on a file system error, and a missing folder is
    // no error. Under --no-sounds the old folder is left as it is.
    std::error_code ec;
    fs::remove_all(out / "sounds", ec);  // no stale track may stay behind
    fs::create_directories(out / "sounds");
  }
  std::vector<std::string> manifest;
  bool ok = true;
  // Writes one file and adds its manifest line, even if the write failed. It changes manifest and
  // ok without a lock, so call it from the main thread and not from a job.
  auto record = [&](const std::string& name, const std::vector<std::uint8_t>& bytes, const fs::path& path) {
    if (!assets::WriteWholeFile(path, bytes)) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", path.string().c_str());
      ok = false;
    }
    // 64 is enough: 16 hex digits, at most 20 digits of size, two spaces and the terminator make
    // 39.
    char line[64];
    std::snprintf(line, sizeof line, "%016llx %8zu ", static_cast<unsigned long long>(Fingerprint(bytes)),
                  bytes.size());
    manifest.push_back(line + name);
  };

  // Every picture and sound is made on a thread of its own; each depends only on
  // its own seeds, so the bytes do not change from run to run.
  std::vector<std::future<std::pair<std::string, assetgen::Sound>>> pending;
  if (sounds) {
    auto launch = [&](std::function<std::pair<std::string, assetgen::Sound>()> make) {
      // The explicit policy forces a thread now; the default one may put the work off until get().
      pending.push_back(std::async(std::launch::async, std::move(make)));
    };
    launch([] {
      return std::pair<std::string, assetgen::Sound>("DIE01.wav", assetgen::MakeDiceSound(1));
    });
    launch([] {
      return std::pair<std::string, assetgen::Sound>("DIE02.wav", assetgen::MakeDiceSound(2));
    });
    launch([] {
      return std::pair<std::string, assetgen::Sound>("stone.wav", assetgen::MakeCheckerSound());
    });
    // The index is captured by value, since the loop moves on while the job runs. The file name
    // comes back with the sound because only the track knows its title.
    for (int i = 0; i < assetgen::kMusicTrackCount; ++i)
      launch([i] {
        assetgen::MusicTrack t = assetgen::MakeMusicTrack(i);
        return std::pair<std::string, assetgen::Sound>(t.fileName, std::move(t.sound));
      });
  }

  const std::vector<std::pair<std::string, std::function<assets::IndexedImage()>>> bitmaps = {
      {"BOARD01", assetgen::MakeBoard},
      {"TABLE2", assetgen::MakeTray},
      {"BACKGROUND", assetgen::MakeBackground},
      {"RED01", [] { return assetgen::MakeCheckers(true); }},
      {"BLACK01", [] { return assetgen::MakeCheckers(false); }},
      {"DUBDICE", assetgen::MakeCube},
      {"DICEWHITE", [] { return assetgen::MakeDiceFaces(true); }},
      {"DICEBLACK", [] { return assetgen::MakeDiceFaces(false); }},
      {"DICEANIMATIONWHITE", [] { return assetgen::MakeDiceTumbling(true); }},
      {"DICEANIMATIONBLACK", [] { return assetgen::MakeDiceTumbling(false); }},
      {"BEEN", assetgen::MakeBadge},
      {"RED_INDICATION", [] { return assetgen::MakeIndication(true); }},
      {"BLACK_INDICATION", [] { return assetgen::MakeIndication(false); }},
      {"DICEUSE", assetgen::MakeDiceUse},
      {"128", assetgen::MakeToolbar},
      {"311", assetgen::MakeSplash},
  };
  std::vector<std::future<assets::IndexedImage>> drawn;
  // All jobs are started before the first get() below; waiting inside this loop would draw the
  // pictures one after another.
  for (const auto& entry : bitmaps) drawn.push_back(std::async(std::launch::async, entry.second));
  for (std::size_t i = 0; i < bitmaps.size(); ++i) {
    const std::string& name = bitmaps[i].first;
    // drawn was filled in table order, so index i means the same picture in both lists. get()
    // waits for the job and rethrows an exception from it.
    record("bitmaps/" + name + ".bmp", assets::EncodeBmp(drawn[i].get()), out / "bitmaps" / (name + ".bmp"));
  }

  {
    const fs::path icon = out / "icons" / "128.png";
    // The icon is drawn on the main thread. QImage encodes straight to disk, so the file is read
    // back to get the bytes for the manifest.
    if (!assetgen::MakeIcon().save(QString::fromStdString(icon.string()), "PNG")) ok = false;
    bool read = false;
    record("icons/128.png", assets::ReadWholeFile(icon, &read), icon);
  }

  // Without sounds this list is empty and the loop does nothing.
  for (auto& p : pending) {
    const auto [name, sound] = p.get();
    record("sounds/" + name, assets::EncodeWav(sound.channels, sound.samples), out / "sounds" / name);
  }

  std::ofstream m(out / "manifest.txt", std::ios::trunc);
  for (const auto& line : manifest) m << line << '\n';
  // A manifest that could not be opened leaves the stream failed, so it ends here just like a
  // failed picture.
  if (!m || !ok) {
    std::fprintf(stderr, "assetgen: failed\n");
    return 1;
  }
  return 0;
}
