#pragma once
// The RIFF reader: buffered reading of a file or of a block of memory, and the
// descent into chunks by id. Read-only: the program only ever reads RIFF files.
//
//   HMMIO h = mmioOpenA(name, nullptr, MMIO_READ | MMIO_ALLOCBUF);
//   MMCKINFO riff{}; riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
//   mmioDescend(h, &riff, nullptr, MMIO_FINDRIFF);
//
// A chunk's size is taken only as far as its parent and the data reach: a size
// that claims more is cut there, so a descent, a read or an ascent never leaves
// its parent, whatever the file says.
#include <cstdio>

#include "platform/core/win_types.h"

using FOURCC = DWORD;
using HPSTR = char*;
using HMMIO = struct MmioReader*;

constexpr FOURCC mmioFOURCC(char a, char b, char c, char d) {
  return static_cast<FOURCC>(static_cast<BYTE>(a)) | (static_cast<FOURCC>(static_cast<BYTE>(b)) << 8) |
         (static_cast<FOURCC>(static_cast<BYTE>(c)) << 16) | (static_cast<FOURCC>(static_cast<BYTE>(d)) << 24);
}

inline constexpr FOURCC FOURCC_RIFF = mmioFOURCC('R', 'I', 'F', 'F');
inline constexpr FOURCC FOURCC_LIST = mmioFOURCC('L', 'I', 'S', 'T');
inline constexpr FOURCC FOURCC_MEM = mmioFOURCC('M', 'E', 'M', ' ');

inline constexpr DWORD MMIO_READ = 0x00000000;
inline constexpr DWORD MMIO_WRITE = 0x00000001;
inline constexpr DWORD MMIO_READWRITE = 0x00000002;
inline constexpr DWORD MMIO_ALLOCBUF = 0x00010000;

inline constexpr UINT MMIO_FINDCHUNK = 0x0010;
inline constexpr UINT MMIO_FINDRIFF = 0x0020;
inline constexpr UINT MMIO_FINDLIST = 0x0040;

inline constexpr MMRESULT MMSYSERR_NOERROR = 0;
inline constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
inline constexpr MMRESULT MMIOERR_CANNOTSEEK = 263;
inline constexpr MMRESULT MMIOERR_CHUNKNOTFOUND = 265;

struct MMCKINFO {
  FOURCC ckid = 0;
  DWORD cksize = 0;  // as far as the parent and the data reach
  FOURCC fccType = 0;  // form or list type of a RIFF or LIST chunk
  DWORD dwDataOffset = 0;  // where the chunk's data begins (after the id and size)
  DWORD dwFlags = 0;
};

// Only what a reader over memory needs: fccIOProc FOURCC_MEM, the buffer and
// its size. adwInfo[0] is the growth step of a writable buffer, 0 here.
struct MMIOINFO {
  DWORD dwFlags = 0;
  FOURCC fccIOProc = 0;
  LONG cchBuffer = 0;
  HPSTR pchBuffer = nullptr;
  DWORD adwInfo[3] = {0, 0, 0};
};

// A file by name (info null), or memory (info with FOURCC_MEM; the memory must
// outlive the reader). Null when the file cannot be opened or a mode other
// than reading is asked for a file.
HMMIO mmioOpen(LPSTR name, MMIOINFO* info, DWORD flags);
inline HMMIO mmioOpenA(LPSTR name, MMIOINFO* info, DWORD flags) { return mmioOpen(name, info, flags); }
MMRESULT mmioClose(HMMIO h, UINT flags);

// Bytes read (fewer near the end), 0 at the end, -1 on an error.
LONG mmioRead(HMMIO h, HPSTR buffer, LONG count);
// The new position, or -1 (never before the start).
LONG mmioSeek(HMMIO h, LONG offset, int origin);

// Finds a chunk from the current position inside the parent (or the whole
// data): any chunk, one of id ck->ckid (MMIO_FINDCHUNK), or a RIFF / LIST
// chunk of type ck->fccType. On success the position is at the chunk's data
// (after the type of a RIFF or LIST chunk).
MMRESULT mmioDescend(HMMIO h, MMCKINFO* ck, const MMCKINFO* parent, UINT flags);
// Moves to the end of the chunk, past its padding byte.
MMRESULT mmioAscend(HMMIO h, MMCKINFO* ck, UINT flags);
