#pragma once
// A memory device context for one scope, compatible with another: the
// objects selected into it through the guard are deselected again, in the
// reverse order, and the context is deleted when the scope ends. A bitmap
// drawn from it can be released only after that.
//
//   MemoryDC memory(target, bitmap);
//   BitBlt(target, x, y, w, h, memory, 0, 0, SRCCOPY);
#include "platform/gdi/gdi.h"

class MemoryDC {
 public:
  // Null when the context cannot be made; selecting into it then does nothing.
  explicit MemoryDC(HDC like, HGDIOBJ object = nullptr);
  ~MemoryDC();
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;

  operator HDC() const { return m_dc; }  // NOLINT: used where a context is

  void Select(HGDIOBJ object);

 private:
  static constexpr int kRoom = 4;
  HDC m_dc;
  HGDIOBJ m_previous[kRoom] = {};
  int m_selections = 0;
};
