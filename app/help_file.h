#pragma once
// Where the help's contents page is: "../Help/index.html" seen from the
// current directory, else from the program's own directory, the layout the
// build tree and the installed tree share (as the sounds are found).
#include <filesystem>
#include <vector>

// The directories looked in, in order: the current one, then the program's.
std::vector<std::filesystem::path> HelpRoots();

// The contents page below the first root that has it, absolute. When none
// has it, the place it belongs below the last root, so that a message can
// name the file that is missing.
std::filesystem::path FindHelpContents(const std::vector<std::filesystem::path>& roots);
