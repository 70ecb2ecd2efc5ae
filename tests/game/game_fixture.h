#pragma once
// A game object on the heap with a position set up point by point, the dice
// of a roll, and the human's moves made through the board input.
#include <memory>
#include <vector>

#include "game/backgammon_game.h"
#include "tests/common/test_support.h"

namespace gametest {

using testsupport::Stack;

class GameFixture {
 public:
  GameFixture();
  CBackGammonGame& game() { return *m_game; }

  // An empty board, then the stacks; whatever a side lacks of 15 is borne off.
  void SetPosition(const std::vector<Stack>& stacks);
  void SetStartPosition();
  // The roll of `player` with the two faces, every die free unless the
  // playable count or the forced die says otherwise.
  void Roll(int player, int face0, int face1, int playable = -1, int forced = 0);

  // Picks the top checker of a cell up and puts it down on another through
  // the board input; true when the move stood.
  bool Drag(int fromRow, int fromCol, int toRow, int toCol);
  bool DragPoints(int fromPoint, int toPoint);  // tray: 26 for player 1, -1 for player 2

  int CheckersOf(int player) const;
  GridCell& Cell(int point);

 private:
  std::unique_ptr<CBackGammonGame> m_game;
};

// Row and column of an engine point for the mover; 26 and -1 are the trays.
void CellOf(int player, int point, int& row, int& col);

// An empty board, then the stacks; whatever a side lacks of 15 is borne off.
void PlaceStacks(CBackGammonGame& game, const std::vector<Stack>& stacks);
// Checkers of a player on the board, the bars and the trays.
int CountCheckers(const CBackGammonGame& game, int player);

// A press on the top checker of a cell and its release on another, through
// the board input (which also records a move that stood); true when it stood.
bool DragChecker(CBackGammonGame& game, int fromRow, int fromCol, int toRow, int toCol);
// The same between engine points of the player to move (trays 26 and -1).
bool DragCheckerPoints(CBackGammonGame& game, int fromPoint, int toPoint);

}  // namespace gametest
