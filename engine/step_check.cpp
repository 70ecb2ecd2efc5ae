#include "engine/engine.h"

int IsStepLegal(int side, int from, int die, const BoardPoints& points,
                const std::int8_t (&dice)[4]) {
  const int direction = side == 1 ? 1 : -1;
  const EngineDice free{{dice[0], dice[1], dice[2], dice[3]}};
  EngineBoard& board = FillEngineBoard(points);
  MoveList& list = g_stepCheckList;
  list.count = 0;
  list.maxSteps = 0;
  if (ListLegalMoves(board, list, direction, free) == 0) return 0;

  // Only one die of a non-double can be played: the larger one where possible.
  int requiredDie = 0;
  if (list.maxSteps == 1 && free[0] != free[1] && free[1] != 0) {
    const int larger = free[0] > free[1] ? free[0] : free[1];
    for (int i = 0; i < list.count; ++i) {
      if (list.candidates[i].steps[0].die == larger) {
        requiredDie = larger;
        break;
      }
    }
  }

  // The target carries the die, bearing-off targets beyond the board included.
  const std::int8_t target =
      static_cast<std::int8_t>(static_cast<std::int64_t>(from) + static_cast<std::int64_t>(die) * direction);
  for (int i = 0; i < list.count; ++i) {
    const MoveCandidate& candidate = list.candidates[i];
    if (requiredDie != 0 && candidate.steps[0].die != requiredDie) continue;
    for (int s = 0; s < candidate.stepCount; ++s) {
      const MoveStep& step = candidate.steps[s];
      if (step.from == from && step.to == target) return 1;
    }
  }
  return 0;
}
