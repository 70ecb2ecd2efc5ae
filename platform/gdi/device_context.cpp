// Device contexts and the objects selected into them.
#include <cstring>

#include "platform/gdi/gdi.h"

namespace {

using gdi::detail::IsLive;

// Compares addresses only, so it can be asked about a handle whose object is already gone.
bool IsStock(const GdiObject* object) {
  return object == gdi::detail::StockBitmap() || object == gdi::detail::StockFont() ||
         object == gdi::detail::StockPalette();
}

// Live or stock: never dereference a handle before this says yes.
bool IsUsable(const GdiObject* object) { return object != nullptr && (IsStock(object) || IsLive(object)); }

// Undoes the bookkeeping of CreateCompatibleDC and SelectObject. Without it a deleted context
// would leave its bitmap's selectedIn dangling and its font's count above zero, and DeleteObject
// would refuse both from then on. The stock bitmap has a null selectedIn, so the first test passes
// it by.
void Unselect(DeviceContext* dc) {
  if (dc->bitmap != nullptr && dc->bitmap->selectedIn == dc) dc->bitmap->selectedIn = nullptr;
  if (dc->font != nullptr) --dc->font->selections;
  if (dc->palette != nullptr) --dc->palette->selections;
}

}  // namespace

// The given context is only checked, and none of its colours, modes or selections carry over.
HDC CreateCompatibleDC(HDC dc) {
  if (dc != nullptr && !IsLive(dc)) return nullptr;
  auto* made = new DeviceContext;
  // The constructor points at the stock font and palette without counting them. Counting here
  // balances the decrement that a later SelectObject or DeleteDC makes.
  ++made->font->selections;
  ++made->palette->selections;
  return made;
}

// Selected objects outlive the context and become deletable again. A second call with the same
// handle returns FALSE, because the destructor takes the context off the live list.
BOOL DeleteDC(HDC dc) {
  if (!IsLive(dc)) return FALSE;
  Unselect(dc);
  delete dc;
  return TRUE;
}

// Swaps one object and hands back the old one, which the caller still owns. Each refusal comes
// before the first change, so a null result leaves the context as it was.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  if (!IsLive(dc) || !IsUsable(object)) return nullptr;
  switch (object->kind) {
    case GdiObject::Kind::Bitmap: {
      auto* bitmap = static_cast<GdiBitmap*>(object);
      if (dc->ownerSurface != nullptr) return nullptr;
      GdiBitmap* previous = dc->bitmap;
      // Must come before the next test, which would refuse a bitmap for being selected in this
      // very context.
      if (bitmap == previous) return previous;
      if (!bitmap->stock && bitmap->selectedIn != nullptr) return nullptr;
      if (previous->selectedIn == dc) previous->selectedIn = nullptr;
      dc->bitmap = bitmap;
      // The stock bitmap gets no owner because many contexts hold it at once; any other bitmap is
      // tied to one context until it is replaced or the context is deleted.
      if (!bitmap->stock) bitmap->selectedIn = dc;
      return previous;
    }
    case GdiObject::Kind::Font: {
      auto* font = static_cast<GdiFont*>(object);
      GdiFont* previous = dc->font;
      // Selecting the font already held is harmless: its count goes down and straight back up.
      --previous->selections;
      ++font->selections;
      dc->font = font;
      return previous;
    }
    case GdiObject::Kind::Palette:
      return nullptr;  // palettes go through SelectPalette
  }
  return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
  if (object == nullptr) return FALSE;
  // Stock objects report success but stay in place, so callers can delete whatever SelectObject
  // returned without checking. This must precede the live test, which stock objects fail.
  if (IsStock(object)) return TRUE;
  if (!IsLive(object)) return FALSE;
  switch (object->kind) {
    case GdiObject::Kind::Bitmap:
      if (static_cast<GdiBitmap*>(object)->selectedIn != nullptr) return FALSE;
      break;
    case GdiObject::Kind::Font:
      if (static_cast<GdiFont*>(object)->selections > 0) return FALSE;
      break;
    case GdiObject::Kind::Palette:
      if (static_cast<GdiPalette*>(object)->selections > 0) return FALSE;
      break;
  }
  // The virtual destructor also takes the object off the live list, so the handle is refused from
  // here on.
  delete object;
  return TRUE;
}

// A null buffer asks for the size needed, whatever size says, provided it is not negative.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
  if (!IsUsable(object) || size < 0) return 0;
  switch (object->kind) {
    case GdiObject::Kind::Bitmap: {
      auto* bitmap = static_cast<GdiBitmap*>(object);
      const gdi::Surface& s = bitmap->surface;
      BITMAP bm{};
      bm.bmType = 0;
      bm.bmWidth = s.Width();
      bm.bmHeight = s.Height();
      bm.bmPlanes = 1;
      bm.bmBitsPixel = bitmap->bitsPixel;
      // One-bit rows are counted in whole 16-bit words: width 1 gives (16 / 16) * 2 = 2 bytes,
      // width 17 gives (32 / 16) * 2 = 4.
      bm.bmWidthBytes = bitmap->bitsPixel == 1 ? ((s.Width() + 15) / 16) * 2 : s.Stride();
      bm.bmBits = bitmap->deviceIndependent ? bitmap->surface.Bits() : nullptr;
      if (buffer == nullptr) return sizeof(BITMAP);
      // The buffer size picks the structure: a device-independent bitmap fills a DIBSECTION when
      // there is room, and otherwise falls through to the plain BITMAP.
      if (bitmap->deviceIndependent && size >= static_cast<int>(sizeof(DIBSECTION))) {
        DIBSECTION ds{};
        ds.dsBm = bm;
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = s.Width();
        // Negative for top-down rows, whereas bmHeight above is the surface's own height.
        ds.dsBmih.biHeight = bitmap->createdHeight;
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = 8;
        ds.dsBmih.biCompression = BI_RGB;
        ds.dsBmih.biSizeImage = static_cast<DWORD>(s.Stride()) * static_cast<DWORD>(s.Height());
        ds.dsBmih.biClrUsed = 256;
        std::memcpy(buffer, &ds, sizeof ds);
        return sizeof(DIBSECTION);
      }
      if (size < static_cast<int>(sizeof(BITMAP))) return 0;
      std::memcpy(buffer, &bm, sizeof bm);
      return sizeof(BITMAP);
    }
    case GdiObject::Kind::Font: {
      auto* font = static_cast<GdiFont*>(object);
      if (buffer == nullptr) return sizeof(LOGFONTA);
      // A short buffer gets the leading part of the description: size 20 copies 20 bytes and
      // returns 20. A larger one is filled only up to the structure's end.
      const int n = size < static_cast<int>(sizeof(LOGFONTA)) ? size : static_cast<int>(sizeof(LOGFONTA));
      std::memcpy(buffer, &font->logFont, static_cast<std::size_t>(n));
      return n;
    }
    case GdiObject::Kind::Palette: {
      auto* palette = static_cast<GdiPalette*>(object);
      if (buffer == nullptr) return sizeof(WORD);
      if (size < static_cast<int>(sizeof(WORD))) return 0;
      const WORD count = static_cast<WORD>(palette->entries.size());
      std::memcpy(buffer, &count, sizeof count);
      return sizeof(WORD);
    }
  }
  return 0;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  if (!IsLive(dc)) return CLR_INVALID;
  const COLORREF previous = dc->textColor;
  dc->textColor = color;
  return previous;
}

COLORREF GetTextColor(HDC dc) { return IsLive(dc) ? dc->textColor : CLR_INVALID; }

COLORREF SetBkColor(HDC dc, COLORREF color) {
  if (!IsLive(dc)) return CLR_INVALID;
  const COLORREF previous = dc->bkColor;
  dc->bkColor = color;
  return previous;
}

// Zero is free to mean failure because neither accepted mode has that value.
int SetBkMode(HDC dc, int mode) {
  if (!IsLive(dc) || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  const int previous = dc->bkMode;
  dc->bkMode = mode;
  return previous;
}

int GetBkMode(HDC dc) { return IsLive(dc) ? dc->bkMode : 0; }

// Accepts the contiguous range of modes from BLACKONWHITE to HALFTONE; anything outside leaves the
// old mode in force.
int SetStretchBltMode(HDC dc, int mode) {
  if (!IsLive(dc) || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  const int previous = dc->stretchMode;
  dc->stretchMode = mode;
  return previous;
}

int GetStretchBltMode(HDC dc) { return IsLive(dc) ? dc->stretchMode : 0; }

int GetDeviceCaps(HDC dc, int index) {
  if (!IsLive(dc)) return 0;
  // Every surface here is an 8-bit picture with a colour table: a palette device.
  switch (index) {
    case RASTERCAPS:
      return RC_BITBLT | RC_DI_BITMAP | RC_PALETTE | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case BITSPIXEL:
      return 8;
    case PLANES:
      return 1;
    case SIZEPALETTE:
      return 256;
    case NUMCOLORS:
      return 20;  // the static colours, as a 256-colour display reports
    // The size is that of the surface drawn on, not of a screen: a new memory context answers 1
    // until a larger bitmap is selected.
    case HORZRES:
      return dc->Target()->Width();
    case VERTRES:
      return dc->Target()->Height();
    default:
      return 0;
  }
}

namespace gdi {

// The surface is borrowed: it must outlive the context, and DeleteDC leaves it alone. Passing null
// below cannot fail, so the result needs no check.
HDC CreateSurfaceDC(Surface* surface) {
  if (surface == nullptr) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  dc->ownerSurface = surface;
  return dc;
}

// For a memory context the answer follows the selected bitmap, so fetch it again after
// SelectObject.
Surface* TargetSurface(HDC dc) { return IsLive(dc) ? dc->Target() : nullptr; }

// Accepts the stock bitmap too, whose single surface is shared by the contexts that hold it.
Surface* BitmapSurface(HBITMAP bitmap) {
  return IsUsable(bitmap) ? &bitmap->surface : nullptr;
}

}  // namespace gdi
