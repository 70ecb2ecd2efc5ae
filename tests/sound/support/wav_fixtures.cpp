/*
 * Builds WAV files in memory from the innermost part outwards and reads samples back from disk.
 * Samples16 turns numbers into bytes, FmtBody describes them, and Riff wraps both as chunks under
 * one header; WriteFile stores the result. Sizes in the headers can be made to differ from the
 * real ones, so that damaged files can be built as well.
 */
#include "tests/sound/support/wav_fixtures.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

namespace wavfix {
namespace {

// Low byte first, as RIFF requires: 0x1234 is written as 34 12.
void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutId(Bytes& b, const std::string& id) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(i < static_cast<int>(id.size()) ? id[i] : ' '));
}

}  // namespace

// The fields take 16 bytes; a larger size is filled with zeros and a smaller one cuts them off.
// The numbers are written as given, even when they contradict each other.
Bytes FmtBodyRaw(int tag, int channels, int rate, int avgBytes, int blockAlign, int bits, int size) {
  Bytes b;
  Put16(b, tag);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, avgBytes);
  Put16(b, blockAlign);
  Put16(b, bits);
  while (static_cast<int>(b.size()) < size) b.push_back(0);
  b.resize(size);
  return b;
}

// For two channels of 16 bits a frame is 2 * 16 / 8 = 4 bytes, which at 44100 Hz makes 176400
// bytes a second.
Bytes FmtBody(int tag, int channels, int rate, int bits, int size) {
  const int align = channels * bits / 8;
  return FmtBodyRaw(tag, channels, rate, rate * align, align, bits, size);
}

// The outer size counts the form id and the chunks but not the eight bytes before them. A chunk's
// padding byte is left out of its own size: a 3-byte body claims 3 and occupies 4. A claimed size
// alters the header only.
Bytes Riff(const std::string& form, const std::vector<Chunk>& chunks, std::int64_t claimed) {
  Bytes body;
  PutId(body, form);
  for (const Chunk& c : chunks) {
    PutId(body, c.id);
    Put32(body, static_cast<std::uint32_t>(c.claimed >= 0 ? c.claimed : static_cast<std::int64_t>(c.body.size())));
    body.insert(body.end(), c.body.begin(), c.body.end());
    if (c.body.size() % 2 == 1) body.push_back(0);
  }
  Bytes file;
  PutId(file, "RIFF");
  Put32(file, static_cast<std::uint32_t>(claimed >= 0 ? claimed : static_cast<std::int64_t>(body.size())));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

Bytes Wav(int channels, int rate, int bits, const Bytes& samples) {
  return Riff("WAVE", {{"fmt ", FmtBody(1, channels, rate, bits, 16)}, {"data", samples}});
}

Bytes Samples16(const std::vector<std::int16_t>& samples) {
  Bytes b;
  for (std::int16_t s : samples) Put16(b, static_cast<std::uint16_t>(s));
  return b;
}

// peak is a share of full scale: 0.2 gives a top value of about 6553.
std::vector<std::int16_t> Sine(double hz, double seconds, int rate, int channels, double peak) {
  const int frames = static_cast<int>(std::lround(seconds * rate));
  std::vector<std::int16_t> out;
  out.reserve(static_cast<std::size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    const auto v = static_cast<std::int16_t>(std::lround(peak * 32767.0 * std::sin(2.0 * std::numbers::pi * hz * i / rate)));
    for (int c = 0; c < channels; ++c) out.push_back(v);
  }
  return out;
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  // The stream does not create folders, so the parent must exist already.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Returns an empty list when no "data" chunk is found.
std::vector<std::int16_t> ReadSamples16(const std::filesystem::path& path) {
  const Bytes b = ReadFile(path);
  std::vector<std::int16_t> out;
  // The chunks after "WAVE", to the "data" chunk.
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    // The top byte is made unsigned before the shift, since a value of 128 or more would not fit a
    // signed int.
    const std::uint32_t size = b[at + 4] | (b[at + 5] << 8) | (b[at + 6] << 16) | (static_cast<std::uint32_t>(b[at + 7]) << 24);
    if (id == "data") {
      // Ends at the claimed size or the end of the file, whichever comes first. An odd last byte
      // is dropped: a size of 5 gives two samples.
      for (std::size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < b.size(); i += 2) {
        out.push_back(static_cast<std::int16_t>(b[i] | (b[i + 1] << 8)));
      }
      return out;
    }
    // Skips the padding byte too: a chunk of size 3 advances by 8 + 3 + 1 = 12.
    at += 8 + size + (size & 1);
  }
  return out;
}

}  // namespace wavfix
