#pragma once
// Small helpers shared by the neural player's tests.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "neural/guru_records.h"
#include "neural/guru_weights_file.h"

namespace guru_test {

using Men = std::initializer_list<std::pair<int, int>>;  // {index, men}

// X's men are given as positive counts at indices 1..24 or 25 (its bar);
// O's at 0 (its bar) or 1..24. The rest of each side is borne off.
inline GuruBoard MakeBoard(Men x, Men o) {
  GuruBoard b{};
  int xOn = 0, oOn = 0;
  for (auto [i, n] : x) {
    b[i] -= n;
    xOn += n;
  }
  for (auto [i, n] : o) {
    b[i] += n;
    oOn += n;
  }
  b[kGuruXOff] = -(15 - xOn);
  b[kGuruOOff] = 15 - oOn;
  return b;
}

// All 44919 weights of a file, hidden rows first.
inline std::vector<float> ZeroWeights() {
  return std::vector<float>(kGuruHiddenWeightCount + kGuruOutputWeightCount, 0.0f);
}
inline std::size_t HiddenIndex(int h, int i) { return 275 * static_cast<std::size_t>(h) + i; }
inline std::size_t OutputIndex(int o, int j) {
  return kGuruHiddenWeightCount + 161 * static_cast<std::size_t>(o) + j;
}

// Writes the values little-endian; keepBytes cuts the file short.
void WriteWeightsFile(const std::filesystem::path& path, const std::vector<float>& values,
                      std::size_t keepBytes = kGuruWeightsFileSize);

// Deterministic pseudo-random weights in [-scale, scale].
std::vector<float> RandomWeights(unsigned seed, float scale);

}  // namespace guru_test
