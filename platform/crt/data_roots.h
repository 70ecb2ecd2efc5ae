#pragma once
// Where the program's data files (the weights, the sounds, the help) are
// looked for: the current directory first, then the program's own, which the
// build tree and the installed tree lay out alike. A directory that cannot be
// found is left out.
#include <filesystem>
#include <vector>

namespace crt {

std::vector<std::filesystem::path> DataRoots();

}  // namespace crt
