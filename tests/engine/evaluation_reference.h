#pragma once
// The oracle for the static evaluation: the same operations as
// engine/evaluation.h, written plainly, one pass per term.
#include <cstdint>

#include "engine/evaluation.h"

namespace evaluation_reference {

std::int32_t EvaluatePosition(const EngineBoard& board, std::int32_t direction, std::int32_t style);
std::int32_t EvaluateWinChance(const EngineBoard& board, std::int32_t direction, std::int32_t style);
std::int32_t WinChanceFromDifference(std::int32_t difference);
std::int32_t IsRace(const EngineBoard& board);
std::int32_t ShotsOnBlotPlayer1(const EngineBoard& board, std::int32_t blot);
std::int32_t ShotsOnBlotPlayer2(const EngineBoard& board, std::int32_t blot);
std::int32_t BuildBlockadePlayer2(const EngineBoard& board, std::int32_t style);
std::int32_t BuildBlockadePlayer1(const EngineBoard& board, std::int32_t style);
const BlockadeProfile& BlockadeProfileOf(std::int32_t owner);

}  // namespace evaluation_reference
