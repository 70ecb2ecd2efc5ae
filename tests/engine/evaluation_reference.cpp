// A plain transcription of the static evaluation, step by step as the rules
// read, kept as the oracle for the engine's faster one.
#include "tests/engine/evaluation_reference.h"

#include <algorithm>
#include <cstdlib>

#include "engine/evaluation_tables.h"

namespace evaluation_reference {
namespace {

// One below the largest finished-game value, so an unfinished position can never tie with a 1500
// win or loss.
constexpr std::int32_t kMaxScore = 1499;

// Made by player 1's points (player 2's checkers face it), and by player 2's.
BlockadeProfile g_profileOfPlayer1;
// Both profiles are shared scratch state, overwritten by each Build call. A contact evaluation
// rebuilds both before reading them; a race leaves them as they were.
BlockadeProfile g_profileOfPlayer2;

const std::int8_t* Cells(const EngineBoard& board) { return board.points; }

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

// Player 1's checkers are read from indices 0..24 and player 2's from 1..25:
// a wrongly signed bar count is not a checker of either side.
struct Rears {
  std::int32_t rear1 = 25;  // player 1's lowest index (25 when none)
  std::int32_t rear2 = 0;   // player 2's highest index (0 when none)
  std::int32_t onBoard1 = 0;
  std::int32_t onBoard2 = 0;
};

// Each scan runs towards that side's rear, so the last checker met is the rearmost and simply
// overwrites the earlier ones.
Rears FindRears(const std::int8_t* b) {
  Rears r;
  for (std::int32_t i = 24; i >= 0; --i) {
    if (b[i] > 0) {
      r.rear1 = i;
      r.onBoard1 += b[i];
    }
  }
  for (std::int32_t i = 1; i <= 25; ++i) {
    if (b[i] < 0) {
      r.rear2 = i;
      r.onBoard2 -= b[i];
    }
  }
  return r;
}

// A side with no checkers counts as home too, since its default rear of 25 or 0 passes the test.
bool AllHome1(const Rears& r) { return r.rear1 >= 19; }
bool AllHome2(const Rears& r) { return r.rear2 <= 6; }

// Costs (the higher, the worse) and checker counts of both sides, index 1 and 2.
struct Costs {
  std::int32_t cost[3] = {0, 0, 0};
  std::int32_t count[3] = {0, 0, 0};
};

// Prices a position without contact: each side pays its pips twice, again weighted by sextant,
// plus a charge per checker. Two checkers on index 20 are 5 pips from off, so they add 10 pips and
// 10 times the first sextant weight.
Costs RaceCosts(const std::int8_t* b, const Rears& r, std::int32_t direction,
                const StyleWeights& w) {
  std::int32_t pips[3] = {0, 0, 0};
  std::int32_t term[3] = {0, 0, 0};
  std::int32_t occupied[3] = {0, 0, 0};
  std::int32_t tallest[3] = {0, 0, 0};
  Costs c;
  const bool home1 = AllHome1(r);
  const bool home2 = AllHome2(r);
  auto addStack = [&](std::int32_t side, std::int32_t n, std::int32_t d, bool allHome) {
    pips[side] += n * d;
    c.count[side] += n;
    term[side] += Lookup(RacePipWeights, (d - 1) / 6) * n * d;
    // Stack shape is recorded only for a side that is entirely home; otherwise both figures stay
    // zero.
    if (allHome) {
      occupied[side] += 1;
      tallest[side] = std::max(tallest[side], n);
    }
  };
  for (std::int32_t i = 0; i <= 24; ++i) {
    if (b[i] > 0) addStack(1, b[i], 25 - i, home1);
  }
  for (std::int32_t i = 1; i <= 25; ++i) {
    if (b[i] < 0) addStack(2, -b[i], i, home2);
  }
  if (home2) {
    // Charges the tallest stack and the gaps below the rearmost checker. With 3 checkers on index
    // 20 and 2 on 22, the rear is 5 pips away and 2 points are occupied, giving 3 + 2 * 3 = 9.
    term[1] += tallest[1] + 2 * ((25 - r.rear1) - occupied[1]);
    // Player 1 has just moved, so player 2 is on roll and is credited with two checkers already
    // off. The reduced count also reaches EvaluateWinChance through the returned costs.
    if (direction > 0) c.count[2] -= 2;
  }
  if (home1) {
    term[2] += tallest[2] + 2 * (r.rear2 - occupied[2]);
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
  // Made points at travel 7 or more that an opposing checker still has to pass.
  std::int32_t pointsAhead = 0;
  std::int32_t homePoints = 0;
  // Checkers that have not yet passed the opponent's rearmost one.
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

// One stack of side P with n checkers at travel t.
void AddStack(Features& f, std::int32_t n, std::int32_t t, bool onBar, const BlockadeEntry& faced,
              bool pointAhead, bool isBehind, bool outfield, std::int32_t shots,
              const StyleWeights& w) {
  const std::int32_t d = 25 - t;
  if (onBar) f.bar += n;
  f.pips += n * d;
  f.count += n;
  if (faced.value != 0) {
    // The divisor is at least 7 and grows as the distance departs from the style's preferred one.
    // Two checkers facing value 14 at exactly that distance add 5 * 2 * 14 / 7 = 20.
    f.blockade += 5 * n * faced.value / (std::abs(faced.distance - w.blockadeDistance) + 7);
  }
  if (t <= 11) f.back += n;
  if (n >= 2) {
    // The average is in tenths, so heights are scaled by 10 to match. Heights 2 and 3 average 25,
    // deviate by -5 and 5, and add 50 in all.
    const std::int32_t spread = 10 * n - f.average;
    f.points += 1;
    f.spreadSum += spread * spread;
    if (t >= 7 && pointAhead) f.pointsAhead += 1;
    if (t >= 19) f.homePoints += 1;
  }
  if (isBehind) f.behind += n;
  if (t >= 19) f.home += n;
  if (n == 1) {
    f.blots += 1;
    // A lone checker on the bar is a blot as well: at travel 0 the division truncates to sextant
    // 0.
    f.risk += Lookup(BlotSextantWeights, (t - 1) / 6) * shots;
    if (t <= 6) f.blotsInQHome += 1;
    if (t >= 19) f.blotsAtHome += 1;
    if (t >= 14 && t <= 17 && outfield) {
      f.outfieldBlots += 1;
      f.outfieldShots += shots;
    }
  }
}

void GatherContactFeatures(const EngineBoard& board, const Rears& r, const StyleWeights& w,
                           std::int32_t style, Features f[3]) {
  const std::int8_t* b = Cells(board);
  // The builds must come first: the stacks below are measured against these averages and read the
  // profile entries.
  f[2].average = evaluation_reference::BuildBlockadePlayer2(board, style);
  f[1].average = evaluation_reference::BuildBlockadePlayer1(board, style);
  f[1].longest = g_profileOfPlayer1.longestRun;
  f[2].longest = g_profileOfPlayer2.longestRun;
  for (std::int32_t i = 0; i <= 24; ++i) {
    if (b[i] <= 0) continue;
    const std::int32_t n = b[i];
    const std::int32_t shots = n == 1 ? evaluation_reference::ShotsOnBlotPlayer1(board, i) : 0;
    // A checker faces the blockade from the next index on, so i + 1 is read here and i - 1 for
    // player 2. Even a checker on index 24 stays inside the entries, reading entry 25.
    AddStack(f[1], n, i, i == 0, g_profileOfPlayer2.entries[i + 1], i < r.rear2, i <= r.rear2,
             i < r.rear2 - 6, shots, w);
  }
  for (std::int32_t i = 1; i <= 25; ++i) {
    if (b[i] >= 0) continue;
    const std::int32_t n = -b[i];
    const std::int32_t shots = n == 1 ? evaluation_reference::ShotsOnBlotPlayer2(board, i) : 0;
    AddStack(f[2], n, 25 - i, i == 25, g_profileOfPlayer1.entries[i - 1], i > r.rear1,
             i >= r.rear1, i > r.rear1 + 6, shots, w);
  }
  // Without checkers the rear is 25, which is player 2's bar, so its count must not be read as
  // player 1's.
  if (r.onBoard1 > 0) {
    f[1].rearCount = b[r.rear1];
    f[1].rearDeep = r.rear1 <= 6;
    f[1].rearPips = 25 - r.rear1;
  }
  if (r.onBoard2 > 0) {
    f[2].rearCount = -b[r.rear2];
    f[2].rearDeep = r.rear2 >= 22;
    f[2].rearPips = r.rear2;
  }
  f[1].lastPoint = std::max<std::int32_t>(b[24], 0);
  f[2].lastPoint = std::max<std::int32_t>(-b[1], 0);
  // Player 1 enters from index 0, so entry 1 holds everything in front of the bar; entry 24 does
  // the same for player 2.
  f[1].barFacing = g_profileOfPlayer2.entries[1].value;
  f[2].barFacing = g_profileOfPlayer1.entries[24].value;
  f[1].allHome = AllHome1(r);
  f[2].allHome = AllHome2(r);
}

// Cost of side p against q. Player 1's is completed before player 2's begins:
// player 2's, as the side that has just moved, may add to player 1's.
std::int32_t ContactCost(std::int32_t p, Features f[3], bool justMoved, const StyleWeights& w,
                         std::int32_t& player1Cost) {
  // Not const on purpose: the changes made here to blots and risk persist. Player 2's pass reads
  // player 1's adjusted blots, and EvaluateWinChance reads both adjusted risks.
  Features& own = f[p];
  const Features& opp = f[3 - p];
  // Six points in a row cannot be jumped, so a side that alone has such a prime pays nothing for
  // its blots.
  if (own.longest >= 6 && opp.longest < 6) {
    own.risk = 0;
    own.blots = 0;
  }
  std::int32_t cost = Lookup(BarCheckerWeights, opp.homePoints) * w.barWeight * own.bar -
                      w.blotCost * own.pointsAhead + w.blockadeWeight * own.blockade +
                      w.backCheckerWeight * own.back - own.points + own.pips;
  if (own.rearCount == 1 || own.rearDeep) {
    cost += own.rearPips;
  } else {
    cost -= 25;
  }
  // Checkers on the last point early in the race are poorly placed, at 20 each. The charge is
  // dropped when the side holds three or more home points and has an opponent on the bar.
  if (own.pips > 100 && own.lastPoint > 0 && (own.homePoints <= 2 || opp.bar == 0)) {
    cost += 20 * own.lastPoint;
  }
  // A zero average means no point in the counted zone, so there is no height to deviate from. A
  // nonzero one implies at least one made point, which keeps the divisor above zero.
  if (own.average != 0) {
    cost += (SqrtTableValue(own.spreadSum) / (100 * own.points)) * w.spreadWeight;
  }
  // Only the side that has just moved is exposed to the coming roll, so risk is charged to it
  // alone.
  if (justMoved) {
    if (own.outfieldBlots > 0 && own.outfieldShots < w.safeShotLimit) {
      cost -= w.initiativeBonus;
      // Travel 14 to 17 falls in sextant 2, so this takes back the risk AddStack charged for the
      // outfield blots. Otherwise they are zeroed below and count as ordinary blots.
      own.risk -= BlotSextantWeights[2] * own.outfieldShots;
    } else {
      own.outfieldBlots = 0;
    }
    if (own.blots > 0) {
      // At most two blots scale the risk, together with the blockade a hit checker would face from
      // the bar. All products come before the division to keep integer precision.
      cost += (std::min(own.blots - own.outfieldBlots, 2) * w.backCheckerWeight + own.barFacing) *
              w.blotRiskScale * own.risk / (106 * w.blotRiskDivisor);
      if (opp.bar >= 2 && own.blotsAtHome < 2) {
        cost -= w.barAttackWeight * (opp.bar - 1) + w.initiativeBonus;
      }
    }
    if (opp.homePoints > 3) {
      // Blots in the opponent's home cost more as that home closes: risk 60, one blot and four
      // points add 60 * 1 * 4 / 30 = 8.
      cost += own.risk * own.blotsInQHome * opp.homePoints / 30;
    }
    if (opp.allHome) {
      // The opponent is bearing off against contact. The value of waiting behind depends on how
      // many checkers it has left: one waiting checker costs 300 against 5, but earns 30 against 8
      // if this side has more than two checkers.
      cost += 25 * (14 - own.home);
      if (opp.count < 10 && own.behind >= 2) cost += 30 * own.behind;
      if (opp.count <= 6 && own.behind == 1) {
        cost += 300;
      } else if (opp.count >= 7 && opp.count <= 9 && own.behind == 1 && own.count > 2) {
        cost -= 30;
      }
      // Player 1 is home with blots and about to roll past player 2. Its cost is already complete,
      // so the charge goes in through the reference.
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

Costs ContactCosts(const EngineBoard& board, const Rears& r, std::int32_t direction,
                   std::int32_t style, const StyleWeights& w, Features f[3]) {
  GatherContactFeatures(board, r, w, style, f);
  Costs c;
  // Keep this order: the second call may add to the cost that the first one stores. Exactly one of
  // the two calls treats its side as having just moved.
  c.cost[1] = ContactCost(1, f, direction > 0, w, c.cost[1]);
  c.cost[2] = ContactCost(2, f, direction <= 0, w, c.cost[1]);
  c.count[1] = f[1].count;
  c.count[2] = f[2].count;
  return c;
}

// The value of a finished game for the side named by direction, or 0.
std::int32_t TerminalScore(const Rears& r, std::int32_t direction) {
  if (r.onBoard1 == 0) {
    // A loser who has borne off a checker gives 1300, one with all 15 left 1400, and 1500 if any
    // of them is still in the winner's home or on the bar. For player 2 that last case starts at
    // index 19.
    const std::int32_t value = r.onBoard2 < 15 ? 1300 : (r.rear2 >= 19 ? 1500 : 1400);
    return direction > 0 ? value : -value;
  }
  if (r.onBoard2 == 0) {
    const std::int32_t value = r.onBoard1 < 15 ? 1300 : (r.rear1 <= 6 ? 1500 : 1400);
    return direction > 0 ? -value : value;
  }
  return 0;
}

}  // namespace

// Estimates how exposed a player 1 blot is by walking up to 12 pips ahead, where player 2's
// hitters stand. The reach stops at index 25, so checkers on player 2's bar can count as hitters.
std::int32_t ShotsOnBlotPlayer1(const EngineBoard& board, std::int32_t blot) {
  const std::int8_t* b = Cells(board);
  const std::int32_t reach = std::min(12, 25 - blot);
  std::int32_t total = 0;
  std::int32_t blocks = 0;
  for (std::int32_t k = 1; k <= reach; ++k) {
    const std::int32_t q = blot + k;
    if (b[q] < 0) {
      // A stack of exactly two on index 14 or below counts half, since hitting from it would break
      // the point.
      const std::int32_t factor = (b[q] == -2 && q <= 14) ? 1 : 2;
      const std::int32_t weight = ShotWeights[k - 1] * factor;
      // Blocks is zero or negative, one for each player 1 point passed within six pips since the
      // last hitter. Two such points take 1 from a hitter 5 pips away, but 2 from one 8 pips away.
      total += weight + (k <= 6 ? blocks / 2 : blocks);
      blocks = 0;
    } else if (b[q] >= 2 && k <= 6) {
      blocks -= 1;
    }
  }
  total = std::max(total, 0);
  // Checkers on the bar must enter on 19 to 24 before others move, so a blot below 19 is harder to
  // hit. A total of 12 with two on the bar drops to 3.
  if (blot < 19) {
    const std::int32_t onBar = -b[25];
    if (onBar == 1) {
      total /= 2;
    } else if (onBar == 2) {
      total /= 4;
    } else if (onBar >= 3) {
      total /= 6;
    }
  }
  return std::max(total, 0);
}

// Mirror image of ShotsOnBlotPlayer1: hitters are sought downwards, and the half-weight limit of
// 14 becomes 25 - 14 = 11.
std::int32_t ShotsOnBlotPlayer2(const EngineBoard& board, std::int32_t blot) {
  const std::int8_t* b = Cells(board);
  const std::int32_t reach = std::min(12, blot);
  std::int32_t total = 0;
  std::int32_t blocks = 0;
  for (std::int32_t k = 1; k <= reach; ++k) {
    const std::int32_t q = blot - k;
    if (b[q] > 0) {
      const std::int32_t factor = (b[q] == 2 && q >= 11) ? 1 : 2;
      const std::int32_t weight = ShotWeights[k - 1] * factor;
      total += weight + (k <= 6 ? blocks / 2 : blocks);
      blocks = 0;
    } else if (b[q] <= -2 && k <= 6) {
      blocks -= 1;
    }
  }
  total = std::max(total, 0);
  if (blot > 6) {
    const std::int32_t onBar = b[0];
    if (onBar == 1) {
      total /= 2;
    } else if (onBar == 2) {
      total /= 4;
    } else if (onBar >= 3) {
      total /= 6;
    }
  }
  return std::max(total, 0);
}

// Scans from 24 down, so each entry sums up the blockade from its own index upwards, which is what
// a player 1 checker moving up still faces. Only points outside player 1's home count.
std::int32_t BuildBlockadePlayer2(const EngineBoard& board, std::int32_t style) {
  const std::int8_t* b = Cells(board);
  const StyleWeights& w = Weights(style);
  BlockadeProfile& profile = g_profileOfPlayer2;
  BlockadeEntry* e = profile.entries;
  e[0] = {0, 0};  // nothing faces it
  e[25] = {0, 1};
  std::int32_t run = 0, thick = 0, acc = 0, longest = 0, sum = 0, counter = 0;
  for (std::int32_t q = 24; q >= 1; --q) {
    const std::int32_t n = -b[q];
    if (n >= 2 && q <= 18) {
      // Run and thick describe only the points before this one, so they are updated afterwards. A
      // tall stack therefore raises the value of the points after it, not its own.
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
      // Beyond six steps the value fades, and each division acts on the one before: 60 becomes 30
      // at distance 7, 10 at 8 and 2 at 9. The sum in acc does not fade and resumes at the next
      // point.
      if (distance > 6) value /= distance - 5;
      e[q] = {value, distance};
      run = 0;
      thick = 0;
    }
  }
  profile.longestRun = longest;
  // Mean height in tenths, truncated: heights 2, 3 and 3 give 80 / 3 = 26.
  profile.averageHeight = counter > 0 ? 10 * sum / counter : 0;
  return profile.averageHeight;
}

// Mirror image of BuildBlockadePlayer2, scanning upwards from 1. Index 7 here corresponds to 18
// there.
std::int32_t BuildBlockadePlayer1(const EngineBoard& board, std::int32_t style) {
  const std::int8_t* b = Cells(board);
  const StyleWeights& w = Weights(style);
  BlockadeProfile& profile = g_profileOfPlayer1;
  BlockadeEntry* e = profile.entries;
  e[0] = {0, 1};
  e[25] = {0, 0};  // nothing faces it
  std::int32_t run = 0, thick = 0, acc = 0, longest = 0, sum = 0, counter = 0;
  for (std::int32_t q = 1; q <= 24; ++q) {
    const std::int32_t n = b[q];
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

// Any owner other than 1 gets player 2's profile. The reference shows whatever the latest build
// left there.
const BlockadeProfile& BlockadeProfileOf(std::int32_t owner) {
  return owner == 1 ? g_profileOfPlayer1 : g_profileOfPlayer2;
}

std::int32_t IsRace(const EngineBoard& board) {
  const Rears r = FindRears(Cells(board));
  return r.rear2 < r.rear1 ? 1 : 0;
}

std::int32_t EvaluatePosition(const EngineBoard& board, std::int32_t direction,
                              std::int32_t style) {
  const std::int8_t* b = Cells(board);
  const StyleWeights& w = Weights(style);
  const Rears r = FindRears(b);
  // Must come before the race test, because a side without checkers would also pass as having no
  // contact.
  if (r.onBoard1 == 0 || r.onBoard2 == 0) return TerminalScore(r, direction);
  Costs c;
  if (r.rear2 < r.rear1) {
    c = RaceCosts(b, r, direction, w);
  } else {
    Features f[3];
    c = ContactCosts(board, r, direction, style, w, f);
  }
  const std::int32_t own = direction > 0 ? 1 : 2;
  // Costs count against their side, so the opponent's minus the mover's is positive when the side
  // named by direction stands better.
  return std::clamp(c.cost[3 - own] - c.cost[own], -kMaxScore, kMaxScore);
}

std::int32_t WinChanceFromDifference(std::int32_t difference) {
  // A difference of 0 gives 50, 130 gives 75 and -130 gives 25. The fraction never reaches 50, so
  // the result stays within 1 to 99.
  return 50 + (50 * difference) / (std::abs(difference) + 130);
}

// Uses the same costs as EvaluatePosition, adjusted for prospects and checkers left. Finished
// games get no special value here, so both sides should still have checkers.
std::int32_t EvaluateWinChance(const EngineBoard& board, std::int32_t direction,
                               std::int32_t style) {
  const std::int8_t* b = Cells(board);
  const StyleWeights& w = Weights(style);
  const Rears r = FindRears(b);
  Costs c;
  if (r.rear2 < r.rear1) {
    c = RaceCosts(b, r, direction, w);
  } else {
    Features f[3];
    c = ContactCosts(board, r, direction, style, w, f);
    // Player 2 is nearly free of blockade and risk and still holds more than three points ahead of
    // player 1, so player 1 pays extra, and much more if itself heavily blocked with all 15
    // checkers.
    if (f[2].blockade < 5 && f[2].risk < 70 && f[2].pointsAhead > 3 && r.rear1 < r.rear2 - 5) {
      c.cost[1] += 10;
      if (f[1].blockade > 110 && f[1].count == 15) c.cost[1] += 100;
    }
    if (f[1].blockade < 5 && f[1].risk < 70 && f[1].pointsAhead > 3 && r.rear2 > r.rear1 + 5) {
      c.cost[2] += 10;
      if (f[2].blockade > 110 && f[2].count == 15) c.cost[2] += 100;
    }
  }
  const std::int32_t own = direction > 0 ? 1 : 2;
  const std::int32_t opp = 3 - own;
  // The side with more checkers left pays for the difference: 8 against 5 looks up entry 3. On a
  // tie the side named by direction pays entry 0. In a race the counts may already include the
  // two-checker credit.
  if (c.count[opp] > c.count[own]) {
    c.cost[opp] += Lookup(BearOffCountBonus, c.count[opp] - c.count[own]);
  } else {
    c.cost[own] += Lookup(BearOffCountBonus, c.count[own] - c.count[opp]);
    if (c.count[opp] < 3) c.cost[own] += 30;
  }
  return WinChanceFromDifference(c.cost[opp] - c.cost[own]);
}

}  // namespace evaluation_reference
