#pragma once
// Small bitmap operations the board drawing is built from. Every bitmap they
// return carries the colour table of its source, so copies and scaled copies
// stay palette-indexed and masked drawing keeps working. The caller owns the
// returned bitmaps and palettes.
#include "platform/gdi/gdi.h"

// A new (right - left) x (bottom - top) bitmap holding that rectangle of the
// bitmap selected in `source`; null when it cannot be made.
HBITMAP CopyBitmapRect(HDC source, const RECT* rect);

// The rectangle, right and bottom edges included, stretched to width x height.
HBITMAP StretchBitmapRect(HDC source, const RECT* rect, int width, int height);

// The same for a rectangle without its right and bottom edges; leaves the
// colour-on-colour stretch mode set in `source`.
HBITMAP StretchBitmapRectEx(HDC source, const RECT* rect, int width, int height);

// The srcW x srcH bitmap (edges included, from its top left corner) stretched
// to width x height through a memory context like `like`; null for a null
// bitmap or an empty size.
HBITMAP StretchBitmapCopy(HDC like, HBITMAP from, int srcW, int srcH, int width, int height);

// Deletes the bitmap, if any, and forgets it.
void ReleaseBitmap(HBITMAP& bitmap);

// A masked picture: the w x h mask at (x, y) with SRCAND, then the image over
// it with SRCPAINT; nothing unless both bitmaps exist.
void DrawMaskedPicture(HDC target, HBITMAP mask, HBITMAP image, int x, int y, int w, int h);

// Draws the whole bitmap with its top left corner at (x, y).
BOOL DrawBitmap(HDC target, int x, int y, HBITMAP bitmap, DWORD rop);

// Fills entries first..last of `palette` from the colour table and creates a
// palette of all 256 entries of the buffer.
HPALETTE MakePalette(LOGPALETTE* palette, const RGBQUAD* colours, unsigned first, unsigned last);
