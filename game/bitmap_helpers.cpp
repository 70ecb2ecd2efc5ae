/*
 * Copies, scales and draws palette-indexed bitmaps through temporary memory contexts. The
 * stretching functions all end in StretchInto, which, like CopyBitmapRect, reads the source's
 * colour table first and writes it to the new bitmap last. Both return null when the bitmap or the
 * context cannot be made.
 */
#include "game/bitmap_helpers.h"

#include "game/memory_dc.h"

namespace {

// Makes a width x height bitmap like the source's, stretches `src` into it and
// gives it the source's colour table. The source is width srcW x srcH.
HBITMAP StretchInto(HDC source, int x, int y, int srcW, int srcH, int width, int height) {
  RGBQUAD colours[256] = {};
  GetDIBColorTable(source, 0, 256, colours);
  HBITMAP bitmap = CreateCompatibleBitmap(source, width, height);
  MemoryDC memory(source);
  if (bitmap == nullptr || memory == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    return nullptr;
  }
  // COLORONCOLOR drops surplus pixels instead of merging them, so shrinking does not mix
  // neighbouring colours.
  SetStretchBltMode(memory, COLORONCOLOR);
  memory.Select(bitmap);
  StretchBlt(memory, 0, 0, width, height, source, x, y, srcW, srcH, SRCCOPY);
  // SetDIBColorTable works on the bitmap selected in the context, so it has to come after Select.
  SetDIBColorTable(memory, 0, 256, colours);
  return bitmap;
}

}  // namespace

HBITMAP CopyBitmapRect(HDC source, const RECT* rect) {
  RGBQUAD colours[256] = {};
  GetDIBColorTable(source, 0, 256, colours);
  const int width = rect->right - rect->left;
  const int height = rect->bottom - rect->top;
  HBITMAP bitmap = CreateCompatibleBitmap(source, width, height);
  MemoryDC memory(source);
  if (bitmap == nullptr || memory == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    return nullptr;
  }
  memory.Select(bitmap);
  BitBlt(memory, 0, 0, width, height, source, rect->left, rect->top, SRCCOPY);
  SetDIBColorTable(memory, 0, 256, colours);
  return bitmap;
}

HBITMAP StretchBitmapRect(HDC source, const RECT* rect, int width, int height) {
  // Adding 1 counts both edges: 0 to 44 is 45 pixels wide.
  return StretchInto(source, rect->left, rect->top, rect->right - rect->left + 1,
                     rect->bottom - rect->top + 1, width, height);
}

HBITMAP StretchBitmapRectEx(HDC source, const RECT* rect, int width, int height) {
  SetStretchBltMode(source, COLORONCOLOR);
  return StretchInto(source, rect->left, rect->top, rect->right - rect->left,
                     rect->bottom - rect->top, width, height);
}

HBITMAP StretchBitmapCopy(HDC like, HBITMAP from, int srcW, int srcH, int width, int height) {
  if (from == nullptr || width <= 0 || height <= 0) return nullptr;
  MemoryDC memory(like, from);
  // Ends at srcW - 1 and srcH - 1 because StretchBitmapRect adds the 1 back.
  const RECT whole{0, 0, srcW - 1, srcH - 1};
  return StretchBitmapRect(memory, &whole, width, height);
}

void ReleaseBitmap(HBITMAP& bitmap) {
  if (bitmap != nullptr) DeleteObject(bitmap);
  bitmap = nullptr;
}

void DrawMaskedPicture(HDC target, HBITMAP mask, HBITMAP image, int x, int y, int w, int h) {
  if (mask == nullptr || image == nullptr) return;
  MemoryDC memory(target, mask);
  // White mask pixels keep the target and black ones clear it. The image must be black where the
  // mask is white, or SRCPAINT would change the background there.
  BitBlt(target, x, y, w, h, memory, 0, 0, SRCAND);
  memory.Select(image);
  BitBlt(target, x, y, w, h, memory, 0, 0, SRCPAINT);
}

BOOL DrawBitmap(HDC target, int x, int y, HBITMAP bitmap, DWORD rop) {
  if (target == nullptr || bitmap == nullptr) return FALSE;
  MemoryDC memory(target, bitmap);
  BITMAP info = {};
  GetObject(bitmap, sizeof(info), &info);
  return BitBlt(target, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, rop);
}

HPALETTE MakePalette(LOGPALETTE* palette, const RGBQUAD* colours, unsigned first, unsigned last) {
  palette->palVersion = 0x300;
  palette->palNumEntries = 256;
  // Entries outside first..last keep what the buffer already holds and still go into the palette;
  // a last above 255 stops at 255.
  for (unsigned i = first; i <= last && i < 256; ++i) {
    palette->palPalEntry[i].peRed = colours[i].rgbRed;
    palette->palPalEntry[i].peGreen = colours[i].rgbGreen;
    palette->palPalEntry[i].peBlue = colours[i].rgbBlue;
    palette->palPalEntry[i].peFlags = 0;
  }
  return CreatePalette(palette);
}
