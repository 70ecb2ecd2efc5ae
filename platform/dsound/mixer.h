#pragma once
// Inside the mixer: the voices (one per secondary buffer) and the mix of them
// into the device's frames. One mutex guards every voice's state; the audio
// thread holds it only while it mixes one block.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/dsound/dsound.h"

namespace dsound::detail {

struct Voice {
  WAVEFORMATEX format{};
  std::vector<BYTE> data;  // the buffer, in its own format
  DWORD frames = 0;        // whole frames in data

  bool playing = false;
  bool looping = false;
  // Where the cursor stands: the frame positioned at plus the frames advanced
  // since (fractional when the buffer's rate is not the device's).
  DWORD startFrame = 0;
  double advanced = 0.0;
  LONG volume = 0;
  float targetGain = 1.0f;
  float gain = 1.0f;  // glides towards targetGain
  // After Stop, the sound runs on from here for a few milliseconds while it
  // fades out; the cursor itself stays put.
  bool tail = false;
  double tailAdvanced = 0.0;
};

class MixerCore {
 public:
  MixerCore();
  ~MixerCore();

  void Add(Voice* voice);
  // The voice goes; one still fading out after a Stop is kept until it is silent.
  void Retire(std::unique_ptr<Voice> voice);
  // Adds the voices' next frames into out (interleaved stereo), clamped to 16 bits.
  void Render(std::int16_t* out, int frames);

  std::mutex mutex;
  // Set by the device that feeds it; closed when the core goes.
  std::uint32_t sdlDevice = 0;

 private:
  std::vector<Voice*> voices_;
  std::vector<std::unique_ptr<Voice>> fading_;  // retired, their fade not done
  std::vector<float> mix_;
};

// The frame of a voice the cursor stands on (whole frames, within the buffer).
DWORD CursorFrame(const Voice& v);

// A secondary buffer on a core; the core lives as long as any buffer or the
// device does.
LPDIRECTSOUNDBUFFER MakeSecondaryBuffer(std::shared_ptr<MixerCore> core, const WAVEFORMATEX& format, DWORD bytes);
LPDIRECTSOUNDBUFFER MakePrimaryBuffer();

}  // namespace dsound::detail
