#pragma once
// Device-independent bitmap files: BITMAPINFOHEADER, BI_RGB, the picture's
// colour table, rows bottom-up and padded to 4 bytes. 8 and 4 bits per pixel.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetlib/indexed_image.h"

namespace assets {

std::vector<std::uint8_t> EncodeBmp(const IndexedImage& image);
bool WriteBmp(const std::filesystem::path& path, const IndexedImage& image);

struct BmpReadResult {
  bool ok = false;
  std::string error;
  IndexedImage image;
  bool bottomUp = true;
  std::uint32_t compression = 0;
  std::uint32_t coloursUsed = 0;
};

// Refuses anything malformed with a reason; never reads past the data given.
BmpReadResult DecodeBmp(const std::vector<std::uint8_t>& bytes);
BmpReadResult ReadBmp(const std::filesystem::path& path);

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path, bool* ok);
bool WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace assets
