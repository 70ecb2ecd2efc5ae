/*
 * Rolls a die by random numbers, keeps the face it shows and blits that face from picture strips
 * through a mask. StartRoll draws how long the die tumbles; AnimateStep then uses up one step a
 * call, and the call that finds none left picks the final face and clears m_bRolling, which the
 * dice timer waits for. Init fills slot 0 of the strip arrays and BuildScaledStrips stretches
 * copies into the slots of other sizes. Draw takes its strips from slot m_nSizeIndex and scales
 * its offsets by m_nSize, so the two must change together.
 */
#include "game/die_sprite.h"

#include "game/bitmap_helpers.h"
#include "game/memory_dc.h"
#include "game/record_archive.h"
#include "platform/crt/crt.h"
#include "platform/wnd/window_surface.h"

// The entries run from 6 to 16, which SetFace turns into faces 7 to 17, so a sequence never shows
// a thrown number or the between-turns picture.
const int DiceTumbleTable[25] = {
    6, 7, 8, 7, 6,  9, 10, 11, 10, 9,  12, 13, 14, 13, 12,  15, 16, 11, 16, 15,  10, 11, 8, 11, 10,
};

CDieSprite::CDieSprite() = default;

CDieSprite::~CDieSprite() {
  // Slot 0 is freed on its own below, so a die at size 0 does not release the same strips twice.
  if (m_nSizeIndex != 0) FreeStripsOf(m_nSizeIndex);
  FreeStripsOf(0);
}

void CDieSprite::FreeStripsOf(int sizeIndex) {
  if (!IsSizeIndex(sizeIndex)) return;
  for (HBITMAP* set : {m_hWhiteFaces, m_hWhiteTumble, m_hBlackFaces, m_hBlackTumble}) ReleaseBitmap(set[sizeIndex]);
}

void CDieSprite::Init(HWND view, HINSTANCE instance, HPALETTE palette, int x, int y) {
  m_x = x;
  m_y = y;
  m_nSequence = 0;
  m_nOwner = 1;
  m_nFace = kBetweenTurnsFace;
  m_nFrame = 0;
  m_nSizeIndex = 0;
  m_bRolling = 0;
  HDC dc = GetDC(view);
  SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  m_hWhiteFaces[0] = static_cast<HBITMAP>(
      LoadImageA(instance, "DICEWHITE", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  m_hWhiteTumble[0] = static_cast<HBITMAP>(
      LoadImageA(instance, "DICEANIMATIONWHITE", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  m_hBlackFaces[0] = static_cast<HBITMAP>(
      LoadImageA(instance, "DICEBLACK", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  m_hBlackTumble[0] = static_cast<HBITMAP>(
      LoadImageA(instance, "DICEANIMATIONBLACK", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  ReleaseDC(view, dc);
}

void CDieSprite::SetFace(int index) {
  m_nFace = index + 1;
  // Draw takes a non-zero frame as the sign of a tumbling picture. Index 8 gives face 9 and frame
  // 8; index 2 (face 3) and index 17 (face 18) both give frame 0.
  m_nFrame = (m_nFace >= kFirstTumblingFace && m_nFace < kBetweenTurnsFace) ? index : 0;
}

void CDieSprite::StartRoll(BOOL forced, BOOL animated) {
  if (animated) {
    // For draws below 32768 this gives 2 to 5 rounds, or 1 to 8 in about three rolls of a hundred.
    // Six steps a round make 12 to 30 steps usually, 6 to 48 at the extremes.
    m_nSteps = crt::rand() * 4 / 32768 + 2;
    m_nSequence = crt::rand() * 5 / 32768;
    if (crt::rand() * 100 / 32768 < 3) m_nSteps = crt::rand() * 8 / 32768 + 1;
    m_nSteps *= 6;
  } else {
    m_nSteps = 0;
  }
  // Without a forced face, -1 leaves the number to the draw made on landing.
  m_nForcedFace = forced ? crt::rand() * 5 / 32768 : -1;
  m_bRolling = 1;
}

void CDieSprite::AnimateStep() {
  SetFace(DiceTumbleTable[m_nSteps % 5 + 5 * m_nSequence]);
  int r = 0;
  // Every sixth step shows a number instead of a tumbling frame. Starting from 12 steps, numbers
  // appear at 12, 6 and 0, and only the last one counts. A draw of 16384 gives r = 3, which is
  // face 4.
  if (m_nSteps % 6 == 0) {
    r = static_cast<int>(crt::rand() * (1.0 / 32768) * 6.0);
    SetFace(r);
  }
  // Zero is also a multiple of six, so r has just been drawn here. Returning before the decrement
  // keeps the count from going below zero.
  if (m_nSteps == 0) {
    SetFace(r);
    if (m_nForcedFace > -1) SetFace(m_nForcedFace);
    m_bRolling = 0;
    return;
  }
  if (m_nSteps % 6 == 0) m_nSequence = static_cast<int>(crt::rand() * (1.0 / 32768) * 5.0);
  --m_nSteps;
}

BOOL CDieSprite::HitTest(int px, int py) const {
  return px >= m_x && px <= m_x + m_nSize && py >= m_y && py <= m_y + m_nSize;
}

void CDieSprite::RestoreBackground(HDC target, HDC source, BOOL fromBoard, int originX,
                                   int originY) const {
  // The board picture has its own origin, so the die's place is shifted by it; any other source
  // shares the target's coordinates.
  const int sx = fromBoard ? m_x - originX : m_x;
  const int sy = fromBoard ? m_y - originY : m_y;
  BitBlt(target, m_x, m_y, m_nSize, m_nSize, source, sx, sy, SRCCOPY);
}

void CDieSprite::Draw(HDC target, BOOL swapColors) const {
  if (!IsSizeIndex(m_nSizeIndex)) return;
  const bool black = m_nOwner == (swapColors ? 1 : 2);
  HBITMAP faces = black ? m_hBlackFaces[m_nSizeIndex] : m_hWhiteFaces[m_nSizeIndex];
  HBITMAP tumble = black ? m_hBlackTumble[m_nSizeIndex] : m_hWhiteTumble[m_nSizeIndex];
  if (faces == nullptr || tumble == nullptr || m_nSize <= 0) return;
  const int s = m_nSize;
  MemoryDC facesDC(target, faces);
  MemoryDC tumbleDC(target, tumble);
  // SRCAND with the mask clears the die's shape on the target, then SRCPAINT adds the picture, so
  // the order matters. The faces strip holds six pictures above one shared mask: at size 40, face
  // 3 is read from y = 80 and the mask from y = 241.
  if (m_nFace >= 1 && m_nFace <= 6) {
    BitBlt(target, m_x, m_y + 1, s, s, facesDC, 0, 6 * s + 1, SRCAND);
    BitBlt(target, m_x, m_y, s, s, facesDC, 0, s * (m_nFace - 1), SRCPAINT);
  } else if (m_nFrame != 0) {
    // The tumbling strip has a mask for each row in its right column, beside the picture. Face 9
    // is row 2.
    const int row = m_nFace - kFirstTumblingFace;
    BitBlt(target, m_x, m_y, s, s, tumbleDC, s, s * row + 1, SRCAND);
    BitBlt(target, m_x, m_y, s, s, tumbleDC, 0, s * row + 1, SRCPAINT);
  } else {
    // The tumbling strip's last row holds the picture between turns.
    BitBlt(target, m_x, m_y, s, s, facesDC, 0, 6 * s + 1, SRCAND);
    BitBlt(target, m_x, m_y, s, s, tumbleDC, 0, s * (kBetweenTurnsFace - kFirstTumblingFace) + 1, SRCPAINT);
  }
}

void CDieSprite::BuildScaledStrips(const BoardGeometryTable& geometry, HDC screen, int from, int to,
                                   int oldSize) {
  const BoardGeometry& f = geometry[from];
  const BoardGeometry& t = geometry[to];
  const bool releaseOld = !geometry[oldSize].bPermanent && oldSize != to;
  struct Strip {
    HBITMAP* set;
    int columns;
    int rows;
  };
  const Strip strips[] = {
      {m_hWhiteFaces, 1, 7}, {m_hBlackFaces, 1, 7}, {m_hWhiteTumble, 2, 12}, {m_hBlackTumble, 2, 12}};
  for (const Strip& strip : strips) {
    HBITMAP scaled = StretchBitmapCopy(screen, strip.set[from], strip.columns * f.nDieSize,
                                       strip.rows * f.nDieSize, strip.columns * t.nDieSize,
                                       strip.rows * t.nDieSize);
    // The old strip goes only after the copy is made, since it may be the one just stretched from.
    if (releaseOld) ReleaseBitmap(strip.set[oldSize]);
    strip.set[to] = scaled;
  }
}

void CDieSprite::Save(CArchive& ar) const {
  SaveWord(ar, m_nFace);
  SaveWord(ar, m_nOwner);
}

SavedDie CDieSprite::Load(CArchive& ar) {
  SavedDie die;
  LoadWord(ar, die.face);
  LoadWord(ar, die.owner);
  return die;
}

void CDieSprite::TakeSaved(const SavedDie& die) {
  // Going through SetFace derives the frame again, as only the face is saved.
  SetFace(die.face - 1);
  m_nOwner = die.owner;
}
