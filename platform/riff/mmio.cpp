/*
 * Reads RIFF data from a file or from memory through one handle, with the position kept in the
 * handle and not in the FILE. Reads, seeks and chunk searches share that position, and ReadAt
 * fetches bytes at a given offset without moving it. A typical walk descends into the RIFF chunk,
 * descends into a child with the first as parent, reads, then ascends to reach the next sibling.
 * Offsets are computed in 64 bits, so sums of 32-bit header values do not wrap.
 */
#include "platform/riff/mmio.h"

#include <sys/types.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

// One of file and memory is set. mmioClose closes the file, but the memory block stays the
// caller's.
struct MmioReader {
  std::FILE* file = nullptr;     // a file, or
  const BYTE* memory = nullptr;  // a block of memory
  std::int64_t size = 0;
  std::int64_t position = 0;
};

namespace {

// Positions are LONG in the interface, so larger data is not opened.
constexpr std::int64_t kLargest = std::numeric_limits<LONG>::max();

LONG ReadAt(MmioReader* h, std::int64_t at, void* buffer, std::int64_t count) {
  if (at >= h->size || count <= 0) return 0;
  // Cutting the count at the end of the data gives a short read there and keeps memcpy inside the
  // block.
  count = std::min(count, h->size - at);
  if (h->memory != nullptr) {
    std::memcpy(buffer, h->memory + at, static_cast<std::size_t>(count));
    return static_cast<LONG>(count);
  }
  if (fseeko(h->file, static_cast<off_t>(at), SEEK_SET) != 0) return -1;
  const std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(count), h->file);
  if (got == 0 && std::ferror(h->file)) return -1;
  return static_cast<LONG>(got);
}

// Assembles the value byte by byte, so neither the machine's byte order nor the alignment of p
// matters.
DWORD Le32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}

}  // namespace

HMMIO mmioOpen(LPSTR name, MMIOINFO* info, DWORD flags) {
  if (info != nullptr && info->fccIOProc == FOURCC_MEM) {
    if (info->pchBuffer == nullptr || info->cchBuffer < 0) return nullptr;
    auto* h = new MmioReader;
    h->memory = reinterpret_cast<const BYTE*>(info->pchBuffer);
    h->size = info->cchBuffer;
    return h;
  }
  if (name == nullptr || (flags & (MMIO_WRITE | MMIO_READWRITE)) != 0) return nullptr;
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return nullptr;
  std::int64_t size = -1;
  if (fseeko(file, 0, SEEK_END) == 0) size = ftello(file);
  // A size of -1 means seeking or telling failed, as with a stream that cannot seek.
  if (size < 0 || size > kLargest) {
    std::fclose(file);
    return nullptr;
  }
  if ((flags & MMIO_ALLOCBUF) == 0) std::setvbuf(file, nullptr, _IONBF, 0);
  auto* h = new MmioReader;
  h->file = file;
  h->size = size;
  return h;
}

MMRESULT mmioClose(HMMIO h, UINT) {
  if (h == nullptr) return MMSYSERR_INVALPARAM;
  const bool closed = h->file == nullptr || std::fclose(h->file) == 0;
  delete h;
  return closed ? MMSYSERR_NOERROR : MMIOERR_CANNOTSEEK;
}

LONG mmioRead(HMMIO h, HPSTR buffer, LONG count) {
  if (h == nullptr || buffer == nullptr || count < 0) return -1;
  const LONG got = ReadAt(h, h->position, buffer, count);
  if (got > 0) h->position += got;
  return got;
}

LONG mmioSeek(HMMIO h, LONG offset, int origin) {
  if (h == nullptr) return -1;
  std::int64_t base = 0;
  switch (origin) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = h->position; break;
    case SEEK_END: base = h->size; break;
    default: return -1;
  }
  const std::int64_t to = base + offset;
  // A position past the end is accepted; reads from there return 0.
  if (to < 0 || to > kLargest) return -1;
  h->position = to;
  return static_cast<LONG>(to);
}

MMRESULT mmioDescend(HMMIO h, MMCKINFO* ck, const MMCKINFO* parent, UINT flags) {
  if (h == nullptr || ck == nullptr) return MMSYSERR_INVALPARAM;
  std::int64_t end = h->size;
  if (parent != nullptr) end = std::min<std::int64_t>(end, std::int64_t{parent->dwDataOffset} + parent->cksize);
  // Copied first because ck is both the request and the result. A failed search leaves ck and the
  // position unchanged.
  const FOURCC wantId = ck->ckid;
  const FOURCC wantType = ck->fccType;
  std::int64_t at = h->position;
  // A position before the parent's data is moved up to it, so the search cannot match the parent's
  // own header.
  if (parent != nullptr) at = std::max<std::int64_t>(at, parent->dwDataOffset);
  while (at + 8 <= end) {
    BYTE header[12];
    if (ReadAt(h, at, header, 8) != 8) return MMIOERR_CHUNKNOTFOUND;
    const FOURCC id = Le32(header);
    const std::int64_t dataOffset = at + 8;
    // With end at 100 and data at 60, a claimed size of 1000 is cut to 40.
    const std::int64_t size = std::min<std::int64_t>(Le32(header + 4), end - dataOffset);
    const bool container = id == FOURCC_RIFF || id == FOURCC_LIST;
    FOURCC type = 0;
    if (container && size >= 4) {
      if (ReadAt(h, dataOffset, header + 8, 4) != 4) return MMIOERR_CHUNKNOTFOUND;
      type = Le32(header + 8);
    }
    // With none of the find flags set, the first chunk matches whatever it is.
    bool match = true;
    if ((flags & MMIO_FINDCHUNK) != 0) match = id == wantId;
    if ((flags & MMIO_FINDRIFF) != 0) match = id == FOURCC_RIFF && size >= 4 && type == wantType;
    if ((flags & MMIO_FINDLIST) != 0) match = id == FOURCC_LIST && size >= 4 && type == wantType;
    if (match) {
      ck->ckid = id;
      ck->cksize = static_cast<DWORD>(size);
      ck->fccType = type;
      ck->dwDataOffset = static_cast<DWORD>(dataOffset);
      ck->dwFlags = 0;
      // Skips the type of a RIFF or LIST chunk, so the next descent starts at its first child.
      h->position = dataOffset + (container && size >= 4 ? 4 : 0);
      return MMSYSERR_NOERROR;
    }
    // Chunks start on even offsets: data at 20 with size 5 puts the next header at 26. At least 8
    // bytes are passed each time, so the loop ends.
    at = dataOffset + size + (size & 1);
  }
  return MMIOERR_CHUNKNOTFOUND;
}

MMRESULT mmioAscend(HMMIO h, MMCKINFO* ck, UINT) {
  if (h == nullptr || ck == nullptr) return MMSYSERR_INVALPARAM;
  // Computed from ck alone, so it works wherever reading stopped; ck must still hold what
  // mmioDescend stored.
  const std::int64_t end = std::int64_t{ck->dwDataOffset} + ck->cksize + (ck->cksize & 1);
  h->position = std::min(end, h->size);
  return MMSYSERR_NOERROR;
}
