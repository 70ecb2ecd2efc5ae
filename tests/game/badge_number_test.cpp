/*
 * Checks the number BadgeNumber gives for a reachable cell, from hand-made move records and the
 * two dice.
 */
#include <gtest/gtest.h>

#include "game/move_badges.h"

namespace {

MoveRecord Reach(int toCol, int die) {
  MoveRecord r;
  r.toCol = toCol;
  r.die = die;
  r.inUse = 1;
  return r;
}

TEST(BadgeNumberTest, ADoublesCellsShowThePipsOfOneToFourSteps) {
  // Both chains of a 4-4 reach the same cells.
  const MoveRecord records[8] = {Reach(4, 4), Reach(8, 0), Reach(11, 0), Reach(13, 0),
                                 Reach(4, 4), Reach(8, 0), Reach(11, 0), Reach(13, 0)};
  // The badge counts pips and not columns: the third step stands in column 11 but shows 3 * 4 =
  // 12.
  const int expected[8] = {4, 8, 12, 16, 4, 8, 12, 16};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(BadgeNumber(records, i, 4, 4), expected[i]) << i;
}

TEST(BadgeNumberTest, ACellReachedWithBothDiceOfANonDoubleShowsTheirSum) {
  // Records with die 0 continue the one before, so 5 then 3 and 3 then 5 both end at 8.
  const MoveRecord records[4] = {Reach(5, 5), Reach(8, 0), Reach(3, 3), Reach(8, 0)};
  const int expected[4] = {5, 8, 3, 8};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(BadgeNumber(records, i, 5, 3), expected[i]) << i;
}

}  // namespace
