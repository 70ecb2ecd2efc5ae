#pragma once
// The saved game's body in tests: its bytes as a game stores them, a load
// from bytes, values read and written at an offset, and games brought by the
// turn flow to the stages worth saving.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/common/archive_bytes.h"
#include "tests/game/turn_flow.h"

namespace bodytest {

using testarchive::Bytes;

// Where the parts of the body begin, and its size.
inline constexpr std::size_t kMatchPart = 158436;
inline constexpr std::size_t kRollPart = 159408;
inline constexpr std::size_t kHistoryPart = 159648;
inline constexpr std::size_t kDicePart = 203736;
inline constexpr std::size_t kBodySize = 203752;

Bytes StoreBody(const CBackGammonGame& game);
// Throws what the load throws.
void LoadBody(CBackGammonGame& game, const Bytes& body);

// Little-endian values: widths 1 and 2 unsigned, 4 signed.
std::int64_t ValueAt(const Bytes& b, std::size_t at, int width);
void SetValueAt(Bytes& b, std::size_t at, int width, std::int64_t value);
double DoubleAt(const Bytes& b, std::size_t at);

enum class Stage {
  Start,          // right after New Game, the opening roll to come
  HitOnTheBar,    // the human has rolled, a checker hit onto the bar
  DoubledMatch,   // two humans in a match to 5, the cube doubled and taken, a roll made
  HistoryFull,    // two humans, the history full and stopped, a roll made
  AfterHint,      // the human has asked for a hint with the whole roll left
  GameOver,       // the last checker borne off
};
const char* StageName(Stage stage);
void PrintTo(Stage stage, std::ostream* os);
inline constexpr Stage kStages[] = {Stage::Start,       Stage::HitOnTheBar, Stage::DoubledMatch,
                                    Stage::HistoryFull, Stage::AfterHint,   Stage::GameOver};

// A turn flow set up for the stage (its players, match play, settings),
// its clock at `now`, a game begun.
std::unique_ptr<flowtest::TurnFlow> FlowFor(Stage stage, DWORD now = 1000000);
// That flow, played to the stage: the computer through the dice timer, the
// human through the board's rules, every question answered yes.
std::unique_ptr<flowtest::TurnFlow> Staged(Stage stage);

// Goes on from wherever the game rests, the same way for the same state and
// clock: rolls and turn ends by the gesture, the human's turns through the
// board's rules, a finished game reviewed with the history commands and a
// new one begun. Returns what went wrong, if anything.
std::vector<std::string> PlayOn(flowtest::TurnFlow& flow, int steps = 12);

}  // namespace bodytest
