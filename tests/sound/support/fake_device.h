#pragma once
// A device whose buffers only record what is done to them; the test moves the
// play cursor itself.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dsound/dsound.h"

namespace fakeds {

class FakeBuffer : public IDirectSoundBuffer {
 public:
  FakeBuffer(const WAVEFORMATEX& format, DWORD bytes, DWORD flags) : format(format), flags(flags), data(bytes, 0xCD) {}

  ULONG AddRef() override { return ++refs; }
  ULONG Release() override {
    released = true;
    return --refs;
  }
  HRESULT GetCurrentPosition(LPDWORD play, LPDWORD write) override;
  HRESULT GetStatus(LPDWORD status) override;
  HRESULT GetVolume(LPLONG v) override;
  HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* p1, LPDWORD n1, LPVOID* p2, LPDWORD n2, DWORD) override;
  HRESULT Play(DWORD, DWORD, DWORD playFlags) override;
  HRESULT SetCurrentPosition(DWORD position) override;
  HRESULT SetFormat(LPCWAVEFORMATEX) override { return DSERR_INVALIDCALL; }
  HRESULT SetVolume(LONG v) override;
  HRESULT Stop() override;
  HRESULT Unlock(LPVOID p1, DWORD n1, LPVOID p2, DWORD n2) override;
  HRESULT Restore() override;
  HRESULT GetPlayedBytes(std::uint64_t* out) override {
    *out = played;
    return DS_OK;
  }

  // The mixer moved on by n bytes (the cursor wraps, the count does not).
  void Advance(DWORD n) {
    cursor = static_cast<DWORD>((static_cast<std::uint64_t>(cursor) + n) % data.size());
    played += n;
  }

  WAVEFORMATEX format;
  DWORD flags;
  std::vector<BYTE> data;
  DWORD cursor = 0;
  std::uint64_t played = 0;
  bool playing = false;
  bool looping = false;
  bool lost = false;
  int restoreFailures = 0;  // Restore fails this many times first
  int restores = 0;
  LONG volume = 0;
  std::vector<LONG> volumes;  // every SetVolume, in order
  std::vector<DWORD> positions;  // every SetCurrentPosition
  struct LockCall {
    DWORD offset, bytes, first, second;
  };
  std::vector<LockCall> locks;
  bool released = false;
  ULONG refs = 1;
  bool failPlay = false;
};

class FakeDevice : public IDirectSound {
 public:
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 0; }
  HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, LPDIRECTSOUNDBUFFER* out, void*) override;
  HRESULT SetCooperativeLevel(HWND, DWORD) override { return DS_OK; }

  FakeBuffer* Last() const { return buffers.empty() ? nullptr : buffers.back().get(); }
  std::vector<std::unique_ptr<FakeBuffer>> buffers;
  bool refuse = false;
};

}  // namespace fakeds
