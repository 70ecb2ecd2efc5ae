#pragma once
// One of the two dice drawn over the board: its picture strips per board
// size, its place, and the tumbling animation whose last face is the number
// thrown.
#include <cstdint>

#include "game/board_geometry.h"
#include "platform/gdi/gdi.h"

class CArchive;

// What a die shows (m_nFace): 1..6 the number thrown, 7..17 a tumbling
// frame, 18 the picture between turns. SetFace takes the face less one.
inline constexpr int kFirstTumblingFace = 7;
inline constexpr int kBetweenTurnsFace = 18;
inline constexpr int kBetweenTurnsIndex = kBetweenTurnsFace - 1;

// What a saved game keeps of a die: its face and its owner (1 or 2).
struct SavedDie {
  std::int32_t face = kBetweenTurnsFace;
  std::int32_t owner = 1;
  bool IsWithinLimits() const { return face >= 1 && face <= kBetweenTurnsFace && (owner == 1 || owner == 2); }
};

// Five sequences of five tumbling frame indexes, read as
// table[steps % 5 + 5 * sequence].
extern const int DiceTumbleTable[25];

class CDieSprite {
 public:
  CDieSprite();
  ~CDieSprite();
  CDieSprite(const CDieSprite&) = delete;
  CDieSprite& operator=(const CDieSprite&) = delete;

  // Loads the size-0 strips, with the game's palette realised in the view;
  // the size is set before.
  void Init(HWND view, HINSTANCE instance, HPALETTE palette, int x, int y);
  void SetFace(int index);
  // animated: "Enable dice animation"; without it the first tick lands the die.
  void StartRoll(BOOL forced, BOOL animated);
  void AnimateStep();
  BOOL HitTest(int x, int y) const;
  void RestoreBackground(HDC target, HDC source, BOOL fromBoard, int originX, int originY) const;
  // In the colours as "Swap colors" gives them.
  void Draw(HDC target, BOOL swapColors) const;

  // Scaled strips for a new size; the old size's strips are released unless
  // that size is the permanent one.
  void BuildScaledStrips(const BoardGeometryTable& geometry, HDC screen, int from, int to, int oldSize);
  void FreeStripsOf(int sizeIndex);

  // The face, then the owner. A load reads into a SavedDie, which the game
  // hands to its die once the whole file has been found good.
  void Save(CArchive& ar) const;
  static SavedDie Load(CArchive& ar);
  // The face (with its tumbling frame) and the owner of a saved die.
  void TakeSaved(const SavedDie& die);

  int m_nOwner = 1;
  int m_nSequence = 0;
  int m_nSteps = 0;
  BYTE m_bRolling = 0;
  int m_nFace = kBetweenTurnsFace;
  int m_nForcedFace = -1;
  int m_nFrame = 0;
  int m_nSize = 0;
  int m_nSizeIndex = 0;
  int m_x = 0;
  int m_y = 0;
  HBITMAP m_hWhiteFaces[kGeometryCapacity] = {};
  HBITMAP m_hWhiteTumble[kGeometryCapacity] = {};
  HBITMAP m_hBlackFaces[kGeometryCapacity] = {};
  HBITMAP m_hBlackTumble[kGeometryCapacity] = {};
};
