// The buffers handed out by the devices: secondary buffers (voices of the
// mixer) and the primary buffer, which only keeps the format asked for.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/dsound/mixer.h"

namespace dsound::detail {
namespace {

// Turns the interface's calls into changes of one Voice, which the mixer reads as well, so the
// voice's playing state is touched only under core_->mutex. The shared core_ keeps the mixer alive
// even when the device was released before its buffers.
class SecondaryBuffer final : public IDirectSoundBuffer {
 public:
  SecondaryBuffer(std::shared_ptr<MixerCore> core, const WAVEFORMATEX& format, DWORD bytes)
      : core_(std::move(core)), voice_(std::make_unique<Voice>()) {
    voice_->format = format;
    // Silence is the middle value 0x80 in unsigned 8-bit PCM and 0 in signed 16-bit PCM.
    voice_->data.assign(bytes, format.wBitsPerSample == 8 ? 0x80 : 0x00);
    // Rounds down: 10 bytes of 4-byte frames give 2 frames, and the last 2 bytes are never played.
    voice_->frames = bytes / format.nBlockAlign;
    // Comes last, because from here on the mixer may read the voice at any moment.
    core_->Add(voice_.get());
  }

  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) {
      // The voice goes to the core rather than being freed here, since the core still holds a
      // plain pointer to it and may have a fade to finish.
      core_->Retire(std::move(voice_));
      delete this;
    }
    return left;
  }

  HRESULT GetCurrentPosition(LPDWORD playCursor, LPDWORD writeCursor) override {
    std::lock_guard<std::mutex> lock(core_->mutex);
    const DWORD align = voice_->format.nBlockAlign;
    const DWORD play = CursorFrame(*voice_) * align;
    if (playCursor != nullptr) *playCursor = play;
    if (writeCursor != nullptr) {
      // One mixing period of 1024 device frames, converted to the buffer's rate and rounded up: at
      // 22050 Hz it is 512 frames, or 1024 bytes in 16-bit mono. The write cursor wraps at the
      // buffer's end.
      const double ahead = std::ceil(1024.0 * voice_->format.nSamplesPerSec / kDeviceRate);
      const DWORD size = static_cast<DWORD>(voice_->data.size());
      *writeCursor = size == 0 ? 0 : static_cast<DWORD>((play + static_cast<std::uint64_t>(ahead) * align) % size);
    }
    return DS_OK;
  }

  HRESULT GetStatus(LPDWORD status) override {
    if (status == nullptr) return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> lock(core_->mutex);
    *status = voice_->playing ? DSBSTATUS_PLAYING | (voice_->looping ? DSBSTATUS_LOOPING : 0) : 0;
    return DS_OK;
  }

  HRESULT GetVolume(LPLONG volume) override {
    if (volume == nullptr) return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> lock(core_->mutex);
    *volume = voice_->volume;
    return DS_OK;
  }

  HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* part1, LPDWORD bytes1, LPVOID* part2, LPDWORD bytes2,
               DWORD flags) override {
    const DWORD size = static_cast<DWORD>(voice_->data.size());
    if ((flags & DSBLOCK_ENTIREBUFFER) != 0) {
      offset = 0;
      bytes = size;
    }
    // A second Lock before Unlock is refused. The range may run past the end, but it may not start
    // there or be longer than the buffer.
    if (part1 == nullptr || bytes1 == nullptr || locked_ || offset >= size || bytes == 0 || bytes > size) {
      return DSERR_INVALIDPARAM;
    }
    // In a buffer of 1000 bytes, offset 900 with 300 bytes gives a first part of 100 and a second
    // of 200 from offset 0.
    const DWORD first = std::min(bytes, size - offset);
    const DWORD second = bytes - first;
    if (second > 0 && (part2 == nullptr || bytes2 == nullptr)) return DSERR_INVALIDPARAM;
    // The caller writes into a copy; Unlock puts it in place in one go, so the
    // mixer never reads a half-written range.
    scratch_.resize(bytes);
    {
      std::lock_guard<std::mutex> lock(core_->mutex);
      // The copy starts with the present contents, so bytes the caller leaves alone go back
      // unchanged at Unlock.
      std::memcpy(scratch_.data(), voice_->data.data() + offset, first);
      if (second > 0) std::memcpy(scratch_.data() + first, voice_->data.data(), second);
    }
    locked_ = true;
    lockOffset_ = offset;
    *part1 = scratch_.data();
    *bytes1 = first;
    // Both parts lie one after the other in scratch_, although in the voice the second one is at
    // the start.
    if (part2 != nullptr) *part2 = second > 0 ? scratch_.data() + first : nullptr;
    if (bytes2 != nullptr) *bytes2 = second;
    return DS_OK;
  }

  HRESULT Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) override {
    // Only the pointer that Lock handed out is accepted. On a refusal here or below locked_ stays
    // set, so the caller can still unlock with correct arguments.
    if (!locked_ || part1 != scratch_.data()) return DSERR_INVALIDPARAM;
    const DWORD size = static_cast<DWORD>(voice_->data.size());
    // Works out Lock's split again from the scratch size and the offset. The caller may report
    // fewer bytes than it locked, and then only those are copied back.
    const DWORD room1 = std::min<DWORD>(static_cast<DWORD>(scratch_.size()), size - lockOffset_);
    const DWORD room2 = static_cast<DWORD>(scratch_.size()) - room1;
    if (bytes1 > room1 || bytes2 > room2 || (bytes2 > 0 && part2 != scratch_.data() + room1)) {
      return DSERR_INVALIDPARAM;
    }
    {
      std::lock_guard<std::mutex> lock(core_->mutex);
      std::memcpy(voice_->data.data() + lockOffset_, scratch_.data(), bytes1);
      if (bytes2 > 0) std::memcpy(voice_->data.data(), scratch_.data() + room1, bytes2);
    }
    locked_ = false;
    return DS_OK;
  }

  HRESULT Play(DWORD, DWORD, DWORD flags) override {
    std::lock_guard<std::mutex> lock(core_->mutex);
    Voice& v = *voice_;
    v.looping = (flags & DSBPLAY_LOOPING) != 0;
    if (v.playing) return DS_OK;  // plays on; only the looping flag changes
    // False after a Stop in mid-sound or a SetCurrentPosition beyond the first frame, true once a
    // one-shot has run out and been rewound.
    const bool fromStart = v.startFrame == 0 && v.advanced == 0.0;
    // Playing and the tail share one gain, so a restart ends a fade that is still running.
    v.tail = false;
    v.playing = true;
    // From its start a sound begins as it stands; from anywhere else it fades
    // in, as a cut into the middle of a wave would click.
    v.gain = fromStart ? v.targetGain : 0.0f;
    return DS_OK;
  }

  HRESULT Stop() override {
    std::lock_guard<std::mutex> lock(core_->mutex);
    Voice& v = *voice_;
    // A voice that is already silent needs no fade. A second Stop during the tail skips this block
    // and lets the fade run on.
    if (v.playing && v.gain > 0.0f) {
      v.tail = true;
      // The fade reads on from its own copy of the position, which leaves advanced, and with it
      // the cursor, where it was.
      v.tailAdvanced = v.advanced;
    }
    v.playing = false;
    return DS_OK;
  }

  HRESULT SetCurrentPosition(DWORD position) override {
    std::lock_guard<std::mutex> lock(core_->mutex);
    if (position >= voice_->data.size()) return DSERR_INVALIDPARAM;
    // Rounds down to a whole frame: byte 10 with 4-byte frames is frame 2. Clearing advanced also
    // restarts the count of GetPlayedBytes.
    voice_->startFrame = position / voice_->format.nBlockAlign;
    voice_->advanced = 0.0;
    return DS_OK;
  }

  HRESULT SetFormat(LPCWAVEFORMATEX) override { return DSERR_INVALIDCALL; }

  HRESULT SetVolume(LONG volume) override {
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
    // Worked out before the lock is taken, to keep the time the mixer may have to wait short.
    const float gain = GainOfVolume(volume);
    std::lock_guard<std::mutex> lock(core_->mutex);
    voice_->volume = volume;
    voice_->targetGain = gain;
    // While the voice sounds, the mixer moves gain step by step. An idle voice takes the new level
    // at once, so its next start from the beginning does not glide.
    if (!voice_->playing && !voice_->tail) voice_->gain = gain;
    return DS_OK;
  }

  HRESULT Restore() override { return DS_OK; }

  HRESULT GetPlayedBytes(std::uint64_t* played) override {
    if (played == nullptr) return DSERR_INVALIDPARAM;
    std::lock_guard<std::mutex> lock(core_->mutex);
    *played = static_cast<std::uint64_t>(std::floor(voice_->advanced)) * voice_->format.nBlockAlign;
    return DS_OK;
  }

 private:
  // Private, so that the object can only go through Release.
  ~SecondaryBuffer() override = default;

  std::shared_ptr<MixerCore> core_;
  std::unique_ptr<Voice> voice_;
  std::atomic<ULONG> refs_{1};
  // Between Lock and Unlock (used by one thread at a time).
  std::vector<BYTE> scratch_;
  bool locked_ = false;
  DWORD lockOffset_ = 0;
};

// Has no samples and no link to the mixer: status and volume read as 0, and calls that would play,
// lock or position it are refused.
class PrimaryBuffer final : public IDirectSoundBuffer {
 public:
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT GetCurrentPosition(LPDWORD, LPDWORD) override { return DSERR_INVALIDCALL; }
  HRESULT GetStatus(LPDWORD status) override {
    if (status == nullptr) return DSERR_INVALIDPARAM;
    *status = 0;
    return DS_OK;
  }
  HRESULT GetVolume(LPLONG volume) override {
    if (volume == nullptr) return DSERR_INVALIDPARAM;
    *volume = 0;
    return DS_OK;
  }
  HRESULT Lock(DWORD, DWORD, LPVOID*, LPDWORD, LPVOID*, LPDWORD, DWORD) override { return DSERR_INVALIDCALL; }
  HRESULT Unlock(LPVOID, DWORD, LPVOID, DWORD) override { return DSERR_INVALIDCALL; }
  HRESULT Play(DWORD, DWORD, DWORD) override { return DSERR_INVALIDCALL; }
  HRESULT Stop() override { return DSERR_INVALIDCALL; }
  HRESULT SetCurrentPosition(DWORD) override { return DSERR_INVALIDCALL; }
  // The device mixes into its own format; the format asked for is only checked.
  HRESULT SetFormat(LPCWAVEFORMATEX format) override {
    if (format == nullptr || format->wFormatTag != WAVE_FORMAT_PCM) return DSERR_BADFORMAT;
    return DS_OK;
  }
  HRESULT SetVolume(LONG) override { return DSERR_INVALIDCALL; }
  HRESULT Restore() override { return DS_OK; }
  HRESULT GetPlayedBytes(std::uint64_t*) override { return DSERR_INVALIDCALL; }

 private:
  ~PrimaryBuffer() override = default;
  std::atomic<ULONG> refs_{1};
};

}  // namespace

// The new buffer starts with one reference, which belongs to the caller.
LPDIRECTSOUNDBUFFER MakeSecondaryBuffer(std::shared_ptr<MixerCore> core, const WAVEFORMATEX& format, DWORD bytes) {
  return new SecondaryBuffer(std::move(core), format, bytes);
}

LPDIRECTSOUNDBUFFER MakePrimaryBuffer() { return new PrimaryBuffer; }

}  // namespace dsound::detail
