/*
 * Converts the game's board and dice to the engine's narrow signed form; FillEngineBoard
 * overwrites one shared board on each call.
 */
#include "engine/engine.h"

EngineBoard g_engineBoard;
EngineDice g_engineDice;
MoveList g_moveChoiceList;
MoveList g_stepCheckList;

void BoardFromPoints(const BoardPoints& points, EngineBoard& board) {
  for (int i = 0; i < 26; ++i) {
    const PointEntry& entry = points.points[i];
    // Owners 0 and 1 stay positive, any other turns negative; widening first keeps negating the
    // lowest 32-bit count from overflowing.
    const std::int64_t count = entry.owner == 0 || entry.owner == 1
                                    ? std::int64_t{entry.count}
                                    : -std::int64_t{entry.count};
    board[i] = static_cast<std::int8_t>(count);
  }
}

EngineBoard& FillEngineBoard(const BoardPoints& points) {
  BoardFromPoints(points, g_engineBoard);
  return g_engineBoard;
}

EngineDice DiceFromRequest(const std::int32_t (&dice)[4]) {
  EngineDice result;
  for (int i = 0; i < 4; ++i) result[i] = static_cast<std::int8_t>(dice[i] & 0xFF);
  return result;
}
