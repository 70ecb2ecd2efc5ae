// The saved game's body: written straight from the game, read into a
// SavedGameBody, checked, and only then handed to the game. The order of the
// fields stands here twice, in Store and in Read, one above the other.
#include "game/saved_game_body.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "engine/engine.h"
#include "game/backgammon_game.h"
#include "game/game_text.h"
#include "game/record_archive.h"
#include "platform/afx/archive.h"
#include "platform/core/win_user_constants.h"

namespace {

// Records of the game object's blocks, field by field in their order.
constexpr std::int32_t BoardGeometry::*const kGeometryFields[] = {
    &BoardGeometry::nBorder,     &BoardGeometry::nFrameWidth, &BoardGeometry::nBarWidth,
    &BoardGeometry::nCheckerSize, &BoardGeometry::nBoardHeight, &BoardGeometry::nBoardWidth,
    &BoardGeometry::nTrayWidth,  &BoardGeometry::nTrayHeight, &BoardGeometry::nTotalWidth,
    &BoardGeometry::nSpare,      &BoardGeometry::nDieSize,    &BoardGeometry::nMarkerSize,
    &BoardGeometry::nCubeSize,   &BoardGeometry::bPermanent,
};
constexpr std::int32_t PointEntry::*const kPointFields[] = {&PointEntry::owner, &PointEntry::count};
constexpr std::int32_t PathPoint::*const kPathFields[] = {&PathPoint::row, &PathPoint::col, &PathPoint::stackSlot};
constexpr std::int32_t EngineSettings::*const kEngineFields[] = {
    &EngineSettings::type,         &EngineSettings::level,    &EngineSettings::style,
    &EngineSettings::maxDepth,     &EngineSettings::sampledRolls, &EngineSettings::allRolls,
    &EngineSettings::neuralLevel,
};

// An array of records of 32-bit fields as one block.
template <typename Records, typename Record, std::size_t F>
void WriteBlock(CArchive& ar, const Records& records, std::int32_t Record::*const (&fields)[F]) {
  BlockWriter block;
  for (const Record& record : records)
    for (auto field : fields) block.Int32(record.*field);
  block.WriteTo(ar);
}

template <typename Records, typename Record, std::size_t F>
void ReadBlock(CArchive& ar, Records& records, std::int32_t Record::*const (&fields)[F]) {
  BlockReader block(ar, std::size(records) * F * 4);
  for (Record& record : records)
    for (auto field : fields) block.Int32(record.*field);
}

template <std::size_t N>
void WriteRecords(CArchive& ar, const MoveRecord (&records)[N]) {
  BlockWriter block;
  for (const MoveRecord& record : records) block.Record(record);
  block.WriteTo(ar);
}

template <std::size_t N>
void ReadRecords(CArchive& ar, MoveRecord (&records)[N]) {
  BlockReader block(ar, N * sizeof(MoveRecord));
  for (MoveRecord& record : records) block.Record(record);
}

void WriteGrid(CArchive& ar, const BoardGrid& grid) {
  BlockWriter block;
  block.Grid(grid);
  block.WriteTo(ar);
}

void ReadGrid(CArchive& ar, BoardGrid& grid) {
  BlockReader block(ar, sizeof(BoardGrid));
  block.Grid(grid);
}

}  // namespace

BOOL CBackGammonGame::Store(CArchive& ar) const {
  // The table is the program's own whether or not the graphics are loaded
  // yet: a load only compares it.
  const LevelParams& custom = GetCustomLevel();
  for (std::int32_t v : {m_nFlags, m_bKeyDrag, m_bOpeningRoll, m_nRollSeed, m_bBoardDrag, kBoardSizeCount,
                         m_bRollAgain, m_bPaused, m_nReserved, m_bRepaint, m_nPathIndex, m_nTotalGamePoints,
                         m_bDoublingEnabled, m_nComputerLevel, custom.sampledRolls, custom.allRolls}) {
    SaveWord(ar, v);
  }
  WriteBlock(ar, StandardBoardGeometry(), kGeometryFields);
  WriteGrid(ar, m_board);
  WriteBlock(ar, m_enginePoints.points, kPointFields);
  WriteRecords(ar, m_move);
  WriteBlock(ar, m_path, kPathFields);
  m_moveLog.Save(ar);
  WriteBlock(ar, m_engine, kEngineFields);
  m_match.Save(ar);
  m_history.Save(ar);
  m_die[0].Save(ar);
  m_die[1].Save(ar);
  return TRUE;
}

void SavedGameBody::Read(CArchive& ar) {
  for (std::int32_t* v : {&flags, &keyDrag, &openingRoll, &rollSeed, &boardDrag, &geometryCount, &rollAgain,
                          &paused, &reserved, &repaint, &pathIndex, &totalGamePoints, &doublingEnabled,
                          &computerLevel, &sampledRolls, &allRolls}) {
    LoadWord(ar, *v);
  }
  ReadBlock(ar, geometry, kGeometryFields);
  ReadGrid(ar, board);
  ReadBlock(ar, enginePoints.points, kPointFields);
  ReadRecords(ar, move);
  ReadBlock(ar, path, kPathFields);
  moveLog.Load(ar);
  ReadBlock(ar, engine, kEngineFields);
  match.Load(ar);
  history.Load(ar);
  die[0] = CDieSprite::Load(ar);
  die[1] = CDieSprite::Load(ar);
}

void SavedGameBody::ApplyTo(CBackGammonGame& game) const {
  game.m_bKeyDrag = keyDrag;
  game.m_bOpeningRoll = openingRoll;
  game.m_nRollSeed = rollSeed;
  game.m_bBoardDrag = boardDrag;
  game.m_bRollAgain = rollAgain;
  game.m_nReserved = reserved;
  game.m_bRepaint = repaint;
  game.m_nPathIndex = pathIndex;
  game.m_nTotalGamePoints = totalGamePoints;
  game.m_bDoublingEnabled = doublingEnabled;
  game.m_nComputerLevel = computerLevel;
  LevelParams& custom = GetCustomLevel();
  custom.sampledRolls = sampledRolls;
  custom.allRolls = allRolls;
  game.m_board = board;
  game.m_enginePoints = enginePoints;
  std::copy(std::begin(move), std::end(move), game.m_move);
  std::copy(std::begin(path), std::end(path), game.m_path);
  game.m_moveLog = moveLog;
  std::copy(std::begin(engine), std::end(engine), game.m_engine);
  game.m_match.TakeSavedState(match);
  game.m_history = history;
  // Whether recording had stopped is not in the body: a history without room
  // for another move had stopped, or stops with the log at the next move.
  if (!game.m_history.HasRoomForMove()) {
    game.m_history.Stop();
    game.m_moveLog.Stop();
  }
  game.m_die[0].TakeSaved(die[0]);
  game.m_die[1].TakeSaved(die[1]);
}

BOOL CBackGammonGame::Load(CArchive& ar) {
  // Read and checked aside: the game is not touched until all of it is good.
  const auto body = std::make_unique<SavedGameBody>();
  body->Read(ar);
  if (!body->IsWithinLimits()) {
    const CFile* file = ar.GetFile();
    throw CArchiveException(CArchiveException::badIndex,
                            file != nullptr ? file->GetFilePath().GetString() : nullptr);
  }
  NewGame();
  body->ApplyTo(*this);
  SetEngineCubeValue(m_match.m_nCubeValue);
  SetEngineScores(m_match.m_nScore[2], m_match.m_nScore[1]);
  if (body->flags & kNetworkGameFlag) {
    // A network game: there is no connection to play it through.
    Host().MessageBox(m_hWndView, GameText(IDS_NETWORK_GAME_LOADED), GameText(IDS_WARNING), MB_OK);
    m_match.m_nGameMode = kTwoHumans;
    m_match.m_nPlayerKind[1] = m_match.m_nPlayerKind[2] = kHumanPlayer;
    m_nFlags = 0;
  } else {
    SetEngineLevel(m_nComputerLevel);
    m_nFlags = body->flags;
  }
  // The players, scores and target of the loaded game, and the board drawn
  // from it at the next update.
  UpdateStatusBar();
  return TRUE;
}
