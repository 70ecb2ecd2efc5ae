/*
 * Checks the move generator and the helpers it rests on: bear-offs, making a move, mirroring and
 * the game status. Generate fills one list shared by all the tests, and After and KeptMoves read
 * their moves back from it, so they must run before the next Generate. Boards hold X men as
 * negative and O men as positive numbers, and borne-off men carry the same sign. The count tests
 * work out each roll for X in a mirrored position and again for O in the original.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "neural/guru_action.h"
#include "neural/guru_moves.h"
#include "tests/common/guru_test_support.h"

namespace {

using guru_test::MakeBoard;

GuruMoveList& List() {
  static std::unique_ptr<GuruMoveList> list = GuruNewMoveList();
  return *list;
}

struct Generated {
  int count;      // kept minus 1
  int generated;  // every order stored
};

// The count is the index of the last kept move, so -1 means that nothing can be played. It starts
// at -2 to tell that answer from a count that was never set.
Generated Generate(int side, const GuruBoard& b, int d1, int d2) {
  int count = -2;
  GuruGenerateMoves(side, b, d1, d2, List(), count);
  return {count, List().generated};
}

// The side and board must be those of the last Generate call, because the list stores only the
// moves. The kept entry is an index into the arrays of all generated orders.
GuruBoard After(int side, const GuruBoard& b, int keptIndex) {
  const int m = List().kept[keptIndex];
  GuruBoard after;
  GuruMakeMoveOnCopy(List().kind[m], side, b, List().halfMoves[m], after);
  return after;
}

// The engine-frame fixtures give owner 1 (O here) to move; the entry point
// works them out for X in the mirror image.
GuruBoard Mirrored(const GuruBoard& b) {
  GuruBoard m;
  GuruMirrorBoard(b, m);
  return m;
}

struct RollCount {
  int d1, d2, kept, generated;
};

// A generated count of -1 in the table means that it is not checked.
void ExpectCounts(const char* name, const GuruBoard& oToMove, const std::vector<RollCount>& rolls) {
  const GuruBoard xToMove = Mirrored(oToMove);
  for (const RollCount& r : rolls) {
    const Generated g = Generate(kGuruSideX, xToMove, r.d1, r.d2);
    EXPECT_EQ(g.count + 1, r.kept) << name << " roll " << r.d1 << "-" << r.d2;
    if (r.generated >= 0) {
      EXPECT_EQ(g.generated, r.generated) << name << " roll " << r.d1 << "-" << r.d2;
    }
    // O generating in the unmirrored position keeps as many.
    EXPECT_EQ(Generate(kGuruSideO, oToMove, r.d2, r.d1).count, g.count) << name << " " << r.d1 << "-" << r.d2;
  }
}

TEST(GuruGenerateMoves, OpeningPosition) {
  ExpectCounts("opening", kGuruStartBoard,
               {{1, 1, 42, 245}, {2, 1, 15, 30}, {2, 2, 75, 538}, {3, 1, 16, 31}, {3, 2, 18, 35},
                {3, 3, 73, 536}, {4, 1, 14, 27}, {4, 2, 19, 37}, {4, 3, 17, 34}, {4, 4, 52, 411},
                {5, 1, 8, 15},   {5, 2, 8, 17},  {5, 3, 9, 18},   {5, 4, 9, 18},  {5, 5, 4, 15},
                {6, 1, 10, 19},  {6, 2, 14, 28}, {6, 3, 14, 28},  {6, 4, 14, 28}, {6, 5, 8, 14},
                {6, 6, 11, 71}});
}

TEST(GuruGenerateMoves, BarAndBlots) {
  GuruBoard oFrame{};
  const std::pair<int, int> x[] = {{3, 1}, {5, 1}, {6, 4}, {8, 3}, {13, 4}, {24, 2}};
  const std::pair<int, int> o[] = {{0, 1}, {1, 1}, {12, 4}, {17, 3}, {19, 4}, {20, 2}};
  for (auto [i, n] : x) oFrame[i] = -n;
  for (auto [i, n] : o) oFrame[i] = n;
  // O must enter from the bar first, and a 6 enters on point 6, where X has four men. So 6-6 has
  // no move at all.
  ExpectCounts("bar and blots", oFrame,
               {{1, 1, 32, 97}, {2, 1, 9, 10}, {2, 2, 62, 234}, {3, 1, 10, -1}, {3, 2, 12, -1},
                {3, 3, 40, 139}, {4, 1, 8, 9}, {4, 2, 9, -1},   {4, 3, 11, -1}, {4, 4, 23, 74},
                {5, 1, 6, -1},  {5, 2, 9, -1}, {5, 3, 7, -1},   {5, 4, 8, -1},  {5, 5, 10, 27},
                {6, 1, 3, -1},  {6, 2, 3, -1}, {6, 3, 4, -1},   {6, 4, 4, -1},  {6, 5, 4, -1},
                {6, 6, 0, 0}});
}

TEST(GuruGenerateMoves, BearOffRace) {
  GuruBoard oFrame{};
  const std::pair<int, int> o[] = {{19, 3}, {20, 3}, {21, 2}, {22, 3}, {23, 2}, {24, 1}};
  const std::pair<int, int> x[] = {{3, 3}, {4, 3}, {6, 3}, {1, 2}, {2, 2}, {5, 2}};
  for (auto [i, n] : x) oFrame[i] = -n;
  for (auto [i, n] : o) oFrame[i] = n;
  // Only 14 O men are placed, so the one already off is entered by hand to make 15.
  oFrame[kGuruOOff] = 1;
  // 1-1 generates 1123 orders: more than a list of 1000 would hold.
  ExpectCounts("bear-off race", oFrame,
               {{1, 1, 97, 1123}, {2, 1, 30, 60}, {2, 2, 59, 594}, {3, 1, 24, 48}, {3, 2, 20, 40},
                {3, 3, 28, 240},  {4, 1, 18, 36}, {4, 2, 15, 30},  {4, 3, 12, 24}, {4, 4, 10, 70},
                {5, 1, 12, 24},   {5, 2, 10, 20}, {5, 3, 8, 16},   {5, 4, 6, 12},  {5, 5, 3, 14},
                {6, 1, 6, 12},    {6, 2, 5, 10},  {6, 3, 4, 8},    {6, 4, 3, 6},   {6, 5, 2, 4},
                {6, 6, 1, 1}});
}

TEST(GuruGenerateMoves, EveryMoveOfAHugeDoubleIsKept) {
  // Single men on 7..21 against three points: 1-1 has 1653 distinct moves
  // from 35369 orders.
  GuruBoard oFrame{};
  for (int p = 7; p <= 21; ++p) oFrame[p] = 1;
  oFrame[2] = oFrame[3] = oFrame[4] = -5;
  const Generated g = Generate(kGuruSideX, Mirrored(oFrame), 1, 1);
  EXPECT_EQ(g.generated, 35369);
  EXPECT_EQ(g.count + 1, 1653);
  std::set<GuruBoard> results;
  for (int k = 0; k <= g.count; ++k) results.insert(After(kGuruSideX, Mirrored(oFrame), k));
  // Counting the distinct results shows that no two kept moves lead to the same position, which
  // the kept count alone would not.
  EXPECT_EQ(results.size(), 1653u);
}

TEST(GuruGenerateMoves, SameMoveInBothOrdersStandsOnceAsHigherDieFirst) {
  const GuruBoard b = kGuruStartBoard;
  const Generated g = Generate(kGuruSideX, b, 3, 1);
  GuruBoard target = b;
  // X's men are negative, so adding 1 takes a man off 8 and 6, and subtracting 2 puts both on 5.
  target[8] += 1;
  target[6] += 1;
  target[5] -= 2;
  int found = 0;
  for (int k = 0; k <= g.count; ++k) {
    if (After(kGuruSideX, b, k) != target) continue;
    ++found;
    const GuruMove& m = List().halfMoves[List().kept[k]];
    // A move is up to four pairs of from and to. X moves down, so a 3 played first makes the first
    // pair differ by -3.
    EXPECT_EQ(m[1] - m[0], -3) << "the 3 is played first";
  }
  EXPECT_EQ(found, 1);
}

std::vector<GuruMove> KeptMoves(int count) {
  std::vector<GuruMove> moves;
  for (int k = 0; k <= count; ++k) moves.push_back(List().halfMoves[List().kept[k]]);
  return moves;
}

// A full move uses all four pairs and has no unused mark, so n < 4 must be tested before the entry
// is read.
int HalfMoves(const GuruMove& m) {
  int n = 0;
  while (n < 4 && m[2 * n] != kGuruUnusedHalfMove) ++n;
  return n;
}

TEST(GuruGenerateMoves, DiceRules) {
  struct Case {
    const char* name;
    GuruBoard board;
    int d1, d2;
    int halfMoves;  // of every kept move
    int die;        // the die of the single half-moves, 0 for any
    int kept;
  };
  // In the first case 9/3 leaves a 1 to the blocked 2, and 9/8 leaves a 6 to the same point; the
  // men on 12 are blocked on 6 and 11. In the second, point 3 is closed too and only 9/8 is left.
  // On the bar, a 5 enters on 20, but the second man keeps the 13 on point 1 from moving. In the
  // 3-3 case those on 1 cannot bear off while a man is still on 7.
  const Case cases[] = {
      // X: one man on 9, the rest on 12. 9/3 and 9/8 are open, but neither
      // leaves a play for the other die.
      {"either die, not both: the higher",
       MakeBoard({{9, 1}, {12, 14}}, {{2, 2}, {6, 2}, {11, 2}, {19, 9}}), 6, 1, 1, 6, 1},
      {"only the lower die",
       MakeBoard({{9, 1}, {12, 14}}, {{2, 2}, {3, 2}, {6, 2}, {11, 2}, {19, 7}}), 6, 1, 1, 1, 1},
      // X on the bar twice, only the 5 enters.
      {"two on the bar, one enters",
       MakeBoard({{25, 2}, {1, 13}}, {{23, 2}, {22, 2}, {21, 2}, {19, 9}}), 5, 2, 1, 5, 1},
      // 3-3 with 13/10/7 playable and 7/4 blocked.
      {"double, two half-moves",
       MakeBoard({{13, 1}, {1, 14}}, {{4, 2}, {19, 13}}), 3, 3, 2, 3, 1},
  };
  for (const Case& c : cases) {
    const Generated g = Generate(kGuruSideX, c.board, c.d1, c.d2);
    EXPECT_EQ(g.count + 1, c.kept) << c.name;
    for (const GuruMove& m : KeptMoves(g.count)) {
      EXPECT_EQ(HalfMoves(m), c.halfMoves) << c.name;
      // Only single half-moves are checked for their die; the 3 in the double's row is not looked
      // at.
      if (c.halfMoves == 1) {
        EXPECT_EQ(m[0] - m[1], c.die) << c.name;
      }
    }
  }
}

TEST(GuruGenerateMoves, GameEndingMovesStayWhenShorter) {
  // X bears off its last man with one 6, or plays two 6s... only one man is left.
  const GuruBoard b = MakeBoard({{6, 1}}, {{1, 2}, {19, 13}});
  const Generated g = Generate(kGuruSideX, b, 6, 6);
  ASSERT_EQ(g.count, 0);
  // The kind of a move is its number of half-moves: here 1, though 6-6 offers four. It has to be
  // read before the next Generate replaces the list.
  EXPECT_EQ(List().kind[List().kept[0]], 1);
  // Two men: 3-3 may bear both off in two half-moves or more.
  const GuruBoard two = MakeBoard({{3, 1}, {6, 1}}, {{1, 2}, {19, 13}});
  const Generated g2 = Generate(kGuruSideX, two, 3, 3);
  bool sawShortFinish = false;
  for (int k = 0; k <= g2.count; ++k) {
    const GuruBoard a = After(kGuruSideX, two, k);
    EXPECT_EQ(a[kGuruXOff], -15);
    // The finish takes three 3s, 6/3 and 3/off twice, so its kind is 3.
    sawShortFinish = sawShortFinish || List().kind[List().kept[k]] < 4;
  }
  EXPECT_TRUE(sawShortFinish);
}

TEST(GuruSingleHalfMoves, BearOffWithHighestManOnFour) {
  const GuruBoard b = MakeBoard({{4, 5}, {3, 4}, {2, 3}, {1, 3}}, {{19, 15}});
  GuruHalfMovePairs pairs;
  int last = -1;
  GuruGenBearOffs(kGuruSideX, b, 6, last, pairs);
  // Here last is the index of the last pair, so 0 means exactly one. A 6 is larger than any man
  // needs, and then only the man furthest back, on 4, may go off.
  ASSERT_EQ(last, 0);
  EXPECT_EQ(pairs[0], (std::array<std::int32_t, 2>{4, 26}));
  last = -1;
  GuruGenBearOffs(kGuruSideX, b, 1, last, pairs);
  ASSERT_EQ(last, 3);
  // With a 1 the pairs run from the highest point down, and only the man on 1 goes off. The target
  // 26 stands for X bearing off.
  EXPECT_EQ(pairs[0], (std::array<std::int32_t, 2>{4, 3}));
  EXPECT_EQ(pairs[1], (std::array<std::int32_t, 2>{3, 2}));
  EXPECT_EQ(pairs[2], (std::array<std::int32_t, 2>{2, 1}));
  EXPECT_EQ(pairs[3], (std::array<std::int32_t, 2>{1, 26}));
  // O mirrored: lowest man on 21, the 6 bears it off.
  const GuruBoard o = MakeBoard({{6, 15}}, {{21, 5}, {22, 10}});
  last = -1;
  GuruGenBearOffs(kGuruSideO, o, 6, last, pairs);
  ASSERT_EQ(last, 0);
  // O's man furthest back is the one on the lowest point, 21, and 27 is the target for O bearing
  // off.
  EXPECT_EQ(pairs[0], (std::array<std::int32_t, 2>{21, 27}));
}

TEST(GuruGenerateMoves, NothingToMoveWhenAllMenAreOff) {
  const GuruBoard b = MakeBoard({}, {{19, 15}});
  EXPECT_EQ(Generate(kGuruSideX, b, 6, 5).count, -1);
  EXPECT_EQ(Generate(kGuruSideX, b, 2, 2).count, -1);
}

TEST(GuruMakeMove, HitsAndBearsOff) {
  GuruBoard b = MakeBoard({{10, 2}, {3, 13}}, {{7, 1}, {19, 14}});
  const GuruMove m = {10, 7, 3, 26, -100, -100, -100, -100};
  // The first argument is the number of half-moves to play; the pairs after it are unused. The
  // board is changed in place, and the second move below goes on from this result.
  GuruMakeMove(2, kGuruSideX, m, b);
  EXPECT_EQ(b[10], -1);
  EXPECT_EQ(b[7], -1);
  EXPECT_EQ(b[kGuruOBar], 1);
  EXPECT_EQ(b[3], -12);
  EXPECT_EQ(b[kGuruXOff], -1);
  const GuruMove o = {0, 7, -100, -100, -100, -100, -100, -100};
  GuruMakeMove(1, kGuruSideO, o, b);
  // O enters from 0 and hits the X man who had just hit there, so 7 changes hands again and each
  // bar changes by one.
  EXPECT_EQ(b[7], 1);
  EXPECT_EQ(b[kGuruXBar], -1);
  EXPECT_EQ(b[kGuruOBar], 0);
}

TEST(GuruGetGameStatus, WinTypes) {
  struct Case {
    GuruBoard board;
    int notOver, xWin, oWin;
  };
  // The win types are 1 for a single game, 2 for a gammon and 3 for a backgammon. Fourteen men
  // left mean that the loser has one off, which makes it single even with a man on the bar. With
  // none off, a man on the bar or in the winner's home makes it 3: point 20 counts as O's home, 18
  // does not.
  const Case cases[] = {
      {kGuruStartBoard, 1, 0, 0},
      {MakeBoard({}, {{10, 14}}), 0, 1, 0},
      {MakeBoard({}, {{10, 15}}), 0, 2, 0},
      {MakeBoard({}, {{5, 1}, {10, 14}}), 0, 3, 0},
      {MakeBoard({}, {{0, 1}, {10, 13}}), 0, 1, 0},
      {MakeBoard({}, {{0, 1}, {10, 12}, {20, 2}}), 0, 3, 0},
      {MakeBoard({{20, 1}, {10, 14}}, {}), 0, 0, 3},
      {MakeBoard({{18, 15}}, {}), 0, 0, 2},
      {MakeBoard({{18, 14}}, {}), 0, 0, 1},
  };
  for (const Case& c : cases) {
    GuruGameStatus s;
    GuruGetGameStatus(c.board, s);
    EXPECT_EQ(s.notOver, c.notOver);
    EXPECT_EQ(s.winType[0], c.xWin);
    EXPECT_EQ(s.winType[1], c.oWin);
  }
  GuruGameStatus s;
  GuruGetGameStatus(MakeBoard({{25, 2}, {3, 13}}, {{0, 1}, {20, 14}}), s);
  // Men on the bar are reported with their side's sign, and they keep that side from being all
  // home.
  EXPECT_EQ(s.bar[0], -2);
  EXPECT_EQ(s.bar[1], 1);
  EXPECT_EQ(s.allHome[0], 0);
  EXPECT_EQ(s.allHome[1], 0);
  GuruGetGameStatus(MakeBoard({{3, 13}}, {{20, 14}}), s);
  // Borne-off men do not count against being all home: X has 13 men left and O 14.
  EXPECT_EQ(s.allHome[0], 1);
  EXPECT_EQ(s.allHome[1], 1);
}

}  // namespace
