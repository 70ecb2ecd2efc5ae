#pragma once
// A game object with a view window of its own, on the virtual clock, whose
// surroundings are the recording host: the dice timer runs tick by tick on
// demand, the dice of a roll gesture can be chosen by the time it is made,
// and the human's moves go through the board input.
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_board.h"
#include "game/backgammon_game.h"
#include "tests/common/dice_seeds.h"
#include "tests/common/recording_game_host.h"
#include "tests/game/game_fixture.h"

namespace flowtest {

// What the dice timer throws from a seed (tests/common/dice_seeds.h).
using dicetest::PredictRoll;
using dicetest::SeedFor;
using dicetest::ThrownDice;

// Where the turn stands when nothing runs.
enum class Flow {
  NoGameYet,      // after construction: no checkers
  GameOver,       // a game ended: the board is locked
  OpeningRoll,    // the opening roll waits for a gesture
  Rolling,        // dice in the air
  HumanToRoll,    // a human to move, the roll pending
  HumanMoving,    // a human to move, dice left
  HumanDone,      // a human to move, every playable die used
  ComputerToRoll, // a computer to move, its roll pending
  ComputerMoving, // a computer to move with dice left (a stalled turn)
};
const char* NameOf(Flow flow);

// Profile values of "GameSettings" by name.
using Settings = std::map<std::string, std::string>;

class TurnFlow {
 public:
  // Profile values of "GameSettings", read by the game's constructor.
  explicit TurnFlow(const Settings& settings = {}, DWORD clockStart = 1000000);
  ~TurnFlow();
  TurnFlow(const TurnFlow&) = delete;
  TurnFlow& operator=(const TurnFlow&) = delete;

  CBackGammonGame& game() { return *game_; }
  testhost::RecordingGameHost host;
  HWND view() const { return view_; }

  // The mode and both kinds, as the New Game dialog sets them.
  void SetPlayers(int mode, int kind1, int kind2);
  bool TimerRunning() const;
  // Runs the dice timer until it stops; false when it still runs after the limit.
  bool Settle(DWORD limitMs = 36000000);
  // The next roll made now throws these faces (die 0, die 1): the clock is
  // moved to a time whose seed throws them.
  void NextRollShows(int face0, int face1);
  // The roll gesture (a die click): the roll when it is pending, else the
  // end of the turn. Nothing while no game is in progress or a computer is
  // to move, unless the opening roll waits.
  void Gesture();
  // A human move through the board input, which records it: the rules, the
  // history, the modified flag, the status bar and the end of the game.
  bool Move(int fromPoint, int toPoint);
  // The legal turn of the roll that hits most (or, with `fewestHits`,
  // least; the first of them), in an order the board accepts; empty when
  // the roll has no move.
  std::vector<MoveStep> PlanHumanTurn(bool fewestHits = false);
  // That turn, entered move by move.
  bool PlayHumanTurn(bool fewestHits = false);
  // The rest of a turn from the present position and dice (after a take
  // back, say): the first move the board accepts, again and again.
  bool FinishHumanTurn();
  // The position, with nothing else changed.
  void SetPosition(const std::vector<gametest::Stack>& stacks) { gametest::PlaceStacks(*game_, stacks); }

  Flow State();

 private:
  std::unique_ptr<QWidget> widget_;
  HWND view_ = nullptr;
  std::unique_ptr<CBackGammonGame> game_;
  std::unique_ptr<gametest::GameFixture> scratch_;
};

}  // namespace flowtest
