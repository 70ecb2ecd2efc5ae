#pragma once
// The current roll and the turn: who is to move, the dice with a used flag
// each, how many of them the roll lets the player play and how many have been
// played, and whether the roll is still pending.
#include <cstdint>

#include "game/board_geometry.h"
#include "game/move_record.h"
#include "platform/core/win_geometry.h"
#include "game/per_size_bitmaps.h"
#include "platform/core/win_handles.h"

class CArchive;

struct DieSlot {
  std::int32_t value = 0;  // 1..6
  std::int32_t used = 0;
};

class CDiceRoll {
 public:
  CDiceRoll();
  ~CDiceRoll();
  CDiceRoll(const CDiceRoll&) = default;
  CDiceRoll& operator=(const CDiceRoll&) = default;

  // A new roll for the other player: the turn passes to the roller.
  void NewRoll(int a, int b, int playable, int forced);
  // The roll of a finished turn, every die used; the player is kept.
  void SetRoll(int a, int b, int playable, int forced);
  void UseDie(int value, const MoveRecord* record = nullptr);
  void UnuseDie(int value);
  int CountUnused(int value) const;
  BOOL IsAllUsed();
  int Opponent() const { return 3 - m_nPlayer; }
  int Direction() const { return m_nPlayer == 2 ? -1 : 1; }
  void OnChanged() {}
  // The places of the turn arrows and of the 2 x 2 grid of dice-use markers,
  // at the size in use.
  void Layout(const BoardGeometryTable& geometry, int x, int top, int bottom, int right, int trayWidth,
              int trayHeight);

  // The pictures of the arrows and markers: cut at size 0, scaled per size.
  void LoadBitmaps(const BoardGeometryTable& geometry, HDC dc);
  void ScaleBitmaps(const BoardGeometryTable& geometry, HDC dc, int from, int to);
  void DeleteBitmaps();
  void FreeBitmapsOf(int sizeIndex);
  // The arrows in the colour and the way the two settings give them.
  void Draw(HDC dc, BOOL swapColors, BOOL playClockwise);

  // The roll's fields in the order of the saved game.
  void Save(CArchive& ar) const;
  void Load(CArchive& ar);
  // Every field a saved game holds, within what play can reach: the dice
  // count, die values 0..6 (0 no die), the flags, direction, player, the
  // playable and used counts, the records.
  bool IsWithinLimits() const;
  // Takes every field a saved game holds; the layout and the pictures stay.
  void TakeSavedState(const CDiceRoll& saved);

  // Between turns: every die played, the roll pending, markers hidden.
  void SetBetweenTurns();
  // The number of dice in use, never more than the table holds.
  int DiceInUse() const;

  // Slot 2k + a: the arrow of colour k pointing left (a 0) or right (a 1).
  PerSizeBitmaps<6> m_hIndication;
  PerSizeBitmaps<6> m_hIndicationMask;
  // The markers of the values 1 to 6, then the stroke over a used die.
  PerSizeBitmaps<7> m_hMarker;
  PerSizeBitmaps<7> m_hMarkerMask;
  HWND m_hWnd = nullptr;
  DieSlot m_dice[4];
  std::int32_t m_nDiceSpare[2] = {};
  std::int32_t m_nDiceCount = 0;
  std::int32_t m_nUsed = 0;
  std::int32_t m_nFileWords[4] = {};
  std::int32_t m_nDirection = 0;
  std::int32_t m_nPlayer = 0;
  std::int32_t m_nFileWord = 0;
  std::int32_t m_bMarkersHidden = 1;
  std::int32_t m_bNoDieUsed = 0;
  std::int32_t m_bAllUsed = 0;
  std::int32_t m_bRollPending = 0;
  MoveRecord m_moves[4];
  std::int32_t m_nPlayable = 0;
  std::int32_t m_nSizeIndex = 0;
  SIZE m_sizeIndication{};
  std::int32_t m_nMarkerSize = 0;
  POINT m_ptIndicationTop{};
  POINT m_ptIndicationBottom{};
  std::int32_t m_nMarkerX1 = 0;
  std::int32_t m_nMarkerY1 = 0;
  std::int32_t m_nMarkerX2 = 0;
  std::int32_t m_nMarkerY2 = 0;

 private:
  void FillDice(int a, int b, std::int32_t used);
};
