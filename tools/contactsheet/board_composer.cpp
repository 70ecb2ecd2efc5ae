/*
 * Draws a sample picture of the whole game board at size step k, from bitmaps that Bitmaps::Load
 * must have read first. Step 0 uses the bitmaps at their own size; other steps stretch them to the
 * measures of that step. ComposeBoard paints from back to front, so the order of its blocks
 * decides what covers what: background, board, tray, cube, arrows, markers, dice, checkers,
 * badges. The variant picks one of two scenes that differ in the player to move, the cube and the
 * dice.
 */
#include "tools/contactsheet/board_composer.h"

#include "tools/assetlib/bmp_file.h"
#include "tools/assetlib/board_metrics.h"

namespace contactsheet {
namespace {

using assets::IndexedImage;

// Copies w x h from src (sx, sy) to dst (dx, dy); rows and columns outside
// the source are not drawn. op: 0 copy, 1 AND, 2 OR.
void Transfer(IndexedImage& dst, const IndexedImage& src, int sx, int sy, int w, int h, int dx, int dy, int op) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Clips pixel by pixel against both images, so callers may pass rectangles that run over an
      // edge.
      if (!src.contains(sx + x, sy + y) || !dst.contains(dx + x, dy + y)) continue;
      const std::uint8_t s = src.at(sx + x, sy + y);
      std::uint8_t& d = dst.at(dx + x, dy + y);
      // Works on palette indices, not colours. Shapes need the AND pass first, then the OR pass: a
      // mask index of 0 clears the pixel for the picture, while 255 keeps it and a picture index
      // of 0 then adds nothing.
      d = op == 0 ? s : (op == 1 ? std::uint8_t(d & s) : std::uint8_t(d | s));
    }
}

// Stretch of a rectangle given with its right and bottom edges included.
IndexedImage StretchIncl(const IndexedImage& src, int l, int t, int r, int b, int w, int h, assets::Sampling s) {
  // Both edges count, hence the + 1: 0 to 145 is 146 columns.
  return assets::Stretch(src, l, t, r - l + 1, b - t + 1, w, h, s);
}

// Stretches the board in pieces, so that borders, frames and bar get exactly the target's measures
// instead of one common ratio. Later pieces overwrite earlier ones: the frames and the bar run the
// full height, over the top and bottom strips.
IndexedImage ScaledBoard(const IndexedImage& board, const assets::BoardMetrics& F, const assets::BoardMetrics& T,
                         assets::Sampling s) {
  IndexedImage out(T.boardWidth + T.trayWidth, T.boardHeight);
  out.table = board.table;
  auto put = [&](int l, int t, int r, int b, int w, int h, int x, int y) {
    assets::Blit(out, StretchIncl(board, l, t, r, b, w, h, s), x, y);
  };
  const int fw = F.boardWidth, fh = F.boardHeight;
  put(0, 0, fw + F.trayWidth, F.border, T.boardWidth + T.trayWidth, T.border, 0, 0);
  put(0, fh - F.border, fw + F.trayWidth, fh - 1, T.boardWidth + T.trayWidth, T.border, 0, T.boardHeight - T.border);
  put(0, 0, F.frameWidth, fh - 1, T.frameWidth, T.boardHeight, 0, 0);
  // The left field ends where the bar begins: frameWidth + fieldW equals boardWidth / 2 - barWidth
  // / 2.
  const int fieldW = T.boardWidth / 2 - T.barWidth / 2 - T.frameWidth, fieldH = T.boardHeight - 2 * T.border;
  put(F.frameWidth, F.border, fw / 2 - F.barWidth / 2, fh - F.border, fieldW, fieldH, T.frameWidth, T.border);
  put(fw / 2 - F.barWidth / 2, 0, fw / 2 + F.barWidth / 2, fh - 1, T.barWidth, T.boardHeight,
      T.boardWidth / 2 - T.barWidth / 2, 0);
  put(fw / 2 + F.barWidth / 2, F.border, fw - F.frameWidth, fh - F.border, fieldW, fieldH,
      T.barWidth / 2 + T.boardWidth / 2, T.border);
  put(fw - F.frameWidth, 0, fw, fh - 1, T.frameWidth, T.boardHeight, T.boardWidth - T.frameWidth, 0);
  // The top and bottom strips were drawn across the tray's width too; only the board is kept.
  return assets::Crop(out, 0, 0, T.boardWidth, T.boardHeight);
}

struct Stack {
  int row, column, count;
  bool red;
};

}  // namespace

// Stops at the first bitmap that fails and names it in error, which must not be null. Images read
// before the failure stay in byName.
bool Bitmaps::Load(const std::filesystem::path& dir, std::string* error) {
  for (const char* name : {"BOARD01", "TABLE2", "BACKGROUND", "RED01", "BLACK01", "DUBDICE", "DICEWHITE",
                           "DICEBLACK", "DICEANIMATIONWHITE", "DICEANIMATIONBLACK", "BEEN", "RED_INDICATION",
                           "BLACK_INDICATION", "DICEUSE", "128", "311"}) {
    auto r = assets::ReadBmp(dir / (std::string(name) + ".bmp"));
    if (!r.ok) {
      *error = std::string(name) + ": " + r.error;
      return false;
    }
    byName[name] = std::move(r.image);
  }
  return true;
}

IndexedImage ComposeBoard(const Bitmaps& b, int k, assets::Sampling s, int variant) {
  const assets::BoardMetrics F = assets::MetricsOf(0), T = assets::MetricsOf(k);
  const int ox = 40, oy = 40, w = T.checkerSize, D = T.dieSize;
  IndexedImage out(T.totalWidth + 80, T.boardHeight + 80);
  // Transfer copies bare indices, so what it draws appears in the colours of BOARD01's table.
  out.table = b["BOARD01"].table;
  for (int y = 0; y < out.height; y += 100)
    for (int x = 0; x < out.width; x += 100) assets::Blit(out, b["BACKGROUND"], x, y);

  const IndexedImage board = k == 0 ? b["BOARD01"] : ScaledBoard(b["BOARD01"], F, T, s);
  assets::Blit(out, board, ox, oy);
  // The gap beside the board narrows with the step: 40 at k 0, 30 at k 11, none at k 44.
  const int tx = ox + T.boardWidth + 40 - 40 * k / 44;
  // Top of the middle one of three tray-high boxes spread evenly over the board's height.
  const int ty = oy + (T.boardHeight - 3 * T.trayHeight) / 2 + T.trayHeight;
  assets::Blit(out, k == 0 ? b["TABLE2"] : StretchIncl(b["TABLE2"], 0, 0, 145, 179, T.trayWidth, T.trayHeight, s),
               tx, ty);

  // Cube: face by value, overlay when doubling is not available.
  {
    const int C = T.cubeSize;
    const assets::Point p = assets::CubePosition(T, variant == 0 ? 1 : 2);
    auto face = [&](int i) {
      // Cells are 68 high, so face 7, the mask, starts at row 476. Cutting before stretching keeps
      // neighbouring cells from blending in.
      IndexedImage f = assets::Crop(b["DUBDICE"], 0, 68 * i, 68, 68);
      return k == 0 ? f : StretchIncl(f, 0, 0, 67, 67, C, C, s);
    };
    const int value = variant == 0 ? 0 : 6;
    assets::BlitMasked(out, face(value), face(7), ox + p.x, oy + p.y);
    // Cells 8 and 9 are the overlay and its mask; drawn earlier, the face would cover them.
    if (variant == 0) assets::BlitMasked(out, face(8), face(9), ox + p.x, oy + p.y);
  }

  // Arrows of the player to move, and the dice-use markers.
  {
    const bool red = variant == 0;
    const IndexedImage& src = b[red ? "RED_INDICATION" : "BLACK_INDICATION"];
    auto strip = [&](int i) {
      IndexedImage st = assets::Crop(src, 0, 23 * i, 135, 23);
      return k == 0 ? st : StretchIncl(st, 0, 0, 134, 22, 3 * w, T.border, s);
    };
    const int ax = ox + (T.boardWidth - 3 * w) / 2;
    // Player 1 (red) points right at the top and left at the bottom.
    const int topArrow = red ? 1 : 0, bottomArrow = red ? 0 : 1;
    // Cells 0 and 1 hold the arrows, 2 and 3 their masks. Red's top arrow is cell 1 with mask 3.
    assets::BlitMasked(out, strip(topArrow), strip(2 + topArrow), ax, oy);
    assets::BlitMasked(out, strip(bottomArrow), strip(2 + bottomArrow), ax, oy + T.boardHeight - T.border);

    const int m = T.markerSize;
    auto marker = [&](int i, int col) {
      IndexedImage mk = assets::Crop(b["DICEUSE"], 35 * col, 35 * i, 35, 35);
      return k == 0 ? mk : StretchIncl(mk, 0, 0, 34, 34, m, m, s);
    };
    const int f = int(0.06 * T.trayWidth);
    const int top = oy, bottom = oy + T.boardHeight;
    // Two markers leave three equal gaps: a tray 180 high with markers of 35 gives 36.
    const int gapY = (T.trayHeight - 2 * m) / 3;
    const int mm = ((bottom - top) - 3 * T.trayHeight) / 2;
    const int y1 = top + T.trayHeight + mm + gapY, y2 = y1 + gapY + m;
    const int left = ox + T.totalWidth - T.trayWidth + f / 3;
    const int gapX = (T.trayWidth - 2 * (m + 2 * (f / 4))) / 3;
    const int x1 = left + gapX, x2 = left + 2 * gapX + m;
    const int dice[4] = {variant == 0 ? 5 : 4, variant == 0 ? 3 : 4, 4, 4};
    const int count = variant == 0 ? 2 : 4;
    for (int i = 0; i < count; ++i) {
      // Even indices go to the right column and the first two to the upper row, so the 5 lands
      // right of the 3.
      const int x = i % 2 == 0 ? x2 : x1, y = i < 2 ? y1 : y2;
      assets::BlitMasked(out, marker(dice[i] - 1, 0), marker(dice[i] - 1, 1), x, y);
      // Row 6 of the sheet is laid over the left-hand markers, on top of the face just drawn.
      if (i == 1 || i == 3) assets::BlitMasked(out, marker(6, 0), marker(6, 1), x, y);
    }
  }

  // Dice.
  {
    const bool white = variant == 0;
    IndexedImage faces = b[white ? "DICEWHITE" : "DICEBLACK"];
    IndexedImage tumble = b[white ? "DICEANIMATIONWHITE" : "DICEANIMATIONBLACK"];
    if (k != 0) {
      // The source is 102 x 714, seven cells of 102, and becomes seven cells of D. The tumbling
      // sheet likewise has 2 x 12 cells, pictures left and masks right.
      faces = StretchIncl(faces, 0, 0, 101, 713, D, 7 * D, s);
      tumble = StretchIncl(tumble, 0, 0, 203, 1223, 2 * D, 12 * D, s);
    }
    const int owner = white ? 1 : 2;
    for (int die = 0; die < 2; ++die) {
      const assets::Point p = assets::DiePosition(T, owner, die);
      const int x = ox + p.x, y = oy + p.y;
      if (variant == 0) {
        const int face = die == 0 ? 5 : 3;
        // Cell 6 is the mask. Skipping its first row and drawing one lower keeps it in line with
        // the face; the last row read, 7 * D, lies below the sheet and is clipped.
        Transfer(out, faces, 0, 6 * D + 1, D, D, x, y + 1, 1);
        Transfer(out, faces, 0, D * (face - 1), D, D, x, y, 2);
      } else if (die == 0) {
        const int r = 3;  // a tumbling frame
        Transfer(out, tumble, D, D * r + 1, D, D, x, y, 1);
        Transfer(out, tumble, 0, D * r + 1, D, D, x, y, 2);
      } else {  // the picture between turns
        Transfer(out, faces, 0, 6 * D + 1, D, D, x, y, 1);
        Transfer(out, tumble, 0, D * 11 + 1, D, D, x, y, 2);
      }
    }
  }

  // Checkers: the opening position with a few changes, a bar checker and borne-off stacks.
  {
    auto set = [&](bool red) {
      const IndexedImage& src = b[red ? "RED01" : "BLACK01"];
      return k == 0 ? src : assets::Stretch(src, 0, 0, 90, 45, 2 * w, w, s);
    };
    const IndexedImage red = set(true), black = set(false);
    auto draw = [&](bool isRed, assets::Point p) {
      const IndexedImage& c = isRed ? red : black;
      // The sheet is two checkers wide, with the mask in the right half and the picture in the
      // left. Points are relative to the board, so the margin is added here.
      Transfer(out, c, w, 0, w, w, ox + p.x, oy + p.y, 1);
      Transfer(out, c, 0, 0, w, w, ox + p.x, oy + p.y, 2);
    };
    const Stack stacks[] = {{0, 11, 2, true}, {0, 0, 7, true}, {1, 4, 3, true}, {1, 6, 3, true},
                            {1, 11, 2, false}, {1, 0, 5, false}, {0, 4, 3, false}, {0, 6, 5, false},
                            {0, 8, 1, true}, {1, 9, 1, false}};
    for (const Stack& st : stacks)
      for (int i = 0; i < st.count; ++i) draw(st.red, assets::CheckerSlot(T, st.row, st.column, i));
    draw(true, {T.boardWidth / 2 - w / 2, assets::CheckerSlot(T, 0, 0, 0).y + w / 2});
    for (int n = 0; n < 4; ++n) draw(false, assets::TraySlot(T, 2, n));
    for (int n = 0; n < 2; ++n) draw(true, assets::TraySlot(T, 1, n));
    // Legal-move badges (never scaled) on two destinations.
    const IndexedImage& badge = b["BEEN"];
    for (int col : {2, 3}) {
      const assets::Point p = assets::CheckerSlot(T, 1, col, 0);
      const int cx = ox + p.x + w / 2, cy = oy + p.y + w / 2;
      // The mask starts at column 17 and the picture at 0, each 16 square; subtracting 8 centres
      // them on the slot.
      Transfer(out, badge, 17, 0, 16, 16, cx - 8, cy - 8, 1);
      Transfer(out, badge, 0, 0, 16, 16, cx - 8, cy - 8, 2);
    }
  }
  return out;
}

}  // namespace contactsheet
