#pragma once
// Reads 8-bit BMP files (uncompressed or RLE8) into bitmaps, refusing anything
// else and any file whose sizes or offsets do not fit inside it.
#include <cstddef>
#include <span>

#include "platform/core/win_handles.h"
#include "platform/core/win_types.h"

namespace gdi {

// A new 8-bit device-independent bitmap with the file's indexes and colour
// table, or null when the bytes are not an 8-bit BMP this reader accepts.
HBITMAP LoadBitmapFromBmp(std::span<const BYTE> file);

}  // namespace gdi
