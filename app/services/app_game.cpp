/*
 * Holds a plain pointer to the current game without owning it.
 */
#include "app/services/app_game.h"

namespace {
CBackGammonGame* g_game = nullptr;
}  // namespace

CBackGammonGame* AppGame() { return g_game; }

void SetAppGame(CBackGammonGame* game) { g_game = game; }
