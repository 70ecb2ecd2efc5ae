/*
 * Builds and tears down the game object and puts it on the start position for a single game or a
 * match. Both starts clear a carried checker and the dice roll, refill the board, reset match, log
 * and history, and hand the engine the new position before redrawing.
 */
#include "game/backgammon_game.h"

#include <cstddef>
#include <new>

#include "engine/engine.h"

namespace {

// LOGPALETTE declares one entry, so room for 256 is added by hand: 4 header bytes + 256 * 4 =
// 1028.
constexpr std::size_t kLogPaletteBytes = 4 + 256 * sizeof(PALETTEENTRY);

void ResetMoves(MoveRecord (&moves)[10]) {
  for (MoveRecord& move : moves) move.Clear();
}

}  // namespace

CBackGammonGame::CBackGammonGame() : CBackGammonGame(NullGameHost()) {}

CBackGammonGame::CBackGammonGame(GameHost& host) : m_pHost(&host) {
  SetEngineStyle(0);
  SetEngineLevel(0);
  m_ptPrevOrigin = {0, 0};
  m_ptOrigin = {40, 20};
  m_nTotalGamePoints = 1;
  m_match.m_bMatchOver = 1;
  m_bDoublingEnabled = 1;
  LoadSettings();
  m_bAutomaticReroll = 0;
  // Any mode but the two named here pits computer player 1 against human player 2.
  m_match.m_nPlayerKind[1] = m_match.m_nGameMode == kTwoHumans ? kHumanPlayer : kComputerPlayer;
  m_match.m_nPlayerKind[2] = m_match.m_nGameMode == kTwoComputers ? kComputerPlayer : kHumanPlayer;
  m_pLogPalette = static_cast<LOGPALETTE*>(::operator new(kLogPaletteBytes));
  std::fill_n(reinterpret_cast<std::byte*>(m_pLogPalette), kLogPaletteBytes, std::byte{0});
  ResetMoves(m_move);
  m_board = BoardGrid{};
  m_bKeyDrag = 0;
}

CBackGammonGame::~CBackGammonGame() {
  ReleaseDiceTimer();
  SaveSettings();
  ReleaseGraphics();
  ::operator delete(m_pLogPalette);
  m_pLogPalette = nullptr;
  OnEngineShutdown();
}

// Keeps m_pHost non-null, since Host() dereferences it unchecked.
void CBackGammonGame::SetHost(GameHost* host) { m_pHost = host != nullptr ? host : &NullGameHost(); }

void CBackGammonGame::SetEngineLevel(int level) { ::SetEngineLevel(level); }
void CBackGammonGame::SetEngineStyle(int style) { ::SetEngineStyle(style); }


void CBackGammonGame::NewGame() {
  // Comes before the refill: it adds the carried checker to its source cell, which on a fresh
  // board would be one too many.
  ReturnCarried();
  StopDiceRoll();
  FillStartPosition(m_board);
  // The refill leaves empty cells with owner 1, but row 1's bar and tray are player 2's.
  m_board.cells[1][kBarColumn].Set(0, 2);
  m_board.cells[1][kTrayColumn].Set(0, 2);
  m_match.NewGame();
  m_bOpeningRoll = 1;
  m_moveLog.Reset();
  BoardPoints points{};
  GetEnginePosition(points);
  EngineNewGame(points, 0);
  ShowNewGame();
  // A point game keeps its target and score, as its next game also starts here.
  if (!m_bIsPointGame) {
    m_nTotalGamePoints = 1;
    m_match.m_nScore[1] = 0;
    m_match.m_nScore[2] = 0;
  }
  m_bBoardDirty = 1;
  UpdateBoard();
  UpdateStatusBar();
  if (m_match.m_nGameMode != kTwoComputers) Host().SetModified();
}

void CBackGammonGame::NewMatch() {
  if (!m_bIsPointGame) return;
  ReturnCarried();
  StopDiceRoll();
  FillStartPosition(m_board);
  m_match.NewMatch(m_nTotalGamePoints);
  m_bOpeningRoll = 1;
  if (m_match.m_nGameMode != kTwoComputers) Host().SetModified();
  m_moveLog.Reset();
  BoardPoints points{};
  GetEnginePosition(points);
  EngineNewGame(points, m_nTotalGamePoints);
  ShowNewGame();
  m_bBoardDirty = 1;
  UpdateBoard();
  UpdateStatusBar();
}

void CBackGammonGame::ShowNewGame() {
  m_history.SetStartPosition();
  m_history.m_nLastMove = 0;
  m_die[0].m_nOwner = 2;
  m_die[1].m_nOwner = 1;
  m_die[0].SetFace(kBetweenTurnsIndex);
  m_die[1].SetFace(kBetweenTurnsIndex);
}
