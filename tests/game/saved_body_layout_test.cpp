// Where every field of the saved game's body lands, and the body of a game
// right after its first New Game, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/backgammon_game.h"
#include "tests/common/recording_game_host.h"
#include "tests/game/saved_body.h"

namespace {

using bodytest::Bytes;
using bodytest::SetValueAt;
using bodytest::StoreBody;
using bodytest::ValueAt;

// One row of the layout table: where a field lies in the body and which value has to be found
// there.
struct Field {
  const char* name;
  // Counted in bytes from the start of the whole body, not from the part the field belongs to.
  std::size_t offset;
  int width;  // 1, 2 or 4 bytes, 8 for a double
  // Puts the row's value into the game; without one the row states what the
  // body always holds there.
  std::function<void(CBackGammonGame&, int)> set;
  // Compared only when the row has no setter; rows with one expect a value made from their index
  // instead.
  std::int64_t fixed = 0;
};

using G = CBackGammonGame;

// Each row's value is its own, so a field written at another row's offset
// shows there.
std::vector<Field> Fields() {
  // Offsets of array elements are written as base + index * element size + field. A move record
  // takes 36 bytes with stepNo at 32, so m_move[9].stepNo is at 5928 + 324 + 32 = 6284, the last
  // word before m_path at 6288. Rows on the first and last elements pin both the start of an array
  // and its length: the log's 1000 dice pairs of 4 bytes run from 6352 to 10352, where its moves
  // begin. Setters of doubles add 0.5, which the test has to add as well.
  return {
      // The game object's words.
      {"m_nFlags", 0, 4, [](G& g, int v) { g.m_nFlags = v; }},
      {"m_bKeyDrag", 4, 4, [](G& g, int v) { g.m_bKeyDrag = v; }},
      {"m_bOpeningRoll", 8, 4, [](G& g, int v) { g.m_bOpeningRoll = v; }},
      {"m_nRollSeed", 12, 4, [](G& g, int v) { g.m_nRollSeed = v; }},
      {"m_bBoardDrag", 16, 4, [](G& g, int v) { g.m_bBoardDrag = v; }},
      {"m_nGeometryCount", 20, 4, nullptr, 45},
      {"m_bRollAgain", 24, 4, [](G& g, int v) { g.m_bRollAgain = v; }},
      {"m_bPaused", 28, 4, [](G& g, int v) { g.m_bPaused = v; }},
      {"m_nReserved", 32, 4, [](G& g, int v) { g.m_nReserved = v; }},
      {"m_bRepaint", 36, 4, [](G& g, int v) { g.m_bRepaint = v; }},
      {"m_nPathIndex", 40, 4, [](G& g, int v) { g.m_nPathIndex = v; }},
      {"m_nTotalGamePoints", 44, 4, [](G& g, int v) { g.m_nTotalGamePoints = v; }},
      {"m_bDoublingEnabled", 48, 4, [](G& g, int v) { g.m_bDoublingEnabled = v; }},
      {"m_nComputerLevel", 52, 4, [](G& g, int v) { g.m_nComputerLevel = v; }},
      {"custom level, sampled rolls", 56, 4, [](G&, int v) { GetCustomLevel().sampledRolls = v; }},
      {"custom level, all rolls", 60, 4, [](G&, int v) { GetCustomLevel().allRolls = v; }},
      // The program's own geometry, whatever the game holds.
      {"geometry[0].nBorder", 64, 4, nullptr, 23},
      {"geometry[0].nTotalWidth", 64 + 8 * 4, 4, nullptr, 924},
      {"geometry[0].bPermanent", 64 + 13 * 4, 4, nullptr, 1},
      {"geometry[5].nTrayWidth", 64 + 5 * 56 + 6 * 4, 4, nullptr, 122},
      {"geometry[44].nBoardWidth", 64 + 44 * 56 + 5 * 4, 4, nullptr, 48},
      {"geometry[44].nCubeSize", 64 + 44 * 56 + 12 * 4, 4, nullptr, 1},
      {"m_board[0][0].count", 5664, 1, [](G& g, int v) { g.m_board.cells[0][0].count = static_cast<std::uint8_t>(v); }},
      {"m_board[0][0].owner", 5665, 1, [](G& g, int v) { g.m_board.cells[0][0].owner = static_cast<std::uint8_t>(v); }},
      {"m_board[1][13].owner", 5664 + 55, 1,
       [](G& g, int v) { g.m_board.cells[1][13].owner = static_cast<std::uint8_t>(v); }},
      {"m_enginePoints[0].owner", 5720, 4, [](G& g, int v) { g.m_enginePoints.points[0].owner = v; }},
      {"m_enginePoints[25].count", 5720 + 25 * 8 + 4, 4, [](G& g, int v) { g.m_enginePoints.points[25].count = v; }},
      {"m_move[0].fromCol", 5928, 4, [](G& g, int v) { g.m_move[0].fromCol = v; }},
      {"m_move[9].stepNo", 5928 + 9 * 36 + 32, 4, [](G& g, int v) { g.m_move[9].stepNo = v; }},
      {"m_path[0].row", 6288, 4, [](G& g, int v) { g.m_path[0].row = v; }},
      {"m_path[3].stackSlot", 6288 + 3 * 12 + 8, 4, [](G& g, int v) { g.m_path[3].stackSlot = v; }},
      // The move log.
      {"log lastRoll", 6336, 4, [](G& g, int v) { g.m_moveLog.lastRoll = v; }},
      {"log lastMove", 6340, 4, [](G& g, int v) { g.m_moveLog.lastMove = v; }},
      {"log curRoll", 6344, 4, [](G& g, int v) { g.m_moveLog.curRoll = v; }},
      {"log curMove", 6348, 4, [](G& g, int v) { g.m_moveLog.curMove = v; }},
      {"log dice[0][0]", 6352, 2, [](G& g, int v) { g.m_moveLog.dice[0][0] = static_cast<std::uint16_t>(v); }},
      {"log dice[999][1]", 6352 + 999 * 4 + 2, 2,
       [](G& g, int v) { g.m_moveLog.dice[999][1] = static_cast<std::uint16_t>(v); }},
      {"log moves[0].fromCol", 10352, 4, [](G& g, int v) { g.m_moveLog.moves[0].fromCol = v; }},
      {"log moves[3999].stepNo", 10352 + 3999 * 36 + 32, 4, [](G& g, int v) { g.m_moveLog.moves[3999].stepNo = v; }},
      {"log movesInRoll[0]", 154352, 2, [](G& g, int v) { g.m_moveLog.movesInRoll[0] = static_cast<std::int16_t>(v); }},
      {"log movesInRoll[999]", 154352 + 1998, 2,
       [](G& g, int v) { g.m_moveLog.movesInRoll[999] = static_cast<std::int16_t>(v); }},
      {"log movesDone[0]", 156352, 2, [](G& g, int v) { g.m_moveLog.movesDone[0] = static_cast<std::uint16_t>(v); }},
      {"log movesDone[999]", 156352 + 1998, 2,
       [](G& g, int v) { g.m_moveLog.movesDone[999] = static_cast<std::uint16_t>(v); }},
      {"m_engine[0].type", 158352, 4, [](G& g, int v) { g.m_engine[0].type = v; }},
      {"m_engine[1].level", 158352 + 28 + 4, 4, [](G& g, int v) { g.m_engine[1].level = v; }},
      {"m_engine[2].neuralLevel", 158352 + 56 + 24, 4, [](G& g, int v) { g.m_engine[2].neuralLevel = v; }},
      // The match.
      {"m_bMatchInProgress", 158436, 4, [](G& g, int v) { g.m_match.m_bMatchInProgress = v; }},
      {"m_bGameOver", 158440, 4, [](G& g, int v) { g.m_match.m_bGameOver = v; }},
      {"file word A", 158444, 4, [](G& g, int v) { g.m_match.m_nFileWordA = v; }},
      {"m_nGameMode", 158448, 4, [](G& g, int v) { g.m_match.m_nGameMode = v; }},
      {"file word B", 158452, 4, [](G& g, int v) { g.m_match.m_nFileWordB = v; }},
      {"m_nWinner", 158456, 4, [](G& g, int v) { g.m_match.m_nWinner = v; }},
      {"m_nCubeValue", 158460, 4, [](G& g, int v) { g.m_match.m_nCubeValue = v; }},
      {"m_nTarget", 158464, 4, [](G& g, int v) { g.m_match.m_nTarget = v; }},
      {"m_bDoubled", 158468, 4, [](G& g, int v) { g.m_match.m_bDoubled = v; }},
      {"m_bMatchOver", 158472, 4, [](G& g, int v) { g.m_match.m_bMatchOver = v; }},
      {"m_nCubeOwner", 158476, 4, [](G& g, int v) { g.m_match.m_nCubeOwner = v; }},
      {"m_bCrawfordPlayed", 158480, 4, [](G& g, int v) { g.m_match.m_bCrawfordPlayed = v; }},
      {"m_bCrawfordGame", 158484, 4, [](G& g, int v) { g.m_match.m_bCrawfordGame = v; }},
      {"m_nPlayerKind[0]", 158488, 4, [](G& g, int v) { g.m_match.m_nPlayerKind[0] = v; }},
      {"m_nPlayerKind[2]", 158496, 4, [](G& g, int v) { g.m_match.m_nPlayerKind[2] = v; }},
      {"m_nScore[1]", 158504, 4, [](G& g, int v) { g.m_match.m_nScore[1] = v; }},
      {"m_nScore[2]", 158508, 4, [](G& g, int v) { g.m_match.m_nScore[2] = v; }},
      {"die frequency[0][0]", 158512, 8, [](G& g, int v) { g.m_match.m_dieFrequency[0][0] = v + 0.5; }},
      {"die frequency[1][6]", 158512 + 13 * 8, 8, [](G& g, int v) { g.m_match.m_dieFrequency[1][6] = v + 0.5; }},
      {"roll frequency[0][0][0]", 158624, 8, [](G& g, int v) { g.m_match.m_rollFrequency[0][0][0] = v + 0.5; }},
      {"roll frequency[1][6][6]", 158624 + 97 * 8, 8,
       [](G& g, int v) { g.m_match.m_rollFrequency[1][6][6] = v + 0.5; }},
      // The roll.
      {"dice count", 159408, 4, [](G& g, int v) { g.m_match.m_diceRoll.m_nDiceCount = v; }},
      {"dice used", 159412, 4, [](G& g, int v) { g.m_match.m_diceRoll.m_nUsed = v; }},
      {"direction", 159416, 4, [](G& g, int v) { g.m_match.m_diceRoll.m_nDirection = v; }},
      {"m_nPlayer", 159420, 4, [](G& g, int v) { g.m_match.m_diceRoll.m_nPlayer = v; }},
      {"roll file word", 159424, 4, [](G& g, int v) { g.m_match.m_diceRoll.m_nFileWord = v; }},
      {"m_bMarkersHidden", 159428, 4, [](G& g, int v) { g.m_match.m_diceRoll.m_bMarkersHidden = v; }},
      {"no die used", 159432, 4, [](G& g, int v) { g.m_match.m_diceRoll.m_bNoDieUsed = v; }},
      {"all used", 159436, 4, [](G& g, int v) { g.m_match.m_diceRoll.m_bAllUsed = v; }},
      {"playable", 159440, 4, [](G& g, int v) { g.m_match.m_diceRoll.m_nPlayable = v; }},
      {"m_bRollPending", 159444, 4, [](G& g, int v) { g.m_match.m_diceRoll.m_bRollPending = v; }},
      {"m_dice[0].value", 159448, 4, [](G& g, int v) { g.m_match.m_diceRoll.m_dice[0].value = v; }},
      {"m_dice[3].used", 159448 + 28, 4, [](G& g, int v) { g.m_match.m_diceRoll.m_dice[3].used = v; }},
      {"word after m_dice", 159484, 4, [](G& g, int v) { g.m_match.m_diceRoll.m_nDiceSpare[1] = v; }},
      {"roll file words[0]", 159488, 4, [](G& g, int v) { g.m_match.m_diceRoll.m_nFileWords[0] = v; }},
      {"roll file words[3]", 159500, 4, [](G& g, int v) { g.m_match.m_diceRoll.m_nFileWords[3] = v; }},
      {"roll m_moves[0].fromCol", 159504, 4, [](G& g, int v) { g.m_match.m_diceRoll.m_moves[0].fromCol = v; }},
      {"roll m_moves[3].stepNo", 159504 + 3 * 36 + 32, 4,
       [](G& g, int v) { g.m_match.m_diceRoll.m_moves[3].stepNo = v; }},
      // The history.
      {"m_nCurrent", 159648, 4, [](G& g, int v) { g.m_history.m_nCurrent = v; }},
      {"m_nFileWord1", 159652, 4, [](G& g, int v) { g.m_history.m_nFileWord1 = v; }},
      {"m_nLastMove", 159656, 4, [](G& g, int v) { g.m_history.m_nLastMove = v; }},
      {"m_nLastPosition", 159660, 4, [](G& g, int v) { g.m_history.m_nLastPosition = v; }},
      {"m_nFileWord2", 159664, 4, [](G& g, int v) { g.m_history.m_nFileWord2 = v; }},
      {"m_positions[0][0][0].count", 159668, 1,
       [](G& g, int v) { g.m_history.m_positions[0].cells[0][0].count = static_cast<std::uint8_t>(v); }},
      {"m_positions[399][1][13].owner", 159668 + 399 * 56 + 55, 1,
       [](G& g, int v) { g.m_history.m_positions[399].cells[1][13].owner = static_cast<std::uint8_t>(v); }},
      {"m_dice[0][0]", 182068, 2, [](G& g, int v) { g.m_history.m_dice[0][0] = static_cast<std::uint16_t>(v); }},
      {"m_dice[399][1]", 182068 + 399 * 4 + 2, 2,
       [](G& g, int v) { g.m_history.m_dice[399][1] = static_cast<std::uint16_t>(v); }},
      {"m_turn[0]", 183668, 2, [](G& g, int v) { g.m_history.m_turn[0] = static_cast<std::uint16_t>(v); }},
      {"m_turn[399]", 183668 + 798, 2, [](G& g, int v) { g.m_history.m_turn[399] = static_cast<std::uint16_t>(v); }},
      {"m_moves[0].fromCol", 184468, 4, [](G& g, int v) { g.m_history.m_moves[0].fromCol = v; }},
      {"m_moves[399].stepNo", 184468 + 399 * 36 + 32, 4, [](G& g, int v) { g.m_history.m_moves[399].stepNo = v; }},
      {"m_currentMove.fromCol", 198868, 4, [](G& g, int v) { g.m_history.m_currentMove.fromCol = v; }},
      {"m_currentMove.stepNo", 198868 + 32, 4, [](G& g, int v) { g.m_history.m_currentMove.stepNo = v; }},
      {"m_cubeOwner[0]", 198904, 2, [](G& g, int v) { g.m_history.m_cubeOwner[0] = static_cast<std::uint16_t>(v); }},
      {"m_cubeValue[0]", 199704, 2, [](G& g, int v) { g.m_history.m_cubeValue[0] = static_cast<std::uint16_t>(v); }},
      {"m_isMove[0]", 200504, 2, [](G& g, int v) { g.m_history.m_isMove[0] = static_cast<std::uint16_t>(v); }},
      {"m_turnEnd[0]", 201304, 2, [](G& g, int v) { g.m_history.m_turnEnd[0] = static_cast<std::uint16_t>(v); }},
      {"m_playable[0]", 202104, 2, [](G& g, int v) { g.m_history.m_playable[0] = static_cast<std::uint16_t>(v); }},
      {"m_forcedDie[0]", 202904, 2, [](G& g, int v) { g.m_history.m_forcedDie[0] = static_cast<std::uint16_t>(v); }},
      {"m_forcedDie[399]", 202904 + 798, 2,
       [](G& g, int v) { g.m_history.m_forcedDie[399] = static_cast<std::uint16_t>(v); }},
      {"m_diceTable[0]", 203704, 4, [](G& g, int v) { g.m_history.m_diceTable[0] = v; }},
      {"m_diceTable[7]", 203704 + 28, 4, [](G& g, int v) { g.m_history.m_diceTable[7] = v; }},
      // The dice.
      {"die 0 face", 203736, 4, [](G& g, int v) { g.m_die[0].m_nFace = v; }},
      {"die 0 owner", 203740, 4, [](G& g, int v) { g.m_die[0].m_nOwner = v; }},
      {"die 1 face", 203744, 4, [](G& g, int v) { g.m_die[1].m_nFace = v; }},
      {"die 1 owner", 203748, 4, [](G& g, int v) { g.m_die[1].m_nOwner = v; }},
  };
}

// Keeps the custom level from leaking between tests: it is reached through GetCustomLevel rather
// than through a game, and two rows of the table overwrite it.
class SavedBodyLayout : public ::testing::Test {
 protected:
  // Copied before the test body runs, while the values are still those the other tests expect.
  void SetUp() override { custom_ = GetCustomLevel(); }
  // Writes through the returned reference. TearDown also runs after a failed ASSERT, so an early
  // return from a test still restores the level.
  void TearDown() override { GetCustomLevel() = custom_; }
  LevelParams custom_{};
};

// Fills every settable field first and stores once, so that two fields sharing an offset, or one
// shifted by a few bytes, show up as a wrong value in some row.
TEST_F(SavedBodyLayout, EveryFieldAtItsOffset) {
  // The game holds arrays that fill some 200 KB of the body; on the heap they do not weigh on the
  // test's stack.
  auto game = std::make_unique<CBackGammonGame>();
  const std::vector<Field> fields = Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Index + 1 is never zero, so a field that was not written cannot pass for one that was. It
    // also has to fit the row's width: a one-byte row must stay below index 255, which matters
    // when rows are added ahead of it.
    if (fields[i].set) fields[i].set(*game, static_cast<int>(i + 1));
  }
  const Bytes body = StoreBody(*game);
  // Stops here on a wrong size, because the reads below go through at() and would throw on a short
  // body.
  ASSERT_EQ(body.size(), bodytest::kBodySize);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& f = fields[i];
    // The first row, m_nFlags, expects 1. The sixth, the geometry count, has no setter and expects
    // its fixed 45, yet it still uses up an index, so the next row, m_bRollAgain, expects 7.
    const std::int64_t expected = f.set ? static_cast<std::int64_t>(i + 1) : f.fixed;
    if (f.width == 8) {
      // The setter stored index + 1 + 0.5. Halves are exact in binary, so plain equality is
      // enough, and the fraction shows that the value went out as a double and not as an integer.
      EXPECT_EQ(bodytest::DoubleAt(body, f.offset), expected + 0.5) << f.name;
    } else {
      EXPECT_EQ(ValueAt(body, f.offset, f.width), expected) << f.name << " at " << f.offset;
    }
  }
}

// The start position as the grid holds it after New Game (row 1's bar and
// tray with owner 2), and as the history's entry 0 holds it.
const unsigned char kNewGameGrid[56] = {
    5, 2, 0, 1, 0, 1, 0, 1, 3, 1, 0, 1, 5, 1, 0, 1, 0, 1, 0, 1, 0, 1, 2, 2, 0, 1, 0, 1,
    5, 1, 0, 1, 0, 1, 0, 1, 3, 2, 0, 1, 5, 2, 0, 1, 0, 1, 0, 1, 0, 1, 2, 1, 0, 2, 0, 2,
};
// Pairs of count and owner, 14 to a row. The counts match the grid above; only owners of empty
// cells differ. Here an empty cell has owner 0, except column 12, which has owner 1 in row 0 and
// owner 2 in row 1. The two arrays therefore cannot stand in for each other in a comparison by
// bytes.
const unsigned char kHistoryStartGrid[56] = {
    5, 2, 0, 0, 0, 0, 0, 0, 3, 1, 0, 0, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0, 1, 0, 0,
    5, 1, 0, 0, 0, 0, 0, 0, 3, 2, 0, 0, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 2, 0, 0,
};

// The reverse of DoubleAt: the bit pattern is copied unchanged and laid down low byte first. For
// 0.5, which is 0x3FE0000000000000, bytes 0 to 5 are zero, byte 6 is E0 and byte 7 is 3F. The
// indexing is unchecked, so the caller must leave room for 8 bytes.
void PutDouble(Bytes& b, std::size_t at, double v) {
  std::uint64_t u = 0;
  std::memcpy(&u, &v, sizeof u);
  for (int i = 0; i < 8; ++i) b[at + i] = static_cast<unsigned char>(u >> (8 * i));
}

// The body after the first New Game of a game with an empty profile (mode 1:
// player 1 the computer at level 1), written out field by field.
Bytes ExpectedFirstNewGameBody() {
  // Starts as zeros, so each offset not written below is itself a claim that the body holds zero
  // there.
  Bytes b(bodytest::kBodySize, 0);
  // Nearly all fields are 4 bytes wide; the few others are written with SetValueAt, PutDouble or a
  // copy.
  const auto word = [&](std::size_t at, std::int64_t v) { SetValueAt(b, at, 4, v); };
  word(8, 1);    // opening roll to come
  word(20, 45);  // board sizes
  // The match's own target at 158464 stays zero, because no match is being played.
  word(44, 1);   // a single game's target
  word(48, 1);   // doubling enabled
  word(52, 1);   // the computer's level
  // Read from the live level rather than spelled out, since it is shared by the whole program and
  // not set by New Game here.
  word(56, GetCustomLevel().sampledRolls);
  word(60, GetCustomLevel().allRolls);
  const BoardGeometryTable& geometry = StandardBoardGeometry();
  // An entry is 14 words, 56 bytes, stored in the order of its fields from nBorder on. For k = 5
  // and i = 6 the offset is 64 + 280 + 24 = 368, the tray width that the table above also checks.
  for (int k = 0; k < kBoardSizeCount; ++k) {
    const std::int32_t* values = &geometry[k].nBorder;
    for (int i = 0; i < 14; ++i) word(64 + k * 56 + i * 4, values[i]);
  }
  // Two rows of 14 two-byte cells, 56 bytes, end at 5720, where the engine's points begin and stay
  // zero.
  std::copy(std::begin(kNewGameGrid), std::end(kNewGameGrid), b.begin() + 5664);
  // Player 1's engine settings (the "Engine 2" values), then player 2's.
  word(158352 + 28 + 4, 1);
  // Settings take 28 bytes per entry, so entry 1 starts at 158380 and entry 2 at 158408. Entry 0
  // is left zero, as the players count from 1.
  word(158352 + 28 + 8, 1);
  word(158352 + 56 + 4, 1);
  word(158352 + 56 + 8, 1);
  // The match: a game in progress, not a match.
  word(158444, 1);
  word(158448, 1);
  word(158452, 1);
  word(158460, 1);
  // The match-over word is 1 although no match was played, while the match-in-progress and
  // game-over words before it stay zero.
  word(158472, 1);
  // The kinds start at 158488 with the entry for index 0, which stays zero; this one is player 1's
  // and the next player 2's.
  word(158492, 2);
  word(158496, 1);
  // Faces count from 1 in tables with room for 7, so row and column 0 stay zero. For p = 1, d = 2,
  // e = 3 the roll's double is number (7 + 2) * 7 + 3 = 66 and lies at 158624 + 528 = 159152.
  for (int p = 0; p < 2; ++p) {
    for (int d = 1; d <= 6; ++d) {
      // The comparison is by bytes, so the quotient must match to the last bit; a rounded constant
      // such as 16.67 would fail.
      PutDouble(b, 158512 + (p * 7 + d) * 8, 100.0 / 6);
      // The same share goes to (d, e) and to (e, d), and to doubles too.
      for (int e = 1; e <= 6; ++e) PutDouble(b, 158624 + ((p * 7 + d) * 7 + e) * 8, 100.0 / 21);
    }
  }
  // The roll between turns.
  word(159428, 1);
  // Together with the hidden markers above and the pending roll below, this is a roll with all
  // dice spent; the dice count and the dice themselves stay zero.
  word(159436, 1);
  word(159444, 1);
  // The history at its start.
  std::copy(std::begin(kHistoryStartGrid), std::end(kHistoryStartGrid), b.begin() + 159668);
  // A two-byte flag: entry 0 counts as the end of a turn. The history's indexes stay zero, as
  // entry 0 is the only one in use.
  SetValueAt(b, 201304, 2, 1);
  // Both dice between turns, die 0 player 2's.
  word(203736, 18);
  // Owners are 1 or 2 and the dice are crossed: die 0 goes with player 2 and die 1 with player 1.
  word(203740, 2);
  word(203744, 18);
  word(203748, 1);
  return b;
}

// Where the offset table checks chosen fields, this compares the whole body, so a byte that no row
// names is covered as well.
TEST_F(SavedBodyLayout, TheBodyAfterTheFirstNewGame) {
  testhost::RecordingGameHost host;
  auto game = std::make_unique<CBackGammonGame>(host);
  game->NewGame();
  Bytes body = StoreBody(*game);
  ASSERT_EQ(body.size(), bodytest::kBodySize);
  Bytes expected = ExpectedFirstNewGameBody();
  // Not the same from run to run: the seed, and what no one reads of the
  // geometry (its spare field, the entries past the board sizes).
  const auto mask = [&](std::size_t from, std::size_t to) {
    // Copies what was stored over the expectation for offsets from up to but not including to, so
    // those bytes always compare equal. The size check above has to come first, or the copy could
    // run past the end.
    std::copy(body.begin() + from, body.begin() + to, expected.begin() + from);
  };
  // The four bytes of the roll seed.
  mask(12, 16);
  // The spare field is word 9 of each entry; for k = 3 that is bytes 268 to 271.
  for (int k = 0; k < kBoardSizeCount; ++k) mask(64 + k * 56 + 9 * 4, 64 + k * 56 + 10 * 4);
  // The table has room for (5664 - 64) / 56 = 100 entries, and 45 are in use, so bytes 2584 to
  // 5663 are left out of the comparison.
  mask(64 + kBoardSizeCount * 56, 5664);
  for (std::size_t at = 0; at < body.size(); ++at) {
    // Only the first difference is reported, since one shifted field would otherwise bring
    // thousands of messages. The braces print the bytes as numbers instead of characters.
    if (body[at] != expected[at]) {
      ADD_FAILURE() << "first difference at offset " << at << ": " << int{body[at]} << " instead of "
                    << int{expected[at]};
      break;
    }
  }
  // A new match instead leaves row 1's bar and tray with owner 1.
  game->m_bIsPointGame = 1;
  // Set before NewMatch, which takes the match's target from it.
  game->m_nTotalGamePoints = 3;
  game->NewMatch();
  body = StoreBody(*game);
  // Row 1 starts 28 bytes into the grid, and the owner of column 12 is its byte 2 * 12 + 1 = 25.
  // The tray's owner below is byte 27.
  EXPECT_EQ(ValueAt(body, 5664 + 28 + 25, 1), 1);
  EXPECT_EQ(ValueAt(body, 5664 + 28 + 27, 1), 1);
  EXPECT_EQ(ValueAt(body, 158436, 4), 1);  // a match in progress
  EXPECT_EQ(ValueAt(body, 158464, 4), 3);  // to the game's target
}

}  // namespace
