/*
 * Reads PCM wave files in two ways: as a whole image held in memory, or as an open stream read
 * piece by piece. Both rely on ReadWaveLayout to check the format and find the sample data. The
 * two can exist side by side in one object, and then GetFormat, GetDataSize and ReadData answer
 * for the stream. Loading or opening again first drops the earlier image or stream of the same
 * kind, so a failed attempt leaves none.
 */
#include "sound/wave_data.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');
constexpr FOURCC kFmt = mmioFOURCC('f', 'm', 't', ' ');
constexpr FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');

WORD Le16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
// Built from single bytes, so neither alignment nor the host's byte order matters: 44 AC 00 00
// (hex) gives 44100.
DWORD Le32(const BYTE* p) { return static_cast<DWORD>(Le16(p)) | (static_cast<DWORD>(Le16(p + 2)) << 16); }

// The derived fields must agree with the basic ones: 16-bit stereo at 44100 needs a block of 4 and
// 176400 bytes a second. A format that passes has a block of 1, 2 or 4, so ReadWaveLayout can
// divide by it.
bool IsPlayablePcm(const WAVEFORMATEX& f) {
  if (f.wFormatTag != WAVE_FORMAT_PCM) return false;
  if (f.nChannels != 1 && f.nChannels != 2) return false;
  if (f.wBitsPerSample != 8 && f.wBitsPerSample != 16) return false;
  if (f.nBlockAlign != f.nChannels * f.wBitsPerSample / 8) return false;
  if (f.nSamplesPerSec < 100 || f.nSamplesPerSec > 384000) return false;
  return f.nAvgBytesPerSec == f.nSamplesPerSec * f.nBlockAlign;
}

}  // namespace

// The three results are written only on success, and each pointer may be null.
BOOL ReadWaveLayout(HMMIO h, WAVEFORMATEX* format, UINT* dataOffset, UINT* dataSize) {
  if (h == nullptr || mmioSeek(h, 0, SEEK_SET) != 0) return FALSE;
  MMCKINFO riff{};
  riff.fccType = kWave;
  // An offset of 8 means the RIFF chunk opens the file. The form type fills the next 4 bytes, so
  // the second search below starts at 12, the first inner chunk.
  if (mmioDescend(h, &riff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR || riff.dwDataOffset != 8) return FALSE;

  MMCKINFO fmt{};
  fmt.ckid = kFmt;
  if (mmioDescend(h, &fmt, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR || fmt.cksize < 16) return FALSE;
  // 18 bytes are the format record; a plain 16-byte chunk has no extra size.
  BYTE raw[18] = {};
  const LONG want = static_cast<LONG>(std::min<DWORD>(fmt.cksize, sizeof raw));
  if (mmioRead(h, reinterpret_cast<HPSTR>(raw), want) != want) return FALSE;
  WAVEFORMATEX f{};
  f.wFormatTag = Le16(raw);
  f.nChannels = Le16(raw + 2);
  f.nSamplesPerSec = Le32(raw + 4);
  f.nAvgBytesPerSec = Le32(raw + 8);
  f.nBlockAlign = Le16(raw + 12);
  f.wBitsPerSample = Le16(raw + 14);
  f.cbSize = Le16(raw + 16);
  if (!IsPlayablePcm(f)) return FALSE;

  // The chunks are found by id wherever they stand, "data" before "fmt " too.
  if (mmioSeek(h, static_cast<LONG>(riff.dwDataOffset + 4), SEEK_SET) < 0) return FALSE;
  MMCKINFO data{};
  data.ckid = kData;
  if (mmioDescend(h, &data, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) return FALSE;
  // Cuts a partial block off the end: 1003 bytes with a block of 4 become 1000.
  const UINT whole = data.cksize - data.cksize % f.nBlockAlign;
  if (whole < f.nBlockAlign) return FALSE;

  if (format != nullptr) *format = f;
  if (dataOffset != nullptr) *dataOffset = data.dwDataOffset;
  if (dataSize != nullptr) *dataSize = whole;
  return TRUE;
}

BOOL CMmioFile::Open(LPCSTR name, DWORD flags) {
  m_hMmio = mmioOpenA(const_cast<LPSTR>(name), nullptr, flags);
  return m_hMmio != nullptr;
}

// The handle works on the caller's buffer, which must outlive it; LoadFile closes the handle while
// the image still exists.
BOOL CMmioFile::OpenMemory(MMIOINFO* info) {
  m_hMmio = mmioOpenA(nullptr, info, MMIO_READWRITE);
  return m_hMmio != nullptr;
}

CWaveData::~CWaveData() {
  FreeData();
  CloseStream();
}

BOOL CWaveData::LoadFile(LPCSTR name) {
  FreeData();
  m_bFromResource = FALSE;
  if (name == nullptr) return FALSE;
  std::ifstream file(name, std::ios::binary);
  if (!file) return FALSE;
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  // A failed tellg gives -1 and is turned away here with the empty file.
  if (size <= 0 || size > kLargestFile) return FALSE;
  auto image = std::make_unique<BYTE[]>(static_cast<std::size_t>(size));
  file.seekg(0, std::ios::beg);
  if (!file.read(reinterpret_cast<char*>(image.get()), size)) return FALSE;

  MMIOINFO info{};
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = reinterpret_cast<HPSTR>(image.get());
  info.cchBuffer = static_cast<LONG>(size);
  CMmioFile reader;
  if (!reader.OpenMemory(&info)) return FALSE;
  const BOOL ok = ReadWaveLayout(reader.m_hMmio, &m_imageFormat, &m_nImageDataOffset, &m_nImageDataSize);
  mmioClose(reader.m_hMmio, 0);
  if (!ok) return FALSE;
  // Set last, because the getters take a non-null m_pData to mean that the layout members are
  // valid.
  m_pData = std::move(image);
  m_nSize = static_cast<UINT>(size);
  return TRUE;
}

BOOL CWaveData::LoadResource(UINT, void*) {
  FreeData();
  m_bFromResource = TRUE;
  return FALSE;
}

BOOL CWaveData::FreeData() {
  if (!m_pData) return FALSE;
  m_pData.reset();
  m_nSize = 0;
  m_imageFormat = {};
  m_nImageDataOffset = 0;
  m_nImageDataSize = 0;
  return TRUE;
}

BOOL CWaveData::GetFormat(WAVEFORMATEX* out) const {
  if (out == nullptr) return FALSE;
  if (m_bStreamOpen) {
    *out = m_format;
    return TRUE;
  }
  if (!m_pData) return FALSE;
  *out = m_imageFormat;
  return TRUE;
}

UINT CWaveData::GetDataSize() const {
  if (m_bStreamOpen) return m_nStreamDataSize;
  return m_pData ? m_nImageDataSize : 0;
}

// A stream continues where the last call stopped and never runs into chunks after the data: with
// 300 bytes left, a request for 400 gives 300, the next 0. A failed read returns -1 and leaves the
// count alone. An image has no position, so each call copies from its start. *dest itself is not
// advanced.
int CWaveData::ReadData(BYTE** dest, UINT size) {
  if (dest == nullptr || *dest == nullptr) return 0;
  if (m_bStreamOpen) {
    const UINT n = std::min(size, m_nStreamDataSize - m_nStreamDataRead);
    if (n == 0) return 0;
    const LONG got = mmioRead(m_pMmio->m_hMmio, reinterpret_cast<HPSTR>(*dest), static_cast<LONG>(n));
    if (got > 0) m_nStreamDataRead += static_cast<UINT>(got);
    return got;
  }
  if (!m_pData) return 0;
  const UINT n = std::min(size, m_nImageDataSize);
  std::memcpy(*dest, m_pData.get() + m_nImageDataOffset, n);
  return static_cast<int>(n);
}

BOOL CWaveData::OpenStream(LPCSTR name) {
  CloseStream();
  auto reader = std::make_unique<CMmioFile>();
  if (name == nullptr || !reader->Open(name, MMIO_READ | MMIO_ALLOCBUF)) return FALSE;
  UINT offset = 0;
  UINT size = 0;
  if (!ReadWaveLayout(reader->m_hMmio, &m_format, &offset, &size) ||
      mmioSeek(reader->m_hMmio, static_cast<LONG>(offset), SEEK_SET) < 0) {
    mmioClose(reader->m_hMmio, 0);
    m_format = {};
    return FALSE;
  }
  m_pMmio = std::move(reader);
  m_nStreamDataSize = size;
  m_nStreamDataRead = 0;
  m_bStreamOpen = TRUE;
  return TRUE;
}

// FALSE when no stream is open, or when closing fails; in the latter case the stream still counts
// as closed. m_format keeps its old value, which GetFormat uses only while a stream is open.
BOOL CWaveData::CloseStream() {
  if (!m_bStreamOpen) return FALSE;
  const BOOL closed = mmioClose(m_pMmio->m_hMmio, 0) == MMSYSERR_NOERROR;
  m_pMmio.reset();
  m_bStreamOpen = FALSE;
  m_nStreamDataSize = 0;
  m_nStreamDataRead = 0;
  return closed;
}
