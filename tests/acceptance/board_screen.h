#pragma once
// Where things are on the board, as a person finds them: the board is laid
// out in the view by the game's rule (the largest of its sizes that fits,
// centred) from the game's geometry table, so the screen places of points,
// bars, trays, dice and cube follow from the view's rectangle alone.
#include <QPoint>
#include <QRect>

#include "game/board_geometry.h"

class BoardScreen {
 public:
  explicit BoardScreen(QRect view);

  int SizeIndex() const { return index_; }
  const BoardGeometry& Geometry() const { return g_; }
  QRect Board() const;  // the board itself, without the tray piece

  // A point 1..24 in player 1's numbering, inside its stack; 0 and 25 are
  // the bars (player 1's, player 2's); 26 and -1 the trays (player 1's, 2's).
  QPoint Point(int point) const;
  // The dice of a roll while they belong to the player (1 left half, 2 right).
  QPoint Die(int die, int owner) const;
  // The cube: 0 centred, or on the side of the player who owns it.
  QPoint Cube(int owner) const;
  // Somewhere on the board's wood, on no point, die or cube.
  QPoint Idle() const;

 private:
  QRect view_;
  int index_ = 0;
  BoardGeometry g_{};
  QPoint origin_;  // the board's top left on the screen
};
