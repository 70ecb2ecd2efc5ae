#pragma once
// What the fuzz targets share: a temporary folder of their own for the files
// they hand to readers that take a path, removed when the process ends.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// Makes the folder and points HOME and XDG_CONFIG_HOME into it, so that no
// reader sees the user's own files. Call from LLVMFuzzerInitialize.
void Prepare();

// The folder made by Prepare.
const std::filesystem::path& TempRoot();

// Writes the bytes to `name` in the folder (replacing it) and returns its path.
std::filesystem::path WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
