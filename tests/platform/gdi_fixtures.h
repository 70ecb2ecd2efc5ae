/*
 * Builds test data along two routes: MakeBitmap and MakeFilled create 8-bit DIB sections and fill
 * them through gdi::BitmapSurface, while BmpHeader and WriteBmp lay out file bytes for a loader.
 * RowsOf turns a bitmap back into plain rows, top row first, so a test can compare pictures with
 * ==. The makers hand the bitmap to the caller, who deletes it or gives it to a Selected.
 */
#pragma once
// Small pictures for the GDI tests: 8-bit bitmaps made from rows of indexes,
// read back as rows, and BMP files written byte by byte.
#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/gdi/bmp_reader.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

// Stays outside gdifix, beside RGBQUAD itself, so that argument-dependent lookup finds it when
// whole colour tables are compared.
inline bool operator==(const RGBQUAD& a, const RGBQUAD& b) {
  return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue && a.rgbReserved == b.rgbReserved;
}

namespace gdifix {

using Rows = std::vector<std::vector<BYTE>>;

// A table like the game's: 0 black, 255 white, and a few colours between.
inline gdi::ColorTable GameTable() {
  // RGBQUAD lists blue first, so index 10 becomes blue 70, green 130, red 34 (290 & 0xFF). The
  // fixed entries must come after the loop, which would overwrite them.
  gdi::ColorTable t{};
  for (int i = 0; i < 256; ++i) {
    t[i] = RGBQUAD{static_cast<BYTE>((i * 7) & 0xFF), static_cast<BYTE>((i * 13) & 0xFF),
                   static_cast<BYTE>((i * 29) & 0xFF), 0};
  }
  t[0] = RGBQUAD{0, 0, 0, 0};
  t[255] = RGBQUAD{255, 255, 255, 0};
  t[100] = RGBQUAD{220, 220, 220, 0};  // a grey near the text grey
  t[200] = RGBQUAD{233, 230, 228, 0};  // nearest to (229, 230, 232)
  t[77] = RGBQUAD{0, 90, 20, 0};       // a board green
  return t;
}

// A negative biHeight asks for rows stored top first. biClrUsed stays 0, which for 8 bits means a
// full table, so the buffer has room for 256 entries.
inline HBITMAP MakeBitmap(int width, int height, const gdi::ColorTable& table, bool topDown = false) {
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = topDown ? -height : height;
  h.biPlanes = 1;
  h.biBitCount = 8;
  h.biCompression = BI_RGB;
  std::memcpy(info.data(), &h, sizeof h);
  std::memcpy(info.data() + sizeof h, table.data(), 256 * sizeof(RGBQUAD));
  void* bits = nullptr;
  return CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits,
                          nullptr, 0);
}

// Needs at least one row, and no row longer than the first, whose length sets the width.
inline HBITMAP MakeBitmap(const Rows& rows, const gdi::ColorTable& table = GameTable()) {
  HBITMAP b = MakeBitmap(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), table);
  gdi::Surface* s = gdi::BitmapSurface(b);
  for (std::size_t y = 0; y < rows.size(); ++y) std::memcpy(s->Row(static_cast<int>(y)), rows[y].data(), rows[y].size());
  return b;
}

inline HBITMAP MakeFilled(int width, int height, BYTE index, const gdi::ColorTable& table = GameTable()) {
  HBITMAP b = MakeBitmap(width, height, table);
  gdi::BitmapSurface(b)->Fill(index);
  return b;
}

inline Rows RowsOf(const gdi::Surface& s) {
  Rows rows(static_cast<std::size_t>(s.Height()));
  for (int y = 0; y < s.Height(); ++y) rows[y].assign(s.Row(y), s.Row(y) + s.Width());
  return rows;
}

inline Rows RowsOf(HBITMAP b) { return RowsOf(*gdi::BitmapSurface(b)); }

// A memory context holding the bitmap, deleted (and the bitmap released) at the
// end of the scope.
class Selected {
 public:
  explicit Selected(HBITMAP bitmap) : bitmap_(bitmap), dc_(CreateCompatibleDC(nullptr)) {
    old_ = SelectObject(dc_, bitmap_);
  }
  // The old bitmap goes back first, because DeleteObject refuses one that is still selected.
  ~Selected() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;
  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  Rows rows() const { return RowsOf(bitmap_); }

 private:
  HBITMAP bitmap_;
  HDC dc_;
  HGDIOBJ old_;
};

// The bytes of an 8-bit BMP file; rows given top first.
struct BmpSpec {
  Rows rows;
  std::vector<RGBQUAD> colors;
  bool topDown = false;
};

// Low byte first: 0x436 is stored as 36 04 00 00. The vector must already reach at + 4.
inline void Put32(std::vector<BYTE>& v, std::size_t at, DWORD x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<BYTE>(x >> (8 * i));
}
inline void Put16(std::vector<BYTE>& v, std::size_t at, WORD x) {
  v[at] = static_cast<BYTE>(x);
  v[at + 1] = static_cast<BYTE>(x >> 8);
}

// colorsUsed is what the header claims and tableEntries is the room really made, so a test can let
// them differ. Five entries put the pixels at 14 + 40 + 20 = 74. The table is left zero, and the
// caller appends the pixels.
inline std::vector<BYTE> BmpHeader(LONG width, LONG height, WORD bits, DWORD compression, DWORD colorsUsed,
                                   std::size_t tableEntries, DWORD pixelBytes) {
  const std::size_t offset = 14 + 40 + 4 * tableEntries;
  std::vector<BYTE> f(offset, 0);
  f[0] = 'B';
  f[1] = 'M';
  Put32(f, 2, static_cast<DWORD>(offset + pixelBytes));
  Put32(f, 10, static_cast<DWORD>(offset));
  Put32(f, 14, 40);
  Put32(f, 18, static_cast<DWORD>(width));
  Put32(f, 22, static_cast<DWORD>(height));
  Put16(f, 26, 1);
  Put16(f, 28, bits);
  Put32(f, 30, compression);
  Put32(f, 34, pixelBytes);
  Put32(f, 46, colorsUsed);
  return f;
}

inline std::vector<BYTE> WriteBmp(const BmpSpec& spec) {
  const int w = static_cast<int>(spec.rows[0].size()), h = static_cast<int>(spec.rows.size());
  // Rounds up to a multiple of 4: width 5 gives 8, width 4 stays 4.
  const int stride = (w + 3) & ~3;
  std::vector<BYTE> f = BmpHeader(w, spec.topDown ? -h : h, 8, BI_RGB, static_cast<DWORD>(spec.colors.size()),
                                  spec.colors.size(), static_cast<DWORD>(stride * h));
  for (std::size_t i = 0; i < spec.colors.size(); ++i) std::memcpy(&f[14 + 40 + 4 * i], &spec.colors[i], 4);
  for (int r = 0; r < h; ++r) {
    // Bottom-up files begin with the last row: for h = 3 the rows go out as 2, 1, 0.
    const auto& row = spec.rows[spec.topDown ? r : h - 1 - r];
    std::vector<BYTE> stored(static_cast<std::size_t>(stride), 0);
    std::memcpy(stored.data(), row.data(), row.size());
    f.insert(f.end(), stored.begin(), stored.end());
  }
  return f;
}

}  // namespace gdifix
