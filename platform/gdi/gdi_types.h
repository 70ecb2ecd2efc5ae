/*
 * Plain data with no functions: callers fill these records and combine these flags, and the GDI
 * functions read them. Colours reach the screen in two steps, as a LOGPALETTE that CreatePalette
 * copies and as the RGBQUAD table that RealizePalette fills from it. A LOGFONTA is held by the
 * font object until text is first measured or drawn, and the DT_ flags choose how DrawTextA places
 * that text. Field order and width are part of the contract, because entries are copied as raw
 * bytes, so the size checks below must keep passing.
 */
#pragma once
// The GDI records and constants the game passes and receives, with the Windows
// layouts and values.
#include "platform/core/win_geometry.h"
#include "platform/core/win_handles.h"
#include "platform/core/win_types.h"

// Blue comes first here and red first in PALETTEENTRY, so the two cannot be copied onto each other
// although both take 4 bytes. RealizePalette swaps them field by field and writes 0 into
// rgbReserved.
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // positive: rows stored bottom-up; negative: top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

// The colour table follows the header (biSize bytes after its start).
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  // The array is declared with one element but stands for as many as the bitmap has, so
  // sizeof(BITMAPINFO) does not cover a full table.
  RGBQUAD bmiColors[1];
};

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
};

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

// palNumEntries entries follow palVersion and palNumEntries.
struct LOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  // CreatePalette reads palNumEntries records from this offset and accepts 1 to 256 of them. The
  // caller's block must really hold that many: 256 entries need 4 + 256 * 4 = 1028 bytes.
  PALETTEENTRY palPalEntry[1];
};

inline constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
  LONG lfHeight;  // > 0: cell height; < 0: character height; 0: default
  LONG lfWidth;   // average character width; 0: matching the height
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTA;

// These sizes hold only while LONG and DWORD are 4 bytes wide; a LONG of 8 bytes would stop the
// build here instead of misreading bitmap headers.
static_assert(sizeof(RGBQUAD) == 4 && sizeof(BITMAPINFOHEADER) == 40 && sizeof(PALETTEENTRY) == 4);
// Five LONGs, eight BYTEs and the face name: 20 + 8 + 32 = 60.
static_assert(sizeof(LOGFONTA) == 60);

// Raster operations.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
// SRCPAINT ORs source and destination, SRCAND ANDs them. Used as a pair they draw a shaped
// picture: AND with a mask clears the shape, then OR fills it in.
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;

// Stretch modes; every mode picks whole source pixels here.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;
inline constexpr int STRETCH_ANDSCANS = BLACKONWHITE;
inline constexpr int STRETCH_ORSCANS = WHITEONBLACK;
inline constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
inline constexpr int STRETCH_HALFTONE = HALFTONE;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// DrawText formats.
inline constexpr UINT DT_TOP = 0x0000;
// Left and top are zero, so they cannot be tested with &; they are what remains when no other
// alignment flag is set.
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;

// LoadImage.
inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;
inline constexpr UINT LR_LOADFROMFILE = 0x0010;
inline constexpr UINT LR_DEFAULTSIZE = 0x0040;
inline constexpr UINT LR_CREATEDIBSECTION = 0x2000;

// Bitmap formats.
inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;

// GetDeviceCaps.
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
inline constexpr int SIZEPALETTE = 104;
inline constexpr int RC_BITBLT = 0x0001;
inline constexpr int RC_DI_BITMAP = 0x0080;
inline constexpr int RC_PALETTE = 0x0100;
inline constexpr int RC_DIBTODEV = 0x0200;
inline constexpr int RC_STRETCHBLT = 0x0800;
inline constexpr int RC_STRETCHDIB = 0x2000;

// Fonts.
inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE SHIFTJIS_CHARSET = 128;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DRAFT_QUALITY = 1;
inline constexpr BYTE PROOF_QUALITY = 2;
inline constexpr BYTE NONANTIALIASED_QUALITY = 3;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;

// Palettes.
inline constexpr BYTE PC_RESERVED = 0x01;
inline constexpr BYTE PC_EXPLICIT = 0x02;
inline constexpr BYTE PC_NOCOLLAPSE = 0x04;

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;
// The same bits as CLR_INVALID but a UINT: RealizePalette returns it for a dead device context,
// where 0 would mean that no entry changed.
inline constexpr UINT GDI_ERROR = 0xFFFFFFFFu;
