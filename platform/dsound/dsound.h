#pragma once
// A small DirectSound: sound buffers in their own PCM format, mixed in
// software into one audio device (SDL2, 44100 Hz, 16-bit stereo).
//
//   IDirectSound* ds = nullptr;
//   if (DirectSoundCreate(nullptr, &ds, nullptr) == DS_OK) { ... ds->Release(); }
//
// No audio device means DirectSoundCreate fails, and the program goes on silent.
//
// What the mixer does that the program relies on:
// - Play on a playing buffer only replaces its looping flag; a one-shot that
//   reaches its end stops with its cursor back at 0.
// - Lock hands out the range in one part, or two when it runs past the end
//   (the second from offset 0); nothing written is heard before Unlock.
// - A volume change glides to the new level within 5 ms, and Stop fades the
//   sound out over at most 5 ms, so neither is heard as a click; the cursor
//   stays where Stop found it.
#include <cstdint>

#include "platform/core/win_handles.h"
#include "platform/core/win_types.h"

#pragma pack(push, 1)
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);
using LPWAVEFORMATEX = WAVEFORMATEX*;
using LPCWAVEFORMATEX = const WAVEFORMATEX*;

inline constexpr WORD WAVE_FORMAT_PCM = 1;

struct DSBUFFERDESC {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwBufferBytes;
  DWORD dwReserved;
  LPWAVEFORMATEX lpwfxFormat;
};

inline constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
inline constexpr DWORD DSBCAPS_STATIC = 0x00000002;
inline constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
inline constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
inline constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
inline constexpr DWORD DSBCAPS_STICKYFOCUS = 0x00004000;

inline constexpr DWORD DSBPLAY_LOOPING = 0x00000001;
inline constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
inline constexpr DWORD DSBSTATUS_BUFFERLOST = 0x00000002;
inline constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;
inline constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;

inline constexpr DWORD DSSCL_NORMAL = 1;
inline constexpr DWORD DSSCL_PRIORITY = 2;
inline constexpr DWORD DSSCL_EXCLUSIVE = 3;

inline constexpr LONG DSBVOLUME_MIN = -10000;
inline constexpr LONG DSBVOLUME_MAX = 0;
inline constexpr DWORD DSBSIZE_MIN = 4;
inline constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;

inline constexpr HRESULT DS_OK = 0;
inline constexpr HRESULT DSERR_GENERIC = E_FAIL;
inline constexpr HRESULT DSERR_INVALIDPARAM = E_INVALIDARG;
inline constexpr HRESULT DSERR_OUTOFMEMORY = E_OUTOFMEMORY;
inline constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032u);
inline constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064u);
inline constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078u);

class IDirectSoundBuffer {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // Byte offsets in the buffer: where the mixer reads now, and where it is safe
  // to write (one mixing period ahead).
  virtual HRESULT GetCurrentPosition(LPDWORD playCursor, LPDWORD writeCursor) = 0;
  virtual HRESULT GetStatus(LPDWORD status) = 0;
  virtual HRESULT GetVolume(LPLONG volume) = 0;
  virtual HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD bytes1, LPVOID* part2, LPDWORD bytes2,
                       DWORD flags) = 0;
  virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
  virtual HRESULT SetCurrentPosition(DWORD position) = 0;
  virtual HRESULT SetFormat(LPCWAVEFORMATEX format) = 0;
  // Hundredths of a decibel, DSBVOLUME_MIN (silent) .. DSBVOLUME_MAX (full).
  virtual HRESULT SetVolume(LONG volume) = 0;
  virtual HRESULT Stop() = 0;
  virtual HRESULT Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) = 0;
  virtual HRESULT Restore() = 0;
  // Bytes played since the buffer was made or last positioned, every wrap of
  // a looping buffer counted (the cursor alone cannot tell one lap from two).
  virtual HRESULT GetPlayedBytes(std::uint64_t* played) = 0;

 protected:
  virtual ~IDirectSoundBuffer() = default;
};
using LPDIRECTSOUNDBUFFER = IDirectSoundBuffer*;

class IDirectSound {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  virtual HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, LPDIRECTSOUNDBUFFER* buffer, void* outer) = 0;
  virtual HRESULT SetCooperativeLevel(HWND hwnd, DWORD level) = 0;

 protected:
  virtual ~IDirectSound() = default;
};
using LPDIRECTSOUND = IDirectSound*;

// The default audio device (the device guid must be null).
HRESULT DirectSoundCreate(const void* deviceGuid, LPDIRECTSOUND* directSound, void* outer);

namespace dsound {

inline constexpr int kDeviceRate = 44100;
inline constexpr int kDeviceChannels = 2;

// A device whose mixer runs only when Render is called: for checking what is
// mixed, sample by sample, without an audio device.
HRESULT CreateManualDevice(LPDIRECTSOUND* directSound);
// Mixes the next frames (interleaved stereo) of a device made by CreateManualDevice.
void Render(LPDIRECTSOUND directSound, std::int16_t* out, int frames);

// The linear gain of a volume: 0 at DSBVOLUME_MIN, else 10^(volume / 2000).
float GainOfVolume(LONG volume);

}  // namespace dsound
