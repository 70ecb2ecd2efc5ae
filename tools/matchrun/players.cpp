/*
 * Turns a player's text name into a kind and a number, and routes its move, double and take
 * decisions to the matching engine functions. Both seats share the engine's global settings, so
 * the level or dice a decision relies on are set or passed just before it, with nothing assumed
 * from the previous call.
 */
#include "tools/matchrun/players.h"

#include <cstdlib>

#include "engine/cube_decisions.h"
#include "engine/engine.h"
#include "engine/move_choice.h"
#include "engine/neural_adapter.h"

namespace matchrun {
namespace {

constexpr int kNeuralMoveStyle = 1;

// Exactly one digit from 0 to 5 is accepted, so "", "6" and "03" are refused and out is left as it
// was.
bool ParseIndex(const std::string& text, int* out) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '5') return false;
  *out = text[0] - '0';
  return true;
}

}  // namespace

// Gives the same spelling that ParsePlayer reads.
std::string SeatedPlayer::Name() const {
  switch (kind) {
    case Level: return "level:" + std::to_string(value);
    case ClassicRow: return "classic:" + std::to_string(value);
    case Neural: return "neural";
  }
  return "?";
}

bool ParsePlayer(const std::string& text, SeatedPlayer* out) {
  if (text == "neural") {
    *out = {SeatedPlayer::Neural, 0};
    return true;
  }
  for (auto [prefix, kind] : {std::pair{"level:", SeatedPlayer::Level}, std::pair{"classic:", SeatedPlayer::ClassicRow}}) {
    const std::string p = prefix;
    // rfind with start position 0 can match at the front alone, which makes it a prefix test.
    if (text.rfind(p, 0) == 0) {
      int v = 0;
      if (!ParseIndex(text.substr(p.size()), &v)) return false;
      *out = {kind, v};
      return true;
    }
  }
  return false;
}

ChosenMove ChooseMoveFor(const SeatedPlayer& p, const BoardPoints& bp, int d0, int d1) {
  // A double fills four entries and other rolls leave the last two at 0: 3 and 3 give {3, 3, 3,
  // 3}, 2 and 5 give {2, 5, 0, 0}.
  const std::int32_t dice[4] = {d0, d1, d0 == d1 ? d0 : 0, d0 == d1 ? d1 : 0};
  switch (p.kind) {
    case SeatedPlayer::Level:
      return ChooseComputerMoveAtLevel(bp, dice, p.value);
    case SeatedPlayer::ClassicRow:
      // Set again for each decision, because the other seat may have left a different level
      // behind.
      SetEngineLevel(p.value);
      g_engineDice = DiceFromRequest(dice);
      return ChooseClassicPathMove(bp);
    case SeatedPlayer::Neural:
      g_engineDice = DiceFromRequest(dice);
      return ChooseNeuralMove(bp, g_engineDice, kNeuralMoveStyle);
  }
  return ChosenMove{};
}

bool DoubleFor(const SeatedPlayer& p, const BoardPoints& bp, int ownAway, int oppAway, int cube) {
  switch (p.kind) {
    case SeatedPlayer::Level:
      SetEngineLevel(p.value);
      return ShouldComputerDouble(bp, ownAway, oppAway, cube) != 0;
    case SeatedPlayer::ClassicRow:
      SetEngineLevel(p.value);
      return DecideDouble(bp, ownAway, oppAway, cube) != 0;
    case SeatedPlayer::Neural:
      return NeuralShouldDouble(bp, ownAway, oppAway, cube) != 0;
  }
  return false;
}

bool TakeFor(const SeatedPlayer& p, const BoardPoints& bp, int ownAway, int oppAway, int cube) {
  switch (p.kind) {
    case SeatedPlayer::Level:
      SetEngineLevel(p.value);
      return ShouldComputerTake(bp, ownAway, oppAway, cube) != 0;
    case SeatedPlayer::ClassicRow:
      SetEngineLevel(p.value);
      return DecideTake(bp, ownAway, oppAway, cube) != 0;
    case SeatedPlayer::Neural:
      return NeuralShouldTake(bp, ownAway, oppAway, cube) != 0;
  }
  return true;
}

}  // namespace matchrun
