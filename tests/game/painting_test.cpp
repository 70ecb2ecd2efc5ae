/*
 * Renders the board off screen and compares single pixels with the source bitmaps, so positions,
 * colours and erasing are checked without stored pictures. A test sets up the grid, calls
 * RenderBoard, UpdateBoard or DrawMoveBadges, and then probes the result. SlotPosition and the
 * board bitmap count from the board's corner, while the off-screen picture counts from the
 * window's, so m_ptOrigin is added when reading the latter. Most tests use a 1004 by 700 window,
 * where the board stands at (40, 41) with checkers of 45 pixels; the literal numbers hold only
 * there.
 */
#include <gtest/gtest.h>

#include "game/bitmap_helpers.h"
#include "game/move_badges.h"
#include "platform/gdi/surface.h"
#include "tests/game/board_fixture.h"
#include "tests/game/gdi_test_support.h"

#include "game/move_badges.h"

namespace {

using boardtest::BoardFixture;

// Empties the bar and tray cells as well as the points, and leaves owner 1 on each.
void ClearGrid(CBackGammonGame& game) {
  for (auto& row : game.m_board.cells) {
    for (GridCell& cell : row) cell.Set(0, 1);
  }
}

// The picture of the window as the game keeps it off screen.
BYTE Shown(CBackGammonGame& game, int x, int y) { return gditest::Pixel(game.m_hOffscreenBoard, x, y); }

// The checker image's pixel at (dx, dy) of its square, for the owner's colour.
BYTE CheckerPixel(CBackGammonGame& game, int owner, int dx, int dy) {
  // Player 1 has the red set unless the colours are swapped; then player 2 has it.
  const bool red = owner == (game.m_bSwapColors ? 2 : 1);
  HBITMAP set = red ? game.m_hRedCheckers[game.m_nSizeIndex] : game.m_hBlackCheckers[game.m_nSizeIndex];
  return gditest::Pixel(set, dx, dy);
}

// x and y count from the board's corner, not the window's as in Shown.
BYTE BoardPixel(CBackGammonGame& game, int x, int y) {
  return gditest::Pixel(game.m_hBoardBitmap[game.m_nSizeIndex], x, y);
}

// Every slot of the five nearest the board's edge shows a checker of the
// cell's owner exactly where the stack has one, and the board elsewhere.
void ExpectCheckersWhereTheGridHasThem(CBackGammonGame& game) {
  const int w = game.m_geometry[game.m_nSizeIndex].nCheckerSize;
  // The middle of the square.
  const int probeX = w / 2, probeY = w / 2;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 12; ++column) {
      const GridCell& cell = game.m_board.cells[row][column];
      for (int k = 0; k < 5; ++k) {
        POINT slot{};
        game.SlotPosition(row, column, k, &slot);
        const BYTE shown = Shown(game, slot.x + game.m_ptOrigin.x + probeX, slot.y + game.m_ptOrigin.y + probeY);
        if (k < cell.count) {
          ASSERT_EQ(shown, CheckerPixel(game, cell.owner, probeX, probeY))
              << "row " << row << " column " << column << " slot " << k;
        } else {
          // Beyond the stack the plain board must show, which catches a checker drawn too many or
          // left behind.
          ASSERT_EQ(shown, BoardPixel(game, slot.x + probeX, slot.y + probeY))
              << "row " << row << " column " << column << " slot " << k;
        }
      }
    }
  }
}

class StartPositionPaintingTest : public ::testing::TestWithParam<int> {};

TEST_P(StartPositionPaintingTest, CheckersStandOnTheirSlots) {
  const int size = GetParam();
  BoardGeometryTable table{};
  FillBoardGeometry(table);
  // Works back from a size index to a window that should select it. The assertion below confirms
  // this, as the comparison would otherwise use the wrong bitmaps.
  const QSize client = BoardFixture::ClientForSize(table, size);
  BoardFixture board(client.width(), client.height());
  CBackGammonGame& game = board.Game();
  ASSERT_EQ(game.m_nSizeIndex, size);
  game.NewGame();
  game.RenderBoard(1);
  ExpectCheckersWhereTheGridHasThem(game);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartPositionPaintingTest, ::testing::Values(0, 3, 15, 23));

TEST(SlotPositionTest, AFullStackFormsLayers) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  // Fifteen checkers lie in layers of 5, 4, 3, 2 and 1. Within a layer they are 45 apart, and each
  // layer starts about half a checker further in: 23, 46, 68, 91, 113.
  const int expected[15] = {23, 68, 113, 158, 203, 46, 91, 136, 181, 68, 113, 158, 91, 136, 113};
  for (int k = 0; k < 15; ++k) {
    POINT slot{};
    game.SlotPosition(0, 3, k, &slot);
    EXPECT_EQ(slot.y, expected[k]) << k;
    EXPECT_EQ(slot.x, 76 + 3 * 45) << k;
    game.SlotPosition(1, 3, k, &slot);
    // The bottom row mirrors the top one: board height 618, less the checker's 45, less the top
    // position.
    EXPECT_EQ(slot.y, 618 - 45 - expected[k]) << k;
  }
}

TEST(SlotPositionTest, BarCheckersStandHalfACheckerInward) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  POINT slot{};
  game.SlotPosition(0, 12, 0, &slot);
  EXPECT_EQ(slot.x, 347);
  // A point's first checker stands at 23; on the bar it starts 22 further in, at 45. From below
  // that is 618 - 45 - 45 = 528.
  EXPECT_EQ(slot.y, 45);
  game.SlotPosition(0, 12, 1, &slot);
  EXPECT_EQ(slot.y, 90);
  game.SlotPosition(1, 12, 0, &slot);
  EXPECT_EQ(slot.y, 528);
  game.SlotPosition(1, 12, 1, &slot);
  EXPECT_EQ(slot.y, 483);
}

TEST(SlotPositionTest, PlayClockwiseMirrorsThePointColumnsOnly) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  // Column 0 holds point 13 in the top row and point 12 in the bottom row. Both move to where
  // column 11 normally stands, at 76 + 46 + 495 = 617, the 46 being the extra step across the bar.
  game.m_bPlayClockwise = 1;
  POINT point13{}, point12{}, bar{};
  game.SlotPosition(0, 0, 0, &point13);
  game.SlotPosition(1, 0, 0, &point12);
  game.SlotPosition(0, 12, 0, &bar);
  EXPECT_EQ(point13.x, 76 + 46 + 11 * 45);  // the right end of the top row
  EXPECT_EQ(point12.x, 76 + 46 + 11 * 45);
  EXPECT_EQ(bar.x, 347);
}

// Whether the square of a checker holds anything but the checker itself.
bool HasText(CBackGammonGame& game, int row, int column, int k, int owner) {
  POINT slot{};
  game.SlotPosition(row, column, k, &slot);
  const int w = game.m_geometry[game.m_nSizeIndex].nCheckerSize;
  // Takes the colours as unswapped, so it must not be used with m_bSwapColors set.
  HBITMAP set = owner == 1 ? game.m_hRedCheckers[game.m_nSizeIndex] : game.m_hBlackCheckers[game.m_nSizeIndex];
  // Compares only the middle third each way, pixels 15 to 29 of a 45-pixel checker; one differing
  // pixel is enough.
  for (int y = w / 3; y < 2 * w / 3; ++y) {
    for (int x = w / 3; x < 2 * w / 3; ++x) {
      if (Shown(game, slot.x + game.m_ptOrigin.x + x, slot.y + game.m_ptOrigin.y + y) !=
          gditest::Pixel(set, x, y)) {
        return true;
      }
    }
  }
  return false;
}

TEST(StackCountTest, TallStacksAndTraysShowTheirCount) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  ClearGrid(game);
  // Five checkers fill the first layer and show no number. The sixth does, and on the topmost
  // checker only, so slot 5 has text and slot 4 has none. A tray is numbered from its first
  // checker.
  game.m_board.cells[0][2].Set(5, 1);
  game.m_board.cells[0][4].Set(6, 2);
  game.m_board.cells[1][13].Set(1, 2);
  game.m_board.cells[1][3].Set(15, 1);
  game.RenderBoard(1);
  EXPECT_FALSE(HasText(game, 0, 2, 4, 1));
  EXPECT_TRUE(HasText(game, 0, 4, 5, 2));
  EXPECT_FALSE(HasText(game, 0, 4, 4, 2));
  EXPECT_TRUE(HasText(game, 1, 13, 0, 2));
  EXPECT_TRUE(HasText(game, 1, 3, 14, 1));
}

TEST(ColourSwapTest, SwappedColoursGivePlayerOneTheBlackCheckers) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  ClearGrid(game);
  game.m_board.cells[1][11].Set(2, 1);
  // Set after the grid is filled: the cells keep owner 1 and only the choice of bitmap changes.
  game.m_bSwapColors = 1;
  game.RenderBoard(1);
  POINT slot{};
  game.SlotPosition(1, 11, 0, &slot);
  const int c = game.m_geometry[0].nCheckerSize / 2;
  EXPECT_EQ(Shown(game, slot.x + game.m_ptOrigin.x + c, slot.y + game.m_ptOrigin.y + c),
            gditest::Pixel(game.m_hBlackCheckers[0], c, c));
}

TEST(UpdateBoardTest, NothingToDoDrawsNothingButPlacesTheDice) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  // With both flags clear there is nothing to redraw, but the dice must still get their positions.
  game.m_bBoardDirty = 0;
  game.m_bRepaint = 0;
  game.m_die[0].m_nOwner = 2;
  game.m_die[1].m_nOwner = 2;
  const BYTE before = Shown(game, 500, 300);
  gdi::Surface* offscreen = gdi::BitmapSurface(game.m_hOffscreenBoard);
  // Spoils one pixel on purpose. The XOR always changes the value, so finding it unchanged after
  // UpdateBoard proves that this spot was not painted.
  offscreen->Row(300)[500] = static_cast<BYTE>(before ^ 0x5A);
  game.UpdateBoard();
  EXPECT_EQ(Shown(game, 500, 300), static_cast<BYTE>(before ^ 0x5A));
  EXPECT_EQ(game.m_die[0].m_x, 40 + 415);
  EXPECT_EQ(game.m_die[1].m_x, 40 + 537);
  EXPECT_EQ(game.m_die[0].m_y, 41 + 258);
}

// The smallest board in a window 48 pixels wide stands at x 0: it is drawn
// like any other.
TEST(UpdateBoardTest, ABoardAtTheLeftEdgeOfTheWindowIsDrawn) {
  BoardFixture board(48, 100);
  CBackGammonGame& game = board.Game();
  // The test depends on both the size and x 0, so it stops here if the window gives anything else.
  ASSERT_EQ(game.m_nSizeIndex, 44);
  ASSERT_EQ(game.m_ptOrigin.x, 0);
  ClearGrid(game);
  const BoardGeometry& g = game.m_geometry[44];
  const int y0 = game.m_ptOrigin.y;
  // The right half of the board's top border, clear of the dice and the cube.
  const auto drawn = [&] {
    // Counts the pixels along the border's top line that match the board bitmap.
    int same = 0;
    for (int x = g.nBoardWidth / 2; x < g.nBoardWidth; ++x) same += Shown(game, x, y0) == BoardPixel(game, x, 0);
    return same;
  };
  // The line must not match yet, or the check after UpdateBoard would prove nothing.
  ASSERT_LT(drawn(), g.nBoardWidth / 2);
  game.m_bBoardDirty = 1;
  game.UpdateBoard();
  EXPECT_EQ(drawn(), g.nBoardWidth / 2);
}

TEST(UpdateBoardTest, DiceOfPlayerOneStandInTheLeftHalf) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  game.m_die[0].m_nOwner = 1;
  game.m_die[1].m_nOwner = 1;
  game.UpdateBoard();
  // The pair keeps the same spacing as on the right: 221 - 99 and 537 - 415 are both 122.
  EXPECT_EQ(game.m_die[0].m_x, 40 + 99);
  EXPECT_EQ(game.m_die[1].m_x, 40 + 221);
}


// Pixels of the board rectangle that differ between two pictures.
int Differences(HBITMAP a, HBITMAP b, const RECT& area) {
  // right and bottom are not included, as usual for a RECT.
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) n += gditest::Pixel(a, x, y) != gditest::Pixel(b, x, y);
  }
  return n;
}

TEST(PickUpPaintingTest, TheCellIsRedrawnWithoutThePickedChecker) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  // The picked checker lies in the first layer for 3, in the second for 7 and alone on top for 15,
  // so what it uncovers differs each time.
  for (int count : {3, 7, 15}) {
    SCOPED_TRACE(count);
    ClearGrid(game);
    game.m_board.cells[0][8].Set(static_cast<std::uint8_t>(count), 1);
    game.RenderBoard(1);
    // What the board shows with one checker fewer, composed in full.
    game.m_board.cells[0][8].count = static_cast<std::uint8_t>(count - 1);
    game.RenderBoard(1);
    const RECT wholeBoard{40, 41, 40 + 738, 41 + 618};
    const RECT whole{0, 0, 1024, 768};
    // A copy is needed because the renders that follow draw over the same off-screen picture. The
    // test owns it and deletes it below.
    HBITMAP expected = CopyBitmapRect(game.m_hOffscreenDC, &whole);
    // Back to the full stack, then the pick-up as the board input draws it.
    game.m_board.cells[0][8].count = static_cast<std::uint8_t>(count);
    // The full stack has to be in the picture again, or the pick-up would have no checker to erase
    // and would pass without doing anything.
    game.RenderBoard(1);
    game.m_board.cells[0][8].count = static_cast<std::uint8_t>(count - 1);
    // The cell the checker was taken from must be in m_move[0] before RenderBoard(3), and the
    // count already lowered.
    game.m_move[0].fromRow = 0;
    game.m_move[0].fromCol = 8;
    game.RenderBoard(3);
    EXPECT_EQ(Differences(game.m_hOffscreenBoard, expected, wholeBoard), 0);
    DeleteObject(expected);
  }
}

TEST(ClockwisePaintingTest, PointThirteenIsDrawnAtTheRightEndOfTheTopRow) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  ClearGrid(game);
  game.m_board.cells[0][0].Set(1, 2);
  game.m_bPlayClockwise = 1;
  game.RenderBoard(1);
  const int c = 22;
  const int rightEnd = 40 + 76 + 46 + 11 * 45;
  EXPECT_EQ(Shown(game, rightEnd + c, 41 + 23 + c), gditest::Pixel(game.m_hBlackCheckers[0], c, c));
  // Column 0's usual place at the left end must be bare, so the checker was moved and not drawn
  // twice.
  EXPECT_EQ(Shown(game, 40 + 76 + c, 41 + 23 + c), BoardPixel(game, 76 + c, 23 + c));
}

TEST(BarPaintingTest, BarCheckersStandOnTheBar) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  ClearGrid(game);
  // Two checkers for player 1, to see the second one 45 further in, at 90.
  game.m_board.cells[0][12].Set(2, 1);
  game.m_board.cells[1][12].Set(1, 2);
  game.RenderBoard(1);
  const int c = 22;
  EXPECT_EQ(Shown(game, 40 + 347 + c, 41 + 45 + c), CheckerPixel(game, 1, c, c));
  EXPECT_EQ(Shown(game, 40 + 347 + c, 41 + 90 + c), CheckerPixel(game, 1, c, c));
  EXPECT_EQ(Shown(game, 40 + 347 + c, 41 + 528 + c), CheckerPixel(game, 2, c, c));
}

TEST(TrayPaintingTest, BorneOffCheckersStandInTheRightFrame) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  ClearGrid(game);
  // Tray checkers are only 14 apart and overlap. The third starts at 23 + 28 = 51 and ends before
  // 96, so the last probe, at 23 + 42 + 44 = 109, lies on the bottom line of a fourth checker,
  // where the third can't reach.
  game.m_board.cells[0][13].Set(3, 1);
  game.m_board.cells[1][13].Set(2, 2);
  game.RenderBoard(1);
  // The last of each stack is drawn whole; probe its upper part, clear of the count.
  const int c = 22, top = 6;
  EXPECT_EQ(Shown(game, 40 + 677 + c, 41 + 23 + 2 * 14 + top), CheckerPixel(game, 1, c, top));
  EXPECT_EQ(Shown(game, 40 + 677 + c, 41 + 550 - 14 + top), CheckerPixel(game, 2, c, top));
  // Nothing stands where a fourth checker of player 1 would.
  EXPECT_EQ(Shown(game, 40 + 677 + c, 41 + 23 + 3 * 14 + 44), BoardPixel(game, 677 + c, 23 + 3 * 14 + 44));
}

// Pixels of a square of the shown picture that are not the plain board.
int CoveredPixels(CBackGammonGame& game, int x, int y, int size) {
  int n = 0;
  for (int dy = 0; dy < size; ++dy) {
    for (int dx = 0; dx < size; ++dx) {
      // Subtracts the fixed origin (40, 41), so this works only for boards in the 1004 by 700
      // window.
      n += Shown(game, x + dx, y + dy) != BoardPixel(game, x + dx - 40, y + dy - 41);
    }
  }
  return n;
}

TEST(CubePaintingTest, TheCubeStandsInTheBandOfItsOwner) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  game.NewGame();
  const int bands[] = {275, 56, 494};  // centred, player 1's, player 2's
  for (int owner = 0; owner <= 2; ++owner) {
    SCOPED_TRACE(owner);
    game.m_match.m_nCubeOwner = owner;
    // Gives the values 1, 4 and 16, a different cube face for each owner.
    game.m_match.m_nCubeValue = 1 << (2 * owner);
    game.RenderBoard(1);
    for (int band = 0; band <= 2; ++band) {
      const int covered = CoveredPixels(game, 40 + 4, 41 + bands[band], 68);
      if (band == owner) {
        // Asks for more than half of the 4624 pixels, since some of the cube's may happen to equal
        // the board's.
        EXPECT_GT(covered, 68 * 68 / 2) << band;
      } else {
        // The other bands must be completely bare, which also shows that the cube of the previous
        // pass was erased.
        EXPECT_EQ(covered, 0) << band;
      }
    }
  }
}

TEST(BadgePaintingTest, BadgesMarkTheCellsTheCarriedCheckerCanReach) {
  BoardFixture board(1004, 700);
  CBackGammonGame& game = board.Game();
  game.NewGame();
  ClearGrid(game);
  // White to move with 5-3 picks up its checker on point 16; Black's blot
  // on 24 can be hit with both dice.
  game.m_board.cells[0][3].Set(0, 1);
  // With the carried checker, player 1 has 3 + 7 + 4 + 1 = 15 checkers. Top-row column n is point
  // 13 + n, so column 3 is point 16.
  game.m_board.cells[0][6].Set(3, 1);
  game.m_board.cells[0][8].Set(7, 1);
  game.m_board.cells[0][13].Set(4, 1);
  game.m_board.cells[0][11].Set(1, 2);
  game.m_board.cells[1][6].Set(14, 2);
  game.m_match.m_diceRoll.m_nPlayer = 2;
  game.m_match.NewRoll(5, 3, 2, 0);
  game.m_match.m_nPlayerKind[1] = 1;
  // Describes the checker in hand. Its cell was already emptied above, as in a real pick-up.
  game.m_move[0] = MoveRecord{};
  game.m_move[0].fromRow = 0;
  game.m_move[0].fromCol = 3;
  game.m_move[0].inUse = 1;
  game.RenderBoard(1);
  const RECT whole{0, 0, 1024, 768};
  // Taken before the badges are drawn, so any difference found later is a badge.
  HBITMAP before = CopyBitmapRect(game.m_hOffscreenDC, &whole);
  g_bCarrying = TRUE;
  game.DrawMoveBadges();
  // The flag is global and is cleared at once, so that later tests don't run as if a checker were
  // in hand.
  g_bCarrying = FALSE;

  struct Badge {
    int column, number, x, y;  // centre: the next free slot, at most the sixth
  };
  // From point 16, the 5 leads to 21, the 3 to 19 and both to 24, numbered 8. Column 6 holds 3
  // checkers, so its centre is 41 + 23 + 3 * 45 + 22 = 221. Column 8 holds 7 but is capped at the
  // sixth slot: 41 + 23 + 5 * 45 + 22 = 311. The blot on 24 counts as a checker, giving 131.
  const Badge expected[] = {{8, 5, 544, 311}, {6, 3, 454, 221}, {11, 8, 679, 131}};
  int shown = 0;
  // The list ends at the first record not in use, or after 9. Records and centres are matched by
  // index.
  for (int i = 0; i < 9 && g_badgeRecords[i].inUse; ++i) {
    ++shown;
    const POINT centre = g_badgeCentres[i];
    const MoveRecord& r = g_badgeRecords[i];
    const RECT square{centre.x - 8, centre.y - 8, centre.x + 8, centre.y + 8};
    EXPECT_GT(Differences(game.m_hOffscreenBoard, before, square), 0) << i;
    bool known = false;
    for (const Badge& b : expected) {
      if (r.toRow == 0 && r.toCol == b.column) {
        known = true;
        EXPECT_EQ(BadgeNumber(g_badgeRecords, i, 5, 3), b.number) << i;
        EXPECT_EQ(centre.x, b.x) << i;
        EXPECT_EQ(centre.y, b.y) << i;
      }
    }
    EXPECT_TRUE(known) << "badge on row " << r.toRow << " column " << r.toCol;
  }
  // A minimum, not an exact count: the loop accepts several records for one cell but rejects any
  // cell outside the table.
  EXPECT_GE(shown, 3);
  DeleteObject(before);
}

}  // namespace
