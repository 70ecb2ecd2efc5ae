/*
 * Turns a position and a roll into owner 1's turn. The entry points first store the request's dice
 * in g_engineDice, because everything after them reads the roll from there. ChooseMove then draws
 * a percentage that sends the request to the neural player or to the classic path, which searches
 * a filled engine board and copies one candidate into g_classicAnswer. Answers are returned by
 * reference to storage that later requests overwrite, so a caller that needs one for longer must
 * copy it.
 */
#include "engine/move_choice.h"

#include <algorithm>

#include "engine/evaluation.h"
#include "engine/neural_adapter.h"
#include "engine/search.h"
#include "platform/crt/crt.h"

ChosenMove g_classicAnswer;

namespace {

constexpr int kNeuralMoveStyle = 1;

// A level outside 0..4 reads entry 4. Since the draw is 1..99, a share of 0 never picks the neural
// player and a share of 99 or more always does.
int MoveShareAtLevel(int level) {
  const int entry = level >= 0 && level < 5 ? level : 4;
  return std::min(NeuralShare[entry], 100);
}

void CopyCandidate(const MoveCandidate& candidate, ChosenMove& answer) {
  for (int k = 0; k < candidate.stepCount && k < 4; ++k) {
    const MoveStep& s = candidate.steps[k];
    ChosenStep& out = answer.steps[k];
    out.from = static_cast<std::uint8_t>(s.from);
    out.to = static_cast<std::uint8_t>(s.to);
    out.hit = s.kind == StepHit ? 1 : 0;
    out.kind = static_cast<std::uint8_t>(s.kind);
    out.die = static_cast<std::uint8_t>(s.die);
  }
}

// Search the position with these parameters, keep the legal candidates best
// first and copy the one to play into the classic answer. The larger-die rule
// narrows the root list before the search: a deeper pass searches only the
// first few candidates, and those must be turns that may be played.
const ChosenMove& RunClassicChoice(EngineBoard& board, const LevelParams& params, bool pickByLevel) {
  // Cleared before the search, so a roll without a legal turn returns an empty answer and not the
  // previous one.
  g_moveChoiceList.count = 0;
  g_moveChoiceList.maxSteps = 0;
  g_classicAnswer = ChosenMove{};
  const int result = SearchBestMove(board, g_moveChoiceList, params.maxDepth, params.sampledRolls, +1,
                                    g_engineDice, EngineStyle, params.allRolls, ApplyLargerDieRule);
  if (result != SearchExact) return g_classicAnswer;
  const int index = pickByLevel ? PickCandidateIndex() : 0;
  if (index >= 0 && index < g_moveChoiceList.count) {
    CopyCandidate(g_moveChoiceList.candidates[index], g_classicAnswer);
  }
  return g_classicAnswer;
}

}  // namespace

int DrawPercent() {
  const int r = crt::rand() % 100;
  return r == 0 ? 1 : r;
}

int ApplyLargerDieRule(MoveList& list, const EngineDice& dice) {
  // With two steps both dice are played, and a double or a single die has no larger one to prefer.
  // For 6-3 with one playable die, a single candidate playing the 6 removes those playing the 3.
  if (list.maxSteps != 1 || dice[0] == dice[1] || dice[1] == 0) return 0;
  const int larger = std::max(dice[0], dice[1]);
  auto playsLarger = [larger](const MoveCandidate& c) { return c.steps[0].die == larger; };
  MoveCandidate* begin = list.candidates;
  MoveCandidate* end = list.candidates + list.count;
  if (std::none_of(begin, end, playsLarger)) return 0;
  // In place and in order: the search that runs this allocates nothing.
  MoveCandidate* kept =
      std::remove_if(begin, end, [&](const MoveCandidate& c) { return !playsLarger(c); });
  const int removed = static_cast<int>(end - kept);
  list.count -= removed;
  return removed;
}

int PickCandidateIndex() {
  if (EngineLevel > 0) return 0;
  const int n = std::min(g_moveChoiceList.count, 5);
  if (n < 2) return 0;
  int r = crt::rand() % n;
  // Half of the draws of 3 and 4 move up one place. With five candidates, indices 0 to 4 come out
  // at about 20, 20, 30, 20 and 10 percent.
  if (r == 3 || r == 4) {
    const int second = crt::rand() & 3;
    if (second == 0 || second == 1) r -= 1;
  }
  return r;
}

const ChosenMove& ChooseMove(const BoardPoints& points) {
  if (DrawPercent() <= MoveShareAtLevel(EngineLevel)) {
    return ChooseNeuralMove(points, g_engineDice, kNeuralMoveStyle);
  }
  return ChooseClassicPathMove(points);
}

const ChosenMove& ChooseClassicPathMove(const BoardPoints& points) {
  EngineBoard& board = FillEngineBoard(points);
  LevelParams params = LevelParamsAt(EngineLevel);
  // A race is decided by the evaluation alone.
  if (IsRace(board)) {
    params.maxDepth = 0;
    params.sampledRolls = 15;
  }
  return RunClassicChoice(board, params, /*pickByLevel=*/true);
}

const ChosenMove& ChooseShallowClassicMove(const BoardPoints& points) {
  LevelParams params = LevelParamsAt(EngineLevel);
  params.maxDepth = 0;
  params.sampledRolls = 15;
  return RunClassicChoice(FillEngineBoard(points), params, /*pickByLevel=*/false);
}

// ---- Entry points -------------------------------------------------------------

const ChosenMove& ChooseClassicMove(const BoardPoints& points, const std::int32_t (&dice)[4]) {
  g_engineDice = DiceFromRequest(dice);
  return ChooseShallowClassicMove(points);
}

const ChosenMove& ChooseComputerMove(const BoardPoints& points, const std::int32_t (&dice)[4]) {
  g_engineDice = DiceFromRequest(dice);
  return ChooseMove(points);
}

const ChosenMove& ChooseComputerMoveAtLevel(const BoardPoints& points, const std::int32_t (&dice)[4],
                                            int level) {
  g_engineDice = DiceFromRequest(dice);
  // Set before the choice, which reads EngineLevel for the neural share, the search parameters and
  // the pick.
  SetEngineLevel(level);
  return ChooseMove(points);
}

// A neural move is kept in the adapter's own record, so this still returns the last classic answer
// after one.
const ChosenMove& GetChosenMove() { return g_classicAnswer; }
