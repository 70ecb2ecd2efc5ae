/*
 * Checks bitmap loading through two entrances: LoadImageA, for files saved to disk and for
 * pictures found by name or number, and gdi::LoadBitmapFromBmp, for bytes held in memory. Files
 * come from the fixture writers, are then damaged or given run-length data, and the result is
 * either null or a bitmap whose rows are read back. Each bitmap that loads belongs to the test,
 * which deletes it directly or through Selected.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/common/test_environment.h"
#include "tests/platform/gdi_fixtures.h"

namespace {

using gdifix::Rows;

// Blue comes first in RGBQUAD, so these are black, red, green, blue and white.
std::vector<RGBQUAD> SmallTable() {
  return {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};
}

// Binary mode keeps a 0x0A byte from being turned into a line ending on Windows. The stream is a
// temporary, closed at the end of its statement, so the file is complete before the path is
// returned.
std::string Save(const std::vector<BYTE>& bytes, const char* name) {
  const auto path = testenv::FreshDir(name) / name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

// Zero sizes keep the picture's own width and height, and LR_CREATEDIBSECTION keeps its 8-bit
// indexes instead of converting them to the screen's format.
HBITMAP LoadFile(const std::string& path) {
  return static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                         LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

TEST(GdiLoadImage, KeepsTheFilesIndexesAndColourTable) {
  const Rows rows{{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {1, 1, 1, 1, 4}};  // 5 wide: rows padded
  for (bool topDown : {false, true}) {
    // The inner block ends before the second count, so Selected has deleted the bitmap by then and
    // a leak would show as a difference.
    const int before = gdi::LiveBitmapCount();
    {
      HBITMAP b = LoadFile(Save(gdifix::WriteBmp({rows, SmallTable(), topDown}), "pic.bmp"));
      ASSERT_NE(b, nullptr) << topDown;
      EXPECT_EQ(gdifix::RowsOf(b), rows);
      DIBSECTION ds{};
      ASSERT_EQ(GetObject(b, sizeof ds, &ds), static_cast<int>(sizeof ds));
      EXPECT_EQ(ds.dsBm.bmWidth, 5);
      EXPECT_EQ(ds.dsBm.bmHeight, 3);
      EXPECT_EQ(ds.dsBm.bmBitsPixel, 8);
      const gdi::ColorTable& t = gdi::BitmapSurface(b)->Colors();
      EXPECT_EQ(t[1].rgbRed, 255);
      EXPECT_EQ(t[3].rgbBlue, 255);
      EXPECT_EQ(t[4].rgbGreen, 255);
      EXPECT_EQ(t[200].rgbRed, 0);  // entries the file does not give are black
      // From here the bitmap belongs to s. The context is needed because GetDIBColorTable reads
      // the table of the bitmap selected in it.
      gdifix::Selected s(b);
      RGBQUAD got[5]{};
      EXPECT_EQ(GetDIBColorTable(s.dc(), 0, 5, got), 5u);
      EXPECT_EQ(got[2].rgbGreen, 255);
    }
    EXPECT_EQ(gdi::LiveBitmapCount(), before);
  }
}

TEST(GdiLoadImage, DecodesRunLengthPictures) {
  // 4 x 2, bottom row first: a run of 3 x 2 then an absolute run of 1, end of
  // line; a delta, a run that spills past the row, end of picture.
  std::vector<BYTE> pixels = {3, 2, 0, 3, 1, 4, 4, 0, 0, 0, 0, 2, 1, 0, 9, 3, 0, 1};
  // The five table entries stay black, which does not matter because only indexes are compared.
  std::vector<BYTE> f = gdifix::BmpHeader(4, 2, 8, BI_RLE8, 5, 5, static_cast<DWORD>(pixels.size()));
  f.insert(f.end(), pixels.begin(), pixels.end());
  HBITMAP b = LoadFile(Save(f, "rle.bmp"));
  ASSERT_NE(b, nullptr);
  // Bottom row: three 2s, then the absolute run 1, 4, 4, of which only the 1 fits; the 0 after it
  // pads the run to an even length. Top row: the delta skips column 0, which stays 0, and nine 3s
  // are cut to the three columns left.
  EXPECT_EQ(gdifix::RowsOf(b), (Rows{{0, 3, 3, 3}, {2, 2, 2, 1}}));
  DeleteObject(b);
}

TEST(GdiLoadImage, RefusesBrokenOrHostileFiles) {
  // The sound file has 3 x 2 pixels in rows of 4 bytes: 74 bytes before the pixels and 8 of
  // pixels, 82 in all.
  const std::vector<BYTE> good = gdifix::WriteBmp({Rows{{1, 2, 3}, {3, 2, 1}}, SmallTable(), false});
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
  };
  std::vector<Case> cases;
  // Each change works on a fresh copy, so a case differs from the good file only in what its name
  // says.
  auto variant = [&](const char* what, auto change) {
    std::vector<BYTE> b = good;
    change(b);
    cases.push_back({what, b});
  };
  variant("not a bitmap", [](auto& b) { b[0] = 'X'; });
  variant("pixels cut short", [](auto& b) { b.resize(b.size() - 1); });
  variant("only the file header", [](auto& b) { b.resize(14); });
  variant("empty", [](auto& b) { b.clear(); });
  variant("pixel offset past the end", [](auto& b) { gdifix::Put32(b, 10, 0x7FFFFFF0); });
  variant("pixel offset inside the header", [](auto& b) { gdifix::Put32(b, 10, 20); });
  // In 32-bit arithmetic this size plus the 14 bytes before it and 20 of colour table wraps round
  // to 0x12, which would seem to fit.
  variant("header size past the end", [](auto& b) { gdifix::Put32(b, 14, 0xFFFFFFF0u); });
  variant("header size too small", [](auto& b) { gdifix::Put32(b, 14, 12); });
  variant("24 bits per pixel", [](auto& b) { gdifix::Put16(b, 28, 24); });
  variant("two planes", [](auto& b) { gdifix::Put16(b, 26, 2); });
  variant("bit fields", [](auto& b) { gdifix::Put32(b, 30, 3); });
  variant("colour count above 256", [](auto& b) { gdifix::Put32(b, 46, 1000); });
  // 200 entries of 4 bytes would run from 54 to 854 in a file of 82 bytes.
  variant("colour table past the end", [](auto& b) { gdifix::Put32(b, 46, 200); });
  variant("zero width", [](auto& b) { gdifix::Put32(b, 18, 0); });
  // Only the height may carry a sign, where it gives the row order.
  variant("negative width", [](auto& b) { gdifix::Put32(b, 18, static_cast<DWORD>(-3)); });
  variant("zero height", [](auto& b) { gdifix::Put32(b, 22, 0); });
  // This value has no positive counterpart in 32 bits, so it cannot simply be negated to get the
  // row count.
  variant("most negative height", [](auto& b) { gdifix::Put32(b, 22, 0x80000000u); });
  // 60000 x 60000 is 3,600,000,000, more than a signed 32-bit integer holds.
  variant("huge picture", [](auto& b) {
    gdifix::Put32(b, 18, 60000);
    gdifix::Put32(b, 22, 60000);
  });
  // The BMP format allows compressed rows only bottom-up.
  variant("top-down run lengths", [](auto& b) {
    gdifix::Put32(b, 30, BI_RLE8);
    gdifix::Put32(b, 22, static_cast<DWORD>(-2));
  });
  for (const Case& c : cases) {
    EXPECT_EQ(gdi::LoadBitmapFromBmp(c.bytes), nullptr) << c.what;
  }
  // The unchanged bytes must load, or the refusals above would prove nothing.
  HBITMAP ok = gdi::LoadBitmapFromBmp(good);
  EXPECT_NE(ok, nullptr);
  DeleteObject(ok);
}

// Bad run-length data does not make the file refused: a bitmap must still come back for each
// stream, even the empty one. The pixels are not compared.
TEST(GdiLoadImage, HostileRunLengthDataStaysInsideThePicture) {
  const std::vector<std::vector<BYTE>> streams = {
      {255, 7, 255, 7, 255, 7},           // runs far past the row and the picture
      {0, 2, 200, 200, 5, 1},             // a delta out of the picture, then a run
      {0, 255, 1, 2},                     // an absolute run longer than the data
      {0, 2},                             // a delta cut short
      {0, 0, 0, 0, 0, 0, 0, 0, 4, 4},     // more lines than the picture has
      {},
  };
  for (const auto& s : streams) {
    // A colour count of 0 stands for the full 256, so the table has 256 entries here.
    std::vector<BYTE> f = gdifix::BmpHeader(3, 2, 8, BI_RLE8, 0, 256, static_cast<DWORD>(s.size()));
    f.insert(f.end(), s.begin(), s.end());
    HBITMAP b = gdi::LoadBitmapFromBmp(f);
    ASSERT_NE(b, nullptr);
    DeleteObject(b);
  }
}

// A run-length file of 1,080 bytes declaring 1 x 67,108,864 pixels: 256 MiB of
// padded rows from two bytes of data (an end of picture).
std::vector<BYTE> TallRunLengthFile() {
  std::vector<BYTE> f = {0x42, 0x4d, 0x38, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x04, 0x00,
                         0x00, 0x28, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04,
                         0x01, 0x00, 0x08, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00};
  // The zeros complete the header and the table up to byte 1,078; the two data bytes then make
  // 1,080.
  f.resize(14 + 40 + 256 * 4, 0);
  f.insert(f.end(), {0x00, 0x01});
  return f;
}

TEST(GdiLoadImage, RefusesPicturesFarLargerThanTheirData) {
  ASSERT_EQ(TallRunLengthFile().size(), 1080u);
  EXPECT_EQ(gdi::LoadBitmapFromBmp(TallRunLengthFile()), nullptr);

  auto runLength = [](LONG width, LONG height, std::vector<BYTE> data) {
    std::vector<BYTE> f = gdifix::BmpHeader(width, height, 8, BI_RLE8, 0, 256, static_cast<DWORD>(data.size()));
    f.insert(f.end(), data.begin(), data.end());
    return f;
  };
  // Sixteen moves of 255 rows up reach 4,080 rows.
  std::vector<BYTE> climb;
  // Each group is a delta of 0 right and 255 up, so 64 bytes of moves pass the 4,000 rows of the
  // case below.
  for (int i = 0; i < 16; ++i) climb.insert(climb.end(), {0, 2, 0, 255});
  climb.insert(climb.end(), {3, 7, 0, 1});
  struct Case {
    const char* what;
    std::vector<BYTE> file;
    bool loads;
  };
  // Size alone does not decide: 4000 x 4000 loads from 68 bytes because the moves reach its rows,
  // while the much smaller 4 x 100000 is refused with only an end of picture.
  const Case cases[] = {
      {"16M one-pixel rows from two bytes", runLength(1, 16 * 1024 * 1024, {0, 1}), false},
      {"rows two bytes of data cannot reach", runLength(4, 100000, {0, 1}), false},
      {"rows reached by moves", runLength(4000, 4000, climb), true},
      {"blank rows left to the end of picture", runLength(640, 100, {0, 0, 0, 0, 0, 1}), true},
  };
  for (const Case& c : cases) {
    HBITMAP b = gdi::LoadBitmapFromBmp(c.file);
    EXPECT_EQ(b != nullptr, c.loads) << c.what;
    if (b) DeleteObject(b);
  }
}

TEST(GdiLoadImage, MissingPicturesGiveNull) {
  EXPECT_EQ(LoadImageA(nullptr, "NO_SUCH_PICTURE", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION), nullptr);
  // MAKEINTRESOURCE packs a number into the pointer, so the loader must not read it as text.
  EXPECT_EQ(LoadImageA(nullptr, MAKEINTRESOURCE(65000), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION), nullptr);
  EXPECT_EQ(LoadImageA(nullptr, "/no/such/file.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(LoadImageA(nullptr, nullptr, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION), nullptr);
}

}  // namespace

namespace {

// Without LR_LOADFROMFILE the name means a resource, given as text or as a number packed into the
// pointer.
TEST(GdiLoadImage, FindsEmbeddedPicturesByNameOrNumber) {
  struct Case {
    LPCSTR name;
    Rows rows;
  };
  const Case cases[] = {
      {"PICTURE", Rows{{0, 1, 2}, {3, 2, 1}}},
      {"picture", Rows{{0, 1, 2}, {3, 2, 1}}},  // names are not case-sensitive
      {MAKEINTRESOURCE(4242), Rows{{3}, {0}}},
  };
  for (const Case& c : cases) {
    auto* b = static_cast<HBITMAP>(LoadImageA(nullptr, c.name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(gdifix::RowsOf(b), c.rows);
    // The table must come with the picture, not only the indexes.
    EXPECT_EQ(gdi::BitmapSurface(b)->Colors()[1].rgbRed, 200);
    EXPECT_TRUE(DeleteObject(b));
  }
}

}  // namespace
