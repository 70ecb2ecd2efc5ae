#pragma once
// Tiny WAV files built byte by byte, for the reader's and the mixer's tests.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace wavfix {

using Bytes = std::vector<std::uint8_t>;

struct Chunk {
  std::string id;  // four characters
  Bytes body;
  // The size the header claims; the body's size when negative.
  std::int64_t claimed = -1;
};

// "fmt " bodies: 16 bytes (plain PCM) or 18 (with the extra size).
Bytes FmtBody(int tag, int channels, int rate, int bits, int size = 18);
// A format chunk's body for PCM with the block alignment and byte rate given.
Bytes FmtBodyRaw(int tag, int channels, int rate, int avgBytes, int blockAlign, int bits, int size);

// "RIFF" <size> <form> and the chunks, each padded to an even length. The
// RIFF size is the true one unless claimed is given.
Bytes Riff(const std::string& form, const std::vector<Chunk>& chunks, std::int64_t claimed = -1);

// A plain PCM file.
Bytes Wav(int channels, int rate, int bits, const Bytes& samples);
Bytes Samples16(const std::vector<std::int16_t>& samples);

// A sine of the given length and peak, 16-bit, interleaved (both channels alike).
std::vector<std::int16_t> Sine(double hz, double seconds, int rate, int channels, double peak);

void WriteFile(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadFile(const std::filesystem::path& path);
// The samples of a 16-bit PCM file's "data" chunk.
std::vector<std::int16_t> ReadSamples16(const std::filesystem::path& path);

}  // namespace wavfix
