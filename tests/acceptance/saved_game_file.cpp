/*
 * Reads and writes saved games as raw bytes and turns those bytes into a SavedGameBody that can be
 * questioned. Parse is the gate: it takes only a buffer made of the class record followed by a
 * body of the fixed size, and the position, tray and dice queries work on the body it returns.
 * Nothing is kept between calls.
 */
#include "tests/acceptance/saved_game_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "game/board_grid.h"
#include "platform/afx/exceptions.h"
#include "tests/common/archive_bytes.h"

namespace saved {
namespace {

// 0xFFFF, schema 1, the class name's length and the name.
constexpr unsigned char kClassRecord[] = {0xFF, 0xFF, 1, 0, 14, 0, 'C', 'B', 'a', 'c', 'k',
                                          'G',  'a',  'm', 'm', 'o', 'n', 'D', 'o', 'c'};

}  // namespace

Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::optional<SavedGameBody> Parse(const Bytes& bytes) {
  // The size is compared first, so memcmp never reads past the end of a short or empty buffer;
  // extra bytes after the body are refused too.
  if (bytes.size() != sizeof kClassRecord + kSavedGameBodySize ||
      std::memcmp(bytes.data(), kClassRecord, sizeof kClassRecord) != 0) {
    return std::nullopt;
  }
  SavedGameBody body;
  try {
    // The body begins right after the 20 bytes of the record: 6 of header and 14 of name.
    testarchive::Load(bytes.data() + sizeof kClassRecord, kSavedGameBodySize,
                      [&](CArchive& ar) { body.Read(ar); });
  } catch (const CException&) {
    return std::nullopt;
  }
  // A body can be read without an exception and still hold values out of range, so the limits are
  // checked separately.
  if (!body.IsWithinLimits()) return std::nullopt;
  return body;
}

BoardPoints Points(const SavedGameBody& body) {
  BoardPoints points{};
  GetEnginePosition(body.board, points);
  return points;
}

int BorneOff(const SavedGameBody& body, int player) { return body.board.cells[player == 1 ? 0 : 1][kTrayColumn].count; }

std::vector<int> FreeDice(const SavedGameBody& body) {
  std::vector<int> dice;
  const CDiceRoll& roll = body.match.m_diceRoll;
  for (int i = 0; i < roll.DiceInUse(); ++i) {
    if (roll.m_dice[i].used == 0 && roll.m_dice[i].value >= 1) dice.push_back(roll.m_dice[i].value);
  }
  // An ascending sort through reverse iterators leaves the vector descending: 3 and 5 become 5, 3.
  std::sort(dice.rbegin(), dice.rend());
  return dice;
}

}  // namespace saved
