#pragma once
// The game object: the one place where the state of the game lives.
#include <cstdint>

#include "engine/board_points.h"
#include "game/board_grid.h"
#include "game/game_history.h"
#include "game/match.h"
#include "game/move_log.h"
#include "game/move_record.h"
#include "platform/core/win_types.h"

struct DieSpriteState {
  int m_nOwner = 1;
  BYTE m_bRolling = 0;
  int m_nFace = 18;
  int m_nFrame = 0;
  void SetFace(int index) {
    m_nFace = index + 1;
    m_nFrame = index >= 6 && index <= 16 ? index : 0;
  }
};

struct CheckerSpriteState {
  int m_nOwner = 0;
};

class CBackGammonGame {
 public:
  virtual ~CBackGammonGame() = default;

  // Human move rules.
  int MoveDistance() const;
  int StepDistance(int k) const;
  BOOL CanBearOff(int player, int column, int die) const;
  int BearOffDie(int k) const;
  int SplitMove();
  BOOL IsLegalHumanMove();
  BOOL CommitHumanMove();
  int PipCount(int player);
  void ComputeReachableCells(MoveRecord (&out)[9]);

  // Position history and navigation.
  void TakeBack();
  void Replay();
  void GoToStart();
  void GoToEnd();
  void RecordHumanRoll(int playable, int forcedDie);
  void RecordHumanMove(int playable, int forcedDie);
  void RecordTurnEnd();

  // Engine bridge.
  void GetEnginePosition(BoardPoints& out) const { ::GetEnginePosition(m_board, out); }
  void MirrorPosition() { ::MirrorPosition(m_board); }
  int EnginePointOfCell(int player, int row, int col) const {
    return ::EnginePointOfCell(player, row, col);
  }
  void SetPathPoint(int k, int point, int delta, int hitAdjust) {
    ::SetPathPoint(m_board, m_path, m_nPathIndex, m_sprite.m_nOwner, k, point, delta, hitAdjust);
  }

  void UpdateBoard();
  void UpdateStatusBar();
  void RedrawDice();

  BOOL m_bBoardDirty = 0;
  BoardPoints m_enginePoints{};
  MoveRecord m_move[10];
  PathPoint m_path[4] = {};
  std::int32_t m_nPathIndex = 0;
  CMoveLog m_moveLog;
  int m_nCursorState = 0;
  BOOL m_bFreeGame = 0;
  CMatch m_match;
  CheckerSpriteState m_sprite;
  DieSpriteState m_die[2];
  int m_nComputerLevel = 0;
  CGameHistory m_history;
  BoardGrid m_board{};

 private:
  int PlayerToMove() const { return m_match.m_diceRoll.m_nPlayer; }
  BOOL IsDiceRolling() const { return m_die[0].m_bRolling || m_die[1].m_bRolling; }
  bool IsComputerToMove() const;
  bool IsNavigationBlocked() const;
  void SetPlayerToMove(int player);
  void RestoreEntry(const MoveRecord& move);
  void RestoreDiceTable(int entry);
  void RestoreRecordedEnd();
  void NewRollOfEntry(int entry);
  void ResumeRecording();
  void WriteCubeToHistory();
  void ShowDiceOfPlayerToMove();
  bool IsStepLegalFrom(int row, int col, int die) const;
  bool HoldsOpponent(int row, int col) const;
  void StepDiceBytes(std::int8_t (&dice)[4]) const;
  int MoverBarCount() const;
  int HomeAndTrayCount(int player) const;
};
