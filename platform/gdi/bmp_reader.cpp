#include "platform/gdi/bmp_reader.h"

#include <cstring>
#include <memory>

#include "platform/gdi/gdi_objects.h"

namespace gdi {
namespace {

constexpr std::size_t kFileHeaderSize = 14;

DWORD U32(std::span<const BYTE> b, std::size_t at) {
  return DWORD{b[at]} | (DWORD{b[at + 1]} << 8) | (DWORD{b[at + 2]} << 16) | (DWORD{b[at + 3]} << 24);
}
WORD U16(std::span<const BYTE> b, std::size_t at) { return static_cast<WORD>(b[at] | (b[at + 1] << 8)); }

// RLE8 rows are bottom-up; pixels the stream leaves out stay index 0, writes
// outside the picture are dropped, and the stream stops at the end of the data.
void DecodeRle8(std::span<const BYTE> data, Surface& s) {
  const int w = s.Width(), h = s.Height();
  int x = 0, row = 0;  // row counted from the bottom
  std::size_t p = 0;
  auto put = [&](BYTE v) {
    if (x >= 0 && x < w && row >= 0 && row < h) s.Row(h - 1 - row)[x] = v;
    ++x;
  };
  while (p + 1 < data.size() && row < h) {
    const BYTE count = data[p], value = data[p + 1];
    p += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) put(value);
    } else if (value == 0) {  // end of line
      x = 0;
      ++row;
    } else if (value == 1) {  // end of picture
      break;
    } else if (value == 2) {  // move right and up
      if (p + 1 >= data.size()) break;
      x += data[p];
      row += data[p + 1];
      p += 2;
    } else {  // a run of literal bytes, padded to an even length
      const std::size_t n = value;
      if (p + n > data.size()) break;
      for (std::size_t i = 0; i < n; ++i) put(data[p + i]);
      p += n + (n & 1);
    }
  }
}

// More rows than a stream of `bytes` can reach, with a move's worth to spare:
// a move climbs at most 255 rows for four bytes, an end of line one row for
// two. A picture taller than that declares far more than its data can fill.
std::size_t Rle8RowsReachable(std::size_t bytes) { return 255 * (bytes / 4 + 1); }

}  // namespace

HBITMAP LoadBitmapFromBmp(std::span<const BYTE> file) {
  if (file.size() < kFileHeaderSize + sizeof(BITMAPINFOHEADER)) return nullptr;
  if (file[0] != 'B' || file[1] != 'M') return nullptr;
  const DWORD pixelOffset = U32(file, 10);
  const DWORD headerSize = U32(file, 14);
  if (headerSize < sizeof(BITMAPINFOHEADER) || headerSize > file.size() - kFileHeaderSize) return nullptr;
  const auto width = static_cast<LONG>(U32(file, 18));
  const auto rawHeight = static_cast<LONG>(U32(file, 22));
  const WORD planes = U16(file, 26);
  const WORD bitCount = U16(file, 28);
  const DWORD compression = U32(file, 30);
  const DWORD colorsUsed = U32(file, 46);
  if (planes != 1 || bitCount != 8 || (compression != BI_RGB && compression != BI_RLE8)) return nullptr;
  if (width <= 0 || rawHeight == 0 || rawHeight == static_cast<LONG>(0x80000000u)) return nullptr;
  const bool topDown = rawHeight < 0;
  const long long height = topDown ? -static_cast<long long>(rawHeight) : rawHeight;
  if (topDown && compression == BI_RLE8) return nullptr;
  if (!detail::SizeAllowed(width, height) || colorsUsed > 256) return nullptr;

  const std::size_t tableAt = kFileHeaderSize + headerSize;
  const std::size_t tableCount = colorsUsed == 0 ? 256 : colorsUsed;
  if (tableAt + tableCount * 4 > file.size()) return nullptr;
  if (pixelOffset < tableAt || pixelOffset > file.size()) return nullptr;

  const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~std::size_t{3};
  const std::size_t dataBytes = file.size() - pixelOffset;
  if (compression == BI_RGB && stride * static_cast<std::size_t>(height) > dataBytes) return nullptr;
  if (compression == BI_RLE8 && static_cast<std::size_t>(height) > Rle8RowsReachable(dataBytes)) return nullptr;

  auto bitmap = std::make_unique<GdiBitmap>(static_cast<int>(width), static_cast<int>(height),
                                            topDown ? Surface::RowOrder::TopDown : Surface::RowOrder::BottomUp);
  bitmap->createdHeight = static_cast<LONG>(topDown ? -height : height);
  Surface& s = bitmap->surface;
  ColorTable& colors = s.Colors();
  colors.fill(RGBQUAD{0, 0, 0, 0});
  for (std::size_t i = 0; i < tableCount; ++i) {
    const BYTE* q = file.data() + tableAt + 4 * i;
    colors[i] = RGBQUAD{q[0], q[1], q[2], 0};
  }
  const std::span<const BYTE> data = file.subspan(pixelOffset);
  if (compression == BI_RGB) {
    // The file's rows are stored in the same order as the surface's.
    std::memcpy(s.Bits(), data.data(), stride * static_cast<std::size_t>(height));
  } else {
    DecodeRle8(data, s);
  }
  s.TakeDirty();
  return detail::Adopt(std::move(bitmap));
}

}  // namespace gdi
