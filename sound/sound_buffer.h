#pragma once
// One sound slot: a static buffer holding a whole sound, or a ring buffer
// through which a WAV file is streamed. Failures return FALSE (0 for
// GetVolume) and leave a text in m_pszLastError.
//
// The ring holds 3 seconds of sound (at most the whole track), in whole
// frames. Each refill writes exactly what has been played since the last one;
// once more than a whole ring of silence has been written after the track's
// end, every sample of it has been heard and the stream is finished.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/dsound/dsound.h"
#include "sound/wave_data.h"

class CSoundBuffer {
 public:
  CSoundBuffer() = default;
  virtual ~CSoundBuffer();
  CSoundBuffer(const CSoundBuffer&) = delete;
  CSoundBuffer& operator=(const CSoundBuffer&) = delete;

  BOOL LoadFromFile(LPCSTR file, LPDIRECTSOUND device);
  BOOL LoadFromResource(int id, LPDIRECTSOUND device);
  BOOL CreateFromWave(CWaveData* wave, LPDIRECTSOUND device);
  BOOL LoadStream(LPCSTR file, LPDIRECTSOUND device);
  BOOL FillStream(BOOL initial);
  BOOL UpdateStream();
  BOOL CloseStream();

  BOOL Play(BOOL loop);
  BOOL Stop();
  BOOL Resume();
  BOOL Reset();
  BOOL SetVolume(int volume);
  int GetVolume();
  BOOL RestoreIfLost();
  BOOL Reload();
  BOOL Release();
  BOOL IsPlaying();
  BOOL IsFinished() const { return m_bFinished; }
  LPCSTR GetLastErrorText() const { return m_pszLastError; }

  UINT RingSize() const { return m_nRingSize; }
  UINT WriteOffset() const { return m_nWriteOffset; }
  UINT SilenceWritten() const { return m_nSilenceWritten; }
  BYTE SilenceByte() const { return m_bySilence; }

  // The ring's size for a stream's format and data: 3 seconds, at most the
  // data, within the mixer's limits, in whole frames.
  static UINT RingSizeFor(const WAVEFORMATEX& format, UINT dataSize);

 private:
  BOOL Fail(LPCSTR text);

  LPCSTR m_pszLastError = "";
  std::string m_szFileName;
  int m_nResourceId = 0;
  LPDIRECTSOUNDBUFFER m_pBuffer = nullptr;
  BOOL m_bLoaded = FALSE;
  std::unique_ptr<CWaveData> m_pStream;
  UINT m_nWriteOffset = 0;
  UINT m_nRingSize = 0;
  UINT m_nDataSize = 0;
  UINT m_nDataRead = 0;
  BYTE m_bySilence = 0;
  UINT m_nSilenceWritten = 0;
  int m_nVolume = 0;
  BOOL m_bFinished = FALSE;
  BOOL m_bLoop = FALSE;
  std::uint64_t m_nPlayedAtFill = 0;
};
