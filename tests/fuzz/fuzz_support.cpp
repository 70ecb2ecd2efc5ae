/*
 * Prepare sets the shared root path once and must run before the other functions, which build on
 * it; a static object deletes the tree at normal exit.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace fuzz {
namespace {

std::filesystem::path g_root;

// Declared after g_root, so it is destroyed first and the path is still valid here.
struct RootRemover {
  ~RootRemover() {
    if (!g_root.empty()) {
      // With an error code, a failed removal does not throw out of the destructor.
      std::error_code ec;
      std::filesystem::remove_all(g_root, ec);
    }
  }
} g_remover;

}  // namespace

void Prepare() {
  if (!g_root.empty()) return;
  const char* tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/bgfuzz-XXXXXX";
  // mkdtemp overwrites the six X's in templ, so g_root is set only afterwards.
  if (mkdtemp(templ.data()) == nullptr) std::abort();
  g_root = templ;
  std::filesystem::create_directories(g_root / "home");
  std::filesystem::create_directories(g_root / "config");
  setenv("HOME", (g_root / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (g_root / "config").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

const std::filesystem::path& TempRoot() { return g_root; }

std::filesystem::path WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path path = g_root / name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return path;
}

}  // namespace fuzz
