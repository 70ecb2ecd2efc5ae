#pragma once
// The board's metrics for the 45 sizes the game draws (size 0 is the size of
// the bitmaps themselves), by the game's own rule, and where things stand on
// it.
#include <array>

namespace assets {

struct BoardMetrics {
  int border = 0, frameWidth = 0, barWidth = 0, checkerSize = 0;
  int boardHeight = 0, boardWidth = 0, trayWidth = 0, trayHeight = 0, totalWidth = 0;
  int dieSize = 0, markerSize = 0, cubeSize = 0;
};

constexpr int kSizeCount = 45;
BoardMetrics MetricsOf(int sizeIndex);

struct Point {
  int x = 0, y = 0;
};

// Top left corner of checker slot k of a point column d (0..11 left to right) in row 0 or 1.
Point CheckerSlot(const BoardMetrics& g, int row, int column, int k);
// Borne-off checker n of side 1 (top) or 2 (bottom).
Point TraySlot(const BoardMetrics& g, int side, int n);
// Die 0 or 1 of owner 1 (left half) or 2 (right half).
Point DiePosition(const BoardMetrics& g, int owner, int die);
// The cube: place 0 top (player 1 owns it), 1 centre, 2 bottom.
Point CubePosition(const BoardMetrics& g, int place);

}  // namespace assets
