/*
 * Runs a real game object under a virtual clock, so dice timers and rolls repeat exactly. A test
 * usually picks the dice with NextRollShows, makes a Gesture, lets Settle run the timer out and
 * then enters the human's moves. Moves are planned on a scratch game and entered through Move on
 * the real one. State reads the game's flags and tells where the turn stands.
 */
#include "tests/game/turn_flow.h"

#include <algorithm>
#include <gtest/gtest.h>

#include "platform/core/tick_time.h"
#include "platform/crt/crt.h"
#include "platform/wnd/window_handle.h"
#include "platform/wnd/window_timers.h"
#include "tests/game/legal_turns.h"

namespace flowtest {

const char* NameOf(Flow flow) {
  switch (flow) {
    case Flow::NoGameYet: return "no game yet";
    case Flow::GameOver: return "game over";
    case Flow::OpeningRoll: return "opening roll";
    case Flow::Rolling: return "rolling";
    case Flow::HumanToRoll: return "human to roll";
    case Flow::HumanMoving: return "human moving";
    case Flow::HumanDone: return "human done";
    case Flow::ComputerToRoll: return "computer to roll";
    case Flow::ComputerMoving: return "computer moving";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

TurnFlow::TurnFlow(const Settings& settings, DWORD clockStart) {
  // The clock comes first so that whatever the game reads or starts while being built already uses
  // virtual time.
  core::StartVirtualClock(clockStart);
  // The settings must be in the host before the game is constructed, since its constructor reads
  // them.
  for (const auto& [entry, value] : settings) host.Put("GameSettings", entry, value);
  widget_ = std::make_unique<QWidget>();
  view_ = wnd::AttachWindow(widget_.get());
  game_ = std::make_unique<CBackGammonGame>(host);
  CBackGammonGame& g = *game_;
  // The view without the pictures: the board metrics and the origin of the
  // largest size, nothing drawn.
  g.m_hWndView = view_;
  g.m_nGeometryCount = FillBoardGeometry(g.m_geometry);
  g.m_ptOrigin = {40, 41};
  g.m_sprite.m_nSize = g.m_geometry[0].nCheckerSize;
  scratch_ = std::make_unique<gametest::GameFixture>();
}

TurnFlow::~TurnFlow() {
  // The game holds the view's handle, so it goes before the widget, and the clock stops last.
  game_.reset();
  widget_.reset();
  core::SetVirtualSleepListener({});
  core::StopVirtualClock();
}

void TurnFlow::SetPlayers(int mode, int kind1, int kind2) {
  game_->m_match.m_nGameMode = mode;
  game_->m_match.m_nPlayerKind[1] = kind1;
  game_->m_match.m_nPlayerKind[2] = kind2;
  // The New Game dialog gives both computers the usual engine.
  game_->m_engine[1].type = game_->m_engine[2].type = 1;
}

// The dice timer has id 1 on the view; a period of 0 means it is not set.
bool TurnFlow::TimerRunning() const { return wnd::TimerPeriod(view_, 1) != 0; }

bool TurnFlow::Settle(DWORD limitMs) {
  return wnd::RunVirtualTimersUntil([this] { return !TimerRunning(); }, limitMs);
}

// Call it directly before the roll, because any further clock movement changes the seed. If
// SeedFor gives 1000500 at time 1000000, the clock advances by 500. The animation setting is part
// of the search, so it must not change in between.
void TurnFlow::NextRollShows(int face0, int face1) {
  const DWORD now = GetTickCount();
  const DWORD seed = SeedFor(face0, face1, now, game_->m_bDiceAnimation != 0);
  core::AdvanceVirtualClock(seed - now);
}

void TurnFlow::Gesture() {
  CBackGammonGame& g = *game_;
  if (g.m_match.m_bGameOver) return;
  const int p = g.m_match.m_diceRoll.m_nPlayer;
  // The range is checked before the lookup, because the roll may name neither player, as before
  // the opening roll.
  const bool human = (p == 1 || p == 2) && g.m_match.m_nPlayerKind[p] == 1;
  if (!human && !g.m_bOpeningRoll) return;
  if (g.m_match.m_diceRoll.m_bRollPending) {
    g.RollDice();
  } else {
    g.EndTurn();
  }
}

bool TurnFlow::Move(int fromPoint, int toPoint) { return gametest::DragCheckerPoints(*game_, fromPoint, toPoint); }

// Needs landed dice, as it reads the faces from the die sprites. It plans from both full faces and
// ignores dice already used, so it suits the start of a turn; FinishHumanTurn serves a turn under
// way. The real game is not changed.
std::vector<MoveStep> TurnFlow::PlanHumanTurn(bool fewestHits) {
  CBackGammonGame& g = *game_;
  const int player = g.m_match.m_diceRoll.m_nPlayer;
  const gametest::LegalTurns legal = gametest::ListTurns(g, player, g.m_die[0].m_nFace, g.m_die[1].m_nFace);
  std::vector<const MoveCandidate*> byHits;
  for (const MoveCandidate& c : legal.turns) byHits.push_back(&c);
  const auto hits = [](const MoveCandidate* c) {
    int n = 0;
    for (int i = 0; i < c->stepCount; ++i) n += c->steps[i].kind == StepHit ? 1 : 0;
    return n;
  };
  std::stable_sort(byHits.begin(), byHits.end(),
                   [&](const MoveCandidate* a, const MoveCandidate* b) {
                     return fewestHits ? hits(a) < hits(b) : hits(a) > hits(b);
                   });
  for (const MoveCandidate* turn : byHits) {
    std::vector<MoveStep> steps = gametest::EnterableOrder(g, *turn, *scratch_);
    if (!steps.empty()) return steps;
  }
  return {};
}

bool TurnFlow::PlayHumanTurn(bool fewestHits) {
  CBackGammonGame& g = *game_;
  const int player = g.m_match.m_diceRoll.m_nPlayer;
  for (const MoveStep& s : PlanHumanTurn(fewestHits)) {
    if (!Move(s.from, gametest::ToFixturePoint(player, s.to))) return false;
    // Bearing off the last checker can end the game with dice and planned steps left.
    if (g.m_match.m_bGameOver) break;
  }
  return g.m_match.m_bGameOver || g.m_match.m_diceRoll.IsAllUsed();
}

// Tries each move on a fresh copy and makes the first accepted one for real. Four rounds cover a
// double. It returns false when dice remain but no move is accepted, or when they are still unused
// after four rounds.
bool TurnFlow::FinishHumanTurn() {
  CBackGammonGame& g = *game_;
  CDiceRoll& roll = g.m_match.m_diceRoll;
  for (int guard = 0; guard < 4 && !roll.IsAllUsed() && !g.m_match.m_bGameOver; ++guard) {
    bool moved = false;
    for (int from = 0; from <= 25 && !moved; ++from) {
      for (int to = -1; to <= 26 && !moved; ++to) {
        if (to == 0 || to == 25) continue;
        gametest::CopyPlayState(g, scratch_->game());
        if (!scratch_->DragPoints(from, to)) continue;
        moved = Move(from, to);
      }
    }
    if (!moved) return false;
  }
  return g.m_match.m_bGameOver || roll.IsAllUsed();
}

// The order of the tests matters. Tumbling dice outrank everything, and the opening roll is tested
// before the player because it belongs to neither side yet.
Flow TurnFlow::State() {
  CBackGammonGame& g = *game_;
  if (g.m_die[0].m_bRolling || g.m_die[1].m_bRolling) return Flow::Rolling;
  if (g.m_match.m_bGameOver) {
    // A new game object is also marked as over; having no checkers at all sets it apart from a
    // finished game.
    const bool empty = gametest::CountCheckers(g, 1) == 0 && gametest::CountCheckers(g, 2) == 0;
    return empty ? Flow::NoGameYet : Flow::GameOver;
  }
  if (g.m_bOpeningRoll) return Flow::OpeningRoll;
  CDiceRoll& roll = g.m_match.m_diceRoll;
  const int p = roll.m_nPlayer;
  const bool human = (p == 1 || p == 2) && g.m_match.m_nPlayerKind[p] == 1;
  if (roll.m_bRollPending) return human ? Flow::HumanToRoll : Flow::ComputerToRoll;
  if (!roll.IsAllUsed()) return human ? Flow::HumanMoving : Flow::ComputerMoving;
  // There is no separate state for a computer that has used all its dice, so it also reads as
  // ComputerMoving.
  return human ? Flow::HumanDone : Flow::ComputerMoving;
}

}  // namespace flowtest
