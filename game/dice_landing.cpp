// The landing of the dice: the opening roll decided or the turn passed, the
// roll counted by the rules engine and logged, then the human moves or the
// computer plays. Also the check for a finished game.
#include <algorithm>
#include <cstdio>

#include "engine/engine.h"
#include "game/backgammon_game.h"
#include "game/game_text.h"
#include "platform/core/tick_time.h"
#include "platform/wnd/cursor.h"

// Gives the dice in the form the engine takes: a double fills all four places, while 5 and 2
// become 2, 5, 0, 0.
void EngineDiceOf(int a, int b, std::int32_t (&dice)[4]) {
  if (a == b) {
    std::fill(std::begin(dice), std::end(dice), a);
  } else {
    dice[0] = std::min(a, b);
    dice[1] = std::max(a, b);
    dice[2] = dice[3] = 0;
  }
}

BoardPoints CBackGammonGame::PositionOf(int player) {
  BoardPoints points{};
  // The engine's position is mirrored for player 2 only while it is read, and turned back at once.
  // The result is thus seen from the player's own side, which is why PlayComputerMove converts
  // player 2's steps with 25 - point.
  if (player == 2) MirrorPosition();
  GetEnginePosition(points);
  if (player == 2) MirrorPosition();
  return points;
}

int CBackGammonGame::CountPlayableDice() const {
  // The count describes the engine's last chosen move, so a choice for the current roll must have
  // been made first. Zero means that nothing can be played.
  const ChosenMove& chosen = GetChosenMove();
  return static_cast<int>(std::count_if(std::begin(chosen.steps), std::end(chosen.steps),
                                        [](const ChosenStep& s) { return s.kind != 0; }));
}

int CBackGammonGame::ForcedDieValue() const {
  int count = 0;
  int lastDie = 0;
  for (const ChosenStep& step : GetChosenMove().steps) {
    if (step.kind == 0) continue;
    ++count;
    lastDie = step.die;
  }
  // With two different dice a single playable step forces its die: 6 and 3 with only the 6
  // playable gives 6, and two steps give 0. A double gives its face whenever fewer than four steps
  // can be played, even none.
  if (m_die[0].m_nFace != m_die[1].m_nFace) return count == 1 ? lastDie : 0;
  return count < 4 ? m_die[0].m_nFace : 0;
}

int CBackGammonGame::CheckGameOver() {
  // The winner is taken from PlayerToMove, so this has to run before the turn is passed on.
  const int r = GetGameResult(PositionOf(PlayerToMove()));
  if (r != ResultNone) {
    m_match.m_nWinner = PlayerToMove();
    EndGame(kEndBorneOff);
  }
  return r;
}

void CBackGammonGame::OnDiceLanded() {
  m_bRollAgain = 0;
  CDiceRoll& roll = m_match.m_diceRoll;
  const int a = m_die[0].m_nFace;
  const int b = m_die[1].m_nFace;
  int firstMover = 0;
  if (m_bOpeningRoll) {
    // Die 0 is player 2's, die 1 player 1's.
    if (a == b) {
      // A tie leaves m_bOpeningRoll set, so the next landing is again treated as an opening roll.
      roll.m_bMarkersHidden = 1;
      if (m_bAutomaticDoubling) {
        // The cube has no face above its largest value.
        m_match.m_nCubeValue = std::min(m_match.m_nCubeValue * 2, kMaxCubeValue);
        SetEngineCubeValue(m_match.m_nCubeValue);
      }
      m_bRollAgain = 1;
      m_bBoardDirty = 1;
      UpdateBoard();
      Sleep(1000);
      return;
    }
    firstMover = a > b ? 2 : 1;
    // The player is set to the loser of the opening roll because NewRoll below passes the turn to
    // the other. With a = 5 and b = 3 player 2 moves first, m_nPlayer becomes 1 and the roller is
    // 2.
    roll.m_nPlayer = 3 - firstMover;
    m_bOpeningRoll = 0;
  } else {
    // Between turns m_nPlayer already names the coming roller. It is turned back here so that
    // NewRoll can pass the turn to that player.
    roll.m_nPlayer = roll.Opponent();
  }
  const int roller = roll.Opponent();

  std::int32_t dice[4];
  EngineDiceOf(a, b, dice);
  // The classic engine answers for every roll, human or computer, because CountPlayableDice and
  // ForcedDieValue read its chosen move.
  ChooseClassicMove(PositionOf(roller), dice);
  const int playable = CountPlayableDice();

  char rolled[32];
  std::snprintf(rolled, sizeof rolled, "%d %d", a, b);
  Host().SetStatusText(rolled, 0);

  if (firstMover != 0) {
    m_bPaused = 1;
    if (m_match.m_nGameMode != kTwoComputers) {
      const CString text = ColourName(firstMover) + " " + GameText(IDS_GOES_FIRST);
      const POINT at = ViewScreenPoint(-70, -40);
      Host().ShowTimedMessage(text, "", at.x, at.y, 140, 100, 3000);
    }
    m_bPaused = 0;
    // In the opening roll each player has one die; from here on both belong to the first mover,
    // and RedrawDice moves them to that player's half.
    m_die[0].m_nOwner = m_die[1].m_nOwner = firstMover;
    RedrawDice();
  }

  m_moveLog.AppendRoll(a, b, playable);
  m_match.NewRoll(a, b, playable, ForcedDieValue());
  m_bBoardDirty = 1;
  UpdateBoard();

  const bool computer = m_match.m_nPlayerKind[roller] == kComputerPlayer;
  if (playable == 0) {
    ShowCursorOf(IDC_ARROW);
    if (computer) {
      Sleep(1000);
      EndTurn();
    }
    // A human who cannot move ends the turn with the roll gesture.
    return;
  }
  if (!computer) {
    m_nCursorState = kCursorArrow;
    ShowCursorOf(IDC_ARROW);
    RecordHumanRoll(playable, ForcedDieValue());
    m_bRollAgain = 0;
    return;
  }

  ShowCursorOf(IDC_WAIT);
  PlayComputerMove();
  roll.m_bRollPending = 1;
  roll.m_bMarkersHidden = 1;
  m_nCursorState = kCursorNormal;
  ShowCursorOf(IDC_ARROW);
  // A finished game stops here, before the dice and the turn go to the other player.
  if (CheckGameOver() != 0) return;
  const int next = roll.Opponent();
  PassDiceTo(next);
  roll.m_nPlayer = next;
  m_bBoardDirty = 1;
  UpdateBoard();
  // A computer that is next gets m_bRollAgain set whatever the cube says; the cube's owner matters
  // only when a human follows.
  const bool nextIsComputer = m_match.m_nPlayerKind[next] == kComputerPlayer;
  const bool crawfordBlocks = m_bCrawfordRule && !m_match.IsNotCrawfordGame();
  // A human who cannot double has nothing to do before rolling.
  m_bRollAgain = (m_match.m_nCubeOwner == roller && !nextIsComputer && !crawfordBlocks) || nextIsComputer;
}
