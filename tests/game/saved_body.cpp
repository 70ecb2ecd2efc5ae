/*
 * Turns saved-game bodies into bytes and back, and plays games to chosen stages for the tests that
 * save them. FlowFor picks the players and the kind of game and begins it; Staged then drives that
 * flow through Step, which does the one thing the flow's current state calls for, until the
 * stage's condition holds. PlayOn uses the same Step on a flow handed to it and gathers problems
 * as text. The state lives in the TurnFlow and its game, so each call goes on from where the last
 * one stopped.
 */
#include "tests/game/saved_body.h"

#include <cstring>

#include "platform/core/win_user_constants.h"

namespace bodytest {

using flowtest::Flow;
using flowtest::TurnFlow;

Bytes StoreBody(const CBackGammonGame& game) {
  return testarchive::Store([&](CArchive& ar) { game.Store(ar); });
}

void LoadBody(CBackGammonGame& game, const Bytes& body) {
  testarchive::Load(body, [&](CArchive& ar) { game.Load(ar); });
}

std::int64_t ValueAt(const Bytes& b, std::size_t at, int width) {
  std::uint32_t u = 0;
  // Byte i supplies bits 8*i and up, so the bytes 2C 01 at width 2 give 0x2C + 0x100 = 300. at()
  // throws once the offset runs past the body.
  for (int i = 0; i < width; ++i) u |= static_cast<std::uint32_t>(b.at(at + i)) << (8 * i);
  // The cast brings the sign back: four FF bytes read as -1, while two FF bytes skip this line and
  // read as 65535.
  if (width == 4) return static_cast<std::int32_t>(u);
  return u;
}

void SetValueAt(Bytes& b, std::size_t at, int width, std::int64_t value) {
  const auto u = static_cast<std::uint64_t>(value);
  for (int i = 0; i < width; ++i) b.at(at + i) = static_cast<unsigned char>(u >> (8 * i));
}

double DoubleAt(const Bytes& b, std::size_t at) {
  std::uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(b.at(at + i)) << (8 * i);
  double d = 0;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

const char* StageName(Stage stage) {
  switch (stage) {
    case Stage::Start: return "start";
    case Stage::HitOnTheBar: return "hit_on_the_bar";
    case Stage::DoubledMatch: return "doubled_match";
    case Stage::HistoryFull: return "history_full";
    case Stage::AfterHint: return "after_hint";
    case Stage::GameOver: return "game_over";
  }
  return "?";
}

void PrintTo(Stage stage, std::ostream* os) { *os << StageName(stage); }

namespace {

// The mask drops the icon bits, so a yes/no box with an icon still matches and gets yes; other
// kinds of box get OK.
int AnswerYes(const std::string&, UINT type) { return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK; }

bool TwoHumans(Stage stage) { return stage == Stage::DoubledMatch || stage == Stage::HistoryFull; }

bool SomeoneOnTheBar(const CBackGammonGame& g) {
  return g.m_board.cells[0][kBarColumn].count > 0 || g.m_board.cells[1][kBarColumn].count > 0;
}

// One step of play from where the flow rests; false when it rests where
// nobody can go on.
bool Step(TurnFlow& f, bool fewestHits = false) {
  CBackGammonGame& g = f.game();
  switch (f.State()) {
    case Flow::OpeningRoll:
    case Flow::HumanToRoll:
    case Flow::HumanDone:
      f.Gesture();
      return f.Settle();
    case Flow::HumanMoving:
      if (!f.PlayHumanTurn(fewestHits)) return false;
      // The move may have ended the game, and then there is no turn left to close with the
      // gesture.
      if (g.m_match.m_bGameOver) return true;
      f.Gesture();
      return f.Settle();
    case Flow::GameOver:
      g.TakeBack();
      g.GoToStart();
      g.GoToEnd();
      g.NewGame();
      return true;
    default:
      return false;
  }
}

// Plays until the flow rests with the human to move after the roll and
// `until` holds; false when that does not come.
template <typename Until>
bool PlayUntilHumanMoving(TurnFlow& f, Until until, bool fewestHits = false) {
  // The condition is tested before a step, so a flow already there is left alone; the bound turns
  // a condition that never comes into false instead of an endless loop.
  for (int guard = 0; guard < 5000; ++guard) {
    if (f.State() == Flow::HumanMoving && until(f.game())) return true;
    if (!Step(f, fewestHits)) return false;
  }
  return false;
}

}  // namespace

std::unique_ptr<TurnFlow> FlowFor(Stage stage, DWORD now) {
  auto f = std::make_unique<TurnFlow>(flowtest::Settings{{"ComputerSpeed", "1"}}, now);
  f->host.answer = AnswerYes;
  CBackGammonGame& g = f->game();
  if (TwoHumans(stage)) {
    f->SetPlayers(2, 1, 1);
  } else {
    f->SetPlayers(1, 2, 1);
  }
  if (stage == Stage::DoubledMatch) {
    // The target goes in before NewMatch, which copies it into the match it begins.
    g.m_bIsPointGame = 1;
    g.m_nTotalGamePoints = 5;
    g.NewMatch();
  } else {
    g.NewGame();
  }
  return f;
}

std::unique_ptr<TurnFlow> Staged(Stage stage) {
  auto f = FlowFor(stage);
  CBackGammonGame& g = f->game();
  switch (stage) {
    case Stage::Start:
      break;
    case Stage::HitOnTheBar:
      PlayUntilHumanMoving(*f, SomeoneOnTheBar);
      break;
    case Stage::DoubledMatch:
      g.m_match.m_nScore[1] = 2;
      g.m_match.m_nScore[2] = 1;
      // The player to roll doubles once two steps are logged; the other takes.
      for (int guard = 0; guard < 200 && g.m_match.m_nCubeValue == 1; ++guard) {
        if (f->State() == Flow::HumanToRoll && g.m_moveLog.curMove >= 2) {
          g.OnDouble();
        } else if (!Step(*f, true)) {
          break;
        }
      }
      // After the take the flow may rest before the roll; the condition that is true for any game
      // stops at the first rest with the roll made.
      PlayUntilHumanMoving(*f, [](const CBackGammonGame&) { return true; }, true);
      break;
    case Stage::HistoryFull:
      PlayUntilHumanMoving(*f, [](const CBackGammonGame& game) { return game.m_history.IsStopped(); });
      break;
    case Stage::AfterHint:
      PlayUntilHumanMoving(*f, [](const CBackGammonGame& game) { return game.m_moveLog.curMove > 6; });
      g.OnHint();
      break;
    case Stage::GameOver:
      // Both sides race rather than hit, so that the game ends.
      for (int guard = 0; guard < 2000 && f->State() != Flow::GameOver; ++guard) {
        if (!Step(*f, true)) break;
      }
      break;
  }
  return f;
}

std::vector<std::string> PlayOn(TurnFlow& f, int steps) {
  std::vector<std::string> problems;
  for (int i = 0; i < steps; ++i) {
    // Taken before the step, since a failed step may already have moved the flow to another state.
    const Flow before = f.State();
    if (!Step(f)) {
      problems.push_back(std::string("no way on from ") + flowtest::NameOf(before));
      break;
    }
    for (int p = 1; p <= 2; ++p) {
      // Checked after each step for both sides; a wrong count does not stop the play, so it can be
      // reported more than once.
      if (gametest::CountCheckers(f.game(), p) != 15) problems.push_back("a side without 15 checkers");
    }
  }
  return problems;
}

}  // namespace bodytest
