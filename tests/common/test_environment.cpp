/*
 * Gives the test process a temporary folder of its own and points the environment variables for
 * settings, display and sound at it or at dummy drivers. Prepare must run before the other
 * functions, which build on the folder and the variables it sets. A static object deletes the
 * folder at normal exit.
 */
#include "tests/common/test_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace testenv {
namespace {

std::filesystem::path g_root;

// Declared after g_root, so it is destroyed before it and the path is still alive here. The error
// code keeps a failed removal from throwing out of the destructor.
struct RootRemover {
  ~RootRemover() {
    if (!g_root.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(g_root, ec);
    }
  }
} g_remover;

}  // namespace

void Prepare() {
  // A writable array, because mkdtemp replaces the X's in place.
  char templ[] = "/tmp/bgtest-XXXXXX";
  const char* made = mkdtemp(templ);
  if (made == nullptr) {
    std::abort();
  }
  g_root = made;
  std::filesystem::create_directories(g_root / "home");
  std::filesystem::create_directories(g_root / "config");
  std::filesystem::create_directories(g_root / "runtime");
  std::filesystem::permissions(g_root / "runtime", std::filesystem::perms::owner_all);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("HOME", (g_root / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (g_root / "config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (g_root / "runtime").c_str(), 1);
}

const std::filesystem::path& TempRoot() { return g_root; }

std::filesystem::path FreshDir(const char* tag) {
  static int counter = 0;
  std::string name = "t" + std::to_string(++counter);
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
    name += std::string("-") + info->test_suite_name() + "-" + info->name();
  }
  if (tag != nullptr) {
    name += std::string("-") + tag;
  }
  // Names of parameterized tests contain slashes, which would otherwise create nested folders.
  for (char& c : name) {
    if (c == '/' || c == ' ') c = '_';
  }
  std::filesystem::path dir = g_root / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

bool WriteSettingsFile(const std::string& registryKey, const std::string& text) {
  const char* home = std::getenv("XDG_CONFIG_HOME");
  if (home == nullptr) return false;
  std::ofstream file(std::filesystem::path(home) / (registryKey + ".ini"), std::ios::binary);
  file << text;
  return static_cast<bool>(file);
}

}  // namespace testenv
