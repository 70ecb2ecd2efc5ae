// The turn flow where it meets a new game, a box, the top of the cube, the
// next game of a match and the engine's level.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/core/tick_time.h"
#include "platform/core/win_user_constants.h"
#include "platform/wnd/window_timers.h"
#include "tests/game/turn_flow.h"

namespace {

using flowtest::Flow;
using flowtest::Settings;
using flowtest::TurnFlow;
using gametest::Stack;

const std::vector<Stack>& kStart = testsupport::kStartPosition;
const std::vector<Stack> kWhiteAhead = {{19, 1, 2}, {20, 1, 3}, {21, 1, 3}, {22, 1, 3}, {23, 1, 2}, {13, 1, 2},
                                        {24, 2, 2}, {6, 2, 4},  {5, 2, 3},  {4, 2, 3},  {8, 2, 3}};

void Start(TurnFlow& f, int mode, bool match = false) {
  f.SetPlayers(mode, mode == 2 ? 1 : 2, mode == 3 ? 2 : 1);
  CBackGammonGame& g = f.game();
  g.m_nComputerLevel = 0;
  if (match) {
    g.m_bIsPointGame = 1;
    g.m_nTotalGamePoints = 5;
    g.NewMatch();
  } else {
    g.NewGame();
  }
}

// `player` to move in the position, the roll pending, two steps in the log.
void ToRoll(TurnFlow& f, const std::vector<Stack>& stacks, int player) {
  CBackGammonGame& g = f.game();
  g.m_bOpeningRoll = 0;
  f.SetPosition(stacks);
  g.m_match.m_diceRoll.m_nPlayer = player;
  g.m_moveLog.AppendRoll(1, 3, 2);
  g.m_moveLog.AppendStep(MoveRecord{0, 0, 0, 0, 3, 0, 1, 2, 1});
  g.m_moveLog.AppendStep(MoveRecord{0, 0, 0, 0, 1, 0, 1, 2, 1});
}

// The human to move has played its roll (one with nothing to play).
void Done(TurnFlow& f, const std::vector<Stack>& stacks) {
  ToRoll(f, stacks, 2);
  CBackGammonGame& g = f.game();
  g.m_die[0].SetFace(4);
  g.m_die[1].SetFace(1);
  g.m_match.m_diceRoll.m_nPlayer = 1;
  g.m_match.NewRoll(5, 2, 0, 0);
}

TEST(TurnFlowEdges, ANewGameOrMatchStopsTheRollInTheAir) {
  for (const bool match : {false, true}) {
    SCOPED_TRACE(match ? "match" : "game");
    TurnFlow f;
    Start(f, 2, match);
    ToRoll(f, kStart, 2);
    f.NextRollShows(6, 5);
    f.Gesture();
    wnd::RunVirtualTimers(45);
    ASSERT_TRUE(f.game().m_die[0].m_bRolling);
    f.host.statusLog.clear();
    if (match) {
      f.game().NewMatch();
    } else {
      f.game().NewGame();
    }
    EXPECT_FALSE(f.TimerRunning());
    EXPECT_EQ(f.State(), Flow::OpeningRoll);
    wnd::RunVirtualTimers(10000);
    // The old roll never landed on the new game.
    EXPECT_EQ(f.game().m_moveLog.curRoll, 0);
    for (const auto& [pane, text] : f.host.statusLog) EXPECT_NE(pane, 0) << text;
    EXPECT_EQ(f.game().m_die[0].m_nFace, 18);
    EXPECT_EQ(f.game().m_bOpeningRoll, 1);
  }
}

// Every box about the cube keeps the dice from rolling on meanwhile.
TEST(TurnFlowEdges, EveryDoublingBoxPausesTheDice) {
  struct Case {
    const char* name;
    int mode;
    std::function<void(TurnFlow&)> setup;
    std::vector<int> answers;
    std::function<void(TurnFlow&)> event;
    std::size_t boxes;
  } const cases[] = {
      {"not the owner", 2, [](TurnFlow& f) { ToRoll(f, kStart, 2), f.game().m_match.m_nCubeOwner = 1; }, {},
       [](TurnFlow& f) { f.game().OnDouble(); }, 1},
      {"Crawford", 2,
       [](TurnFlow& f) {
         ToRoll(f, kStart, 2);
         f.game().m_bCrawfordRule = 1;
         f.game().m_match.m_bCrawfordGame = 1;
       },
       {}, [](TurnFlow& f) { f.game().OnDouble(); }, 1},
      {"taken", 2, [](TurnFlow& f) { ToRoll(f, kStart, 2); }, {IDYES, IDYES}, [](TurnFlow& f) { f.game().OnDouble(); },
       2},
      {"refused", 2, [](TurnFlow& f) { ToRoll(f, kStart, 2); }, {IDYES, IDNO, IDOK, IDOK},
       [](TurnFlow& f) { f.game().OnDouble(); }, 4},
      {"the computer's", 1, [](TurnFlow& f) { Done(f, kWhiteAhead); }, {IDNO, IDOK, IDOK},
       [](TurnFlow& f) { f.Gesture(); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TurnFlow f;
    Start(f, c.mode);
    c.setup(f);
    for (int a : c.answers) f.host.boxAnswers.push_back(a);
    std::vector<int> paused;
    f.host.whileShown = [&](const std::string&) { paused.push_back(f.game().m_bPaused); };
    c.event(f);
    ASSERT_EQ(f.host.boxes.size(), c.boxes);
    ASSERT_GE(paused.size(), c.boxes);
    for (std::size_t i = 0; i < f.host.boxes.size(); ++i) EXPECT_EQ(paused[i], 1) << f.host.boxes[i].text;
    EXPECT_EQ(f.game().m_bPaused, 0);
  }
}

TEST(TurnFlowEdges, AnOpeningTieLeavesACubeOf64At64) {
  TurnFlow f(Settings{{"Automatic Doubling", "1"}});
  Start(f, 2);
  CBackGammonGame& g = f.game();
  g.m_match.m_nCubeValue = 64;
  f.NextRollShows(2, 2);
  f.Gesture();
  bool tied = false;
  core::SetVirtualSleepListener([&](DWORD ms) { tied |= ms == 1000; });
  wnd::RunVirtualTimersUntil([&] { return tied; }, 10000);
  core::SetVirtualSleepListener({});
  ASSERT_TRUE(tied);
  EXPECT_EQ(g.m_match.m_nCubeValue, 64);
  EXPECT_TRUE(f.Settle());
}

// However a match game ends, a yes to the next game has its opening roll in
// the air at once, and it lands as an opening roll.
TEST(TurnFlowEdges, TheNextGameOfAMatchRollsItsOpeningByItself) {
  struct Case {
    const char* name;
    int mode;
    std::function<void(TurnFlow&)> setup;
    std::vector<int> answers;
    std::function<void(TurnFlow&)> event;
  } const cases[] = {
      {"the computer bears off", 1,
       [](TurnFlow& f) {
         ToRoll(f, {{24, 1, 1}, {6, 2, 14}}, 1);
         f.NextRollShows(6, 5);
       },
       {IDOK, IDYES}, [](TurnFlow& f) { f.game().RollDice(); }},
      {"the human bears off", 1,
       [](TurnFlow& f) {
         ToRoll(f, {{1, 2, 1}, {19, 1, 14}}, 2);
         f.NextRollShows(3, 1);
         f.Gesture();
         f.Settle();
       },
       {IDOK, IDYES}, [](TurnFlow& f) { EXPECT_TRUE(f.Move(1, -1)); }},
      {"the human passes the computer's double", 1, [](TurnFlow& f) { Done(f, kWhiteAhead); },
       {IDNO, IDOK, IDOK, IDYES}, [](TurnFlow& f) { f.Gesture(); }},
      {"the other human passes", 2, [](TurnFlow& f) { ToRoll(f, kStart, 2); }, {IDYES, IDNO, IDOK, IDOK, IDYES},
       [](TurnFlow& f) { f.game().OnDouble(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TurnFlow f(Settings{{"ComputerSpeed", "1"}});
    Start(f, c.mode, true);
    c.setup(f);
    for (int a : c.answers) f.host.boxAnswers.push_back(a);
    c.event(f);
    CBackGammonGame& g = f.game();
    // The computer's roll: its ticks up to the end of the game.
    wnd::RunVirtualTimersUntil([&] { return g.m_match.m_nScore[1] + g.m_match.m_nScore[2] > 0; }, 60000);
    EXPECT_TRUE(f.host.boxAnswers.empty());
    EXPECT_EQ(g.m_match.m_nScore[1] + g.m_match.m_nScore[2], 1);
    ASSERT_EQ(g.m_bOpeningRoll, 1);
    EXPECT_TRUE(f.TimerRunning());
    EXPECT_TRUE(g.m_die[0].m_bRolling);
    f.host.answer = [](const std::string&, UINT) { return IDOK; };
    wnd::RunVirtualTimersUntil([&] { return g.m_bOpeningRoll == 0; }, 60000);
    EXPECT_EQ(g.m_bOpeningRoll, 0);
    EXPECT_GE(g.m_moveLog.lastRoll, 1);
  }
}

// The computer's cube decisions are taken at the game's own level, whatever
// level the engine was last left at.
TEST(TurnFlowEdges, TheComputersDoubleIsDecidedAtTheGamesLevel) {
  for (int level : {0, 3}) {
    SCOPED_TRACE(level);
    TurnFlow f;
    Start(f, 1);
    f.game().m_nComputerLevel = level;
    Done(f, kWhiteAhead);
    ::SetEngineLevel(5);
    f.host.answer = [](const std::string&, UINT type) { return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK; };
    f.Gesture();
    EXPECT_EQ(::EngineLevel, level);
  }
}

// Take back across the computer's turn brings the cube back from the human's
// earlier position, also after a double the human took in between.
TEST(TurnFlowEdges, TakeBackAcrossTheComputersTurnBringsBackTheOlderCube) {
  TurnFlow f(Settings{{"ComputerSpeed", "1"}});
  Start(f, 1);
  CBackGammonGame& g = f.game();
  ToRoll(f, kWhiteAhead, 2);
  f.NextRollShows(3, 1);
  f.Gesture();
  f.Settle();
  ASSERT_EQ(f.State(), Flow::HumanMoving);
  ASSERT_TRUE(f.PlayHumanTurn());
  const int entry = g.m_history.m_nCurrent;
  // The computer doubles before its roll; the human takes.
  f.host.answer = [](const std::string&, UINT type) { return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK; };
  f.Gesture();
  ASSERT_EQ(g.m_match.m_nCubeValue, 2);
  ASSERT_TRUE(f.Settle());
  ASSERT_EQ(f.State(), Flow::HumanToRoll);
  f.NextRollShows(5, 2);
  f.Gesture();
  f.Settle();
  ASSERT_EQ(f.State(), Flow::HumanMoving);
  ASSERT_TRUE(f.Move(6, 1));
  g.TakeBack();
  g.TakeBack();
  EXPECT_LT(g.m_history.m_nCurrent, entry + 1);
  EXPECT_EQ(g.m_match.m_nCubeValue, 1);
  EXPECT_EQ(g.m_match.m_bDoubled, 1);
}

}  // namespace
