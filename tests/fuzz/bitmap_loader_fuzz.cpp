// The bitmap loader over any bytes. A picture it accepts must fit the size
// guard and be one its data could fill, and every row must be readable.
#include <cstddef>
#include <cstdint>

#include "platform/gdi/bmp_reader.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HBITMAP bitmap = gdi::LoadBitmapFromBmp({data, size});
  if (bitmap == nullptr) return 0;
  const gdi::Surface& s = *gdi::BitmapSurface(bitmap);
  const long long bytes = static_cast<long long>(s.Stride()) * s.Height();
  if (bytes > gdi::detail::kMaxBitmapBytes) __builtin_trap();
  // No more rows than a run-length stream of the whole file could reach (and
  // an uncompressed picture needs a stored row for each).
  if (static_cast<unsigned long long>(s.Height()) > 255 * (size / 4 + 1)) __builtin_trap();
  volatile std::uint8_t sink = 0;
  for (int y = 0; y < s.Height(); ++y) sink = sink + s.Row(y)[0] + s.Row(y)[s.Width() - 1];
  DeleteObject(bitmap);
  return 0;
}
