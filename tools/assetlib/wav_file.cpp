/*
 * Converts between 16-bit samples and the bytes of a RIFF WAVE file. EncodeWav writes a fixed
 * 46-byte header followed by the samples; DecodeWav checks the outer header, walks the chunks, and
 * copies the samples out only once both the format and the data chunk have been found. The path
 * versions add file access through ReadWholeFile and WriteWholeFile.
 */
#include "tools/assetlib/wav_file.h"

#include <bit>
#include <cstring>

#include "tools/assetlib/bmp_file.h"
#include "tools/assetlib/byte_io.h"

namespace assets {

std::vector<std::uint8_t> EncodeWav(int channels, const std::vector<std::int16_t>& samples) {
  const std::uint32_t dataSize = std::uint32_t(samples.size() * 2);
  const std::uint32_t blockAlign = std::uint32_t(channels) * 2;
  std::vector<std::uint8_t> out;
  out.reserve(46 + dataSize);
  auto tag = [&](const char* id) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(id[i]));
  };
  tag("RIFF");
  // Counts everything after these first 8 bytes: the WAVE tag, the format chunk and the data
  // chunk. Two mono samples give 4 + 26 + 12 = 42 in a file of 50 bytes.
  PutU32(out, 4 + (8 + 18) + (8 + dataSize));
  tag("WAVE");
  tag("fmt ");
  PutU32(out, 18);
  PutU16(out, 1);
  PutU16(out, std::uint32_t(channels));
  PutU32(out, kSampleRate);
  PutU32(out, kSampleRate * blockAlign);
  PutU16(out, blockAlign);
  PutU16(out, 16);
  PutU16(out, 0);
  tag("data");
  PutU32(out, dataSize);
  if constexpr (std::endian::native == std::endian::little) {
    out.resize(out.size() + dataSize);
    // No samples: no copy (memcpy takes no null pointer, even for 0 bytes).
    if (dataSize > 0) std::memcpy(out.data() + out.size() - dataSize, samples.data(), dataSize);
  } else {
    for (std::int16_t s : samples) PutU16(out, std::uint16_t(s));
  }
  return out;
}

bool WriteWav(const std::filesystem::path& path, int channels, const std::vector<std::int16_t>& samples) {
  return WriteWholeFile(path, EncodeWav(channels, samples));
}

WavInfo DecodeWav(const std::vector<std::uint8_t>& b) {
  WavInfo w;
  // Returns a copy of what has been read so far, so a refused file still shows the header fields
  // met before the fault.
  auto fail = [&](const std::string& why) {
    w.ok = false;
    w.error = why;
    return w;
  };
  if (b.size() < 12 || std::memcmp(&b[0], "RIFF", 4) != 0 || std::memcmp(&b[8], "WAVE", 4) != 0)
    return fail("not a RIFF WAVE file");
  w.riffSize = GetU32(&b[4]);
  // Bytes after the RIFF chunk are refused just like a file cut short.
  if (std::size_t(w.riffSize) + 8 != b.size()) return fail("RIFF size does not match the file length");
  bool haveFmt = false, haveData = false;
  std::size_t dataAt = 0;
  for (std::size_t pos = 12; pos + 8 <= b.size();) {
    const std::uint8_t* id = &b[pos];
    const std::uint32_t size = GetU32(&b[pos + 4]);
    // Subtracting on the right avoids overflow from a huge size; the loop condition guarantees
    // that b.size() - pos - 8 is not negative.
    if (size > b.size() - pos - 8) return fail("a chunk runs past the end of the file");
    if (std::memcmp(id, "fmt ", 4) == 0 && !haveFmt) {
      haveFmt = true;
      w.fmtSize = size;
      // Must come before the reads below, which reach 16 bytes into the chunk.
      if (size < 16) return fail("\"fmt \" chunk shorter than 16 bytes");
      const std::uint8_t* f = &b[pos + 8];
      w.formatTag = std::uint16_t(GetU16(f));
      w.channels = std::uint16_t(GetU16(f + 2));
      w.sampleRate = GetU32(f + 4);
      w.avgBytesPerSec = GetU32(f + 8);
      w.blockAlign = std::uint16_t(GetU16(f + 12));
      w.bitsPerSample = std::uint16_t(GetU16(f + 14));
      w.extraSize = size >= 18 ? std::uint16_t(GetU16(f + 16)) : 0;
    } else if (std::memcmp(id, "data", 4) == 0 && !haveData) {
      haveData = true;
      w.dataSize = size;
      dataAt = pos + 8;
    }
    // Chunks start at even offsets, so an odd size is followed by a pad byte that it does not
    // count: a chunk of 5 bytes advances pos by 14.
    pos += 8 + size + (size & 1);
  }
  if (!haveFmt) return fail("no \"fmt \" chunk");
  if (!haveData) return fail("no \"data\" chunk");
  // Other sample widths still succeed, with samples left empty. The size test also keeps b[dataAt]
  // from being indexed when an empty data chunk ends the file.
  if (w.bitsPerSample == 16 && w.channels > 0 && w.dataSize >= 2) {
    // An odd last byte is dropped.
    w.samples.resize(w.dataSize / 2);
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(w.samples.data(), &b[dataAt], w.samples.size() * 2);
    } else {
      for (std::size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = std::int16_t(GetU16(&b[dataAt + 2 * i]));
    }
  }
  w.ok = true;
  return w;
}

WavInfo ReadWav(const std::filesystem::path& path) {
  bool ok = false;
  auto bytes = ReadWholeFile(path, &ok);
  if (!ok) {
    WavInfo w;
    w.error = "cannot read " + path.string();
    return w;
  }
  return DecodeWav(bytes);
}

}  // namespace assets
