// Whole games and matches played through the turn flow with the real engines
// and the trained weights: a scripted human (its moves through the board's
// rules), a computer at each level, two humans with the cube and the
// Crawford game, two computers through a match; checked at every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/core/tick_time.h"
#include "platform/core/win_user_constants.h"
#include "platform/wnd/window_timers.h"
#include "tests/game/legal_turns.h"
#include "tests/game/turn_flow.h"

namespace {

using flowtest::Flow;
using flowtest::Settings;
using flowtest::TurnFlow;
using gametest::Stack;

std::string EndText(const std::string& winner, int points, int white, int black, int target) {
  return winner + " wins by : " + std::to_string(points) + "\n\nWhite : " + std::to_string(white) +
         "   Black : " + std::to_string(black) + "\n\nTarget is : " + std::to_string(target);
}

std::string Pane(const char* colour, int kind, int score) {
  static const char* const kKinds[] = {"", "Human", "Comp.", "Network"};
  return std::string(colour) + " " + kKinds[kind] + ": " + std::to_string(score);
}

// What must hold whenever the flow rests: 15 checkers a side, the panes as
// the rules write them, the last roll's dice in pane 0, nothing paused.
// (A take back shows an older roll's dice; pane 0 keeps the last roll thrown.)
void ExpectSound(TurnFlow& f, const char* where, bool lastRollShown = true) {
  SCOPED_TRACE(where);
  CBackGammonGame& g = f.game();
  ASSERT_EQ(gametest::CountCheckers(g, 1), 15);
  ASSERT_EQ(gametest::CountCheckers(g, 2), 15);
  const bool swap = g.m_bSwapColors != 0;
  EXPECT_EQ(f.host.status[1], Pane(swap ? "Black" : "White", g.m_match.m_nPlayerKind[1], g.m_match.m_nScore[1]));
  EXPECT_EQ(f.host.status[2], Pane(swap ? "White" : "Black", g.m_match.m_nPlayerKind[2], g.m_match.m_nScore[2]));
  EXPECT_EQ(f.host.status[3], "Target is: " + std::to_string(g.m_nTotalGamePoints));
  const CMoveLog& log = g.m_moveLog;
  // A long game between two humans outgrows the history, and the log stops with it.
  if (lastRollShown && log.curRoll > 0 && !g.m_bOpeningRoll && !log.IsStopped()) {
    const int r = log.curRoll;
    const std::string rolled = std::to_string(g.m_die[0].m_nFace) + " " + std::to_string(g.m_die[1].m_nFace);
    if (!g.m_match.m_diceRoll.m_bRollPending) {
      EXPECT_EQ(f.host.status[0], rolled);
      EXPECT_EQ(log.dice[r][0], std::min(g.m_die[0].m_nFace, g.m_die[1].m_nFace));
      EXPECT_EQ(log.dice[r][1], std::max(g.m_die[0].m_nFace, g.m_die[1].m_nFace));
    }
  }
  EXPECT_FALSE(g.m_bPaused);
}

// The steps the log holds for the current game agree with the rolls: each
// roll's steps are as many as it let the mover play (all of them, for a
// finished roll), and every die is positive.
void ExpectLogMatchesRolls(const CBackGammonGame& g) {
  const CMoveLog& log = g.m_moveLog;
  int steps = 0;
  for (int r = 1; r <= log.curRoll; ++r) steps += log.movesDone[r];
  EXPECT_EQ(steps, log.curMove);
  for (int i = 0; i < log.curMove; ++i) {
    EXPECT_GT(log.moves[i].die, 0) << "record " << i;
    EXPECT_EQ(log.moves[i].inUse, 1) << "record " << i;
  }
}

// The human's answers: every double of the computer taken, every next game wanted.
int HumanAnswers(const std::string&, UINT type) {
  if ((type & MB_TYPEMASK) != MB_YESNO) return IDOK;
  return IDYES;
}

class AgainstTheComputer : public ::testing::TestWithParam<int> {};

// A game at each level, the human's moves from the script: a hint with the
// whole roll left and one with a die left, a take back across the
// computer's turn, and the game to its end.
TEST_P(AgainstTheComputer, AGameToItsEnd) {
  const int level = GetParam();
  TurnFlow f(Settings{{"ComputerSpeed", "20"}}, 1000000 + 7919 * level);
  f.host.answer = HumanAnswers;
  f.SetPlayers(1, 2, 1);
  CBackGammonGame& g = f.game();
  g.m_nComputerLevel = level - 1;
  g.NewGame();
  EXPECT_EQ(f.host.status[1], "White Comp.: 0");
  EXPECT_EQ(f.host.status[2], "Black Human: 0");
  EXPECT_EQ(f.host.status[3], "Target is: 1");
  f.Gesture();
  ASSERT_TRUE(f.Settle());
  bool hintWhole = false, hintDie = false, tookBack = false;
  int humanTurns = 0;
  for (int step = 0; step < 1000 && f.State() != Flow::GameOver; ++step) {
    ExpectSound(f, "at rest");
    switch (f.State()) {
      case Flow::HumanToRoll:
      case Flow::HumanDone:
        f.Gesture();
        ASSERT_TRUE(f.Settle());
        break;
      case Flow::HumanMoving: {
        ++humanTurns;
        const BoardGrid board = g.m_board;
        const int used = g.m_match.m_diceRoll.m_nUsed;
        const int logged = g.m_moveLog.lastMove;
        if (!hintWhole) {
          g.OnHint();
          hintWhole = true;
          EXPECT_EQ(g.m_board, board);
          EXPECT_EQ(g.m_match.m_diceRoll.m_nUsed, used);
          EXPECT_EQ(g.m_moveLog.lastMove, logged);
        }
        const std::vector<MoveStep> plan = f.PlanHumanTurn();
        ASSERT_FALSE(plan.empty());
        for (std::size_t i = 0; i < plan.size() && !g.m_match.m_bGameOver; ++i) {
          if (i == 1 && !hintDie) {
            const BoardGrid before = g.m_board;
            const int usedBefore = g.m_match.m_diceRoll.m_nUsed;
            g.OnHint();
            hintDie = true;
            EXPECT_EQ(g.m_board, before);
            EXPECT_EQ(g.m_match.m_diceRoll.m_nUsed, usedBefore);
          }
          const int player = g.m_match.m_diceRoll.m_nPlayer;
          ASSERT_TRUE(f.Move(plan[i].from, gametest::ToFixturePoint(player, plan[i].to)));
        }
        if (g.m_match.m_bGameOver) break;
        ASSERT_TRUE(g.m_match.m_diceRoll.IsAllUsed());
        // Once, at the start of a later turn: back across the computer's turn.
        if (!tookBack && humanTurns > 3 && g.m_history.m_nCurrent > 4) {
          // Back to this turn's first position, then over the computer's turn.
          while (g.m_history.m_nCurrent > 1 && g.m_history.m_isMove[g.m_history.m_nCurrent - 1]) g.TakeBack();
          const int previous = g.m_history.m_nCurrent;
          g.TakeBack();
          tookBack = true;
          EXPECT_LT(g.m_history.m_nCurrent, previous);
          EXPECT_EQ(g.m_match.m_diceRoll.m_nPlayer, 2);
          ExpectSound(f, "after the take back", false);
          ASSERT_TRUE(f.FinishHumanTurn());
        }
        ExpectLogMatchesRolls(g);
        f.Gesture();
        ASSERT_TRUE(f.Settle());
        break;
      }
      default:
        FAIL() << "the flow rests at " << NameOf(f.State());
    }
  }
  ASSERT_EQ(f.State(), Flow::GameOver);
  EXPECT_TRUE(hintWhole);
  EXPECT_TRUE(hintDie);
  EXPECT_TRUE(tookBack);
  // The end of the game: its text with the points added, and the panes.
  const int winner = g.m_match.m_nWinner;
  const int points = g.m_match.m_nScore[winner];
  EXPECT_GE(points, 1);
  EXPECT_EQ(g.m_match.m_nScore[3 - winner], 0);
  const testhost::Box& end = f.host.boxes.back();
  EXPECT_EQ(end.caption, "End of game");
  EXPECT_EQ(end.text, EndText(winner == 1 ? "White" : "Black", points, g.m_match.m_nScore[1],
                              g.m_match.m_nScore[2], 1));
  EXPECT_EQ(points % g.m_match.m_nCubeValue, 0);
  EXPECT_FALSE(f.TimerRunning());
  ExpectSound(f, "at the end");
}

INSTANTIATE_TEST_SUITE_P(Levels, AgainstTheComputer, ::testing::Values(1, 2, 3, 4, 5));

// Two humans, a match to 5 with the Crawford rule: a double taken and later
// one refused (the game ends with the cube's value before doubling), more
// refused doubles up to the Crawford game, no double in it, and in the game
// after it doubles again.
TEST(TwoHumans, AMatchToFiveThroughTheCrawfordGame) {
  TurnFlow f(Settings{{"Crawford Rule", "1"}}, 4800000);
  f.SetPlayers(2, 1, 1);
  CBackGammonGame& g = f.game();
  g.m_bIsPointGame = 1;
  g.m_nTotalGamePoints = 5;
  g.NewMatch();
  f.host.answer = HumanAnswers;
  f.Gesture();
  ASSERT_TRUE(f.Settle());

  int game = 1;
  bool doubledThisGame = false, redoubled = false, crawfordSeen = false, afterCrawfordDouble = false;
  int crawfordGame = 0;
  int scores[3] = {0, 0, 0};
  std::size_t boxesSeen = f.host.boxes.size();
  for (int step = 0; step < 20000 && !g.m_match.m_bMatchOver; ++step) {
    ExpectSound(f, "at rest");
    CDiceRoll& roll = g.m_match.m_diceRoll;
    const int p = roll.m_nPlayer;
    const int leader = g.m_match.m_nScore[2] > g.m_match.m_nScore[1] ? 2 : 1;
    const int cubeBefore = g.m_match.m_nCubeValue;
    const Flow state = f.State();
    if (state == Flow::HumanToRoll && g.m_moveLog.curMove >= 2) {
      const bool crawford = g.m_match.m_bCrawfordGame != 0;
      if (crawford && !crawfordSeen) {
        crawfordSeen = true;
        crawfordGame = game;
        f.host.boxAnswers = {};
        g.OnDouble();
        ASSERT_EQ(f.host.boxes.back().text,
                  "Under the Crawford rule you cannot Double the game, since a player needs only one point to win.");
        EXPECT_EQ(g.m_match.m_nCubeValue, 1);
      } else if (game == 1 && !doubledThisGame) {
        // Taken: the cube to the taker at 2.
        f.host.boxAnswers = {IDYES, IDYES};
        g.OnDouble();
        doubledThisGame = true;
        EXPECT_EQ(g.m_match.m_nCubeValue, 2);
        EXPECT_EQ(g.m_match.m_nCubeOwner, 3 - p);
        EXPECT_EQ(f.host.notices.back().text, "Game has been doubled.");
      } else if (game == 1 && !redoubled && g.m_match.m_nCubeOwner == p) {
        // The taker redoubles and it is refused: 2 points to the redoubler.
        redoubled = true;
        f.host.boxAnswers = {IDYES, IDNO, IDOK, IDOK, IDYES};
        g.OnDouble();
        EXPECT_EQ(g.m_match.m_nScore[p], scores[p] + 2);
      } else if (game > 1 && !crawford && !doubledThisGame && g.m_match.m_bCrawfordPlayed == 0 && p == leader) {
        // The leader doubles, refused: one point, up to the Crawford game.
        doubledThisGame = true;
        f.host.boxAnswers = {IDYES, IDNO, IDOK, IDOK, IDYES};
        g.OnDouble();
        EXPECT_EQ(g.m_match.m_nScore[p], scores[p] + 1);
      } else if (g.m_match.m_bCrawfordPlayed && !crawford && !afterCrawfordDouble && p != leader) {
        // After the Crawford game the trailer doubles again; the leader takes.
        afterCrawfordDouble = true;
        f.host.boxAnswers = {IDYES, IDYES};
        g.OnDouble();
        EXPECT_EQ(g.m_match.m_nCubeValue, cubeBefore * 2);
      }
    }
    if (g.m_match.m_nScore[1] != scores[1] || g.m_match.m_nScore[2] != scores[2]) {
      // A game has ended: its box, then the next game's opening.
    } else if (f.State() == Flow::HumanToRoll || f.State() == Flow::HumanDone) {
      f.Gesture();
      ASSERT_TRUE(f.Settle());
    } else if (f.State() == Flow::HumanMoving) {
      // Both sides race rather than hit, so that the games end.
      ASSERT_TRUE(f.PlayHumanTurn(true));
      ASSERT_TRUE(f.Settle());
    } else if (f.State() != Flow::GameOver) {
      ASSERT_TRUE(f.Settle());
    }
    if (g.m_match.m_nScore[1] != scores[1] || g.m_match.m_nScore[2] != scores[2]) {
      // Every end of game: the text of its box, with the scores after the points.
      std::vector<std::string> texts;
      for (std::size_t i = boxesSeen; i < f.host.boxes.size(); ++i) {
        if (f.host.boxes[i].caption == "End of game" && (f.host.boxes[i].type & MB_TYPEMASK) == MB_OK)
          texts.push_back(f.host.boxes[i].text);
      }
      const int winner = g.m_match.m_nScore[1] != scores[1] ? 1 : 2;
      const int points = g.m_match.m_nScore[winner] - scores[winner];
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0], EndText(winner == 1 ? "White" : "Black", points, g.m_match.m_nScore[1],
                                  g.m_match.m_nScore[2], 5));
      scores[1] = g.m_match.m_nScore[1];
      scores[2] = g.m_match.m_nScore[2];
      boxesSeen = f.host.boxes.size();
      ++game;
      doubledThisGame = false;
      if (!g.m_match.m_bMatchOver) {
        // The next game rolled its opening by itself.
        ASSERT_TRUE(f.Settle());
      }
    }
  }
  ASSERT_TRUE(g.m_match.m_bMatchOver) << "game " << game << " scores " << scores[1] << "-" << scores[2] << " at "
                                      << NameOf(f.State()) << " crawford " << g.m_match.m_bCrawfordGame;
  EXPECT_TRUE(redoubled);
  EXPECT_TRUE(crawfordSeen);
  EXPECT_EQ(g.m_match.m_bCrawfordPlayed, 1);
  const int winner = g.m_match.m_nScore[1] >= 5 ? 1 : 2;
  EXPECT_EQ(f.host.boxes.back().text, std::string("End of session.\n The winner is: ") +
                                          (winner == 1 ? "White" : "Black") + ".");
  EXPECT_EQ(g.m_match.m_bMatchInProgress, 0);
  // The trailer won the Crawford game here, so games followed it, with a double.
  EXPECT_EQ(crawfordGame, 4);
  EXPECT_GT(game, crawfordGame + 1);
  EXPECT_TRUE(afterCrawfordDouble);
}

// Two computers through a match to 7, the cube turned by opening ties:
// every game's points are its result times its cube, and only the end of
// the match is shown.
TEST(TwoComputers, AMatchToSeven) {
  TurnFlow f(Settings{{"Automatic Doubling", "1"}, {"Crawford Rule", "1"}, {"ComputerSpeed", "20"}}, 780000);
  f.SetPlayers(3, 2, 2);
  CBackGammonGame& g = f.game();
  g.m_nComputerLevel = 2;
  g.m_bIsPointGame = 1;
  g.m_nTotalGamePoints = 7;
  // The position and the cube at each step, the last one seen before a game ends.
  struct Seen {
    BoardGrid board;
    int cube;
    int scores[3];
  } last{};
  int games = 0, cubeTurned = 0, problems = 0;
  f.host.onStatus = [&](int pane, const std::string&) {
    if (pane != 1) return;
    if (g.m_match.m_nScore[1] != last.scores[1] || g.m_match.m_nScore[2] != last.scores[2]) {
      // The game before ended with the position seen last.
      BoardPoints points{};
      GetEnginePosition(last.board, points);
      const int result = GetGameResult(points);
      const int added = g.m_match.m_nScore[1] - last.scores[1] + g.m_match.m_nScore[2] - last.scores[2];
      if (result == 0 || added != result * last.cube) ++problems;
      ++games;
      cubeTurned += last.cube > 1 ? 1 : 0;
    }
    if (gametest::CountCheckers(g, 1) != 15 || gametest::CountCheckers(g, 2) != 15) ++problems;
    last = Seen{g.m_board, g.m_match.m_nCubeValue, {0, g.m_match.m_nScore[1], g.m_match.m_nScore[2]}};
  };
  g.NewMatch();
  last.scores[1] = last.scores[2] = 0;
  f.Gesture();
  ASSERT_TRUE(f.Settle());
  EXPECT_EQ(problems, 0);
  EXPECT_TRUE(g.m_match.m_bMatchOver);
  EXPECT_GE(std::max(g.m_match.m_nScore[1], g.m_match.m_nScore[2]), 7);
  // From this clock: nine games, three of them on a cube the ties turned,
  // the Crawford game among them.
  EXPECT_EQ(games, 9);
  EXPECT_EQ(cubeTurned, 3);
  EXPECT_EQ(g.m_match.m_bCrawfordPlayed, 1);
  // No end-of-game box between two computers, only the end of the match.
  ASSERT_EQ(f.host.boxes.size(), 1u);
  const int winner = g.m_match.m_nScore[1] >= 7 ? 1 : 2;
  EXPECT_EQ(f.host.boxes[0].text, std::string("End of session.\n The winner is: ") +
                                      (winner == 1 ? "White" : "Black") + ".");
  EXPECT_EQ(f.host.boxes[0].caption, "End of session.");
  EXPECT_TRUE(f.host.notices.empty());
  EXPECT_EQ(f.host.modifiedMarks, 0);
}

// Opening ties roll again after a second; with "Automatic Doubling" each
// doubles the cube.
TEST(OpeningTies, RollAgainAndDoubleTheCubeWhenSet) {
  // A time whose roll ties, and whose next roll, a second after it lands,
  // ties again, and whose third decides.
  DWORD seed = 5000000;
  for (;; ++seed) {
    const flowtest::ThrownDice first = flowtest::PredictRoll(seed);
    if (first.face0 != first.face1) continue;
    const DWORD t2 = seed + 15 * first.ticks + 1000;
    const flowtest::ThrownDice second = flowtest::PredictRoll(t2);
    if (second.face0 != second.face1) continue;
    const flowtest::ThrownDice third = flowtest::PredictRoll(t2 + 15 * second.ticks + 1000);
    if (third.face0 != third.face1) break;
  }
  for (const bool automatic : {false, true}) {
    SCOPED_TRACE(automatic ? "with automatic doubling" : "without");
    TurnFlow f(Settings{{"Automatic Doubling", automatic ? "1" : "0"}}, seed);
    f.SetPlayers(2, 1, 1);
    CBackGammonGame& g = f.game();
    g.NewGame();
    int pauses = 0;
    core::SetVirtualSleepListener([&](DWORD ms) { pauses += ms == 1000 ? 1 : 0; });
    f.Gesture();
    ASSERT_TRUE(f.Settle());
    core::SetVirtualSleepListener({});
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(g.m_match.m_nCubeValue, automatic ? 4 : 1);
    EXPECT_EQ(g.m_match.m_nCubeOwner, 0);
    EXPECT_EQ(f.host.notices.size(), 1u);
    // Only the deciding roll is logged, as the first mover's first roll.
    EXPECT_EQ(g.m_moveLog.curRoll, 1);
    EXPECT_NE(g.m_die[0].m_nFace, g.m_die[1].m_nFace);
    const int first = g.m_die[0].m_nFace > g.m_die[1].m_nFace ? 2 : 1;
    EXPECT_EQ(g.m_match.m_diceRoll.m_nPlayer, first);
    EXPECT_EQ(f.host.notices[0].text, std::string(first == 1 ? "White" : "Black") + " goes first.");
  }
}

// Both sides on the bar against closed boards: no roll can be played. The
// human ends its turn with the roll gesture; the computer pauses a second
// and passes the turn back.
TEST(UnplayableRolls, TheHumanEndsItsTurnTheComputerPasses) {
  TurnFlow f(Settings{{"ComputerSpeed", "1"}});
  f.SetPlayers(1, 2, 1);
  CBackGammonGame& g = f.game();
  g.m_nComputerLevel = 1;
  g.NewGame();
  g.m_bOpeningRoll = 0;
  f.SetPosition({{0, 1, 2}, {19, 1, 3}, {20, 1, 2}, {21, 1, 2}, {22, 1, 2}, {23, 1, 2}, {24, 1, 2},
                 {25, 2, 2}, {1, 2, 3},  {2, 2, 2},  {3, 2, 2},  {4, 2, 2},  {5, 2, 2},  {6, 2, 2}});
  g.m_match.m_diceRoll.m_nPlayer = 2;
  std::vector<DWORD> pauses;
  core::SetVirtualSleepListener([&](DWORD ms) { pauses.push_back(ms); });
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(f.State(), Flow::HumanToRoll);
    f.NextRollShows(6, round + 1);
    f.Gesture();
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.State(), Flow::HumanDone);
    EXPECT_EQ(f.host.status[0], "6 " + std::to_string(round + 1));
    EXPECT_EQ(g.m_moveLog.movesInRoll[g.m_moveLog.curRoll], 0);
    pauses.clear();
    f.Gesture();  // the turn ends; the computer rolls, cannot move, and passes
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(pauses, std::vector<DWORD>{1000});
    EXPECT_EQ(g.m_match.m_diceRoll.m_nPlayer, 2);
    EXPECT_EQ(g.m_moveLog.movesInRoll[g.m_moveLog.curRoll], 0);
    ExpectSound(f, "after the computer's roll");
  }
  core::SetVirtualSleepListener({});
  EXPECT_EQ(g.m_moveLog.curMove, 0);
  EXPECT_EQ(g.m_moveLog.curRoll, 6);
}

// The texts of the examples: the panes of a match, a gammon with the cube
// at 4, the other human asked by colour name with the colours swapped.
TEST(GameTexts, AsTheExamplesGiveThem) {
  {
    TurnFlow f;
    f.SetPlayers(1, 2, 1);
    CBackGammonGame& g = f.game();
    g.m_bIsPointGame = 1;
    g.m_nTotalGamePoints = 5;
    g.NewMatch();
    g.m_match.m_nScore[2] = 3;
    g.UpdateStatusBar();
    EXPECT_EQ(f.host.status[1], "White Comp.: 0");
    EXPECT_EQ(f.host.status[2], "Black Human: 3");
    EXPECT_EQ(f.host.status[3], "Target is: 5");
  }
  {
    // White (the computer) bears off its last checker; Black has none off
    // and none in White's home: a gammon, at a cube of 4.
    TurnFlow f;
    f.SetPlayers(1, 2, 1);
    CBackGammonGame& g = f.game();
    g.m_nComputerLevel = 0;
    g.NewGame();
    g.m_bOpeningRoll = 0;
    g.m_match.m_nCubeValue = 4;
    f.SetPosition({{24, 1, 1}, {7, 2, 5}, {8, 2, 5}, {9, 2, 5}});
    g.m_match.m_diceRoll.m_nPlayer = 1;
    g.m_die[0].SetFace(2);
    g.m_die[1].SetFace(0);
    g.OnDiceLanded();
    ASSERT_FALSE(f.host.boxes.empty());
    EXPECT_EQ(f.host.boxes.back().text, "White wins by : 8\n\nWhite : 8   Black : 0\n\nTarget is : 1");
    EXPECT_EQ(f.host.boxes.size(), 1u);  // a single game: no next game is offered
  }
  {
    TurnFlow f(Settings{{"Swap colors", "1"}});
    f.SetPlayers(2, 1, 1);
    CBackGammonGame& g = f.game();
    g.NewGame();
    EXPECT_EQ(f.host.status[1], "Black Human: 0");
    EXPECT_EQ(f.host.status[2], "White Human: 0");
    g.m_bOpeningRoll = 0;
    g.m_match.m_diceRoll.m_nPlayer = 2;
    g.m_moveLog.curMove = 2;
    f.host.boxAnswers = {IDYES, IDNO, IDOK, IDOK};
    g.OnDouble();
    ASSERT_GE(f.host.boxes.size(), 4u);
    EXPECT_EQ(f.host.boxes[1].text, "Black  do you accept double?");
    EXPECT_EQ(f.host.boxes[3].text, "White wins by : 1\n\nBlack : 0   White : 1\n\nTarget is : 1");
  }
}

}  // namespace
