#pragma once
// Every test process runs headless and keeps its settings, files and sound
// output inside one temporary folder that is removed when the process ends.
#include <filesystem>
#include <string>

namespace testenv {

// Sets QT_QPA_PLATFORM=offscreen, SDL_AUDIODRIVER=dummy and points HOME and
// XDG_CONFIG_HOME into a fresh temporary folder. Called by the test mains.
void Prepare();

// The process's temporary folder (created by Prepare).
const std::filesystem::path& TempRoot();

// A fresh, empty folder below TempRoot(), named after the running test.
std::filesystem::path FreshDir(const char* tag = nullptr);

// Writes the settings file of a registry key as a user would edit it
// ($XDG_CONFIG_HOME/<key>.ini); false when it cannot be written.
bool WriteSettingsFile(const std::string& registryKey, const std::string& text);

}  // namespace testenv
