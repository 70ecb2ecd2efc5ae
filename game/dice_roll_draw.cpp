// The turn indications (an arrow in the top and bottom border in the colour
// of the player to move) and the dice-use markers in the tray.
#include "game/bitmap_helpers.h"
#include "game/dice_roll.h"
#include "game/memory_dc.h"

namespace {

// The returned piece is a bitmap of its own that outlives the strip; FreeBitmapsOf releases it
// later.
HBITMAP CutPiece(HDC dc, int left, int top, int right, int bottom) {
  const RECT rect{left, top, right, bottom};
  return CopyBitmapRect(dc, &rect);
}

// LR_CREATEDIBSECTION keeps the colour format of the picture instead of converting it to that of
// the display.
HBITMAP LoadStrip(const char* name) {
  return static_cast<HBITMAP>(LoadImageA(nullptr, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

}  // namespace

CDiceRoll::~CDiceRoll() { DeleteBitmaps(); }

// An arrow strip holds four rows, each one border high: left arrow, right arrow, then their masks
// in the same order. Slots 0 and 1 stay empty because colours count from 1.
void CDiceRoll::LoadBitmaps(const BoardGeometryTable& geometry, HDC dc) {
  const BoardGeometry& g = geometry[0];
  const int w = 3 * g.nCheckerSize;
  const int h = g.nBorder;
  const int s = g.nMarkerSize;
  struct Arrows {
    const char* name;
    int slot;
  };
  for (const Arrows& arrows : {Arrows{"RED_INDICATION", 2}, Arrows{"BLACK_INDICATION", 4}}) {
    HBITMAP strip = LoadStrip(arrows.name);
    {
      // The inner block ends the memory DC before the strip is released, since GDI cannot delete a
      // bitmap that is still selected into a DC.
      MemoryDC memory(dc, strip);
      m_hIndication[0][arrows.slot] = CutPiece(memory, 0, 0, w, h);
      m_hIndication[0][arrows.slot + 1] = CutPiece(memory, 0, h, w, 2 * h);
      m_hIndicationMask[0][arrows.slot] = CutPiece(memory, 0, 2 * h, w, 3 * h);
      m_hIndicationMask[0][arrows.slot + 1] = CutPiece(memory, 0, 3 * h, w, 4 * h);
    }
    ReleaseBitmap(strip);
  }
  HBITMAP markers = LoadStrip("DICEUSE");
  {
    MemoryDC memory(dc, markers);
    // Pictures stand in the left column and masks in the right, one marker size per row; row 6 is
    // the stroke.
    for (int k = 0; k < 7; ++k) {
      m_hMarker[0][k] = CutPiece(memory, 0, k * s, s, (k + 1) * s);
      m_hMarkerMask[0][k] = CutPiece(memory, s, k * s, 2 * s, (k + 1) * s);
    }
  }
  ReleaseBitmap(markers);
}

// Call this while m_nSizeIndex still names the old size, as that index decides which set is
// released.
void CDiceRoll::ScaleBitmaps(const BoardGeometryTable& geometry, HDC dc, int from, int to) {
  if (!IsSizeIndex(from) || !IsSizeIndex(to) || !IsSizeIndex(m_nSizeIndex)) return;
  const BoardGeometry& f = geometry[from];
  const BoardGeometry& t = geometry[to];
  const int old = m_nSizeIndex;
  const bool releaseOld = !geometry[old].bPermanent && old != to;
  for (int slot : {4, 5, 2, 3}) {
    for (PerSizeBitmaps<6>* set : {&m_hIndication, &m_hIndicationMask}) {
      // The scaled copy is made before the release because the source size may be the old size
      // itself.
      HBITMAP scaled = StretchBitmapCopy(dc, (*set)[from][slot], 3 * f.nCheckerSize, f.nBorder,
                                         3 * t.nCheckerSize, t.nBorder);
      if (releaseOld) ReleaseBitmap((*set)[old][slot]);
      (*set)[to][slot] = scaled;
    }
  }
  for (int k = 0; k < 7; ++k) {
    for (PerSizeBitmaps<7>* set : {&m_hMarker, &m_hMarkerMask}) {
      HBITMAP scaled =
          StretchBitmapCopy(dc, (*set)[from][k], f.nMarkerSize, f.nMarkerSize, t.nMarkerSize, t.nMarkerSize);
      if (releaseOld) ReleaseBitmap((*set)[old][k]);
      (*set)[to][k] = scaled;
    }
  }
}

void CDiceRoll::FreeBitmapsOf(int sizeIndex) {
  if (!IsSizeIndex(sizeIndex)) return;
  for (int slot = 0; slot < 6; ++slot) {
    ReleaseBitmap(m_hIndication[sizeIndex][slot]);
    ReleaseBitmap(m_hIndicationMask[sizeIndex][slot]);
  }
  for (int k = 0; k < 7; ++k) {
    ReleaseBitmap(m_hMarker[sizeIndex][k]);
    ReleaseBitmap(m_hMarkerMask[sizeIndex][k]);
  }
}

void CDiceRoll::DeleteBitmaps() {
  FreeBitmapsOf(0);
  // Size 0 is already freed above, so the check avoids releasing the same set twice.
  if (m_nSizeIndex != 0) FreeBitmapsOf(m_nSizeIndex);
}

void CDiceRoll::Draw(HDC dc, BOOL swapColors, BOOL playClockwise) {
  if (m_bMarkersHidden || !IsSizeIndex(m_nSizeIndex)) return;
  const int n = m_nSizeIndex;
  // Swapping changes only the colour; the arrow directions below still follow the real player.
  const int k = swapColors ? Opponent() : m_nPlayer;
  // Before the first roll the player is 0, which gives 0, or 3 when swapped, and neither has
  // arrows.
  if (k < 1 || k > 2) return;
  const int a = playClockwise ? 1 : 0;
  const int b = 1 - a;
  // The two borders get opposite arrows. Player 1 in colour 1 playing clockwise has a 1 and b 0:
  // slot 2 points left at the top, slot 3 right at the bottom. Player 2 gets the reverse.
  const int top = m_nPlayer == 1 ? 2 * k + b : 2 * k + a;
  const int bottom = m_nPlayer == 1 ? 2 * k + a : 2 * k + b;
  const int w = m_sizeIndication.cx;
  const int h = m_sizeIndication.cy;
  DrawMaskedPicture(dc, m_hIndicationMask[n][top], m_hIndication[n][top], m_ptIndicationTop.x,
                    m_ptIndicationTop.y, w, h);
  DrawMaskedPicture(dc, m_hIndicationMask[n][bottom], m_hIndication[n][bottom], m_ptIndicationBottom.x,
                    m_ptIndicationBottom.y, w, h);
  const int s = m_nMarkerSize;
  for (int i = 0; i < DiceInUse(); ++i) {
    const int value = m_dice[i].value;
    // An empty slot has value 0 and would index the pictures at -1.
    if (value < 1 || value > 6) continue;
    // Even slots go right and odd ones left, so 5 and 2 show the 5 at the right; slots 2 and 3
    // fill the lower row.
    const int x = i % 2 == 0 ? m_nMarkerX2 : m_nMarkerX1;
    const int y = i < 2 ? m_nMarkerY1 : m_nMarkerY2;
    DrawMaskedPicture(dc, m_hMarkerMask[n][value - 1], m_hMarker[n][value - 1], x, y, s, s);
    if (m_dice[i].used) DrawMaskedPicture(dc, m_hMarkerMask[n][6], m_hMarker[n][6], x, y, s, s);
  }
}
