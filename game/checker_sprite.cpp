/*
 * Moves the carried checker over a finished picture by copying small squares instead of redrawing
 * the board. MoveTo remembers just one earlier position, so RestoreBackground has to run between
 * two moves, or the older square stays on the target. On one target, Draw follows the restoring,
 * which would otherwise wipe the checker out.
 */
#include "game/checker_sprite.h"

#include <cstdlib>

#include "game/memory_dc.h"


void CCheckerSprite::MoveTo(int x, int y) {
  m_xPrev = m_x;
  m_yPrev = m_y;
  m_x = x - m_nSize / 2;
  m_y = y - m_nSize / 2;
}

void CCheckerSprite::RestoreBackground(HDC target, HDC source) const {
  if (m_nSize == 0) return;
  const int s = m_nSize;
  const int dx = m_xPrev - m_x;
  const int dy = m_yPrev - m_y;
  const int adx = std::abs(dx);
  const int ady = std::abs(dy);
  BitBlt(target, m_x, m_y, s, s, source, m_x, m_y, SRCCOPY);
  // Size 40 moved from x 100 to 110 uncovers 100..109; moved to 90 it uncovers 130..139.
  const int stripX = dx < 0 ? m_xPrev : m_xPrev + s - adx;
  BitBlt(target, stripX, m_yPrev, adx, s, source, stripX, m_yPrev, SRCCOPY);
  const int stripY = dy < 0 ? m_yPrev : m_yPrev + s - ady;
  BitBlt(target, m_xPrev, stripY, s, ady, source, m_xPrev, stripY, SRCCOPY);
}

void CCheckerSprite::Draw(HDC target, BOOL swapColors) const {
  if (!m_bVisible || m_nSize <= 0 || !IsSizeIndex(m_nSizeIndex)) return;
  const bool red = m_nOwner == (swapColors ? 2 : 1);
  HBITMAP set = red ? m_hRedSet[m_nSizeIndex] : m_hBlackSet[m_nSizeIndex];
  if (set == nullptr) return;
  MemoryDC memory(target, set);
  BitBlt(target, m_x, m_y, m_nSize, m_nSize, memory, m_nSize, 0, SRCAND);
  BitBlt(target, m_x, m_y, m_nSize, m_nSize, memory, 0, 0, SRCPAINT);
}
