/*
 * Checks CDiceRoll without a window, from the throw to the last played die. NewRoll hands the turn
 * over, orders the values and marks the dice that cannot be played. UseDie and UnuseDie then move
 * the used flags and m_nUsed together, and IsAllUsed and CountUnused read the result. SetRoll is
 * held against NewRoll for the state it must leave alone, and Layout turns a geometry table into
 * marker and arrow coordinates. Every test builds its own roll, so they can run in any order.
 */
#include "game/dice_roll.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// values and used are the four slots of m_dice after the roll; slots past diceCount are expected
// to stay 0 in both. A forced value of 0 names no die.
struct NewRollCase {
  int a, b, playable, forced;
  std::array<int, 4> values;
  std::array<int, 4> used;
  int diceCount;
};

// Dice beyond the playable count start as used. A double drops them from the end: 4-4 with one
// playable leaves slot 0 free and slots 1 to 3 used. With two different dice the forced value
// decides which slot stays free, so 6-1 forced 1 uses up the 6.
const NewRollCase kNewRolls[] = {
    {2, 5, 2, 0, {5, 2, 0, 0}, {0, 0, 0, 0}, 2},
    {6, 1, 1, 6, {6, 1, 0, 0}, {0, 1, 0, 0}, 2},  // the 6 must be played
    {6, 1, 1, 1, {6, 1, 0, 0}, {1, 0, 0, 0}, 2},  // only the 1 can be played
    {4, 4, 3, 4, {4, 4, 4, 4}, {0, 0, 0, 1}, 4},
    {4, 4, 1, 4, {4, 4, 4, 4}, {0, 1, 1, 1}, 4},
    {3, 5, 0, 0, {5, 3, 0, 0}, {1, 1, 0, 0}, 2},
    {2, 2, 0, 0, {2, 2, 2, 2}, {1, 1, 1, 1}, 4},
};

void PrintTo(const NewRollCase& c, std::ostream* os) {
  *os << c.a << "-" << c.b << " playable " << c.playable << " forced " << c.forced;
}

class DiceNewRoll : public ::testing::TestWithParam<NewRollCase> {};

TEST_P(DiceNewRoll, LargerDieFirstAndUnplayableDiceUsed) {
  const NewRollCase& c = GetParam();
  CDiceRoll roll;
  // Player 1 and a pending roll are set first so that the change to player 2 and the cleared flag
  // can be seen.
  roll.m_nPlayer = 1;
  roll.m_bRollPending = 1;
  roll.NewRoll(c.a, c.b, c.playable, c.forced);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(roll.m_dice[i].value, c.values[i]) << i;
    EXPECT_EQ(roll.m_dice[i].used, c.used[i]) << i;
  }
  EXPECT_EQ(roll.m_nDiceCount, c.diceCount);
  EXPECT_EQ(roll.m_nPlayer, 2);
  EXPECT_EQ(roll.m_nDirection, -1);
  EXPECT_EQ(roll.m_bRollPending, 0);
  EXPECT_EQ(roll.m_bMarkersHidden, 0);
  // m_nUsed counts dice that were played, so it starts at 0 even when NewRoll has already marked
  // slots as used.
  EXPECT_EQ(roll.m_nUsed, 0);
  EXPECT_EQ(roll.IsAllUsed(), c.playable == 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rolls, DiceNewRoll, ::testing::ValuesIn(kNewRolls));

TEST(DiceRoll, TheTurnPassesFromTwoToOneAndOtherwiseToTwo) {
  const struct { int before, after, direction; } cases[] = {{0, 2, -1}, {1, 2, -1}, {2, 1, 1}};
  for (const auto& c : cases) {
    CDiceRoll roll;
    roll.m_nPlayer = c.before;
    roll.NewRoll(3, 1, 2, 0);
    EXPECT_EQ(roll.m_nPlayer, c.after);
    EXPECT_EQ(roll.m_nDirection, c.direction);
    EXPECT_EQ(roll.Opponent(), 3 - c.after);
  }
}

// The fourth slot of the 4-4 starts as used, so three calls of UseDie finish the roll.
TEST(DiceRoll, DoubleWithThreePlayableIsAllUsedAfterThreeDice) {
  CDiceRoll roll;
  roll.NewRoll(4, 4, 3, 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(roll.IsAllUsed(), 0);
    roll.UseDie(4);
  }
  EXPECT_EQ(roll.IsAllUsed(), 1);
  EXPECT_EQ(roll.CountUnused(4), 0);
}

TEST(DiceRoll, ADieLargerThanBothUsesBoth) {
  CDiceRoll roll;
  roll.NewRoll(5, 3, 2, 0);
  // 8 is above both 5 and 3, so the move spends the two dice together and m_nUsed rises by 2.
  roll.UseDie(8);
  EXPECT_EQ(roll.m_dice[0].used, 1);
  EXPECT_EQ(roll.m_dice[1].used, 1);
  EXPECT_EQ(roll.m_nUsed, 2);
  EXPECT_EQ(roll.IsAllUsed(), 1);
}

TEST(DiceRoll, PlayerTwosNegativePipCountMarksItsDie) {
  CDiceRoll roll;
  roll.NewRoll(5, 3, 2, 0);
  roll.UseDie(-3);
  EXPECT_EQ(roll.m_dice[1].used, 1);
  EXPECT_EQ(roll.m_dice[0].used, 0);
  roll.UnuseDie(-3);
  EXPECT_EQ(roll.m_dice[1].used, 0);
}

TEST(DiceRoll, GivingBackTheOnlyPlayedDieMeansNoDieUsed) {
  CDiceRoll roll;
  roll.NewRoll(6, 2, 2, 0);
  roll.UseDie(6);
  EXPECT_EQ(roll.m_bNoDieUsed, 0);
  roll.UnuseDie(6);
  EXPECT_EQ(roll.m_bNoDieUsed, 1);
  EXPECT_EQ(roll.m_nUsed, 0);
  EXPECT_EQ(roll.CountUnused(6), 1);
  EXPECT_EQ(roll.CountUnused(-2), 1);
}

TEST(DiceRoll, UnknownValuesOnlyMoveTheCounter) {
  CDiceRoll roll;
  roll.NewRoll(6, 2, 2, 0);
  // No slot holds a 4, so no flag changes, yet m_nUsed still goes to 1; giving back a 5 brings it
  // down to 0 again.
  roll.UseDie(4);
  EXPECT_EQ(roll.m_nUsed, 1);
  EXPECT_EQ(roll.CountUnused(6) + roll.CountUnused(2), 2);
  roll.UnuseDie(5);
  EXPECT_EQ(roll.m_nUsed, 0);
}

TEST(DiceRoll, SetRollKeepsThePlayerAndUsesEveryDie) {
  CDiceRoll roll;
  roll.m_nPlayer = 2;
  roll.m_bRollPending = 1;
  roll.m_bMarkersHidden = 1;
  roll.SetRoll(3, 3, 4, 3);
  EXPECT_EQ(roll.m_nPlayer, 2);
  EXPECT_EQ(roll.m_nDirection, -1);
  EXPECT_EQ(roll.m_nUsed, 4);
  EXPECT_EQ(roll.m_bAllUsed, 1);
  EXPECT_EQ(roll.m_bRollPending, 1);
  EXPECT_EQ(roll.m_bMarkersHidden, 1);
  for (const DieSlot& die : roll.m_dice) EXPECT_EQ(die.used, 1);
  // One call frees one slot of the double, not all four 3s.
  roll.UnuseDie(3);
  EXPECT_EQ(roll.CountUnused(3), 1);
}

TEST(DiceRoll, ADiceCountFromOutsideNeverReadsPastTheTable) {
  CDiceRoll roll;
  roll.NewRoll(2, 2, 4, 0);
  // The count is held to the four slots: 40 reads as 4 and -3 as 0.
  roll.m_nDiceCount = 40;
  EXPECT_EQ(roll.CountUnused(2), 4);
  roll.m_nDiceCount = -3;
  EXPECT_EQ(roll.CountUnused(2), 0);
}

}  // namespace

namespace {

TEST(DiceRollLayout, MarkersAndArrowsAtSizeZero) {
  CDiceRoll roll;
  BoardGeometryTable geometry{};
  FillBoardGeometry(geometry);
  const int x0 = 40, y0 = 20, trayLeft = 40 + 738 + 40;
  roll.Layout(geometry, 300, y0, y0 + 618, trayLeft + 146, 146, 180);
  EXPECT_EQ(roll.m_nMarkerY1, y0 + 255);
  EXPECT_EQ(roll.m_nMarkerY2, y0 + 326);
  EXPECT_EQ(roll.m_nMarkerX1, trayLeft + 24);
  EXPECT_EQ(roll.m_nMarkerX2, trayLeft + 81);
  EXPECT_EQ(roll.m_sizeIndication.cx, 135);
  EXPECT_EQ(roll.m_sizeIndication.cy, 23);
  EXPECT_EQ(roll.m_nMarkerSize, 35);
  EXPECT_EQ(roll.m_ptIndicationTop.x, 300);
  EXPECT_EQ(roll.m_ptIndicationTop.y, y0);
  EXPECT_EQ(roll.m_ptIndicationBottom.y, y0 + 618 - 23);
  (void)x0;
}

TEST(DiceRollLayout, ASizeIndexOutsideTheTableChangesNothing) {
  CDiceRoll roll;
  BoardGeometryTable geometry{};
  FillBoardGeometry(geometry);
  // -1 and kGeometryCapacity are the first indexes outside either end. The same roll serves all
  // three, so a write by one of them would show.
  for (int index : {-1, kGeometryCapacity, 1000}) {
    roll.m_nSizeIndex = index;
    roll.Layout(geometry, 300, 0, 618, 1000, 146, 180);
    EXPECT_EQ(roll.m_nMarkerX1, 0);
    EXPECT_EQ(roll.m_sizeIndication.cx, 0);
  }
}

}  // namespace
