#pragma once
// Plays whole games on a game object the way the turn flow does: rolls from
// the program's generator, the legal turns from the rules engine, human
// turns entered checker by checker through the board's rules, computer turns
// played step by step into the move log. It notes what every history entry
// should bring back.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "tests/game/game_fixture.h"

namespace gametest {

struct LegalTurns {
  std::vector<MoveCandidate> turns;  // the longest, larger-die rule applied
  int playable = 0;
  int forced = 0;
};

// The turns of `player` on the game's grid (unmirrored) for the two faces.
LegalTurns ListTurns(const CBackGammonGame& game, int player, int face0, int face1);

// What a history entry stands for.
struct EntryState {
  BoardGrid board;
  int face0, face1;
  std::array<int, 7> unused;  // free dice per value
  int used;
  int player;
  int logMove;
  int cubeValue;
};

EntryState StateOf(CBackGammonGame& game);

class TurnDriver {
 public:
  explicit TurnDriver(GameFixture& fixture) : f_(fixture), scratch_(std::make_unique<GameFixture>()) {}

  // One turn of the player to come; false once the game is over.
  bool PlayTurn();
  // After a take back: the human to move finishes the turn with the first
  // moves the board accepts, then the turn ends.
  void FinishTurnFromHere();
  int Turns() const { return turns_; }
  bool GameOver() const { return over_; }
  // The state every recorded entry should bring back.
  const std::optional<EntryState>& Expected(int entry) const { return expected_[entry]; }
  // Every check made during play that failed, as text.
  const std::vector<std::string>& Problems() const { return problems_; }

  int next_player = 1;

 private:
  void NoteEntry();
  bool EnterHumanTurn(const LegalTurns& legal);
  void PlayComputerTurn(const MoveCandidate& turn);
  void EndTurn();
  void CheckCheckers(const char* where);

  GameFixture& f_;
  std::unique_ptr<GameFixture> scratch_;
  int turns_ = 0;
  bool over_ = false;
  std::array<std::optional<EntryState>, CGameHistory::kEntryRoom> expected_{};
  std::vector<std::string> problems_;
};

// Every ordering of a turn's steps that the board's rules accept one by one
// from the game's present state; empty when none does.
// `scratch` is a game to try the orders on.
std::vector<MoveStep> EnterableOrder(const CBackGammonGame& game, const MoveCandidate& turn,
                                     GameFixture& scratch);

// Copies what the rules read (grid, roll, faces, kinds) into another game.
void CopyPlayState(const CBackGammonGame& from, CBackGammonGame& to);

}  // namespace gametest
