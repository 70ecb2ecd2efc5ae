// Damaged bodies, one table: every one is refused with the archive exception
// that the framework reports as "Unexpected file format.", and the open game
// is exactly as it was (its whole body, its surroundings, the engine's
// settings). The values at the edges of each limit are taken.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/common/recording_game_host.h"
#include "tests/game/saved_body.h"

namespace {

using bodytest::Bytes;
using bodytest::kDicePart;
using bodytest::kHistoryPart;
using bodytest::kMatchPart;
using bodytest::kRollPart;
using bodytest::SetValueAt;
using bodytest::ValueAt;

// The two causes tell a body that ran out of bytes from one whose bytes were all there but held a
// value the load does not accept.
constexpr int kEndOfFile = CArchiveException::endOfFile;
constexpr int kRefused = CArchiveException::badIndex;

// One way to spoil a body: apply changes a copy of the base in place, and cause is what the load
// must then throw.
struct Damage {
  std::string name;
  std::function<void(Bytes&)> apply;
  int cause;
};

// A value of a field: refused one step past each end, taken at the ends.
struct Limit {
  const char* name;
  std::size_t offset;
  int width;
  // Each value is tried alone on an otherwise intact base. An empty list means that the load does
  // not restrict the field.
  std::vector<std::int64_t> refused;
  // These depend on the rest of the base too, as some limits are set by other fields.
  std::vector<std::int64_t> taken;
};

// The log begins with lastRoll, lastMove, curRoll and curMove, one word each, and its dice follow
// at +16.
constexpr std::size_t kLog = 6336;
constexpr std::size_t kEngine = 158352;
constexpr std::size_t kRecord = 36;

// A cell is a count byte followed by an owner byte. Cell(1, 3) is 5664 + 2 * 17 = 5698, and its
// owner is at 5699.
std::size_t Cell(int row, int col) { return 5664 + 2 * (row * 14 + col); }

// The base is a game in the middle of a human's turn, a checker on the bar,
// its history and log well filled.
std::vector<Limit> Limits(const Bytes& base) {
  // The current roll and move may not pass the last ones, so these limits have to be read from the
  // base. With curRoll 10 and lastRoll 12, a curRoll of 13 is refused and so is a lastRoll of 9.
  const std::int64_t curRoll = ValueAt(base, kLog + 8, 4);
  const std::int64_t lastRoll = ValueAt(base, kLog, 4);
  const std::int64_t curMove = ValueAt(base, kLog + 12, 4);
  const std::int64_t lastMove = ValueAt(base, kLog + 4, 4);
  // The count is taken only as it stands; the table claims nothing about a different valid count
  // beside the same dice.
  const std::int64_t diceCount = ValueAt(base, kRollPart, 4);
  const std::int64_t lastPosition = ValueAt(base, kHistoryPart + 12, 4);
  // Picks the record that the last-move row damages, so that row strikes an entry the history
  // really uses.
  const std::int64_t lastMoveEntry = ValueAt(base, kHistoryPart + 8, 4);
  // Going down from 11 and overwriting each time leaves the lowest empty column of row 0. Bar and
  // tray are not searched.
  std::size_t emptyCell = Cell(0, 0);
  for (int col = 11; col >= 0; --col) {
    if (base[Cell(0, col)] == 0) emptyCell = Cell(0, col);
  }
  // Offsets into a part are given from its start: the log's moves are at kLog + 16 + 4000 = kLog +
  // 4016. Several rows pair entry 1 with entry 399, because an entry in use must hold real values
  // while an unused one may also hold zero: a die of 0 is refused in entry 1 and taken in entry
  // 399. The cube rows add 3 and 6 between the ends, since only powers of two up to 64 are taken.
  // Two-byte values are unsigned, so 0xFFFF stands where a wider field would use -1.
  std::vector<Limit> limits = {
      // The game object's words.
      {"key drag", 4, 4, {-1, 1}, {0}},
      {"opening roll", 8, 4, {-1, 2}, {0, 1}},
      {"board drag", 16, 4, {-1, 1}, {0}},
      {"geometry count", 20, 4, {44, 46}, {45}},
      {"roll again", 24, 4, {-1, 2}, {0, 1}},
      {"paused", 28, 4, {-1, 2}, {0, 1}},
      {"repaint", 36, 4, {-1, 2}, {0, 1}},
      {"path index", 40, 4, {-1, 4}, {0, 3}},
      {"total game points", 44, 4, {0, 1000, INT_MIN}, {1, 999}},
      {"doubling enabled", 48, 4, {-1, 2}, {0, 1}},
      {"computer level", 52, 4, {-1, 5}, {0, 4}},
      {"custom sampled rolls", 56, 4, {-1, 22}, {0, 21}},
      {"custom all rolls", 60, 4, {-1, 2}, {0, 1}},
      // Cells and records.
      {"empty cell's owner", emptyCell + 1, 1, {}, {0, 7}},
      {"m_move[0].fromCol", 5928, 4, {-1, 14}, {0, 13}},
      {"m_move[0].toCol", 5928 + 4, 4, {-1, 14}, {0, 13}},
      {"m_move[0].fromRow", 5928 + 8, 4, {-1, 2}, {0, 1}},
      {"m_move[0].toRow", 5928 + 12, 4, {-1, 2}, {0, 1}},
      {"m_move[0].die", 5928 + 16, 4, {-26, 26, INT_MIN}, {-25, 25}},
      {"m_move[0].hit", 5928 + 20, 4, {-1, 2}, {0, 1}},
      {"m_move[0].inUse", 5928 + 24, 4, {-1, 2}, {0, 1}},
      {"m_move[0].playerKind", 5928 + 28, 4, {-1, 4}, {0, 3}},
      {"m_move[9].stepNo", 5928 + 9 * kRecord + 32, 4, {-1, 5}, {0, 4}},
      {"m_path[1].row", 6288 + 12, 4, {-1, 2}, {0, 1}},
      {"m_path[1].col", 6288 + 16, 4, {-1, 14}, {0, 13}},
      {"m_path[2].stackSlot", 6288 + 32, 4, {-1, 16}, {0, 15}},
      // The move log.
      {"log lastRoll", kLog, 4, {curRoll - 1, 1000}, {lastRoll}},
      {"log lastMove", kLog + 4, 4, {curMove - 1, 4000}, {curMove, 3999}},
      {"log curRoll", kLog + 8, 4, {-1, lastRoll + 1}, {0, lastRoll}},
      {"log curMove", kLog + 12, 4, {-1, lastMove + 1}, {0, lastMove}},
      {"log dice of roll 1", kLog + 16 + 4, 2, {0, 7}, {1, 6}},
      {"log dice of roll 999", kLog + 16 + 999 * 4 + 2, 2, {7}, {0, 6}},
      {"log moves[0].die", kLog + 4016 + 16, 4, {-26, 26, INT_MIN}, {-25, 25}},
      {"log moves[3999].fromRow", kLog + 4016 + 3999 * kRecord + 8, 4, {-1, 2}, {0, 1}},
      {"log movesInRoll[1]", kLog + 148016 + 2, 2, {0xFFFF, 5}, {0, 4}},
      {"log movesDone[1]", kLog + 150016 + 2, 2, {}, {0xFFFF}},
      // The computer players' settings; entry 0 is read by nothing.
      {"engine[1].type", kEngine + 28, 4, {-1, 2, 7}, {0, 1}},
      {"engine[2].type", kEngine + 56, 4, {-1, 2, 7}, {0, 1}},
      {"engine[1].level", kEngine + 28 + 4, 4, {-1, 5}, {0, 4}},
      {"engine[2].style", kEngine + 56 + 8, 4, {-1, 5}, {0, 4}},
      {"engine[1].maxDepth", kEngine + 28 + 12, 4, {-1, 9}, {0, 8}},
      {"engine[2].sampledRolls", kEngine + 56 + 16, 4, {-1, 22}, {0, 21}},
      {"engine[1].allRolls", kEngine + 28 + 20, 4, {-1, 2}, {0, 1}},
      {"engine[2].neuralLevel", kEngine + 56 + 24, 4, {-1, 5}, {0, 4}},
      {"engine[0].type", kEngine, 4, {}, {7, INT_MIN}},
      // The match.
      {"match in progress", kMatchPart, 4, {-1, 2}, {0, 1}},
      {"game over", kMatchPart + 4, 4, {-1, 2}, {0, 1}},
      {"file word A", kMatchPart + 8, 4, {}, {INT_MIN, INT_MAX}},
      {"game mode", kMatchPart + 12, 4, {0, 4}, {1, 3}},
      {"winner", kMatchPart + 20, 4, {-1, 3}, {0, 2}},
      {"cube value", kMatchPart + 24, 4, {0, 3, 6, 128, 1225384160, INT_MIN}, {1, 64}},
      {"target", kMatchPart + 28, 4, {-1, 1000, INT_MIN}, {0, 999}},
      {"doubled", kMatchPart + 32, 4, {-1, 2}, {0, 1}},
      {"match over", kMatchPart + 36, 4, {-1, 2}, {0, 1}},
      {"cube owner", kMatchPart + 40, 4, {-1, 3}, {0, 2}},
      {"Crawford played", kMatchPart + 44, 4, {-1, 2}, {0, 1}},
      {"Crawford game", kMatchPart + 48, 4, {-1, 2}, {0, 1}},
      {"player kind [0]", kMatchPart + 52, 4, {-1, 1}, {0}},
      {"player kind [1]", kMatchPart + 56, 4, {0, 3}, {1, 2}},
      {"player kind [2]", kMatchPart + 60, 4, {0, 3}, {1, 2}},
      {"score [0]", kMatchPart + 64, 4, {-1, kMaxScore + 1}, {0, kMaxScore}},
      {"score [1]", kMatchPart + 68, 4, {-1, kMaxScore + 1, INT_MAX}, {0, kMaxScore}},
      {"score [2]", kMatchPart + 72, 4, {-1, kMaxScore + 1, INT_MAX}, {0, kMaxScore}},
      {"die frequency", kMatchPart + 76, 4, {}, {-1}},
      // The roll.
      {"dice count", kRollPart, 4, {-1, 1, 3, 5}, {diceCount}},
      {"dice used", kRollPart + 4, 4, {-5, 5}, {-4, 4}},
      {"direction", kRollPart + 8, 4, {-2, 2}, {-1, 0, 1}},
      {"player", kRollPart + 12, 4, {-1, 3}, {0, 2}},
      {"roll file word", kRollPart + 16, 4, {}, {INT_MIN}},
      {"markers hidden", kRollPart + 20, 4, {-1, 2}, {0, 1}},
      {"no die used", kRollPart + 24, 4, {-1, 2}, {0, 1}},
      {"all used", kRollPart + 28, 4, {-1, 2}, {0, 1}},
      {"playable", kRollPart + 32, 4, {-1, 5}, {0, 4}},
      {"roll pending", kRollPart + 36, 4, {-1, 2}, {0, 1}},
      {"first die", kRollPart + 40, 4, {-1, 7, INT_MIN}, {0, 6}},
      {"first die used", kRollPart + 44, 4, {-1, 2}, {0, 1}},
      {"roll record die", kRollPart + 96 + 16, 4, {-26, 26}, {-25, 25}},
      // The history.
      {"current entry", kHistoryPart, 4, {-1, 400}, {0, 399}},
      {"last move entry", kHistoryPart + 8, 4, {-1, 400}, {0, 399}},
      {"last position entry", kHistoryPart + 12, 4, {-1, 400}, {0, lastPosition}},
      {"entry 1's first die", 182068 + 4, 2, {0, 7}, {1, 6}},
      {"entry 399's first die", 182068 + 399 * 4, 2, {7}, {0, 6}},
      {"entry 1's player", 183668 + 2, 2, {0, 3}, {1, 2}},
      {"entry 399's player", 183668 + 798, 2, {3}, {0, 2}},
      {"last move's die", 184468 + lastMoveEntry * kRecord + 16, 4, {-26, 26}, {-25, 25}},
      {"current move's stepNo", 198868 + 32, 4, {-1, 5}, {0, 4}},
      {"entry 1's cube owner", 198904 + 2, 2, {3}, {0, 2}},
      {"entry 1's cube value", 199704 + 2, 2, {0, 3, 128}, {1, 64}},
      {"entry 399's cube value", 199704 + 798, 2, {3, 128}, {0, 64}},
      {"entry 399's move flag", 200504 + 798, 2, {2}, {0, 1}},
      {"entry 399's turn end", 201304 + 798, 2, {2}, {0, 1}},
      {"entry 1's playable", 202104 + 2, 2, {5}, {0, 4}},
      {"entry 1's forced die", 202904 + 2, 2, {7}, {0, 6}},
      {"dice table value", 203704, 4, {-1, 7}, {0, 6}},
      {"dice table used", 203708, 4, {-1, 2}, {0, 1}},
      // The dice.
      {"die 0's face", kDicePart, 4, {0, 19}, {1, 18}},
      {"die 0's owner", kDicePart + 4, 4, {0, 3}, {1, 2}},
      {"die 1's face", kDicePart + 8, 4, {0, 19}, {1, 18}},
      {"die 1's owner", kDicePart + 12, 4, {0, 3}, {1, 2}},
  };
  // A die takes 8 bytes, its value and then its used flag, so the fourth value is at 159408 + 40 +
  // 24 = 159472.
  limits.push_back({"fourth die", kRollPart + 40 + 8 * 3, 4, {-1, 7}, {0, 6}});
  return limits;
}

// Where the parts and blocks of the body begin, the end among them.
const std::size_t kBoundaries[] = {4,      64,     5664,   5720,   5928,   6288,   6336,   158352,
                                   158436, 158488, 158512, 158624, 159408, 159448, 159488, 159504,
                                   159648, 159668, 182068, 183668, 184468, 198868, 198904, 199704,
                                   200504, 201304, 202104, 202904, 203704, 203736, 203744, 203752};

// Takes a checker of a side off the board (to 14) or puts one more on (16).
void ChangeCheckers(Bytes& b, int owner, int delta) {
  // Changes the first point of that side holding two or more, so that taking one away does not
  // empty it and leave a second oddity. Bar and tray are passed over. If no point qualifies the
  // body stays as it was, so the base must have one.
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 12; ++col) {
      const std::size_t at = Cell(row, col);
      if (b[at] >= 2 && b[at + 1] == owner) {
        b[at] = static_cast<unsigned char>(b[at] + delta);
        return;
      }
    }
  }
}

std::vector<Damage> Damages(const Bytes& base) {
  // Hand-written cases come first: wrong sizes, geometry that differs from the program's own, and
  // bodies whose fields are each in range but contradict one another. The cuts and the
  // single-field limits are added after them.
  std::vector<Damage> damages = {
      {"empty", [](Bytes& b) { b.clear(); }, kEndOfFile},
      {"one byte", [](Bytes& b) { b.resize(1); }, kEndOfFile},
      {"right size, all 0xFF", [](Bytes& b) { std::fill(b.begin(), b.end(), 0xFF); }, kRefused},
      {"right size, all zero", [](Bytes& b) { std::fill(b.begin(), b.end(), 0); }, kRefused},
      {"geometry entry 3 differs", [](Bytes& b) { SetValueAt(b, 64 + 3 * 56 + 12, 4, 43); }, kRefused},
      {"geometry entry 0 differs", [](Bytes& b) { SetValueAt(b, 64, 4, 22); }, kRefused},
      {"geometry entry 44 permanent", [](Bytes& b) { SetValueAt(b, 64 + 44 * 56 + 52, 4, 1); }, kRefused},
      {"a cell of 16", [](Bytes& b) { b[Cell(1, 3)] = 16; b[Cell(1, 3) + 1] = 1; }, kRefused},
      {"an occupied cell of owner 0",
       [](Bytes& b) {
         // Takes the first occupied point of row 0 and changes its owner alone; an owner of 0 is
         // harmless on an empty cell, so the search for a count above zero is needed.
         for (int col = 0; col < 12; ++col) {
           if (b[Cell(0, col)] > 0) {
             b[Cell(0, col) + 1] = 0;
             return;
           }
         }
       },
       kRefused},
      {"an occupied cell of owner 3",
       [](Bytes& b) {
         // The same on row 1 with an owner one past the highest player.
         for (int col = 0; col < 12; ++col) {
           if (b[Cell(1, col)] > 0) {
             b[Cell(1, col) + 1] = 3;
             return;
           }
         }
       },
       kRefused},
      {"14 checkers of player 1", [](Bytes& b) { ChangeCheckers(b, 1, -1); }, kRefused},
      {"16 checkers of player 2", [](Bytes& b) { ChangeCheckers(b, 2, +1); }, kRefused},
      {"player 2's checker in player 1's tray",
       [](Bytes& b) {
         // The checker is moved rather than added, so player 2 still has 15 and a count of
         // checkers alone would not catch it.
         ChangeCheckers(b, 2, -1);
         b[Cell(0, kTrayColumn)] = 1;
         b[Cell(0, kTrayColumn) + 1] = 2;
       },
       kRefused},
      {"a recorded position of 14 checkers",
       [](Bytes& b) {
         // Entry 1 of the recorded positions, at 159724. The loop steps from count to count, and
         // the one checker taken leaves its side with 14.
         const std::size_t at = 159668 + 56 * 1;
         for (std::size_t c = at; c < at + 56; c += 2) {
           if (b[c] >= 2) {
             b[c] -= 1;
             return;
           }
         }
       },
       kRefused},
      {"player 1's score INT_MAX, the winner",
       [](Bytes& b) {
         // Both words change together: this is the side that has won, and adding any points to
         // this score would overflow a 32-bit int.
         SetValueAt(b, kMatchPart + 68, 4, INT_MAX);
         SetValueAt(b, kMatchPart + 20, 4, 1);
       },
       kRefused},
      {"a network game's mode 4 not marked as one", [](Bytes& b) { SetValueAt(b, kMatchPart + 12, 4, 4); },
       kRefused},
  };
  // Each boundary gives two cuts, one exactly between two blocks and one a byte earlier, inside
  // the last value. Boundary 64 gives bodies of 64 and 63 bytes.
  for (std::size_t boundary : kBoundaries) {
    for (std::size_t size : {boundary, boundary - 1}) {
      // Leaves out the full length, which is no cut at all; for 203752 only 203751 remains.
      if (size >= base.size()) continue;
      // The size is captured by value, as the lambda runs long after this loop has ended.
      damages.push_back({"cut at " + std::to_string(size), [size](Bytes& b) { b.resize(size); }, kEndOfFile});
    }
  }
  for (const Limit& limit : Limits(base)) {
    for (std::int64_t v : limit.refused) {
      // A damage of its own for every refused value, so a failure names both the field and the
      // value. The Limit is copied into the lambda because the vector it comes from dies with the
      // loop.
      damages.push_back({std::string(limit.name) + " = " + std::to_string(v),
                         [limit, v](Bytes& b) { SetValueAt(b, limit.offset, limit.width, v); }, kRefused});
    }
  }
  return damages;
}

class SavedGameCorpus : public ::testing::Test {
 protected:
  SavedGameCorpus() {
    // The flow is a temporary and goes away after this line; only its bytes are kept.
    base_ = bodytest::StoreBody(bodytest::Staged(bodytest::Stage::HitOnTheBar)->game());
    // At a different stage from the base, with other players and a match under way, so anything a
    // refused load left behind would show in the stored body.
    open_ = bodytest::Staged(bodytest::Stage::DoubledMatch);
  }

  Bytes base_;
  std::unique_ptr<flowtest::TurnFlow> open_;
};

TEST_F(SavedGameCorpus, EveryDamagedBodyIsRefusedAndTheOpenGameKept) {
  CBackGammonGame& game = open_->game();
  const testhost::RecordingGameHost& host = open_->host;
  // Taken once, before the first load. The same game then meets every damage in turn, so a change
  // made by one also fails the cases after it.
  const Bytes before = bodytest::StoreBody(game);
  const int marks = host.modifiedMarks;
  const std::size_t boxes = host.boxes.size();
  const std::size_t texts = host.statusLog.size();
  const LevelParams custom = GetCustomLevel();
  // Held outside the game, like the custom level, so comparing the stored bodies would not notice
  // a change to it.
  const int level = EngineLevel;
  const std::vector<Damage> damages = Damages(base_);
  // Guards against a table that came out nearly empty, with which the loop would pass without
  // proving much.
  ASSERT_GT(damages.size(), 200u);
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    // A fresh copy each time, so the damages do not pile up.
    Bytes body = base_;
    damage.apply(body);
    // No expected cause is -1, so a body that loads without an exception fails the comparison
    // below.
    int cause = -1;
    try {
      bodytest::LoadBody(game, body);
    } catch (const CArchiveException& e) {
      cause = e.m_cause;
    }
    EXPECT_EQ(cause, damage.cause);
    // Storing the game again compares all of its saved fields at once, which shows that a refused
    // load left no half-read part in them.
    EXPECT_EQ(bodytest::StoreBody(game), before);
    // A refused load must not mark the document as changed, nor, as the next two lines check, show
    // a box or a status text.
    EXPECT_EQ(host.modifiedMarks, marks);
    EXPECT_EQ(host.boxes.size(), boxes);
    EXPECT_EQ(host.statusLog.size(), texts);
    EXPECT_EQ(GetCustomLevel().sampledRolls, custom.sampledRolls);
    EXPECT_EQ(GetCustomLevel().allRolls, custom.allRolls);
    EXPECT_EQ(EngineLevel, level);
  }
}

// The controls: the base itself, each limit's edges, and what nothing reads.
TEST_F(SavedGameCorpus, TheValuesAtTheEdgesAreTaken) {
  std::vector<std::pair<std::string, Bytes>> bodies = {{"the base", base_}};
  for (const Limit& limit : Limits(base_)) {
    // One body for each value, with the rest of the base untouched, mirroring the way the refused
    // values are tried.
    for (std::int64_t v : limit.taken) {
      Bytes body = base_;
      SetValueAt(body, limit.offset, limit.width, v);
      bodies.emplace_back(std::string(limit.name) + " = " + std::to_string(v), body);
    }
  }
  Bytes spare = base_;
  // Word 9 of entry 3, at 64 + 168 + 36 = 268; the neighbouring words of the same entry are
  // compared and must match.
  SetValueAt(spare, 64 + 3 * 56 + 36, 4, 99);  // entry 3's spare field
  // Entry 60 starts at 3424, beyond the 45 entries in use but inside the room for 100.
  SetValueAt(spare, 64 + 60 * 56, 4, -5);      // an entry past the board sizes
  bodies.emplace_back("geometry nothing reads", spare);
  Bytes longer = base_;
  // The load stops at the end of the body and does not ask whether the archive has more to give.
  longer.resize(longer.size() + 100, 0xAB);
  bodies.emplace_back("bytes after the body", longer);
  CBackGammonGame& game = open_->game();
  // All bodies go into one game, one after the other, so each load also has to replace what the
  // previous one left.
  for (const auto& [name, body] : bodies) {
    SCOPED_TRACE(name);
    // Only acceptance is checked here, not the values the game ends up with.
    EXPECT_NO_THROW(bodytest::LoadBody(game, body));
  }
}

}  // namespace
