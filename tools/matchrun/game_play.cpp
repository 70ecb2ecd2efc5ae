/*
 * Plays one game as a loop of turns in which the seat on roll may double, rolls, moves and then
 * hands over a mirrored board. The position is kept from the mover's side, so the same calls serve
 * both seats. The caller's dice stream is advanced in place, while the engine's generator is
 * seeded afresh for each game. A game ends by a passed double, a result on the board, a move that
 * doesn't fit, or the turn limit.
 */
#include "tools/matchrun/game_play.h"

#include <algorithm>

#include "engine/engine.h"
#include "platform/crt/crt.h"
#include "tools/matchrun/position.h"

namespace matchrun {
namespace {

constexpr int kMaxTurns = 2000;  // far beyond any real game; guards a broken player

struct Cube {
  int value = 1;
  int owner = -1;  // -1 centred, else the seat that may double
};

// At 4 points in a match to 7 a seat is 3 away.
int AwayOf(const CubeState& cs, int seat) { return cs.matchLength - cs.score[seat]; }

bool MayDouble(const CubeState& cs, const Cube& cube, int seat) {
  if (!cs.enabled || cs.crawford || cube.value >= 64) return false;
  if (cube.owner != -1 && cube.owner != seat) return false;
  return true;
}

}  // namespace

GameOutcome PlayGame(const SeatedPlayer players[2], DiceStream& dice, std::uint32_t engineSeed,
                     const CubeState& cs, const TurnObserver& observer) {
  crt::srand(engineSeed);
  GameOutcome out;
  Cube cube;

  // Opening roll: one die each until they differ; the higher starts with both.
  int a = 0, b = 0;
  do {
    a = dice.Next();
    b = dice.Next();
  } while (a == b);
  // Equal dice were rolled again, so one seat is strictly higher. Rolls of 5 and 2 let seat 0
  // start with d0 2 and d1 5.
  int seat = a > b ? 0 : 1;
  int d0 = std::min(a, b), d1 = std::max(a, b);
  bool opening = true;

  BoardPoints bp = StartPosition();  // seen from the seat on roll
  for (int turn = 0; turn < kMaxTurns; ++turn) {
    if (!opening) {
      if (MayDouble(cs, cube, seat) &&
          DoubleFor(players[seat], bp, AwayOf(cs, seat), AwayOf(cs, 1 - seat), cube.value)) {
        const int taker = 1 - seat;
        // The taker judges the board from its own side, so the position is mirrored and the two
        // away scores change places.
        if (TakeFor(players[taker], Mirror(bp), AwayOf(cs, taker), AwayOf(cs, seat), cube.value)) {
          cube.value *= 2;
          cube.owner = taker;
        } else {
          out.winner = seat;
          out.passed = true;
          out.cube = cube.value;
          // A pass costs the value before the double: refusing to go from 2 to 4 gives up 2
          // points. The result stays 0.
          out.points = cube.value;
          out.turns = turn;
          return out;
        }
      }
      d0 = dice.Next();
      d1 = dice.Next();
      if (d0 > d1) std::swap(d0, d1);
    }
    opening = false;

    const ChosenMove move = ChooseMoveFor(players[seat], bp, d0, d1);
    TurnInfo info{seat, bp, d0, d1, move, bp};
    if (!ApplyMove(info.after, move)) {
      out.illegal = true;
      out.turns = turn + 1;
      return out;
    }
    if (observer) observer(info);
    bp = info.after;

    // This must come before the mirroring, while seat and board still belong to the mover.
    const int result = GetGameResult(bp);
    if (result != ResultNone) {
      out.winner = seat;
      out.result = result;
      out.cube = cube.value;
      // A gammon with the cube on 4 scores 2 * 4 = 8.
      out.points = result * cube.value;
      out.turns = turn + 1;
      return out;
    }
    bp = Mirror(bp);
    seat = 1 - seat;
  }
  out.illegal = true;  // a game that never ends is a broken player
  out.turns = kMaxTurns;
  return out;
}

}  // namespace matchrun
