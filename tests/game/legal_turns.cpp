/*
 * Works out the legal turns of a roll with the engine's move generator and finds a way to enter
 * such a turn by dragging. ListTurns turns the game's position and dice into the engine's form and
 * adds the playable count and forced die. EnterableOrder tries the steps of one turn on a scratch
 * game, which CopyPlayState resets before each attempt. StateOf collects the values that tests
 * compare.
 */
#include "tests/game/legal_turns.h"

#include <algorithm>
#include <memory>

namespace gametest {

// The engine's target may lie well past the edge: 27 becomes player 1's tray 26, and -3 player 2's
// tray -1.
int ToFixturePoint(int player, int to) {
  if (to > 24 || to < 1) return player == 1 ? 26 : -1;
  return to;
}

LegalTurns ListTurns(const CBackGammonGame& game, int player, int face0, int face1) {
  BoardPoints points;
  game.GetEnginePosition(points);
  EngineBoard board;
  BoardFromPoints(points, board);
  EngineDice dice{};
  if (face0 == face1) {
    dice = {{static_cast<std::int8_t>(face0), static_cast<std::int8_t>(face0),
             static_cast<std::int8_t>(face0), static_cast<std::int8_t>(face0)}};
  } else {
    dice = {{static_cast<std::int8_t>(std::min(face0, face1)),
             static_cast<std::int8_t>(std::max(face0, face1)), 0, 0}};
  }
  auto list = std::make_unique<MoveList>();
  list->count = 0;
  list->maxSteps = 0;
  LegalTurns legal;
  if (ListLegalMoves(board, *list, player == 1 ? 1 : -1, dice) == 0) return legal;
  const int larger = std::max(face0, face1);
  bool largerPlayable = false;
  // If just one die of the roll can be played, it must be the larger where possible: with 6-4 and
  // either one playable, only turns with the 6 stay and forced becomes 6.
  if (list->maxSteps == 1 && face0 != face1) {
    for (int i = 0; i < list->count; ++i) largerPlayable |= list->candidates[i].steps[0].die == larger;
  }
  for (int i = 0; i < list->count; ++i) {
    if (largerPlayable && list->candidates[i].steps[0].die != larger) continue;
    legal.turns.push_back(list->candidates[i]);
  }
  legal.playable = list->maxSteps;
  if (face0 != face1 && legal.playable == 1) legal.forced = legal.turns.front().steps[0].die;
  if (face0 == face1 && legal.playable < 4 && legal.playable > 0) legal.forced = face0;
  return legal;
}

EntryState StateOf(CBackGammonGame& g) {
  EntryState s{};
  s.board = g.m_board;
  s.face0 = g.m_die[0].m_nFace;
  s.face1 = g.m_die[1].m_nFace;
  for (int v = 1; v <= 6; ++v) s.unused[v] = g.m_match.m_diceRoll.CountUnused(v);
  s.used = g.m_match.m_diceRoll.m_nUsed;
  s.player = g.m_match.m_diceRoll.m_nPlayer;
  s.logMove = g.m_moveLog.curMove;
  s.cubeValue = g.m_match.m_nCubeValue;
  return s;
}

void CopyPlayState(const CBackGammonGame& from, CBackGammonGame& to) {
  to.m_board = from.m_board;
  to.m_match.m_diceRoll = from.m_match.m_diceRoll;
  for (int i = 0; i < 2; ++i) {
    to.m_die[i].m_nFace = from.m_die[i].m_nFace;
    to.m_die[i].m_nOwner = from.m_die[i].m_nOwner;
  }
  for (int p = 0; p < 3; ++p) to.m_match.m_nPlayerKind[p] = from.m_match.m_nPlayerKind[p];
  to.m_bFreeGame = from.m_bFreeGame;
}

std::vector<MoveStep> EnterableOrder(const CBackGammonGame& game, const MoveCandidate& turn,
                                     GameFixture& scratch) {
  std::vector<int> order(turn.stepCount);
  // next_permutation visits every order only when it starts from the sorted one.
  for (int i = 0; i < turn.stepCount; ++i) order[i] = i;
  const int player = game.m_match.m_diceRoll.m_nPlayer;
  do {
    // A failed attempt may leave earlier drags on the scratch board, so each order starts from a
    // new copy.
    CopyPlayState(game, scratch.game());
    bool all = true;
    for (int i : order) {
      const MoveStep& s = turn.steps[i];
      if (!scratch.DragPoints(s.from, ToFixturePoint(player, s.to))) {
        all = false;
        break;
      }
    }
    if (all) {
      std::vector<MoveStep> steps;
      for (int i : order) steps.push_back(turn.steps[i]);
      return steps;
    }
  } while (std::next_permutation(order.begin(), order.end()));
  return {};
}

}  // namespace gametest
