// The doubling cube: the human to move doubles and the computer or the other
// human answers; the computer doubles the human before its roll.
#include "engine/engine.h"
#include "game/backgammon_game.h"
#include "game/game_text.h"
#include "platform/core/win_user_constants.h"

// Returns the button pressed. Callers compare it with IDYES, so the 0 of a box that could not be
// shown counts as a no.
int CBackGammonGame::AskDuringDouble(LPCSTR text, UINT type) {
  // The dice wait while a doubling box is up, as they do for the notices.
  m_bPaused = 1;
  const int answer = Host().MessageBox(m_hWndView, text, GameText(IDS_DOUBLING_REQUEST), type);
  m_bPaused = 0;
  return answer;
}

// Must run while m_nPlayer is still the doubler, because the cube goes to that player's opponent.
// A cube at 2 becomes 4, and the engine is told the new value along with the match.
void CBackGammonGame::AcceptDouble() {
  m_bPaused = 1;
  const POINT at = ViewScreenPoint(-90, -60);
  Host().ShowTimedMessage(GameText(IDS_GAME_DOUBLED), GameText(IDS_DOUBLING_REQUEST), at.x, at.y, 180, 120,
                          3500);
  m_bPaused = 0;
  m_match.m_nCubeValue *= 2;
  SetEngineCubeValue(m_match.m_nCubeValue);
  m_match.m_bDoubled = 1;
  m_match.m_nCubeOwner = m_match.m_diceRoll.Opponent();
  m_bBoardDirty = 1;
  UpdateBoard();
}

void CBackGammonGame::OnDouble() {
  if (m_moveLog.curMove < 2 || IsCarrying()) return;
  // A double while the dice roll would be a double after rolling.
  if (IsDiceRolling()) return;
  const CDiceRoll& roll = m_match.m_diceRoll;
  const int doubler = roll.m_nPlayer;
  const int taker = roll.Opponent();
  // A cube owned by neither player passes this test; only the taker's ownership, or a roll already
  // made, stops the double.
  if (m_match.m_nCubeOwner == taker || !roll.m_bRollPending) {
    AskDuringDouble(GameText(IDS_NOT_CUBE_OWNER), MB_OK);
    return;
  }
  if (m_bCrawfordRule && !m_match.IsNotCrawfordGame()) {
    AskDuringDouble(GameText(IDS_CRAWFORD_NO_DOUBLE), MB_OK);
    return;
  }
  if (AskDuringDouble(GameText(IDS_CONFIRM_DOUBLE), MB_YESNO) != IDYES) return;

  bool accepted = true;
  if (m_match.m_nGameMode == kHumanAgainstComputer) {
    // The engine answers for the taker, so "own" is the taker's distance to the target. With a
    // target of 7, the taker on 3 and the doubler on 5, ownAway is 4 and oppAway 2. Outside a
    // point game both become 8 and the cube 1, which leaves the score out of the decision.
    int ownAway = m_nTotalGamePoints - m_match.ScoreOf(taker);
    int oppAway = m_nTotalGamePoints - m_match.ScoreOf(doubler);
    int cube = m_match.m_nCubeValue;
    if (!m_bIsPointGame) ownAway = oppAway = 8, cube = 1;
    const BoardPoints position = PositionOf(taker);
    SetEngineLevel(m_nComputerLevel);
    accepted = ShouldComputerTake(position, ownAway, oppAway, cube) > 0;
  } else if (m_match.m_nGameMode == kTwoHumans) {
    const CString question = ColourName(taker) + " " + GameText(IDS_OTHER_ACCEPTS_DOUBLE);
    accepted = AskDuringDouble(question, MB_YESNO) == IDYES;
  }
  if (accepted) {
    AcceptDouble();
    return;
  }
  AskDuringDouble(GameText(IDS_OFFER_REJECTED), MB_OK);
  // EndGame scores and announces m_nWinner, so it is set first. The cube has not been doubled yet,
  // so a refusal costs its present value. In a match EndGame may start the next game before it
  // returns, and the redraw below then shows that one.
  m_match.m_nWinner = doubler;
  EndGame(kEndDoubleRefused);
  m_bBoardDirty = 1;
  UpdateBoard();
}

// Puts the computer's double to the human: 1 when taken, 0 when refused and the game has been
// ended.
int CBackGammonGame::OfferDouble() {
  CDiceRoll& roll = m_match.m_diceRoll;
  const int player = roll.m_nPlayer;
  const int answer = AskDuringDouble(GameText(IDS_ACCEPT_DOUBLE), MB_YESNO);
  // The player on roll is put back after the box, since AcceptDouble derives the cube's new owner
  // from it.
  roll.m_nPlayer = player;
  if (answer == IDYES) {
    AcceptDouble();
    return 1;
  }
  AskDuringDouble(GameText(IDS_OFFER_REJECTED), MB_OK);
  m_match.m_nWinner = player;
  EndGame(kEndDoubleRefused);
  m_bBoardDirty = 1;
  UpdateBoard();
  return 0;
}

// The computer about to roll decides whether to double the human.
void CBackGammonGame::OfferComputerDouble(int computer, int human) {
  const CMatch& match = m_match;
  const bool humanOpponent = match.m_nPlayerKind[human] == kHumanPlayer;
  const bool crawfordBlocks = m_bCrawfordRule && !match.IsNotCrawfordGame();
  if (!m_bDoublingEnabled || !humanOpponent || match.m_nCubeOwner == human || match.m_nCubeValue >= kMaxCubeValue) {
    return;
  }
  // A computer one point short of the target has no use for a higher cube: with a target of 5 and
  // a score of 4, 4 < 4 fails.
  if (!crawfordBlocks && match.ScoreOf(computer) < m_nTotalGamePoints - 1 &&
      !match.DoubleWinsMatch(m_nComputerLevel)) {
    int ownAway = m_nTotalGamePoints - match.ScoreOf(computer);
    int oppAway = m_nTotalGamePoints - match.ScoreOf(human);
    int cube = match.m_nCubeValue;
    if (!m_bIsPointGame) ownAway = oppAway = 8, cube = 1;
    SetEngineLevel(m_nComputerLevel);
    if (ShouldComputerDouble(PositionOf(computer), ownAway, oppAway, cube)) {
      // Reached when the engine advises against doubling. Being 3 away against 1 is enough to
      // double here; outside a point game both distances are 8, so this never applies.
      OfferDouble();
    } else if (match.m_bCrawfordPlayed && match.IsNotCrawfordGame() && ownAway > oppAway) {
      // The trailer doubles after the Crawford game.
      OfferDouble();
    }
  }
  // With a target of 1 the score test above fails even at 0, so this is the only place such a game
  // gets its offer, with even distances of 9 and a cube of 1.
  if (m_nTotalGamePoints == 1) {
    SetEngineLevel(m_nComputerLevel);
    if (ShouldComputerDouble(PositionOf(computer), 9, 9, 1)) OfferDouble();
  }
}
