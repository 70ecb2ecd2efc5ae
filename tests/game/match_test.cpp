/*
 * Checks scoring, the Crawford game, doubling and the doubling cube by writing CMatch's public
 * fields and reading them back after one or two calls. Each case builds its own match, so nothing
 * carries over between tests. To score, a test sets m_nWinner first and then calls AddPoints,
 * which reads the winner from there. The tables put values on both sides of a limit, so an
 * off-by-one shows.
 */
#include "game/match.h"

#include <gtest/gtest.h>

namespace {

TEST(Match, ConstructionLeavesNoGameInProgress) {
  CMatch match;
  EXPECT_EQ(match.m_bGameOver, 1);
  EXPECT_EQ(match.m_nCubeValue, 0);
  EXPECT_EQ(match.m_nFileWordA, 1);
  EXPECT_EQ(match.m_nFileWordB, 1);
  EXPECT_DOUBLE_EQ(match.m_dieFrequency[1][6], 100.0 / 6);
  // Two dice give 21 different rolls when their order is ignored, 6 doubles and 15 mixed pairs,
  // hence 100 / 21.
  EXPECT_DOUBLE_EQ(match.m_rollFrequency[0][3][4], 100.0 / 21);
  EXPECT_EQ(match.m_dieFrequency[0][0], 0.0);
}

TEST(Match, NewGameCentresTheCubeAndWaitsBetweenTurns) {
  CMatch match;
  // These three fields start dirty, so the zeros below must come from NewGame.
  match.m_nCubeOwner = 2;
  match.m_bDoubled = 1;
  match.m_diceRoll.m_nUsed = 3;
  match.NewGame();
  EXPECT_EQ(match.m_nCubeValue, 1);
  EXPECT_EQ(match.m_nCubeOwner, 0);
  EXPECT_EQ(match.m_bDoubled, 0);
  EXPECT_EQ(match.m_bGameOver, 0);
  const CDiceRoll& roll = match.m_diceRoll;
  EXPECT_EQ(roll.m_bAllUsed, 1);
  EXPECT_EQ(roll.m_bRollPending, 1);
  EXPECT_EQ(roll.m_bMarkersHidden, 1);
  EXPECT_EQ(roll.m_nUsed, 0);
  EXPECT_EQ(roll.m_nPlayable, 0);
}

TEST(Match, TheCrawfordGameIsMarkedOnceAMatch) {
  CMatch match;
  match.NewMatch(5);
  // With a target of 5, a score of 4 is one point short and makes the next game the Crawford game.
  // Player 2 then also reaches 4, yet the following game stays unmarked because the Crawford game
  // has been played.
  match.m_nScore[1] = 4;
  match.m_nScore[2] = 2;
  match.NewGame();
  EXPECT_EQ(match.m_bCrawfordGame, 1);
  EXPECT_EQ(match.IsNotCrawfordGame(), 0);
  match.m_nWinner = 2;
  match.AddPoints(2);
  EXPECT_EQ(match.m_bCrawfordGame, 0);
  EXPECT_EQ(match.m_bCrawfordPlayed, 1);
  EXPECT_EQ(match.m_nScore[2], 4);
  match.NewGame();
  EXPECT_EQ(match.m_bCrawfordGame, 0);
}

TEST(Match, ReachingTheTargetEndsTheMatch) {
  // The target is 5: 3+1 falls short, 3+2 meets it exactly and 0+8 passes it. LeadScore must then
  // read 8, so the score is not capped at the target.
  const struct { int before, points, over; } cases[] = {{3, 1, 0}, {3, 2, 1}, {4, 1, 1}, {0, 8, 1}};
  for (const auto& c : cases) {
    CMatch match;
    match.NewMatch(5);
    match.m_nScore[1] = c.before;
    match.m_nWinner = 1;
    match.AddPoints(c.points);
    EXPECT_EQ(match.m_bMatchOver, c.over) << c.before << "+" << c.points;
    EXPECT_EQ(match.m_bGameOver, 1);
    EXPECT_EQ(match.LeadScore(), c.before + c.points);
  }
}

TEST(Match, AWinnerOutsideThePlayersScoresNothing) {
  CMatch match;
  match.NewMatch(3);
  // 0 and 3 are the nearest values outside players 1 and 2. The game still ends, but no score may
  // change.
  for (int winner : {0, 3, -1, 1000}) {
    match.m_nWinner = winner;
    match.AddPoints(1);
    EXPECT_EQ(match.m_nScore[1] + match.m_nScore[2], 0);
    EXPECT_EQ(match.m_bGameOver, 1);
  }
}

TEST(Match, DoubleWinsMatchNeedsALevelAndEnoughScore) {
  // The target is 7. A level of 0 gives no; otherwise the score plus the present cube value must
  // reach 7, so 5+1 fails and 3+4 passes. The level does not multiply the cube: level 4 with 2+4
  // is still 6.
  const struct { int level, score, cube, expected; } cases[] = {
      {0, 6, 4, 0}, {1, 5, 1, 0}, {1, 6, 1, 1}, {1, 6, 2, 1}, {3, 3, 4, 1}, {4, 2, 4, 0}};
  for (const auto& c : cases) {
    CMatch match;
    match.NewMatch(7);
    match.m_diceRoll.m_nPlayer = 2;
    match.m_nScore[2] = c.score;
    match.m_nCubeValue = c.cube;
    EXPECT_EQ(match.DoubleWinsMatch(c.level), c.expected) << c.level << " " << c.score;
  }
}

TEST(Match, CubeHitTest) {
  CMatch match;
  match.NewGame();
  match.m_ptCube = {100, 200};
  match.m_nCubeSize = 68;
  match.m_nPlayerKind[1] = 2;
  match.m_nPlayerKind[2] = 1;
  match.m_diceRoll.m_nPlayer = 2;
  match.m_nCubeValue = 32;
  // The square is half open: from 100 with size 68, x 167 hits and 168 misses.
  const struct { int x, y; bool rolling; int cube, player, expected; } cases[] = {
      {100, 200, false, 32, 2, 1}, {167, 267, false, 32, 2, 1}, {168, 200, false, 32, 2, 0},
      {100, 268, false, 32, 2, 0}, {99, 200, false, 32, 2, 0},  {120, 220, false, 64, 2, 0},
      {120, 220, true, 32, 2, 0},  {120, 220, false, 32, 1, 0}, {120, 220, false, 2, 0, 0},
  };
  for (const auto& c : cases) {
    match.m_nCubeValue = c.cube;
    match.m_diceRoll.m_nPlayer = c.player;
    EXPECT_EQ(match.CubeHitTest(c.x, c.y, c.rolling), c.expected) << c.x << "," << c.y;
  }
  // Player and value are acceptable again, so the refusal comes from m_bGameOver alone.
  match.m_diceRoll.m_nPlayer = 2;
  match.m_nCubeValue = 2;
  match.m_bGameOver = 1;
  EXPECT_EQ(match.CubeHitTest(120, 220, false), 0);
}

}  // namespace

namespace {

TEST(MatchCube, PlacedInTheBandOfItsOwner) {
  // 56 is (180 - 68) / 2, which centres the cube in an outer band, and the middle sum is 275, or
  // (618 - 68) / 2.
  const struct { int owner, x, y; } cases[] = {
      {0, 4, 180 + 39 + 56}, {1, 4, 56}, {2, 4, 618 - 180 + 56}};
  for (const auto& c : cases) {
    CMatch match;
    BoardGeometryTable geometry{};
    FillBoardGeometry(geometry);
    match.m_nCubeSize = 68;
    match.m_nCubeOwner = c.owner;
    match.PlaceCube(geometry, 40, 20, 618, 146, 180);
    EXPECT_EQ(match.m_ptCube.x, 40 + c.x) << c.owner;
    EXPECT_EQ(match.m_ptCube.y, 20 + c.y) << c.owner;
  }
}

TEST(MatchCube, AnOwnerOrSizeOutsideTheRangesLeavesTheCube) {
  CMatch match;
  BoardGeometryTable geometry{};
  FillBoardGeometry(geometry);
  match.m_nCubeSize = 68;
  match.m_ptCube = {7, 9};
  match.m_nCubeOwner = 3;
  match.PlaceCube(geometry, 40, 20, 618, 146, 180);
  EXPECT_EQ(match.m_ptCube.x, 7);
  // The owner is valid again, so only the size index can keep the cube where it was.
  match.m_nCubeOwner = 0;
  match.m_nCubeSizeIndex = kGeometryCapacity;
  match.PlaceCube(geometry, 40, 20, 618, 146, 180);
  EXPECT_EQ(match.m_ptCube.y, 9);
}

}  // namespace
