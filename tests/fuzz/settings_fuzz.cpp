// The settings reader over any INI file: the game's values read through the
// application's profile functions, as the game reads them, under the game's
// and the family's profile; and the number reader over the raw bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/afx/win_app.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct Value {
  const char* section;
  const char* entry;
};

// The names the game and its shell read.
constexpr Value kValues[] = {
    {"GameSettings", "AutomaticReroll"},
    {"GameSettings", "AnimationSpeed"},
    {"GameSettings", "AnimationDisabled"},
    {"GameSettings", "FreeGame"},
    {"GameSettings", "ComputerSpeed"},
    {"GameSettings", "TotalGamePoints"},
    {"GameSettings", "Game mode"},
    {"GameSettings", "IsPointGame"},
    {"GameSettings", "Automatic Doubling"},
    {"GameSettings", "Doubling Enabled"},
    {"GameSettings", "Crawford Rule"},
    {"GameSettings", "Engine 1 Type"},
    {"GameSettings", "Engine 2 Type"},
    {"GameSettings", "Neural Engine 1 Level"},
    {"GameSettings", "Neural Engine 2 Level"},
    {"GameSettings", "Engine 1 Level"},
    {"GameSettings", "Engine 1 Style"},
    {"GameSettings", "Engine 2 Level"},
    {"GameSettings", "Engine 2 Style"},
    {"GameSettings", "Enable row indication"},
    {"GameSettings", "Enable dice animation"},
    {"GameSettings", "Enable Pip Count"},
    {"GameSettings", "Enable legal moves indication"},
    {"GameSettings", "Swap colors"},
    {"GameSettings", "Play clockwise"},
    {"GameSettings", "Default network session name"},
    {"IDS_REG_WINDOW_SETTINGS", "WPSizeIndex"},
    {"Sound Settings", "BGMTrack"},
    {"Recent File List", "File1"},
};

// The game's profile and the family's.
constexpr const char* kProfiles[] = {"Vostrelle1\\Backgammon", "Vostrelle1"};

void SetProfile(CWinApp& app, const char* name) {
  std::free(const_cast<char*>(app.m_pszProfileName));
  app.m_pszProfileName = ::strdup(name);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A file of its own each time: the settings layer caches files by name.
  static unsigned long run = 0;
  const std::string key = "Fuzz Settings " + std::to_string(++run);
  const std::filesystem::path path = fuzz::TempRoot() / "config" / (key + ".ini");
  fuzz::WriteFile("config/" + key + ".ini", data, size);
  {
    CWinApp app("Fuzz Settings");
    app.SetRegistryKey(key.c_str());
    for (const char* profile : kProfiles) {
      SetProfile(app, profile);
      for (const Value& v : kValues) {
        app.GetProfileInt(v.section, v.entry, 7);
        app.GetProfileString(v.section, v.entry, "default");
      }
    }
  }
  std::error_code ec;
  std::filesystem::remove(path, ec);

  const std::string text(reinterpret_cast<const char*>(data), size);
  AfxParseInt(text.c_str());
  return 0;
}
