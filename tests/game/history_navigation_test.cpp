// The four history commands on short games set up move by move.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/engine.h"
#include "tests/common/test_support.h"
#include "tests/game/legal_turns.h"

namespace {

using gametest::GameFixture;
using gametest::LegalTurns;

// Plays rolls as the turn flow records them, and drags through the board input.
class Script {
 public:
  explicit Script(GameFixture& f) : f_(f) {}

  // Sets up a whole roll: the legal turns give the playable and forced counts, which go into the
  // move log, the dice and, for a human who can move, the history. A player of kind 2, or a roll
  // with nothing to play, gets no history entry here.
  Script& Roll(int player, int face0, int face1) {
    CBackGammonGame& g = f_.game();
    legal_ = gametest::ListTurns(g, player, face0, face1);
    // The engine's answer to the roll, from which the board input records
    // the playable dice of each move, as the landing of the dice asks for it.
    std::int32_t dice[4];
    EngineDiceOf(face0, face1, dice);
    ChooseClassicMove(g.PositionOf(player), dice);
    g.m_moveLog.AppendRoll(face0, face1, legal_.playable);
    f_.Roll(player, face0, face1, legal_.playable, legal_.forced);
    if (legal_.playable > 0 && g.m_match.m_nPlayerKind[player] == 1) {
      g.RecordHumanRoll(legal_.playable, legal_.forced);
    }
    return *this;
  }
  Script& Move(int from, int to) {
    EXPECT_TRUE(f_.DragPoints(from, to)) << from << " -> " << to;
    return *this;
  }
  // A computer's step straight into the log, as its move player does.
  Script& ComputerStep(int die) {
    f_.game().m_match.m_diceRoll.UseDie(die);
    // The from and to cells are all 0 and the board is not touched: the step spends a die and
    // lengthens the log, no more. The 2 near the end is the computer's player kind.
    f_.game().m_moveLog.AppendStep(MoveRecord{0, 0, 0, 0, die, 0, 1, 2, 1});
    return *this;
  }
  Script& End() {
    CBackGammonGame& g = f_.game();
    // Recorded first, while the faces and the player on the dice still belong to the turn being
    // ended.
    g.RecordTurnEnd();
    for (auto& die : g.m_die) die.SetFace(17);
    g.m_match.m_diceRoll.m_nPlayer = 3 - g.m_match.m_diceRoll.m_nPlayer;
    g.m_match.m_diceRoll.m_bRollPending = 1;
    return *this;
  }

 private:
  GameFixture& f_;
  LegalTurns legal_;
};

struct Expect {
  int entry;
  int player;
  int face0, face1;
  int used;
  int free4, free6;  // free dice of the values 4 and 6, enough to tell the rolls apart here
  // Steps before the log's cursor, those of both players: 3 at entry 8 stands for White's two
  // steps and Black's 8 to 4.
  int logMove;
};

struct NavigationCase {
  const char* name;
  std::function<void(GameFixture&)> setUp;
  std::function<void(CBackGammonGame&)> commands;
  Expect expect;
};

// Two humans from the start position: 1) White 3-1: 17->20, 19->20;
// 2) Black 4-2: 8->4, 6->4; 3) White 6-4: 12->18, 1->5 (the last turn is open).
void ThreeTurns(GameFixture& f) {
  // Leaves the third turn open after the 6: five steps are logged, one die is used and the history
  // stands at entry 13. White's roll of that turn is entry 11 and Black's position after 8 to 4 is
  // entry 8, the numbers the cases below expect.
  Script(f).Roll(1, 3, 1).Move(17, 20).Move(19, 20).End()
      .Roll(2, 4, 2).Move(8, 4).Move(6, 4).End()
      .Roll(1, 6, 4).Move(12, 18);
}

// A command refused after ThreeTurns must leave entry 13 as it was, so those cases share one
// expectation. What they change to provoke the refusal, such as the cursor state or a rolling die,
// is set back in the same lambda.
const NavigationCase kCases[] = {
    {"take back at the first roll is refused",
     [](GameFixture& f) { Script(f).Roll(1, 3, 1); },
     [](CBackGammonGame& g) { g.TakeBack(); },
     {1, 1, 3, 1, 0, 0, 0, 0}},
    {"take back within a turn gives back the move's die",
     ThreeTurns,
     [](CBackGammonGame& g) { g.TakeBack(); },
     {11, 1, 6, 4, 0, 1, 1, 4}},
    {"take back from a turn's first position enters the previous turn",
     ThreeTurns,
     [](CBackGammonGame& g) { g.TakeBack(); g.TakeBack(); },
     {8, 2, 4, 2, 1, 0, 0, 3}},
    {"replay after a take back restores the dice use",
     ThreeTurns,
     [](CBackGammonGame& g) { g.TakeBack(); g.TakeBack(); g.TakeBack(); g.Replay(); },
     {8, 2, 4, 2, 1, 0, 0, 3}},
    {"replaying a turn's last move goes on with fresh dice",
     ThreeTurns,
     [](CBackGammonGame& g) { g.TakeBack(); g.TakeBack(); g.Replay(); },
     {11, 1, 6, 4, 0, 1, 1, 4}},
    {"go to start shows the first roll with fresh dice",
     ThreeTurns,
     [](CBackGammonGame& g) { g.GoToStart(); },
     {1, 1, 3, 1, 0, 0, 0, 0}},
    {"go to end from the other player's turn",
     ThreeTurns,
     [](CBackGammonGame& g) { g.TakeBack(); g.TakeBack(); g.GoToEnd(); },
     {13, 1, 6, 4, 1, 1, 0, 5}},
    {"take back while a checker is carried is refused",
     ThreeTurns,
     [](CBackGammonGame& g) { g.m_nCursorState = 3; g.TakeBack(); g.GoToStart(); g.m_nCursorState = 2; },
     {13, 1, 6, 4, 1, 1, 0, 5}},
    {"take back while a die rolls is refused",
     ThreeTurns,
     [](CBackGammonGame& g) { g.m_die[1].m_bRolling = 1; g.TakeBack(); g.m_die[1].m_bRolling = 0; },
     {13, 1, 6, 4, 1, 1, 0, 5}},
    {"take back while the computer is to move is refused",
     ThreeTurns,
     [](CBackGammonGame& g) { g.m_match.m_nPlayerKind[1] = 2; g.TakeBack(); g.m_match.m_nPlayerKind[1] = 1; },
     {13, 1, 6, 4, 1, 1, 0, 5}},
    {"go to start when the computer opened",
     [](GameFixture& f) {
       CBackGammonGame& g = f.game();
       // Set before the script runs, because Roll asks the player kind whether to make a history
       // entry. Player 1's 6-4 therefore gets none and entry 1 is player 2's roll, with the
       // computer's two steps already in the log.
       g.m_match.m_nPlayerKind[1] = 2;
       Script(f).Roll(1, 6, 4).ComputerStep(6).ComputerStep(4).End()
           .Roll(2, 6, 4).Move(24, 18).Move(13, 9);
       // GoToStart is expected to reach entry 1 even with the game marked as over.
       g.m_match.m_bGameOver = 1;
     },
     [](CBackGammonGame& g) { g.GoToStart(); },
     {1, 2, 6, 4, 0, 1, 1, 2}},
};

void PrintTo(const NavigationCase& c, std::ostream* os) { *os << c.name; }

class Navigation : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(Navigation, RestoresTheEntry) {
  const NavigationCase& c = GetParam();
  auto f = std::make_unique<GameFixture>();
  c.setUp(*f);
  CBackGammonGame& g = f->game();
  c.commands(g);
  const CDiceRoll& roll = g.m_match.m_diceRoll;
  EXPECT_EQ(g.m_history.m_nCurrent, c.expect.entry);
  EXPECT_EQ(roll.m_nPlayer, c.expect.player);
  EXPECT_EQ(g.m_die[0].m_nFace, c.expect.face0);
  EXPECT_EQ(g.m_die[1].m_nFace, c.expect.face1);
  EXPECT_EQ(roll.m_nUsed, c.expect.used);
  EXPECT_EQ(roll.CountUnused(4), c.expect.free4);
  EXPECT_EQ(roll.CountUnused(6), c.expect.free6);
  EXPECT_EQ(g.m_moveLog.curMove, c.expect.logMove);
  // Holds for the refused commands too: the board on show is the one stored for the current entry.
  EXPECT_EQ(g.m_board, g.m_history.m_positions[g.m_history.m_nCurrent]);
  EXPECT_EQ(f->CheckersOf(1), 15);
  EXPECT_EQ(f->CheckersOf(2), 15);
}

INSTANTIATE_TEST_SUITE_P(Commands, Navigation, ::testing::ValuesIn(kCases), testsupport::CaseName());

TEST(NavigationDice, ADoubleTakenBackGivesBackEveryDieItUsed) {
  const struct { const char* name; std::vector<gametest::Stack> stacks; int face; int from, to; int used; } cases[] = {
      {"four dice in one move", {{1, 1, 15}, {20, 2, 15}}, 2, 1, 9, 4},
      {"a bear-off past the edge", {{22, 1, 1}, {24, 1, 14}, {6, 2, 15}}, 2, 22, 26, 2},
  };
  for (const auto& c : cases) {
    auto f = std::make_unique<GameFixture>();
    f->SetPosition(c.stacks);
    Script(*f).Roll(1, c.face, c.face).Move(c.from, c.to);
    CBackGammonGame& g = f->game();
    EXPECT_EQ(g.m_match.m_diceRoll.m_nUsed, c.used) << c.name;
    g.TakeBack();
    // One TakeBack undoes the whole drag, so all its dice come back together: four for 1 to 9 in
    // steps of 2, two for 22 to 24 and off.
    EXPECT_EQ(g.m_match.m_diceRoll.m_nUsed, 0) << c.name;
    EXPECT_EQ(g.m_match.m_diceRoll.CountUnused(c.face), 4) << c.name;
    g.Replay();
    EXPECT_EQ(g.m_match.m_diceRoll.m_nUsed, c.used) << c.name;
  }
}

TEST(NavigationDice, GoToEndCountsOnlyThePlayedDice) {
  // Only three fours can be played: the fourth is blocked on 17.
  auto f = std::make_unique<GameFixture>();
  // The checker on 1 can go to 5, 9 and 13. The fourteen on 23 cannot use a 4, since bearing off
  // has to wait for the checker still outside.
  f->SetPosition({{1, 1, 1}, {23, 1, 14}, {17, 2, 2}, {20, 2, 13}});
  Script(*f).Roll(1, 4, 4).Move(1, 5);
  CBackGammonGame& g = f->game();
  ASSERT_EQ(g.m_match.m_diceRoll.m_nPlayable, 3);
  g.TakeBack();
  g.GoToEnd();
  EXPECT_EQ(g.m_match.m_diceRoll.m_nUsed, 1);
  EXPECT_EQ(g.m_match.m_diceRoll.m_nPlayable, 3);
  EXPECT_EQ(g.m_match.m_diceRoll.IsAllUsed(), 0);
  // Counted against the three playable dice, not the four of the double: 3 - 1 = 2.
  EXPECT_EQ(g.m_match.m_diceRoll.CountUnused(4), 2);
}

}  // namespace

namespace {

// The human's roll 1 played die by die, the computer's roll 2, the human's
// roll 3 with one move; back twice, forward once, and a different move.
TEST(NavigationLog, ADifferentMoveAfterReplayCountsInTheHumansRoll) {
  auto f = std::make_unique<GameFixture>();
  CBackGammonGame& g = f->game();
  g.m_match.m_nPlayerKind[1] = 2;
  Script(*f).Roll(2, 6, 4).Move(24, 18).Move(13, 9).End()
      .Roll(1, 3, 1).ComputerStep(3).ComputerStep(1).End()
      .Roll(2, 5, 2).Move(9, 4);
  g.TakeBack();
  // Goes back over the computer's whole turn into the human's first roll, between 24 to 18 and 13
  // to 9. Replay then crosses it again and stops at the start of roll 3, after four steps.
  g.TakeBack();
  g.Replay();
  ASSERT_EQ(g.m_history.m_nCurrent, 6);
  EXPECT_EQ(g.m_moveLog.curMove, 4);
  ASSERT_TRUE(f->DragPoints(18, 13));
  const CMoveLog& log = g.m_moveLog;
  EXPECT_EQ(log.curRoll, 3);
  EXPECT_EQ(log.movesDone[3], 1);
  // The new step must not be counted in the computer's roll, which keeps its two.
  EXPECT_EQ(log.movesDone[2], 2);
  EXPECT_EQ(log.curMove, 5);
  EXPECT_EQ(log.lastMove, 5);
  EXPECT_EQ(log.moves[4].die, 5);
}

}  // namespace
