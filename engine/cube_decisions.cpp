#include "engine/cube_decisions.h"

#include <algorithm>

#include "engine/evaluation.h"
#include "engine/move_choice.h"
#include "engine/neural_adapter.h"
#include "platform/crt/crt.h"

namespace {

constexpr int kCubeStyle = 2;

// The leader wins the match by winning this game at the present cube, while
// the trailer does not.
bool LeaderWinsMatchAtCube(int leaderAway, int trailerAway, int cube) {
  return leaderAway <= cube && cube >= 1 && leaderAway < trailerAway && trailerAway > cube;
}

}  // namespace

int CubeShareAtLevel(int level) {
  const int entry = level >= 0 && level <= 2 ? level : 4;
  return std::min(NeuralShare[entry], 100);
}

int DecideDouble(const BoardPoints& points, int ownAway, int oppAway, int cube) {
  const int w = EvaluateWinChance(FillEngineBoard(points), +1, kCubeStyle);
  // Losing this game loses the match anyway: nothing to lose by doubling.
  if (LeaderWinsMatchAtCube(oppAway, ownAway, cube)) return 1;
  // Winning this game wins the match already: a double gains nothing.
  if (ownAway <= cube) return 0;
  return w > 68 && w <= 88 ? 1 : 0;
}

int DecideTake(const BoardPoints& points, int ownAway, int oppAway, int cube) {
  // Drawn whether or not it is needed, so that the draws stay in step.
  const int t = crt::rand() & 0x7FFF;
  const int k = 3 - (6 * t) / 32768;  // 3, 2, 1, 0, -1 or -2
  const int threshold = 68 + k * (5 - EngineLevel);
  // The doubler wins the match with this game: passing costs as much as losing.
  if (EngineLevel > 0 && LeaderWinsMatchAtCube(oppAway, ownAway, cube)) return 1;
  const EngineBoard& board = FillEngineBoard(points);
  // A race is always the neural player's, whatever the level's share.
  if (IsRace(board)) return NeuralShouldTake(points, ownAway, oppAway, cube);
  const int w = EvaluateWinChance(board, -1, kCubeStyle);
  return w <= threshold ? 1 : 0;
}

int ShouldComputerDouble(const BoardPoints& points, int ownAway, int oppAway, int cube) {
  if (DrawPercent() <= CubeShareAtLevel(EngineLevel)) {
    return NeuralShouldDouble(points, ownAway, oppAway, cube);
  }
  return DecideDouble(points, ownAway, oppAway, cube);
}

int ShouldComputerTake(const BoardPoints& points, int ownAway, int oppAway, int cube) {
  if (DrawPercent() <= CubeShareAtLevel(EngineLevel)) {
    return NeuralShouldTake(points, ownAway, oppAway, cube);
  }
  return DecideTake(points, ownAway, oppAway, cube);
}
