#pragma once
// A person at the board: rolls by clicking the dice, carries the checkers of
// a legal move one by one with the mouse, answers the program's boxes, and
// keeps track of the game through the saved game it writes with Ctrl+S
// after each roll and each checker carried. The move is the engine's choice
// for the roll, or one that hits when the roll allows; nothing is asked of
// the running program but through the window system.
#include <QPoint>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/saved_game_body.h"
#include "tests/acceptance/desktop.h"
#include "tests/acceptance/saved_game_file.h"

struct Step {
  int from;  // player 1's numbering; 0 / 25 the bars, 26 / -1 the trays
  int to;
  bool hit;
};

// What a box said and what was answered.
struct BoxSeen {
  QString title;
  QString text;
  std::string answer;
};

struct BoxPolicy {
  bool takeComputerDouble = true;  // "Do you accept double?"
  bool acceptOtherHumanDouble = true;  // "<colour> do you accept double?"
  bool nextGame = true;  // "Proceed to next game?"
};

enum class Outcome { Rolled, GameOver, MatchOver, TimedOut, Refused };

class HumanPlayer {
 public:
  // file: where the game is saved (a new name the first Ctrl+S asks for).
  explicit HumanPlayer(std::filesystem::path file);

  BoxPolicy policy;
  std::vector<BoxSeen> boxes;  // every box answered, in order
  const std::optional<SavedGameBody>& Last() const { return last_; }
  const std::filesystem::path& File() const { return file_; }
  void SetFile(std::filesystem::path file);

  // Ctrl+S (with the file prompt answered when it comes) until the file
  // changes; the game as saved, or none after the time.
  std::optional<SavedGameBody> Save(int timeoutMs = 1500);
  // File, Save As to a new name: the program saves there from now on.
  std::optional<SavedGameBody> SaveAs(std::filesystem::path file, int timeoutMs = 5000);

  // Rolls for a human (clicks on the dice where they lie, the right button
  // now and then) and answers boxes meanwhile, until a save shows a human to
  // move with the dice landed, or the game or match ends.
  Outcome RollForHuman(int timeoutMs = 60000);

  // Plays the rest of the roll: with preferHit a hitting move when there is
  // one, else one that leaves blots; without, the engine's. Each checker is dragged and the saved
  // position checked after it. Ends the turn with a click on the dice
  // unless the game is over. Returns the steps played.
  std::vector<Step> PlayRoll(bool preferHit, Outcome* outcome = nullptr);

  // A click on the cube at the start of the human's turn; answers "Yes" to
  // the confirmation and handles the answer.
  // Refused: the program would not let the double be offered (the box's
  // text is the last of boxes).
  Outcome OfferDoubleWithCube(int timeoutMs = 60000);

  // Boxes up now, answered; true when the game ended among them.
  bool AnswerBoxes(Outcome* outcome);

  // The steps the player would play now, from the last save.
  std::vector<Step> ChooseSteps(bool preferHit) const;

  int HumanToMove() const;  // from the last save: the player to move when human, else 0

 private:
  bool HandleBox(const program::Window& box, Outcome* outcome);
  std::optional<SavedGameBody> WaitForSave(int timeoutMs, bool pressCtrlS);
  void WaitPressGap(QPoint where);

  std::filesystem::path file_;
  saved::Bytes bytes_;
  std::filesystem::file_time_type stamp_{};  // a save of the same game changes only the time
  std::optional<SavedGameBody> last_;
  qint64 lastPress_ = 0;
  QPoint lastPressAt_;
  bool fresh_ = true;  // a new game: where its dice lie is not known yet
};

// The position after one step of the player (player 1's numbering).
BoardPoints AfterStep(BoardPoints points, int player, const Step& step);
