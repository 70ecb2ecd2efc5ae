#pragma once
// The computer player's settings for one side.
#include <cstdint>

// EngineSettings::type.
inline constexpr std::int32_t kEngineAtNeuralLevel = 0;  // the engine at level neuralLevel + 1
inline constexpr std::int32_t kMixedEngine = 1;          // the mixed engine at the game's level

struct EngineSettings {
  std::int32_t type;
  // The profile's and the saved game's copies only: play reads the game's
  // one level, m_nComputerLevel, and hands it to the engine at each decision.
  std::int32_t level;
  std::int32_t style;
  std::int32_t maxDepth;  // handed to the engine's custom level row
  std::int32_t sampledRolls;
  std::int32_t allRolls;
  std::int32_t neuralLevel;
};
static_assert(sizeof(EngineSettings) == 28, "saved games store the settings raw");
