/*
 * Answers a request for a move or a cube verdict with the neural network. GuruAction has the
 * arguments checked, loads the weights once and hands over to ChooseMove or CubeVerdict. The move
 * search always plays side X, so for turn 2 the board is mirrored on the way in and the half-moves
 * on the way out; the cube path passes turn - 1 as the side and mirrors nothing. Calls share the
 * static buffers and the load flag without a lock, so they must not overlap.
 */
#include "neural/guru_action.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "neural/guru_match_equity.h"
#include "neural/guru_ranking.h"
#include "neural/guru_weights_file.h"

namespace {

bool g_loaded = false;
std::string g_weightsPath;
GuruBoard g_working{};
GuruMove g_mirrorBuffer{};
std::int32_t g_cubeValue = 0;
std::int32_t g_cubeOwner = 0;

// Once per process, on the first accepted request.
void LoadOnce() {
  if (g_loaded) return;
  g_weightsPath = kGuruWeightsFileName;
  GuruSigmoid();
  GuruNetwork& net = GuruEngineNetwork();
  // Missing weights end the whole process, so callers get no error result for them.
  if (!GuruLoadWeightsFromSearchPath(g_weightsPath, net.hiddenWeights, net.outputWeights)) {
    std::printf("\nCannot open player's binary weights file: %s\n", g_weightsPath.c_str());
    std::fflush(stdout);
    std::exit(1);
  }
  GuruPrepareNetwork(net);
  g_loaded = true;
}

std::int32_t ChooseMove(const GuruBoard& board, std::int32_t turn, const std::int32_t* dice,
                        std::int32_t searchStyle, GuruMove& moves) {
  // Slots from 2 * n on keep this filler, so it must be written before any half-move.
  moves.fill(kGuruUnusedHalfMove);
  g_mirrorBuffer.fill(kGuruUnusedHalfMove);
  if (turn == 1) {
    g_working = board;
  } else {
    GuruMirrorBoard(board, g_working);
  }
  int count = -1;
  GuruCandidates candidates;
  GuruFindBestMove(kGuruSideX, g_working, dice[0], dice[1], GuruEngineNetwork(), searchStyle == 2,
                   count, GuruRolls, GuruRollWeights, candidates);
  // The search leaves the index of the last candidate in count, not their number: -1 means no
  // legal play, and 2 means three candidates, hence the + 1 below.
  if (count < 0) return 0;
  const int k = count + 1 < kGuruMaxCandidates ? count + 1 : kGuruMaxCandidates;
  // The two-ply order is read from its end: with k = 3 the choice is twoPlyOrder[2]. A single
  // candidate, or style 1, takes entry 0.
  const int chosen = searchStyle == 2 && k >= 2 ? candidates.twoPlyOrder[k - 1] : 0;
  const GuruCandidate& c = candidates.best[chosen];
  const int n = c.halfMoveCount;
  if (turn == 1) {
    for (int i = 0; i < 2 * n; ++i) moves[i] = c.halfMoves[i];
  } else {
    for (int i = 0; i < 2 * n; ++i) g_mirrorBuffer[i] = c.halfMoves[i];
    GuruMirrorMoves(n, g_mirrorBuffer, moves);
  }
  return n;
}

void CubeVerdict(const GuruBoard& board, std::int32_t turn, std::int32_t matchLength,
                 const std::int32_t* scores, std::int32_t gameState, std::int32_t cubeAction,
                 std::int32_t cubeOwner, std::int32_t cubeValue, std::int32_t& cubeResult) {
  // Set first, so that each early return below leaves a definite answer.
  cubeResult = GuruCubeNoVerdict;
  if (cubeAction == 0 || gameState == GuruCrawfordGame) return;
  GuruScratch& s = GuruThreadScratch();
  std::int32_t xPips = 0, oPips = 0;
  GuruCountPips(board, xPips, oPips);
  GuruEncodePosition(turn - 1, xPips, oPips, board, GuruRolls, GuruRollWeights, s.inputs);
  GuruOutputs outputs{};
  GuruNetForwardFast(GuruEngineNetwork(), s.inputs, s.hidden, outputs);
  // A cube at 64, or one held by the other player, cannot be turned: with turn 1, owners 0 and 1
  // go on and owner 2 returns.
  if (cubeValue >= 64 || (cubeOwner != 0 && cubeOwner != turn)) return;
  const std::int32_t bothScores[2] = {scores[0], scores[1]};
  std::int32_t flag = 0;
  if (cubeAction == 1) {
    g_cubeValue = cubeValue;
    GuruDecideDouble(board, turn - 1, g_cubeValue, matchLength, bothScores, outputs, gameState, flag);
    cubeResult = flag ? GuruCubeDouble : GuruCubeNoDouble;
  } else {
    g_cubeValue = cubeValue;
    // Owners 0, 1 and 2 become -1, 0 and 1, in step with the sides numbered turn - 1.
    g_cubeOwner = cubeOwner - 1;
    // Here turn is still the player who doubled, and the outputs were computed for that side; the
    // one deciding is the opponent.
    const int taker = turn == 1 ? kGuruSideO : kGuruSideX;
    GuruDecideTake(board, taker, g_cubeValue, g_cubeOwner, matchLength, bothScores, outputs,
                   gameState, flag);
    cubeResult = flag ? GuruCubeTake : GuruCubePass;
  }
}

}  // namespace

std::int32_t GuruAction(std::int32_t action, const GuruBoard& board, std::int32_t turn,
                        const std::int32_t* dice, std::int32_t searchStyle, GuruMove* moves,
                        std::int32_t matchLength, const std::int32_t* scores,
                        std::int32_t gameState, std::int32_t cubeAction, std::int32_t cubeOwner,
                        std::int32_t cubeValue, std::int32_t* cubeResult) {
  if (GuruCheckInput(action, board, turn, dice, searchStyle, matchLength, scores, gameState,
                     cubeAction, cubeOwner, cubeValue) != 0) {
    return -1;
  }
  LoadOnce();
  if (action == kGuruActionMove) {
    // Without a moves array the caller still gets the number of half-moves.
    GuruMove scratch;
    return ChooseMove(board, turn, dice, searchStyle, moves != nullptr ? *moves : scratch);
  }
  const std::int32_t noScores[2] = {0, 0};
  std::int32_t unused = 0;
  CubeVerdict(board, turn, matchLength, scores != nullptr ? scores : noScores, gameState, cubeAction,
              cubeOwner, cubeValue, cubeResult != nullptr ? *cubeResult : unused);
  return 0;
}

void GuruMirrorBoard(const GuruBoard& source, GuruBoard& target) {
  // Reversing the index and the sign swaps the players: -2 on point 24 becomes 2 on point 1, and
  // the bars at 0 and 25 change places. The two boards must be distinct objects, since writing in
  // place would overwrite entries not yet read.
  for (int i = 0; i <= 25; ++i) target[25 - i] = -source[i];
  target[kGuruXOff] = -source[kGuruOOff];
  target[kGuruOOff] = -source[kGuruXOff];
}

void GuruMirrorMoves(int n, const GuruMove& source, GuruMove& target) {
  for (int k = 0; k < n; ++k) {
    const std::int32_t from = source[2 * k];
    const std::int32_t to = source[2 * k + 1];
    target[2 * k] = 25 - from;
    // Bearing off has its own slot number, which 25 - to would not map to the other side's slot.
    // An ordinary half-move 13 to 7 becomes 12 to 18.
    target[2 * k + 1] = to == kGuruXOff ? kGuruOOff : 25 - to;
  }
}
