#include "game/memory_dc.h"

MemoryDC::MemoryDC(HDC like, HGDIOBJ object) : m_dc(CreateCompatibleDC(like)) {
  if (object != nullptr) Select(object);
}

MemoryDC::~MemoryDC() {
  if (m_dc == nullptr) return;
  while (m_selections > 0) SelectObject(m_dc, m_previous[--m_selections]);
  DeleteDC(m_dc);
}

void MemoryDC::Select(HGDIOBJ object) {
  if (m_dc == nullptr) return;
  HGDIOBJ previous = SelectObject(m_dc, object);
  // Deleting the context deselects whatever the room had no place for.
  if (previous != nullptr && m_selections < kRoom) m_previous[m_selections++] = previous;
}
