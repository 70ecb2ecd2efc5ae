#pragma once
// The game the view plays on and the dialogs read: the document's game. The
// document holds it from its construction to its destruction and hands it
// here; until then no game is there, and the view does nothing with the
// board.
class CBackGammonGame;

CBackGammonGame* AppGame();
// The owner of the game sets it when the game comes and null before it goes.
void SetAppGame(CBackGammonGame* game);
