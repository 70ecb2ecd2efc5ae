#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/noise.h"
#include "tools/assetgen/sound.h"
#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {

enum class Lead { Piano, Pluck, Flute };

struct TrackPlan {
  const char* title;
  int tonic;           // MIDI note of the key's tonic, middle register
  int mode;            // 0 major, 5 natural minor (degree of the major scale it starts on)
  double bpm;
  Lead lead;
  std::vector<int> verse;   // chord roots as scale degrees (0-based), one per bar
  std::vector<int> bridge;
  std::uint64_t seed;
  int leadShift = 0;  // semitones, for a lead that should sit lower
};

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

// Pitch of scale degree d (any integer) in a mode of the major scale.
int Degree(const TrackPlan& p, int d) {
  const int shifted = d + p.mode;
  const int octave = int(std::floor(shifted / 7.0));
  const int step = shifted - 7 * octave;
  const int base = kMajor[p.mode % 7];
  return p.tonic + kMajor[step] + 12 * octave - base;
}

struct Note {
  double beat, length;
  int degree;
};

// A four-bar phrase over the chords: chord tones on strong beats, steps between.
std::vector<Note> Phrase(const std::vector<int>& chords, int firstBar, Rng& rng, bool final) {
  static const std::vector<std::vector<int>> rhythms = {
      {4, 2, 2}, {2, 2, 4}, {3, 1, 4}, {2, 2, 2, 2}, {6, 2}, {4, 4}, {2, 4, 2}};
  std::vector<Note> notes;
  int current = 7 + rng.Below(3);
  for (int bar = 0; bar < 4; ++bar) {
    const int chord = chords[bar % chords.size()];
    std::vector<int> rhythm = rhythms[rng.Below(int(rhythms.size()))];
    if (bar == 3) rhythm = final ? std::vector<int>{8} : std::vector<int>{4, 4};
    int pos = 0;
    for (std::size_t k = 0; k < rhythm.size(); ++k) {
      const bool strong = pos % 4 == 0;
      int target;
      if (strong || bar == 3) {
        // Nearest chord tone to where the tune is, with a little push.
        const int push = rng.Below(3) - 1;
        int best = current, bestDist = 100;
        for (int octave = -1; octave <= 2; ++octave)
          for (int t : {0, 2, 4}) {
            const int cand = chord + t + 7 * octave;
            const int dist = std::abs(cand - (current + push));
            if (dist < bestDist && cand >= 4 && cand <= 13) {
              bestDist = dist;
              best = cand;
            }
          }
        target = best;
        if (bar == 3 && k + 1 == rhythm.size()) {
          // Phrases end on the chord's root (the tonic at the very end).
          target = final ? 7 : chord + (chord + 7 <= 13 ? 7 : 0);
          if (target < 4) target += 7;
        }
      } else {
        const int step = rng.Below(5) - 2;
        target = std::clamp(current + (step == 0 ? 1 : step), 4, 13);
      }
      notes.push_back({double(firstBar * 4) + bar * 4 + pos / 2.0, rhythm[k] / 2.0, target});
      current = target;
      pos += rhythm[k];
    }
  }
  return notes;
}

Sound Render(const TrackPlan& p) {
  const double beat = 60.0 / p.bpm;
  // Form: two bars of intro, verse, verse, bridge, bridge, verse, two bars of ending.
  std::vector<int> bars;
  for (int i = 0; i < 2; ++i) bars.push_back(p.verse[i]);
  for (int r = 0; r < 2; ++r) bars.insert(bars.end(), p.verse.begin(), p.verse.end());
  for (int r = 0; r < 2; ++r) bars.insert(bars.end(), p.bridge.begin(), p.bridge.end());
  bars.insert(bars.end(), p.verse.begin(), p.verse.end());
  const std::size_t ending = bars.size();
  bars.push_back(0);
  bars.push_back(0);
  const double seconds = bars.size() * 4 * beat + 4.0;
  StereoBuffer buf(std::size_t(seconds * kMusicRate));
  Rng rng(p.seed);

  auto lead = [&](double at, double len, int note, double vel) {
    switch (p.lead) {
      case Lead::Piano: AddPiano(buf, at, len, note, vel, 0.15); break;
      case Lead::Pluck: AddPluck(buf, at, len, note, vel * 1.1, 0.15, rng.Next()); break;
      case Lead::Flute: AddFlute(buf, at, len, note, vel, 0.1); break;
    }
  };

  // Accompaniment: pad chord and bass per bar, a broken chord in eighths.
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const int chord = bars[b];
    const double t0 = b * 4 * beat;
    const bool last = b + 1 == bars.size();
    const double hold = last ? 4 * beat + 2.0 : (b >= ending ? 4 * beat : 4 * beat * 1.02);
    for (int t : {0, 2, 4}) AddPad(buf, t0, hold, Degree(p, chord + t) - 12, 0.9);
    AddBass(buf, t0, 2 * beat * 0.95, Degree(p, chord) - 24, 0.9);
    if (!last) AddBass(buf, t0 + 2 * beat, 2 * beat * 0.9, Degree(p, chord + (b % 2 ? 4 : 0)) - 24, 0.7);
    if (last) continue;
    static const int pattern[8] = {0, 4, 7, 9, 11, 9, 7, 4};
    for (int e = 0; e < 8; ++e) {
      const double at = t0 + e * beat / 2 + rng.Range(0, 0.008);
      const int deg = chord + pattern[e];
      const double vel = (e % 4 == 0 ? 0.55 : 0.38) * rng.Range(0.9, 1.05);
      if (p.lead == Lead::Pluck) AddPiano(buf, at, beat * 0.45, Degree(p, deg) - 12, vel * 0.8, -0.45);
      else AddPluck(buf, at, beat * 0.5, Degree(p, deg) - 12, vel, -0.45, rng.Next());
    }
  }

  // Tune: verse phrase twice (the second with its own ending), bridge, verse again.
  std::vector<Note> tune;
  Rng melody(p.seed ^ 0x5A5A);
  Rng keep = melody;
  const std::vector<Note> verseA = Phrase(p.verse, 2, melody, false);
  const std::vector<Note> bridge = Phrase(p.bridge, 2 + 2 * int(p.verse.size()), melody, false);
  auto copyAt = [&](const std::vector<Note>& src, double shiftBeats) {
    for (Note n : src) {
      n.beat += shiftBeats;
      tune.push_back(n);
    }
  };
  const double verseBeats = 4.0 * p.verse.size();
  copyAt(verseA, 0);
  copyAt(verseA, verseBeats);
  copyAt(bridge, 0);
  copyAt(bridge, 4.0 * p.bridge.size());
  Rng finalRng = keep;
  const std::vector<Note> finalVerse = Phrase(p.verse, 2, finalRng, true);
  copyAt(finalVerse, verseBeats * 2 + 8.0 * p.bridge.size());
  for (const Note& n : tune) {
    const double vel = 0.75 * rng.Range(0.9, 1.05);
    lead(n.beat * beat + rng.Range(0, 0.01), n.length * beat * 0.92, Degree(p, n.degree) + p.leadShift, vel);
  }

  Reverb(buf, 0.32, 0.84);
  // Fade in over a second, out over the last three.
  const std::size_t frames = buf.frames();
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = i / kMusicRate, left = (frames - 1 - i) / kMusicRate;
    double g = std::min(1.0, t / 1.0) * std::min(1.0, left / 3.0);
    g = g * g * (3 - 2 * g);
    buf.left[i] *= float(g);
    buf.right[i] *= float(g);
  }
  std::vector<float> inter(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    inter[2 * i] = buf.left[i];
    inter[2 * i + 1] = buf.right[i];
  }
  Normalise(inter, 0.6);
  Sound s;
  s.channels = 2;
  s.samples = ToPcm16(inter, p.seed + 1);
  return s;
}

}  // namespace

MusicTrack MakeMusicTrack(int index) {
  static const TrackPlan plans[kMusicTrackCount] = {
      {"Evening Harbour", 62, 0, 72, Lead::Piano, {0, 5, 3, 4}, {1, 4, 0, 3}, 0xB601},
      {"Walnut Grove", 67, 0, 80, Lead::Pluck, {0, 3, 5, 4}, {3, 0, 1, 4}, 0xB602},
      {"Amber Lanterns", 69, 5, 66, Lead::Flute, {0, 5, 2, 6}, {3, 0, 5, 4}, 0xB603, -12},
  };
  const TrackPlan& p = plans[index];
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "BGM%02d", index + 1);
  return {std::string(prefix) + " NAME=" + p.title + ".wav", Render(p)};
}

}  // namespace assetgen
