// The two devices: the default audio device through SDL2, and a manual one
// that mixes only when asked to.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <atomic>

#include "platform/dsound/mixer.h"

namespace dsound::detail {

// Runs when the last device or buffer sharing the core lets go. A manual device's core has
// sdlDevice 0 and skips the SDL calls.
MixerCore::~MixerCore() {
  if (sdlDevice != 0) {
    // Waits for a callback that is running, so none runs on a dead core.
    SDL_CloseAudioDevice(sdlDevice);
    // Balances the SDL_InitSubSystem of DirectSoundCreate; SDL counts these calls, so other users
    // of its audio are not cut off.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

namespace {

// Called by SDL on its audio thread. len is in bytes and a stereo frame takes 4, so 4096 bytes ask
// for 1024 frames.
void SDLCALL FeedDevice(void* userdata, Uint8* stream, int len) {
  auto* core = static_cast<MixerCore*>(userdata);
  core->Render(reinterpret_cast<std::int16_t*>(stream), len / (2 * static_cast<int>(sizeof(std::int16_t))));
}

// The mixer finds samples through nBlockAlign, so it must match the channels and bits exactly:
// 16-bit stereo needs 4. A wrong value could make it read outside a frame.
bool FormatIsPlayable(const WAVEFORMATEX& f) {
  return f.wFormatTag == WAVE_FORMAT_PCM && (f.nChannels == 1 || f.nChannels == 2) &&
         (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) && f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8 &&
         f.nSamplesPerSec >= 100 && f.nSamplesPerSec <= 384000;
}

// Hands its core to each secondary buffer it creates, so releasing the device does not silence
// buffers still held.
class Device final : public IDirectSound {
 public:
  explicit Device(std::shared_ptr<MixerCore> core) : core_(std::move(core)) {}

  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, LPDIRECTSOUNDBUFFER* buffer, void*) override {
    if (desc == nullptr || buffer == nullptr || desc->dwSize < 20) return DSERR_INVALIDPARAM;
    *buffer = nullptr;
    // A primary buffer is asked for without size or format; its format comes later through
    // SetFormat.
    if ((desc->dwFlags & DSBCAPS_PRIMARYBUFFER) != 0) {
      if (desc->dwBufferBytes != 0 || desc->lpwfxFormat != nullptr) return DSERR_INVALIDPARAM;
      *buffer = MakePrimaryBuffer();
      return DS_OK;
    }
    if (desc->lpwfxFormat == nullptr || desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX) {
      return DSERR_INVALIDPARAM;
    }
    // The largest frame accepted is 4 bytes, so even a buffer of DSBSIZE_MIN bytes holds one whole
    // frame.
    if (!FormatIsPlayable(*desc->lpwfxFormat)) return DSERR_BADFORMAT;
    *buffer = MakeSecondaryBuffer(core_, *desc->lpwfxFormat, desc->dwBufferBytes);
    return DS_OK;
  }

  HRESULT SetCooperativeLevel(HWND hwnd, DWORD level) override {
    // Nothing is exclusive here: other programs go on sounding.
    return hwnd != nullptr && level >= DSSCL_NORMAL && level <= DSSCL_EXCLUSIVE ? DS_OK : DSERR_INVALIDPARAM;
  }

  MixerCore& Core() { return *core_; }

 private:
  ~Device() override = default;
  std::shared_ptr<MixerCore> core_;
  std::atomic<ULONG> refs_{1};
};

}  // namespace
}  // namespace dsound::detail

HRESULT DirectSoundCreate(const void* deviceGuid, LPDIRECTSOUND* directSound, void*) {
  using namespace dsound::detail;
  if (directSound == nullptr) return DSERR_INVALIDPARAM;
  *directSound = nullptr;
  if (deviceGuid != nullptr) return DSERR_NODRIVER;
  // Needed before SDL is initialised, because SDL_MAIN_HANDLED leaves the program's own main in
  // place.
  SDL_SetMainReady();
  // SDL must leave Ctrl+C to the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return DSERR_NODRIVER;
  auto core = std::make_shared<MixerCore>();
  SDL_AudioSpec want{};
  want.freq = dsound::kDeviceRate;
  want.format = AUDIO_S16SYS;
  want.channels = dsound::kDeviceChannels;
  want.samples = 1024;
  want.callback = FeedDevice;
  // A plain pointer is enough: the core's destructor closes the device before the core's memory
  // goes.
  want.userdata = core.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  // The core has no device id yet and will not undo the initialisation itself, so it is done here.
  if (id == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return DSERR_NODRIVER;
  }
  // From here on the core's destructor closes the device and leaves the subsystem.
  core->sdlDevice = id;
  // SDL opens a device paused; this starts the callbacks.
  SDL_PauseAudioDevice(id, 0);
  *directSound = new Device(std::move(core));
  return DS_OK;
}

namespace dsound {

// With no SDL device behind the core, no callback runs and time passes only through Render.
HRESULT CreateManualDevice(LPDIRECTSOUND* directSound) {
  if (directSound == nullptr) return DSERR_INVALIDPARAM;
  *directSound = new detail::Device(std::make_shared<detail::MixerCore>());
  return DS_OK;
}

void Render(LPDIRECTSOUND directSound, std::int16_t* out, int frames) {
  // Gives null for a null pointer as well as for an object of another class.
  auto* device = dynamic_cast<detail::Device*>(directSound);
  if (device == nullptr || out == nullptr || frames <= 0) return;
  device->Core().Render(out, frames);
}

}  // namespace dsound
