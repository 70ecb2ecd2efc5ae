// The doubling cube's place and picture.
#include "game/backgammon_game.h"
#include "game/bitmap_helpers.h"
#include "game/match.h"

int CubeFaceIndex(int cubeValue) {
  int k = 0;
  // Only faces 0..6 (the letter D and 2 to 64) are cube values; a larger cube
  // shows 64 rather than the mask or the overlay in the slots after it.
  for (int value = cubeValue; value > 1 && k < 6; value /= 2) ++k;
  return k;
}

bool CBackGammonGame::IsDoublingAvailableNow() const {
  // The roll is still pending while the dice are in the air: a double then
  // would come after the throw.
  return !IsDiceRolling() && m_bDoublingEnabled && m_match.m_nCubeOwner != m_match.m_diceRoll.Opponent() &&
         !(m_bCrawfordRule && m_match.m_bCrawfordGame) && m_match.m_diceRoll.m_bRollPending &&
         m_moveLog.curMove > 1;
}

void CMatch::DrawCube(HDC dc, bool doublingAvailable) {
  if (m_nCubeSize == 0 || !IsSizeIndex(m_nCubeSizeIndex)) return;
  const int n = m_nCubeSizeIndex;
  const int k = CubeFaceIndex(m_nCubeValue);
  const int s = m_nCubeSize;
  DrawMaskedPicture(dc, m_hCube[n][7], m_hCube[n][k], m_ptCube.x, m_ptCube.y, s, s);
  if (!doublingAvailable) DrawMaskedPicture(dc, m_hCube[n][9], m_hCube[n][8], m_ptCube.x, m_ptCube.y, s, s);
}
