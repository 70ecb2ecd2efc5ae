#pragma once
// The records in which positions and answers cross between the game and the
// engines. Owner 1 is always the side the engine decides for.
#include <cstdint>

struct PointEntry {
  std::int32_t owner;  // 0 empty, 1 or 2
  std::int32_t count;  // 0..15
};

// 0: owner 1's bar; 1..24: the points, owner 1 moving from 1 towards 24;
// 25: owner 2's bar. Borne-off checkers are not listed.
struct BoardPoints {
  PointEntry points[26];
};

struct ChosenStep {
  std::int32_t from;  // 0 (owner 1's bar) .. 24
  std::int32_t to;    // 1..24; beyond 24 bears off
  std::int32_t hit;   // 1 when the step hits a single opposing checker
  std::int32_t kind;  // StepKind; 0 marks an empty record
  std::int32_t die;   // 1..6
};

struct ChosenMove {
  ChosenStep steps[4];
};

enum GameResult : std::int32_t {
  ResultNone = 0,
  ResultSingle = 1,
  ResultGammon = 2,
  ResultBackgammon = 3,
};
