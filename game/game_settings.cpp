// The game's 28 values of the profile section "GameSettings". Every number is
// brought into the range the game can use as it is read, so that a hand-edited
// value can neither freeze the program (endless pauses, a computer that never
// moves) nor index past a table.
#include <algorithm>
#include <cstring>

#include "game/backgammon_game.h"
#include "game/game_text.h"
#include "platform/crt/leading_number.h"

namespace {

constexpr const char* kSection = "GameSettings";

// How a number outside its range is brought back: a flag is any non-zero
// value; a quantity is clamped; a choice among a few values takes its default.
enum class Range { Flag, Clamp, Choice };

struct NumberSetting {
  const char* name;
  const char* defaultText;
  Range range;
  int low;
  int high;
  int& (*field)(CBackGammonGame&);
};

// Stored as decimal texts. Flags read as 0 or 1; levels and styles stay in
// the engine's rows 0..4; speeds in 1..40; match targets in 1..999.
const NumberSetting kNumbers[] = {
    {"AutomaticReroll", "0", Range::Flag, 0, 1, [](CBackGammonGame& g) -> int& { return g.m_bAutomaticReroll; }},
    {"AnimationSpeed", "20", Range::Clamp, 1, 40, [](CBackGammonGame& g) -> int& { return g.m_nAnimationSpeed; }},
    {"AnimationDisabled", "0", Range::Flag, 0, 1, [](CBackGammonGame& g) -> int& { return g.m_bAnimationDisabled; }},
    {"FreeGame", "0", Range::Flag, 0, 1, [](CBackGammonGame& g) -> int& { return g.m_bFreeGame; }},
    {"ComputerSpeed", "20", Range::Clamp, 1, 40, [](CBackGammonGame& g) -> int& { return g.m_nComputerSpeed; }},
    {"TotalGamePoints", "2", Range::Clamp, 1, 999, [](CBackGammonGame& g) -> int& { return g.m_nTotalGamePoints; }},
    {"Game mode", "1", Range::Choice, kHumanAgainstComputer, kTwoComputers,
     [](CBackGammonGame& g) -> int& { return g.m_match.m_nGameMode; }},
    {"IsPointGame", "0", Range::Flag, 0, 1, [](CBackGammonGame& g) -> int& { return g.m_bIsPointGame; }},
    {"Automatic Doubling", "0", Range::Flag, 0, 1, [](CBackGammonGame& g) -> int& { return g.m_bAutomaticDoubling; }},
    {"Doubling Enabled", "1", Range::Flag, 0, 1, [](CBackGammonGame& g) -> int& { return g.m_bDoublingEnabled; }},
    {"Crawford Rule", "0", Range::Flag, 0, 1, [](CBackGammonGame& g) -> int& { return g.m_bCrawfordRule; }},
    {"<View Toolbar>", "1", Range::Flag, 0, 1, [](CBackGammonGame& g) -> int& { return g.m_bViewToolbar; }},
    {"Engine 1 Type", "0", Range::Choice, kEngineAtNeuralLevel, kMixedEngine,
     [](CBackGammonGame& g) -> int& { return g.m_engine[2].type; }},
    {"Engine 2 Type", "0", Range::Choice, kEngineAtNeuralLevel, kMixedEngine,
     [](CBackGammonGame& g) -> int& { return g.m_engine[1].type; }},
    {"Neural Engine 1 Level", "0", Range::Clamp, 0, 4, [](CBackGammonGame& g) -> int& { return g.m_engine[2].neuralLevel; }},
    {"Neural Engine 2 Level", "0", Range::Clamp, 0, 4, [](CBackGammonGame& g) -> int& { return g.m_engine[1].neuralLevel; }},
    // Read into player 2's level as well (below); written from the level in use.
    {"Engine 1 Level", "1", Range::Clamp, 0, 4, [](CBackGammonGame& g) -> int& { return g.m_nComputerLevel; }},
    {"Engine 1 Style", "1", Range::Clamp, 0, 4, [](CBackGammonGame& g) -> int& { return g.m_engine[2].style; }},
    {"Engine 2 Level", "1", Range::Clamp, 0, 4, [](CBackGammonGame& g) -> int& { return g.m_engine[1].level; }},
    {"Engine 2 Style", "1", Range::Clamp, 0, 4, [](CBackGammonGame& g) -> int& { return g.m_engine[1].style; }},
    {"Enable piece flashing.", "0", Range::Flag, 0, 1, [](CBackGammonGame& g) -> int& { return g.m_bPieceFlashing; }},
    {"Enable row indication", "1", Range::Flag, 0, 1, [](CBackGammonGame& g) -> int& { return g.m_bRowIndication; }},
    {"Enable dice animation", "1", Range::Flag, 0, 1, [](CBackGammonGame& g) -> int& { return g.m_bDiceAnimation; }},
    {"Enable Pip Count", "1", Range::Flag, 0, 1, [](CBackGammonGame& g) -> int& { return g.m_bPipCount; }},
    {"Enable legal moves indication", "1", Range::Flag, 0, 1,
     [](CBackGammonGame& g) -> int& { return g.m_bLegalMovesIndication; }},
};

int Flag(int value) { return value != 0 ? 1 : 0; }

int IntoRange(const NumberSetting& s, int value) {
  switch (s.range) {
    case Range::Flag: return Flag(value);
    case Range::Clamp: return std::clamp(value, s.low, s.high);
    case Range::Choice: break;
  }
  return value >= s.low && value <= s.high ? value : crt::LeadingInt(s.defaultText);
}

}  // namespace

void CBackGammonGame::LoadSettings() {
  m_bSwapColors = Flag(static_cast<int>(Host().GetProfileInt(kSection, "Swap colors", 0)));
  m_bPlayClockwise = Flag(static_cast<int>(Host().GetProfileInt(kSection, "Play clockwise", 0)));
  for (const NumberSetting& s : kNumbers) {
    const CString text = Host().GetProfileString(kSection, s.name, s.defaultText);
    int value = crt::LeadingInt(text);
    // A network game cannot be played here: it is taken as two humans.
    if (std::strcmp(s.name, "Game mode") == 0 && value == kNetworkGame) value = kTwoHumans;
    s.field(*this) = IntoRange(s, value);
  }
  m_engine[2].level = m_nComputerLevel;
  m_bRowIndication = 1;
  m_strNetworkSessionName =
      Host().GetProfileString(kSection, "Default network session name", GameText(IDS_UNKNOWN_SESSION));
}

void CBackGammonGame::SaveSettings() {
  Host().WriteProfileInt(kSection, "Swap colors", m_bSwapColors);
  Host().WriteProfileInt(kSection, "Play clockwise", m_bPlayClockwise);
  for (const NumberSetting& s : kNumbers) {
    CString text;
    text.Format("%d", s.field(*this));
    Host().WriteProfileString(kSection, s.name, text);
  }
  Host().WriteProfileString(kSection, "Default network session name", m_strNetworkSessionName);
}
