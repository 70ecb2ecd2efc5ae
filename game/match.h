#pragma once
// The match around the board: who plays, the game mode, the scores and the
// target, the Crawford bookkeeping, whether a game and the match are over, and
// the doubling cube. It holds the current roll and the turn.
#include <cstdint>

#include "game/dice_roll.h"
#include "game/per_size_bitmaps.h"
#include "platform/core/win_handles.h"

// The match's bounds as play can reach them: targets as the game settings
// allow them (0 is the target of a match never begun), the cube up to 64,
// and the points one game can bring (a backgammon at 64), so that no score
// can pass the largest target less one plus a last game's points.
inline constexpr int kMaxMatchTarget = 999;
inline constexpr int kMaxCubeValue = 64;
inline constexpr int kMaxGamePoints = 3 * kMaxCubeValue;
inline constexpr int kMaxScore = kMaxMatchTarget - 1 + kMaxGamePoints;

// Who plays a seat (m_nPlayerKind). No network player is made here; a saved
// game may still name one.
inline constexpr int kHumanPlayer = 1;
inline constexpr int kComputerPlayer = 2;
inline constexpr int kNetworkPlayer = 3;

// Who plays the match (m_nGameMode). A network game is played as two humans.
inline constexpr int kHumanAgainstComputer = 1;
inline constexpr int kTwoHumans = 2;
inline constexpr int kTwoComputers = 3;
inline constexpr int kNetworkGame = 4;

// 1, 2, 4 ... 64.
bool IsCubeValue(int value);

class CMatch {
 public:
  CMatch();

  void NewMatch(int target);
  void NewGame();
  // Credits the points to the winner (the score kept within kMaxScore) and
  // ends the game.
  void AddPoints(int points);
  int LeadScore() const;
  BOOL IsNotCrawfordGame() const { return m_bCrawfordGame ? 0 : 1; }
  // Whether a double would win the match for the player to move; never at
  // computer level 0.
  BOOL DoubleWinsMatch(int computerLevel) const;
  void NewRoll(int a, int b, int playable, int forced) { m_diceRoll.NewRoll(a, b, playable, forced); }
  // Whether a click at (x, y) may offer a double now.
  BOOL CubeHitTest(int x, int y, bool diceRolling) const;
  // The cube stands in the left frame, in the band of its owner.
  void PlaceCube(const BoardGeometryTable& geometry, int x0, int y0, int boardHeight, int trayWidth,
                 int trayHeight);
  // Draws the cube, greyed unless the player to move may double now.
  void DrawCube(HDC dc, bool doublingAvailable);

  // The match's fields, then the roll's, in the order of the saved game.
  void Save(CArchive& ar) const;
  void Load(CArchive& ar);
  // Every field a saved game holds, within what play can reach: mode and
  // kinds (network ones included), winner, cube value and owner, target,
  // scores, the flags, and the roll.
  bool IsWithinLimits() const;
  // Takes every field a saved game holds from `saved`; the cube's place,
  // size and pictures and the roll's layout stay this match's own.
  void TakeSavedState(const CMatch& saved);

  // The score and the kind of a player 1 or 2; 0 for any other number.
  int ScoreOf(int player) const;
  int KindOf(int player) const;

  CDiceRoll m_diceRoll;
  std::int32_t m_nPlayerKind[3] = {};
  std::int32_t m_nCubeOwner = 0;
  std::int32_t m_nScore[3] = {};
  double m_dieFrequency[2][7] = {};
  double m_rollFrequency[2][7][7] = {};
  std::int32_t m_bCrawfordPlayed = 0;
  std::int32_t m_bCrawfordGame = 0;
  std::int32_t m_bGameOver = 1;
  std::int32_t m_bMatchInProgress = 0;
  std::int32_t m_nFileWordA = 1;
  std::int32_t m_nGameMode = 0;
  std::int32_t m_nFileWordB = 1;
  std::int32_t m_nWinner = 0;
  std::int32_t m_nCubeValue = 0;
  std::int32_t m_nTarget = 0;
  std::int32_t m_bDoubled = 0;
  std::int32_t m_bMatchOver = 0;
  std::int32_t m_nCubeSizeIndex = 0;
  POINT m_ptCube{};
  std::int32_t m_nCubeSize = 0;
  // Per size index: the faces of 1 (the letter D) to 64, the faces' mask, the
  // not-available overlay and its mask. Made and released by the game object.
  PerSizeBitmaps<10> m_hCube;
};

// The face of a cube value: 0 for 1 (or less), 6 for 64 and above.
int CubeFaceIndex(int cubeValue);
