/*
 * Holds the engine's level, style and per-level search limits as globals. Setters clamp before
 * storing, and LevelParamsAt clamps level and row again on reading, so a row edited in place still
 * yields limits in range.
 */
#include <algorithm>

#include "engine/engine.h"

std::int32_t EngineLevel = 0;
std::int32_t EngineStyle = 0;

LevelParams g_levelParams[kLevelRows] = {
    {0, 15, 0}, {1, 10, 0}, {1, 15, 0}, {2, 10, 0}, {2, 15, 0},
    {2, 21, 1},  // custom row, changed by SetCustomLevel
};

const std::int32_t NeuralShare[5] = {0, 0, 35, 65, 100};

int ClampEngineLevel(int level) { return std::clamp(level, 0, kLevelRows - 1); }

int ClampEngineStyle(int style) { return std::clamp(style, 0, kStyleCount - 1); }

// Only depth and sampled rolls are bounded; allRolls passes through unchanged.
LevelParams ClampLevelParams(const LevelParams& params) {
  return LevelParams{std::clamp(params.maxDepth, 0, kMaxSearchDepth),
                     std::clamp(params.sampledRolls, 0, kMaxSampledRolls), params.allRolls};
}

LevelParams LevelParamsAt(int level) {
  return ClampLevelParams(g_levelParams[ClampEngineLevel(level)]);
}

void SetEngineLevel(int level) { EngineLevel = ClampEngineLevel(level); }

void SetEngineStyle(int style) { EngineStyle = ClampEngineStyle(style); }

void SetCustomLevel(int maxDepth, int sampledRolls, int allRolls) {
  g_levelParams[kCustomLevel] = ClampLevelParams(LevelParams{maxDepth, sampledRolls, allRolls});
}

// Hands out the live row, so writes through it stay unclamped until LevelParamsAt copies it.
LevelParams& GetCustomLevel() { return g_levelParams[kCustomLevel]; }
