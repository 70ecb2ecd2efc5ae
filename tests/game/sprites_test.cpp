/*
 * Checks the die, checker, cube and dice-roll objects one at a time. The die tests seed crt::srand
 * or set the roll fields by hand, then call AnimateStep until m_bRolling drops, so each outcome is
 * repeatable. The checker tests compare positions and copied pixels, and the roll test compares
 * bitmap handles and a live bitmap count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/backgammon_game.h"
#include "platform/crt/crt.h"
#include "tests/game/gdi_test_support.h"

namespace {

// A landed die has frame 0; while it tumbles the face may also lie in 1 to 6, so the face alone
// would not tell the two apart.
bool ShowsAFace(const CDieSprite& die) { return die.m_nFace >= 1 && die.m_nFace <= 6 && die.m_nFrame == 0; }

TEST(DieSpriteTest, WithoutAnimationTheFirstTickLandsTheDie) {
  auto game = std::make_unique<CBackGammonGame>();
  game->m_bDiceAnimation = 0;
  for (unsigned seed : {1u, 7u, 12345u}) {
    crt::srand(seed);
    CDieSprite& die = game->m_die[0];
    die.StartRoll(FALSE, game->m_bDiceAnimation);
    EXPECT_EQ(die.m_bRolling, 1);
    die.AnimateStep();
    EXPECT_EQ(die.m_bRolling, 0) << seed;
    EXPECT_TRUE(ShowsAFace(die)) << seed;
  }
}

TEST(DieSpriteTest, ARollOfTwelveStepsTumblesBetweenTwoRandomFaces) {
  CDieSprite die;
  crt::srand(99);
  die.m_nSteps = 12;
  die.m_nSequence = 0;
  die.m_nForcedFace = -1;
  die.m_bRolling = 1;
  int ticks = 0;
  int sequence = -1;
  while (die.m_bRolling) {
    // Read before the tick because AnimateStep changes it and the table lookup needs the old
    // value.
    const int steps = die.m_nSteps;
    die.AnimateStep();
    ++ticks;
    SCOPED_TRACE(ticks);
    // A random face comes up on every sixth tick after the first, and the sequence read there
    // picks the table row for the five tumbling ticks that follow.
    if (ticks == 1 || ticks == 7 || ticks == 13) {
      EXPECT_TRUE(ShowsAFace(die));
      sequence = die.m_nSequence;
    } else {
      // Each sequence owns five table entries. With 11 steps left and sequence 2 the index is 11 %
      // 5 + 5 * 2 = 11. The table holds frames, which are one less than m_nFace.
      EXPECT_EQ(die.m_nFace - 1, DiceTumbleTable[steps % 5 + 5 * sequence]);
      EXPECT_EQ(die.m_nFrame, die.m_nFace - 1);
    }
  }
  EXPECT_EQ(ticks, 13);
}

TEST(DieSpriteTest, AnimatedRollsLastAWholeNumberOfSixTicks) {
  CDieSprite die;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    crt::srand(seed);
    die.StartRoll(FALSE, TRUE);
    const int steps = die.m_nSteps;
    ASSERT_EQ(steps % 6, 0) << seed;
    ASSERT_GE(steps, 6) << seed;
    ASSERT_LE(steps, 48) << seed;
    ASSERT_GE(die.m_nSequence, 0);
    ASSERT_LE(die.m_nSequence, 4);
    int ticks = 0;
    while (die.m_bRolling) {
      die.AnimateStep();
      ++ticks;
    }
    // The extra tick is the landing: a roll of 6 steps takes 7 ticks.
    ASSERT_EQ(ticks, steps + 1) << seed;
    ASSERT_TRUE(ShowsAFace(die)) << seed;
  }
}

// The argument is one less than the resulting m_nFace. The frame stays 0 for 5 and 17 but becomes
// 9 for 9, so the frame does not simply follow the argument.
TEST(DieSpriteTest, SetFaceTellsFacesFromFrames) {
  CDieSprite die;
  die.SetFace(17);
  EXPECT_EQ(die.m_nFace, 18);
  EXPECT_EQ(die.m_nFrame, 0);
  die.SetFace(5);
  EXPECT_EQ(die.m_nFace, 6);
  EXPECT_EQ(die.m_nFrame, 0);
  die.SetFace(9);
  EXPECT_EQ(die.m_nFace, 10);
  EXPECT_EQ(die.m_nFrame, 9);
}

TEST(DieSpriteTest, HitTestIncludesAllFourEdges) {
  CDieSprite die;
  die.m_nSize = 102;
  die.m_x = 300;
  die.m_y = 200;
  EXPECT_TRUE(die.HitTest(300, 200));
  // 300 + 102 = 402 and 200 + 102 = 302 still hit, so a size of 102 accepts 103 positions each
  // way.
  EXPECT_TRUE(die.HitTest(402, 302));
  EXPECT_FALSE(die.HitTest(403, 200));
  EXPECT_FALSE(die.HitTest(299, 250));
}

TEST(CheckerSpriteTest, MoveToCentresTheSprite) {
  CCheckerSprite sprite;
  sprite.m_nSize = 45;
  sprite.m_x = 10;
  sprite.m_y = 20;
  sprite.MoveTo(500, 400);
  // Half of 45 is 22 in whole numbers, so the corner lands at 500 - 22 = 478 and 400 - 22 = 378.
  EXPECT_EQ(sprite.m_x, 478);
  EXPECT_EQ(sprite.m_y, 378);
  EXPECT_EQ(sprite.m_xPrev, 10);
  EXPECT_EQ(sprite.m_yPrev, 20);
  EXPECT_EQ(sprite.Opponent(), 3);
  sprite.m_nOwner = 1;
  EXPECT_EQ(sprite.Opponent(), 2);
}

TEST(CheckerSpriteTest, RestoringCopiesTheNewSquareAndTheUncoveredStrips) {
  // Source pixels run from 1 to 200 and never hold 0, so an untouched target pixel cannot pass for
  // a copied one.
  HBITMAP source = gditest::MakeBitmap(400, 300, [](int x, int y) { return static_cast<BYTE>(1 + (x * 3 + y) % 200); });
  HBITMAP target = gditest::MakeBitmap(400, 300, [](int, int) { return BYTE{0}; });
  HDC sourceDC = CreateCompatibleDC(nullptr);
  HDC targetDC = CreateCompatibleDC(nullptr);
  HGDIOBJ oldSource = SelectObject(sourceDC, source);
  HGDIOBJ oldTarget = SelectObject(targetDC, target);
  CCheckerSprite sprite;
  sprite.m_nSize = 45;
  sprite.m_xPrev = 310;
  sprite.m_yPrev = 205;
  sprite.m_x = 300;
  sprite.m_y = 200;
  sprite.RestoreBackground(targetDC, sourceDC);
  // GDI does not delete a bitmap that is still selected into a device context, so the old objects
  // go back first.
  SelectObject(sourceDC, oldSource);
  SelectObject(targetDC, oldTarget);
  DeleteDC(sourceDC);
  DeleteDC(targetDC);
  // The new square, then the strips of the old square (310,205)-(355,250) that it leaves free on
  // the right and below. Right and bottom bounds are exclusive, and the strips share a corner.
  const RECT copied[] = {{300, 200, 345, 245}, {345, 205, 355, 250}, {310, 245, 355, 250}};
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 400; ++x) {
      bool inside = false;
      for (const RECT& r : copied) inside |= x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      ASSERT_EQ(gditest::Pixel(target, x, y), inside ? gditest::Pixel(source, x, y) : 0) << x << "," << y;
    }
  }
  DeleteObject(source);
  DeleteObject(target);
}

TEST(CubeFaceTest, EveryCubeValueHasAFace) {
  struct Case {
    int value, face;
  };
  // Beyond 64 the cube keeps the face of 64 rather than showing its mask.
  const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 2}, {8, 3}, {16, 4}, {32, 5}, {64, 6},
                        {128, 6}, {1 << 20, 6}};
  for (const Case& c : cases) EXPECT_EQ(CubeFaceIndex(c.value), c.face) << c.value;
}

TEST(DiceRollCopyTest, ACopyOfTheRollTakesNoPictures) {
  CDiceRoll roll;
  roll.m_hMarker[0][3] = gditest::MakeBitmap(4, 4, [](int, int) { return BYTE{9}; });
  roll.m_dice[0].value = 5;
  const int live = gdi::LiveBitmapCount();
  {
    CDiceRoll copy = roll;
    EXPECT_EQ(copy.m_dice[0].value, 5);
    EXPECT_EQ(copy.m_hMarker[0][3], nullptr);
    CDiceRoll other;
    other = roll;
    EXPECT_EQ(other.m_hMarker[0][3], nullptr);
  }
  EXPECT_EQ(gdi::LiveBitmapCount(), live);
  EXPECT_NE(roll.m_hMarker[0][3], nullptr);
}

}  // namespace
