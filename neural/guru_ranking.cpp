/*
 * Ranks the moves of a roll and keeps the best few. GuruFindBestMove generates the moves, has
 * GuruEvaluateMoves value and sort the positions after them, then copies the winners out of the
 * thread's scratch. The look-ahead repeats both steps for the opponent's replies in that same
 * scratch, so the first ranking is overwritten. Move counts here are last indices: 0 means one
 * move, -1 none.
 */
#include "neural/guru_ranking.h"

namespace {

struct StragglerRule {
  bool x = false;
  bool o = false;
};

// Decided once from the position before the move: a side whose last men are
// behind in a race is valued by their pips.
StragglerRule FindStragglerRule(int side, const GuruBoard& b) {
  // rx is X's rearmost man, since X moves down the board; ro is O's, moving up. So rx < ro means
  // the sides have passed each other, as with X's last man on 20 and O's on 22.
  int rx = 1;
  for (int i = 25; i >= 2; --i) {
    if (b[i] < 0) {
      rx = i;
      break;
    }
  }
  int ro = 24;
  for (int i = 0; i <= 23; ++i) {
    if (b[i] > 0) {
      ro = i;
      break;
    }
  }
  StragglerRule rule;
  if (side == kGuruSideX) rule.x = rx > 18 && (rx < ro || b[kGuruOOff] >= 11);
  if (side == kGuruSideO) rule.o = ro < 7 && (rx < ro || b[kGuruXOff] <= -11);
  return rule;
}

// Negative for X and positive for O, so fewer pips left behind is better for either: two X men on
// 20 give -40, one O man on 3 gives 22. Men beyond these six points and the bar add nothing. A
// rule without x is taken as O's, so callers first check that one is set.
float StragglerValue(const StragglerRule& rule, const GuruBoard& b) {
  std::int32_t sum = 0;
  if (rule.x) {
    for (int p = 19; p <= 25; ++p) {
      if (b[p] < 0) sum += b[p] * p;
    }
  } else {
    for (int p = 0; p <= 6; ++p) {
      if (b[p] > 0) sum += b[p] * (25 - p);
    }
  }
  return static_cast<float>(sum);
}

}  // namespace

// Built on a thread's first call; later calls there return the same object with its old contents.
GuruScratch& GuruThreadScratch() {
  thread_local std::unique_ptr<GuruScratch> scratch = std::make_unique<GuruScratch>();
  return *scratch;
}

void GuruOutputsToEquity(int k, const GuruOutputs& outputs, float* values) {
  const double o0 = outputs[0], o1 = outputs[1], o2 = outputs[2], o3 = outputs[3];
  // Outputs 0.6, 0.1, 0.3 and 0.0 give 0.3 + 2 * 0.1 = 0.5.
  values[k] = static_cast<float>((o0 - o2) + 2.0 * (o1 - o3));
}

// A heap sort of indices that leaves the values in place: 3, 1, 2 give order 1, 2, 0. A negative n
// leaves order untouched.
void GuruSortByValue(int n, const float* values, std::int32_t* order) {
  if (n < 0) return;
  for (int i = 0; i <= n; ++i) order[i] = i;
  if (n == 0) return;
  int size = n + 1;
  int l = n / 2 + 1;
  for (;;) {
    int key;
    if (l > 0) {
      --l;
      key = order[l];
    } else {
      key = order[size - 1];
      order[size - 1] = order[0];
      --size;
      if (size == 1) {
        order[0] = key;
        return;
      }
    }
    int i = l;
    // Slot 0 sits above slot 1, which heads the usual tree with children 2j and 2j + 1; doubling 0
    // would never descend.
    int j = l == 0 ? 1 : 2 * l;
    while (j < size) {
      if (j < size - 1 && values[order[j]] < values[order[j + 1]]) ++j;
      if (values[key] < values[order[j]]) {
        order[i] = order[j];
        i = j;
        j = 2 * j;
      } else {
        break;
      }
    }
    order[i] = key;
  }
}

void GuruEvaluateMoves(int side, const GuruBoard& board, const GuruMoveList& list, int count,
                       const GuruNetwork& net, GuruMoveValues& ranking, GuruInputs& inputs,
                       GuruHiddenActivations& hidden, const GuruRollTable& rolls,
                       const GuruRollWeightTable& weights) {
  // One rule serves the whole list, because pip sums and network equities are on different scales
  // and could not be sorted together.
  const StragglerRule rule = FindStragglerRule(side, board);
  const int opponent = side == kGuruSideX ? kGuruSideO : kGuruSideX;
  // Four moves at a time: the network runs faster on groups.
  constexpr int kBatch = 4;
  GuruInputs more[kBatch - 1];
  GuruHiddenActivations moreHidden[kBatch - 1];
  GuruInputs* in[kBatch] = {&inputs, &more[0], &more[1], &more[2]};
  GuruHiddenActivations* hid[kBatch] = {&hidden, &moreHidden[0], &moreHidden[1], &moreHidden[2]};
  for (int k = 0; k <= count; k += kBatch) {
    // The last group may be short: count = 5 is six moves, run as four and two.
    const int n = count + 1 - k < kBatch ? count + 1 - k : kBatch;
    GuruBoard after[kBatch];
    GuruOutputs* out[kBatch];
    for (int i = 0; i < n; ++i) {
      const int m = list.kept[k + i];
      after[i] = board;
      GuruMakeMove(list.kind[m], side, list.halfMoves[m], after[i]);
      std::int32_t xPips = 0, oPips = 0;
      GuruCountPips(after[i], xPips, oPips);
      GuruEncodePosition(opponent, xPips, oPips, after[i], rolls, weights, *in[i]);
      out[i] = &ranking.outputs[k + i];
    }
    GuruNetForwardFastMany(net, n, in, hid, out);
    for (int i = 0; i < n; ++i) {
      if (rule.x || rule.o) {
        ranking.values[k + i] = StragglerValue(rule, after[i]);
      } else {
        GuruOutputsToEquity(k + i, ranking.outputs[k + i], ranking.values.data());
      }
    }
  }
  GuruSortByValue(count, ranking.values.data(), ranking.order.data());
}

void GuruFindBestMove(int side, const GuruBoard& board, int die1, int die2, const GuruNetwork& net,
                      bool twoPly, int& count, const GuruRollTable& rolls,
                      const GuruRollWeightTable& weights, GuruCandidates& candidates) {
  GuruScratch& s = GuruThreadScratch();
  GuruGenerateMoves(side, board, die1, die2, s.moves, count);
  if (count < 0) return;
  GuruEvaluateMoves(side, board, s.moves, count, net, s.ranking, s.inputs, s.hidden, rolls, weights);

  const int k = count + 1 < kGuruMaxCandidates ? count + 1 : kGuruMaxCandidates;
  for (int i = 0; i < k; ++i) {
    // The order is ascending, so X reads it from the end and O from the start. The result is a
    // place in the kept list, not yet an index into the full move list.
    const int kept = side == kGuruSideX ? s.ranking.order[count - i] : s.ranking.order[i];
    const int m = s.moves.kept[kept];
    GuruCandidate& c = candidates.best[i];
    c.halfMoveCount = s.moves.kind[m];
    c.halfMoves = s.moves.halfMoves[m];
    c.value = s.ranking.values[kept];
    c.outputs = s.ranking.outputs[kept];
  }
  if (!twoPly || k < 2) return;

  // Two-ply: the opponent's best one-ply answer to each roll, weighted.
  const int opponent = side == kGuruSideX ? kGuruSideO : kGuruSideX;
  for (int i = 0; i < k; ++i) {
    GuruBoard after;
    GuruMakeMoveOnCopy(candidates.best[i].halfMoveCount, side, board, candidates.best[i].halfMoves,
                       after);
    GuruGameStatus status;
    GuruGetGameStatus(after, status);
    const bool finished = side == kGuruSideX ? after[kGuruXOff] == -15 : after[kGuruOOff] == 15;
    if (finished) {
      const double win = status.winType[side] == 1 ? 36.0 : 108.0;
      candidates.twoPlyValue[i] = static_cast<float>(side == kGuruSideX ? win : -win);
      continue;
    }
    double sum = 0.0;
    for (int r = 0; r < kGuruRollCount; ++r) {
      int replies = -1;
      GuruGenerateMoves(opponent, after, rolls[r][0], rolls[r][1], s.moves, replies);
      if (replies < 0) continue;
      GuruEvaluateMoves(opponent, after, s.moves, replies, net, s.ranking, s.inputs, s.hidden, rolls,
                        weights);
      const int best = opponent == kGuruSideX ? s.ranking.order[replies] : s.ranking.order[0];
      sum += static_cast<double>(weights[r]) * s.ranking.values[best];
    }
    candidates.twoPlyValue[i] = static_cast<float>(sum);
  }
  // The candidates themselves stay in one-ply order; X's two-ply choice is twoPlyOrder[k - 1], O's
  // is twoPlyOrder[0].
  GuruSortByValue(k - 1, candidates.twoPlyValue.data(), candidates.twoPlyOrder.data());
}
