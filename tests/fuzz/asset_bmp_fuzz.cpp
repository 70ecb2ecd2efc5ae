// The asset library's BMP decoder over any bytes. A picture it accepts
// encodes again to a file that decodes to the same picture.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/assetlib/bmp_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const assets::BmpReadResult r = assets::DecodeBmp(std::vector<std::uint8_t>(data, data + size));
  if (!r.ok) return 0;
  const assets::IndexedImage& im = r.image;
  if (im.px.size() != static_cast<std::size_t>(im.width) * im.height) __builtin_trap();
  const assets::BmpReadResult again = assets::DecodeBmp(assets::EncodeBmp(im));
  if (!again.ok || again.image.width != im.width || again.image.height != im.height ||
      again.image.bitsPerPixel != im.bitsPerPixel || again.image.px != im.px || again.image.table != im.table) {
    __builtin_trap();
  }
  return 0;
}
