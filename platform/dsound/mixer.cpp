/*
 * Turns the voices' PCM data into the device's 16-bit stereo frames. Render clears a float mix,
 * MixVoice adds each voice's resampled and scaled frames to it, and the sum is rounded and clamped
 * at the end. A voice sounds while it is playing or while its tail fades, and mixing itself ends
 * both states. These fields are shared with the buffer calls, so the helpers that take a Voice
 * rely on their caller holding the core's mutex.
 */
#include "platform/dsound/mixer.h"

#include <algorithm>
#include <cmath>

namespace dsound {

float GainOfVolume(LONG volume) {
  if (volume <= DSBVOLUME_MIN) return 0.0f;
  if (volume >= DSBVOLUME_MAX) return 1.0f;
  // A volume of -2000 gives 0.1, and -600 about 0.5.
  return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

}  // namespace dsound

namespace dsound::detail {
namespace {

// Full scale in 5 ms: the steepest a gain may move without a click.
constexpr float kGainStep = 1.0f / (0.005f * kDeviceRate);

float Sample(const Voice& v, DWORD frame, int channel) {
  const int channels = v.format.nChannels;
  // A mono voice goes to both sides unchanged.
  const int c = channels == 1 ? 0 : channel;
  const std::size_t at = static_cast<std::size_t>(frame) * v.format.nBlockAlign;
  // Moves unsigned 8-bit samples to the 16-bit range: 128 becomes 0 and 255 becomes 32512.
  if (v.format.wBitsPerSample == 8) return (static_cast<int>(v.data[at + c]) - 128) * 256.0f;
  const std::size_t b = at + 2 * static_cast<std::size_t>(c);
  return static_cast<float>(static_cast<std::int16_t>(v.data[b] | (v.data[b + 1] << 8)));
}

// One frame of the voice at `advanced` frames past its start, linearly
// interpolated between whole frames. False past the end of a one-shot.
bool FrameAt(const Voice& v, double advanced, float out[2]) {
  const double position = v.startFrame + advanced;
  const double whole = std::floor(position);
  const float frac = static_cast<float>(position - whole);
  std::uint64_t first = static_cast<std::uint64_t>(whole);
  if (v.looping) {
    first %= v.frames;
  } else if (first >= v.frames) {
    return false;
  }
  std::uint64_t second = first + 1;
  // After the last frame a loop blends into frame 0, while a one-shot has no next frame and blends
  // the last one with itself.
  if (second >= v.frames) second = v.looping ? 0 : first;
  for (int c = 0; c < 2; ++c) {
    const float a = Sample(v, static_cast<DWORD>(first), c);
    out[c] = frac == 0.0f ? a : a + (Sample(v, static_cast<DWORD>(second), c) - a) * frac;
  }
  return true;
}

// Lands exactly on the target instead of swinging around it, which the test for a gain of 0 in
// MixVoice depends on.
float Glide(float gain, float target) {
  if (gain < target) return std::min(target, gain + kGainStep);
  if (gain > target) return std::max(target, gain - kGainStep);
  return gain;
}

void MixVoice(Voice& v, float* mix, int frames) {
  if (v.frames == 0) return;
  // Buffer frames per device frame: 0.5 at 22050 Hz, so every second result lies halfway between
  // two frames.
  const double step = static_cast<double>(v.format.nSamplesPerSec) / kDeviceRate;
  for (int i = 0; i < frames && (v.playing || v.tail); ++i) {
    float frame[2];
    if (v.playing) {
      if (!FrameAt(v, v.advanced, frame)) {
        // The end of a one-shot: stopped, and back at the start.
        v.playing = false;
        v.startFrame = 0;
        v.advanced = 0.0;
        break;
      }
      v.gain = Glide(v.gain, v.targetGain);
      v.advanced += step;
    } else {
      if (!FrameAt(v, v.tailAdvanced, frame)) {
        v.tail = false;
        break;
      }
      // From full gain this takes about 221 frames, which is 5 ms.
      v.gain = Glide(v.gain, 0.0f);
      v.tailAdvanced += step;
      if (v.gain == 0.0f) v.tail = false;
    }
    mix[2 * i] += frame[0] * v.gain;
    mix[2 * i + 1] += frame[1] * v.gain;
  }
}

}  // namespace

DWORD CursorFrame(const Voice& v) {
  if (v.frames == 0) return 0;
  const std::uint64_t position = v.startFrame + static_cast<std::uint64_t>(std::floor(v.advanced));
  // The last step of a one-shot can carry advanced past the end before the mixer notices, so the
  // cursor is held at the last frame.
  return static_cast<DWORD>(v.looping ? position % v.frames : std::min<std::uint64_t>(position, v.frames - 1));
}

MixerCore::MixerCore() = default;

void MixerCore::Add(Voice* voice) {
  std::lock_guard<std::mutex> lock(mutex);
  voices_.push_back(voice);
}

void MixerCore::Retire(std::unique_ptr<Voice> voice) {
  std::lock_guard<std::mutex> lock(mutex);
  if (voice->tail) {
    // Only the ownership moves: the plain pointer stays in voices_, so Render goes on mixing the
    // fade.
    fading_.push_back(std::move(voice));
    return;
  }
  voices_.erase(std::remove(voices_.begin(), voices_.end(), voice.get()), voices_.end());
}

void MixerCore::Render(std::int16_t* out, int frames) {
  mix_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
  {
    std::lock_guard<std::mutex> lock(mutex);
    for (Voice* v : voices_) MixVoice(*v, mix_.data(), frames);
    for (auto it = fading_.begin(); it != fading_.end();) {
      if ((*it)->tail) {
        ++it;
        continue;
      }
      // The plain pointer must leave voices_ before the erase below frees the voice.
      voices_.erase(std::remove(voices_.begin(), voices_.end(), it->get()), voices_.end());
      it = fading_.erase(it);
    }
  }
  for (std::size_t i = 0; i < mix_.size(); ++i) {
    // Loud voices can add up beyond 16 bits: a sum of 40000 becomes 32767 instead of wrapping to a
    // negative sample.
    out[i] = static_cast<std::int16_t>(std::clamp(std::lround(mix_[i]), -32768L, 32767L));
  }
}

}  // namespace dsound::detail
