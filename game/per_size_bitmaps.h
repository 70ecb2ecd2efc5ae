#pragma once
// Bitmap handles per board size, `Slots` of them for each size index. The
// handles belong to the object that holds them: a copy of that object (a
// saved roll, a scratch match) starts without pictures, and assigning one
// keeps the pictures it has.
#include "game/board_geometry.h"
#include "platform/core/win_handles.h"

template <int Slots>
class PerSizeBitmaps {
 public:
  PerSizeBitmaps() = default;
  PerSizeBitmaps(const PerSizeBitmaps&) {}
  PerSizeBitmaps& operator=(const PerSizeBitmaps&) { return *this; }

  HBITMAP* operator[](int sizeIndex) { return m_handles[sizeIndex]; }
  const HBITMAP* operator[](int sizeIndex) const { return m_handles[sizeIndex]; }

 private:
  HBITMAP m_handles[kGeometryCapacity][Slots] = {};
};
