#pragma once
// A saved game as the program wrote it: the document's class record, then
// the game's body, read with the game library's own reader.
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/board_points.h"
#include "game/saved_game_body.h"

namespace saved {

using Bytes = std::vector<unsigned char>;

Bytes ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

// The body when the bytes are a whole saved game of this program.
std::optional<SavedGameBody> Parse(const Bytes& bytes);

// The position with player 1's point numbers (as the engines take it).
BoardPoints Points(const SavedGameBody& body);
// Checkers of the player borne off.
int BorneOff(const SavedGameBody& body, int player);
// The free dice of the roll, the higher first.
std::vector<int> FreeDice(const SavedGameBody& body);

}  // namespace saved
