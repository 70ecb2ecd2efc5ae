// BitBlt and StretchBlt on 8-bit surfaces: the raster operations act on
// palette indexes.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi/gdi.h"

namespace {

using gdi::Surface;
using gdi::detail::IsLive;

enum class Op { Copy, And, Or };

// Leaves op unset when it returns false, so callers must stop there.
bool OpFor(DWORD rop, Op* op) {
  switch (rop) {
    case SRCCOPY: *op = Op::Copy; return true;
    case SRCAND: *op = Op::And; return true;
    case SRCPAINT: *op = Op::Or; return true;
    default: return false;
  }
}

// Source index -> target index. Identity when both use the same colours, which
// is how the game keeps all its pictures.
struct IndexMap {
  bool identity = true;
  BYTE to[256];

  IndexMap(const Surface& src, const Surface& dst) {
    // The mapping array stays unfilled when the tables are equal; operator() then never reads it.
    if (std::memcmp(src.Colors().data(), dst.Colors().data(), sizeof(gdi::ColorTable)) == 0) return;
    identity = false;
    for (int i = 0; i < 256; ++i) {
      const RGBQUAD& c = src.Colors()[i];
      // All 256 searches are done once per blit, so that each pixel later costs only a lookup.
      to[i] = gdi::NearestColorIndex(dst.Colors(), c.rgbRed, c.rgbGreen, c.rgbBlue);
    }
  }
  BYTE operator()(BYTE i) const { return identity ? i : to[i]; }
};

void ApplyRow(Op op, BYTE* d, const BYTE* s, int n, const IndexMap& map) {
  // Equal tables get their own loops, which lets a plain copy move the whole row at once.
  if (map.identity) {
    switch (op) {
      case Op::Copy: std::memmove(d, s, static_cast<std::size_t>(n)); return;
      case Op::And: for (int i = 0; i < n; ++i) d[i] &= s[i]; return;
      case Op::Or: for (int i = 0; i < n; ++i) d[i] |= s[i]; return;
    }
  }
  switch (op) {
    case Op::Copy: for (int i = 0; i < n; ++i) d[i] = map(s[i]); return;
    case Op::And: for (int i = 0; i < n; ++i) d[i] &= map(s[i]); return;
    case Op::Or: for (int i = 0; i < n; ++i) d[i] |= map(s[i]); return;
  }
}

// Trims [a, a + n) to [0, limit), moving b by the same amount.
void Clip(int* a, int* b, int* n, int limit) {
  // Works in 64 bits, since sums of extreme int positions and lengths would overflow. With a = -3,
  // b = 10, n = 8 and a limit of 100, the result is a = 0, b = 13, n = 5.
  long long la = *a, lb = *b, ln = *n;
  if (la < 0) {
    lb -= la;
    ln += la;
    la = 0;
  }
  if (la + ln > limit) ln = limit - la;
  // With nothing left only n is changed, to 0, and a further Clip keeps it at 0.
  if (ln <= 0) {
    *n = 0;
    return;
  }
  *a = static_cast<int>(la);
  *b = static_cast<int>(lb);
  *n = static_cast<int>(ln);
}

}  // namespace

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  Op op;
  if (!IsLive(dst) || !IsLive(src) || !OpFor(rop, &op)) return FALSE;
  // An empty rectangle counts as done here, whereas StretchBlt reports it as a failure.
  if (width <= 0 || height <= 0) return TRUE;
  Surface& target = *dst->Target();
  const Surface& source = *src->Target();

  // Only pixels inside both surfaces take part.
  Clip(&srcX, &x, &width, source.Width());
  Clip(&srcY, &y, &height, source.Height());
  // The source was trimmed first. Trimming to the target now moves both rectangles by the same
  // amount and only shrinks them, so the source part stays inside its surface.
  Clip(&x, &srcX, &width, target.Width());
  Clip(&y, &srcY, &height, target.Height());
  if (width <= 0 || height <= 0) return TRUE;

  const IndexMap map(source, target);
  // Writing row by row could overwrite source rows that are still to be read, for instance when a
  // picture moves down by one row.
  if (&source == &target) {
    // Overlapping rows of one surface: read the whole source rectangle first.
    std::vector<BYTE> copy(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int r = 0; r < height; ++r) {
      std::memcpy(copy.data() + static_cast<std::size_t>(r) * width, source.Row(srcY + r) + srcX,
                  static_cast<std::size_t>(width));
    }
    for (int r = 0; r < height; ++r) {
      ApplyRow(op, target.Row(y + r) + x, copy.data() + static_cast<std::size_t>(r) * width, width, map);
    }
  } else {
    for (int r = 0; r < height; ++r) ApplyRow(op, target.Row(y + r) + x, source.Row(srcY + r) + srcX, width, map);
  }
  // Uses the trimmed rectangle, so just the pixels written are reported; right and bottom are
  // exclusive.
  target.MarkDirty(RECT{x, y, x + width, y + height});
  return TRUE;
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
  Op op;
  if (!IsLive(dst) || !IsLive(src) || !OpFor(rop, &op)) return FALSE;
  if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return FALSE;
  Surface& target = *dst->Target();
  const Surface* source = src->Target();
  if (source->Width() <= 0 || source->Height() <= 0) return FALSE;

  // Stretching within one surface reads from a copy taken before any write.
  std::unique_ptr<Surface> copy;
  if (source == &target) {
    // Unlike BitBlt it copies the whole surface, because pick may reach any pixel up to the edges.
    copy = std::make_unique<Surface>(*source);
    source = copy.get();
  }

  // Result pixel i takes the source pixel under its centre.
  auto pick = [](int i, int from, int fromLength, int toLength, int limit) {
    // Stretching 2 pixels to 4 picks 0, 0, 1, 1; shrinking 4 to 2 picks 1 and 3. The products are
    // 64-bit to avoid overflow.
    const long long p = from + (2LL * i + 1) * fromLength / (2LL * toLength);
    // A source rectangle that reaches outside its surface repeats the edge pixels, where BitBlt
    // would trim it.
    return static_cast<int>(std::clamp<long long>(p, 0, limit - 1));
  };
  // x0 to x1 are the result columns that fall on the target, counted from x. With x = -5, width 20
  // and a target 10 wide they run from 5 to 15. The rows work the same way.
  const int x0 = static_cast<int>(std::clamp<long long>(-static_cast<long long>(x), 0, width));
  const int x1 = static_cast<int>(std::clamp<long long>(static_cast<long long>(target.Width()) - x, 0, width));
  const int y0 = static_cast<int>(std::clamp<long long>(-static_cast<long long>(y), 0, height));
  const int y1 = static_cast<int>(std::clamp<long long>(static_cast<long long>(target.Height()) - y, 0, height));
  // A result wholly off the target is a success with nothing to draw.
  if (x0 >= x1 || y0 >= y1) return TRUE;

  std::vector<int> columns(static_cast<std::size_t>(x1 - x0));
  // The source columns are the same for every row, so they are worked out once. Using the
  // untrimmed i and width keeps the picture from shifting or changing scale when part of it is cut
  // off.
  for (int i = x0; i < x1; ++i) columns[i - x0] = pick(i, srcX, srcWidth, width, source->Width());
  const IndexMap map(*source, target);
  std::vector<BYTE> row(columns.size());
  for (int j = y0; j < y1; ++j) {
    const BYTE* s = source->Row(pick(j, srcY, srcHeight, height, source->Height()));
    // Gathers the stretched row first, so that ApplyRow can combine it as in an unscaled blit.
    for (std::size_t k = 0; k < columns.size(); ++k) row[k] = s[columns[k]];
    ApplyRow(op, target.Row(y + j) + x + x0, row.data(), static_cast<int>(row.size()), map);
  }
  // Covers only the part inside the target, as the loops above wrote it.
  target.MarkDirty(RECT{x + x0, y + y0, x + x1, y + y1});
  return TRUE;
}
