/*
 * Checks which folder of the source tree may include what, by reading the include lines as text
 * and reporting each one that breaks a rule. A shared walk hands over every source file of the
 * product folders; the checker tests each include by its spelling and its folder's rules. For
 * game/ and most of sound/ it also follows quoted includes from file to file, to find Qt headers
 * reached indirectly. The results of that search are remembered for the length of one check, so
 * shared headers are not searched again.
 */
#include "tests/layering/include_rules.h"

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>

namespace layering {
namespace {

namespace fs = std::filesystem;

// Paths below the root; one that does not exist is skipped. Files in res/ and app/ are read as
// well, but only the rule about tools/ and tests/ applies to them.
const char* const kProductFolders[] = {"engine", "neural", "platform", "game", "sound", "res", "app"};

// Names are matched exactly, so the C spellings such as math.h are not in the set and engine/ and
// neural/ have to use cmath.
const std::set<std::string> kStandardHeaders = {
    "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype", "cerrno",
    "cfenv", "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "compare",
    "complex", "concepts", "condition_variable", "coroutine", "csetjmp", "csignal", "cstdarg", "cstddef",
    "cstdint", "cstdio", "cstdlib", "cstring", "ctime", "cuchar", "cwchar", "cwctype", "deque",
    "exception", "execution", "filesystem", "format", "forward_list", "fstream", "functional", "future",
    "initializer_list", "iomanip", "ios", "iosfwd", "iostream", "istream", "iterator", "latch", "limits",
    "list", "locale", "map", "memory", "memory_resource", "mutex", "new", "numbers", "numeric", "optional",
    "ostream", "queue", "random", "ranges", "ratio", "regex", "scoped_allocator", "semaphore", "set",
    "shared_mutex", "source_location", "span", "sstream", "stack", "stdexcept", "stop_token", "streambuf",
    "string", "string_view", "syncstream", "system_error", "thread", "tuple", "type_traits", "typeindex",
    "typeinfo", "unordered_map", "unordered_set", "utility", "valarray", "variant", "vector", "version"};

struct Include {
  int line;
  bool angled;
  std::string name;
};

bool IsSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inc";
}

std::vector<Include> IncludesOf(const fs::path& file) {
  // Works line by line without preprocessing: an include inside an inactive #if counts, one behind
  // // does not. Spaces around the # are allowed.
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  std::vector<Include> out;
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch m;
    if (std::regex_search(text, m, kInclude)) out.push_back({line, m[1] == "<", m[2]});
  }
  return out;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Only angled includes count as Qt. The prefix test is case-sensitive and covers forms such as
// QtCore/QObject too.
bool IsQtHeader(const Include& inc) { return inc.angled && (StartsWith(inc.name, "Q") || StartsWith(inc.name, "qt")); }

// The standard library and the compiler's vector intrinsics.
bool IsPlainHeader(const Include& inc) {
  static const std::regex kIntrinsics(R"(^[a-z0-9]*intrin\.h$|^arm_neon\.h$|^arm_acle\.h$|^arm_sve\.h$|^cpuid\.h$)");
  return kStandardHeaders.count(inc.name) != 0 || std::regex_match(inc.name, kIntrinsics);
}

// Where a quoted include stands in the tree: from the root, as the sources
// write them, else beside the including file.
std::optional<fs::path> Resolve(const fs::path& root, const fs::path& from, const std::string& name) {
  // The root is tried first, so it wins when both places hold a file of that name. The canonical
  // path gives one file one key, however it was reached.
  for (const fs::path& candidate : {root / name, from.parent_path() / name}) {
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return fs::weakly_canonical(candidate);
  }
  return std::nullopt;
}

std::string Relative(const fs::path& root, const fs::path& file) {
  // Both paths are made canonical before they are compared, and the result has forward slashes on
  // every platform, which the prefix tests on folder names need.
  return fs::weakly_canonical(file).lexically_relative(fs::weakly_canonical(root)).generic_string();
}

// The first Qt header a file reaches through its quoted includes, as a chain
// "a.h -> b.h -> <QWidget>"; empty when it reaches none.
class QtReach {
 public:
  explicit QtReach(fs::path root) : root_(std::move(root)) {}

  // Searches depth first, in the order of the include lines. The chain begins with what `file`
  // includes, not with `file`: if a.h includes b.h and b.h includes QWidget, the result for a.h is
  // "b.h -> <QWidget>" and the caller puts a.h in front.
  std::string From(const fs::path& file) {
    const fs::path key = fs::weakly_canonical(file);
    if (auto it = memo_.find(key); it != memo_.end()) return it->second;
    memo_[key] = "";  // a loop of includes reaches nothing new
    std::string found;
    for (const Include& inc : IncludesOf(key)) {
      if (IsQtHeader(inc)) {
        found = "<" + inc.name + ">";
        break;
      }
      // Other angled headers are not opened; only quoted includes lead further.
      if (inc.angled) continue;
      if (auto next = Resolve(root_, key, inc.name)) {
        const std::string chain = From(*next);
        if (!chain.empty()) {
          found = inc.name + " -> " + chain;
          break;
        }
      }
    }
    memo_[key] = found;
    return found;
  }

 private:
  fs::path root_;
  std::map<fs::path, std::string> memo_;
};

template <typename Visit>
void ForEachSource(const fs::path& root, Visit visit) {
  for (const char* folder : kProductFolders) {
    const fs::path dir = root / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    // The order of files within a folder is up to the file system, and the findings come out in
    // that same order.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
      if (entry.is_regular_file() && IsSource(entry.path())) visit(folder, entry.path());
    }
  }
}

}  // namespace

// Counts the same files that CheckIncludes reads. A wrong root gives 0, which tells an empty walk
// from a tree without findings.
int CountSources(const fs::path& root) {
  int n = 0;
  ForEachSource(root, [&](const std::string&, const fs::path&) { ++n; });
  return n;
}

// sound/'s settings dialog: the one file pair of sound/ that builds Qt controls.
static bool IsSoundDialog(const std::string& path) {
  // Without its extension the header and the source give the same stem: sound/x_dlg.h and
  // sound/x_dlg.cpp both become sound/x_dlg.
  const std::string stem = fs::path(path).replace_extension().generic_string();
  return StartsWith(stem, "sound/") && stem.size() > 4 && stem.compare(stem.size() - 4, 4, "_dlg") == 0;
}

std::vector<Finding> CheckIncludes(const fs::path& root) {
  std::vector<Finding> findings;
  QtReach qt(root);
  ForEachSource(root, [&](const std::string& folder, const fs::path& file) {
    const std::string rel = Relative(root, file);
    const std::string stem = fs::path(rel).replace_extension().generic_string();
    for (const Include& inc : IncludesOf(file)) {
      const std::string where = rel + ":" + std::to_string(inc.line);
      const std::string what = inc.angled ? "<" + inc.name + ">" : "\"" + inc.name + "\"";
      const auto report = [&](const std::string& rule, const std::string& shown) {
        findings.push_back({where, shown, rule});
      };
      if (!inc.angled && (StartsWith(inc.name, "tools/") || StartsWith(inc.name, "tests/"))) {
        report("the product includes nothing of tools/ or tests/", what);
      }
      if (folder == "engine" || folder == "neural") {
        const bool own = StartsWith(inc.name, (folder + "/").c_str()) || StartsWith(inc.name, "platform/crt/");
        // The single bridge between the two folders: only engine/neural_adapter, header or source,
        // may include these two neural/ headers.
        const bool adapter = stem == "engine/neural_adapter" &&
                             (inc.name == "neural/guru_action.h" || inc.name == "neural/guru_records.h");
        // The form of the include picks the test. An angled one must be a standard or intrinsics
        // header; a quoted one must be spelled from the root, so a bare name of a neighbouring
        // file is reported too.
        if (inc.angled ? !IsPlainHeader(inc) : !(own || adapter)) {
          report(folder + "/ includes only itself, platform/crt/ and the standard library", what);
        }
      }
      if (folder == "platform" && !inc.angled && !StartsWith(inc.name, "platform/")) {
        report("platform/ includes only platform/", what);
      }
      if (folder == "sound" && !inc.angled && (StartsWith(inc.name, "app/") || StartsWith(inc.name, "game/"))) {
        report("sound/ includes nothing of app/ or game/", what);
      }
      // A dialog lays its controls out in Qt; the rest of sound/ reaches Qt only through it.
      const bool soundDialog = folder == "sound" && IsSoundDialog(rel);
      if (folder == "game" || (folder == "sound" && !soundDialog)) {
        if (folder == "game" && !inc.angled && StartsWith(inc.name, "app/")) {
          report("game/ includes nothing of app/", what);
        }
        if (IsQtHeader(inc)) {
          report(folder + "/ includes no Qt header", what);
        } else if (!inc.angled && !(folder == "sound" && IsSoundDialog(inc.name))) {
          // An include that cannot be found in the tree is passed over here, as there is nothing
          // to follow.
          if (auto next = Resolve(root, file, inc.name)) {
            const std::string chain = qt.From(*next);
            // The finding shows the whole way, such as "game/a.h" -> platform/b.h -> <QWidget>,
            // while its place is the line in the file being checked.
            if (!chain.empty()) report(folder + "/ includes no Qt header", what + " -> " + chain);
          }
        }
      }
    }
  });
  return findings;
}

}  // namespace layering
