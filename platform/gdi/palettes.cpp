// Logical palettes. They only carry colours: a window's context loads them into
// its surface's table when realised, a memory context keeps them unused.
#include <cstddef>
#include <cstring>

#include "platform/gdi/gdi.h"

namespace {
using gdi::detail::IsLive;
}

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (palette == nullptr || palette->palNumEntries == 0 || palette->palNumEntries > 256) return nullptr;
  auto made = std::make_unique<GdiPalette>();
  made->entries.resize(palette->palNumEntries);
  // The entries follow the two WORDs, as many as palNumEntries says.
  const BYTE* first = reinterpret_cast<const BYTE*>(palette) + offsetof(LOGPALETTE, palPalEntry);
  std::memcpy(made->entries.data(), first, made->entries.size() * sizeof(PALETTEENTRY));
  return gdi::detail::Adopt(std::move(made));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL /*forceBackground*/) {
  if (!IsLive(dc) || palette == nullptr) return nullptr;
  if (palette != gdi::detail::StockPalette() && !IsLive(palette)) return nullptr;
  GdiPalette* previous = dc->palette;
  --previous->selections;
  ++palette->selections;
  dc->palette = palette;
  return previous;
}

UINT RealizePalette(HDC dc) {
  if (!IsLive(dc)) return GDI_ERROR;
  // The default palette is what a window shows anyway.
  if (dc->ownerSurface == nullptr || dc->palette == gdi::detail::StockPalette()) return 0;
  gdi::ColorTable& table = dc->ownerSurface->Colors();
  UINT changed = 0;
  const std::size_t n = dc->palette->entries.size() < 256 ? dc->palette->entries.size() : 256;
  for (std::size_t i = 0; i < n; ++i) {
    const PALETTEENTRY& e = dc->palette->entries[i];
    const RGBQUAD c{e.peBlue, e.peGreen, e.peRed, 0};
    if (std::memcmp(&table[i], &c, sizeof c) != 0) {
      table[i] = c;
      ++changed;
    }
  }
  // Pixels already there now show other colours: the whole window must be painted.
  if (changed > 0) dc->ownerSurface->MarkAllDirty();
  return changed;
}
