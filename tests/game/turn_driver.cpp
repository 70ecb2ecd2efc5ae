/*
 * Drives a GameFixture through complete turns and gathers failures as text instead of asserting.
 * PlayTurn throws the dice, gets the legal turns from ListTurns, sets the roll and then either
 * drags checkers for a human or edits the grid for a computer. EndTurn passes the dice on, unless
 * the game was won. Human orders are first tried on a scratch game, so a refused order leaves the
 * real one alone. Whenever the history moves to a new entry, a snapshot is kept under that entry's
 * index.
 */
#include "tests/game/turn_driver.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/crt/crt.h"

namespace gametest {

namespace {

// Targets outside 1 to 24 mean bearing off, which the fixture writes as 26 for player 1 and -1 for
// player 2.
int ToFixturePoint(int player, int to) {
  if (to > 24 || to < 1) return player == 1 ? 26 : -1;
  return to;
}

int HitsOf(const MoveCandidate& c) {
  int hits = 0;
  for (int i = 0; i < c.stepCount; ++i) hits += c.steps[i].kind == StepHit ? 1 : 0;
  return hits;
}

}  // namespace

// Builds the engine's board from the grid and returns the turns that may be played. With no legal
// move the result stays empty, with playable and forced both 0.
LegalTurns ListTurns(const CBackGammonGame& game, int player, int face0, int face1) {
  BoardPoints points;
  game.GetEnginePosition(points);
  EngineBoard board;
  BoardFromPoints(points, board);
  EngineDice dice{};
  // A double is four equal dice; other rolls go in ascending order with zeros behind, so 6 and 3
  // become 3, 6, 0, 0.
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
  // When just one of two different dice can be played, the larger has priority. With faces 6 and
  // 3, a candidate whose step uses die 6 drops those using 3; without one, all stay.
  if (list->maxSteps == 1 && face0 != face1) {
    for (int i = 0; i < list->count; ++i) largerPlayable |= list->candidates[i].steps[0].die == larger;
  }
  for (int i = 0; i < list->count; ++i) {
    if (largerPlayable && list->candidates[i].steps[0].die != larger) continue;
    legal.turns.push_back(list->candidates[i]);
  }
  legal.playable = list->maxSteps;
  // Names the die that must be used when the roll cannot be played in full. A double 4 with two
  // playable steps gives playable 2 and forced 4.
  if (face0 != face1 && legal.playable == 1) legal.forced = legal.turns.front().steps[0].die;
  if (face0 == face1 && legal.playable < 4 && legal.playable > 0) legal.forced = face0;
  return legal;
}

EntryState StateOf(CBackGammonGame& g) {
  EntryState s{};
  s.board = g.m_board;
  s.face0 = g.m_die[0].m_nFace;
  s.face1 = g.m_die[1].m_nFace;
  // Index 0 stays zero from the initialiser; dice are counted under their own value.
  for (int v = 1; v <= 6; ++v) s.unused[v] = g.m_match.m_diceRoll.CountUnused(v);
  s.used = g.m_match.m_diceRoll.m_nUsed;
  s.player = g.m_match.m_diceRoll.m_nPlayer;
  s.logMove = g.m_moveLog.curMove;
  s.cubeValue = g.m_match.m_nCubeValue;
  return s;
}

// History and move log are left out, so trying moves on the copy needs neither. Assigning the roll
// brings its values but not its marker bitmaps.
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

// Starts with the engine's own order and returns the first permutation that goes through, or an
// empty vector. Four steps mean at most 24 tries. The player comes from the game's roll, so the
// roll must be set beforehand.
std::vector<MoveStep> EnterableOrder(const CBackGammonGame& game, const MoveCandidate& turn,
                                     GameFixture& scratch) {
  std::vector<int> order(turn.stepCount);
  for (int i = 0; i < turn.stepCount; ++i) order[i] = i;
  const int player = game.m_match.m_diceRoll.m_nPlayer;
  do {
    // A failed try may leave some steps made, so each permutation starts from a fresh copy.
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

void TurnDriver::CheckCheckers(const char* where) {
  for (int p = 1; p <= 2; ++p) {
    if (f_.CheckersOf(p) != 15) {
      problems_.push_back(std::string(where) + ": player " + std::to_string(p) + " has " +
                          std::to_string(f_.CheckersOf(p)) + " checkers at turn " +
                          std::to_string(turns_));
    }
  }
}

// Call it right after recording, while the game still matches the entry. An entry index used again
// after a take back overwrites its earlier snapshot.
void TurnDriver::NoteEntry() {
  CBackGammonGame& g = f_.game();
  const int e = g.m_history.m_nCurrent;
  if (!g.m_history.IsStopped()) expected_[e] = StateOf(g);
}

bool TurnDriver::EnterHumanTurn(const LegalTurns& legal) {
  CBackGammonGame& g = f_.game();
  // The turn that hits most, the first of them, entered in an order the
  // board accepts.
  std::vector<const MoveCandidate*> byHits;
  for (const MoveCandidate& c : legal.turns) byHits.push_back(&c);
  // The stable sort keeps the engine's order among turns with equal hits, which makes the choice
  // repeatable.
  std::stable_sort(byHits.begin(), byHits.end(),
                   [](const MoveCandidate* a, const MoveCandidate* b) { return HitsOf(*a) > HitsOf(*b); });
  for (const MoveCandidate* turn : byHits) {
    const std::vector<MoveStep> steps = EnterableOrder(g, *turn, *scratch_);
    if (steps.empty()) continue;
    const int player = g.m_match.m_diceRoll.m_nPlayer;
    for (const MoveStep& s : steps) {
      if (!f_.DragPoints(s.from, ToFixturePoint(player, s.to))) {
        problems_.push_back("a step entered on the copy was refused at turn " + std::to_string(turns_));
        return false;
      }
      CheckCheckers("after a human move");
      const int before = g.m_history.m_nCurrent;
      g.RecordHumanMove(legal.playable, legal.forced);
      // Recording does not have to open a new entry, so the snapshot is taken only when the
      // current index moved.
      if (g.m_history.m_nCurrent != before) NoteEntry();
    }
    if (!g.m_match.m_diceRoll.IsAllUsed()) {
      problems_.push_back("dice left after a whole turn at turn " + std::to_string(turns_));
    }
    return true;
  }
  problems_.push_back("no legal turn could be entered at turn " + std::to_string(turns_));
  return false;
}

// Works on the grid cells directly, without the drag rules, so the turn must come from ListTurns
// for the current position.
void TurnDriver::PlayComputerTurn(const MoveCandidate& turn) {
  CBackGammonGame& g = f_.game();
  const int player = g.m_match.m_diceRoll.m_nPlayer;
  for (int i = 0; i < turn.stepCount; ++i) {
    const MoveStep& s = turn.steps[i];
    int fr = 0, fc = 0, tr = 0, tc = 0;
    // Points 0 and 25 are the bar, which lies in row 0 for player 1 and row 1 for player 2.
    if (s.from == 0 || s.from == 25) {
      fr = player == 1 ? 0 : 1;
      fc = kBarColumn;
    } else {
      CellOf(player, s.from, fr, fc);
    }
    CellOf(player, ToFixturePoint(player, s.to), tr, tc);
    GridCell& source = g.m_board.cells[fr][fc];
    GridCell& target = g.m_board.cells[tr][tc];
    source.count -= 1;
    int hit = 0;
    // The hit is settled before the mover arrives: the bar row needs the old owner, and the count
    // goes 1, 0, 1 rather than reaching 2.
    if (target.count == 1 && target.owner != player && tc != kTrayColumn) {
      hit = 1;
      GridCell& bar = g.m_board.cells[target.owner == 1 ? 0 : 1][kBarColumn];
      bar.count += 1;
      bar.owner = target.owner;
      target.count = 0;
    }
    target.count += 1;
    target.owner = static_cast<std::uint8_t>(player);
    const int die = player == 1 ? s.die : -s.die;
    g.m_match.m_diceRoll.UseDie(die);
    // The record takes both columns before both rows.
    g.m_moveLog.AppendStep(MoveRecord{fc, tc, fr, tr, die, hit, 1, 2, 1});
    CheckCheckers("after a computer step");
  }
}

void TurnDriver::EndTurn() {
  CBackGammonGame& g = f_.game();
  // Recorded first, while the roll still names the player who has just moved.
  g.RecordTurnEnd();
  for (auto& die : g.m_die) {
    die.SetFace(17);
    // The owner is worked out before the roll changes hands: after player 1's turn it is 3 - 1 =
    // 2, the player to come.
    die.m_nOwner = 3 - g.m_match.m_diceRoll.m_nPlayer;
  }
  g.m_match.m_diceRoll.m_nPlayer = 3 - g.m_match.m_diceRoll.m_nPlayer;
  g.m_match.m_diceRoll.m_bRollPending = 1;
  g.m_match.m_diceRoll.m_bMarkersHidden = 1;
}

// Searches sources and targets in ascending order and makes the first accepted move, at most four
// times because a double allows four. Dice left over are noted as a problem, but the turn ends
// anyway.
void TurnDriver::FinishTurnFromHere() {
  CBackGammonGame& g = f_.game();
  CDiceRoll& roll = g.m_match.m_diceRoll;
  // Kept now because EndTurn changes the player through the same roll object.
  const int player = roll.m_nPlayer;
  for (int guard = 0; guard < 4 && !roll.IsAllUsed(); ++guard) {
    bool moved = false;
    for (int from = 0; from <= 25 && !moved; ++from) {
      for (int to = -1; to <= 26 && !moved; ++to) {
        // 0 and 25 are bar points and no targets; -1 and 26 are the trays.
        if (to == 0 || to == 25) continue;
        CopyPlayState(g, scratch_->game());
        if (!scratch_->DragPoints(from, to)) continue;
        moved = f_.DragPoints(from, to);
      }
    }
    if (!moved) break;
    CheckCheckers("after a move made anew");
    const int before = g.m_history.m_nCurrent;
    g.RecordHumanMove(roll.m_nPlayable, 0);
    if (g.m_history.m_nCurrent != before) NoteEntry();
  }
  if (!roll.IsAllUsed()) problems_.push_back("the turn taken back could not be finished");
  EndTurn();
  next_player = 3 - player;
}

// The dice come from crt::rand, so the same seed and start give the same game. A roll without a
// legal move still counts as a turn and passes the dice.
bool TurnDriver::PlayTurn() {
  if (over_) return false;
  CBackGammonGame& g = f_.game();
  const int player = next_player;
  const int face0 = crt::rand() % 6 + 1;
  const int face1 = crt::rand() % 6 + 1;
  const LegalTurns legal = ListTurns(g, player, face0, face1);
  g.m_moveLog.AppendRoll(face0, face1, legal.playable);
  f_.Roll(player, face0, face1, legal.playable, legal.forced);
  const bool human = g.m_match.m_nPlayerKind[player] == 1;
  if (legal.playable > 0) {
    if (human) {
      const int before = g.m_history.m_nCurrent;
      g.RecordHumanRoll(legal.playable, legal.forced);
      if (g.m_history.m_nCurrent != before) NoteEntry();
      EnterHumanTurn(legal);
    } else {
      PlayComputerTurn(legal.turns.front());
    }
  }
  ++turns_;
  // The total includes the tray, so a difference of 0 means every checker is off. The method then
  // returns before EndTurn, and no turn end is recorded.
  if (f_.CheckersOf(player) - f_.game().m_board.cells[player == 1 ? 0 : 1][kTrayColumn].count == 0) {
    over_ = true;
    g.m_match.m_nWinner = player;
    g.m_match.m_bGameOver = 1;
    return false;
  }
  EndTurn();
  next_player = 3 - player;
  return true;
}

}  // namespace gametest
