#include "tools/train/self_play.h"

#include "neural/guru_action.h"
#include "neural/guru_inputs.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace train {
namespace {

constexpr int kMaxPlies = 1000;

Outputs Swapped(const Outputs& y) { return {y[2], y[3], y[0], y[1]}; }

void Encode(const GuruBoard& board, int sideOnRoll, GuruInputs& inputs) {
  std::int32_t xPips = 0, oPips = 0;
  GuruCountPips(board, xPips, oPips);
  GuruEncodePosition(sideOnRoll, xPips, oPips, board, GuruRolls, GuruRollWeights, inputs);
  inputs[kInputs - 1] = 1.0f;
}

// An afterstate of the side that just moved (X, with O on roll) towards
// target, and its mirror image (that side as O, X on roll) towards the
// swapped target.
void TrainAfterstate(const GuruBoard& after, const Outputs& target, const TrainingGame::StepFn& step) {
  GuruInputs inputs;
  Encode(after, kGuruSideO, inputs);
  step(inputs, target);
  GuruBoard mirror;
  GuruMirrorBoard(after, mirror);
  Encode(mirror, kGuruSideX, inputs);
  step(inputs, Swapped(target));
}

Outputs FinalTarget(int winType) { return {1.0f, winType >= 2 ? 1.0f : 0.0f, 0.0f, 0.0f}; }

// The value, to the side that moves it (as X), of the afterstate the policy
// reaches on board with these dice: the game's result once it has ended,
// otherwise the network's outputs with the other side on roll.
Outputs ValueAfterRoll(const GuruNetwork& net, const GuruBoard& board, int d1, int d2,
                       GuruCandidates& candidates, GuruBoard& after, int* ranked = nullptr) {
  after = board;
  const GuruCandidate* best = PlayRankedMove(net, after, d1, d2, candidates, ranked);
  GuruGameStatus status;
  GuruGetGameStatus(after, status);
  if (!status.notOver) return FinalTarget(status.winType[kGuruSideX]);
  if (best != nullptr) return {best->outputs[0], best->outputs[1], best->outputs[2], best->outputs[3]};
  GuruScratch& scratch = GuruThreadScratch();
  Encode(after, kGuruSideO, scratch.inputs);
  GuruOutputs out;
  GuruNetForwardFast(net, scratch.inputs, scratch.hidden, out);
  return {out[0], out[1], out[2], out[3]};
}

// The value the ranking gives a side's outputs (gammons counted twice over).
float RankingValue(const Outputs& y) { return (y[0] - y[2]) + 2.0f * (y[1] - y[3]); }

Outputs ExpectedValue(const GuruNetwork& net, const GuruBoard& board, GuruCandidates& candidates,
                      int lookahead);

// With look-ahead, the policy's best few moves for this roll are valued
// again by the mean of the other side's replies over its 21 rolls, and the
// best of them by that value is the roll's value.
Outputs ValueOfRoll(const GuruNetwork& net, const GuruBoard& board, int d1, int d2,
                    GuruCandidates& candidates, int lookahead) {
  GuruBoard after;
  int ranked = 0;
  const Outputs plain = ValueAfterRoll(net, board, d1, d2, candidates, after, &ranked);
  if (lookahead <= 0) return plain;
  GuruGameStatus status;
  GuruGetGameStatus(after, status);
  if (!status.notOver) return plain;
  const int kept = std::min(ranked, lookahead);
  if (kept <= 0) return plain;
  const auto& best = candidates.best;  // the replies below rank into inner
  GuruCandidates inner;
  Outputs chosen{};
  float chosenValue = 0;
  for (int k = 0; k < kept; ++k) {
    GuruBoard next = board;
    GuruMakeMove(best[k].halfMoveCount, kGuruSideX, best[k].halfMoves, next);
    GuruGetGameStatus(next, status);
    Outputs v;
    if (!status.notOver) {
      v = FinalTarget(status.winType[kGuruSideX]);
    } else {
      GuruBoard mirror;
      GuruMirrorBoard(next, mirror);
      v = Swapped(ExpectedValue(net, mirror, inner, 0));
    }
    if (k == 0 || RankingValue(v) > chosenValue) {
      chosen = v;
      chosenValue = RankingValue(v);
    }
  }
  return chosen;
}

// The mean of the rolls' values over the 21 rolls, each weighted by its chance.
Outputs ExpectedValue(const GuruNetwork& net, const GuruBoard& board, GuruCandidates& candidates,
                      int lookahead) {
  std::array<double, kOutputs> sum{};
  double weights = 0;
  for (std::size_t r = 0; r < GuruRolls.size(); ++r) {
    const Outputs v = ValueOfRoll(net, board, GuruRolls[r][0], GuruRolls[r][1], candidates, lookahead);
    const double w = GuruRollWeights[r];
    for (int o = 0; o < kOutputs; ++o) sum[o] += w * v[o];
    weights += w;
  }
  Outputs mean;
  for (int o = 0; o < kOutputs; ++o) mean[o] = static_cast<float>(sum[o] / weights);
  return mean;
}

}  // namespace

Outputs ExpectedReplyValue(const GuruNetwork& policy, const GuruBoard& board, int lookAhead) {
  GuruCandidates candidates;
  return ExpectedValue(policy, board, candidates, lookAhead);
}

void RollDice(std::mt19937_64& rng, bool opening, int& d1, int& d2) {
  // 2^64 is not a multiple of 6; the bias is far below anything measurable.
  do {
    d1 = static_cast<int>(rng() % 6) + 1;
    d2 = static_cast<int>(rng() % 6) + 1;
  } while (opening && d1 == d2);
}

const GuruCandidate* PlayRankedMove(const GuruNetwork& policy, GuruBoard& board, int d1, int d2,
                                    GuruCandidates& candidates, int* ranked) {
  int count = -1;
  GuruFindBestMove(kGuruSideX, board, d1, d2, policy, false, count, GuruRolls, GuruRollWeights, candidates);
  if (ranked != nullptr) *ranked = std::clamp(count + 1, 0, kGuruMaxCandidates);
  if (count < 0) return nullptr;
  const GuruCandidate& best = candidates.best[0];
  GuruMakeMove(best.halfMoveCount, kGuruSideX, best.halfMoves, board);
  return &best;
}

void TrainingGame::Start(std::uint64_t diceSeed) {
  dice_.seed(diceSeed);
  trajectory_.clear();
  board_ = kGuruStartBoard;
  havePrevious_ = false;
  plies_ = 0;
  winner_ = -1;
  result_ = 0;
  RollDice(dice_, true, firstD1_, firstD2_);
  mover_ = 0;
}

bool TrainingGame::PlayPly(const GuruNetwork& policy, const StepFn& step) {
  if (winner_ >= 0) return false;
  int d1 = firstD1_, d2 = firstD2_;
  if (plies_ > 0) RollDice(dice_, false, d1, d2);
  GuruCandidates candidates;
  // The target of the last afterstate, in the frame of the side now moving.
  Outputs backup{};
  if (expected_ && havePrevious_) backup = ExpectedValue(policy, board_, candidates, lookahead_);
  GuruBoard after;
  const Outputs value = ValueAfterRoll(policy, board_, d1, d2, candidates, after);
  if (!expected_) backup = value;
  ++plies_;

  GuruGameStatus status;
  GuruGetGameStatus(after, status);
  if (!status.notOver || plies_ >= kMaxPlies) {
    const int win = status.notOver ? 0 : status.winType[kGuruSideX];
    if (win > 0) {
      if (lambda_ <= 0.0f) {
        TrainAfterstate(after, value, step);
        if (havePrevious_) TrainAfterstate(previous_, Swapped(backup), step);
      } else {
        if (havePrevious_) Teach(previous_, Swapped(backup), step);
        Teach(after, value, step);
        TeachReturns(step);
      }
    }
    winner_ = win > 0 ? mover_ : 2;
    result_ = win;
    return false;
  }
  if (havePrevious_) Teach(previous_, Swapped(backup), step);
  previous_ = after;
  havePrevious_ = true;
  GuruMirrorBoard(after, board_);
  mover_ = 1 - mover_;
  return true;
}

void TrainingGame::Teach(const GuruBoard& after, const Outputs& target, const StepFn& step) {
  if (lambda_ <= 0.0f) {
    TrainAfterstate(after, target, step);
  } else {
    trajectory_.push_back({after, target});
  }
}

void TrainingGame::TeachReturns(const StepFn& step) {
  if (trajectory_.empty()) return;
  // Backwards from the result: each afterstate's return mixes its one-step
  // target with the next afterstate's return, seen from the other side.
  Outputs ret = trajectory_.back().target;
  for (std::size_t k = trajectory_.size() - 1; k-- > 0;) {
    const Outputs later = Swapped(ret);
    for (int o = 0; o < kOutputs; ++o) {
      ret[o] = (1.0f - lambda_) * trajectory_[k].target[o] + lambda_ * later[o];
    }
    trajectory_[k].target = ret;
  }
  for (const auto& seen : trajectory_) TrainAfterstate(seen.board, seen.target, step);
  trajectory_.clear();
}

int PlayEvaluationGame(const GuruNetwork& first, const GuruNetwork& second, std::mt19937_64& dice) {
  const GuruNetwork* nets[2] = {&first, &second};
  GuruBoard board = kGuruStartBoard;
  int d1 = 0, d2 = 0;
  RollDice(dice, true, d1, d2);
  int mover = d1 > d2 ? 0 : 1;
  GuruCandidates candidates;
  for (int ply = 0; ply < kMaxPlies; ++ply) {
    if (ply > 0) RollDice(dice, false, d1, d2);
    PlayRankedMove(*nets[mover], board, d1, d2, candidates);
    GuruGameStatus status;
    GuruGetGameStatus(board, status);
    if (!status.notOver) {
      const int points = status.winType[kGuruSideX];
      return mover == 0 ? points : -points;
    }
    GuruBoard next;
    GuruMirrorBoard(board, next);
    board = next;
    mover = 1 - mover;
  }
  return 0;
}

Comparison CompareNetworks(const GuruNetwork& a, const GuruNetwork& b, int games, std::uint64_t seed) {
  double sum = 0, sumSq = 0;
  for (int g = 0; g < games; ++g) {
    std::mt19937_64 dice(seed * 1000003ull + static_cast<std::uint64_t>(g / 2));
    const int points = g % 2 == 0 ? PlayEvaluationGame(a, b, dice) : -PlayEvaluationGame(b, a, dice);
    sum += points;
    sumSq += static_cast<double>(points) * points;
  }
  Comparison c;
  if (games > 0) c.mean = sum / games;
  if (games > 1) {
    const double var = (sumSq - games * c.mean * c.mean) / (games - 1);
    c.standardError = std::sqrt(std::max(var, 0.0) / games);
  }
  return c;
}

}  // namespace train
