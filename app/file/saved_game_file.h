#pragma once
// The saved game's file: the framework's class record of the document, of
// schema 1, and then the game's body.
//
// A record of any other schema is refused like a damaged file, so that a
// later save never overwrites a file the program did not read. A body the
// game cannot use is refused before the game changes (CBackGammonGame::Load).
#include "game/backgammon_game.h"
#include "platform/afx/archive.h"
#include "platform/afx/runtime_class.h"

// The schema of the saved game's class record.
inline constexpr UINT kSavedGameSchema = 1;

// docClass is the document's class record ("CBackGammonDoc").
void StoreSavedGame(CArchive& ar, const CRuntimeClass* docClass, const CBackGammonGame& game);
// Throws CArchiveException for a file that is not a saved game of this
// program; the game is then as it was.
void LoadSavedGame(CArchive& ar, const CRuntimeClass* docClass, CBackGammonGame& game);
