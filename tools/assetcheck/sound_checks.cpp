/*
 * Checks the sound files against fixed limits and returns the breaches as findings, so an empty
 * result means a pass. The folder check runs the file check on three fixed effect names, then on
 * the music tracks it finds by name. Within one file the format rules come first, and the sample
 * measurements run only if all of them hold.
 */
#include "tools/assetcheck/sound_checks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetcheck/track_title.h"
#include "tools/assetlib/bitmap_catalog.h"
#include "tools/assetlib/wav_file.h"

namespace assetcheck {

Findings CheckWavFile(const std::filesystem::path& path, SoundKind kind) {
  Findings f;
  const std::string file = path.filename().string();
  const assets::WavInfo w = assets::ReadWav(path);
  // After a failed read only the reader's own error is reported; the other fields are not judged.
  if (!w.ok) {
    f.push_back({file, "wav-structure", w.error});
    return f;
  }
  auto bad = [&](const std::string& rule, const std::string& why) { f.push_back({file, rule, why}); };
  if (w.fmtSize != 18) bad("wav-fmt", "\"fmt \" chunk is " + std::to_string(w.fmtSize) + " bytes, not 18");
  if (w.extraSize != 0) bad("wav-fmt", "extra format size is not 0");
  if (w.formatTag != 1) bad("wav-fmt", "not PCM");
  if (w.sampleRate != 44100) bad("wav-fmt", "rate " + std::to_string(w.sampleRate));
  if (w.bitsPerSample != 16) bad("wav-fmt", std::to_string(w.bitsPerSample) + " bits");
  const int wantChannels = kind == SoundKind::Music ? 2 : 1;
  if (w.channels != wantChannels) bad("wav-fmt", std::to_string(w.channels) + " channels");
  // 16-bit samples take two bytes per channel: mono needs align 2 and 88200 bytes per second,
  // stereo 4 and 176400.
  if (w.blockAlign != w.channels * 2 || w.avgBytesPerSec != w.sampleRate * w.blockAlign)
    bad("wav-fmt", "block align or bytes per second inconsistent");
  if (w.dataSize == 0 || w.blockAlign == 0 || w.dataSize % w.blockAlign != 0) bad("wav-data", "data size not a whole number of frames");
  // The measurements below divide by the block align and sample rate and assume 16-bit samples, so
  // they must not run after a format finding.
  if (!f.empty()) return f;

  // The integer division is exact, as whole frames were checked above: 16758 bytes of mono are
  // 8379 frames, or 0.19 s.
  const double seconds = double(w.dataSize / w.blockAlign) / w.sampleRate;
  const double minS = kind == SoundKind::Dice ? 0.10 : kind == SoundKind::Checker ? 0.06 : 60.0;
  const double maxS = kind == SoundKind::Dice ? 0.25 : kind == SoundKind::Checker ? 0.15 : 300.0;
  if (seconds < minS || seconds > maxS) bad("wav-length", std::to_string(seconds) + " s");
  int peak = 0;
  double sum = 0, sum2 = 0;
  for (std::int16_t s : w.samples) {
    // Widening to int first lets -32768 become 32768, which 16 bits cannot hold.
    peak = std::max(peak, std::abs(int(s)));
    sum += s;
    sum2 += double(s) * s;
  }
  const double n = double(w.samples.size());
  if (peak >= 32767) bad("wav-level", "clipped");
  // Both dice sounds may play at once; the music sits under the effects.
  const double maxPeak = kind == SoundKind::Dice ? 0.55 : kind == SoundKind::Checker ? 0.75 : 0.71;
  // Limits are fractions of full scale: 0.55 allows a dice peak of up to 18022.
  if (peak > maxPeak * 32768) bad("wav-level", "peak " + std::to_string(peak));
  if (peak < 0.05 * 32768) bad("wav-level", "nearly silent");
  // A mean more than about 327 steps from zero counts as an offset.
  if (std::abs(sum / n) > 0.01 * 32768) bad("wav-level", "DC offset");
  if (kind == SoundKind::Music) {
    const double rms = std::sqrt(sum2 / n) / 32768;
    if (rms < 0.02 || rms > 0.3) bad("wav-level", "music level " + std::to_string(rms));
  }
  // Samples are interleaved, so the first and last `channels` values are the first and last
  // frames. Each may stray 16 steps from zero; a stereo file can get this finding twice.
  for (std::size_t i = 0; i < std::min<std::size_t>(w.channels, w.samples.size()); ++i)
    if (std::abs(w.samples[i]) > 16 || std::abs(w.samples[w.samples.size() - 1 - i]) > 16)
      bad("wav-ends", "does not start and end at silence");
  return f;
}

Findings CheckSoundFolder(const std::filesystem::path& dir) {
  Findings f;
  auto add = [&](Findings more) { f.insert(f.end(), more.begin(), more.end()); };
  add(CheckWavFile(dir / assets::kDieSound1, SoundKind::Dice));
  add(CheckWavFile(dir / assets::kDieSound2, SoundKind::Dice));
  add(CheckWavFile(dir / assets::kCheckerSound, SoundKind::Checker));
  std::vector<std::string> tracks;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty loop and is then reported
  // as having 0 tracks.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    // Seven is the length of "BGM.wav", so prefix and suffix cannot overlap and size() - 4 cannot
    // wrap.
    if (name.size() >= 7 && name.compare(0, 3, "BGM") == 0 && name.compare(name.size() - 4, 4, ".wav") == 0)
      tracks.push_back(name);
  }
  // Directory order is unspecified; sorting makes the list positions passed to TrackTitle
  // repeatable.
  std::sort(tracks.begin(), tracks.end());
  // With exactly three tracks the default choice (the fourth entry) is "Random".
  if (tracks.size() != 3) f.push_back({dir.string(), "music-tracks", std::to_string(tracks.size()) + " tracks, not 3"});
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    add(CheckWavFile(dir / tracks[i], SoundKind::Music));
    const std::string title = TrackTitle((dir / tracks[i]).string(), int(i) + 1);
    // A slash means "NAME=" matched in a folder name, since the whole path is searched from the
    // left.
    if (title.empty() || title.rfind("Background Music", 0) == 0 || title.find('/') != std::string::npos)
      f.push_back({tracks[i], "music-title", "no title of its own (\"" + title + "\")"});
  }
  return f;
}

}  // namespace assetcheck
