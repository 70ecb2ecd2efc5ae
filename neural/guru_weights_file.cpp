/*
 * Finds the weights file under the data roots and decodes its bytes into the network's two weight
 * arrays. The search takes the roots in order, tries the name matches in each and stops at the
 * first file that loads, so a truncated copy does not hide a complete one further on. Loading
 * works in temporary buffers and writes to the caller's arrays only once the last value has passed
 * its check.
 */
#include "neural/guru_weights_file.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/crt/data_roots.h"

namespace {

namespace fs = std::filesystem;

// Builds the bits by shifts, so the result does not depend on the host's byte order: the bytes 00
// 00 80 3F give 0x3F800000, which is 1.0f.
float FloatFromLittleEndian(const unsigned char* p) {
  const std::uint32_t bits = static_cast<std::uint32_t>(p[0]) |
                             (static_cast<std::uint32_t>(p[1]) << 8) |
                             (static_cast<std::uint32_t>(p[2]) << 16) |
                             (static_cast<std::uint32_t>(p[3]) << 24);
  return std::bit_cast<float>(bits);
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           // The unsigned char parameters keep bytes above 0x7F from reaching std::tolower as
           // negative values, for which it is undefined.
           return std::tolower(x) == std::tolower(y);
         });
}

// The entries of dir whose name equals name without regard to case, the
// exact spelling first.
std::vector<fs::path> MatchingFiles(const fs::path& dir, const std::string& name) {
  std::vector<fs::path> found;
  std::error_code ec;
  if (fs::is_regular_file(dir / name, ec)) found.push_back(dir / name);
  // With the error code, a directory that is missing or cannot be read ends the loop instead of
  // throwing, and the matches found so far are kept.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry != name && SameNameIgnoringCase(entry, name)) found.push_back(it->path());
  }
  return found;
}

}  // namespace

bool GuruLoadWeights(const std::string& path, GuruHiddenWeights& hiddenWeights,
                     GuruOutputWeights& outputWeights) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  auto bytes = std::make_unique<unsigned char[]>(kGuruWeightsFileSize);
  file.read(reinterpret_cast<char*>(bytes.get()), kGuruWeightsFileSize);
  if (static_cast<std::size_t>(file.gcount()) != kGuruWeightsFileSize) return false;

  auto values = std::make_unique<float[]>(kGuruHiddenWeightCount + kGuruOutputWeightCount);
  for (std::size_t k = 0; k < kGuruHiddenWeightCount + kGuruOutputWeightCount; ++k) {
    values[k] = FloatFromLittleEndian(bytes.get() + 4 * k);
    if (!std::isfinite(values[k])) return false;
  }
  // k runs on through both loops, so the output weights start at value 44275, right after the last
  // hidden row.
  std::size_t k = 0;
  for (auto& row : hiddenWeights) {
    for (float& w : row) w = values[k++];
  }
  for (auto& row : outputWeights) {
    for (float& w : row) w = values[k++];
  }
  return true;
}

bool GuruLoadWeightsFromSearchPath(const std::string& name, GuruHiddenWeights& hiddenWeights,
                                   GuruOutputWeights& outputWeights) {
  for (const fs::path& dir : crt::DataRoots()) {
    for (const fs::path& candidate : MatchingFiles(dir, name)) {
      if (GuruLoadWeights(candidate.string(), hiddenWeights, outputWeights)) return true;
    }
  }
  return false;
}
