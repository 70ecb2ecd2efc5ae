/*
 * Holds one pointer to the current game, never deleting it, and answers three settings from it;
 * with no game, only dice animation reads as on.
 */
#include "game/current_game.h"

#include "game/backgammon_game.h"

namespace {
CBackGammonGame* g_game = nullptr;
}

CBackGammonGame* CurrentGame() { return g_game; }
void SetCurrentGame(CBackGammonGame* game) { g_game = game; }

bool SwapColorsSetting() { return g_game != nullptr && g_game->m_bSwapColors != 0; }
bool PlayClockwiseSetting() { return g_game != nullptr && g_game->m_bPlayClockwise != 0; }
bool DiceAnimationSetting() { return g_game == nullptr || g_game->m_bDiceAnimation != 0; }
