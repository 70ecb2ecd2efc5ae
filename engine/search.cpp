/*
 * Finds the best turn by iterative deepening over sampled dice rolls. SearchBestMove shuffles the
 * rolls once, generates the root turns and calls SearchRoot at growing depth, narrowing the score
 * window around the last result. SearchRoot plays each turn it searches on the board, scores it
 * statically or through SearchReplies, and takes it back; SearchReplies averages the opponent's
 * best replies over the rolls and calls itself for deeper plies. Rolls, ply lists, ply counter,
 * statistics and sort scratch are static, so two searches cannot run at once.
 */
#include "engine/search.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/engine.h"
#include "engine/evaluation.h"
#include "platform/crt/crt.h"

// The order matters: the 15 non-doubles come first, then the six doubles, then a zero entry that
// ends the walk in SearchReplies.
const RollEntry RollTable[kDistinctRolls + 1] = {
    {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {3, 4}, {3, 5},
    {3, 6}, {4, 5}, {4, 6}, {5, 6}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {0, 0}};

static_assert(kPlyListCount == kSearchPlyLists, "the settings clamp depths to the search's lists");

namespace {

constexpr int kNonDoubles = 15;
constexpr int kReplyWidth = 6;  // replies searched where a deeper ply follows
constexpr int kRootWidth = 5;   // root turns searched beyond depth 1
constexpr std::int32_t kTopEmptyScore = -36000;

// Shuffled once per search, so all turns and all depths are compared on the same sample of rolls.
RollEntry g_workingRolls[kDistinctRolls + 1];
// Index p is the list of the nodes p plies below the root (0 unused: the
// root list is the caller's).
MoveList g_plyLists[kPlyListCount + 1];
// Raised before a deeper call and lowered after it, so that g_plyLists[g_ply] is never the list
// being walked by the caller.
int g_ply = 0;
SearchStats g_stats;
// Room for the merge passes of SortByScore.
MoveCandidate g_sortScratch[kMoveListCapacity];

bool IsPoint(int index) { return index >= 1 && index <= 24; }

std::int32_t Evaluate(const EngineBoard& board, int direction, int style) {
  ++g_stats.evaluations;
  return EvaluatePosition(board, direction, style);
}

// Strict: equal scores give false both ways, which keeps the insertion and merge steps stable.
bool SortsBefore(const MoveCandidate& a, const MoveCandidate& b) {
  return CompareByScore(a, b) < 0;
}

void InsertionSort(MoveCandidate* a, int n) {
  for (int i = 1; i < n; ++i) {
    const MoveCandidate v = a[i];
    int j = i;
    for (; j > 0 && SortsBefore(v, a[j - 1]); --j) a[j] = a[j - 1];
    a[j] = v;
  }
}

void MergeRuns(const MoveCandidate* src, MoveCandidate* dst, int lo, int mid, int hi) {
  int i = lo, j = mid, k = lo;
  while (i < mid && j < hi) dst[k++] = SortsBefore(src[j], src[i]) ? src[j++] : src[i++];
  while (i < mid) dst[k++] = src[i++];
  while (j < hi) dst[k++] = src[j++];
}

}  // namespace

// With n at 0 or below the generator is not advanced.
int RandomBelow(int n) { return n > 0 ? crt::rand() % n : 0; }

void ShuffleRolls(int allRolls) {
  std::copy(std::begin(RollTable), std::end(RollTable), g_workingRolls);
  // Without allRolls the doubles stay unshuffled behind the others and are reached only when more
  // than 15 rolls are sampled. The zero entry at the end is never swapped.
  const int n = allRolls != 0 ? kDistinctRolls : kNonDoubles;
  for (int k = 0; k < n; ++k) {
    const int r = RandomBelow(n - 1);
    std::swap(g_workingRolls[k], g_workingRolls[r]);
  }
}

const RollEntry* WorkingRolls() { return g_workingRolls; }

const SearchStats& LastSearchStats() { return g_stats; }

// Negative when the first scores higher, so sorting is descending. The subtraction relies on the
// difference fitting in 32 bits.
int CompareByScore(const MoveCandidate& first, const MoveCandidate& second) {
  return second.score - first.score;
}

// A stable merge sort: the order of equal scores decides which of several
// equally good turns is played and which five a deeper pass searches, so it
// must not depend on the library. Runs in the preallocated scratch.
void SortByScore(MoveList& list) {
  const int n = std::clamp(list.count, 0, kMoveListCapacity);
  MoveCandidate* a = list.candidates;
  constexpr int kRun = 16;
  for (int lo = 0; lo < n; lo += kRun) InsertionSort(a + lo, std::min(kRun, n - lo));
  MoveCandidate* src = a;
  MoveCandidate* dst = g_sortScratch;
  // Each pass swaps source and scratch. With 40 candidates the runs of 16, 16 and 8 need two
  // passes and end in the list; with 20, one pass ends in the scratch and must be copied back.
  for (int width = kRun; width < n; width *= 2) {
    for (int lo = 0; lo < n; lo += 2 * width) {
      const int mid = std::min(lo + width, n);
      const int hi = std::min(lo + 2 * width, n);
      MergeRuns(src, dst, lo, mid, hi);
    }
    std::swap(src, dst);
  }
  if (src != a) std::copy(src, src + n, a);
}

// Overwrites the last place, so the caller must first check that the score beats it. Equal scores
// stay ahead of the newcomer.
void InsertTopCandidate(int n, TopCandidate* top, int index, int score) {
  int place = n - 1;
  for (; place > 0 && top[place - 1].score < score; --place) top[place] = top[place - 1];
  top[place] = {static_cast<std::int16_t>(index), score};
}

void SelectTopCandidates(int n, const MoveList& list, TopCandidate* top) {
  // Index -1 marks a place that was never filled; SearchReplies skips it.
  for (int i = 0; i < n; ++i) top[i] = {-1, kTopEmptyScore};
  for (int i = 0; i < list.count; ++i) {
    const std::int32_t score = list.candidates[i].score;
    if (score > top[n - 1].score) InsertTopCandidate(n, top, i, score);
  }
}

void GenerateForDice(EngineBoard& board, MoveList& list, int direction, const EngineDice& dice) {
  GenerateMoves(direction > 0 ? 1 : 2, board, list, dice);
}

void GenerateForRoll(EngineBoard& board, MoveList& list, int direction, int die1, int die2) {
  EngineDice dice{};
  dice[0] = static_cast<std::int8_t>(die1);
  dice[1] = static_cast<std::int8_t>(die2);
  // A double fills all four dice; otherwise the last two stay 0.
  if (die1 == die2) {
    dice[2] = dice[0];
    dice[3] = dice[0];
  }
  GenerateForDice(board, list, direction, dice);
}

// A side's checkers carry the sign of its direction, so subtracting direction removes one of its
// own or adds one of the opponent's. For direction +1 hitting a blot, index 25 goes from 0 to -1
// and the point from -1 to 0 to 1.
void ApplyCandidate(EngineBoard& board, const MoveCandidate& candidate, int direction) {
  const int opponentBar = direction > 0 ? 25 : 0;
  for (int s = 0; s < candidate.stepCount; ++s) {
    const MoveStep& step = candidate.steps[s];
    board[step.from] = static_cast<std::int8_t>(board[step.from] - direction);
    if (!IsPoint(step.to)) continue;  // borne off
    if (step.kind == StepHit) {
      board[opponentBar] = static_cast<std::int8_t>(board[opponentBar] - direction);
      board[step.to] = 0;
    }
    board[step.to] = static_cast<std::int8_t>(board[step.to] + direction);
  }
}

// Undoes the steps last to first, because a later step may start where an earlier one landed.
// Needs the same candidate and direction as ApplyCandidate, with the board unchanged since.
void RevertCandidate(EngineBoard& board, const MoveCandidate& candidate, int direction) {
  const int opponentBar = direction > 0 ? 25 : 0;
  for (int s = candidate.stepCount - 1; s >= 0; --s) {
    const MoveStep& step = candidate.steps[s];
    if (IsPoint(step.to)) {
      board[step.to] = static_cast<std::int8_t>(board[step.to] - direction);
      if (step.kind == StepHit) {
        board[step.to] = static_cast<std::int8_t>(-direction);
        board[opponentBar] = static_cast<std::int8_t>(board[opponentBar] + direction);
      }
    }
    board[step.from] = static_cast<std::int8_t>(board[step.from] + direction);
  }
}

// The result and the window are from the view of the opponent, who moves here; callers negate
// both. plyList is overwritten for each roll.
std::int32_t SearchReplies(EngineBoard& board, int alpha, int beta, MoveList& plyList, int depth,
                           int sampledRolls, int direction, int style) {
  const int opponent = -direction;
  const int d = depth - 1;
  std::int32_t sum = 0;
  std::int32_t done = 0;
  // Local, so that a deeper call never overwrites the replies this one walks.
  TopCandidate top[kReplyWidth];
  for (int r = 0; r < sampledRolls; ++r) {
    const RollEntry roll = g_workingRolls[r];
    // Asking for more rolls than the table holds ends here: 30 sampled rolls give 21.
    if (roll.die1 == 0) break;
    ++g_stats.rollsSampled[roll.die1][roll.die2];
    GenerateForRoll(board, plyList, opponent, roll.die1, roll.die2);
    std::int32_t best;
    // A roll the opponent cannot play still counts in the mean, with the position as it stands.
    if (plyList.count == 0) {
      best = Evaluate(board, opponent, style);
    } else {
      // With more than six replies and another ply below, a static pass picks the six to search.
      // At the last ply all are evaluated, since there the static score is the result itself.
      const bool thinned = plyList.count > kReplyWidth && d != 0;
      if (thinned) {
        for (int i = 0; i < plyList.count; ++i) {
          MoveCandidate& reply = plyList.candidates[i];
          // Turns that play fewer dice than the longest one are not legal choices.
          if (reply.stepCount != plyList.maxSteps) continue;
          ApplyReplyCandidate(board, reply, opponent);
          ++g_stats.nodes;
          reply.score = Evaluate(board, opponent, style);
          RevertReplyCandidate(board, reply, opponent);
        }
        SelectTopCandidates(kReplyWidth, plyList, top);
      }
      const int searched = thinned ? kReplyWidth : plyList.count;
      best = -kSearchBound;
      for (int k = 0; k < searched; ++k) {
        const int index = thinned ? top[k].index : k;
        if (index < 0) continue;
        // Deeper plies generate into the lists below this one.
        const MoveCandidate& reply = plyList.candidates[index];
        if (reply.stepCount != plyList.maxSteps) continue;
        ApplyReplyCandidate(board, reply, opponent);
        ++g_stats.nodes;
        ++g_ply;
        // The deeper call sees the game from the other side, so the window is negated and its ends
        // swapped.
        const std::int32_t score =
            d == 0 ? Evaluate(board, opponent, style)
                   : -SearchReplies(board, -beta, -alpha, g_plyLists[g_ply], d, sampledRolls,
                                    opponent, style);
        --g_ply;
        RevertReplyCandidate(board, reply, opponent);
        if (score > best) {
          best = score;
          if (score > alpha) {
            alpha = score;
            // Leaves only the reply loop; this roll's best still enters the sum and the next roll
            // follows.
            if (score >= beta) break;
          }
        }
      }
    }
    sum += best;
    ++done;
  }
  // Integer division truncates toward zero: a sum of -7 over 2 rolls gives -3.
  if (done > 0) return sum / done;
  return Evaluate(board, opponent, style);
}

// Runs one pass at a fixed depth. Depth 1 scores every full-length turn statically; deeper passes
// search only the first five in the list's present order, so they depend on the sort left by the
// pass before.
std::int32_t SearchRoot(EngineBoard& board, MoveList& list, int alpha, int beta, int depth,
                        int sampledRolls, int direction, int style) {
  if (list.count == 0) return SearchNoMove;
  for (int i = 0; i < list.count; ++i) list.candidates[i].score = kUnsearchedScore;
  const int n = depth == 1 ? list.count : std::min(list.count, kRootWidth);
  const int alphaIn = alpha;
  g_ply = 0;
  for (int j = 0; j < n; ++j) {
    MoveCandidate& candidate = list.candidates[j];
    if (candidate.stepCount != list.maxSteps) {
      candidate.score = kShortTurnScore;
      continue;
    }
    ApplyCandidate(board, candidate, direction);
    ++g_stats.nodes;
    ++g_ply;
    const std::int32_t score =
        depth == 1 ? Evaluate(board, direction, style)
                   : -SearchReplies(board, -beta, -alpha, g_plyLists[g_ply], depth - 1,
                                    sampledRolls, direction, style);
    candidate.score = score;
    --g_ply;
    RevertCandidate(board, candidate, direction);
    if (score > alpha) {
      alpha = score;
      if (score >= beta) {
        // Sorted even though the pass is cut short, so the retry walks the list in the order of
        // the scores found so far.
        SortByScore(list);
        return SearchFailHigh;
      }
    }
  }
  // No turn beat the lower bound. The list is left unsorted, so the retry searches the same turns
  // in the same order.
  if (alpha == alphaIn) return SearchFailLow;
  SortByScore(list);
  return SearchExact;
}

std::int32_t SearchBestMove(EngineBoard& board, MoveList& list, int maxDepth, int sampledRolls,
                            int direction, const EngineDice& dice, int style, int allRolls,
                            RootFilter rootFilter) {
  // Reduced to +1 or -1 because the apply and revert steps add it to the checker counts.
  direction = direction > 0 ? 1 : -1;
  // A pass at depth D uses ply lists 1 to D - 1 and the last pass is maxDepth + 1, so this limit
  // keeps the index inside g_plyLists.
  maxDepth = std::min(maxDepth, kPlyListCount);
  std::memset(&g_stats, 0, sizeof g_stats);
  ShuffleRolls(allRolls);
  GenerateForDice(board, list, direction, dice);
  if (rootFilter != nullptr) rootFilter(list, dice);
  // A negative depth only generates the turns and leaves them without search scores; the return
  // value is not SearchExact.
  if (maxDepth < 0) {
    KeepLongestCandidates(list);
    return SearchFailHigh;
  }
  int alpha = -kSearchBound;
  int beta = kSearchBound;
  // maxDepth 0 therefore still runs one pass, the static one.
  for (int depth = 1; depth <= maxDepth + 1; ++depth) {
    int retries = 0;
    for (;;) {
      const std::int32_t result =
          SearchRoot(board, list, alpha, beta, depth, sampledRolls, direction, style);
      if (result == SearchNoMove) {
        KeepLongestCandidates(list);
        return SearchNoMove;
      }
      if (result == SearchExact) {
        const std::int32_t s = list.candidates[0].score;
        // The next depth starts with a narrow window, which cuts off more. After a best score of
        // 250 it is 150 to 250.
        alpha = s - 100;
        beta = s;
        break;
      }
      if (result == SearchFailLow) {
        // The lower bound opens fully at once; the upper bound is kept until two retries have gone
        // by.
        alpha = -kSearchBound;
        if (retries >= 2) beta = kSearchBound;
      } else if (retries < 2) {
        // One below the old upper bound, because a score equal to it also failed high and must
        // still be able to raise alpha. After 250 the retry starts from 249.
        alpha = beta - 1;
        beta = kSearchBound;
      } else {
        // After two retries the narrowing is given up and the full window is searched.
        alpha = -kSearchBound;
        beta = kSearchBound;
      }
      ++retries;
    }
  }
  KeepLongestCandidates(list);
  return SearchExact;
}
