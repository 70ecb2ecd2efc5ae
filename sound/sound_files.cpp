/*
 * Turns names written with either slash and in any letter case into absolute paths of files on
 * disk. A name is cut into parts, and each part is matched against the real directory entries,
 * starting from one root after another until a root yields a result. Pattern searches walk the
 * folder parts the same way and then filter that folder's files by the last part. Failures come
 * back as empty paths or lists through error codes. The mount table reader is separate and
 * supplies directories that a caller can search with FindFilesBelow.
 */
#include "sound/sound_files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/crt/data_roots.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  // tolower is defined only for EOF and unsigned char values, so a negative char from a non-ASCII
  // name must be converted first.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Empty parts are dropped, so a leading or doubled separator has no effect: "..\Sounds\DIE01.wav"
// gives "..", "Sounds" and "DIE01.wav".
std::vector<std::string> Parts(const std::string& name) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : name) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The entry of dir named part, the exact spelling first, else any spelling.
fs::path Entry(const fs::path& dir, const std::string& part) {
  std::error_code ec;
  if (part == "." || part == "..") return dir / part;
  if (fs::exists(dir / part, ec)) return dir / part;
  const std::string want = Lower(part);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (Lower(it->path().filename().string()) == want) return it->path();
  }
  return {};
}

// dir followed by the parts, each matched without regard to case.
fs::path Walk(fs::path dir, const std::vector<std::string>& parts, std::size_t count) {
  // An empty path means a part was not found and ends the walk. A count of 0 returns dir itself.
  for (std::size_t i = 0; i < count && !dir.empty(); ++i) dir = Entry(dir, parts[i]);
  return dir;
}

bool MatchesStar(const std::string& name, const std::string& pattern) {
  const std::string n = Lower(name);
  const std::string p = Lower(pattern);
  const std::size_t star = p.find('*');
  if (star == std::string::npos) return n == p;
  const std::string head = p.substr(0, star);
  const std::string tail = p.substr(star + 1);
  // The length test keeps head and tail from sharing characters: "ab*ba" must not match "aba", as
  // 3 is less than 2 + 2. It also keeps the subtraction below from wrapping.
  return n.size() >= head.size() + tail.size() && n.compare(0, head.size(), head) == 0 &&
         n.compare(n.size() - tail.size(), tail.size(), tail) == 0;
}

fs::path Absolute(const fs::path& p) {
  std::error_code ec;
  const fs::path a = fs::absolute(p, ec);
  // Folds ".." by text alone, without consulting symbolic links: "/game/bin/../Sounds" becomes
  // "/game/Sounds".
  return (ec ? p : a).lexically_normal();
}

}  // namespace

std::vector<fs::path> SoundPlaces::Roots() const {
  return roots.empty() ? crt::DataRoots() : roots;
}

fs::path FindSoundFile(const SoundPlaces& places, const std::string& name) {
  const std::vector<std::string> parts = Parts(name);
  for (const fs::path& root : places.Roots()) {
    const fs::path file = Walk(root, parts, parts.size());
    std::error_code ec;
    if (!file.empty() && fs::is_regular_file(file, ec)) return Absolute(file);
  }
  return {};
}

std::vector<fs::path> FindFilesBelow(const fs::path& dir, const std::string& pattern) {
  std::vector<std::string> parts = Parts(pattern);
  std::vector<fs::path> found;
  if (parts.empty()) return found;
  // The last part is left out of the walk because it is the file pattern.
  const fs::path folder = Walk(dir, parts, parts.size() - 1);
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileError;
    if (it->is_regular_file(fileError) && MatchesStar(it->path().filename().string(), parts.back())) {
      found.push_back(Absolute(it->path()));
    }
  }
  // The saved track is an index into this list, so its order must not depend
  // on the file system's.
  std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
    const std::string la = Lower(a.filename().string());
    const std::string lb = Lower(b.filename().string());
    // Names that differ only in case are ordered by exact spelling.
    return la != lb ? la < lb : a.filename().string() < b.filename().string();
  });
  return found;
}

std::vector<fs::path> FindSoundFiles(const SoundPlaces& places, const std::string& pattern) {
  for (const fs::path& root : places.Roots()) {
    std::vector<fs::path> found = FindFilesBelow(root, pattern);
    if (!found.empty()) return found;
  }
  return {};
}

std::vector<fs::path> OpticalMounts(const fs::path& mountTable) {
  std::vector<fs::path> mounts;
  std::ifstream table(mountTable);
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string device, point, type;
    if (!(fields >> device >> point >> type)) continue;
    if (type != "iso9660" && type != "udf") continue;
    // The table writes blanks and other bytes in a mount point as \ooo.
    std::string decoded;
    for (std::size_t i = 0; i < point.size(); ++i) {
      if (point[i] == '\\' && i + 3 < point.size() && std::isdigit(static_cast<unsigned char>(point[i + 1])) &&
          std::isdigit(static_cast<unsigned char>(point[i + 2])) && std::isdigit(static_cast<unsigned char>(point[i + 3]))) {
        // Three octal digits make one byte: "\040" is 32, a blank. The loop's own increment passes
        // the backslash, and the extra 3 passes the digits.
        decoded += static_cast<char>(std::stoi(point.substr(i + 1, 3), nullptr, 8));
        i += 3;
      } else {
        decoded += point[i];
      }
    }
    mounts.emplace_back(decoded);
  }
  return mounts;
}
