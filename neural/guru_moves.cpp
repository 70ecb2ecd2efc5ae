/*
 * Lists the legal plays of one roll by brute force: every order of the half-moves is played out on
 * board copies, and the results are then thinned by the dice rules and a duplicate test.
 * GuruGenerateMoves picks the path for doubles or non-doubles, the Generator stores each finished
 * line of play with a kind, the filters set unwanted kinds to 0, and a last pass gathers the
 * surviving indices. All stages work in the caller's GuruMoveList, so one list serves one
 * generation at a time. X's men count negative and run down towards point 1, O's count positive
 * and run up towards 24.
 */
#include "neural/guru_moves.h"

#include <cstring>

namespace {

bool GameOver(const GuruBoard& b) { return b[kGuruXOff] == -15 || b[kGuruOOff] == 15; }

bool OnBar(int side, const GuruBoard& b) {
  return side == kGuruSideX ? b[kGuruXBar] < 0 : b[kGuruOBar] > 0;
}

// Men off plus men on the six home points must make all 15, so a man on the bar or further back
// makes this false.
bool AllHome(int side, const GuruBoard& b) {
  std::int32_t sum = 0;
  if (side == kGuruSideX) {
    sum = b[kGuruXOff];
    for (int p = 1; p <= 6; ++p) sum += b[p] < 0 ? b[p] : 0;
    return sum == -15;
  }
  sum = b[kGuruOOff];
  for (int p = 19; p <= 24; ++p) sum += b[p] > 0 ? b[p] : 0;
  return sum == 15;
}

// last is raised before the write, which is why an empty list starts at -1 and its length is last
// + 1.
void Append(int& last, GuruHalfMovePairs& pairs, int from, int to) {
  ++last;
  pairs[last][0] = from;
  pairs[last][1] = to;
}

// The half-moves of one die in the position, by the mover's status.
int HalfMovesFor(int side, const GuruBoard& b, int die, GuruHalfMovePairs& pairs) {
  // The order of the tests is the rule of play: a man on the bar must enter first, and bearing off
  // opens only once every man is home.
  int last = -1;
  if (OnBar(side, b)) {
    GuruGenBarEntries(side, b, die, last, pairs);
  } else if (AllHome(side, b)) {
    GuruGenBearOffs(side, b, die, last, pairs);
  } else {
    GuruGenPlainMoves(side, b, die, last, pairs);
  }
  return last + 1;
}

// Applies one half-move without checking it. A single enemy man on the target goes to his bar and
// the point becomes ours. Bearing off takes the plain branch, because X's off entry is never
// positive and O's never negative, so neither can look like a lone enemy.
void PlayHalfMove(int side, int from, int to, GuruBoard& b) {
  if (side == kGuruSideX) {
    if (b[to] == 1) {
      b[kGuruOBar] += 1;
      b[from] += 1;
      b[to] = -1;
    } else {
      b[from] += 1;
      b[to] -= 1;
    }
  } else {
    if (b[to] == -1) {
      b[kGuruXBar] -= 1;
      b[from] -= 1;
      b[to] = 1;
    } else {
      b[from] -= 1;
      b[to] += 1;
    }
  }
}

std::uint64_t PositionHash(const std::array<std::int8_t, 32>& position, std::int32_t kind) {
  std::uint64_t words[4];
  std::memcpy(words, position.data(), sizeof words);
  std::uint64_t h = 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(kind + 1);
  for (std::uint64_t w : words) {
    h ^= w;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  return h;
}

// A set of (kind, final position) over the moves of one list.
class PositionSet {
 public:
  // The slots belong to the list, so a new set on the same list wipes the previous one. Kinds of
  // inserted moves must stay unchanged while the set is in use, since Find compares them.
  PositionSet(GuruMoveList& list) : list_(list) {
    // The table grows until it has at least twice as many slots as moves, so probing always meets
    // an empty slot. 100 moves give 256 slots; the full 50625 give 131072, exactly the size of
    // hashSlots.
    mask_ = 63;
    while (mask_ + 1 < 2 * static_cast<std::uint32_t>(list.generated)) mask_ = 2 * mask_ + 1;
    for (std::uint32_t s = 0; s <= mask_; ++s) list_.hashSlots[s] = -1;
  }

  // Adds move m; false when a move of the same kind and position is there.
  bool Insert(int m) {
    std::uint32_t s = Find(m);
    if (list_.hashSlots[s] >= 0) return false;
    list_.hashSlots[s] = m;
    return true;
  }

  bool Contains(int m) const { return list_.hashSlots[Find(m)] >= 0; }

 private:
  // Linear probing: returns the slot of an equal move, or the empty slot where m would go. The
  // hash only picks the start; equality is decided on kind and the whole position.
  std::uint32_t Find(int m) const {
    std::uint32_t s = static_cast<std::uint32_t>(PositionHash(list_.finalPosition[m], list_.kind[m])) & mask_;
    for (;;) {
      const int other = list_.hashSlots[s];
      if (other < 0) return s;
      if (list_.kind[other] == list_.kind[m] &&
          list_.finalPosition[other] == list_.finalPosition[m]) {
        return s;
      }
      s = (s + 1) & mask_;
    }
  }

  GuruMoveList& list_;
  std::uint32_t mask_;
};

class Generator {
 public:
  Generator(int side, GuruMoveList& list) : side_(side), list_(list) { list_.generated = 0; }

  void Store(const GuruMove& path, int halfMoves, int kind, const GuruBoard& final) {
    // A full list drops further moves silently.
    if (list_.generated >= kGuruMoveCapacity) return;
    const int m = list_.generated++;
    GuruMove& stored = list_.halfMoves[m];
    stored.fill(kGuruUnusedHalfMove);
    for (int k = 0; k < 2 * halfMoves; ++k) stored[k] = path[k];
    list_.kind[m] = kind;
    auto& position = list_.finalPosition[m];
    for (int i = 0; i < kGuruBoardSize; ++i) position[i] = static_cast<std::int8_t>(final[i]);
    // The hash and the comparison read all 32 bytes, so leftovers from an earlier generation would
    // make equal positions differ.
    for (int i = kGuruBoardSize; i < 32; ++i) position[i] = 0;
  }

  // Stores the lo-first moves as 0..lastLo and the hi-first ones as lastLo + 1..lastHi; the filter
  // relies on this split. A die with no first half-move leaves its index at -1.
  void NonDouble(const GuruBoard& board, int lo, int hi, int& lastLo, int& lastHi) {
    GuruHalfMovePairs firstLo, firstHi;
    const int nLo = HalfMovesFor(side_, board, lo, firstLo);
    const int nHi = HalfMovesFor(side_, board, hi, firstHi);
    lastLo = -1;
    lastHi = -1;
    for (int f = 0; f < nLo; ++f) Expand(board, firstLo[f], hi);
    if (nLo > 0) lastLo = list_.generated - 1;
    for (int f = 0; f < nHi; ++f) Expand(board, firstHi[f], lo);
    if (nHi > 0) lastHi = list_.generated - 1;
  }

  void Double(const GuruBoard& board, int die) {
    die_ = die;
    GuruMove path;
    path.fill(kGuruUnusedHalfMove);
    Deeper(board, 0, path);
  }

 private:
  // One first half-move of a non-double, then the other die.
  void Expand(const GuruBoard& board, const std::array<std::int32_t, 2>& first, int otherDie) {
    GuruMove path;
    path.fill(kGuruUnusedHalfMove);
    path[0] = first[0];
    path[1] = first[1];
    GuruBoard after = board;
    PlayHalfMove(side_, first[0], first[1], after);
    // A finished game ends the line at once, even with a die unplayed; the extra 1000 shields such
    // a move from the rules on using both dice.
    if (GameOver(after)) {
      Store(path, 1, 1001, after);
      return;
    }
    GuruHalfMovePairs second;
    const int n = HalfMovesFor(side_, after, otherDie, second);
    if (n == 0) {
      Store(path, 1, 1, after);
      return;
    }
    for (int s = 0; s < n; ++s) {
      GuruBoard end = after;
      PlayHalfMove(side_, second[s][0], second[s][1], end);
      path[2] = second[s][0];
      path[3] = second[s][1];
      Store(path, 2, GameOver(end) ? 1002 : 2, end);
    }
  }

  // Every order of the half-moves of a double, depth first; `played` half-moves
  // led to board, which is not finished.
  void Deeper(const GuruBoard& board, int played, GuruMove& path) {
    GuruHalfMovePairs pairs;
    const int n = HalfMovesFor(side_, board, die_, pairs);
    if (n == 0) {
      // With nothing played there is no move to store, so a fully blocked double leaves the list
      // empty.
      if (played > 0) Store(path, played, played, board);
      return;
    }
    for (int k = 0; k < n; ++k) {
      GuruBoard after = board;
      PlayHalfMove(side_, pairs[k][0], pairs[k][1], after);
      path[2 * played] = pairs[k][0];
      path[2 * played + 1] = pairs[k][1];
      if (GameOver(after)) {
        Store(path, played + 1, 1000 + played + 1, after);
      } else if (played + 1 == 4) {
        Store(path, 4, 4, after);
      } else {
        Deeper(after, played + 1, path);
      }
    }
    // path is shared by the whole recursion; each level overwrites only its own pair and hands it
    // back unused.
    path[2 * played] = kGuruUnusedHalfMove;
    path[2 * played + 1] = kGuruUnusedHalfMove;
  }

  int side_;
  int die_ = 0;
  GuruMoveList& list_;
};

// Applies the rules for two different dice, then removes results reached in both orders. With 3-1,
// playing 8 to 5 and 6 to 5 gives the same position whichever die goes first.
void FilterNonDouble(GuruMoveList& list, int lastLo, int lastHi) {
  const int n = list.generated;
  bool anyTwo = false;
  for (int m = 0; m < n; ++m) anyTwo = anyTwo || list.kind[m] == 2;
  // No move of kind 2 and a playable higher die: single half-moves with the lower die are dropped.
  if (!anyTwo && lastHi > lastLo) {
    for (int m = 0; m <= lastLo; ++m) {
      if (list.kind[m] == 1) list.kind[m] = 0;
    }
  } else if (anyTwo) {
    for (int m = 0; m < n; ++m) {
      if (list.kind[m] == 1) list.kind[m] = 0;
    }
  }
  if (lastLo >= 0 && lastHi > lastLo) {
    // A lo-first move gives way to a hi-first move of the same kind and result.
    PositionSet hiFirst(list);
    for (int m = lastLo + 1; m <= lastHi; ++m) {
      if (list.kind[m] == 2 || list.kind[m] == 1002) hiFirst.Insert(m);
    }
    for (int m = 0; m <= lastLo; ++m) {
      if ((list.kind[m] == 2 || list.kind[m] == 1002) && hiFirst.Contains(m)) list.kind[m] = 0;
    }
  }
}

// Keeps only the longest unfinished moves, as a double must be played as far as it goes; moves
// that end the game stay at any length.
void FilterDouble(GuruMoveList& list) {
  const int n = list.generated;
  int longest = 0;
  for (int m = 0; m < n; ++m) {
    if (list.kind[m] < 1000 && list.kind[m] > longest) longest = list.kind[m];
  }
  for (int m = 0; m < n; ++m) {
    if (list.kind[m] < 1000 && list.kind[m] < longest) list.kind[m] = 0;
  }
  // Of the moves with the same kind and result only the last one stays.
  PositionSet seen(list);
  // Walking backwards lets the last of several equals enter the set first. Single half-moves skip
  // the test, since each starts from a different place and so gives a different position.
  for (int m = n - 1; m >= 0; --m) {
    const int kind = list.kind[m];
    const int halfMoves = kind > 1000 ? kind - 1000 : kind;
    if (halfMoves >= 2 && !seen.Insert(m)) list.kind[m] = 0;
  }
}

}  // namespace

void GuruGetGameStatus(const GuruBoard& b, GuruGameStatus& status) {
  status.bar[kGuruSideX] = b[kGuruXBar];
  status.bar[kGuruSideO] = b[kGuruOBar];
  status.allHome[kGuruSideX] = AllHome(kGuruSideX, b) ? 1 : 0;
  status.allHome[kGuruSideO] = AllHome(kGuruSideO, b) ? 1 : 0;
  status.winType[kGuruSideX] = 0;
  status.winType[kGuruSideO] = 0;
  status.notOver = 1;
  if (b[kGuruXOff] == -15) {
    bool oBehind = b[kGuruOBar] > 0;
    for (int p = 1; p <= 6; ++p) oBehind = oBehind || b[p] > 0;
    // A loser with a man off loses a single game; with none off, a man on the bar or in the
    // winner's home makes it a backgammon, otherwise a gammon.
    status.winType[kGuruSideX] = b[kGuruOOff] > 0 ? 1 : (oBehind ? 3 : 2);
    status.notOver = 0;
  } else if (b[kGuruOOff] == 15) {
    bool xBehind = b[kGuruXBar] < 0;
    for (int p = 19; p <= 24; ++p) xBehind = xBehind || b[p] < 0;
    status.winType[kGuruSideO] = b[kGuruXOff] < 0 ? 1 : (xBehind ? 3 : 2);
    status.notOver = 0;
  }
}

// Each side enters in the other's home: with a 3, X lands on 22 and O on 3. Two or more enemy men
// there block the entry, leaving the list unchanged.
void GuruGenBarEntries(int side, const GuruBoard& b, int die, int& last, GuruHalfMovePairs& pairs) {
  if (side == kGuruSideX) {
    if (b[25 - die] < 2) Append(last, pairs, kGuruXBar, 25 - die);
  } else {
    if (b[die] > -2) Append(last, pairs, kGuruOBar, die);
  }
}

void GuruGenPlainMoves(int side, const GuruBoard& b, int die, int& last, GuruHalfMovePairs& pairs) {
  if (side == kGuruSideX) {
    // The lower bound keeps the target at point 1 or above, so a man never leaves the board here.
    for (int p = 24; p >= die + 1; --p) {
      if (b[p] < 0 && b[p - die] < 2) Append(last, pairs, p, p - die);
    }
  } else {
    for (int p = 1; p <= 24 - die; ++p) {
      if (b[p] > 0 && b[p + die] > -2) Append(last, pairs, p, p + die);
    }
  }
}

// Expects every man of the side to be home.
void GuruGenBearOffs(int side, const GuruBoard& b, int die, int& last, GuruHalfMovePairs& pairs) {
  if (side == kGuruSideX) {
    int h = 0;
    for (int p = 6; p >= 1 && h == 0; --p) h = b[p] < 0 ? p : 0;
    if (h == 0) return;  // every man is off: nothing to move
    // A die that reaches or passes the rearmost man takes that man off: with a 5 and the highest
    // man on 3, the man on 3 goes. No move inside the board exists then.
    if (h <= die) {
      Append(last, pairs, h, kGuruXOff);
      return;
    }
    for (int p = h; p >= die + 1; --p) {
      if (b[p] < 0 && b[p - die] < 2) Append(last, pairs, p, p - die);
    }
    if (b[die] < 0) Append(last, pairs, die, kGuruXOff);
  } else {
    int l = 0;
    for (int p = 19; p <= 24 && l == 0; ++p) l = b[p] > 0 ? p : 0;
    if (l == 0) return;
    if (l >= 25 - die) {
      Append(last, pairs, l, kGuruOOff);
      return;
    }
    for (int p = l; p <= 24 - die; ++p) {
      if (b[p] > 0 && b[p + die] > -2) Append(last, pairs, p, p + die);
    }
    if (b[25 - die] > 0) Append(last, pairs, 25 - die, kGuruOOff);
  }
}

// Plays the first n pairs in order and trusts them to be legal; a later pair may move a man placed
// by an earlier one.
void GuruMakeMove(int n, int side, const GuruMove& halfMoves, GuruBoard& board) {
  for (int k = 0; k < n; ++k) PlayHalfMove(side, halfMoves[2 * k], halfMoves[2 * k + 1], board);
}

void GuruMakeMoveOnCopy(int n, int side, const GuruBoard& source, const GuruMove& halfMoves,
                        GuruBoard& target) {
  target = source;
  GuruMakeMove(n, side, halfMoves, target);
}

void GuruGenerateMoves(int side, const GuruBoard& board, int die1, int die2, GuruMoveList& list,
                       int& count) {
  const int lo = die1 < die2 ? die1 : die2;
  const int hi = die1 < die2 ? die2 : die1;
  // Constructing the generator empties the list, so even a rejected roll or side leaves no old
  // moves behind.
  Generator generator(side, list);
  if (lo < 1 || hi > 6 || (side != kGuruSideX && side != kGuruSideO)) {
    count = -1;
    return;
  }
  if (lo == hi) {
    generator.Double(board, lo);
    FilterDouble(list);
  } else {
    int lastLo = -1, lastHi = -1;
    generator.NonDouble(board, lo, hi, lastLo, lastHi);
    FilterNonDouble(list, lastLo, lastHi);
  }
  int kept = 0;
  for (int m = 0; m < list.generated; ++m) {
    if (list.kind[m] <= 0) continue;
    // Removes the end-of-game mark, leaving the plain number of half-moves that GuruMakeMove takes
    // as n.
    if (list.kind[m] > 1000) list.kind[m] -= 1000;
    list.kept[kept++] = m;
  }
  count = kept - 1;
}

// The list takes more than 2 MB, too much for many thread stacks, so it lives on the heap.
std::unique_ptr<GuruMoveList> GuruNewMoveList() { return std::make_unique<GuruMoveList>(); }
