// The computer's move played on the board step by step, and the hint.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "platform/core/tick_time.h"
#include "platform/crt/crt.h"
#include "tests/game/turn_flow.h"

namespace {

using flowtest::Settings;
using flowtest::TurnFlow;
using gametest::Stack;

// Player `computer` has thrown the faces in the position, and the dice land.
void LandComputerRoll(TurnFlow& f, int computer, const std::vector<Stack>& stacks, int face0, int face1) {
  CBackGammonGame& g = f.game();
  f.SetPlayers(1, computer == 1 ? 2 : 1, computer == 2 ? 2 : 1);
  g.m_nComputerLevel = 0;
  g.NewGame();
  g.m_bOpeningRoll = 0;
  f.SetPosition(stacks);
  g.m_match.m_diceRoll.m_nPlayer = computer;
  g.m_die[0].SetFace(face0 - 1);
  g.m_die[1].SetFace(face1 - 1);
  g.OnDiceLanded();
}

std::vector<MoveRecord> LoggedSteps(const CBackGammonGame& g) {
  return {g.m_moveLog.moves, g.m_moveLog.moves + g.m_moveLog.lastMove};
}

TEST(ComputerMoves, PlayerTwoBearsOffFromItsThreePointWithAFive) {
  TurnFlow f;
  // The last checker: the game ends with this step.
  f.host.answer = [](const std::string&, UINT) { return IDOK; };
  LandComputerRoll(f, 2, {{3, 2, 1}, {19, 1, 15}}, 5, 5);
  const CBackGammonGame& g = f.game();
  const std::vector<MoveRecord> steps = LoggedSteps(g);
  ASSERT_EQ(steps.size(), 1u);
  // Point 3 is row 1, column 9; the tray of player 2 is row 1's.
  EXPECT_EQ(steps[0].fromRow, 1);
  EXPECT_EQ(steps[0].fromCol, 9);
  EXPECT_EQ(steps[0].toRow, 1);
  EXPECT_EQ(steps[0].toCol, kTrayColumn);
  EXPECT_EQ(steps[0].die, 5);
  EXPECT_EQ(steps[0].playerKind, 2);
  EXPECT_EQ(g.m_board.cells[1][kTrayColumn].count, 15);
  EXPECT_EQ(g.m_board.cells[1][9].count, 0);
  EXPECT_EQ(g.m_match.m_nWinner, 2);
  EXPECT_EQ(g.m_match.m_nScore[2], 2);  // a gammon: player 1 has borne none off
}

TEST(ComputerMoves, AHitGoesToTheBarAndTheHitterMovesOn) {
  TurnFlow f;
  // 17 -> 19 is blocked, so the turn is 17 -> 20 (a hit) -> 22.
  LandComputerRoll(f, 1, {{17, 1, 1}, {20, 2, 1}, {19, 2, 2}, {1, 2, 12}}, 3, 2);
  const CBackGammonGame& g = f.game();
  const std::vector<MoveRecord> steps = LoggedSteps(g);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].hit, 1);
  EXPECT_EQ(steps[0].die, 3);
  EXPECT_EQ(steps[1].hit, 0);
  EXPECT_EQ(steps[1].die, 2);
  EXPECT_EQ(steps[1].fromCol, steps[0].toCol);
  EXPECT_EQ(g.m_board.cells[1][kBarColumn], (GridCell{1, 2}));  // player 2's bar
  EXPECT_EQ(g.m_board.cells[0][7].count, 0);                      // point 20
  EXPECT_EQ(g.m_board.cells[0][9], (GridCell{1, 1}));            // point 22
  EXPECT_EQ(gametest::CountCheckers(g, 2), 15);
  EXPECT_EQ(gametest::CountCheckers(g, 1), 15);
}

TEST(ComputerMoves, TwoStepsOntoOneBlotHitItOnce) {
  TurnFlow f;
  // Only 17 -> 20 and 18 -> 20 can be played.
  LandComputerRoll(f, 1, {{17, 1, 1}, {18, 1, 1}, {20, 2, 1}, {19, 2, 2}, {21, 2, 2}, {22, 2, 2}, {23, 2, 2}, {1, 2, 6}},
                   3, 2);
  const CBackGammonGame& g = f.game();
  const std::vector<MoveRecord> steps = LoggedSteps(g);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].hit + steps[1].hit, 1);
  EXPECT_EQ(steps[0].hit, 1);
  EXPECT_EQ(g.m_board.cells[0][7], (GridCell{2, 1}));
  EXPECT_EQ(g.m_board.cells[1][kBarColumn], (GridCell{1, 2}));
}

// Player 2's steps carry positive dice, and its dice are struck as played.
TEST(ComputerMoves, PlayerTwoMarksTheDiceItPlays) {
  TurnFlow f;
  LandComputerRoll(f, 2, testsupport::kStartPosition, 6, 4);
  const CBackGammonGame& g = f.game();
  const std::vector<MoveRecord> steps = LoggedSteps(g);
  ASSERT_EQ(steps.size(), 2u);
  int pips = 0;
  for (const MoveRecord& m : steps) {
    EXPECT_GT(m.die, 0);
    pips += m.die;
  }
  EXPECT_EQ(pips, 10);
  const CDiceRoll& roll = g.m_match.m_diceRoll;
  EXPECT_EQ(roll.m_dice[0].used, 1);
  EXPECT_EQ(roll.m_dice[1].used, 1);
}

// "ComputerSpeed" x 40 ms before each step and after the last; none at speed
// 1 or with the pieces flashing.
TEST(ComputerMoves, PausesBetweenSteps) {
  struct Case {
    const char* speed;
    const char* flashing;
    std::vector<DWORD> pauses;
  } const cases[] = {
      {"40", "0", {1600, 1600, 1600}},
      {"2", "0", {80, 80, 80}},
      {"1", "0", {}},
      {"40", "1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " flashing " << c.flashing);
    TurnFlow f(Settings{{"ComputerSpeed", c.speed}, {"Enable piece flashing.", c.flashing}});
    std::vector<DWORD> pauses;
    // The computer's own pauses: those of the checkers' travel come while the sprite moves.
    core::SetVirtualSleepListener([&](DWORD ms) {
      if (!f.game().m_sprite.m_bActive) pauses.push_back(ms);
    });
    LandComputerRoll(f, 1, {{17, 1, 1}, {20, 2, 1}, {19, 2, 2}, {1, 2, 12}}, 3, 2);
    EXPECT_EQ(pauses, c.pauses);
  }
}

// The engine type a saved game may bring: anything but 0 plays as the usual engine.
TEST(ComputerMoves, AnUnknownEngineTypePlaysAsTheUsualOne) {
  const std::vector<Stack>& start = testsupport::kStartPosition;
  // The computer's move with its engine of that type, from one generator state.
  const auto play = [&](int type) {
    TurnFlow f;
    f.SetPlayers(1, 2, 1);
    CBackGammonGame& g = f.game();
    g.m_nComputerLevel = 2;
    g.NewGame();
    g.m_engine[1].type = type;
    g.m_bOpeningRoll = 0;
    f.SetPosition(start);
    g.m_match.m_diceRoll.m_nPlayer = 1;
    g.m_die[0].SetFace(5);
    g.m_die[1].SetFace(0);
    crt::srand(99);
    g.OnDiceLanded();
    // The turn went on: the human is to roll.
    EXPECT_EQ(g.m_match.m_diceRoll.m_nPlayer, 2);
    EXPECT_EQ(g.m_match.m_diceRoll.m_bRollPending, 1);
    EXPECT_EQ(g.m_match.m_diceRoll.IsAllUsed(), 1);
    return LoggedSteps(g);
  };
  const std::vector<MoveRecord> usual = play(1);
  ASSERT_EQ(usual.size(), 2u);
  for (int type : {2, -1, 77}) {
    SCOPED_TRACE(type);
    const std::vector<MoveRecord> played = play(type);
    ASSERT_EQ(played.size(), usual.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
      EXPECT_EQ(played[i].fromCol, usual[i].fromCol);
      EXPECT_EQ(played[i].fromRow, usual[i].fromRow);
      EXPECT_EQ(played[i].toCol, usual[i].toCol);
    }
  }
}

class Hints : public ::testing::Test {
 protected:
  // The human (player 2) has rolled in the start position.
  void SetUp() override {
    f_.SetPlayers(1, 2, 1);
    CBackGammonGame& g = f_.game();
    g.m_nComputerLevel = 1;
    g.NewGame();
    g.m_bOpeningRoll = 0;
    f_.SetPosition(testsupport::kStartPosition);
    g.m_match.m_diceRoll.m_nPlayer = 2;
    f_.NextRollShows(6, 4);
    f_.Gesture();
    f_.Settle();
  }
  // Everything the hint must leave as it found it.
  struct Kept {
    BoardGrid board;
    CDiceRoll roll;
    int logMove, logRoll, entries;
  };
  Kept Keep() {
    CBackGammonGame& g = f_.game();
    return {g.m_board, g.m_match.m_diceRoll, g.m_moveLog.lastMove, g.m_moveLog.lastRoll, g.m_history.m_nLastPosition};
  }
  void ExpectKept(const Kept& k) {
    CBackGammonGame& g = f_.game();
    EXPECT_EQ(g.m_board, k.board);
    const CDiceRoll& r = g.m_match.m_diceRoll;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(r.m_dice[i].value, k.roll.m_dice[i].value);
      EXPECT_EQ(r.m_dice[i].used, k.roll.m_dice[i].used);
    }
    EXPECT_EQ(r.m_nUsed, k.roll.m_nUsed);
    EXPECT_EQ(r.m_nPlayable, k.roll.m_nPlayable);
    EXPECT_EQ(r.m_bNoDieUsed, k.roll.m_bNoDieUsed);
    EXPECT_EQ(r.m_nPlayer, k.roll.m_nPlayer);
    EXPECT_EQ(g.m_moveLog.lastMove, k.logMove);
    EXPECT_EQ(g.m_moveLog.lastRoll, k.logRoll);
    EXPECT_EQ(g.m_history.m_nLastPosition, k.entries);
    EXPECT_FALSE(g.IsHintRunning());
  }
  TurnFlow f_{Settings{{"ComputerSpeed", "1"}}};
};

TEST_F(Hints, WithTheWholeRollLeftPlaysTheEnginesSecondAnswer) {
  CBackGammonGame& g = f_.game();
  const Kept kept = Keep();
  // The engine asked as the hint asks it: first at the game's level, then by
  // the human's engine settings (the usual engine, style 3).
  const std::uint32_t state = crt::GetRandState();
  const BoardPoints position = g.PositionOf(2);
  const std::int32_t dice[4] = {6, 4, 0, 0};
  SetEngineLevel(g.m_nComputerLevel);
  ChooseComputerMove(position, dice);
  SetEngineStyle(3);
  SetCustomLevel(0, 0, 0);
  const ChosenMove want = ChooseComputerMove(position, dice);
  crt::SetRandState(state);
  int stones = 0;
  f_.host.sounds.clear();
  g.OnHint();
  for (testhost::Sound s : f_.host.sounds) stones += s == testhost::Sound::Stone ? 1 : 0;
  ExpectKept(kept);
  // The last step shown is the answer's last step, mirrored for player 2.
  int last = 0;
  while (last + 1 < 4 && want.steps[last + 1].kind != 0) ++last;
  EXPECT_EQ(stones, last + 1);
  int row = 0, col = 0;
  CellOfPoint(25 - want.steps[last].from, row, col);
  EXPECT_EQ(g.m_move[0].fromCol, col);
  EXPECT_EQ(g.m_move[0].fromRow, row);
}

TEST_F(Hints, WithADieLeftTakeTheQuickClassicAnswer) {
  CBackGammonGame& g = f_.game();
  ASSERT_TRUE(f_.Move(24, 18));  // the 6
  const Kept kept = Keep();
  const std::int32_t four[4] = {4, 0, 0, 0};
  const ChosenMove want = ChooseClassicMove(g.PositionOf(2), four);
  ASSERT_NE(want.steps[0].kind, 0);
  ASSERT_EQ(want.steps[1].kind, 0);
  g.OnHint();
  ExpectKept(kept);
  int row = 0, col = 0;
  CellOfPoint(25 - want.steps[0].from, row, col);
  EXPECT_EQ(g.m_move[0].fromCol, col);
  EXPECT_EQ(g.m_move[0].die, 4);
}

// With one die played and the other one, though counted playable, not
// playable any more, the hint gives back no die.
TEST_F(Hints, KeepTheDiceAsTheyWere) {
  CBackGammonGame& g = f_.game();
  CDiceRoll& roll = g.m_match.m_diceRoll;
  roll.UseDie(6);
  // Nothing of player 2 can move a 4 any more: every landing point held.
  f_.SetPosition({{24, 2, 15}, {20, 1, 2}, {21, 1, 2}, {1, 1, 11}});
  const Kept kept = Keep();
  g.OnHint();
  ExpectKept(kept);
  EXPECT_EQ(roll.CountUnused(6), 0);
  EXPECT_EQ(roll.CountUnused(4), 1);
}

}  // namespace
