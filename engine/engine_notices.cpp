#include "engine/engine.h"

// The game keeps the engine informed of the match; the decisions take what
// they need as arguments, so these keep nothing.
void EngineNewGame(const BoardPoints&, int) {}
void SetEngineCubeValue(int) {}
void SetEngineScores(int, int) {}
void OnEngineShutdown() {}
