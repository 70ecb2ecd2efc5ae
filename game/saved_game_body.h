#pragma once
// A saved game's body as a load reads it, before any of it reaches the game:
// the game object's own words and blocks, and the log, the match and the
// history as their objects hold them. CBackGammonGame::Load fills one from
// the file, checks the whole of it and only then hands it to the game, so a
// damaged file changes nothing. It holds only saved state: no pictures,
// windows, host or settings, and none of the engine's state.
#include <cstddef>
#include <cstdint>

#include "engine/board_points.h"
#include "game/board_geometry.h"
#include "game/board_grid.h"
#include "game/die_sprite.h"
#include "game/engine_settings.h"
#include "game/game_history.h"
#include "game/match.h"
#include "game/move_log.h"
#include "game/move_record.h"

class CArchive;
class CBackGammonGame;

inline constexpr std::size_t kSavedGameBodySize = 203752;

struct SavedGameBody {
  // Reads the body in its order; a file that ends early throws the archive's
  // end-of-file exception.
  void Read(CArchive& ar);
  // Every value within what play can reach (see saved_game_limits.cpp).
  bool IsWithinLimits() const;
  // Hands the saved state to the game, after its reset for a new game. The
  // geometry, the paused flag and the game's settings outside the body stay
  // the game's own; the flags word is the caller's to apply.
  void ApplyTo(CBackGammonGame& game) const;

  // The game object's words at the head of the body, in their order.
  std::int32_t flags = 0;
  std::int32_t keyDrag = 0;
  std::int32_t openingRoll = 0;
  std::int32_t rollSeed = 0;
  std::int32_t boardDrag = 0;
  std::int32_t geometryCount = 0;
  std::int32_t rollAgain = 0;
  std::int32_t paused = 0;
  std::int32_t reserved = 0;
  std::int32_t repaint = 0;
  std::int32_t pathIndex = 0;
  std::int32_t totalGamePoints = 0;
  std::int32_t doublingEnabled = 0;
  std::int32_t computerLevel = 0;
  // The engine's custom level row, its second and third values.
  std::int32_t sampledRolls = 0;
  std::int32_t allRolls = 0;

  BoardGeometryTable geometry{};
  BoardGrid board{};
  BoardPoints enginePoints{};
  MoveRecord move[10];
  PathPoint path[4] = {};
  CMoveLog moveLog;
  EngineSettings engine[3] = {};
  CMatch match;
  CGameHistory history;
  SavedDie die[2];
};
