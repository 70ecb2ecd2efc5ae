// The computer's move: the engine its settings choose answers, and the move
// is played on the board step by step, hits carried to the bar, dice marked
// used, steps logged, with pauses so that the human can follow. The hint
// plays a move the same way without logging it.
#include <cstdlib>

#include "engine/engine.h"
#include "game/backgammon_game.h"
#include "platform/core/tick_time.h"

namespace {

bool IsOnBoard(int point) { return point >= 1 && point <= 24; }

}  // namespace

ChosenMove CBackGammonGame::FindComputerMove(const BoardPoints& position, const std::int32_t (&dice)[4]) {
  const int p = PlayerToMove();
  const EngineSettings& settings = m_engine[p == 2 ? 2 : 1];
  // Only a saved game can bring another type; it plays as the usual one,
  // so that the turn goes on.
  if (settings.type == kEngineAtNeuralLevel) {
    return ChooseComputerMoveAtLevel(position, dice, settings.neuralLevel + 1);
  }
  SetEngineStyle(3);
  SetEngineLevel(m_nComputerLevel);
  SetCustomLevel(settings.maxDepth, settings.sampledRolls, settings.allRolls);
  return ChooseComputerMove(position, dice);
}

void CBackGammonGame::ComputerPause() const {
  if (m_nComputerSpeed == 1 || m_bPieceFlashing) return;
  Sleep(static_cast<DWORD>(m_nComputerSpeed * 40));
}

void CBackGammonGame::PlayComputerMove() {
  const int p = PlayerToMove();
  const int face0 = m_die[0].m_nFace;
  const int face1 = m_die[1].m_nFace;
  std::int32_t dice[4];
  EngineDiceOf(face0, face1, dice);
  const int k = face0 == face1 ? 4 : 2;

  ChosenMove answer{};
  const BoardPoints mirrored = PositionOf(p);
  if (!g_bHintPlaying) {
    answer = FindComputerMove(mirrored, dice);
  } else {
    // The dice still free, in the roll's order.
    std::int32_t free[4] = {};
    int n = 0;
    const CDiceRoll& roll = m_match.m_diceRoll;
    for (int i = 0; i < roll.DiceInUse(); ++i) {
      if (!roll.m_dice[i].used && roll.m_dice[i].value != 0) free[n++] = roll.m_dice[i].value;
    }
    const bool wholeRoll = free[0] != 0 && free[1] != 0 && (free[3] != 0 || free[0] != free[1]);
    // With part of the roll left, the quick classic answer OnHint has just asked for.
    answer = wholeRoll ? FindComputerMove(mirrored, free) : GetChosenMove();
  }

  BoardPoints position{};
  GetEnginePosition(position);
  for (int i = 0; i < k; ++i) {
    ChosenStep step = answer.steps[i];
    if (step.kind == 0) continue;
    if (p == 2) {
      step.from = 25 - step.from;
      step.to = 25 - step.to;
    }
    PlayComputerStep(step, position);
  }
  ComputerPause();
}

void CBackGammonGame::PlayComputerStep(const ChosenStep& step, BoardPoints& position) {
  const int p = PlayerToMove();
  const int from = step.from;
  const bool offBoard = step.to >= 25 || step.to <= 0;
  const int to = offBoard ? (p == 1 ? 26 : -1) : step.to;
  const bool bearOff = step.kind == 2 || offBoard;
  const int d = bearOff ? (p == 1 ? kPlayer1TrayPoint : kPlayer2TrayPoint) : to;

  // Hits are found on the board: the engine's own flag is not read.
  int hit = 0;
  if (IsOnBoard(d) && position.points[d].count > 0 && from >= 0 && from <= 25 &&
      position.points[d].owner != position.points[from].owner) {
    hit = 1;
    position.points[d].owner = position.points[from].owner;
  }

  SetPathPoint(1, from, -1, 0);
  SetPathPoint(2, d, 0, hit);
  MoveRecord& move = m_move[0];
  move.Clear();
  move.fromCol = m_path[1].col;
  move.fromRow = m_path[1].row;
  move.toCol = m_path[2].col;
  move.toRow = m_path[2].row;
  // The pips of the step, positive for either player, so the die marked
  // used is the one played.
  move.die = std::abs(to - from);
  move.hit = hit;
  move.inUse = 1;
  move.playerKind = 2;
  move.stepNo = 1;
  if (bearOff) move.die = BearOffDie(0);
  m_match.m_diceRoll.UseDie(move.die, &move);
  if (!g_bHintPlaying) m_moveLog.AppendStep(move);
  m_sprite.m_bActive = FALSE;
  m_sprite.m_bVisible = FALSE;
  ComputerPause();

  GridCell& target = m_board.cells[m_path[2].row][m_path[2].col];
  // The blot keeps its own colour while the checker travels.
  if (hit) target.owner = static_cast<std::uint8_t>(std::abs(target.owner - 3));
  RenderBoard(2);
  AnimatePath(1, 2, m_board.cells[m_path[1].row][m_path[1].col].owner);
  if (hit) target.owner = static_cast<std::uint8_t>(std::abs(target.owner - 3));
  SetPathPoint(2, d, +1, 0);

  if (hit) {
    const int bar = p == 1 ? 25 : 0;
    SetPathPoint(1, d, -1, 1);
    SetPathPoint(2, bar, 0, 0);
    m_sprite.m_bActive = FALSE;
    m_sprite.m_bVisible = FALSE;
    m_board.cells[0][kBarColumn].owner = 1;
    m_board.cells[1][kBarColumn].owner = 2;
    RenderBoard(3);
    AnimatePath(1, 2, 3 - p);
    SetPathPoint(2, bar, +1, 0);
  }
  if (!g_bHintPlaying) UpdateStatusBar();
  GetEnginePosition(position);
  m_bBoardDirty = 1;
  UpdateBoard();
}
