#pragma once
// The engine's face to the game: its settings, its engine-wide working state
// and the entry points the game calls. Every decision is taken for owner 1 of
// the BoardPoints given (the game mirrors the position first); only the step
// check takes the side to move, and the game result looks at both sides.
// All of it runs on the game's one thread and nothing here is reentrant.
#include <cstdint>

#include "engine/board_points.h"
#include "engine/engine_board.h"

// ---- Settings ---------------------------------------------------------------

// Search parameters of one level: the search deepens from depth 1 to
// maxDepth + 1, a chance node samples sampledRolls rolls, drawn from all 21
// rolls (allRolls 1) or from the 15 non-doubles only (0).
struct LevelParams {
  std::int32_t maxDepth;
  std::int32_t sampledRolls;
  std::int32_t allRolls;
};

inline constexpr int kLevelRows = 6;      // rows 0..4 constant, row 5 the custom row
inline constexpr int kCustomLevel = 5;
inline constexpr int kStyleCount = 5;     // weight records of the static evaluation
// The search keeps one list per ply below the root, and maxDepth d uses the
// plies 1..d, so its 8 lists hold depths up to 8.
inline constexpr int kSearchPlyLists = 8;
inline constexpr int kMaxSearchDepth = kSearchPlyLists;
inline constexpr int kMaxSampledRolls = 21;

// 0..4 select a row of LevelParams and of NeuralShare; 5 the custom row.
extern std::int32_t EngineLevel;
// 0..4: the weight record of the static evaluation.
extern std::int32_t EngineStyle;
extern LevelParams g_levelParams[kLevelRows];
// Percent of decisions handed to the neural engine, by level.
extern const std::int32_t NeuralShare[5];

// Levels and styles come from the settings and from saved games; these keep
// them inside the tables.
int ClampEngineLevel(int level);  // 0..5
int ClampEngineStyle(int style);  // 0..4
// maxDepth within the search's ply lists (0..kMaxSearchDepth), sampledRolls 0..21.
LevelParams ClampLevelParams(const LevelParams& params);
// The row of a level (clamped to 0..5) with its values clamped; read the
// search parameters through this, since the custom row is also written
// through GetCustomLevel.
LevelParams LevelParamsAt(int level);

void SetEngineLevel(int level);
void SetEngineStyle(int style);
void SetCustomLevel(int maxDepth, int sampledRolls, int allRolls);
LevelParams& GetCustomLevel();

// ---- Engine-wide working state ------------------------------------------------

extern EngineBoard g_engineBoard;     // refilled from BoardPoints by every decision
extern EngineDice g_engineDice;       // the dice of the last move request
extern MoveList g_moveChoiceList;     // the move choice's list
extern MoveList g_stepCheckList;      // the step check's list

// Owner 1 counts +count, owner 2 -count, owner 0 +count, any other owner -count.
void BoardFromPoints(const BoardPoints& points, EngineBoard& board);
// Refills the engine-wide board and returns it.
EngineBoard& FillEngineBoard(const BoardPoints& points);
// The low byte of each of the game's four dice values.
EngineDice DiceFromRequest(const std::int32_t (&dice)[4]);

// ---- Entry points -------------------------------------------------------------

// The classic engine's best turn without neural share; returns the classic answer.
const ChosenMove& ChooseClassicMove(const BoardPoints& points, const std::int32_t (&dice)[4]);
// The move choice at EngineLevel; returns the classic or the neural answer.
const ChosenMove& ChooseComputerMove(const BoardPoints& points, const std::int32_t (&dice)[4]);
// Sets EngineLevel (clamped; it stays set), then as ChooseComputerMove.
const ChosenMove& ChooseComputerMoveAtLevel(const BoardPoints& points,
                                            const std::int32_t (&dice)[4], int level);
// The classic answer as the last classic request left it.
const ChosenMove& GetChosenMove();
int ShouldComputerDouble(const BoardPoints& points, int ownAway, int oppAway, int cube);
int ShouldComputerTake(const BoardPoints& points, int ownAway, int oppAway, int cube);

GameResult GetGameResult(const BoardPoints& points);

// 1 when a checker of the side (1, anything else means 2) may step from
// `from` with `die` now, given the dice still free (used ones 0, packed to
// the front), else 0.
int IsStepLegal(int side, int from, int die, const BoardPoints& points,
                const std::int8_t (&dice)[4]);

// Notifications; no decision depends on them.
void EngineNewGame(const BoardPoints& points, int matchLength);
void SetEngineCubeValue(int cube);
void SetEngineScores(int score1, int score2);
void OnEngineShutdown();
