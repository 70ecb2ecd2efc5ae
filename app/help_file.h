#pragma once
// Where the help's contents page is: "../Help/index.html" seen from each of
// the data roots (crt::DataRoots: the current directory, then the program's),
// as the sounds and the weights are found.
#include <filesystem>
#include <vector>

// The contents page below the first root that has it, absolute. When none
// has it, the place it belongs below the last root, so that a message can
// name the file that is missing.
std::filesystem::path FindHelpContents(const std::vector<std::filesystem::path>& roots);
