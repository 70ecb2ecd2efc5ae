// Rolling the dice: timer 1 on the view tumbles both dice, a dice sound per
// tumbling die and tick, until both have landed.
#include <map>

#include "game/backgammon_game.h"
#include "platform/core/tick_time.h"
#include "platform/crt/crt.h"
#include "platform/wnd/window_timers.h"

namespace {

// The game each view's dice timer belongs to.
std::map<HWND, CBackGammonGame*>& TimerOwners() {
  static std::map<HWND, CBackGammonGame*> owners;
  return owners;
}

}  // namespace

void DiceTimerProc(HWND hwnd, UINT /*message*/, UINT_PTR /*idEvent*/, DWORD /*time*/) {
  const auto it = TimerOwners().find(hwnd);
  if (it == TimerOwners().end()) {
    KillTimer(hwnd, kDiceTimer);
    return;
  }
  it->second->OnDiceTimer();
}

void CBackGammonGame::ClaimDiceTimer() {
  if (m_hWndView != nullptr) TimerOwners()[m_hWndView] = this;
}

void CBackGammonGame::ReleaseDiceTimer() {
  auto& owners = TimerOwners();
  for (auto it = owners.begin(); it != owners.end();) {
    if (it->second == this) {
      KillTimer(it->first, kDiceTimer);
      it = owners.erase(it);
    } else {
      ++it;
    }
  }
}

void CBackGammonGame::StopDiceRoll() {
  // A roll still in the air must not land on the game that replaces it.
  KillTimer(m_hWndView, kDiceTimer);
  m_die[0].m_bRolling = 0;
  m_die[1].m_bRolling = 0;
}

void CBackGammonGame::RollDice() {
  CDiceRoll& roll = m_match.m_diceRoll;
  const BOOL allUsed = roll.IsAllUsed();
  if (!((allUsed && roll.m_bRollPending) || m_bOpeningRoll || m_bFreeGame)) return;
  if (IsDiceRolling()) return;
  m_nRollSeed = static_cast<int>(GetTickCount());
  crt::srand(static_cast<unsigned>(m_nRollSeed));
  roll.m_bMarkersHidden = 1;
  ClaimDiceTimer();
  SetTimer(m_hWndView, kDiceTimer, 1, DiceTimerProc);
  m_die[0].StartRoll(FALSE, m_bDiceAnimation);
  m_die[1].StartRoll(FALSE, m_bDiceAnimation);
}

void CBackGammonGame::OnDiceTimer() {
  if (m_bPaused || m_match.m_bGameOver) return;
  for (CDieSprite& die : m_die) {
    if (!die.m_bRolling) continue;
    // The draws are made whether or not a sound is heard, so the faces
    // thrown do not depend on the sound settings.
    if (crt::rand() % 2 == 0) {
      Host().PlayDie1();
    } else {
      Host().PlayDie2();
    }
    crt::rand();
    die.AnimateStep();
  }
  if (IsDiceRolling()) {
    UpdateBoard();
    return;
  }
  RedrawDice();
  UpdateBoard();
  OnDiceLanded();
  if (m_bRollAgain) RollDice();
  // A roll again that was refused must not land a second time.
  if (!IsDiceRolling()) {
    UpdateStatusBar();
    KillTimer(m_hWndView, kDiceTimer);
  }
}
