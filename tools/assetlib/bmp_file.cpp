/*
 * Converts indexed images to and from uncompressed BMP files with 4 or 8 bits per pixel. Writing
 * encodes the whole file in memory and then stores it; reading loads the whole file and then
 * decodes it. Images in memory start with the top row, whereas the encoder stores the bottom row
 * first and the decoder accepts either order. The decoder checks the sizes and offsets it is given
 * before it uses them to index the data.
 */
#include "tools/assetlib/bmp_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tools/assetlib/byte_io.h"

namespace assets {

// ok must not be null; it is set on every path. An empty file counts as success and gives no
// bytes.
std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *ok = false;
    return {};
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0) {
    *ok = false;
    return {};
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // A read that comes up short puts the stream in a failed state, so ok becomes false even though
  // the buffer is returned.
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  *ok = bool(in);
  return bytes;
}

// Replaces an existing file. If the file cannot be opened, the write does nothing and the result
// is false.
bool WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

std::vector<std::uint8_t> EncodeBmp(const IndexedImage& image) {
  const int bits = image.bitsPerPixel;
  // The table as given (256 for the board's pictures, 16 for the toolbar).
  const std::uint32_t colours =
      std::uint32_t(std::min<std::size_t>(image.table.empty() ? std::size_t(1) << bits : image.table.size(),
                                          std::size_t(1) << bits));
  // Rows are padded to a multiple of 4 bytes. A width of 146 at 8 bits gives (1168 + 31) / 32 = 37
  // words, so 148 bytes.
  const std::uint32_t stride = ((std::uint32_t(image.width) * bits + 31) / 32) * 4;
  // A 14-byte file header, a 40-byte info header and 4 bytes per colour: 1078 with 256 colours.
  const std::uint32_t dataOffset = 14 + 40 + colours * 4;
  const std::uint32_t dataSize = stride * std::uint32_t(image.height);
  std::vector<std::uint8_t> out;
  out.reserve(dataOffset + dataSize);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, dataOffset + dataSize);
  PutU32(out, 0);
  PutU32(out, dataOffset);
  PutU32(out, 40);
  PutU32(out, std::uint32_t(image.width));
  PutU32(out, std::uint32_t(image.height));  // positive: bottom-up
  PutU16(out, 1);
  PutU16(out, std::uint32_t(bits));
  PutU32(out, 0);  // BI_RGB
  PutU32(out, dataSize);
  PutU32(out, 2835);
  PutU32(out, 2835);
  PutU32(out, colours);
  PutU32(out, 0);
  for (std::uint32_t i = 0; i < colours; ++i) {
    Rgb c = i < image.table.size() ? image.table[i] : Rgb{};
    // The file keeps colours as blue, green, red and a zero byte.
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  for (int y = image.height - 1; y >= 0; --y) {
    // Starting from zeros clears the padding, and the 4-bit case needs it because it ORs pixels
    // into the bytes.
    std::vector<std::uint8_t> row(stride, 0);
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t v = image.at(x, y);
      if (bits == 8) {
        row[x] = v;
      } else {
        // Two pixels share a byte, the left one in the high half: values 10 and 11 become 0xAB.
        row[x / 2] |= std::uint8_t((v & 0x0F) << (x % 2 == 0 ? 4 : 0));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

bool WriteBmp(const std::filesystem::path& path, const IndexedImage& image) {
  return WriteWholeFile(path, EncodeBmp(image));
}

// Stops at the first problem and returns its message in error. The image may be partly filled by
// then, so callers must look at ok first.
BmpReadResult DecodeBmp(const std::vector<std::uint8_t>& b) {
  BmpReadResult r;
  auto fail = [&](const std::string& why) {
    r.ok = false;
    r.error = why;
    return r;
  };
  // The two headers take 14 + 40 bytes; this check makes the fixed offsets below valid.
  if (b.size() < 54) return fail("file too short for the bitmap headers");
  if (b[0] != 'B' || b[1] != 'M') return fail("not a bitmap file (no BM)");
  if (GetU32(&b[2]) != b.size()) return fail("file size field does not match the file");
  const std::uint32_t dataOffset = GetU32(&b[10]);
  const std::uint32_t headerSize = GetU32(&b[14]);
  if (headerSize != 40) return fail("header is not a BITMAPINFOHEADER");
  const std::int32_t width = std::int32_t(GetU32(&b[18]));
  // Signed, because a negative height marks a file stored top row first.
  std::int32_t height = std::int32_t(GetU32(&b[22]));
  const std::uint32_t planes = GetU16(&b[26]);
  const std::uint32_t bits = GetU16(&b[28]);
  r.compression = GetU32(&b[30]);
  r.coloursUsed = GetU32(&b[46]);
  if (planes != 1) return fail("planes is not 1");
  if (bits != 8 && bits != 4) return fail("only 4 and 8 bits per pixel are read");
  if (r.compression != 0) return fail("compressed bitmaps are not read");
  // Limiting the range here keeps the later negation and the size products from overflowing.
  if (width <= 0 || width > 16384 || height == 0 || height > 16384 || height < -16384)
    return fail("width or height out of range");
  r.bottomUp = height > 0;
  if (height < 0) height = -height;
  const std::uint32_t maxColours = 1u << bits;
  // Zero in this field means the full table for the depth: 16 or 256.
  const std::uint32_t colours = r.coloursUsed == 0 ? maxColours : r.coloursUsed;
  if (colours > maxColours) return fail("colour count larger than the pixel depth allows");
  if (54 + std::size_t(colours) * 4 > b.size()) return fail("colour table runs past the end");
  const std::size_t stride = ((std::size_t(width) * bits + 31) / 32) * 4;
  // Pixel data may leave a gap after the colour table but must not overlap it, and all rows
  // including padding must fit.
  if (dataOffset < 54 + colours * 4 || std::size_t(dataOffset) + stride * height > b.size())
    return fail("pixel data runs past the end of the file");
  IndexedImage& im = r.image;
  im.width = width;
  im.height = height;
  im.bitsPerPixel = int(bits);
  im.table.resize(colours);
  for (std::uint32_t i = 0; i < colours; ++i) {
    const std::uint8_t* q = &b[54 + i * 4];
    im.table[i] = {q[2], q[1], q[0]};
  }
  im.px.assign(std::size_t(width) * height, 0);
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* src = &b[dataOffset + stride * row];
    int y = r.bottomUp ? height - 1 - row : row;
    for (int x = 0; x < width; ++x) {
      std::uint8_t v = bits == 8 ? src[x] : std::uint8_t((src[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F);
      // Ensures that every pixel of a decoded image can be looked up in its table, which may be
      // shorter than the depth allows.
      if (v >= colours) return fail("a pixel names an entry beyond the colour table");
      im.at(x, y) = v;
    }
  }
  r.ok = true;
  return r;
}

// Reports only an unreadable file itself; an empty one goes on to DecodeBmp and is rejected there
// as too short.
BmpReadResult ReadBmp(const std::filesystem::path& path) {
  bool ok = false;
  auto bytes = ReadWholeFile(path, &ok);
  if (!ok) {
    BmpReadResult r;
    r.error = "cannot read " + path.string();
    return r;
  }
  return DecodeBmp(bytes);
}

}  // namespace assets
