#pragma once
// The weights file "GURU.BIN": 44275 hidden weights (161 rows of 275) then
// 644 output weights (4 rows of 161), little-endian single precision, no
// header. Anything after the 179676 bytes is not read.
#include <cstddef>
#include <string>

#include "neural/guru_network.h"

inline constexpr const char* kGuruWeightsFileName = "GURU.BIN";
inline constexpr std::size_t kGuruHiddenWeightCount = 161 * 275;
inline constexpr std::size_t kGuruOutputWeightCount = 4 * 161;
inline constexpr std::size_t kGuruWeightsFileSize =
    4 * (kGuruHiddenWeightCount + kGuruOutputWeightCount);

// Fills both arrays from the file at path. A file that cannot be opened, is
// shorter than a complete file, or holds a value that is not finite is
// refused: false, and the arrays are left as they were.
bool GuruLoadWeights(const std::string& path, GuruHiddenWeights& hiddenWeights,
                     GuruOutputWeights& outputWeights);

// Loads the first acceptable file named `name` from the current directory,
// else from the program's own directory, the name matched without regard to
// letter case. False, with the arrays untouched, when there is none.
bool GuruLoadWeightsFromSearchPath(const std::string& name, GuruHiddenWeights& hiddenWeights,
                                   GuruOutputWeights& outputWeights);
