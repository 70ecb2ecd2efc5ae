/*
 * Plays one sound through a DirectSound buffer that is either loaded whole or fed from an open WAV
 * stream. The whole-sound loaders meet in CreateFromWave; LoadStream creates a ring instead, which
 * FillStream fills completely once and then tops up whenever UpdateStream is called. Those calls
 * must come often enough that the play cursor does not overtake the written data. Playback and
 * volume calls need a successful load and first go through RestoreIfLost, since DirectSound can
 * take a buffer's memory away.
 */
#include "sound/sound_buffer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr DWORD kStaticFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
// Sticky focus keeps a streamed track audible when the user switches to another program that does
// not use DirectSound. Without the volume flag, SetVolume on the buffer would fail.
constexpr DWORD kRingFlags = DSBCAPS_STICKYFOCUS | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN;
constexpr DWORD kDescSize = 20;

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

CSoundBuffer::~CSoundBuffer() {
  CloseStream();
  // A slot still holding a buffer gives it back, so nothing outlives the program's sound.
  if (m_pBuffer != nullptr) m_pBuffer->Release();
}

// Keeps only the pointer, so pass a literal or a text that outlives the slot. Success does not
// clear the text; it is meaningful only right after a failure.
BOOL CSoundBuffer::Fail(LPCSTR text) {
  m_pszLastError = text;
  return FALSE;
}

// The sum is done in 64 bits because three times a large byte rate can exceed a UINT. At 176400
// bytes a second the ring is 529200 bytes; a track of 100001 bytes with 4-byte frames gets 100000.
UINT CSoundBuffer::RingSizeFor(const WAVEFORMATEX& format, UINT dataSize) {
  std::uint64_t ring = 3ull * format.nAvgBytesPerSec;
  if (ring > dataSize) ring = dataSize;
  if (ring > DSBSIZE_MAX) ring = DSBSIZE_MAX;
  if (ring < DSBSIZE_MIN) ring = DSBSIZE_MIN;
  // Whole frames, so a wrap never splits one.
  const UINT align = std::max<UINT>(format.nBlockAlign, 1);
  ring -= ring % align;
  // Rounding down can leave 0, as when a 4-byte minimum meets a 6-byte frame; the ring then
  // becomes one whole frame.
  return static_cast<UINT>(std::max<std::uint64_t>(ring, align));
}

BOOL CSoundBuffer::LoadFromFile(LPCSTR file, LPDIRECTSOUND device) {
  CWaveData wave;
  wave.LoadFile(file);  // an unreadable file leaves no data, which CreateFromWave refuses
  m_szFileName = file != nullptr ? file : "";
  return CreateFromWave(&wave, device);
}

BOOL CSoundBuffer::LoadFromResource(int id, LPDIRECTSOUND device) {
  CWaveData wave;
  wave.LoadResource(static_cast<UINT>(id), nullptr);
  // Reload reads the sound from this id when no file name is stored.
  m_nResourceId = id;
  return CreateFromWave(&wave, device);
}

// Expects an empty slot, as the old m_pBuffer is overwritten without being released. The members
// are set only after the last step that can fail, so each failure has just the local buffer to
// give back.
BOOL CSoundBuffer::CreateFromWave(CWaveData* wave, LPDIRECTSOUND device) {
  const UINT size = wave->GetDataSize();
  WAVEFORMATEX format{};
  wave->GetFormat(&format);
  DSBUFFERDESC desc{kDescSize, kStaticFlags, size, 0, &format};
  LPDIRECTSOUNDBUFFER buffer = nullptr;
  if (device == nullptr || size == 0 || device->CreateSoundBuffer(&desc, &buffer, nullptr) != DS_OK) {
    return Fail("CreateSoundBuffer FAILED");
  }
  LPVOID part = nullptr;
  DWORD partBytes = 0;
  // A lock from offset 0 over the whole buffer cannot wrap, so no second part is asked for.
  if (buffer->Lock(0, size, &part, &partBytes, nullptr, nullptr, 0) != DS_OK) {
    buffer->Release();
    return Fail("Unable to lock sound buffer");
  }
  BYTE* dest = static_cast<BYTE*>(part);
  const int n = std::max(0, wave->ReadData(&dest, partBytes));
  if (buffer->Unlock(part, static_cast<DWORD>(n), nullptr, 0) != DS_OK) {
    buffer->Release();
    return Fail("Unable to unlock sound buffer");
  }
  m_pBuffer = buffer;
  m_bLoaded = TRUE;
  m_bFinished = FALSE;
  return TRUE;
}

BOOL CSoundBuffer::LoadStream(LPCSTR file, LPDIRECTSOUND device) {
  m_pStream = std::make_unique<CWaveData>();
  if (!m_pStream->OpenStream(file)) {
    m_pStream.reset();
    return Fail("Could not open file");
  }
  m_nDataSize = m_pStream->GetDataSize();
  WAVEFORMATEX format{};
  m_pStream->GetFormat(&format);
  m_nRingSize = RingSizeFor(format, m_nDataSize);
  // 8-bit WAV samples are unsigned with their midpoint at 0x80, wider ones are signed around 0.
  // The wrong byte would put a constant offset, heard as a click, where silence is meant.
  m_bySilence = format.wBitsPerSample == 8 ? 0x80 : 0x00;
  DSBUFFERDESC desc{kDescSize, kRingFlags, m_nRingSize, 0, &format};
  if (device == nullptr || device->CreateSoundBuffer(&desc, &m_pBuffer, nullptr) != DS_OK) {
    m_pBuffer = nullptr;
    CloseStream();
    return Fail("CreateSoundBuffer FAILED");
  }
  m_nWriteOffset = 0;
  m_nDataRead = 0;
  m_nSilenceWritten = 0;
  m_nPlayedAtFill = 0;
  m_pBuffer->SetCurrentPosition(0);
  // The first fill covers the whole ring, so playback cannot reach bytes that were never written.
  // m_bLoaded is set only after it succeeds.
  if (!FillStream(TRUE)) {
    m_pBuffer->Release();
    m_pBuffer = nullptr;
    CloseStream();
    return FALSE;
  }
  m_bFinished = FALSE;
  m_bLoaded = TRUE;
  return TRUE;
}

// Writes n bytes from m_nWriteOffset, track data first and silence once the data runs out. TRUE
// also covers the case where nothing needed writing.
BOOL CSoundBuffer::FillStream(BOOL initial) {
  const UINT ring = m_nRingSize;
  const UINT write = m_nWriteOffset;
  UINT n = ring;
  if (m_pBuffer == nullptr || ring == 0) return Fail("No sound loaded");
  if (!RestoreIfLost()) return FALSE;
  if (!initial) {
    DWORD play = 0;
    if (m_pBuffer->GetCurrentPosition(&play, nullptr) != DS_OK || play >= ring) {
      n = 0;
    } else {
      // The free space runs from the write offset up to the play cursor. In a ring of 1000, write
      // 800 and play 300 give 500 through unsigned wrap-around; equal offsets give 0, which the
      // played count below can raise to a full ring.
      n = write <= play ? play - write : play - write + ring;
      // A clip shorter than a tick laps the ring between refills, which the
      // cursor cannot show; the mixer's count of played bytes can.
      std::uint64_t played = 0;
      if (m_pBuffer->GetPlayedBytes(&played) == DS_OK) {
        if (played - m_nPlayedAtFill >= ring) n = ring;
        m_nPlayedAtFill = played;
      }
    }
    if (n == 0) return TRUE;
  }
  LPVOID parts[2] = {nullptr, nullptr};
  DWORD lengths[2] = {0, 0};
  // The lock splits at the ring's end: 500 bytes from offset 800 of 1000 come back as parts of 200
  // and 300.
  if (m_pBuffer->Lock(write, n, &parts[0], &lengths[0], &parts[1], &lengths[1], 0) != DS_OK) {
    return Fail("Unable to lock sound buffer");
  }
  for (int i = 0; i < 2; ++i) {
    BYTE* part = static_cast<BYTE*>(parts[i]);
    const UINT length = lengths[i];
    if (part == nullptr || length == 0) continue;
    UINT silence = length;
    if (m_nDataRead < m_nDataSize) {
      const int k = m_pStream != nullptr ? m_pStream->ReadData(&part, std::min(length, m_nDataSize - m_nDataRead)) : 0;
      if (k > 0) {
        m_nDataRead += static_cast<UINT>(k);
        silence = length - static_cast<UINT>(k);
      }
    }
    // Silence goes behind whatever was read, so a short read is padded too: 120 bytes read into a
    // part of 300 leave 180 silent. The count saturates, so it cannot wrap back below the ring's
    // size.
    if (silence > 0) {
      std::memset(part + (length - silence), m_bySilence, silence);
      m_nSilenceWritten = m_nSilenceWritten > UINT32_MAX - silence ? UINT32_MAX : m_nSilenceWritten + silence;
    }
  }
  if (m_pBuffer->Unlock(parts[0], lengths[0], parts[1], lengths[1]) != DS_OK) {
    return Fail("Unable to unlock sound buffer");
  }
  m_nWriteOffset = static_cast<UINT>((static_cast<std::uint64_t>(write) + lengths[0] + lengths[1]) % ring);
  // More than a whole ring of silence: every sample of the track has been heard.
  if (m_nSilenceWritten > ring) m_bFinished = TRUE;
  return TRUE;
}

// The level is set again on each call, which retries a volume change that failed earlier. A
// stopped stream is not refilled and keeps its place.
BOOL CSoundBuffer::UpdateStream() {
  SetVolume(m_nVolume);
  if (IsPlaying() && !FillStream(FALSE)) return FALSE;
  return TRUE;
}

BOOL CSoundBuffer::CloseStream() {
  if (!m_pStream) return FALSE;
  m_pStream->CloseStream();
  m_pStream.reset();
  return TRUE;
}

// Starts from the buffer's current position without rewinding, which is what lets Resume continue
// after Stop. A ring needs loop set, or DirectSound stops at the ring's end.
BOOL CSoundBuffer::Play(BOOL loop) {
  m_bFinished = FALSE;
  m_bLoop = loop ? TRUE : FALSE;
  if (!m_bLoaded) return Fail("No sound loaded");
  if (!RestoreIfLost()) return FALSE;
  if (m_pBuffer->Play(0, 0, m_bLoop ? DSBPLAY_LOOPING : 0) != DS_OK) return Fail("Play of sound buffer FAILED");
  return TRUE;
}

BOOL CSoundBuffer::Stop() {
  if (!m_bLoaded) return Fail("No sound loaded");
  if (!RestoreIfLost()) return FALSE;
  if (m_pBuffer->Stop() != DS_OK) return Fail("Stop of sound buffer FAILED");
  return TRUE;
}

BOOL CSoundBuffer::Resume() { return Play(m_bLoop); }

BOOL CSoundBuffer::Reset() {
  if (!m_bLoaded) {
    m_bFinished = TRUE;
    return Fail("No sound loaded");
  }
  int before = 0;
  // A looping sound fades before it stops: 40 steps of 250 hundredths of a decibel cover the range
  // from 0 to -10000. The caller is blocked for at least 40 ms.
  if (m_bLoop) {
    before = GetVolume();
    int v = before;
    for (int step = 0; step < 40; ++step) {
      v = std::max(v - 250, static_cast<int>(DSBVOLUME_MIN));
      SetVolume(v);
      SleepMs(1);
    }
  }
  if (!Stop()) {
    m_bFinished = TRUE;
    return FALSE;
  }
  // SetVolume also stored each fade step in m_nVolume, so the old level is put back after the
  // stop, when it can no longer be heard.
  if (m_bLoop) SetVolume(before);
  if (!m_bLoop && m_pBuffer->SetCurrentPosition(0) != DS_OK) {
    m_bFinished = TRUE;
    return Fail("Could not reset current position");
  }
  m_bFinished = TRUE;
  return TRUE;
}

BOOL CSoundBuffer::SetVolume(int volume) {
  if (!m_bLoaded) return Fail("No sound loaded");
  // Stored unclamped and before anything can fail, so UpdateStream can apply it later; the buffer
  // itself gets the clamped value.
  m_nVolume = volume;
  if (!RestoreIfLost()) return FALSE;
  const LONG clamped = std::clamp<LONG>(volume, DSBVOLUME_MIN, DSBVOLUME_MAX);
  // The level goes straight to its new value: a mute first would be heard as a dip.
  if (m_pBuffer->SetVolume(clamped) != DS_OK) return Fail("Error setting volume");
  return TRUE;
}

int CSoundBuffer::GetVolume() {
  if (!m_bLoaded) {
    Fail("No sound loaded");
    return 0;
  }
  if (!RestoreIfLost()) return 0;
  LONG volume = 0;
  if (m_pBuffer->GetVolume(&volume) != DS_OK) {
    Fail("Error getting volume");
    return 0;
  }
  return volume;
}

// No buffer, or a status that cannot be read, counts as not lost, so TRUE does not prove that a
// buffer exists.
BOOL CSoundBuffer::RestoreIfLost() {
  DWORD status = 0;
  if (m_pBuffer == nullptr || m_pBuffer->GetStatus(&status) != DS_OK || (status & DSBSTATUS_BUFFERLOST) == 0) {
    return TRUE;
  }
  if (m_pBuffer->Restore() != DS_OK) {
    SleepMs(50);
    if (m_pBuffer->Restore() != DS_OK) return Fail("Buffer was lost and the restore FAILED");
  }
  // Restore brings back the memory but not the samples.
  if (!Reload()) return Fail("Buffer was lost and the restore FAILED");
  return TRUE;
}

BOOL CSoundBuffer::Reload() {
  CWaveData wave;
  if (!m_szFileName.empty()) {
    wave.LoadFile(m_szFileName.c_str());
  } else {
    wave.LoadResource(static_cast<UINT>(m_nResourceId), nullptr);
  }
  const UINT size = wave.GetDataSize();
  LPVOID part = nullptr;
  DWORD partBytes = 0;
  if (size == 0 || m_pBuffer->Lock(0, size, &part, &partBytes, nullptr, nullptr, 0) != DS_OK) {
    return Fail("Unable to lock sound buffer");
  }
  BYTE* dest = static_cast<BYTE*>(part);
  const int n = std::max(0, wave.ReadData(&dest, partBytes));
  if (m_pBuffer->Unlock(part, static_cast<DWORD>(n), nullptr, 0) != DS_OK) {
    return Fail("Unable to unlock sound buffer");
  }
  return TRUE;
}

BOOL CSoundBuffer::Release() {
  if (!m_bLoaded) return Fail("No sound loaded");
  CloseStream();
  m_pBuffer->Release();
  m_pBuffer = nullptr;
  // From here on the playback and volume calls fail with a text instead of using the null buffer.
  m_bLoaded = FALSE;
  // The next sound in this slot starts at full level, as a new buffer does.
  m_nVolume = 0;
  m_bLoop = FALSE;
  return TRUE;
}

BOOL CSoundBuffer::IsPlaying() {
  DWORD status = 0;
  return m_pBuffer != nullptr && m_pBuffer->GetStatus(&status) == DS_OK && (status & DSBSTATUS_PLAYING) != 0;
}
