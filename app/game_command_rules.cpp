#include "app/game_command_rules.h"

#include "game/backgammon_game.h"

namespace command_rules {
namespace {

int KindToMove(const CBackGammonGame& game) {
  const int p = game.m_match.m_diceRoll.m_nPlayer;
  return p == 1 || p == 2 ? game.m_match.m_nPlayerKind[p] : 0;
}

bool RollPending(const CBackGammonGame& game) { return game.m_match.m_diceRoll.m_bRollPending != 0; }
bool GameOver(const CBackGammonGame& game) { return game.m_match.m_bGameOver != 0; }

}  // namespace

bool HumanToMove(const CBackGammonGame& game) { return KindToMove(game) == 1; }
bool ComputerToMove(const CBackGammonGame& game) { return KindToMove(game) == 2; }
bool DieRolling(const CBackGammonGame& game) { return game.m_die[0].m_bRolling || game.m_die[1].m_bRolling; }

bool CanReplaceGame(const CBackGammonGame& game) { return !game.IsCarrying(); }

bool CanStartNextGame(const CBackGammonGame& game) {
  return !game.IsCarrying() && game.m_match.m_bMatchInProgress && game.m_bIsPointGame && GameOver(game);
}

bool CanSave(const CBackGammonGame& game) {
  // A file saved with a checker in the hand would lack it for good.
  return !game.IsCarrying() && HumanToMove(game) && !DieRolling(game) && !RollPending(game);
}

bool CanGoBack(const CBackGammonGame& game) {
  if (game.IsCarrying() || game.m_history.m_nCurrent <= 1) return false;
  return GameOver(game) || (HumanToMove(game) && !DieRolling(game) && !RollPending(game));
}

bool CanGoForward(const CBackGammonGame& game) {
  if (game.IsCarrying() || game.m_history.m_nCurrent >= game.m_history.m_nLastMove) return false;
  return GameOver(game) || (!ComputerToMove(game) && !DieRolling(game));
}

bool CanDouble(const CBackGammonGame& game) {
  const CMatch& match = game.m_match;
  // The roll is still pending while the dice are in the air: a double then
  // would come after the throw.
  return !game.IsCarrying() && !DieRolling(game) && game.m_moveLog.curMove >= 2 && game.m_bDoublingEnabled &&
         match.m_nCubeOwner != match.m_diceRoll.Opponent() && (!game.m_bCrawfordRule || match.IsNotCrawfordGame()) &&
         match.m_nCubeValue < kMaxCubeValue && !GameOver(game) && HumanToMove(game) && RollPending(game);
}

bool CanHint(CBackGammonGame& game) {
  return !game.IsCarrying() && !GameOver(game) && !game.m_match.m_diceRoll.IsAllUsed() && HumanToMove(game) &&
         !game.IsHintRunning();
}

}  // namespace command_rules
