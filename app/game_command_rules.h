#pragma once
// When the commands that act on the game may run, from the game's state
// alone: the menu items, the toolbar buttons and the accelerators are
// enabled by these. Whatever would change the game waits while a checker is
// carried, and the cube waits for the dice to land.
class CBackGammonGame;

namespace command_rules {

// New Game, Load, Game Settings: while no checker is carried.
bool CanReplaceGame(const CBackGammonGame& game);
// The next game of a match, between two of its games.
bool CanStartNextGame(const CBackGammonGame& game);
// Save and Save As: a human to move with the dice down and rolled.
bool CanSave(const CBackGammonGame& game);
// Go to Start and Take back; Replay and Go to End.
bool CanGoBack(const CBackGammonGame& game);
bool CanGoForward(const CBackGammonGame& game);
bool CanDouble(const CBackGammonGame& game);
// The roll's "all used" flag is brought up to date on the way.
bool CanHint(CBackGammonGame& game);

}  // namespace command_rules
