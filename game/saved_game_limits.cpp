// What a saved body must hold for the game to go on from it: every value
// that play uses as an index, a bound or a flag, within what play itself can
// reach, so that a file of this program is always taken and a file that is
// taken can only lead to files that are. Values nothing reads (the seed, the
// file-only words, the frequency tables, the engine points, entry 0 of the
// engine settings) are taken as they are.
#include "game/saved_game_body.h"

#include <cstring>

#include "engine/engine.h"
#include "game/backgammon_game.h"

namespace {

bool IsFlag(std::int32_t v) { return v == 0 || v == 1; }
bool IsIn(std::int32_t v, int low, int high) { return v >= low && v <= high; }

// The file's table is never used, but it must be the program's own: a file
// whose layout differs was not written for this board. Entries beyond the
// board sizes and the spare field are not read by anything.
bool IsStandardGeometry(const BoardGeometryTable& table) {
  const BoardGeometryTable& own = StandardBoardGeometry();
  for (int k = 0; k < kBoardSizeCount; ++k) {
    BoardGeometry entry = table[k];
    entry.nSpare = own[k].nSpare;
    if (std::memcmp(&entry, &own[k], sizeof entry) != 0) return false;
  }
  return true;
}

// The settings of a computer player: an engine type the game has (0 or 1),
// levels and styles of the engine's rows, search values the engine's
// custom row takes.
bool IsEngineSettings(const EngineSettings& e) {
  return IsIn(e.type, kEngineAtNeuralLevel, kMixedEngine) && IsIn(e.level, 0, 4) && IsIn(e.style, 0, kStyleCount - 1) &&
         IsIn(e.maxDepth, 0, kMaxSearchDepth) && IsIn(e.sampledRolls, 0, kMaxSampledRolls) &&
         IsFlag(e.allRolls) && IsIn(e.neuralLevel, 0, 4);
}

bool IsPathPoint(const PathPoint& p) {
  return IsIn(p.row, 0, 1) && IsIn(p.col, 0, kTrayColumn) && IsIn(p.stackSlot, 0, 15);
}

}  // namespace

bool SavedGameBody::IsWithinLimits() const {
  // The drag flags are never set by this program; board and key dragging
  // have no behaviour to switch on.
  if (keyDrag != 0 || boardDrag != 0 || geometryCount != kBoardSizeCount) return false;
  for (std::int32_t flag : {openingRoll, rollAgain, paused, repaint, doublingEnabled}) {
    if (!IsFlag(flag)) return false;
  }
  if (!IsIn(pathIndex, 0, 3) || !IsIn(totalGamePoints, 1, kMaxMatchTarget) || !IsIn(computerLevel, 0, 4) ||
      !IsIn(sampledRolls, 0, kMaxSampledRolls) || !IsFlag(allRolls)) {
    return false;
  }
  if (!IsStandardGeometry(geometry) || !IsPlayablePosition(board)) return false;
  for (const MoveRecord& record : move) {
    if (!record.IsWithinLimits()) return false;
  }
  for (const PathPoint& point : path) {
    if (!IsPathPoint(point)) return false;
  }
  if (!IsEngineSettings(engine[1]) || !IsEngineSettings(engine[2])) return false;
  if (!moveLog.IsWithinLimits() || !match.IsWithinLimits() || !history.IsWithinLimits()) return false;
  // A network game is loaded as two humans; any other game is played by
  // the kinds it names, which must be ones the game can play.
  if (!(flags & kNetworkGameFlag)) {
    if (!IsIn(match.m_nGameMode, kHumanAgainstComputer, kTwoComputers)) return false;
    for (int p = 1; p <= 2; ++p) {
      if (!IsIn(match.m_nPlayerKind[p], kHumanPlayer, kComputerPlayer)) return false;
    }
  }
  return die[0].IsWithinLimits() && die[1].IsWithinLimits();
}
