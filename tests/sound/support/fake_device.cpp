/*
 * Implements a sound buffer held in plain memory and the device that hands such buffers out. Calls
 * change simple fields and append to logs which a test reads afterwards; failures come from flags
 * the test sets beforehand. No sound is played, and Play does not move the cursor.
 */
#include "tests/sound/support/fake_device.h"

#include <algorithm>
#include <cstring>

namespace fakeds {

HRESULT FakeBuffer::GetCurrentPosition(LPDWORD play, LPDWORD write) {
  if (play != nullptr) *play = cursor;
  if (write != nullptr) *write = cursor;
  return DS_OK;
}

// Stop leaves looping set, so the looping bit is reported only together with playing.
HRESULT FakeBuffer::GetStatus(LPDWORD status) {
  *status = (playing ? DSBSTATUS_PLAYING : 0) | (looping && playing ? DSBSTATUS_LOOPING : 0) | (lost ? DSBSTATUS_BUFFERLOST : 0);
  return DS_OK;
}

HRESULT FakeBuffer::GetVolume(LPLONG v) {
  *v = volume;
  return DS_OK;
}

// A range past the end wraps to the start: with 1000 bytes, offset 800 and length 500 give 200
// bytes at 800 and 300 at 0. Without p2 such a range is refused. Only granted locks are logged.
HRESULT FakeBuffer::Lock(DWORD offset, DWORD bytes, LPVOID* p1, LPDWORD n1, LPVOID* p2, LPDWORD n2, DWORD) {
  const DWORD size = static_cast<DWORD>(data.size());
  if (lost || offset >= size || bytes == 0 || bytes > size) return DSERR_INVALIDPARAM;
  const DWORD first = std::min(bytes, size - offset);
  const DWORD second = bytes - first;
  if (second > 0 && p2 == nullptr) return DSERR_INVALIDPARAM;
  *p1 = data.data() + offset;
  *n1 = first;
  if (p2 != nullptr) *p2 = second > 0 ? data.data() : nullptr;
  if (n2 != nullptr) *n2 = second;
  locks.push_back({offset, bytes, first, second});
  return DS_OK;
}

HRESULT FakeBuffer::Unlock(LPVOID, DWORD, LPVOID, DWORD) { return DS_OK; }

HRESULT FakeBuffer::Play(DWORD, DWORD, DWORD playFlags) {
  if (failPlay) return DSERR_GENERIC;
  playing = true;
  looping = (playFlags & DSBPLAY_LOOPING) != 0;
  return DS_OK;
}

HRESULT FakeBuffer::SetCurrentPosition(DWORD position) {
  positions.push_back(position);
  cursor = position;
  return DS_OK;
}

HRESULT FakeBuffer::SetVolume(LONG v) {
  if (v < DSBVOLUME_MIN || v > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  volumes.push_back(v);
  volume = v;
  return DS_OK;
}

HRESULT FakeBuffer::Stop() {
  playing = false;
  return DS_OK;
}

// Each attempt counts, failed ones too: with restoreFailures at 2, the third call succeeds. The
// contents are then overwritten, so a caller has to fill the buffer again.
HRESULT FakeBuffer::Restore() {
  ++restores;
  if (restoreFailures > 0) {
    --restoreFailures;
    return DSERR_GENERIC;
  }
  lost = false;
  std::fill(data.begin(), data.end(), 0xCD);
  return DS_OK;
}

// The device keeps ownership and the caller gets a bare pointer. Release deletes nothing, so the
// logs stay readable as long as the device lives.
HRESULT FakeDevice::CreateSoundBuffer(const DSBUFFERDESC* desc, LPDIRECTSOUNDBUFFER* out, void*) {
  if (refuse || desc->lpwfxFormat == nullptr || desc->dwBufferBytes < DSBSIZE_MIN) return DSERR_INVALIDPARAM;
  buffers.push_back(std::make_unique<FakeBuffer>(*desc->lpwfxFormat, desc->dwBufferBytes, desc->dwFlags));
  *out = buffers.back().get();
  return DS_OK;
}

}  // namespace fakeds
