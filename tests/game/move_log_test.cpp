/*
 * Exercises the move log's cursors: steps appended under a roll, stepping back and forward by
 * human moves, jumps to either end, and the two limits at which it stops taking entries. The
 * scripts append and navigate in one sequence and check where curRoll, curMove and lastMove end
 * up, while the later tests also read the stored rolls and records.
 */
#include "game/move_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/common/test_support.h"

namespace {

// The cells are the same for every step, since the tests tell records apart by kind, step number
// and die.
MoveRecord Step(int kind, int stepNo, int die = 3, int hit = 0) {
  MoveRecord r;
  r.fromCol = 5;
  r.toCol = 8;
  r.fromRow = 1;
  r.toRow = 1;
  r.die = die;
  r.hit = hit;
  r.inUse = 1;
  r.playerKind = kind;
  r.stepNo = stepNo;
  return r;
}

// A small script: a roll with its playable count, the steps played in it
// (their kinds and step numbers), then cursor moves.
enum class Op { Roll, Human1, Human2, Computer, Back, Forward, First, Last };

struct Script {
  const char* name;
  std::vector<std::pair<Op, int>> ops;  // the int is the playable count of a roll
  int curRoll;
  int curMove;
  int lastMove;
};

void PrintTo(const Script& script, std::ostream* os) { *os << script.name; }

// A failed ASSERT leaves this function but not the calling test, whose cursor checks still run.
void RunScript(CMoveLog& log, const Script& script) {
  for (auto [op, n] : script.ops) {
    switch (op) {
      case Op::Roll: ASSERT_TRUE(log.AppendRoll(3, 5, n)); break;
      case Op::Human1: ASSERT_TRUE(log.AppendStep(Step(1, 1))); break;
      case Op::Human2: ASSERT_TRUE(log.AppendStep(Step(1, 2))); break;
      case Op::Computer: ASSERT_TRUE(log.AppendStep(Step(2, 1))); break;
      case Op::Back: log.StepBack(); break;
      case Op::Forward: log.StepForward(); break;
      case Op::First: log.GoToFirst(); break;
      case Op::Last: log.GoToLast(); break;
    }
  }
}

using enum Op;
// Human2 is the second step of the same move, so one Back takes it and its Human1 away together.
// In the second script the steps are two human, two computer, one human: the first Back gives
// curMove 4, the next passes over the computer's steps and lands on 1. Forward from there returns
// to 4, with curRoll at the computer's roll 2 although roll 3 is logged.
const Script kScripts[] = {
    {"two dice one move then back", {{Roll, 2}, {Human1, 0}, {Human2, 0}, {Back, 0}}, 1, 0, 2},
    {"back over the computer's roll",
     {{Roll, 2}, {Human1, 0}, {Human1, 0}, {Roll, 2}, {Computer, 0}, {Computer, 0}, {Roll, 2},
      {Human1, 0}, {Back, 0}, {Back, 0}},
     1, 1, 5},
    {"forward again over the computer's roll",
     {{Roll, 2}, {Human1, 0}, {Human1, 0}, {Roll, 2}, {Computer, 0}, {Computer, 0}, {Roll, 2},
      {Human1, 0}, {Back, 0}, {Back, 0}, {Forward, 0}},
     2, 4, 5},
    {"computer opened, to the first human move",
     {{Roll, 2}, {Computer, 0}, {Computer, 0}, {Roll, 2}, {Human1, 0}, {Human1, 0}, {First, 0}},
     2, 2, 4},
    {"human opened, to the first",
     {{Roll, 2}, {Human1, 0}, {Human1, 0}, {Roll, 2}, {Human1, 0}, {First, 0}}, 1, 0, 3},
    {"to the last",
     {{Roll, 2}, {Human1, 0}, {Human2, 0}, {Roll, 4}, {Human1, 0}, {Back, 0}, {Back, 0}, {Last, 0}},
     2, 3, 3},
    {"nothing to step over", {{Roll, 2}, {Back, 0}, {Forward, 0}}, 1, 0, 0},
};

class MoveLogScript : public ::testing::TestWithParam<Script> {};

TEST_P(MoveLogScript, EndsAtTheExpectedCursors) {
  auto log = std::make_unique<CMoveLog>();
  log->Reset();
  RunScript(*log, GetParam());
  EXPECT_EQ(log->curRoll, GetParam().curRoll);
  EXPECT_EQ(log->curMove, GetParam().curMove);
  EXPECT_EQ(log->lastMove, GetParam().lastMove);
}

INSTANTIATE_TEST_SUITE_P(Scripts, MoveLogScript, ::testing::ValuesIn(kScripts), testsupport::CaseName());

TEST(MoveLog, ResetClearsRecordsAndCursorsAndTheFirstRollIsRollOne) {
  auto log = std::make_unique<CMoveLog>();
  log->AppendRoll(6, 6, 4);
  log->AppendStep(Step(1, 1));
  log->Reset();
  EXPECT_EQ(log->curRoll, 0);
  EXPECT_EQ(log->curMove, 0);
  for (const MoveRecord& r : log->moves) ASSERT_EQ(r, MoveRecord{});
  ASSERT_TRUE(log->AppendRoll(5, 2, 2));
  EXPECT_EQ(log->curRoll, 1);
  EXPECT_EQ(log->lastRoll, 1);
  // The smaller face is stored first, here 2 before 5.
  EXPECT_EQ(log->dice[1][0], 2);
  EXPECT_EQ(log->dice[1][1], 5);
  EXPECT_EQ(log->movesInRoll[1], 2);
  EXPECT_EQ(log->movesDone[1], 0);
}

TEST(MoveLog, AStepAfterStepBackReplacesTheRecordAndBecomesTheEnd) {
  auto log = std::make_unique<CMoveLog>();
  log->Reset();
  log->AppendRoll(3, 5, 2);
  log->AppendStep(Step(1, 1, 5));
  log->AppendStep(Step(1, 1, 3));
  // Moves the cursor from 2 back to 1, so the next step overwrites the second record, the 3, and
  // lastMove ends at 2 instead of 3.
  log->StepBack();
  log->AppendStep(Step(1, 1, 4));
  EXPECT_EQ(log->moves[1].die, 4);
  EXPECT_EQ(log->lastMove, 2);
  EXPECT_EQ(log->curMove, 2);
  EXPECT_EQ(log->movesDone[1], 2);
}

TEST(MoveLog, StopsAtTheLastRollWithoutTouchingTheOtherArrays) {
  auto log = std::make_unique<CMoveLog>();
  log->Reset();
  int logged = 0;
  for (int roll = 0; roll < 1100; ++roll) {
    // The log fills up before the 1100 tries do: rolls are numbered 1 to 999, and four steps each
    // give 999 x 4 = 3996 records.
    if (!log->AppendRoll(1 + roll % 6, 1 + roll % 5, 4)) break;
    ++logged;
    for (int s = 0; s < 4; ++s) ASSERT_TRUE(log->AppendStep(Step(2, 1)));
  }
  EXPECT_EQ(logged, CMoveLog::kRollRoom - 1);
  EXPECT_TRUE(log->IsStopped());
  EXPECT_FALSE(log->AppendStep(Step(2, 1)));
  EXPECT_EQ(log->curRoll, 999);
  EXPECT_EQ(log->curMove, 3996);
  // Rolls are numbered from 1: entry 0 of the per-roll arrays is never written.
  EXPECT_EQ(log->dice[0][0], 0);
  EXPECT_EQ(log->dice[0][1], 0);
  EXPECT_EQ(log->movesInRoll[0], 0);
  EXPECT_EQ(log->movesDone[0], 0);
  // Index 3996 is where the refused step would have gone, so an empty record shows that nothing
  // was written.
  EXPECT_EQ(log->moves[3996], MoveRecord{});
  // Navigation still works over what was logged.
  log->GoToLast();
  EXPECT_EQ(log->curMove, 3996);
  log->Reset();
  EXPECT_FALSE(log->IsStopped());
  EXPECT_TRUE(log->AppendRoll(2, 1, 2));
}

TEST(MoveLog, StopsAtTheLastRecord) {
  auto log = std::make_unique<CMoveLog>();
  log->Reset();
  // All steps go into this one roll with a playable count of 2: the log does not hold them to that
  // number.
  log->AppendRoll(3, 5, 2);
  int appended = 0;
  while (log->AppendStep(Step(1, 1))) ++appended;
  // The cursor stays below the room, as saved games require.
  EXPECT_EQ(appended, CMoveLog::kRecordRoom - 1);
  EXPECT_EQ(log->curMove, CMoveLog::kRecordRoom - 1);
  EXPECT_TRUE(log->IsWithinLimits());
  // A full record array refuses new rolls as well as new steps.
  EXPECT_FALSE(log->AppendRoll(3, 5, 2));
  EXPECT_EQ(log->movesInRoll[0], 0);
  EXPECT_EQ(log->movesDone[0], 0);
  // At the end of the log this must leave the cursor where it is.
  log->StepForward();
  EXPECT_EQ(log->curMove, CMoveLog::kRecordRoom - 1);
}

}  // namespace
