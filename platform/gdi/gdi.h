#pragma once
// The software GDI: device contexts, 8-bit device-independent bitmaps on one
// colour table, transfers acting on palette indexes, palettes kept as data,
// fonts and text, and bitmaps loaded from the program's embedded resources.
// User-interface thread only.
#include "platform/core/win_geometry.h"
#include "platform/core/win_handles.h"
#include "platform/core/win_types.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_types.h"

// Device contexts. A new memory context holds a 1 x 1 stock bitmap until a
// bitmap is selected; dc may be null (compatible with the screen).
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);

// Bitmaps and fonts. Returns the object it replaces, or null when the object
// cannot be selected: a bitmap already selected in another context, or any
// bitmap for a window's context.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// FALSE, deleting nothing, for a null or dead handle and for an object still
// selected in a context.
BOOL DeleteObject(HGDIOBJ object);
// BITMAP or DIBSECTION for a bitmap, LOGFONTA for a font, the entry count (a
// WORD) for a palette; returns the bytes written, 0 on failure.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
inline int GetObject(HGDIOBJ object, int size, LPVOID buffer) { return GetObjectA(object, size, buffer); }

// An 8-bit device-independent bitmap with the colour table of the bitmap
// selected in dc (or of the window's surface).
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// 8-bit sections only; bits receives the first stored row.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);
UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors);

// Transfers. SRCCOPY, SRCAND and SRCPAINT on palette indexes; the rectangle is
// clipped against both surfaces. Between surfaces with different colour tables
// every source index is first matched to the target's nearest colour.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
// Nearest neighbour in every mode, so only source indexes reach the target:
// result column i reads source column srcX + (2i + 1) * srcWidth / (2 * width),
// rows likewise; reads past the source's edges take the edge pixel.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

// Palettes are data. Realising one in a window's context loads its colours into
// the window's table and returns how many entries changed; in a memory context
// it changes nothing.
HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
int GetDeviceCaps(HDC dc, int index);

// Text, drawn without antialiasing in the nearest colour of the target's table.
HFONT CreateFontIndirectA(const LOGFONTA* description);
inline HFONT CreateFontIndirect(const LOGFONTA* description) { return CreateFontIndirectA(description); }
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
// Single-line text placed by DT_LEFT / DT_CENTER / DT_RIGHT and DT_TOP /
// DT_VCENTER / DT_BOTTOM; count -1 means up to the terminating zero. Returns
// the text's height. DT_CALCRECT only measures, into rect.
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
inline int DrawText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  return DrawTextA(dc, text, count, rect, format);
}
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);
inline BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, LPSIZE size) {
  return GetTextExtentPoint32A(dc, text, count, size);
}

// An 8-bit bitmap from the program's resources: ":/bitmaps/<name>.bmp", or
// ":/bitmaps/<id>.bmp" for MAKEINTRESOURCE(id); with LR_LOADFROMFILE, name is a
// file path. Keeps the file's indexes and colour table. Null when missing or
// not an 8-bit BMP the reader accepts.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags);
inline HANDLE LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags) {
  return LoadImageA(instance, name, type, width, height, flags);
}
