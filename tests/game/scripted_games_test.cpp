// Whole games and matches through the turn flow.
#include <gtest/gtest.h>

#include "platform/core/tick_time.h"
#include "tests/game/turn_flow.h"

namespace {

using flowtest::Flow;
using flowtest::TurnFlow;

TEST(ScriptedGames, Smoke) {
  TurnFlow f(std::map<std::string, std::string>{{"ComputerSpeed", "20"}});
  f.SetPlayers(3, 2, 2);
  CBackGammonGame& g = f.game();
  g.NewGame();
  EXPECT_EQ(f.State(), Flow::OpeningRoll);
  f.Gesture();
  EXPECT_TRUE(f.Settle());
  EXPECT_EQ(f.State(), Flow::GameOver);
  for (const auto& b : f.host.boxes) printf("box %s\n", b.text.c_str());
  printf("score %d %d log %d rolls %d moves time %u\n", g.m_match.m_nScore[1], g.m_match.m_nScore[2], g.m_moveLog.lastRoll, g.m_moveLog.lastMove, GetTickCount());
}

}  // namespace
