/*
 * Synthesises notes and adds them to a shared stereo buffer, then gives the whole mix a reverb.
 * Each instrument turns seconds into sample numbers, then shapes an oscillator or noise by an
 * attack, a body and a release that starts once the held length is over. Notes add to what is
 * there, so they may overlap and come in any order, but Reverb works in place and belongs after
 * them. The oscillators read wave tables built once at start-up. Start times must not be negative,
 * because they become unsigned sample positions.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/assetgen/noise.h"

namespace assetgen {
namespace {

// Equal-power panning gains.
struct Pan {
  // Maps -1..1 to an angle of 0..90 degrees. Hard left gives gains 1 and 0, and the centre gives
  // about 0.707 on both sides; the squares always sum to 1, so loudness holds across the range.
  explicit Pan(double pan) : left(std::cos((pan + 1) * M_PI / 4)), right(std::sin((pan + 1) * M_PI / 4)) {}
  double left, right;
};

void Mix(StereoBuffer& out, std::size_t at, double v, const Pan& pan) {
  // A note may ring past the end of the buffer; the excess is dropped.
  if (at >= out.frames()) return;
  out.left[at] += float(v * pan.left);
  out.right[at] += float(v * pan.right);
}

// An exponential decay with time constant tau seconds, one sample per step.
struct Decay {
  // After tau seconds of steps the value has fallen to 1/e, about 0.37. Release stages use only k
  // and multiply it into their own gain once the note is let go.
  explicit Decay(double tau) : k(std::exp(-1.0 / (tau * kMusicRate))) {}
  // Returns the value from before the decay, so the first step gives exactly 1.
  double Step() {
    const double v = value;
    value *= k;
    return v;
  }
  double k;
  double value = 1.0;
};

}  // namespace

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz. Fractions of a note work too.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

namespace {

// One period of a waveform, sampled finely; read with linear interpolation.
class WaveTable {
 public:
  template <typename F>
  explicit WaveTable(F shape) {
    // The extra last entry repeats the start of the period, so reading v_[i + 1] stays in range
    // when i is kSize - 1.
    for (int i = 0; i <= kSize; ++i) v_[i] = shape(2 * M_PI * i / kSize);
  }
  double operator()(double phase) const {  // phase in turns, not negative
    // Keeps the fraction of a turn: 2.25 becomes 0.25, which reads entry 1024. Truncation goes
    // towards zero, so a negative phase would give a negative index.
    phase -= double(std::int64_t(phase));
    const double x = phase * kSize;
    const int i = int(x);
    return v_[i] + (v_[i + 1] - v_[i]) * (x - i);
  }

 private:
  static constexpr int kSize = 4096;
  std::array<double, kSize + 1> v_{};
};

// The tables are filled during static initialisation, so static initialisers in other source files
// must not rely on them.
const WaveTable kSine([](double a) { return std::sin(a); });
// The pad's voice: a fundamental with two soft harmonics.
const WaveTable kPadWave([](double a) {
  return 0.62 * std::sin(a) + 0.22 * std::sin(2 * a + 0.1) + 0.09 * std::sin(3 * a + 0.3);
});

}  // namespace

// Brings a negative phase into range first: -0.25 becomes 0.75, the same point on the wave.
double FastSin(double phase) { return kSine(phase < 0 ? phase - std::floor(phase) : phase); }

void AddPiano(StereoBuffer& out, double start, double length, double note, double velocity, double pan) {
  const Pan gains(pan);
  // Two-operator FM: a soft electric piano whose brightness fades with the note.
  const double f = MidiToHz(note);
  // Higher notes die away faster: 1.6 s at note 60, 0.8 s at note 84.
  const double decay = 1.6 * std::pow(0.5, (note - 60) / 24.0);
  const std::size_t s0 = std::size_t(start * kMusicRate);
  // The extra 0.9 s is five release time constants, by which time the release gain is below 1
  // percent.
  const std::size_t n = std::size_t((length + 0.9) * kMusicRate);
  const std::size_t held = std::size_t(length * kMusicRate);
  Decay body(decay), bright(0.35), partial(0.2), release(0.18);
  double rel = 1.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = i / kMusicRate;
    // A 4 ms ramp from zero avoids a click at the start.
    const double attack = std::min(1.0, t / 0.004);
    if (i >= held) rel *= release.k;
    const double env = attack * body.Step() * rel;
    const double index = 1.4 * bright.Step() + 0.25;
    const double mod = kSine(f * t) * index;
    // The modulator is in radians and the table wants turns, hence the division. It swings at most
    // 1.65 / (2 * pi) = 0.26 turns either way, so adding one whole turn keeps the phase positive
    // without changing the sound.
    const double v = kSine(f * t + mod / (2 * M_PI) + 1.0) * 0.8 + kSine(2 * f * t) * 0.08 * partial.Step();
    Mix(out, s0 + i, v * env * velocity * 0.32, gains);
  }
}

void AddPluck(StereoBuffer& out, double start, double length, double note, double velocity, double pan,
              std::uint64_t seed) {
  const Pan gains(pan);
  // Karplus-Strong: a burst of noise circulating in a delay line through a
  // two-point average; the loop is tuned with a fractional read.
  const double f = MidiToHz(note);
  // Averaging two neighbouring samples itself delays by half a sample, so the loop is shortened by
  // that much. At 440 Hz the period is 100.23 samples and the loop 99.73; rounding it would put
  // the note out of tune.
  const double loop = kMusicRate / f - 0.5;
  const std::size_t burst = std::size_t(std::lround(kMusicRate / f));
  const double total = length + 1.4;
  const std::size_t n = std::size_t(total * kMusicRate);
  const std::size_t s0 = std::size_t(start * kMusicRate);
  // Loss per trip round the loop: 0.997 up to note 60, 0.995 at note 72.
  const double damping = 0.997 - 0.002 * std::max(0.0, note - 60) / 12.0;
  const std::size_t held = std::size_t(length * kMusicRate);
  Decay release(0.25);
  double rel = 1.0;
  std::vector<double> y(n, 0.0);
  Rng rng(seed);
  double soft = 0, softer = 0;
  auto read = [&](double k) {
    // Before the string has sounded for one loop there is nothing to feed back.
    if (k < 0) return 0.0;
    const std::size_t i = std::size_t(k);
    const double fr = k - double(i);
    const double a = y[i], b = i + 1 < y.size() ? y[i + 1] : 0.0;
    return a + (b - a) * fr;
  };
  for (std::size_t i = 0; i < n; ++i) {
    double x = 0;
    if (i < burst) {
      // A dark burst, as from a finger rather than a pick: two gentle low-passes.
      soft = soft * 0.72 + rng.Range(-1, 1) * 0.28;
      softer = softer * 0.72 + soft * 0.28;
      x = softer * 2.6;
    }
    const double k = double(i) - loop;
    // The release gain is applied to the output only, so the circulating string is not changed by
    // it.
    y[i] = x + damping * 0.5 * (read(k) + read(k - 1));
    if (i >= held) rel *= release.k;
    Mix(out, s0 + i, y[i] * velocity * rel * 0.45, gains);
  }
}

void AddPad(StereoBuffer& out, double start, double length, double note, double velocity) {
  // Slowly swelling, detuned voices with a few soft harmonics, spread wide.
  const double f = MidiToHz(note);
  const double attack = 1.4, releaseTime = 1.8;
  const std::size_t s0 = std::size_t(start * kMusicRate);
  const std::size_t n = std::size_t((length + releaseTime * 2.2) * kMusicRate);
  const std::size_t held = std::size_t(length * kMusicRate);
  const double detune[2] = {0.997, 1.003};
  Decay release(releaseTime);
  double rel = 1.0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t at = s0 + i;
    // All later frames lie past the end as well, so the loop can stop.
    if (at >= out.frames()) break;
    const double t = i / kMusicRate;
    double env = std::min(1.0, t / attack);
    // Smooths the ramp so that it starts and ends with zero slope: 0.25 becomes 0.156, while 0.5
    // stays 0.5.
    env = env * env * (3 - 2 * env);
    if (i >= held) rel *= release.k;
    env *= rel;
    double side[2];
    // Left and right play slightly different pitches, for 220 Hz about 219.3 and 220.7, so they
    // drift in and out of phase.
    for (int k = 0; k < 2; ++k) side[k] = kPadWave(f * detune[k] * t);
    out.left[at] += float(side[0] * env * velocity * 0.11);
    out.right[at] += float(side[1] * env * velocity * 0.11);
  }
}

void AddBass(StereoBuffer& out, double start, double length, double note, double velocity) {
  const double f = MidiToHz(note);
  const std::size_t s0 = std::size_t(start * kMusicRate);
  const std::size_t n = std::size_t((length + 0.4) * kMusicRate);
  const std::size_t held = std::size_t(length * kMusicRate);
  Decay body(0.4), partial(0.3), release(0.08);
  const Pan centre(0.0);
  double rel = 1.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = i / kMusicRate;
    if (i >= held) rel *= release.k;
    // The body falls from 1 towards 0.55 and not to zero, so a long note sustains until its
    // release.
    const double env = std::min(1.0, t / 0.01) * (0.55 + 0.45 * body.Step()) * rel;
    const double v = kSine(f * t) + 0.18 * kSine(2 * f * t) * partial.Step();
    Mix(out, s0 + i, v * env * velocity * 0.34, centre);
  }
}

void AddFlute(StereoBuffer& out, double start, double length, double note, double velocity, double pan) {
  const Pan gains(pan);
  const double f = MidiToHz(note);
  const std::size_t s0 = std::size_t(start * kMusicRate);
  const std::size_t n = std::size_t((length + 0.35) * kMusicRate);
  const std::size_t held = std::size_t(length * kMusicRate);
  // The noise seed depends on the note and its start, not on a clock.
  Rng rng(std::uint64_t(note * 1000 + start * 10));
  Decay release(0.12);
  double rel = 1.0, breath = 0, phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = i / kMusicRate;
    if (i >= held) rel *= release.k;
    const double env = std::min(1.0, t / 0.09) * rel;
    // Vibrato that grows in as the note is held.
    const double vib = 1 + 0.0045 * std::min(1.0, t / 0.6) * kSine(5.1 * t);
    // The pitch varies, so phase is summed sample by sample. Computing it as frequency times t
    // would make the phase jump more and more as t grows.
    phase += f * vib / kMusicRate;
    breath = breath * 0.9 + rng.Range(-1, 1) * 0.1;
    const double v = kSine(phase) + 0.12 * kSine(2 * phase) + 0.05 * kSine(3 * phase) + breath * 0.18;
    Mix(out, s0 + i, v * env * velocity * 0.22, gains);
  }
}

namespace {

// A delay line that feeds its output back through a one-pole low-pass, so echoes get duller as
// they repeat. The size must not be zero, and feedback must stay below 1 for the echoes to die
// out.
class Comb {
 public:
  Comb(std::size_t size, double feedback, double damp) : buf_(size, 0.0), feedback_(feedback), damp_(damp) {}
  double Run(double x) {
    const double y = buf_[pos_];
    store_ = y * (1 - damp_) + store_ * damp_;
    buf_[pos_] = x + store_ * feedback_;
    pos_ = (pos_ + 1) % buf_.size();
    return y;
  }

 private:
  std::vector<double> buf_;
  std::size_t pos_ = 0;
  double feedback_, damp_, store_ = 0;
};

class AllPass {
 public:
  explicit AllPass(std::size_t size) : buf_(size, 0.0) {}
  // The old sample must be read before its slot is overwritten. An input of 1 gives -1 at once, 1
  // after one delay and 0.5 after two.
  double Run(double x) {
    const double b = buf_[pos_];
    const double y = -x + b;
    buf_[pos_] = x + b * 0.5;
    pos_ = (pos_ + 1) % buf_.size();
    return y;
  }

 private:
  std::vector<double> buf_;
  std::size_t pos_ = 0;
};

}  // namespace

void Reverb(StereoBuffer& buf, double wet, double room) {
  static const std::size_t combL[] = {1116, 1188, 1277, 1356, 1422, 1491};
  static const std::size_t allL[] = {556, 441, 341};
  const std::size_t spread = 23;
  std::vector<Comb> cl, cr;
  std::vector<AllPass> al, ar;
  for (std::size_t d : combL) {
    cl.emplace_back(d, room, 0.3);
    // The right side's delays are 23 samples longer, so one mono input yields different tails left
    // and right.
    cr.emplace_back(d + spread, room, 0.3);
  }
  for (std::size_t d : allL) {
    al.emplace_back(d);
    ar.emplace_back(d + spread);
  }
  for (std::size_t i = 0; i < buf.frames(); ++i) {
    const double in = (buf.left[i] + buf.right[i]) * 0.5 * 0.08;
    double l = 0, r = 0;
    // The combs run side by side and are summed; the all-passes then run one after another on that
    // sum.
    for (auto& c : cl) l += c.Run(in);
    for (auto& c : cr) r += c.Run(in);
    for (auto& a : al) l = a.Run(l);
    for (auto& a : ar) r = a.Run(r);
    // With wet at 0 the sound is unchanged; at 1 the dry part is halved. The buffer is not
    // lengthened, so a tail needs spare frames at its end.
    buf.left[i] = float(buf.left[i] * (1 - wet * 0.5) + l * wet);
    buf.right[i] = float(buf.right[i] * (1 - wet * 0.5) + r * wet);
  }
}

}  // namespace assetgen
