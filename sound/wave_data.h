#pragma once
// WAV sound read for the sound slots: a whole file held in memory (a static
// sound), or an open file read piece by piece (a music track).
//
// A file is taken only when it is a RIFF "WAVE" form with a "fmt " chunk of
// at least 16 bytes describing PCM the mixer plays (1 or 2 channels, 8 or 16
// bits, a block alignment and byte rate that agree) and a "data" chunk of at
// least one frame; anything else is refused, so a damaged or hostile file is
// only a missing sound. The "data" size is taken as far as the file reaches,
// in whole frames.
#include <memory>
#include <string>

#include "platform/dsound/dsound.h"
#include "platform/riff/mmio.h"

// The holder of one reader handle; its owner closes it.
class CMmioFile {
 public:
  BOOL Open(LPCSTR name, DWORD flags);
  BOOL OpenMemory(MMIOINFO* info);
  HMMIO m_hMmio = nullptr;
};

class CWaveData {
 public:
  CWaveData() = default;
  virtual ~CWaveData();
  CWaveData(const CWaveData&) = delete;
  CWaveData& operator=(const CWaveData&) = delete;

  // The whole file into memory; FALSE with no image when it cannot be read or
  // is no WAV file the program plays.
  BOOL LoadFile(LPCSTR name);
  // The program carries no "WAVE" resources: always FALSE, with no image.
  BOOL LoadResource(UINT id, void* module);
  BOOL FreeData();

  // From the open stream when there is one, else from the image.
  BOOL GetFormat(WAVEFORMATEX* out) const;
  UINT GetDataSize() const;
  // Stream: up to size bytes from where the last read ended (never past the
  // "data" chunk): the count, 0 at its end, -1 on an error. Image: the first
  // min(size, data size) bytes. *dest must point to room for them.
  int ReadData(BYTE** dest, UINT size);

  BOOL OpenStream(LPCSTR name);
  BOOL CloseStream();
  BOOL IsStreamOpen() const { return m_bStreamOpen; }

  // Larger files are not read whole (the largest buffer the mixer takes, and
  // a little for the header).
  static constexpr UINT kLargestFile = DSBSIZE_MAX + 4096;

 private:
  std::unique_ptr<BYTE[]> m_pData;
  UINT m_nSize = 0;
  BOOL m_bFromResource = FALSE;
  BOOL m_bStreamOpen = FALSE;
  std::unique_ptr<CMmioFile> m_pMmio;
  WAVEFORMATEX m_format{};
  UINT m_nStreamDataSize = 0;
  UINT m_nStreamDataRead = 0;

  // What the checks found in the image.
  WAVEFORMATEX m_imageFormat{};
  UINT m_nImageDataOffset = 0;
  UINT m_nImageDataSize = 0;
};

// The layout of a WAV form read through a reader standing at its start:
// TRUE for a file the program plays, with its format, where its samples begin
// and how many bytes of them there are (whole frames, as far as the data reaches).
BOOL ReadWaveLayout(HMMIO h, WAVEFORMATEX* format, UINT* dataOffset, UINT* dataSize);
