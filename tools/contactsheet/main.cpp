// contactsheet <generated folder> <output folder>
// Writes sheet.png (every bitmap, and the board at sizes 0, 3, 15 and 23) and
// board-<size>.png for a closer look.
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/contactsheet/board_composer.h"

namespace fs = std::filesystem;

namespace {

// Each pixel holds a palette index, so its colour comes from the image's own table. The result is
// plain RGB, which lets images with different palettes share one sheet.
QImage ToQImage(const assets::IndexedImage& im) {
  QImage out(im.width, im.height, QImage::Format_RGB32);
  for (int y = 0; y < im.height; ++y)
    for (int x = 0; x < im.width; ++x) {
      const assets::Rgb c = im.table[im.at(x, y)];
      out.setPixel(x, y, qRgb(c.r, c.g, c.b));
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: contactsheet <generated folder> <output folder>\n");
    return 2;
  }
  contactsheet::Bitmaps b;
  std::string error;
  if (!b.Load(fs::path(argv[1]) / "bitmaps", &error)) {
    std::fprintf(stderr, "contactsheet: %s\n", error.c_str());
    return 1;
  }
  const fs::path out = argv[2];
  // An output folder that already exists is fine; a failure to create it throws.
  fs::create_directories(out);
  const int sizes[] = {0, 3, 15, 23};
  std::vector<QImage> boards;
  // Two variants are pushed for each size, so a board's index is twice the position of its size
  // plus the variant: size 0 gives 0 and 1, size 3 gives 2 and 3, size 15 gives 4 and 5, size 23
  // gives 6 and 7. The fixed indexes in the close-ups below depend on this order.
  for (int k : sizes)
    for (int variant = 0; variant < 2; ++variant) {
      QImage im = ToQImage(contactsheet::ComposeBoard(b, k, assets::Sampling::Floor, variant));
      im.save(QString::fromStdString((out / ("board-" + std::to_string(k) + "-" + std::to_string(variant) + ".png")).string()));
      boards.push_back(im);
    }
  // Sheet: boards in two columns, then every bitmap at its own size.
  const int sheetW = 2 * 1010;
  int y = 0;
  std::vector<std::pair<QPoint, QImage>> placed;
  // Stepping by two puts both variants of a size side by side, and boards[i + 1] exists because
  // the list is filled in pairs. The left board sets the height of the row.
  for (std::size_t i = 0; i < boards.size(); i += 2) {
    placed.push_back({QPoint(0, y), boards[i]});
    placed.push_back({QPoint(1010, y), boards[i + 1]});
    y += boards[i].height() + 10;
  }
  int x = 0, rowH = 0;
  // The map is walked in name order, so the layout stays the same between runs on the same
  // bitmaps.
  for (const auto& [name, image] : b.byName) {
    QImage q = ToQImage(image);
    // A bitmap that would cross the right edge starts a new row below the tallest one so far. At x
    // 1900 a width of 200 reaches 2100, past 2020, so it wraps.
    if (x + q.width() > sheetW) {
      x = 0;
      y += rowH + 10;
      rowH = 0;
    }
    placed.push_back({QPoint(x, y), q});
    x += q.width() + 10;
    rowH = std::max(rowH, q.height());
  }
  // The last row has not been added to y yet. The layout has to be finished before the sheet is
  // created, as y is its height.
  y += rowH;
  QImage sheet(sheetW, y, QImage::Format_RGB32);
  sheet.fill(QColor(60, 60, 64));
  QPainter p(&sheet);
  for (const auto& [at, im] : placed) p.drawImage(at, im);
  p.end();
  // Close-ups, enlarged without smoothing.
  auto detail = [&](const QImage& from, QRect r, int zoom, const std::string& name) {
    from.copy(r).scaled(r.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(QString::fromStdString((out / ("detail-" + name + ".png")).string()));
  };
  detail(boards[0], QRect(30, 30, 420, 330), 2, "size0-top-left");
  detail(boards[0], QRect(380, 330, 420, 330), 2, "size0-bottom-right");
  detail(boards[0], QRect(760, 200, 240, 300), 2, "size0-tray");
  detail(boards[1], QRect(380, 240, 420, 200), 2, "size0-dice-black");
  detail(boards[2], QRect(30, 30, 420, 330), 2, "size3-top-left");
  detail(boards[4], QRect(0, 0, boards[4].width(), boards[4].height()), 2, "size15");
  detail(boards[6], QRect(0, 0, boards[6].width(), boards[6].height()), 2, "size23");
  detail(boards[7], QRect(0, 0, boards[7].width(), boards[7].height()), 2, "size23-black");
  {
    QImage sprites(520, 330, QImage::Format_RGB32);
    sprites.fill(QColor(60, 60, 64));
    QPainter q(&sprites);
    // These names must be among the loaded bitmaps: the lookup goes through map::at, which throws
    // for a missing one.
    q.drawImage(0, 0, ToQImage(b["RED01"]));
    q.drawImage(0, 50, ToQImage(b["BLACK01"]));
    // The two 272-pixel halves of the strip stand side by side, since stacked they would need 544
    // pixels and the canvas has 330.
    q.drawImage(100, 0, ToQImage(b["DUBDICE"]).copy(0, 0, 68, 272));
    q.drawImage(170, 0, ToQImage(b["DUBDICE"]).copy(0, 272, 68, 272));
    q.drawImage(240, 0, ToQImage(b["DICEUSE"]));
    q.drawImage(320, 0, ToQImage(b["BEEN"]));
    q.drawImage(320, 30, ToQImage(b["RED_INDICATION"]));
    q.drawImage(0, 290, ToQImage(b["128"]));
    q.end();
    detail(sprites, sprites.rect(), 3, "sprites");
  }

  {
    // The tumbling frames in the order the game plays them, one sequence a row.
    const int sequences[5][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 5}, {4, 5, 2}};
    const QImage strip = ToQImage(b["DICEANIMATIONWHITE"]);
    QImage rows(3 * 102, 5 * 102, QImage::Format_RGB32);
    QPainter q(&rows);
    // A frame number times 102 is its top edge in the vertical strip, so frame 5 is cut from y
    // 510. Some frames serve in more than one sequence.
    for (int r = 0; r < 5; ++r)
      for (int k = 0; k < 3; ++k) q.drawImage(k * 102, r * 102, strip.copy(0, 102 * sequences[r][k], 102, 102));
    q.end();
    detail(rows, rows.rect(), 1, "tumbling");
  }
  {
    const QImage splash = ToQImage(b["311"]);
    detail(splash, splash.rect(), 1, "splash");
    const QImage icon(QString::fromStdString((fs::path(argv[1]) / "icons" / "128.png").string()));
    // The icon is optional: a file that is absent or can't be read gives a null image and the
    // close-up is skipped.
    if (!icon.isNull()) {
      // The target has no alpha channel, so transparent parts of the icon show this grey.
      QImage onGrey(icon.size(), QImage::Format_RGB32);
      onGrey.fill(QColor(200, 200, 204));
      QPainter q(&onGrey);
      q.drawImage(0, 0, icon);
      q.end();
      detail(onGrey, onGrey.rect(), 4, "icon");
    }
  }

  const fs::path path = out / "sheet.png";
  if (!sheet.save(QString::fromStdString(path.string()))) return 1;
  std::printf("%s\n", path.string().c_str());
  return 0;
}
