#pragma once
// Saved games as files in the tests: their bytes, the game's body, the class
// record in front of it, and the document's own state to compare.
#include <filesystem>
#include <string>

#include "app/backgammon_doc.h"
#include "tests/common/archive_bytes.h"

namespace filetest {

using testarchive::Bytes;

// The class record "CBackGammonDoc" of schema 1: the new-class tag, the
// schema, the name's length and the name.
inline constexpr std::size_t kEnvelopeSize = 2 + 2 + 2 + 14;
inline constexpr std::size_t kBodySize = 203752;
// Where the body's cube value and cube owner are.
inline constexpr std::size_t kCubeValue = 158460;
inline constexpr std::size_t kCubeOwner = 158476;

// Empty for a file that does not exist.
Bytes FileBytes(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const Bytes& bytes);
// A class record of the name and schema, as the framework writes one.
Bytes Envelope(const std::string& className, unsigned schema);

// What the game stores, alone.
Bytes BodyOf(const CBackGammonGame& game);

// What a failed open or save must leave exactly as it was.
struct DocState {
  std::string path;
  std::string title;
  BOOL modified;
  Bytes body;
  bool operator==(const DocState&) const = default;
};
DocState StateOf(CBackGammonDoc& doc);

// The names in a folder, sorted.
std::vector<std::string> Listing(const std::filesystem::path& dir);

// True when a file can be made in the folder although its permissions say
// no (the tests run as root).
bool PermissionsIgnored(const std::filesystem::path& readOnlyDir);

}  // namespace filetest
