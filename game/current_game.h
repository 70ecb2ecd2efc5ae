#pragma once
// The one game object of the program. The sprites and the match's drawing
// read the game's settings through it; null while no game object exists.
class CBackGammonGame;

CBackGammonGame* CurrentGame();
void SetCurrentGame(CBackGammonGame* game);

// Settings read by the pictures; their defaults when there is no game.
bool SwapColorsSetting();
bool PlayClockwiseSetting();
bool DiceAnimationSetting();
