// Making bitmaps and reading or setting their colour tables.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"

namespace {

using gdi::detail::IsLive;

// The bitmap whose table the colour-table calls work on: only a memory context's
// own selected device-independent bitmap.
GdiBitmap* SelectedDib(HDC dc) {
  // A context with an owner surface is refused even if a bitmap is set in it.
  if (!IsLive(dc) || dc->ownerSurface != nullptr) return nullptr;
  GdiBitmap* b = dc->bitmap;
  return b != nullptr && b->deviceIndependent ? b : nullptr;
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (!IsLive(dc)) return nullptr;
  // The new bitmap takes the colours of whatever the context draws on, so copying between the two
  // needs no index mapping.
  return gdi::detail::NewBitmap(width, height, dc->Target()->Colors());
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE /*section*/,
                         DWORD /*offset*/) {
  // Cleared first, so every failure leaves the caller with null.
  if (bits != nullptr) *bits = nullptr;
  if (info == nullptr) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // Only uncompressed 8-bit images are taken. The lowest 32-bit height is refused because it
  // cannot be negated below.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biBitCount != 8 ||
      h.biCompression != BI_RGB || h.biClrUsed > 256 || h.biHeight == 0 ||
      h.biHeight == static_cast<LONG>(0x80000000u)) {
    return nullptr;
  }
  // The sign of the height gives the row order: -480 means 480 rows, the top one first.
  const bool topDown = h.biHeight < 0;
  const int height = topDown ? -h.biHeight : h.biHeight;
  // Entries the caller does not supply keep these default colours.
  gdi::ColorTable colors = gdi::DefaultColorTable();
  const DWORD used = h.biClrUsed == 0 ? 256 : h.biClrUsed;
  // The table follows the header at its stated size, so longer header versions work too.
  const BYTE* table = reinterpret_cast<const BYTE*>(info) + h.biSize;
  if (usage == DIB_PAL_COLORS) {
    // WORD indexes into the palette selected in dc.
    const GdiPalette* palette = IsLive(dc) ? dc->palette : nullptr;
    for (DWORD i = 0; i < used; ++i) {
      WORD index;
      // Copied bytewise, as the table need not be aligned for a WORD.
      std::memcpy(&index, table + 2 * i, sizeof index);
      // Without a live context and palette, or with an index beyond the palette, the entry keeps
      // its default colour.
      if (palette != nullptr && index < palette->entries.size()) {
        const PALETTEENTRY& e = palette->entries[index];
        // A palette entry holds red first, an RGBQUAD blue first.
        colors[i] = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
      }
    }
  } else {
    std::memcpy(colors.data(), table, used * sizeof(RGBQUAD));
  }
  HBITMAP bitmap = gdi::detail::NewBitmap(
      h.biWidth, height, colors, topDown ? gdi::Surface::RowOrder::TopDown : gdi::Surface::RowOrder::BottomUp);
  if (bitmap != nullptr && bits != nullptr) *bits = bitmap->surface.Bits();
  return bitmap;
}

UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors) {
  GdiBitmap* b = SelectedDib(dc);
  if (b == nullptr || colors == nullptr || start >= 256) return 0;
  // Trims the range to the table: start 250 with count 20 handles 6 entries, and that number is
  // returned.
  const UINT n = std::min<UINT>(count, 256 - start);
  std::memcpy(colors, b->surface.Colors().data() + start, n * sizeof(RGBQUAD));
  return n;
}

UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors) {
  GdiBitmap* b = SelectedDib(dc);
  if (b == nullptr || colors == nullptr || start >= 256) return 0;
  const UINT n = std::min<UINT>(count, 256 - start);
  // Changes the table alone; the pixels keep their indexes and so take on the new colours.
  std::memcpy(b->surface.Colors().data() + start, colors, n * sizeof(RGBQUAD));
  return n;
}
