/*
 * Works out the legal turns of a roll breadth first: one level of positions per die played,
 * duplicates merged, until no further step exists. The last level that isn't empty gives the
 * longest turns; the larger-die rule thins it, and a walk back over the levels marks the steps
 * that lead to what is left. The step rules are written once, for player 1, and player 2's boards
 * are turned round on the way in and out. LegalTurns keeps its levels in static vectors, so two
 * calls must not overlap.
 */
#include "tests/engine/rules_oracle.h"

#include <algorithm>
#include <cstring>

namespace oracle {

// The key is zeroed first because the board fills only 26 of its 32 bytes and comparisons read
// them all.
Key Pack(const Board& board) {
  Key key{};
  std::memcpy(key.w, board.data(), 26);
  return key;
}

namespace {

// Everything below is from player 1's point of view; player 2's positions
// are turned round first.
Board TurnRound(const Board& board) {
  // Swaps the ends and the signs, so applying it twice gives the board back.
  Board out{};
  for (int i = 0; i < 26; ++i) out[i] = static_cast<std::int8_t>(-board[25 - i]);
  return out;
}

bool AllHome(const Board& b) {
  for (int i = 0; i <= 18; ++i)
    if (b[i] > 0) return false;
  return true;
}

// Nothing is written until the checks that can refuse the step have passed. A hit goes to slot 25
// as a negative count: a 3 from point 5 onto a lone -1 on point 8 leaves +1 there and lowers b[25]
// by one.
bool Step(Board& b, int from, int die) {
  if (from < 0 || from > 24 || b[from] <= 0 || die < 1 || die > 6) return false;
  if (b[0] > 0 && from != 0) return false;  // enter first
  const int to = from + die;
  if (to <= 24) {
    if (b[to] < -1) return false;  // blocked
    --b[from];
    if (b[to] == -1) {
      b[to] = 1;
      --b[25];
    } else {
      ++b[to];
    }
    return true;
  }
  if (!AllHome(b)) return false;
  // An exact 25 needs no further check. With a 6 from point 21 the target is 27, so points 19 and
  // 20 must be empty.
  if (to > 25) {
    for (int i = 19; i < from; ++i)
      if (b[i] > 0) return false;  // a checker further back must use the die
  }
  --b[from];
  return true;
}

// A position with the dice still free (sorted, 0 for none), packed.
struct Node {
  Key key;
  Board board() const {
    Board b;
    std::memcpy(b.data(), key.w, 26);
    return b;
  }
  std::array<std::int8_t, 4> left() const {
    std::array<std::int8_t, 4> l;
    std::memcpy(l.data(), reinterpret_cast<const char*>(key.w) + 26, 4);
    return l;
  }
  static Node Make(const Board& b, std::array<std::int8_t, 4> left) {
    // Sorting makes the same dice left in another order the same key.
    std::sort(left.begin(), left.end());
    Node n{};
    std::memcpy(n.key.w, b.data(), 26);
    std::memcpy(reinterpret_cast<char*>(n.key.w) + 26, left.data(), 4);
    return n;
  }
  friend bool operator<(const Node& a, const Node& b) { return a.key < b.key; }
  friend bool operator==(const Node& a, const Node& b) { return a.key == b.key; }
};

template <typename F>
void ForEachStep(const Node& node, F&& f) {
  const Board board = node.board();
  const std::array<std::int8_t, 4> left = node.left();
  for (int k = 0; k < 4; ++k) {
    const int die = left[k];
    // Equal dice are adjacent after sorting: {0, 2, 2, 2} tries the 2 only at index 1.
    if (die == 0 || (k > 0 && left[k - 1] == die)) continue;  // each value once
    std::array<std::int8_t, 4> rest = left;
    rest[k] = 0;
    for (int from = 0; from <= 24; ++from) {
      if (board[from] <= 0) continue;
      Board after = board;
      if (!Step(after, from, die)) continue;
      f(from, die, Node::Make(after, rest));
    }
  }
}

}  // namespace

bool PlayStep(Board& board, int side, int from, int die) {
  if (side == 1) return Step(board, from, die);
  Board turned = TurnRound(board);
  if (!Step(turned, 25 - from, die)) return false;
  board = TurnRound(turned);
  return true;
}

void LegalTurns(const Board& start, int side, const std::array<int, 4>& dice, TurnSet& out) {
  std::array<std::int8_t, 4> free;
  for (int k = 0; k < 4; ++k) free[k] = static_cast<std::int8_t>(dice[k]);
  const Node root = Node::Make(side == 1 ? start : TurnRound(start), free);

  // Level k: the distinct positions (with their free dice) after k steps.
  static std::vector<std::vector<Node>> levels(5);
  levels[0].assign(1, root);
  int longest = 0;
  for (int k = 1; k <= 4; ++k) {
    std::vector<Node>& next = levels[k];
    next.clear();
    for (const Node& node : levels[k - 1])
      ForEachStep(node, [&](int, int, const Node& child) { next.push_back(child); });
    if (next.empty()) break;
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    longest = k;
  }

  out.maxDice = longest;
  out.finals.clear();
  std::memset(out.steps, 0, sizeof out.steps);
  // Without a legal step, finals stays empty rather than holding the start.
  if (longest == 0) return;

  static std::vector<Node> good;
  static std::vector<Node> goodHere;
  good = levels[longest];
  // One die of a non-double: the larger one when it can be played.
  const bool twoDifferent = dice[0] != dice[1] && dice[0] != 0 && dice[1] != 0;
  if (longest == 1 && twoDifferent) {
    const int larger = std::max(dice[0], dice[1]);
    goodHere.clear();
    for (const Node& n : good) {
      const auto l = n.left();
      // A larger die no longer among those left was the one played.
      if (std::find(l.begin(), l.end(), larger) == l.end()) goodHere.push_back(n);
    }
    if (!goodHere.empty()) good.swap(goodHere);
  }
  for (const Node& n : good) out.finals.push_back(Pack(side == 1 ? n.board() : TurnRound(n.board())));
  // Turning boards round changes their key order, so they are sorted again.
  std::sort(out.finals.begin(), out.finals.end());
  out.finals.erase(std::unique(out.finals.begin(), out.finals.end()), out.finals.end());

  // Steps on some path to a kept final, walking back level by level.
  for (int k = longest - 1; k >= 0; --k) {
    goodHere.clear();
    for (const Node& node : levels[k]) {
      bool leads = false;
      ForEachStep(node, [&](int from, int die, const Node& child) {
        // The dice left are part of the key, so a position reached with the wrong die doesn't
        // match.
        if (!std::binary_search(good.begin(), good.end(), child)) return;
        leads = true;
        if (side == 1)
          out.steps[from][from + die + 6] = true;
        else
          out.steps[25 - from][25 - from - die + 6] = true;
      });
      if (leads) goodHere.push_back(node);
    }
    good.swap(goodHere);  // stays sorted: the levels are sorted
  }
}

}  // namespace oracle
