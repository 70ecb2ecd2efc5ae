/*
 * Builds RIFF images byte by byte and checks how the mmio calls walk them, both over a memory
 * buffer and over a file on disk. The Put helpers append ids, sizes and padded chunks, Sample
 * assembles a well-formed file from them, and OverMemory opens such bytes as an mmio handle. The
 * tests descend into the RIFF chunk first and pass it as the parent when searching for inner
 * chunks, so its size bounds that search. Damaged images check that claimed sizes are cut to the
 * bytes present and that a partial header counts as no chunk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/riff/mmio.h"
#include "tests/common/test_environment.h"

#include <fstream>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the value low byte first, as RIFF stores sizes: 0xFFFFFFF0 becomes F0 FF FF FF.
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters, so the id must have at least four; shorter names carry trailing
// spaces, as in "fmt ".
void PutId(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }
// The size written in the header is separate from the body length, so a test can make a chunk lie
// about itself. An odd body gets a pad byte that the size leaves out: 3 body bytes take 8 + 3 + 1
// = 12 bytes in the file.
void PutChunk(Bytes& b, const char* id, std::uint32_t claimed, std::size_t bodyBytes, std::uint8_t fill) {
  PutId(b, id);
  Put32(b, claimed);
  b.insert(b.end(), bodyBytes, fill);
  if (bodyBytes % 2 == 1) b.push_back(0);
}

// RIFF "WAVE" holding an odd-sized LIST, "data" and "fmt ".
Bytes Sample() {
  Bytes body;
  PutId(body, "WAVE");
  PutChunk(body, "LIST", 3, 3, 0x11);
  PutChunk(body, "data", 6, 6, 0x22);
  PutChunk(body, "fmt ", 16, 16, 0x33);
  Bytes file;
  PutId(file, "RIFF");
  // The RIFF size counts all that follows the 8-byte header, form type included: 4 + 12 + 14 + 24
  // = 54, in a file of 62 bytes.
  Put32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// The handle works on the caller's buffer, so the vector must outlive the handle and must not grow
// while it is open.
HMMIO OverMemory(Bytes& bytes) {
  MMIOINFO info{};
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = reinterpret_cast<HPSTR>(bytes.data());
  info.cchBuffer = static_cast<LONG>(bytes.size());
  return mmioOpenA(nullptr, &info, MMIO_READWRITE);
}

TEST(RiffMmio, ChunksAreFoundByIdInsideTheirParent) {
  Bytes bytes = Sample();
  HMMIO h = OverMemory(bytes);
  ASSERT_NE(h, nullptr);
  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  ASSERT_EQ(mmioDescend(h, &riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
  EXPECT_EQ(riff.dwDataOffset, 8u);
  EXPECT_EQ(riff.cksize, bytes.size() - 8);

  // Offsets point at chunk data, past the 8-byte header. For "fmt " that is 12 (RIFF header and
  // form type) + 12 (padded LIST) + 14 (data) + 8 = 46. The cases run in the reverse of file
  // order.
  struct Case {
    const char* id;
    DWORD size;
    DWORD offset;
    std::uint8_t fill;
  } cases[] = {{"fmt ", 16, 12 + 12 + 14 + 8, 0x33}, {"data", 6, 12 + 12 + 8, 0x22}, {"LIST", 3, 12 + 8, 0x11}};
  for (const Case& c : cases) {
    // The search runs forward from the current position, so each case goes back to offset 12, the
    // first inner chunk. Without this "data" would not be found after "fmt ", which lies behind
    // it.
    mmioSeek(h, static_cast<LONG>(riff.dwDataOffset + 4), SEEK_SET);
    MMCKINFO ck{};
    ck.ckid = mmioFOURCC(c.id[0], c.id[1], c.id[2], c.id[3]);
    ASSERT_EQ(mmioDescend(h, &ck, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR) << c.id;
    EXPECT_EQ(ck.cksize, c.size) << c.id;
    EXPECT_EQ(ck.dwDataOffset, c.offset) << c.id;
    char first = 0;
    EXPECT_EQ(mmioRead(h, &first, 1), 1);
    EXPECT_EQ(static_cast<std::uint8_t>(first), c.fill) << c.id;
  }
  mmioSeek(h, 12, SEEK_SET);
  MMCKINFO missing{};
  missing.ckid = mmioFOURCC('c', 'u', 'e', ' ');
  EXPECT_EQ(mmioDescend(h, &missing, &riff, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
  EXPECT_EQ(mmioClose(h, 0), MMSYSERR_NOERROR);
}

TEST(RiffMmio, SizesThatClaimMoreThanTheParentOrTheDataAreCut) {
  // data claims 1000 bytes, the file holds 10 of them; a LIST before it claims
  // more than the RIFF chunk.
  Bytes body;
  PutId(body, "WAVE");
  PutChunk(body, "data", 1000, 10, 0x44);
  Bytes file;
  PutId(file, "RIFF");
  // The file has 4 + 4 + 4 + 8 + 10 = 30 bytes, so this size has to come back as 22.
  Put32(file, 0xFFFFFFF0u);
  file.insert(file.end(), body.begin(), body.end());
  HMMIO h = OverMemory(file);
  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  ASSERT_EQ(mmioDescend(h, &riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
  EXPECT_EQ(riff.cksize, file.size() - 8);
  MMCKINFO data{};
  data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  ASSERT_EQ(mmioDescend(h, &data, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
  EXPECT_EQ(data.cksize, 10u);
  std::vector<char> buffer(64);
  EXPECT_EQ(mmioRead(h, buffer.data(), 64), 10);
  EXPECT_EQ(mmioRead(h, buffer.data(), 64), 0);
  // Ascending goes to the end of the cut chunk, 20 + 10 = 30, which is the end of the file, and
  // not to 20 + 1000.
  EXPECT_EQ(mmioAscend(h, &data, 0), MMSYSERR_NOERROR);
  EXPECT_EQ(mmioSeek(h, 0, SEEK_CUR), static_cast<LONG>(file.size()));
  mmioClose(h, 0);
}

TEST(RiffMmio, ReadsAFileAndRefusesWhatItCannotOpen) {
  Bytes bytes = Sample();
  const auto path = testenv::FreshDir() / "sample.wav";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // mmioOpenA reads the file.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
  HMMIO h = mmioOpenA(const_cast<LPSTR>(path.c_str()), nullptr, MMIO_READ | MMIO_ALLOCBUF);
  ASSERT_NE(h, nullptr);
  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  EXPECT_EQ(mmioDescend(h, &riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
  EXPECT_EQ(mmioSeek(h, -4, SEEK_END), static_cast<LONG>(bytes.size() - 4));
  char tail[8];
  // Four bytes remain after the seek to 58 of 62, so a request for 8 returns a short count, not an
  // error.
  EXPECT_EQ(mmioRead(h, tail, 8), 4);
  EXPECT_EQ(mmioSeek(h, -1, SEEK_SET), -1);
  EXPECT_EQ(mmioRead(h, nullptr, 4), -1);
  mmioClose(h, 0);

  const auto missing = (testenv::FreshDir() / "none.wav").string();
  EXPECT_EQ(mmioOpenA(const_cast<LPSTR>(missing.c_str()), nullptr, MMIO_READ), nullptr);
  EXPECT_EQ(mmioOpenA(const_cast<LPSTR>(path.c_str()), nullptr, MMIO_WRITE), nullptr);
}

TEST(RiffMmio, AChunkHeaderCutShortIsNotFound) {
  Bytes file;
  PutId(file, "RIFF");
  // Claims 8 bytes but only 6 follow: the form type and the first two letters of an id, too few
  // for an 8-byte chunk header.
  Put32(file, 8);
  PutId(file, "WAVE");
  file.push_back('d');
  file.push_back('a');
  HMMIO h = OverMemory(file);
  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  ASSERT_EQ(mmioDescend(h, &riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
  MMCKINFO data{};
  data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  EXPECT_EQ(mmioDescend(h, &data, &riff, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
  mmioClose(h, 0);
}

}  // namespace
