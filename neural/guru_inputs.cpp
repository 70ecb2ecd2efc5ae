/*
 * Turns a signed board, where X's men are negative and O's positive, into the network's input
 * vector. The encoder clears the vector, writes the board, and then lets each feature group fill a
 * fixed block of its own. The groups share no state but the vector, and several write nothing when
 * their condition fails, so the clearing must come first. Shot features have two implementations:
 * a fast one on precomputed bit sets for the standard roll table, and a general one that walks
 * whatever table it is given. Both must follow the same rules, or inputs would depend on which
 * table object the caller passes.
 */
#include "neural/guru_inputs.h"

#include <algorithm>

namespace {

constexpr double kPipScale = 0.005988023952095809;      // 1/167
constexpr double kSixth = 0.16666666666666666;          // 1/6
constexpr double kFifteenth = 0.06666666666666667;      // 1/15
constexpr double kEighteenth = 0.05555555555555555;     // 1/18

using RollFlags = std::array<bool, kGuruRollCount>;

// A made point holds two or more men of one side. Both tests are false for an empty point and for
// a blot, so "not made" means the other side may land there.
bool MadeByX(const GuruBoard& b, int p) { return b[p] <= -2; }
bool MadeByO(const GuruBoard& b, int p) { return b[p] >= 2; }

// Flags rather than running sums are kept per roll, so a roll that hits in several ways adds its
// weight once.
double FlaggedWeight(const RollFlags& flags, const GuruRollWeightTable& weights) {
  double sum = 0.0;
  for (int r = 0; r < kGuruRollCount; ++r) {
    if (flags[r]) sum += weights[r];
  }
  return sum;
}

// The match is on the dice in the given order: (3, 6) does not find a row stored as {6, 3}. A
// missing roll gives -1, which the caller must test before indexing.
int RollIndex(const GuruRollTable& rolls, int a, int b) {
  for (int r = 0; r < kGuruRollCount; ++r) {
    if (rolls[r][0] == a && rolls[r][1] == b) return r;
  }
  return -1;
}

// The shot rules over the standard roll table, as bit sets of roll indices.
using RollSet = std::uint32_t;

struct ShotTables {
  // The rolls with a die in the 6-bit set of die values.
  RollSet withDie[64] = {};
  // Per distance, the rolls that can hit in combination: a + b = distance
  // for a non-double; for a double, distance = 2a, 3a or 4a (steps 2..4).
  struct Candidate {
    std::int8_t roll, a, b, steps;
  };
  // Six slots are enough: the fullest distances, 6 and 8, have four candidates each. For 8 these
  // are 2-6, 3-5, 4-4 in two steps and 2-2 in four.
  Candidate combination[25][6] = {};
  int combinationCount[25] = {};
  int roll36 = 0, roll66 = 0;
};

constexpr ShotTables MakeShotTables() {
  ShotTables t;
  // Bit d - 1 of the mask stands for die d. Mask 5 (binary 101) means dice 1 and 3, and its set
  // holds the 11 rolls that show a 1 or a 3.
  for (int m = 0; m < 64; ++m) {
    for (int r = 0; r < kGuruRollCount; ++r) {
      const int a = GuruRolls[r][0], b = GuruRolls[r][1];
      if ((m >> (a - 1)) & 1 || (m >> (b - 1)) & 1) t.withDie[m] |= RollSet{1} << r;
    }
  }
  for (int r = 0; r < kGuruRollCount; ++r) {
    const int a = GuruRolls[r][0], b = GuruRolls[r][1];
    if (a == 3 && b == 6) t.roll36 = r;
    if (a == 6 && b == 6) t.roll66 = r;
    if (a == 4 && b == 5) continue;  // never a combination shot
    for (int d = 2; d <= 24; ++d) {
      int steps = 0;
      if (a != b && a + b == d) steps = 1;
      // A double can stop after two, three or four steps, so 3-3 is entered under distances 6, 9
      // and 12. One step is left out because that is a direct shot.
      if (a == b && d % a == 0 && d / a >= 2 && d / a <= 4) steps = d / a;
      if (steps == 0) continue;
      t.combination[d][t.combinationCount[d]++] = {static_cast<std::int8_t>(r), static_cast<std::int8_t>(a),
                                                    static_cast<std::int8_t>(b), static_cast<std::int8_t>(steps)};
    }
  }
  return t;
}

constexpr ShotTables kShots = MakeShotTables();

constexpr RollSet DoubleRolls() {
  RollSet set = 0;
  for (int r = 0; r < kGuruRollCount; ++r) set |= (GuruRolls[r][0] == GuruRolls[r][1] ? RollSet{1} : 0) << r;
  return set;
}

// Equals the table sum in both branches. The shortcut is chosen by the address of the weights, not
// their values, so an equal copy takes the loop. It relies on the standard table giving 0.5 to
// doubles and 1.0 to the rest; changing those weights means changing this formula.
double WeightOf(RollSet set, const GuruRollWeightTable& weights) {
  if (&weights == &GuruRollWeights) {
    // Halves and ones add up exactly in any order.
    constexpr RollSet kDoubles = DoubleRolls();
    return 0.5 * __builtin_popcount(set & kDoubles) + __builtin_popcount(set & ~kDoubles);
  }
  double sum = 0.0;
  for (int r = 0; r < kGuruRollCount; ++r) {
    if ((set >> r) & 1) sum += weights[r];
  }
  return sum;
}

// Collects the dice that reach a blot in one step, then looks up the rolls showing one of them.
// All six squares ahead are read, so the caller must choose a source whose six steps stay on the
// points; otherwise a single man on the bar could pass for a blot.
template <int kDirection>
RollSet DirectShots(const GuruBoard& board, int source, std::int32_t blot) {
  unsigned dice = 0;
  for (int d = 1; d <= 6; ++d) dice |= (board[source + kDirection * d] == blot ? 1u : 0u) << (d - 1);
  return kShots.withDie[dice];
}

// Walks only the rolls listed for this distance and keeps those whose path is not blocked. The
// target itself is not checked, so the caller must pass the distance of a real blot. For O, a
// point is closed by two X men; for X, by two O men.
template <int kDirection>
RollSet CombinationShots(const GuruBoard& board, int source, int distance, bool oPointSource) {
  auto open = [&](int steps) {
    const int p = source + kDirection * steps;
    return kDirection > 0 ? board[p] > -2 : board[p] < 2;
  };
  RollSet set = 0;
  for (int k = 0; k < kShots.combinationCount[distance]; ++k) {
    const ShotTables::Candidate& c = kShots.combination[distance][k];
    if (c.steps == 1) {
      // Either die may be played first, so one open landing point is enough. At distance 7, 3-4
      // fails only if the points 3 and 4 steps away are both closed.
      if (open(c.a) || open(c.b)) set |= RollSet{1} << c.roll;
      continue;
    }
    bool clear = true;
    // A double has no alternative order, so each landing point before the blot must be open. For
    // 2-2 at distance 8 these are 2, 4 and 6 steps away.
    for (int s = 1; s < c.steps; ++s) clear = clear && open(s * c.a);
    if (!clear) continue;
    int marked = c.roll;
    // With the standard weights, marking 3-6 in place of 4-4 adds 1.0 instead of 0.5, unless 3-6
    // is already in the set. MarkCombination holds the same two substitutions, and the pair must
    // be changed together.
    if (oPointSource && distance == 16 && c.a == 4) marked = kShots.roll36;
    if (oPointSource && distance == 20 && c.a == 5) marked = kShots.roll66;
    set |= RollSet{1} << marked;
  }
  return set;
}

// The blots of a side as a bit set over the points.
std::uint32_t Blots(const GuruBoard& board, std::int32_t blot) {
  std::uint32_t set = 0;
  for (int p = 1; p <= 24; ++p) set |= (board[p] == blot ? 1u : 0u) << p;
  return set;
}

// The points of the set between lo and hi, inclusive.
std::uint32_t Between(std::uint32_t set, int lo, int hi) {
  if (lo > hi) return 0;
  // For lo 2 and hi 4, upTo is 31 and the bits below lo are 3, which leaves mask 28: bits 2, 3 and
  // 4. The test on hi keeps the shift count below 32.
  const std::uint32_t upTo = hi >= 31 ? ~0u : (2u << hi) - 1;
  return set & upTo & ~((1u << lo) - 1);
}

// Gives the features of GuruShotFeatures for GuruRolls alone, since kShots was built from that
// table. Rolls are gathered by OR over the sources, so a roll hitting from several points is
// counted once.
void ShotFeaturesOverStandardRolls(const GuruBoard& board, const GuruRollWeightTable& weights,
                                   int first, GuruInputs& inputs) {
  const std::uint32_t xBlots = Blots(board, -1);
  const std::uint32_t oBlots = Blots(board, 1);
  RollSet direct = 0, combination = 0;
  if (xBlots != 0) {
    if (board[kGuruOBar] > 0) {
      direct |= DirectShots<+1>(board, kGuruOBar, -1);
      // The lowest set bit gives the next blot's point, and s &= s - 1 then clears it. Measured
      // from O's bar, a point's number is its distance, so 2 to 20 are the distances examined.
      for (std::uint32_t s = Between(xBlots, 2, 20); s != 0; s &= s - 1) {
        combination |= CombinationShots<+1>(board, kGuruOBar, __builtin_ctz(s), false);
      }
    }
    for (int p = 1; p <= 22; ++p) {
      if (board[p] <= 0) continue;
      // From 18, a six reaches point 24; higher sources would read past the points.
      if (p <= 18) direct |= DirectShots<+1>(board, p, -1);
      for (std::uint32_t s = Between(xBlots, p + 2, std::min(24, p + 20)); s != 0; s &= s - 1) {
        combination |= CombinationShots<+1>(board, p, __builtin_ctz(s) - p, true);
      }
    }
  }
  inputs[first] = static_cast<float>(WeightOf(direct, weights) * kEighteenth);
  inputs[first + 1] = static_cast<float>(WeightOf(combination, weights) * kEighteenth);

  // The sets are reused for X, so they must be emptied or O's hits would leak into X's two inputs.
  direct = 0;
  combination = 0;
  if (oBlots != 0) {
    if (board[kGuruXBar] < 0) {
      direct |= DirectShots<-1>(board, kGuruXBar, 1);
      // X enters from 25, so points 23 down to 5 lie at distances 2 to 20, the mirror of O's
      // range.
      for (std::uint32_t s = Between(oBlots, 5, 23); s != 0; s &= s - 1) {
        combination |= CombinationShots<-1>(board, kGuruXBar, 25 - __builtin_ctz(s), false);
      }
    }
    for (int p = 24; p >= 3; --p) {
      if (board[p] >= 0) continue;
      if (p >= 7) direct |= DirectShots<-1>(board, p, 1);
      for (std::uint32_t s = Between(oBlots, std::max(1, p - 20), p - 2); s != 0; s &= s - 1) {
        combination |= CombinationShots<-1>(board, p, p - __builtin_ctz(s), false);
      }
    }
  }
  inputs[first + 2] = static_cast<float>(WeightOf(direct, weights) * kEighteenth);
  inputs[first + 3] = static_cast<float>(WeightOf(combination, weights) * kEighteenth);
}

// Marks the rolls that hit a blot `distance` away from `source` in combination.
// O moves up the board (direction +1), X down (-1). The point-source shots of O
// carry two fixed substitutions for the distances 16 and 20.
void MarkCombination(const GuruBoard& board, int direction, int source, int distance,
                     bool oPointSource, const GuruRollTable& rolls, RollFlags& flags) {
  auto open = [&](int steps) {
    const int p = source + direction * steps;
    return direction > 0 ? board[p] > -2 : board[p] < 2;
  };
  for (int r = 0; r < kGuruRollCount; ++r) {
    const int a = rolls[r][0];
    const int b = rolls[r][1];
    if ((a == 4 && b == 5) || (a == 5 && b == 4)) continue;  // never a combination shot
    if (a != b) {
      // The sum is tested before the path, so the board is read only between the source and the
      // blot.
      if (a + b == distance && (open(a) || open(b))) flags[r] = true;
      continue;
    }
    // The comparisons short-circuit in the same way: squares further on are read only when the
    // distance shows that the blot lies beyond them.
    const bool hits = (distance == 2 * a && open(a)) ||
                      (distance == 3 * a && open(a) && open(2 * a)) ||
                      (distance == 4 * a && open(a) && open(2 * a) && open(3 * a));
    if (!hits) continue;
    int marked = r;
    if (oPointSource && distance == 16 && a == 4) marked = RollIndex(rolls, 3, 6);
    if (oPointSource && distance == 20 && a == 5) marked = RollIndex(rolls, 6, 6);
    // If the table has no row for the substituted roll, the hit is dropped.
    if (marked >= 0) flags[marked] = true;
  }
}

// Direct shots: a roll hits when either die lands on a blot from `source`.
void MarkDirect(const GuruBoard& board, int direction, int source, std::int32_t blot,
                const GuruRollTable& rolls, RollFlags& flags) {
  // Reads the board at both dice without a range check, so callers limit the source to the bar or
  // to points at least six steps from the far end.
  for (int r = 0; r < kGuruRollCount; ++r) {
    if (board[source + direction * rolls[r][0]] == blot ||
        board[source + direction * rolls[r][1]] == blot) {
      flags[r] = true;
    }
  }
}

}  // namespace

// X runs down to 0 and O runs up to 25, so a man on point p is p pips from home for X and 25 - p
// for O. Two men on 24 cost X 48 pips but O only 2. A man on the bar costs either side 25.
void GuruCountPips(const GuruBoard& board, std::int32_t& xPips, std::int32_t& oPips) {
  std::int32_t x = 25 * -board[kGuruXBar];
  std::int32_t o = 25 * board[kGuruOBar];
  for (int p = 1; p <= 24; ++p) {
    const std::int32_t n = board[p];
    if (n < 0) x += -n * p;
    if (n > 0) o += n * (25 - p);
  }
  xPips = x;
  oPips = o;
}

// Writes only the units that apply and leaves the others as they are, so the vector must be zero
// on entry. Points take ten inputs each, X's five before O's, filling 0 to 239.
void GuruEncodeBoardPoints(int sideOnRoll, const GuruBoard& board, GuruInputs& inputs) {
  for (int p = 1; p <= 24; ++p) {
    const std::int32_t n = board[p];
    float* unit = &inputs[10 * (p - 1)];
    if (n == -1) unit[0] = 1.0f;
    if (n <= -2) unit[1] = 1.0f;
    if (n == -3) unit[2] = 1.0f;
    // The flag for a made point stays on alongside the count units. Six X men set unit 1, set unit
    // 3 and put the excess over four, 2, in unit 4; exactly four men leave the excess at 0.
    if (n <= -4) {
      unit[3] = 1.0f;
      unit[4] = static_cast<float>(-4 - n);
    }
    if (n == 1) unit[5] = 1.0f;
    if (n >= 2) unit[6] = 1.0f;
    if (n == 3) unit[7] = 1.0f;
    if (n >= 4) {
      unit[8] = 1.0f;
      unit[9] = static_cast<float>(n - 4);
    }
  }
  const std::int32_t xBar = -board[kGuruXBar];
  const std::int32_t oBar = board[kGuruOBar];
  // The bar uses a flag plus the number of men beyond the first, so three men give 1 and 2.
  if (xBar > 0) {
    inputs[240] = 1.0f;
    inputs[241] = static_cast<float>(xBar - 1);
  }
  if (oBar > 0) {
    inputs[242] = 1.0f;
    inputs[243] = static_cast<float>(oBar - 1);
  }
  // X's borne-off men are stored negative like the rest, hence the sign change. Both counts go in
  // unscaled.
  inputs[244] = static_cast<float>(-board[kGuruXOff]);
  inputs[245] = static_cast<float>(board[kGuruOOff]);
  if (sideOnRoll == kGuruSideX) {
    inputs[246] = 1.0f;
  } else {
    inputs[247] = 1.0f;
  }
}

// The scale maps a count of 167 pips to about 1.0; longer races go above 1 and are not capped.
void GuruPipFeatures(std::int32_t xPips, std::int32_t oPips, int first, GuruInputs& inputs) {
  inputs[first] = static_cast<float>(xPips * kPipScale);
  inputs[first + 1] = static_cast<float>(oPips * kPipScale);
}

// For each side, picks the back man facing the most made enemy points in the nine ahead, then
// weighs the rolls that get him past. If no back man faces such a point, that side's two inputs
// are left untouched.
void GuruPrimeEscapeFeatures(const GuruBoard& board, const GuruRollTable& rolls,
                             const GuruRollWeightTable& weights, int first, GuruInputs& inputs) {
  // O's back men on 1..6 against X's points ahead of them; the lowest point wins a tie.
  int best = 0;
  int bestPoint = 0;
  for (int q = 1; q <= 6; ++q) {
    if (board[q] <= 0) continue;
    int count = 0;
    for (int p = q + 1; p <= q + 9; ++p) count += MadeByX(board, p) ? 1 : 0;
    // The strict comparison keeps the first point found, so the loop direction decides ties.
    // Reversing it would change the inputs.
    if (count > best) {
      best = count;
      bestPoint = q;
    }
  }
  if (best > 0) {
    const int q = bestPoint;
    double escape = 0.0;
    for (int r = 0; r < kGuruRollCount; ++r) {
      const int a = rolls[r][0];
      const int b = rolls[r][1];
      // A roll escapes if the full move lands on an open point and at least one die can be played
      // first. From point 2, 3-4 needs point 9 open and either 5 or 6. Doubles are judged as two
      // steps only, not four.
      if (!MadeByX(board, q + a + b) && (!MadeByX(board, q + a) || !MadeByX(board, q + b))) {
        escape += weights[r];
      }
    }
    inputs[first] = static_cast<float>(best * kSixth);
    inputs[first + 1] = static_cast<float>(escape * kEighteenth);
  }

  // X's back men on 24..19, mirrored; the highest point wins a tie.
  best = 0;
  bestPoint = 0;
  for (int q = 24; q >= 19; --q) {
    if (board[q] >= 0) continue;
    int count = 0;
    for (int p = q - 1; p >= q - 9; --p) count += MadeByO(board, p) ? 1 : 0;
    if (count > best) {
      best = count;
      bestPoint = q;
    }
  }
  if (best > 0) {
    const int q = bestPoint;
    double escape = 0.0;
    for (int r = 0; r < kGuruRollCount; ++r) {
      const int a = rolls[r][0];
      const int b = rolls[r][1];
      if (!MadeByO(board, q - a - b) && (!MadeByO(board, q - a) || !MadeByO(board, q - b))) {
        escape += weights[r];
      }
    }
    inputs[first + 2] = static_cast<float>(best * kSixth);
    inputs[first + 3] = static_cast<float>(escape * kEighteenth);
  }
}

// Finds each side's rearmost man, bars included, and counts the men from one to the other. X's is
// the highest index and O's the lowest. The defaults, 1 and 24, apply when the search finds
// nobody.
void GuruContactFeatures(const GuruBoard& board, int first, GuruInputs& inputs) {
  int rx = 1;
  for (int i = 25; i >= 2; --i) {
    if (board[i] < 0) {
      rx = i;
      break;
    }
  }
  int ro = 24;
  for (int i = 0; i <= 23; ++i) {
    if (board[i] > 0) {
      ro = i;
      break;
    }
  }
  // Once the two sides have passed each other there is no contact, and both inputs keep their
  // zero.
  if (rx <= ro) return;
  double xMen = 0.0;
  double oMen = 0.0;
  for (int i = ro; i <= rx; ++i) {
    if (board[i] < 0) xMen += -board[i];
    if (board[i] > 0) oMen += board[i];
  }
  inputs[first] = static_cast<float>(xMen * kFifteenth);
  inputs[first + 1] = static_cast<float>(oMen * kFifteenth);
}

// The weighted share of rolls that bring in at least one man; more men on the bar do not change
// it. With nobody on the bar the input stays 0, the same value as when no roll enters.
void GuruBarEntryFeatures(const GuruBoard& board, const GuruRollTable& rolls,
                          const GuruRollWeightTable& weights, int first, GuruInputs& inputs) {
  if (board[kGuruXBar] < 0) {
    double enter = 0.0;
    for (int r = 0; r < kGuruRollCount; ++r) {
      // X enters at 25 minus the die and is stopped only by two or more O men, so an entry point
      // holding a single O man counts as open.
      if (board[25 - rolls[r][0]] < 2 || board[25 - rolls[r][1]] < 2) enter += weights[r];
    }
    inputs[first] = static_cast<float>(enter * kEighteenth);
  }
  if (board[kGuruOBar] > 0) {
    double enter = 0.0;
    for (int r = 0; r < kGuruRollCount; ++r) {
      if (board[rolls[r][0]] > -2 || board[rolls[r][1]] > -2) enter += weights[r];
    }
    inputs[first + 1] = static_cast<float>(enter * kEighteenth);
  }
}

void GuruShotFeatures(const GuruBoard& board, const GuruRollTable& rolls,
                      const GuruRollWeightTable& weights, int first, GuruInputs& inputs) {
  // The test compares addresses, not contents, so a copy of the standard table takes the general
  // path below.
  if (&rolls == &GuruRolls) {
    ShotFeaturesOverStandardRolls(board, weights, first, inputs);
    return;
  }
  // O's shots at X's blots.
  RollFlags direct{};
  RollFlags combination{};
  if (board[kGuruOBar] > 0) {
    MarkDirect(board, +1, kGuruOBar, -1, rolls, direct);
    for (int q = 2; q <= 20; ++q) {
      if (board[q] == -1) MarkCombination(board, +1, kGuruOBar, q, false, rolls, combination);
    }
  }
  for (int p = 1; p <= 18; ++p) {
    if (board[p] > 0) MarkDirect(board, +1, p, -1, rolls, direct);
  }
  // Sources end at 22 because a combination shot covers at least two points. Distances end at 20,
  // as in the fast path.
  for (int p = 1; p <= 22; ++p) {
    if (board[p] <= 0) continue;
    for (int q = p + 2; q <= 24 && q - p <= 20; ++q) {
      if (board[q] == -1) MarkCombination(board, +1, p, q - p, true, rolls, combination);
    }
  }
  inputs[first] = static_cast<float>(FlaggedWeight(direct, weights) * kEighteenth);
  inputs[first + 1] = static_cast<float>(FlaggedWeight(combination, weights) * kEighteenth);

  // X's shots at O's blots, mirrored, without O's substitutions.
  direct = {};
  combination = {};
  if (board[kGuruXBar] < 0) {
    MarkDirect(board, -1, kGuruXBar, 1, rolls, direct);
    for (int q = 23; q >= 5; --q) {
      if (board[q] == 1) MarkCombination(board, -1, kGuruXBar, 25 - q, false, rolls, combination);
    }
  }
  for (int p = 24; p >= 7; --p) {
    if (board[p] < 0) MarkDirect(board, -1, p, 1, rolls, direct);
  }
  for (int p = 24; p >= 3; --p) {
    if (board[p] >= 0) continue;
    for (int q = p - 2; q >= 1 && p - q <= 20; --q) {
      if (board[q] == 1) MarkCombination(board, -1, p, p - q, false, rolls, combination);
    }
  }
  inputs[first + 2] = static_cast<float>(FlaggedWeight(direct, weights) * kEighteenth);
  inputs[first + 3] = static_cast<float>(FlaggedWeight(combination, weights) * kEighteenth);
}

void GuruBlotPointCounts(const GuruBoard& board, int first, GuruInputs& inputs) {
  struct Zone {
    int from, to;
  };
  // The zone order fixes the input order: points 1 to 6, then 19 to 24, then the middle. Each zone
  // writes four raw counts, O's blots and points before X's.
  constexpr Zone kZones[3] = {{1, 6}, {19, 24}, {7, 18}};
  for (int z = 0; z < 3; ++z) {
    int oBlots = 0, oPoints = 0, xBlots = 0, xPoints = 0;
    for (int p = kZones[z].from; p <= kZones[z].to; ++p) {
      const std::int32_t n = board[p];
      if (n == 1) ++oBlots;
      if (n >= 2) ++oPoints;
      if (n == -1) ++xBlots;
      if (n <= -2) ++xPoints;
    }
    float* out = &inputs[first + 4 * z];
    out[0] = static_cast<float>(oBlots);
    out[1] = static_cast<float>(oPoints);
    out[2] = static_cast<float>(xBlots);
    out[3] = static_cast<float>(xPoints);
  }
}

void GuruEncodePosition(int sideOnRoll, std::int32_t xPips, std::int32_t oPips,
                        const GuruBoard& board, const GuruRollTable& rolls,
                        const GuruRollWeightTable& weights, GuruInputs& inputs) {
  // The groups rely on this: many leave an input alone when it should be zero, so a reused vector
  // would keep values from the previous position.
  inputs.fill(0.0f);
  GuruEncodeBoardPoints(sideOnRoll, board, inputs);
  inputs[274] = 1.0f;
  // The start indices must match each group's width. Pips take 2 inputs, blockades 4, contact 2,
  // bar entry 2, shots 4 and zones 12, which fills 248 to 273 and leaves 274 for the constant set
  // above.
  GuruPipFeatures(xPips, oPips, 248, inputs);
  GuruPrimeEscapeFeatures(board, rolls, weights, 250, inputs);
  GuruContactFeatures(board, 254, inputs);
  GuruBarEntryFeatures(board, rolls, weights, 256, inputs);
  GuruShotFeatures(board, rolls, weights, 258, inputs);
  GuruBlotPointCounts(board, 262, inputs);
}
