// The board's refresh operations do nothing without a window; these stand in
// for them when the drawing code is not linked into a test.
#include "game/backgammon_game.h"

__attribute__((weak)) void CBackGammonGame::UpdateBoard() {}
__attribute__((weak)) void CBackGammonGame::UpdateStatusBar() {}
__attribute__((weak)) void CBackGammonGame::RedrawDice() {}
