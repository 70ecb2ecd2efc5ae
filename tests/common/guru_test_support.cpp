/*
 * Produces weights files for tests: one function draws repeatable values for a seed, the other
 * turns floats into bytes and writes them.
 */
#include "tests/common/guru_test_support.h"

#include <bit>
#include <fstream>
#include <random>

namespace guru_test {

void WriteWeightsFile(const std::filesystem::path& path, const std::vector<float>& values,
                      std::size_t keepBytes) {
  std::string bytes;
  for (float v : values) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
    // Lowest byte first on any host: 1.0f is 0x3F800000 and becomes 00 00 80 3F.
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<char>((bits >> (8 * k)) & 0xFF));
  }
  // The smaller size wins, so the file is cut but never padded.
  bytes.resize(std::min(keepBytes, bytes.size()));
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<float> RandomWeights(unsigned seed, float scale) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> dist(-scale, scale);
  std::vector<float> w = ZeroWeights();
  for (float& v : w) v = dist(gen);
  return w;
}

}  // namespace guru_test
