/*
 * Checks the generated bitmaps against the rules their drawing depends on, and collects breaches
 * as findings instead of stopping at the first. CheckBitmapFolder drives the rest: it loads the
 * catalogue into a map by name, returns early if a file has a wrong format, size or table length,
 * and only then runs the table, mask, dice, cube, scaling and board checks. Throughout, index 0 is
 * the outside of an image, while a mask has 0 inside the shape and 255 outside. Scans usually stop
 * at the first bad pixel, so one fault does not flood the report.
 */
#include "tools/assetcheck/bitmap_checks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "tools/assetcheck/pixel_regions.h"
#include "tools/assetlib/bitmap_catalog.h"
#include "tools/assetlib/bmp_file.h"
#include "tools/assetlib/board_metrics.h"
#include "tools/assetlib/palette.h"
#include "tools/assetlib/stretch.h"

namespace assetcheck {
namespace {

using assets::IndexedImage;

// Sizes checked after scaling. The three window sizes show sizes 2 to 24; below
// size 38 the dice are 12 px or less and keep no transparent top row.
constexpr int kLastScaledSize = 38;

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The range is half open: a ramp with first 40 and count 8 takes indices 40 to 47.
bool InRamp(int index, assets::Ramp ramp) {
  const assets::RampRange r = assets::RampOf(ramp);
  return index >= r.first && index < r.first + r.count;
}
bool IsPointColour(int index) { return InRamp(index, assets::Ramp::Cream) || InRamp(index, assets::Ramp::Green); }

Findings CheckTableRules(const std::string& file, const IndexedImage& im) {
  Findings f = CheckStaticEntries(file, im);
  // The static colours go in first, so an art entry equal to one of them counts as a repeat, just
  // like two equal art entries.
  std::set<std::tuple<int, int, int>> seen;
  for (const assets::Rgb& s : assets::StaticColours()) seen.insert({s.r, s.g, s.b});
  bool text = false;
  // The size test keeps a short table, already reported by CheckStaticEntries, from being read
  // past its end.
  for (int i = assets::kFirstArtIndex; i <= assets::kLastArtIndex && i < int(im.table.size()); ++i) {
    const assets::Rgb c = im.table[i];
    if (!seen.insert({c.r, c.g, c.b}).second)
      f.push_back({file, "table-distinct", "entry " + std::to_string(i) + " repeats another entry"});
    if (c == assets::Rgb{229, 230, 232}) text = true;
  }
  if (!text) f.push_back({file, "table-text-grey", "no entry is exactly (229, 230, 232)"});
  return f;
}

// Dice and cube faces are found by what they show: dark or light marks on the body.
std::vector<bool> Marks(const IndexedImage& im, int x0, int y0, int size, double threshold, bool dark) {
  // Only shape pixels are collected; counting index 0 would pull the median towards the colour of
  // the outside.
  std::vector<double> lum;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (im.at(x0 + x, y0 + y) != 0) lum.push_back(Luminance(im.table[im.at(x0 + x, y0 + y)]));
  std::vector<bool> marks(std::size_t(size) * size, false);
  if (lum.empty()) return marks;
  // The median stands for the body's brightness, which holds while the marks cover less than half
  // of the shape. nth_element puts just that middle value in place, which is cheaper than a full
  // sort.
  std::nth_element(lum.begin(), lum.begin() + lum.size() / 2, lum.end());
  const double body = lum[lum.size() / 2];
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::uint8_t v = im.at(x0 + x, y0 + y);
      if (v == 0) continue;
      const double l = Luminance(im.table[v]);
      // With `dark`, only pixels darker than the body count: body 0.60 and threshold 0.30 mark
      // brightness below 0.30. Without it both directions count, so the same call finds dark pips
      // on a light die and light pips on a dark one; a negative threshold then marks nothing.
      marks[y * size + x] = dark ? l < body - threshold : (threshold < 0 ? false : std::abs(l - body) > threshold);
    }
  return marks;
}

// The minimum is inclusive; smaller regions are taken as specks and left out of the count.
int CountAtLeast(const std::vector<int>& areas, int minArea) {
  return int(std::count_if(areas.begin(), areas.end(), [&](int a) { return a >= minArea; }));
}

// Dice strips at another size, both ways of rounding: the image of a face
// must stay inside the faces mask as the game offsets it (one row down).
Findings CheckScaledDice(const std::string& file, const IndexedImage& faces, const IndexedImage& tumble) {
  Findings f;
  for (int k = 1; k <= kLastScaledSize; ++k)
    for (assets::Sampling s : {assets::Sampling::Floor, assets::Sampling::Centre}) {
      const int D = assets::MetricsOf(k).dieSize;
      // The faces strip is seven cells of 102 px, six faces and their shared mask, and becomes
      // seven cells of D. The tumbling strip is twelve rows of an image cell beside a mask cell.
      const IndexedImage fs = assets::Stretch(faces, 0, 0, 102, 714, D, 7 * D, s);
      const IndexedImage ts = assets::Stretch(tumble, 0, 0, 204, 1224, 2 * D, 12 * D, s);
      auto fail = [&](const std::string& what) {
        f.push_back({file, "scaled-mask", what + " at size " + std::to_string(k) +
                                              (s == assets::Sampling::Floor ? " (floor)" : " (centre)")});
      };
      // Once set, it ends this scan and skips the two after it, so each size and rounding gives at
      // most one finding.
      bool bad = false;
      for (int face = 0; face < 6 && !bad; ++face)
        for (int j = 0; j < D && !bad; ++j)
          for (int x = 0; x < D && !bad; ++x) {
            if (fs.at(x, D * face + j) == 0) continue;
            // Row 0 of a face must be empty whatever the mask holds; in the other rows an image
            // pixel needs mask 0. With D = 10, row 4 of the third face is strip row 24 and its
            // mask is row 64.
            if (j == 0 || fs.at(x, 6 * D + j) != 0) {
              fail("face " + std::to_string(face + 1) + " outside the faces mask");
              bad = true;
            }
          }
      // Both reads below are shifted one row down, so the loop ends a row early: at j = D - 1 the
      // mask read would be row 7 * D, past the end of the strip.
      for (int j = 0; j + 1 < D && !bad; ++j)
        for (int x = 0; x < D && !bad; ++x) {
          // The picture between turns, through the faces mask.
          if (ts.at(x, 11 * D + 1 + j) != 0 && fs.at(x, 6 * D + 1 + j) != 0) {
            fail("the picture between turns outside the faces mask");
            bad = true;
          }
        }
      for (int r = 0; r < 11 && !bad; ++r)
        for (int j = 1; j <= D && !bad; ++j)
          for (int x = 0; x < D && !bad; ++x) {
            const int y = D * r + j;
            if (y >= 12 * D) continue;
            if (ts.at(x, y) != 0 && ts.at(D + x, y) != 0) {
              fail("tumbling frame " + std::to_string(r) + " outside its mask");
              bad = true;
            }
          }
    }
  return f;
}

// Image and mask are scaled together as one 90 by 45 picture, then column x is paired with column
// w + x: with w = 20, column 3 is tested against column 23.
Findings CheckScaledCheckers(const std::string& file, const IndexedImage& im) {
  Findings f;
  for (int k = 1; k <= kLastScaledSize; ++k)
    for (assets::Sampling s : {assets::Sampling::Floor, assets::Sampling::Centre}) {
      const int w = assets::MetricsOf(k).checkerSize;
      const IndexedImage sc = assets::Stretch(im, 0, 0, 90, 45, 2 * w, w, s);
      for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x)
          if (sc.at(x, y) != 0 && sc.at(w + x, y) != 0) {
            f.push_back({file, "scaled-mask", "checker outside its mask at size " + std::to_string(k)});
            // Ends both pixel loops after the first hit; the other rounding and the larger sizes
            // are still tested.
            x = y = w;
          }
    }
  return f;
}

// The border strips are scaled across the board and the tray; the parts that
// stay visible (over the fields) must come from inside the bitmap.
Findings CheckBorderStripReads() {
  Findings f;
  const assets::BoardMetrics F = assets::MetricsOf(0);
  for (int k = 1; k < assets::kSizeCount; ++k) {
    const assets::BoardMetrics T = assets::MetricsOf(k);
    const int srcW = F.boardWidth + F.trayWidth + 1, dstW = T.boardWidth + T.trayWidth;
    // The source column grows with the target column, so testing the last visible one covers those
    // to its left.
    const int lastVisible = T.boardWidth - T.frameWidth - 1;
    // The source column is rounded down. Multiplying first, in 64 bits, keeps the precision and
    // cannot overflow int: 95 * 751 / 125 gives column 570.
    const int src = int((long long)lastVisible * srcW / dstW);
    if (src >= F.boardWidth)
      f.push_back({"BOARD01", "border-strip-reads", "size " + std::to_string(k) + " shows column " + std::to_string(src)});
  }
  return f;
}

// Callers run this before reading pixels. The rectangle may touch the far edge, so x 45 with w 45
// fits a width of 90, and the pixel vector must hold exactly width times height entries.
bool Covers(const IndexedImage& im, Rect r) {
  return r.x >= 0 && r.y >= 0 && r.w >= 0 && r.h >= 0 && r.x + r.w <= im.width && r.y + r.h <= im.height &&
         im.px.size() == std::size_t(im.width) * im.height;
}

Findings TooSmall(const std::string& file) { return {{file, "bmp-size", "too small for its layout"}}; }

}  // namespace

Findings CheckStaticEntries(const std::string& file, const IndexedImage& im) {
  Findings f;
  // A table of another length ends the check here, because the loop below reads entries up to 255.
  if (im.table.size() != 256) {
    f.push_back({file, "table-size", std::to_string(im.table.size()) + " entries, not 256"});
    return f;
  }
  const auto& st = assets::StaticColours();
  for (int i = 0; i < 20; ++i) {
    // The static colours sit at both ends of the table: i = 0 to 9 are entries 0 to 9, and i = 10
    // to 19 are entries 246 to 255.
    const int index = i < 10 ? i : 236 + i;
    if (!(im.table[index] == st[i])) f.push_back({file, "table-static", "entry " + std::to_string(index) + " is not its static colour"});
  }
  return f;
}

// Returns at the first index that is neither 0 nor 255, scanning row by row from the top left, so
// one finding stands for the whole mask.
Findings CheckBinaryMask(const std::string& file, const IndexedImage& im, Rect m) {
  if (!Covers(im, m)) return TooSmall(file);
  Findings f;
  for (int y = m.y; y < m.y + m.h; ++y)
    for (int x = m.x; x < m.x + m.w; ++x) {
      const int v = im.at(x, y);
      if (v != 0 && v != 255) {
        f.push_back({file, "mask-binary", "index " + std::to_string(v) + " at " + At(x, y)});
        return f;
      }
    }
  return f;
}

Findings CheckImageInMask(const std::string& file, const IndexedImage& im, Rect r, const IndexedImage& maskIm, Rect m) {
  // The mask rectangle gives only its origin; its size is taken from the image's, so both areas
  // always have the same extent.
  if (!Covers(im, r) || !Covers(maskIm, {m.x, m.y, r.w, r.h})) return TooSmall(file);
  Findings f;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      // Any mask value other than 0 is treated as outside here. Values between 0 and 255 are left
      // to CheckBinaryMask, which is why the two are run together.
      const int v = im.at(r.x + x, r.y + y), mk = maskIm.at(m.x + x, m.y + y);
      if (v != 0 && mk != 0) {
        f.push_back({file, "image-outside-mask", "image pixel at " + At(r.x + x, r.y + y) + " where the mask is open"});
        return f;
      }
      if (v == 0 && mk == 0) {
        f.push_back({file, "black-inside-shape", "index 0 at " + At(r.x + x, r.y + y) + " inside the shape"});
        return f;
      }
    }
  return f;
}

Findings CheckDiceFaces(const std::string& file, const IndexedImage& im, int D) {
  if (D <= 0 || !Covers(im, {0, 0, D, 7 * D})) return TooSmall(file);
  Findings f;
  for (int x = 0; x < D; ++x)
    if (im.at(x, 6 * D) != 255) {
      f.push_back({file, "guard-rows", "faces mask row " + std::to_string(6 * D) + " is not transparent at x " + std::to_string(x)});
      break;
    }
  for (int face = 1; face <= 6; ++face) {
    for (int x = 0; x < D; ++x)
      if (im.at(x, D * (face - 1)) != 0) {
        f.push_back({file, "guard-rows", "first row of face " + std::to_string(face) + " is not empty"});
        break;
      }
    // Pips are counted as connected regions that differ from the body by more than 0.45 in
    // brightness, so two pips that touch count as one.
    const auto areas = RegionAreas(Marks(im, 0, D * (face - 1), D, 0.45, false), D, D);
    // The smallest pip grows with the die: 102 * 102 / 400 gives 26 px. Below a size of 20 the
    // division gives 0 and every region counts.
    const int pips = CountAtLeast(areas, D * D / 400);
    if (pips != face)
      f.push_back({file, "dice-faces-order", "face " + std::to_string(face) + " shows " + std::to_string(pips) + " pips"});
  }
  return f;
}

// Tells the numerals apart by their topology: separate ink regions are the digits, and body
// regions enclosed by ink are the holes. "D" and "4" both have one part and one hole, so for them
// the size of the hole decides.
Findings CheckCubeFaces(const std::string& file, const IndexedImage& im, int C) {
  struct Shape {
    const char* label;
    int parts, holes;
    int bigHole;  // 1: the hole is most of the numeral, 0: small, -1: either
  };
  if (C <= 0 || !Covers(im, {0, 0, C, 7 * C})) return TooSmall(file);
  // The counts assume closed digits: 4 has one hole, 8 has two, and 64 has one in each digit. A 4
  // drawn with an open top would be reported.
  static const Shape expected[7] = {{"D", 1, 1, 1},  {"2", 1, 0, -1},  {"4", 1, 1, 0},  {"8", 1, 2, -1},
                                    {"16", 2, 1, -1}, {"32", 2, 0, -1}, {"64", 2, 2, -1}};
  Findings f;
  for (int i = 0; i < 7; ++i) {
    std::vector<bool> ink = Marks(im, 0, C * i, C, 0.3, true), shape(std::size_t(C) * C);
    for (int y = 0; y < C; ++y)
      for (int x = 0; x < C; ++x) shape[y * C + x] = im.at(x, C * i + y) != 0;
    // Has to come before the areas are measured, or a dark edge would count as another digit. A
    // region is dropped whole, so a numeral that touches the outline disappears too.
    DropRegionsTouching(ink, shape, C, C);  // shading along the cube's edge
    const auto inkAreas = RegionAreas(ink, C, C);
    std::vector<bool> open(ink.size());
    int minX = C, maxX = -1, minY = C, maxY = -1;
    for (int y = 0; y < C; ++y)
      for (int x = 0; x < C; ++x) {
        const bool in = im.at(x, C * i + y) != 0;
        open[y * C + x] = in && !ink[y * C + x];
        if (ink[y * C + x]) {
          minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
      }
    std::vector<int> openAreas = RegionAreas(open, C, C);
    // Sorted with the largest first, so the erase removes the body and front() is then the largest
    // hole.
    std::sort(openAreas.rbegin(), openAreas.rend());
    if (!openAreas.empty()) openAreas.erase(openAreas.begin());  // the cube's body around the numeral
    const int parts = CountAtLeast(inkAreas, 12), holes = CountAtLeast(openAreas, 4);
    const double box = std::max(1, (maxX - minX + 1) * (maxY - minY + 1));
    // The hole is compared with the numeral's bounding box, in floating point. In a 20 by 30 box,
    // a hole of 180 px is 0.30 and counts as big, one of 60 px is 0.10 and counts as small.
    const int big = openAreas.empty() ? -1 : (openAreas.front() / box > 0.22 ? 1 : 0);
    const Shape& e = expected[i];
    if (parts != e.parts || holes != e.holes || (e.bigHole >= 0 && big != e.bigHole))
      f.push_back({file, "cube-faces-order", "face " + std::to_string(i) + " does not look like \"" + e.label + "\" (" +
                                              std::to_string(parts) + " parts, " + std::to_string(holes) + " holes)"});
  }
  return f;
}

Findings CheckBoardLayout(const std::string& file, const IndexedImage& b) {
  Findings f;
  const assets::BoardMetrics g = assets::MetricsOf(0);
  const int W = g.boardWidth, H = g.boardHeight, B = g.border, w = g.checkerSize;
  if (!Covers(b, {0, 0, W, H})) return TooSmall(file);
  // Rim rows: the same wood all along, since the scaled board takes them with
  // another horizontal factor.
  for (int y = 0; y < H; ++y) {
    // Only the top B rows and the bottom B rows are rim.
    if (y >= B && y < H - B) continue;
    std::vector<double> lum(W);
    for (int x = 0; x < W; ++x) lum[x] = Luminance(b.table[b.at(x, y)]);
    std::vector<double> sorted = lum;
    std::nth_element(sorted.begin(), sorted.begin() + W / 2, sorted.end());
    // Distance is taken from the row's median, so a few odd pixels do not move the reference. With
    // a median of 0.40, a pixel at 0.45 passes and one at 0.47 fails.
    const double median = sorted[W / 2];
    const auto worst = std::max_element(lum.begin(), lum.end(),
                                        [&](double a, double c) { return std::abs(a - median) < std::abs(c - median); });
    if (std::abs(*worst - median) > 0.06) {
      f.push_back({file, "border-rows", "row " + std::to_string(y) + " changes along x at x " +
                                            std::to_string(worst - lum.begin())});
      break;
    }
  }
  // Points: centred in their columns, reaching about 220 px, colours alternating.
  for (int row = 0; row < 2; ++row) {
    int previous = -1;
    for (int d = 0; d < 12; ++d) {
      // The bar lies between columns 5 and 6, so columns from 6 on are moved right by its width.
      const int xl = g.frameWidth + w * d + (d >= 6 ? g.barWidth : 0);
      int tip = -1, cream = 0, green = 0;
      for (int i = 0; i < H / 2 - B; ++i) {
        // i counts inward from the rim in both rows, downwards for row 0 and upwards for row 1, so
        // the same length limits serve both.
        const int y = row == 0 ? B + i : H - B - 1 - i;
        for (int x = xl; x < xl + w; ++x) {
          const int v = b.at(x, y);
          if (!IsPointColour(v)) continue;
          // Ends up as the farthest line holding a point colour; as i starts at 0, the length is
          // tip + 1.
          tip = i;
          (InRamp(v, assets::Ramp::Cream) ? cream : green)++;
        }
      }
      const std::string where = "point column " + std::to_string(d) + " of row " + std::to_string(row);
      // A column without any point colour keeps tip -1 and is reported as 0 px long. Leaving here
      // also protects the centre test, which reads from tip - 40 and needs a tip of at least 40.
      if (tip < 200 || tip > 235) {
        f.push_back({file, "point-length", where + " is " + std::to_string(tip + 1) + " px long"});
        continue;
      }
      // Centre of the point's colour a little before its tip.
      double sx = 0;
      int n = 0;
      for (int i = tip - 40; i <= tip - 30; ++i) {
        const int y = row == 0 ? B + i : H - B - 1 - i;
        for (int x = xl; x < xl + w; ++x)
          if (IsPointColour(b.at(x, y))) sx += x, ++n;
      }
      // With no coloured pixel in those lines the centre becomes 0, which is far from the column's
      // middle and gives a finding instead of a division by zero.
      const double centre = n ? sx / n : 0;
      // 22 is the middle offset of a column 45 px wide, whose offsets run from 0 to 44.
      if (std::abs(centre - (xl + 22)) > 1.5)
        f.push_back({file, "point-centred", where + " is centred at x " + std::to_string(centre)});
      // The colour with more pixels decides, so a few stray pixels of the other ramp do not change
      // the kind.
      const int kind = cream > green ? 0 : 1;
      if (kind == previous) f.push_back({file, "point-alternation", where + " has the colour of its neighbour"});
      previous = kind;
    }
  }
  // Plain field, wood or leather where dice, bar checkers, the cube and the
  // borne-off checkers stand.
  struct Zone {
    const char* what;
    int x0, y0, x1, y1;  // inclusive
  };
  // Each bar zone is one checker wide and five high, starting half a checker from the rim: with w
  // = 45 the top one covers rows B + 22 to B + 246. The last two zones are fixed pixel positions
  // in the unscaled board.
  const Zone zones[] = {
      {"the left middle band", g.frameWidth, B + 5 * w, W / 2 - g.barWidth / 2 - 1, H - B - 5 * w},
      {"the right middle band", W / 2 + g.barWidth / 2, B + 5 * w, W - g.frameWidth - 1, H - B - 5 * w},
      {"the bar's top half", W / 2 - w / 2, B + w / 2, W / 2 - w / 2 + w - 1, B + w / 2 + 5 * w - 1},
      {"the bar's bottom half", W / 2 - w / 2, H - B - w / 2 - 5 * w, W / 2 - w / 2 + w - 1, H - B - w / 2 - 1},
      {"the cube's places", 4, 56, 71, 561},
      {"the borne-off stacks", 677, 23, 721, 594},
  };
  for (const Zone& z : zones) {
    // Limits each zone to one finding, while the later zones are still scanned.
    bool bad = false;
    for (int y = z.y0; y <= z.y1 && !bad; ++y)
      for (int x = z.x0; x <= z.x1 && !bad; ++x)
        if (IsPointColour(b.at(x, y))) {
          f.push_back({file, "plain-zones", std::string("point colour in ") + z.what + " at " + At(x, y)});
          bad = true;
        }
  }
  return f;
}

Findings CheckBitmapFolder(const std::filesystem::path& dir) {
  Findings f;
  std::map<std::string, IndexedImage> images;
  // Points into the map. That stays valid while more images are added, because std::map does not
  // move its elements.
  const IndexedImage* reference = nullptr;
  for (const assets::BitmapEntry& e : assets::BitmapCatalog()) {
    const std::string file = e.name + ".bmp";
    const assets::BmpReadResult r = assets::ReadBmp(dir / file);
    if (!r.ok) {
      f.push_back({file, "bmp-format", r.error});
      // A file that could not be read has no image to measure, so its other format rules are
      // skipped.
      continue;
    }
    if (r.image.width != e.width || r.image.height != e.height)
      f.push_back({file, "bmp-size", std::to_string(r.image.width) + " x " + std::to_string(r.image.height)});
    if (r.image.bitsPerPixel != 8)
      f.push_back({file, "bmp-format", std::to_string(r.image.bitsPerPixel) + " bits per pixel"});
    if (!r.bottomUp) f.push_back({file, "bmp-format", "rows are top-down"});
    const std::size_t colours = e.boardTable ? 256 : 16;
    if (r.image.table.size() != colours)
      f.push_back({file, "bmp-format", std::to_string(r.image.table.size()) + " colours, not " + std::to_string(colours)});
    images[e.name] = r.image;
    if (e.name == "BOARD01") reference = &images[e.name];
  }
  // Later checks index tables and pixels directly, some without a test of their own, so they need
  // the sizes confirmed above.
  if (!f.empty()) return f;

  for (const assets::BitmapEntry& e : assets::BitmapCatalog()) {
    const IndexedImage& im = images[e.name];
    const std::string file = e.name + ".bmp";
    if (!e.boardTable) {
      const auto& sixteen = assets::SixteenColourTable();
      if (!std::equal(sixteen.begin(), sixteen.end(), im.table.begin()))
        f.push_back({file, "table-static", "not the standard 16 colours"});
      continue;
    }
    // Tables are compared with BOARD01's, so the table rules below need to run on that one alone.
    if (reference && im.table != reference->table) f.push_back({file, "table-shared", "colour table differs from BOARD01's"});
  }
  auto add = [&](Findings more) { f.insert(f.end(), more.begin(), more.end()); };
  add(CheckTableRules("BOARD01.bmp", images["BOARD01"]));

  // For an image and a mask in the same bitmap. The mask is tested for stray indices first, as
  // CheckImageInMask does not tell them from 255.
  auto pair = [&](const std::string& name, Rect image, Rect mask) {
    const IndexedImage& im = images[name];
    add(CheckBinaryMask(name + ".bmp", im, mask));
    add(CheckImageInMask(name + ".bmp", im, image, im, mask));
  };
  for (const char* n : {"RED01", "BLACK01"}) pair(n, {0, 0, 45, 45}, {45, 0, 45, 45});
  // Cells 0 to 6 share the mask in cell 7; the picture in cell 8 has its own mask in cell 9.
  for (int i = 0; i < 7; ++i) pair("DUBDICE", {0, 68 * i, 68, 68}, {0, 68 * 7, 68, 68});
  pair("DUBDICE", {0, 68 * 8, 68, 68}, {0, 68 * 9, 68, 68});
  add(CheckCubeFaces("DUBDICE.bmp", images["DUBDICE"], 68));
  for (const char* colour : {"WHITE", "BLACK"}) {
    const std::string faces = std::string("DICE") + colour, tumble = std::string("DICEANIMATION") + colour;
    // Row 0 of each face and of the mask is a guard row, so the comparison starts one row down and
    // is 101 rows high: the mask cell starts at 612, its tested part at 613.
    for (int face = 0; face < 6; ++face) pair(faces, {0, 102 * face + 1, 102, 101}, {0, 613, 102, 101});
    add(CheckDiceFaces(faces + ".bmp", images[faces], 102));
    for (int r = 0; r < 11; ++r) pair(tumble, {0, 102 * r, 102, 102}, {102, 102 * r, 102, 102});
    // The twelfth cell starts at 11 * 102 = 1122. Its picture is tested against the mask of the
    // faces strip, not the one beside it, which only has to be binary.
    add(CheckBinaryMask(tumble + ".bmp", images[tumble], {102, 1122, 102, 102}));
    add(CheckImageInMask(tumble + ".bmp", images[tumble], {0, 1123, 102, 101}, images[faces], {0, 613, 102, 101}));
    const IndexedImage& t = images[tumble];
    // The first and last row of each cell must be 0 in the image and 255 in the mask; for r = 2
    // these are rows 204 and 305.
    for (int r = 0; r < 12; ++r)
      for (int y : {0, 101})
        for (int x = 0; x < 102; ++x)
          if (t.at(x, 102 * r + y) != 0 || t.at(102 + x, 102 * r + y) != 255) {
            f.push_back({tumble + ".bmp", "guard-rows", "row " + std::to_string(102 * r + y) + " is not transparent"});
            // Leaves only the loop over x, so each guard row can give its own finding.
            x = 102;
          }
    add(CheckScaledDice(faces + ".bmp", images[faces], t));
  }
  for (const char* n : {"RED01", "BLACK01"}) add(CheckScaledCheckers(std::string(n) + ".bmp", images[n]));
  // The mask starts at column 17, not 16: column 16 separates the two and is not tested.
  pair("BEEN", {0, 0, 16, 16}, {17, 0, 16, 16});
  // Two images are followed by their two masks, so the image at row 23 goes with the mask at row
  // 69.
  for (const char* n : {"RED_INDICATION", "BLACK_INDICATION"})
    for (int a = 0; a < 2; ++a) pair(n, {0, 23 * a, 135, 23}, {0, 23 * (2 + a), 135, 23});
  for (int k = 0; k < 7; ++k) pair("DICEUSE", {0, 35 * k, 35, 35}, {35, 35 * k, 35, 35});
  add(CheckBoardLayout("BOARD01.bmp", images["BOARD01"]));
  add(CheckBorderStripReads());
  return f;
}

}  // namespace assetcheck
