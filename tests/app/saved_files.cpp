/*
 * Moves saved games between disk, memory and the document for the tests. Comparisons work on plain
 * byte vectors, so a saved file can be set against an envelope followed by a game body.
 */
#include "tests/app/saved_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace filetest {

Bytes FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Words go out low byte first. "CBackGammonDoc" with schema 1 gives FF FF 01 00 0E 00 and then the
// 14 letters, 20 bytes in all, which is kEnvelopeSize.
Bytes Envelope(const std::string& className, unsigned schema) {
  Bytes b;
  const auto word = [&b](std::size_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
  };
  word(0xFFFF);
  word(schema);
  word(className.size());
  for (const char c : className) b.push_back(static_cast<unsigned char>(c));
  return b;
}

Bytes BodyOf(const CBackGammonGame& game) {
  return testarchive::Store([&game](CArchive& ar) { game.Store(ar); });
}

DocState StateOf(CBackGammonDoc& doc) {
  return {doc.GetPathName().GetString(), doc.GetTitle().GetString(), doc.IsModified(), BodyOf(doc.m_Game)};
}

std::vector<std::string> Listing(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool PermissionsIgnored(const std::filesystem::path& readOnlyDir) {
  const std::filesystem::path probe = readOnlyDir / "probe";
  // The stream is a temporary, so the probe is closed again before it is removed. The error code
  // keeps remove from throwing when no probe was made.
  const bool made = std::ofstream(probe).good();
  std::error_code ignored;
  std::filesystem::remove(probe, ignored);
  return made;
}

}  // namespace filetest
