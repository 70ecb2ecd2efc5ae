/*
 * Plays a network against itself and measures how consistent its outputs are on the positions that
 * arise. Each game is played to its end before its positions are scored, because calibration needs
 * to know who won. Every stored position is then evaluated as it stands and mirrored, and every
 * seventh also goes through the cube code. Sums gathered over all games become means and shares at
 * the end, and Format turns the report into text.
 */
#include "tools/train/net_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "neural/guru_action.h"
#include "neural/guru_match_equity.h"
#include "neural/guru_ranking.h"
#include "tools/train/self_play.h"

namespace train {
namespace {

// Held until the game ends, when moverIndex can be compared with the winner.
struct Seen {
  GuruBoard board;  // the side on roll as X
  int moverIndex;   // who is on roll: 0 or 1 of the game's two players
};

// The inputs and hidden layer live in the thread's shared scratch and are overwritten by the next
// call. The outputs are returned by value, so a position's result survives evaluating its mirror.
GuruOutputs Evaluate(const GuruNetwork& net, const GuruBoard& board, int sideOnRoll) {
  GuruScratch& s = GuruThreadScratch();
  std::int32_t xPips = 0, oPips = 0;
  GuruCountPips(board, xPips, oPips);
  GuruEncodePosition(sideOnRoll, xPips, oPips, board, GuruRolls, GuruRollWeights, s.inputs);
  GuruOutputs out;
  GuruNetForwardFast(net, s.inputs, s.hidden, out);
  return out;
}

bool AllFinite(const GuruMatchEquityTable& me) {
  for (const auto& row : me) {
    for (double v : row) {
      if (!std::isfinite(v)) return false;
    }
  }
  return true;
}

// Each call asks 5 * 3 = 15 double-and-take pairs and counts each pair as one question. The
// verdicts are not inspected; the search for values that are not finite is made on the tables
// built below.
void CheckCube(const GuruBoard& board, const GuruOutputs& outRollerX, NetReport& r) {
  // The position with X on roll: X considers a double, and O a take.
  const std::int32_t matches[][3] = {{8, 0, 0}, {7, 2, 4}, {5, 4, 1}, {3, 0, 2}, {11, 9, 9}};
  for (const auto& m : matches) {
    const std::int32_t scores[2] = {m[1], m[2]};
    for (int cube : {1, 2, 4}) {
      ++r.cubeQuestions;
      std::int32_t c = cube, owner = 0, verdict = 0;
      GuruDecideDouble(board, kGuruSideX, c, m[0], scores, outRollerX, 0, verdict);
      // Set again so that the take starts from the same cube as the double.
      c = cube;
      std::int32_t take = 0;
      GuruDecideTake(board, kGuruSideO, c, owner, m[0], scores, outRollerX, 0, take);
    }
  }
  for (int side = 0; side < 2; ++side) {
    const GuruProbabilities p = GuruSideProbabilities(side, outRollerX);
    GuruMatchEquityTable me{};
    GuruBuildMatchEquityTable(p, me);
    if (!AllFinite(me)) ++r.cubeNotANumber;
    for (int cube : {2, 4, 8}) {
      GuruCubeWindowTable windows{};
      GuruBuildCubeWindows(cube, p, me, windows);
      for (const auto& row : windows) {
        for (const GuruCubeWindow& w : row) {
          if (!std::isfinite(w.takePoint) || !std::isfinite(w.doublePoint)) {
            ++r.cubeNotANumber;
            // Leaves the whole check, so one call counts at most one bad window, and the remaining
            // cubes and side are not examined.
            return;
          }
        }
      }
    }
  }
}

}  // namespace

NetReport CheckNetwork(const GuruNetwork& net, int games, std::uint64_t seed) {
  NetReport r;
  constexpr int kBins = 10;
  std::array<double, kBins> predicted{}, observed{};
  std::array<int, kBins> filled{};
  double sumError = 0, mirror = 0;
  int ordered = 0;
  GuruCandidates candidates;

  for (int g = 0; g < games; ++g) {
    // Each game has its own generator, so its dice do not depend on how long earlier games ran.
    // Seed 99 and game 3 give 99 * 7919 + 3 = 783984.
    std::mt19937_64 dice(seed * 7919ull + static_cast<std::uint64_t>(g));
    std::vector<Seen> seen;
    GuruBoard board = kGuruStartBoard;
    int mover = 0, winner = -1;
    bool first = true;
    for (int ply = 0; ply < 1000 && winner < 0; ++ply) {
      int d1 = 0, d2 = 0;
      RollDice(dice, first, d1, d2);
      first = false;
      // Stored before the move, while the mover is still X and on roll; the later evaluation with
      // X on roll relies on this.
      seen.push_back({board, mover});
      PlayRankedMove(net, board, d1, d2, candidates);
      GuruGameStatus status;
      GuruGetGameStatus(board, status);
      if (!status.notOver) {
        ++r.finishedPositions;
        // The board has not been mirrored yet, so X is the side that just won and O is on roll. A
        // perfect network would give o0 = 1 here.
        r.finishedMinWin = std::min(r.finishedMinWin, static_cast<double>(Evaluate(net, board, kGuruSideO)[0]));
        winner = mover;
        break;
      }
      // Turns the board round so that the next mover is again X, as PlayRankedMove expects.
      GuruBoard next;
      GuruMirrorBoard(board, next);
      board = next;
      mover = 1 - mover;
    }
    // A game stopped at 1000 plies has no winner to compare with, so its positions are left out of
    // every figure.
    if (winner < 0) continue;
    for (const Seen& s : seen) {
      const GuruOutputs o = Evaluate(net, s.board, kGuruSideX);
      ++r.positions;
      sumError += std::fabs(o[0] + o[2] - 1.0);
      if (o[1] <= o[0] && o[3] <= o[2]) ++ordered;
      // An o0 of 0.37 falls in bin 3; exactly 1.0 would give 10 and is held to bin 9.
      const int bin = std::min(kBins - 1, static_cast<int>(o[0] * kBins));
      predicted[bin] += o[0];
      observed[bin] += s.moverIndex == winner ? 1.0 : 0.0;
      ++filled[bin];
      GuruBoard m;
      GuruMirrorBoard(s.board, m);
      const GuruOutputs om = Evaluate(net, m, kGuruSideO);
      // Mirroring exchanges the sides, so X's outputs 0 and 1 are compared with O's outputs 2 and
      // 3, and the other way round.
      const double d = std::max({std::fabs(o[0] - om[2]), std::fabs(o[1] - om[3]), std::fabs(o[2] - om[0]),
                                 std::fabs(o[3] - om[1])});
      mirror += d;
      if (r.positions % 7 == 0) CheckCube(s.board, o, r);
    }
  }
  if (r.positions > 0) {
    r.meanSumError = sumError / r.positions;
    r.gammonsBelowWins = static_cast<double>(ordered) / r.positions;
    r.mirrorMean = mirror / r.positions;
  }
  for (int b = 0; b < kBins; ++b) {
    // Small bins are too noisy to judge. With 100 positions, predictions summing to 65 and 60 wins
    // give 0.05. If no bin is filled enough, the worst stays 0.
    if (filled[b] >= 100) {
      r.calibrationWorst = std::max(r.calibrationWorst, std::fabs(predicted[b] - observed[b]) / filled[b]);
    }
  }
  return r;
}

std::string NetReport::Format() const {
  char buf[1024];
  std::snprintf(buf, sizeof buf,
                "positions %d\n"
                "mean |o0 + o2 - 1| %.4f\n"
                "gammons at most wins in %.2f%% of positions\n"
                "calibration: worst bin off by %.3f\n"
                "mirror: mean largest difference %.4f\n"
                "finished games %d, smallest o0 %.4f\n"
                "cube questions %d: %d with a table value that is not a number\n",
                positions, meanSumError, 100.0 * gammonsBelowWins, calibrationWorst, mirrorMean,
                finishedPositions, finishedMinWin, cubeQuestions, cubeNotANumber);
  return buf;
}

}  // namespace train
