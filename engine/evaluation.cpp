#include "engine/evaluation.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>

#include "engine/evaluation_board.h"
#include "engine/evaluation_tables.h"

using evaluation_detail::BoardBits;
using evaluation_detail::Bits;
using evaluation_detail::PopCount;
using evaluation_detail::ReadBoard;
using evaluation_detail::ShotsInFrame;
using evaluation_detail::SideBits;

namespace {

constexpr std::int32_t kMaxScore = 1499;

// Made by player 1's points (player 2's checkers face it), and by player 2's.
BlockadeProfile g_profileOfPlayer1;
BlockadeProfile g_profileOfPlayer2;

// A style outside the five records reads the first one.
const StyleWeights& Weights(std::int32_t style) {
  if (style < 0 || style >= kStyleRecords) style = 0;
  return StyleWeightTable[style];
}

// Table lookups stay inside the table even for positions of more than 15
// checkers a side, which the game never hands over.
template <std::size_t N>
std::int32_t Lookup(const std::array<std::int32_t, N>& table, std::int32_t index) {
  return table[std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(N) - 1)];
}

// A blockade value seen from D pips away has been divided, entry by entry,
// by each entry's own distance less 5 for every distance above 6. The values
// are never negative, so that is one division by the product; products
// beyond the largest value are capped.
constexpr std::array<std::int32_t, 27> kDistanceDivisors = [] {
  std::array<std::int32_t, 27> divisors{};
  std::int64_t product = 1;
  for (int d = 0; d < 27; ++d) {
    if (d > 6) {
      product = std::min<std::int64_t>(product * (d - 5), std::numeric_limits<std::int32_t>::max());
    }
    divisors[d] = static_cast<std::int32_t>(product);
  }
  return divisors;
}();

// x / d for the blockade's denominators, by a multiplication: exact for
// 0 <= x < 2^20 and d up to 64, which covers every position of 15 checkers
// a side; larger numerators take the plain division.
struct Reciprocals {
  std::array<std::uint64_t, 65> factor{};
  constexpr Reciprocals() {
    for (int d = 1; d <= 64; ++d) factor[d] = ((std::uint64_t{1} << 40) + d - 1) / d;
  }
};
constexpr Reciprocals kReciprocals;

std::int32_t DivideBlockade(std::int32_t x, std::int32_t d) {
  if (x >= 0 && x < (1 << 20) && d <= 64) {
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(x) * kReciprocals.factor[d]) >> 40);
  }
  return x / d;
}

bool AllHome1(const BoardBits& v) { return v.rear1 >= 19; }
bool AllHome2(const BoardBits& v) { return v.rear2 <= 6; }

// Costs (the higher, the worse) and checker counts of both sides, index 1 and 2.
struct Costs {
  std::int32_t cost[3] = {0, 0, 0};
  std::int32_t count[3] = {0, 0, 0};
};

Costs RaceCosts(const BoardBits& v, std::int32_t direction, const StyleWeights& w) {
  std::int32_t pips[3] = {0, 0, 0};
  std::int32_t term[3] = {0, 0, 0};
  std::int32_t occupied[3] = {0, 0, 0};
  std::int32_t tallest[3] = {0, 0, 0};
  Costs c;
  const bool home[3] = {false, AllHome1(v), AllHome2(v)};
  auto addStack = [&](std::int32_t side, std::int32_t n, std::int32_t d) {
    pips[side] += n * d;
    term[side] += Lookup(RacePipWeights, (d - 1) / 6) * n * d;
    if (home[side]) {
      occupied[side] += 1;
      tallest[side] = std::max(tallest[side], n);
    }
  };
  for (std::uint32_t m = v.side1.occupied; m != 0; m &= m - 1) {
    const int i = std::countr_zero(m);
    addStack(1, v.count[i], 25 - i);
  }
  for (std::uint32_t m = v.side2.occupied; m != 0; m &= m - 1) {
    const int i = std::countr_zero(m);
    addStack(2, v.count[i], i);
  }
  c.count[1] = v.onBoard1;
  c.count[2] = v.onBoard2;
  if (home[2]) {
    term[1] += tallest[1] + 2 * ((25 - v.rear1) - occupied[1]);
    if (direction > 0) c.count[2] -= 2;
  }
  if (home[1]) {
    term[2] += tallest[2] + 2 * (v.rear2 - occupied[2]);
    if (direction < 0) c.count[1] -= 2;
  }
  for (std::int32_t side = 1; side <= 2; ++side) {
    c.cost[side] = w.raceCheckerWeight * c.count[side] + term[side] + 2 * pips[side];
  }
  return c;
}

struct Features {
  std::int32_t bar = 0;
  std::int32_t pips = 0;
  std::int32_t count = 0;
  std::int32_t blockade = 0;
  std::int32_t back = 0;
  std::int32_t points = 0;
  std::int32_t spreadSum = 0;
  std::int32_t pointsAhead = 0;
  std::int32_t homePoints = 0;
  std::int32_t behind = 0;
  std::int32_t home = 0;
  std::int32_t blots = 0;
  std::int32_t risk = 0;
  std::int32_t blotsInQHome = 0;
  std::int32_t blotsAtHome = 0;
  std::int32_t outfieldBlots = 0;
  std::int32_t outfieldShots = 0;
  // Not gathered by the scan, but read by the costs.
  std::int32_t average = 0;      // avg(P)
  std::int32_t longest = 0;      // longest(P)
  std::int32_t rearCount = 0;    // checkers on P's rearmost index
  std::int32_t rearDeep = 0;     // that index lies deep in the opponent's home
  std::int32_t rearPips = 0;     // pip distance of one checker there
  std::int32_t lastPoint = 0;    // checkers on P's last point (travel 24)
  std::int32_t barFacing = 0;    // V: the whole opposing blockade, faced from P's bar
  bool allHome = false;
};

// The blocking points of one side in a frame where the checkers that face
// them move up (index 0 is their bar): their values (the profile's entries
// at those points), longest run and average height.
struct Blockers {
  std::uint32_t mask = 0;
  std::int32_t value[26];  // written at the blocking points, read nowhere else
  std::int32_t longest = 0;
  std::int32_t average = 0;
};

// The profile entry a checker on index i faces, for a blockade walked from
// the far end: value at the nearest blocking point beyond i, divided by
// distance, and that distance.
inline BlockadeEntry Facing(const Blockers& blockers, int i) {
  const std::uint32_t ahead = blockers.mask & ~Bits(0, i);
  if (ahead == 0) return {0, 0};
  const int b = std::countr_zero(ahead);
  const int distance = b - i;
  const std::int32_t value = blockers.value[b];
  return {distance <= 6 ? value : value / kDistanceDivisors[distance], distance};
}

// Player 2's blockers as player 1 faces them (the board's frame), or player
// 1's as player 2 faces them (the mirrored frame).
template <bool kMirrored>
void BuildBlockers(std::uint32_t points, const std::uint8_t* count, const StyleWeights& w,
                   Blockers& out) {
  out.mask = points & Bits(1, 18);
  std::int32_t run = 0, thick = 0, acc = 0, sum = 0, counter = 0;
  int previous = 26;
  std::uint32_t m = out.mask;
  while (m != 0) {
    const int q = 31 - std::countl_zero(m);
    m &= ~(1u << q);
    if (q != previous - 1) {
      run = 0;
      thick = 0;
    }
    acc = (Lookup(PrimeBonus, run) + thick) * w.primeWeight +
          Lookup(MadePointWeights, (25 - q) / 6) + acc;
    out.value[q] = acc;
    const std::int32_t n = count[kMirrored ? 25 - q : q];
    if (n >= 3) thick += 1;
    run += 1;
    out.longest = std::max(out.longest, run);
    sum += n;
    counter += 1;
    previous = q;
  }
  out.average = counter > 0 ? 10 * sum / counter : 0;
}

// One side's features in a frame where it moves up from its bar at index 0
// (the board's frame for player 1, the mirrored one for player 2): own its
// stacks, blockers the opposing points it faces, hitters the opposing
// checkers, oppRear the index of the opponent's rearmost checker.
template <bool kMirrored>
void GatherSide(const BoardBits& v, const SideBits& own, std::uint32_t hitters,
                const Blockers& blockers, int oppRear, bool withRisk, const StyleWeights& w,
                Features& p) {
  auto countAt = [&v](int j) -> std::int32_t { return v.count[kMirrored ? 25 - j : j]; };
  for (std::uint32_t m = own.occupied; m != 0; m &= m - 1) {
    const int j = std::countr_zero(m);
    const std::int32_t n = countAt(j);
    p.pips += n * (25 - j);
    const BlockadeEntry faced = Facing(blockers, j);
    p.blockade +=
        DivideBlockade(5 * n * faced.value, std::abs(faced.distance - w.blockadeDistance) + 7);
    p.back += j <= 11 ? n : 0;
    p.behind += j <= oppRear ? n : 0;
    p.home += j >= 19 ? n : 0;
  }
  for (std::uint32_t m = own.points; m != 0; m &= m - 1) {
    const std::int32_t spread = 10 * countAt(std::countr_zero(m)) - p.average;
    p.spreadSum += spread * spread;
  }
  if (withRisk) {
    for (std::uint32_t m = own.blots; m != 0; m &= m - 1) {
      const int j = std::countr_zero(m);
      const std::int32_t shots = ShotsInFrame<kMirrored>(hitters, own.points, v.count, j);
      p.risk += Lookup(BlotSextantWeights, (j - 1) / 6) * shots;
      if (j >= 14 && j <= 17 && j < oppRear - 6) {
        p.outfieldBlots += 1;
        p.outfieldShots += shots;
      }
    }
  }
  p.bar = own.occupied & 1u ? countAt(0) : 0;
  p.points = PopCount(own.points);
  p.pointsAhead = PopCount(own.points & Bits(7, std::min(oppRear - 1, 24)));
  p.homePoints = PopCount(own.points & Bits(19, 24));
  p.blots = PopCount(own.blots);
  p.blotsInQHome = PopCount(own.blots & Bits(0, 6));
  p.blotsAtHome = PopCount(own.blots & Bits(19, 24));
  p.lastPoint = own.occupied & (1u << 24) ? countAt(24) : 0;
  p.barFacing = Facing(blockers, 0).value;
}

// Blot risk only counts for the side that has just moved, so the shots at the
// other side's blots are gathered only when asked for (the win chance reads
// both).
void GatherContactFeatures(const BoardBits& v, const StyleWeights& w, bool risk1, bool risk2,
                           Features f[3]) {
  Blockers blockers2;  // player 2's points, faced by player 1
  Blockers blockers1;  // player 1's points, faced by player 2 (mirrored frame)
  BuildBlockers<false>(v.side2.points, v.count, w, blockers2);
  BuildBlockers<true>(v.side1R.points, v.count, w, blockers1);
  f[1].average = blockers1.average;
  f[2].average = blockers2.average;
  f[1].longest = blockers1.longest;
  f[2].longest = blockers2.longest;
  GatherSide<false>(v, v.side1, v.side2.occupied, blockers2, v.rear2, risk1, w, f[1]);
  GatherSide<true>(v, v.side2R, v.side1R.occupied, blockers1, 25 - v.rear1, risk2, w, f[2]);
  f[1].count = v.onBoard1;
  f[2].count = v.onBoard2;
  if (v.onBoard1 > 0) {
    f[1].rearCount = v.count[v.rear1];
    f[1].rearDeep = v.rear1 <= 6;
    f[1].rearPips = 25 - v.rear1;
  }
  if (v.onBoard2 > 0) {
    f[2].rearCount = v.count[v.rear2];
    f[2].rearDeep = v.rear2 >= 22;
    f[2].rearPips = v.rear2;
  }
  f[1].allHome = AllHome1(v);
  f[2].allHome = AllHome2(v);
}

// Cost of side p against q. Player 1's is completed before player 2's begins:
// player 2's, as the side that has just moved, may add to player 1's.
std::int32_t ContactCost(std::int32_t p, Features f[3], bool justMoved, const StyleWeights& w,
                         std::int32_t& player1Cost) {
  Features& own = f[p];
  const Features& opp = f[3 - p];
  if (own.longest >= 6 && opp.longest < 6) {
    own.risk = 0;
    own.blots = 0;
  }
  std::int32_t cost = Lookup(BarCheckerWeights, opp.homePoints) * w.barWeight * own.bar -
                      w.blotCost * own.pointsAhead + w.blockadeWeight * own.blockade +
                      w.backCheckerWeight * own.back - own.points + own.pips;
  // One checker's pips, however many share the rearmost place.
  if (own.rearCount == 1 || own.rearDeep) {
    cost += own.rearPips;
  } else {
    cost -= 25;
  }
  // Only a long way from home; then not while the side attacks a checker on
  // the bar with three or more home points.
  if (own.pips > 100 && own.lastPoint > 0 && (own.homePoints <= 2 || opp.bar == 0)) {
    cost += 20 * own.lastPoint;
  }
  if (own.average != 0) {
    cost += (SqrtTableValue(own.spreadSum) / (100 * own.points)) * w.spreadWeight;
  }
  if (justMoved) {
    if (own.outfieldBlots > 0 && own.outfieldShots < w.safeShotLimit) {
      cost -= w.initiativeBonus;
      own.risk -= BlotSextantWeights[2] * own.outfieldShots;
    } else {
      own.outfieldBlots = 0;
    }
    if (own.blots > 0) {
      cost += (std::min(own.blots - own.outfieldBlots, 2) * w.backCheckerWeight + own.barFacing) *
              w.blotRiskScale * own.risk / (106 * w.blotRiskDivisor);
      // Attacking two or more on the bar pays only for a side that left blots.
      if (opp.bar >= 2 && own.blotsAtHome < 2) {
        cost -= w.barAttackWeight * (opp.bar - 1) + w.initiativeBonus;
      }
    }
    if (opp.homePoints > 3) {
      cost += own.risk * own.blotsInQHome * opp.homePoints / 30;
    }
    if (opp.allHome) {
      cost += 25 * (14 - own.home);
      if (opp.count < 10 && own.behind >= 2) cost += 30 * own.behind;
      if (opp.count <= 6 && own.behind == 1) {
        cost += 300;
      } else if (opp.count >= 7 && opp.count <= 9 && own.behind == 1 && own.count > 2) {
        cost -= 30;
      }
      // Player 1's blots at home, once player 1 is all home, as player 2 moves.
      if (p == 2) player1Cost += 100 * f[1].blots;
    }
    if (own.allHome) {
      if (opp.count > own.count) {
        cost -= 2 * Lookup(BearOffCountBonus, opp.count - own.count);
      } else {
        cost += 2 * Lookup(BearOffCountBonus, own.count - opp.count);
      }
    }
  }
  cost += w.blotCost * own.blots;
  return cost;
}

Costs ContactCosts(const BoardBits& v, std::int32_t direction, const StyleWeights& w,
                   bool bothRisks, Features f[3]) {
  GatherContactFeatures(v, w, bothRisks || direction > 0, bothRisks || direction <= 0, f);
  Costs c;
  c.cost[1] = ContactCost(1, f, direction > 0, w, c.cost[1]);
  c.cost[2] = ContactCost(2, f, direction <= 0, w, c.cost[1]);
  c.count[1] = f[1].count;
  c.count[2] = f[2].count;
  return c;
}

// The value of a finished game for the side named by direction.
std::int32_t TerminalScore(const BoardBits& v, std::int32_t direction) {
  if (v.onBoard1 == 0) {
    const std::int32_t value = v.onBoard2 < 15 ? 1300 : (v.rear2 >= 19 ? 1500 : 1400);
    return direction > 0 ? value : -value;
  }
  const std::int32_t value = v.onBoard1 < 15 ? 1300 : (v.rear1 <= 6 ? 1500 : 1400);
  return direction > 0 ? -value : value;
}

}  // namespace

namespace evaluation_detail {

template <bool kMirrored>
std::int32_t ShotsInFrame(std::uint32_t hitters, std::uint32_t ownPoints,
                          const std::uint8_t* count, std::int32_t blot) {
  auto at = [count](int q) -> std::int32_t { return count[kMirrored ? 25 - q : q]; };
  const int reach = std::min(12, 25 - blot);
  std::uint32_t ahead = (hitters >> (blot + 1)) & Bits(0, reach - 1);
  const std::uint32_t blocking = (ownPoints >> (blot + 1)) & Bits(0, std::min(reach, 6) - 1);
  std::int32_t total = 0;
  int previous = 0;
  while (ahead != 0) {
    const int j = std::countr_zero(ahead);  // distance j + 1
    ahead &= ahead - 1;
    const std::int32_t blocks = -PopCount(blocking & Bits(previous, j - 1));
    const int q = blot + 1 + j;
    const std::int32_t factor = (at(q) == 2 && q <= 14) ? 1 : 2;
    total += ShotWeights[j] * factor + (j < 6 ? blocks / 2 : blocks);
    previous = j + 1;
  }
  // Blocks may drive the running total below 0 between hitters; only the
  // total is floored.
  total = std::max(total, 0);
  if (blot < 19 && (hitters >> 25) & 1u) {
    const std::int32_t onBar = at(25);
    if (onBar == 1) {
      total /= 2;
    } else if (onBar == 2) {
      total /= 4;
    } else if (onBar >= 3) {
      total /= 6;
    }
  }
  return total;
}

template std::int32_t ShotsInFrame<false>(std::uint32_t, std::uint32_t, const std::uint8_t*,
                                          std::int32_t);
template std::int32_t ShotsInFrame<true>(std::uint32_t, std::uint32_t, const std::uint8_t*,
                                         std::int32_t);

}  // namespace evaluation_detail

std::int32_t ShotsOnBlotPlayer1(const EngineBoard& board, std::int32_t blot) {
  const BoardBits v = ReadBoard(board);
  return ShotsInFrame<false>(v.side2.occupied, v.side1.points, v.count, blot);
}

std::int32_t ShotsOnBlotPlayer2(const EngineBoard& board, std::int32_t blot) {
  const BoardBits v = ReadBoard(board);
  return ShotsInFrame<true>(v.side1R.occupied, v.side2R.points, v.count, 25 - blot);
}

std::int32_t BuildBlockadePlayer2(const EngineBoard& board, std::int32_t style) {
  const StyleWeights& w = Weights(style);
  BlockadeProfile& profile = g_profileOfPlayer2;
  BlockadeEntry* e = profile.entries;
  e[0] = {0, 0};  // nothing faces it
  e[25] = {0, 1};
  std::int32_t run = 0, thick = 0, acc = 0, longest = 0, sum = 0, counter = 0;
  for (std::int32_t q = 24; q >= 1; --q) {
    const std::int32_t n = -board[q];
    if (n >= 2 && q <= 18) {
      acc = (Lookup(PrimeBonus, run) + thick) * w.primeWeight +
            Lookup(MadePointWeights, (25 - q) / 6) + acc;
      e[q] = {acc, 1};
      if (n >= 3) thick += 1;
      run += 1;
      longest = std::max(longest, run);
      sum += n;
      counter += 1;
    } else {
      const std::int32_t distance = e[q + 1].distance + 1;
      std::int32_t value = e[q + 1].value;
      if (distance > 6) value /= distance - 5;
      e[q] = {value, distance};
      run = 0;
      thick = 0;
    }
  }
  profile.longestRun = longest;
  profile.averageHeight = counter > 0 ? 10 * sum / counter : 0;
  return profile.averageHeight;
}

std::int32_t BuildBlockadePlayer1(const EngineBoard& board, std::int32_t style) {
  const StyleWeights& w = Weights(style);
  BlockadeProfile& profile = g_profileOfPlayer1;
  BlockadeEntry* e = profile.entries;
  e[0] = {0, 1};
  e[25] = {0, 0};  // nothing faces it
  std::int32_t run = 0, thick = 0, acc = 0, longest = 0, sum = 0, counter = 0;
  for (std::int32_t q = 1; q <= 24; ++q) {
    const std::int32_t n = board[q];
    if (n >= 2 && q >= 7) {
      acc = (Lookup(PrimeBonus, run) + thick) * w.primeWeight + Lookup(MadePointWeights, q / 6) +
            acc;
      e[q] = {acc, 1};
      if (n >= 3) thick += 1;
      run += 1;
      longest = std::max(longest, run);
      sum += n;
      counter += 1;
    } else {
      const std::int32_t distance = e[q - 1].distance + 1;
      std::int32_t value = e[q - 1].value;
      if (distance > 6) value /= distance - 5;
      e[q] = {value, distance};
      run = 0;
      thick = 0;
    }
  }
  profile.longestRun = longest;
  profile.averageHeight = counter > 0 ? 10 * sum / counter : 0;
  return profile.averageHeight;
}

const BlockadeProfile& BlockadeProfileOf(std::int32_t owner) {
  return owner == 1 ? g_profileOfPlayer1 : g_profileOfPlayer2;
}

std::int32_t IsRace(const EngineBoard& board) {
  const BoardBits v = ReadBoard(board);
  return v.rear2 < v.rear1 ? 1 : 0;
}

std::int32_t EvaluatePosition(const EngineBoard& board, std::int32_t direction,
                              std::int32_t style) {
  const StyleWeights& w = Weights(style);
  const BoardBits v = ReadBoard(board);
  if (v.onBoard1 == 0 || v.onBoard2 == 0) return TerminalScore(v, direction);
  Costs c;
  if (v.rear2 < v.rear1) {
    c = RaceCosts(v, direction, w);
  } else {
    Features f[3];
    c = ContactCosts(v, direction, w, false, f);
  }
  const std::int32_t own = direction > 0 ? 1 : 2;
  return std::clamp(c.cost[3 - own] - c.cost[own], -kMaxScore, kMaxScore);
}

std::int32_t WinChanceFromDifference(std::int32_t difference) {
  return 50 + (50 * difference) / (std::abs(difference) + 130);
}

std::int32_t EvaluateWinChance(const EngineBoard& board, std::int32_t direction,
                               std::int32_t style) {
  const StyleWeights& w = Weights(style);
  const BoardBits v = ReadBoard(board);
  Costs c;
  if (v.rear2 < v.rear1) {
    c = RaceCosts(v, direction, w);
  } else {
    Features f[3];
    c = ContactCosts(v, direction, w, true, f);
    if (f[2].blockade < 5 && f[2].risk < 70 && f[2].pointsAhead > 3 && v.rear1 < v.rear2 - 5) {
      c.cost[1] += 10;
      if (f[1].blockade > 110 && f[1].count == 15) c.cost[1] += 100;
    }
    if (f[1].blockade < 5 && f[1].risk < 70 && f[1].pointsAhead > 3 && v.rear2 > v.rear1 + 5) {
      c.cost[2] += 10;
      if (f[2].blockade > 110 && f[2].count == 15) c.cost[2] += 100;
    }
  }
  const std::int32_t own = direction > 0 ? 1 : 2;
  const std::int32_t opp = 3 - own;
  if (c.count[opp] > c.count[own]) {
    c.cost[opp] += Lookup(BearOffCountBonus, c.count[opp] - c.count[own]);
  } else {
    c.cost[own] += Lookup(BearOffCountBonus, c.count[own] - c.count[opp]);
    if (c.count[opp] < 3) c.cost[own] += 30;
  }
  return WinChanceFromDifference(c.cost[opp] - c.cost[own]);
}
