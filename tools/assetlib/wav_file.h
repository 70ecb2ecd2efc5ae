#pragma once
// RIFF "WAVE" files of 16-bit PCM with the 18-byte "fmt " chunk (cbSize 0).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assets {

constexpr int kSampleRate = 44100;

// Interleaved samples; channels 1 or 2.
std::vector<std::uint8_t> EncodeWav(int channels, const std::vector<std::int16_t>& samples);
bool WriteWav(const std::filesystem::path& path, int channels, const std::vector<std::int16_t>& samples);

struct WavInfo {
  bool ok = false;
  std::string error;
  std::uint32_t riffSize = 0;
  std::uint32_t fmtSize = 0;
  std::uint16_t formatTag = 0;
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint32_t avgBytesPerSec = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
  std::uint16_t extraSize = 0;
  std::uint32_t dataSize = 0;
  std::vector<std::int16_t> samples;  // only for 16-bit data
};

// Walks the chunks by id; refuses truncated or inconsistent files with a reason.
WavInfo DecodeWav(const std::vector<std::uint8_t>& bytes);
WavInfo ReadWav(const std::filesystem::path& path);

}  // namespace assets
