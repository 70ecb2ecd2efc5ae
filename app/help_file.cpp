/*
 * Turns a list of data roots into one absolute path of the help's contents page, stopping at the
 * first root that has it.
 */
#include "app/help_file.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

const fs::path kContents = fs::path("..") / "Help" / "index.html";

fs::path Absolute(const fs::path& p) {
  std::error_code ec;
  const fs::path a = fs::absolute(p, ec);
  // Normalizing folds the "..": /opt/game/../Help/index.html becomes /opt/Help/index.html.
  return (ec ? p : a).lexically_normal();
}

}  // namespace

fs::path FindHelpContents(const std::vector<fs::path>& roots) {
  for (const fs::path& root : roots) {
    std::error_code ec;
    const fs::path page = root / kContents;
    if (fs::is_regular_file(page, ec)) return Absolute(page);
  }
  return roots.empty() ? Absolute(kContents) : Absolute(roots.back() / kContents);
}
