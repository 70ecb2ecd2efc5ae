#include <cmath>

#include "tools/assetgen/noise.h"
#include "tools/assetgen/sound.h"
#include "tools/assetlib/wav_file.h"

namespace assetgen {
namespace {

constexpr double kRate = assets::kSampleRate;

// Two-pole resonant band-pass (constant peak gain).
class BandPass {
 public:
  BandPass(double centre, double q) {
    const double w = 2 * M_PI * centre / kRate, alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
  }
  double Run(double x) {
    const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double b0_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

struct Mode {
  double freq, decay, amp;
};

// One knock: a short burst of filtered noise for the contact and a few ringing
// modes of the body that was struck.
void Knock(std::vector<float>& out, double at, double amp, const std::vector<Mode>& modes, double noiseCentre,
           double noiseTime, Rng& rng) {
  const std::size_t start = std::size_t(at * kRate);
  BandPass bp(noiseCentre, 1.2);
  double longest = noiseTime * 6;
  for (const Mode& m : modes) longest = std::max(longest, m.decay * 7);
  const std::size_t len = std::size_t(longest * kRate);
  std::vector<double> phase;
  for (std::size_t i = 0; i < modes.size(); ++i) phase.push_back(rng.Range(0, 2 * M_PI));
  for (std::size_t n = 0; n < len && start + n < out.size(); ++n) {
    const double t = n / kRate;
    const double attack = std::min(1.0, t / 0.00025);
    double v = bp.Run(rng.Range(-1, 1)) * std::exp(-t / noiseTime) * 2.2;
    for (std::size_t i = 0; i < modes.size(); ++i)
      v += modes[i].amp * std::sin(2 * M_PI * modes[i].freq * t + phase[i]) * std::exp(-t / modes[i].decay);
    out[start + n] += float(amp * attack * v);
  }
}

void FadeEnds(std::vector<float>& s, double fadeOut) {
  const std::size_t n = std::size_t(fadeOut * kRate);
  for (std::size_t i = 0; i < n && i < s.size(); ++i) {
    const double k = double(i) / n;
    s[s.size() - 1 - i] *= float(k * k);
  }
  if (!s.empty()) s.front() = s.back() = 0;
}

}  // namespace

Sound MakeDiceSound(int variant) {
  // A die bouncing on the board: knocks closer and softer as it settles. Each
  // hits on another face or edge, so its small hard body rings at other
  // pitches each time; the first lands hardest and sounds the board below.
  Rng rng(variant == 1 ? 0xD1CE01 : 0xD1CE02);
  const double length = variant == 1 ? 0.19 : 0.17;
  std::vector<float> s(std::size_t(length * kRate), 0.0f);
  const double pitch = variant == 1 ? 1.0 : 1.12;
  const double gaps1[] = {0.0, 0.052, 0.038, 0.027, 0.019, 0.013};
  const double gaps2[] = {0.0, 0.044, 0.034, 0.024, 0.016};
  const double* gaps = variant == 1 ? gaps1 : gaps2;
  const int knocks = variant == 1 ? 6 : 5;
  double t = 0.002, amp = 1.0;
  for (int i = 0; i < knocks; ++i) {
    t += gaps[i] * rng.Range(0.9, 1.1);
    const double hit = pitch * rng.Range(0.86, 1.16);
    std::vector<Mode> modes = {
        {2300 * hit, 0.006, 0.35 * rng.Range(0.5, 1.0)},
        {3650 * hit * rng.Range(0.97, 1.03), 0.005, 0.3 * rng.Range(0.5, 1.0)},
        {5200 * hit * rng.Range(0.97, 1.03), 0.004, 0.22 * rng.Range(0.5, 1.0)},
        {6900 * hit * rng.Range(0.97, 1.03), 0.003, 0.15 * rng.Range(0.5, 1.0)},
    };
    if (i == 0) modes.push_back({190 * pitch, 0.012, 0.5});
    else if (i < 3) modes.push_back({260 * pitch, 0.006, 0.2});
    Knock(s, t, amp, modes, 3200 * hit, rng.Range(0.0006, 0.0011), rng);
    // Now and then a corner taps down just after a face.
    if (i > 0 && i < knocks - 1 && rng.Unit() < 0.6) {
      const std::vector<Mode> tick = {{4400 * hit, 0.002, 0.2}, {7600 * hit, 0.0015, 0.12}};
      Knock(s, t + rng.Range(0.004, 0.009), amp * 0.35, tick, 5200 * hit, 0.0005, rng);
    }
    amp *= rng.Range(0.58, 0.74);
  }
  FadeEnds(s, 0.02);
  Normalise(s, 0.5);  // two may sound at once
  return {1, ToPcm16(s, 0xD1CE00 + variant)};
}

Sound MakeCheckerSound() {
  // A wooden checker set down on the board: one full knock and the small click
  // of it settling flat.
  Rng rng(0x570E);
  std::vector<float> s(std::size_t(0.11 * kRate), 0.0f);
  const std::vector<Mode> wood = {
      {460, 0.018, 0.5}, {1120, 0.012, 0.42}, {1930, 0.008, 0.3}, {3180, 0.005, 0.18}, {175, 0.014, 0.45}};
  Knock(s, 0.002, 1.0, wood, 2400, 0.0012, rng);
  const std::vector<Mode> settle = {{1180, 0.008, 0.4}, {2050, 0.006, 0.3}, {3300, 0.004, 0.2}};
  Knock(s, 0.021, 0.26, settle, 2800, 0.0008, rng);
  FadeEnds(s, 0.025);
  Normalise(s, 0.7);
  return {1, ToPcm16(s, 0x570E00)};
}

}  // namespace assetgen
