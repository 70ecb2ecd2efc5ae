#include "app/game_command_rules.h"

#include "game/backgammon_game.h"

namespace command_rules {
namespace {

bool RollPending(const CBackGammonGame& game) { return game.m_match.m_diceRoll.m_bRollPending != 0; }
bool GameOver(const CBackGammonGame& game) { return game.m_match.m_bGameOver != 0; }

}  // namespace

bool CanReplaceGame(const CBackGammonGame& game) { return !game.IsCarrying(); }

bool CanStartNextGame(const CBackGammonGame& game) {
  return !game.IsCarrying() && game.m_match.m_bMatchInProgress && game.m_bIsPointGame && GameOver(game);
}

bool CanSave(const CBackGammonGame& game) {
  // A file saved with a checker in the hand would lack it for good.
  return !game.IsCarrying() && game.IsHumanToMove() && !game.IsDiceRolling() && !RollPending(game);
}

bool CanGoBack(const CBackGammonGame& game) {
  if (game.IsCarrying() || game.m_history.m_nCurrent <= 1) return false;
  return GameOver(game) || (game.IsHumanToMove() && !game.IsDiceRolling() && !RollPending(game));
}

bool CanGoForward(const CBackGammonGame& game) {
  if (game.IsCarrying() || game.m_history.m_nCurrent >= game.m_history.m_nLastMove) return false;
  return GameOver(game) || (!game.IsComputerToMove() && !game.IsDiceRolling());
}

bool CanDouble(const CBackGammonGame& game) {
  // The cube the board draws as available, for a human, while it can still
  // be doubled.
  return !game.IsCarrying() && game.IsDoublingAvailableNow() && game.m_match.m_nCubeValue < kMaxCubeValue &&
         !GameOver(game) && game.IsHumanToMove();
}

bool CanHint(CBackGammonGame& game) {
  return !game.IsCarrying() && !GameOver(game) && !game.m_match.m_diceRoll.IsAllUsed() && game.IsHumanToMove() &&
         !game.IsHintRunning();
}

}  // namespace command_rules
