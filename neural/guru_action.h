#pragma once
// The neural player's one entry point. It checks every argument the requested
// action uses, loads the weights on its first accepted call, and then chooses
// a move (action 1) or gives a cube verdict (action 2).
#include <cstdint>

#include "neural/guru_records.h"

inline constexpr int kGuruActionMove = 1;
inline constexpr int kGuruActionCube = 2;

// Arguments an action does not use are neither checked nor read and may be
// null. Result: -1 when an argument is refused; for action 1 the number of
// half-moves written to moves (0 when the roll cannot be played); for
// action 2 zero, with the verdict in cubeResult.
std::int32_t GuruAction(std::int32_t action, const GuruBoard& board, std::int32_t turn,
                        const std::int32_t* dice, std::int32_t searchStyle, GuruMove* moves,
                        std::int32_t matchLength, const std::int32_t* scores,
                        std::int32_t gameState, std::int32_t cubeAction, std::int32_t cubeOwner,
                        std::int32_t cubeValue, std::int32_t* cubeResult);

// 0 accepted, -1 refused, with the text of the first fault on standard output.
std::int32_t GuruCheckInput(std::int32_t action, const GuruBoard& board, std::int32_t turn,
                            const std::int32_t* dice, std::int32_t searchStyle,
                            std::int32_t matchLength, const std::int32_t* scores,
                            std::int32_t gameState, std::int32_t cubeAction,
                            std::int32_t cubeOwner, std::int32_t cubeValue);

void GuruMirrorBoard(const GuruBoard& source, GuruBoard& target);
void GuruMirrorMoves(int n, const GuruMove& source, GuruMove& target);
