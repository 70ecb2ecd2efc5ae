/*
 * Builds, flips, changes and compares boards of 26 slots. Owner 1 moves upwards and enters from
 * slot 0, while slot 25 collects the opponent's hit checkers; mirroring swaps these two roles.
 */
#include "tools/matchrun/position.h"

namespace matchrun {

BoardPoints StartPosition() {
  BoardPoints bp{};
  auto put = [&](int index, int owner, int count) { bp.points[index] = {owner, count}; };
  put(1, 1, 2);
  put(12, 1, 5);
  put(17, 1, 3);
  put(19, 1, 5);
  put(24, 2, 2);
  put(13, 2, 5);
  put(8, 2, 3);
  put(6, 2, 5);
  return bp;
}

// Slot i goes to 25 - i and the owners swap, so owner 1's point 19 becomes owner 2's point 6.
// Mirroring twice restores the board.
BoardPoints Mirror(const BoardPoints& bp) {
  BoardPoints out{};
  for (int i = 0; i < 26; ++i) {
    PointEntry e = bp.points[i];
    if (e.owner == 1) {
      e.owner = 2;
    } else if (e.owner == 2) {
      e.owner = 1;
    }
    out.points[25 - i] = e;
  }
  return out;
}

int CheckersOnBoard(const BoardPoints& bp, int owner) {
  int n = 0;
  for (const PointEntry& e : bp.points) {
    if (e.owner == owner) n += e.count;
  }
  return n;
}

// Works in place, so a false return can leave earlier steps already played.
bool ApplyMove(BoardPoints& bp, const ChosenMove& move) {
  for (const ChosenStep& s : move.steps) {
    if (s.kind == 0) break;
    if (s.from < 0 || s.from > 24) return false;
    PointEntry& src = bp.points[s.from];
    if (src.owner != 1 || src.count <= 0) return false;
    if (--src.count == 0) src.owner = 0;
    if (s.to > 24) continue;  // borne off
    if (s.to < 1) return false;
    PointEntry& dst = bp.points[s.to];
    // A lone opposing checker is hit and goes to slot 25, which is slot 0 after mirroring.
    if (dst.owner == 2) {
      if (dst.count != 1) return false;
      PointEntry& bar = bp.points[25];
      bar.owner = 2;
      ++bar.count;
      dst = {0, 0};
    }
    dst.owner = 1;
    ++dst.count;
  }
  return true;
}

bool SamePosition(const BoardPoints& a, const BoardPoints& b) {
  for (int i = 0; i < 26; ++i) {
    if (a.points[i].count != b.points[i].count) return false;
    // The owner of an empty slot is ignored.
    if (a.points[i].count != 0 && a.points[i].owner != b.points[i].owner) return false;
  }
  return true;
}

}  // namespace matchrun
