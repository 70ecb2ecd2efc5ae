#pragma once
// The one checker that the player carries or that an animation moves.
#include "game/board_geometry.h"
#include "platform/gdi/gdi.h"

class CCheckerSprite {
 public:
  CCheckerSprite() = default;

  // Centres the sprite on (x, y), remembering where it stood.
  void MoveTo(int x, int y);
  // Copies the new square and the strips the move uncovered from source.
  void RestoreBackground(HDC target, HDC source) const;
  // In the colours as "Swap colors" gives them.
  void Draw(HDC target, BOOL swapColors) const;
  int Opponent() const { return 3 - m_nOwner; }

  int m_nSizeIndex = 0;
  int m_nSize = 0;
  int m_x = 0;
  int m_y = 0;
  int m_xPrev = 0;
  int m_yPrev = 0;
  int m_nSourceCol = 0;
  int m_nSourceRow = 0;
  BOOL m_bActive = FALSE;
  BOOL m_bVisible = FALSE;
  int m_nOwner = 0;
  // The game's checker bitmaps (image at x 0, mask at x = size); not owned.
  HBITMAP m_hRedSet[kGeometryCapacity] = {};
  HBITMAP m_hBlackSet[kGeometryCapacity] = {};
};
