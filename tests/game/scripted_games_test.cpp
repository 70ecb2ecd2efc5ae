// Whole games played through the board's rules and the rules engine: the
// position keeps 15 checkers a side, the log and the history describe the
// same moves, and the history commands bring back every recorded entry.
#include <gtest/gtest.h>

#include <string>

#include "platform/crt/crt.h"
#include "tests/game/turn_driver.h"

namespace {

using gametest::EntryState;
using gametest::GameFixture;
using gametest::TurnDriver;

::testing::AssertionResult AtRecordedEntry(const TurnDriver& driver, GameFixture& f) {
  CBackGammonGame& g = f.game();
  const int e = g.m_history.m_nCurrent;
  if (!CGameHistory::IsEntry(e) || !driver.Expected(e)) {
    return ::testing::AssertionFailure() << "entry " << e << " was never recorded";
  }
  const EntryState& want = *driver.Expected(e);
  const EntryState now = gametest::StateOf(g);
  if (!(now.board == want.board)) return ::testing::AssertionFailure() << "board differs at " << e;
  if (now.face0 != want.face0 || now.face1 != want.face1)
    return ::testing::AssertionFailure() << "faces differ at " << e;
  if (now.unused != want.unused) return ::testing::AssertionFailure() << "free dice differ at " << e;
  if (now.used != want.used)
    return ::testing::AssertionFailure() << "used count " << now.used << " for " << want.used << " at " << e;
  if (now.player != want.player) return ::testing::AssertionFailure() << "player differs at " << e;
  if (now.logMove != want.logMove)
    return ::testing::AssertionFailure() << "log cursor " << now.logMove << " for " << want.logMove
                                         << " at " << e;
  if (now.cubeValue != want.cubeValue) return ::testing::AssertionFailure() << "cube differs at " << e;
  if (f.CheckersOf(1) != 15 || f.CheckersOf(2) != 15)
    return ::testing::AssertionFailure() << "checkers lost at " << e;
  return ::testing::AssertionSuccess();
}

// Take back to the first position, Replay to the last, then both ends once
// more, checking every entry reached.
void WalkTheHistory(const TurnDriver& driver, GameFixture& f) {
  CBackGammonGame& g = f.game();
  CGameHistory& h = g.m_history;
  int steps = 0;
  while (h.m_nCurrent > 1 && steps++ < 1000) {
    g.TakeBack();
    ASSERT_TRUE(AtRecordedEntry(driver, f)) << "after take back " << steps;
  }
  ASSERT_EQ(h.m_nCurrent, 1);
  steps = 0;
  while (h.m_nCurrent < h.m_nLastMove && steps++ < 1000) {
    g.Replay();
    ASSERT_TRUE(AtRecordedEntry(driver, f)) << "after replay " << steps;
  }
  EXPECT_EQ(h.m_nCurrent, h.m_nLastPosition);
  g.GoToStart();
  ASSERT_TRUE(AtRecordedEntry(driver, f)) << "at the start";
  EXPECT_EQ(h.m_nCurrent, 1);
  g.GoToEnd();
  ASSERT_TRUE(AtRecordedEntry(driver, f)) << "at the end";
  EXPECT_EQ(h.m_nCurrent, h.m_nLastPosition);
  for (int i = 0; i < 7; ++i) g.TakeBack();
  for (int i = 0; i < 7; ++i) g.Replay();
  ASSERT_TRUE(AtRecordedEntry(driver, f)) << "back and forth";
}

// The human moves of the history, one entry per move, agree with the log's
// records grouped by move.
void ExpectLogAgreesWithHistory(CBackGammonGame& g) {
  const CGameHistory& h = g.m_history;
  const CMoveLog& log = g.m_moveLog;
  std::vector<int> historyDice;
  for (int e = 1; e <= h.m_nLastMove; ++e)
    if (h.m_isMove[e]) historyDice.push_back(h.m_moves[e].die);
  std::vector<int> logDice;
  for (int r = 0; r < log.lastMove; ++r) {
    const MoveRecord& m = log.moves[r];
    if (m.playerKind != 1) continue;
    if (m.stepNo == 1) logDice.push_back(0);
    ASSERT_FALSE(logDice.empty());
    logDice.back() += m.die;
  }
  EXPECT_EQ(logDice, historyDice);
}

TEST(ScriptedGames, TwoHumansFor150Turns) {
  crt::srand(20261218);
  GameFixture f;
  TurnDriver driver(f);
  while (driver.Turns() < 150 && driver.PlayTurn()) {
  }
  for (const std::string& problem : driver.Problems()) ADD_FAILURE() << problem;
  EXPECT_EQ(driver.Turns(), 150);
  CBackGammonGame& g = f.game();
  // The game outgrew the history, which stopped at its bound.
  EXPECT_TRUE(g.m_history.IsStopped());
  EXPECT_LT(g.m_history.m_nLastPosition, CGameHistory::kEntryRoom);
  EXPECT_TRUE(g.m_moveLog.IsStopped());
  ExpectLogAgreesWithHistory(g);
  WalkTheHistory(driver, f);
  // Recording goes on from where the history was taken back to.
  g.TakeBack();
  EXPECT_FALSE(g.m_history.IsStopped());
  EXPECT_FALSE(g.m_moveLog.IsStopped());
}

TEST(ScriptedGames, HumanAgainstComputerToTheEnd) {
  crt::srand(7);
  GameFixture f;
  CBackGammonGame& g = f.game();
  g.m_match.m_nGameMode = 1;
  g.m_match.m_nPlayerKind[1] = 2;
  g.m_match.m_nPlayerKind[2] = 1;
  TurnDriver driver(f);
  while (driver.Turns() < 400 && driver.PlayTurn()) {
  }
  for (const std::string& problem : driver.Problems()) ADD_FAILURE() << problem;
  ASSERT_TRUE(driver.GameOver());
  EXPECT_TRUE(g.m_history.IsStopped());
  ExpectLogAgreesWithHistory(g);
  WalkTheHistory(driver, f);
}

// Take back across the computer's turn, a different move, and on: the log's
// cursor keeps matching every recorded entry.
TEST(ScriptedGames, ADifferentMoveAfterTakingBackOverTheComputer) {
  crt::srand(11);
  GameFixture f;
  CBackGammonGame& g = f.game();
  g.m_match.m_nGameMode = 1;
  g.m_match.m_nPlayerKind[1] = 2;
  g.m_match.m_nPlayerKind[2] = 1;
  TurnDriver driver(f);
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 6 && driver.PlayTurn(); ++i) {
    }
    if (driver.GameOver()) break;
    // The human (player 2) has just ended a turn; the computer rolls next.
    while (!driver.GameOver() && driver.next_player != 2) driver.PlayTurn();
    if (driver.GameOver()) break;
    // The human's roll, then back over it and over the computer's turn.
    driver.PlayTurn();
    if (driver.GameOver()) break;
    if (g.m_history.m_nCurrent <= 3) continue;
    g.m_match.m_diceRoll.m_nPlayer = 2;
    g.TakeBack();
    g.TakeBack();
    ASSERT_TRUE(AtRecordedEntry(driver, f)) << "round " << round;
    g.Replay();
    ASSERT_TRUE(AtRecordedEntry(driver, f)) << "round " << round;
    g.TakeBack();
    driver.FinishTurnFromHere();
  }
  for (const std::string& problem : driver.Problems()) ADD_FAILURE() << problem;
  while (driver.Turns() < 400 && driver.PlayTurn()) {
  }
  ASSERT_TRUE(driver.GameOver());
  ExpectLogAgreesWithHistory(g);
  WalkTheHistory(driver, f);
}

TEST(ScriptedGames, ComputerAgainstComputer) {
  for (unsigned seed : {1u, 99u, 4242u}) {
    crt::srand(seed);
    GameFixture f;
    CBackGammonGame& g = f.game();
    g.m_match.m_nGameMode = 3;
    g.m_match.m_nPlayerKind[1] = g.m_match.m_nPlayerKind[2] = 2;
    TurnDriver driver(f);
    while (driver.Turns() < 1000 && driver.PlayTurn()) {
    }
    for (const std::string& problem : driver.Problems()) ADD_FAILURE() << problem;
    ASSERT_TRUE(driver.GameOver()) << seed;
    // Every step went into the log as the computer's; nothing into the history.
    const CMoveLog& log = g.m_moveLog;
    EXPECT_EQ(log.lastRoll, driver.Turns());
    int steps_in_rolls = 0;
    for (int r = 1; r <= log.lastRoll; ++r) steps_in_rolls += log.movesInRoll[r];
    EXPECT_EQ(log.lastMove, steps_in_rolls);
    for (int r = 0; r < log.lastMove; ++r) {
      ASSERT_EQ(log.moves[r].playerKind, 2);
      ASSERT_EQ(log.moves[r].inUse, 1);
    }
    EXPECT_EQ(g.m_history.m_nCurrent, 0);
    g.TakeBack();
    g.GoToStart();
    EXPECT_EQ(g.m_history.m_nCurrent, 0);
    EXPECT_EQ(f.CheckersOf(1), 15);
    // The log's cursor passes back over whole computer rolls and stays in range.
    g.m_moveLog.StepBack();
    EXPECT_GE(g.m_moveLog.curMove, 0);
    EXPECT_GE(g.m_moveLog.curRoll, 0);
    g.m_moveLog.GoToLast();
    EXPECT_EQ(g.m_moveLog.curMove, log.lastMove);
  }
}

}  // namespace
