/*
 * Translates between the classic engine's records and the neural player's, for moves and for cube
 * questions. A request rebuilds the shared g_guruBoard from the position, calls GuruAction and
 * converts the outcome: half-moves become steps with kinds, hit flags and dice, and cube verdicts
 * become 0 or 1. A negative return from GuruAction means refusal, which gives an empty move, no
 * double, or a take. The board and the answer are static, so the next request overwrites them.
 */
#include "engine/neural_adapter.h"

#include <algorithm>

#include "neural/guru_action.h"

namespace {

GuruBoard g_guruBoard{};
GuruMove g_guruMoves{};
std::int32_t g_dice[2] = {0, 0};
ChosenMove g_neuralAnswer{};

// One die of the roll and whether a step may still use it.
struct DiceEntry {
  std::int32_t value;
  bool available;
};

// The first available entry of the given value, marked used; -1 when none.
int TakeDie(DiceEntry (&table)[4], std::int32_t value) {
  for (DiceEntry& e : table) {
    if (e.available && e.value == value) {
      e.available = false;
      return value;
    }
  }
  return -1;
}

std::int32_t CubeVerdict(const BoardPoints& points, int ownAway, int oppAway, int cube,
                         std::int32_t turn, std::int32_t gameState, std::int32_t cubeAction,
                         bool& refused) {
  std::int32_t matchLength = 0;
  std::int32_t scores[2] = {0, 0};
  NeuralMatchFromAways(ownAway, oppAway, matchLength, scores);
  BuildGuruBoard(points);
  // Preset so that a refused question still returns a defined value beside the flag.
  std::int32_t result = GuruCubeNoVerdict;
  refused = GuruAction(kGuruActionCube, g_guruBoard, turn, nullptr, 0, nullptr, matchLength, scores,
                       gameState, cubeAction, 0, cube, &result) < 0;
  return result;
}

}  // namespace

const GuruBoard& BuildGuruBoard(const BoardPoints& points) {
  // The loop writes only owned points, so the previous position must be wiped first.
  g_guruBoard.fill(0);
  std::int32_t ownerOne = 0;
  std::int32_t ownerTwo = 0;
  for (int i = 0; i < 26; ++i) {
    const PointEntry& e = points.points[i];
    if (e.owner == 1) {
      g_guruBoard[i] = e.count;
      ownerOne += e.count;
    } else if (e.owner == 2) {
      g_guruBoard[i] = -e.count;
      ownerTwo += e.count;
    }
  }
  // Off counts carry the same signs as the board: 12 X checkers left give -3, and 13 O checkers
  // left give 2.
  g_guruBoard[kGuruXOff] = ownerTwo - 15;
  g_guruBoard[kGuruOOff] = 15 - ownerOne;
  return g_guruBoard;
}

ChosenMove ChosenMoveFromGuruMove(const GuruBoard& before, const GuruMove& moves, int n,
                                  std::int32_t d0, std::int32_t d1) {
  DiceEntry table[4] = {{d0, true}, {d1, true}, {0, false}, {0, false}};
  // A double is played up to four times, so all four entries become available.
  if (d0 == d1) {
    table[2] = {d0, true};
    table[3] = {d1, true};
  }
  ChosenMove answer{};
  for (int k = 0; k < n && k < 4; ++k) {
    ChosenStep& step = answer.steps[k];
    step.from = moves[2 * k];
    step.to = moves[2 * k + 1];
    step.kind = StepPlain;
    step.hit = 0;
    const bool bearsOff = step.to > 25;
    if (bearsOff) {
      step.kind = StepBearOff;
      step.to = step.to == kGuruOOff ? 26 : -1;
    }
    // The board before the turn is not updated between steps. When two steps land on the same
    // blot, the first takes the hit and the later one finds it already gone.
    if (step.to >= 1 && step.to <= 24 && before[step.to] < 0) {
      bool earlier = false;
      for (int j = 0; j < k; ++j) earlier = earlier || answer.steps[j].to == step.to;
      step.hit = earlier ? 0 : 1;
    }
    const std::int32_t distance = step.from > step.to ? step.from - step.to : step.to - step.from;
    // The die is the distance even when no table entry matches; taking the entry keeps a later
    // bear-off from using the same die again.
    if (!bearsOff) {
      TakeDie(table, distance);
      step.die = distance;
    } else {
      // The exact die, else the smallest larger one.
      step.die = 0;
      // The off square lies one beyond the bar index, so the exact die is distance - 1. From 22 to
      // 26 the distance is 4 and the search starts at 3; with a roll of 6-2 it passes 3, 4 and 5
      // and takes the 6. If nothing fits, the die stays 0.
      for (std::int32_t value = distance - 1; value <= 7; ++value) {
        if (TakeDie(table, value) >= 0) {
          step.die = value;
          break;
        }
      }
    }
  }
  return answer;
}

const ChosenMove& ChooseNeuralMove(const BoardPoints& points, const EngineDice& dice,
                                   int searchStyle) {
  BuildGuruBoard(points);
  g_guruMoves.fill(0);
  g_neuralAnswer = ChosenMove{};
  g_dice[0] = dice[0];
  g_dice[1] = dice[1];
  const std::int32_t n = GuruAction(kGuruActionMove, g_guruBoard, 2, g_dice, searchStyle, &g_guruMoves,
                                    0, nullptr, 0, 0, 0, 0, nullptr);
  // Zero or a negative count leaves the cleared answer in place.
  if (n > 0) g_neuralAnswer = ChosenMoveFromGuruMove(g_guruBoard, g_guruMoves, n, g_dice[0], g_dice[1]);
  return g_neuralAnswer;
}

void NeuralMatchFromAways(int ownAway, int oppAway, std::int32_t& matchLength,
                          std::int32_t (&scores)[2]) {
  // Needing 3 against 5 gives a 5-point match with scores {0, 2}: X's score comes first, O's
  // second.
  matchLength = std::max(ownAway, oppAway);
  scores[0] = matchLength - oppAway;
  scores[1] = matchLength - ownAway;
}

int NeuralShouldDouble(const BoardPoints& points, int ownAway, int oppAway, int cube) {
  bool refused = false;
  const std::int32_t result =
      CubeVerdict(points, ownAway, oppAway, cube, 2, GuruOrdinaryGame, 1, refused);
  // A refused question leaves the cube where it is.
  return !refused && result == GuruCubeDouble ? 1 : 0;
}

int NeuralShouldTake(const BoardPoints& points, int ownAway, int oppAway, int cube) {
  // Either side being one point away selects the post-Crawford state; the doubling question always
  // uses the ordinary one.
  const std::int32_t state =
      std::min(ownAway, oppAway) <= 1 ? GuruPostCrawfordGame : GuruOrdinaryGame;
  bool refused = false;
  const std::int32_t result = CubeVerdict(points, ownAway, oppAway, cube, 1, state, 2, refused);
  // A refused question is not an answer to give the game away on: take.
  if (refused) return 1;
  return result == GuruCubeTake ? 1 : 0;
}
