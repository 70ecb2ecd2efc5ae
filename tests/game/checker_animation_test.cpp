// Checkers travel in straight lines: the centre of every step of a few paths
// at two board sizes, the pause after each step by the speed, one long step
// with the animation switched off, and what ends a move: the checker sound
// and the flashing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/tick_time.h"
#include "tests/common/test_support.h"
#include "tests/game/turn_flow.h"

namespace {

using flowtest::Settings;
using flowtest::TurnFlow;
using testhost::Sound;

struct Step {
  int x, y;
  friend bool operator==(const Step&, const Step&) = default;
};

void PrintTo(const Step& s, std::ostream* os) { *os << "(" << s.x << ", " << s.y << ")"; }

// What each pause of an animation saw: the sprite's centre and the pause asked for.
struct Seen {
  // The four lists grow together, so one index is the same pause in each. An animation that asks
  // for no pause leaves all four empty.
  std::vector<Step> centres;
  std::vector<DWORD> pauses;
  std::vector<int> owners;
  std::vector<BOOL> visible;
};

// An animation runs to its end within one call, so the sprite's travel is read from inside its
// sleeps. The listener holds the addresses of this object and of the game: a recorder must stay
// where it was built and go before its game does. The tests declare it after the TurnFlow, which
// destroys it first.
class Recorder {
 public:
  explicit Recorder(CBackGammonGame& g) {
    core::SetVirtualSleepListener([this, &g](DWORD ms) {
      // m_x and m_y are the sprite's top left corner, while the expected steps are centres.
      const int half = g.m_sprite.m_nSize / 2;
      seen.centres.push_back({g.m_sprite.m_x + half, g.m_sprite.m_y + half});
      seen.pauses.push_back(ms);
      seen.owners.push_back(g.m_sprite.m_nOwner);
      seen.visible.push_back(g.m_sprite.m_bVisible);
    });
  }
  // Without this a later sleep would call a listener whose recorder no longer exists.
  ~Recorder() { core::SetVirtualSleepListener({}); }
  Seen seen;
};

// The board of size index 0 at (40, 41) or of 23 at (30, 20), every checker borne off.
void UseSize(TurnFlow& f, int size) {
  CBackGammonGame& g = f.game();
  g.m_nSizeIndex = size;
  g.m_sprite.m_nSize = g.m_geometry[size].nCheckerSize;
  g.m_ptOrigin = size == 0 ? POINT{40, 41} : POINT{30, 20};
  f.SetPosition({});
}

struct PathCase {
  const char* name;
  int size;
  // Row, column and place in the stack counted from 0: {1, 0, 9} is the tenth checker of its
  // stack. Column 12 is the bar, 13 the tray.
  PathPoint from, to;
  // The start is not listed, since the first pause comes after the first step; the last entry is
  // the destination itself.
  std::vector<Step> steps;
  // The longer axis divided by 300 and rounded up: across the board at size 0 the checker goes
  // from y 86 to 523, 437 pixels and so 2 steps; at size 23 it goes 220 and takes 1.
  int stepsWithoutAnimation;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name << " at size " << c.size; }

// The longer axis moves 10 pixels a step and the other keeps to the line. The first path ends with
// x going from 538 to 544, a step cut to 6 so that the checker stops on its place. Across the
// board the way down is longer, so there y grows by 10 and x by about 2.
const PathCase kPaths[] = {
    {"across the bar", 0, {0, 4, 2}, {0, 8, 0}, {{328, 173}, {338, 169}, {348, 165}, {358, 161}, {368, 157}, {378, 153}, {388, 149}, {398, 145}, {408, 141}, {418, 137}, {428, 133}, {438, 129}, {448, 125}, {458, 121}, {468, 117}, {478, 113}, {488, 109}, {498, 105}, {508, 101}, {518, 97}, {528, 93}, {538, 89}, {544, 86}}, 1},
    {"to the tray", 0, {0, 10, 0}, {0, 13, 3}, {{644, 90}, {654, 94}, {664, 98}, {674, 102}, {684, 106}, {694, 110}, {704, 114}, {714, 118}, {724, 122}, {734, 126}, {739, 128}}, 1},
    {"a hit to its bar", 0, {1, 9, 0}, {1, 12, 1}, {{579, 610}, {569, 606}, {559, 602}, {549, 599}, {539, 595}, {529, 591}, {519, 587}, {509, 584}, {499, 580}, {489, 576}, {479, 573}, {469, 569}, {459, 565}, {449, 561}, {439, 558}, {429, 554}, {419, 550}, {409, 546}}, 1},
    {"from a tall stack", 0, {1, 0, 9}, {1, 5, 0}, {{148, 570}, {158, 572}, {168, 574}, {178, 576}, {188, 578}, {198, 580}, {208, 582}, {218, 584}, {228, 586}, {238, 588}, {248, 590}, {258, 592}, {268, 594}, {278, 596}, {288, 598}, {298, 600}, {308, 602}, {318, 604}, {328, 606}, {338, 608}, {348, 610}, {358, 612}, {363, 613}}, 1},
    {"across the board", 0, {0, 3, 0}, {1, 5, 2}, {{275, 96}, {277, 106}, {279, 116}, {281, 126}, {283, 136}, {285, 146}, {287, 156}, {289, 166}, {291, 176}, {293, 186}, {295, 196}, {297, 206}, {299, 216}, {301, 226}, {303, 236}, {305, 246}, {308, 256}, {310, 266}, {312, 276}, {314, 286}, {316, 296}, {318, 306}, {320, 316}, {322, 326}, {324, 336}, {326, 346}, {328, 356}, {330, 366}, {332, 376}, {334, 386}, {336, 396}, {338, 406}, {340, 416}, {343, 426}, {345, 436}, {347, 446}, {349, 456}, {351, 466}, {353, 476}, {355, 486}, {357, 496}, {359, 506}, {361, 516}, {363, 523}}, 2},
    {"across the bar", 23, {0, 4, 2}, {0, 8, 0}, {{180, 84}, {190, 80}, {200, 76}, {210, 73}, {220, 69}, {230, 65}, {240, 62}, {250, 58}, {260, 54}, {270, 51}, {280, 47}, {290, 43}}, 1},
    {"to the tray", 23, {0, 10, 0}, {0, 13, 3}, {{344, 46}, {354, 50}, {364, 54}, {374, 58}, {384, 62}, {387, 64}}, 1},
    {"a hit to its bar", 23, {1, 9, 0}, {1, 12, 1}, {{302, 304}, {292, 300}, {282, 297}, {272, 293}, {262, 290}, {252, 286}, {242, 283}, {232, 279}, {222, 276}, {219, 274}}, 1},
    {"from a tall stack", 23, {1, 0, 9}, {1, 5, 0}, {{92, 287}, {102, 289}, {112, 291}, {122, 293}, {132, 295}, {142, 297}, {152, 299}, {162, 301}, {172, 303}, {182, 305}, {192, 307}}, 1},
    {"across the board", 23, {0, 3, 0}, {1, 5, 2}, {{150, 53}, {152, 63}, {154, 73}, {156, 83}, {158, 93}, {160, 103}, {162, 113}, {164, 123}, {166, 133}, {168, 143}, {170, 153}, {172, 163}, {174, 173}, {176, 183}, {178, 193}, {180, 203}, {182, 213}, {184, 223}, {186, 233}, {188, 243}, {190, 253}, {192, 263}}, 1},
};

class AnimationPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(AnimationPaths, EveryStepIsTenPixelsAlongTheLongerAxis) {
  const PathCase& c = GetParam();
  TurnFlow f;
  CBackGammonGame& g = f.game();
  UseSize(f, c.size);
  g.m_path[1] = c.from;
  g.m_path[2] = c.to;
  g.m_nPathIndex = 2;
  Recorder r(g);
  g.AnimatePath(1, 2, 1);
  EXPECT_EQ(r.seen.centres, c.steps);
  // The default speed, 20: the size index + 20 ms after each step.
  EXPECT_EQ(r.seen.pauses, std::vector<DWORD>(c.steps.size(), static_cast<DWORD>(c.size + 20)));
  // One sound for the whole path, however many steps it took.
  EXPECT_EQ(f.host.sounds, std::vector<Sound>{Sound::Stone});
  EXPECT_FALSE(g.m_sprite.m_bActive);
  EXPECT_FALSE(g.m_sprite.m_bVisible);
}

TEST_P(AnimationPaths, WithoutAnimationTheStepsAre300Pixels) {
  const PathCase& c = GetParam();
  TurnFlow f(Settings{{"AnimationDisabled", "1"}});
  CBackGammonGame& g = f.game();
  UseSize(f, c.size);
  g.m_path[1] = c.from;
  g.m_path[2] = c.to;
  Recorder r(g);
  g.AnimatePath(1, 2, 1);
  EXPECT_EQ(static_cast<int>(r.seen.centres.size()), c.stepsWithoutAnimation);
  ASSERT_FALSE(r.seen.centres.empty());
  // The last step is cut to what is left, 137 of those 437 pixels, so both settings end on the
  // same centre.
  EXPECT_EQ(r.seen.centres.back(), c.steps.back());
}

INSTANTIATE_TEST_SUITE_P(Sizes, AnimationPaths, ::testing::ValuesIn(kPaths), [](const auto& info) {
  // Each path name occurs at both sizes and GoogleTest needs unique names, so the size is added.
  return testsupport::TestName(std::string(info.param.name) + " size " + std::to_string(info.param.size));
});

// The pause after each step is the size index - "AnimationSpeed" + 40 ms;
// 25 pixels take three steps.
TEST(AnimationPauses, FollowTheSpeedAndTheSize) {
  struct Case {
    int size;
    const char* speed;
    // Size 44 at speed 1 gives 44 - 1 + 40 = 83. Size 0 at speed 40 gives 0, and the three sleeps
    // are still made, with 0 ms.
    DWORD pause;
  } const cases[] = {
      {0, "40", 0}, {0, "20", 20}, {0, "1", 39}, {23, "40", 23}, {23, "20", 43}, {23, "1", 62}, {44, "40", 44},
      {44, "1", 83},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << " speed " << c.speed);
    TurnFlow f(Settings{{"AnimationSpeed", c.speed}});
    CBackGammonGame& g = f.game();
    g.m_nSizeIndex = c.size;
    g.m_sprite.m_nSize = g.m_geometry[c.size].nCheckerSize;
    Recorder r(g);
    g.AnimateSprite(100, 200, 125, 200, 1);
    EXPECT_EQ(r.seen.centres, (std::vector<Step>{{110, 200}, {120, 200}, {125, 200}}));
    EXPECT_EQ(r.seen.pauses, std::vector<DWORD>(3, c.pause));
  }
}

// With start and end equal no sleep is made, yet the sprite is still placed on the end point and
// the sound still played.
TEST(AnimationPauses, NoDistanceTakesNoStep) {
  TurnFlow f;
  CBackGammonGame& g = f.game();
  Recorder r(g);
  g.AnimateSprite(100, 200, 100, 200, 2);
  EXPECT_TRUE(r.seen.pauses.empty());
  EXPECT_EQ(g.m_sprite.m_x + g.m_sprite.m_nSize / 2, 100);
  EXPECT_EQ(f.host.sounds, std::vector<Sound>{Sound::Stone});
}

TEST(AnimationEnd, PickingUpKeepsTheCheckerInTheHandWithoutASound) {
  TurnFlow f;
  CBackGammonGame& g = f.game();
  f.SetPosition({{13, 1, 3}});
  int row = 0, col = 0;
  gametest::CellOf(1, 13, row, col);
  g.m_board.cells[row][col].count = 2;  // the third is picked
  // Place 2 is the third checker, the one just taken off the count above.
  g.m_path[0] = PathPoint{row, col, 2};
  g.m_nPathIndex = 0;
  g.m_move[0] = MoveRecord{col, 0, row, 0, 0, 0, 0, 1, 0};
  g.AnimatePickOrDrop(0, 300, 300);
  EXPECT_TRUE(f.host.sounds.empty());
  // A picked checker stays active because it is still being carried; the ends in modes 1 and 2
  // switch the sprite off.
  EXPECT_TRUE(g.m_sprite.m_bActive);
  EXPECT_TRUE(g.m_sprite.m_bVisible);
  EXPECT_EQ(g.m_sprite.m_x + g.m_sprite.m_nSize / 2, 300);
  EXPECT_EQ(g.m_sprite.m_nOwner, 1);
}

// d = (11 - speed / 4) x 30 ms, at least 150: three times, after the sound.
TEST(AnimationEnd, TheFlashDelayFollowsTheSpeed) {
  // The division drops the remainder: 19 / 4 is 4 and (11 - 4) x 30 = 210, while 20 to 23 all give
  // 5 and so 180. At 40 the product is 30, which the lower bound raises to 150.
  struct Case {
    const char* speed;
    DWORD delay;
  } const cases[] = {{"1", 330}, {"4", 300}, {"19", 210}, {"20", 180}, {"23", 180}, {"24", 150}, {"40", 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    TurnFlow f(Settings{{"AnimationSpeed", c.speed}, {"Enable piece flashing.", "1"}});
    CBackGammonGame& g = f.game();
    g.m_match.m_diceRoll.m_nPlayer = 1;
    g.m_path[1] = PathPoint{0, 3, 0};
    g.m_nPathIndex = 1;
    Recorder r(g);
    // Start and end are the same, so no travel pause mixes with the flashes; three flashes of two
    // pauses each make the six.
    g.AnimateSprite(200, 200, 200, 200, 1);
    EXPECT_EQ(r.seen.pauses, std::vector<DWORD>(6, c.delay));
    EXPECT_EQ(f.host.sounds, std::vector<Sound>{Sound::Stone});
  }
}

// A hit shows the point taken in both colours; a plain drop blinks; the hit
// checker's flight to its bar and a returned checker only sound.
TEST(AnimationEnd, HowEachEndFlashes) {
  // A hit switches the owner between 1 and 2 while the sprite stays visible; a drop keeps the
  // owner and switches the visibility. Empty lists mean that no pause was made at all.
  struct Case {
    const char* name;
    int hit;
    int mode;
    PathPoint at;
    std::vector<int> owners;   // the sprite's colour through the six pauses
    std::vector<BOOL> visible;
  } const cases[] = {
      {"a hit on a point", 1, 1, {0, 3, 0}, {1, 2, 1, 2, 1, 2}, {1, 1, 1, 1, 1, 1}},
      {"a drop", 0, 1, {0, 3, 0}, {1, 1, 1, 1, 1, 1}, {1, 0, 1, 0, 1, 0}},
      {"the hit checker on its bar", 1, 1, {1, 12, 0}, {}, {}},
      {"a return", 0, 2, {0, 3, 0}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TurnFlow f(Settings{{"AnimationSpeed", "40"}, {"Enable piece flashing.", "1"}});
    CBackGammonGame& g = f.game();
    g.m_match.m_diceRoll.m_nPlayer = 1;
    // The hit flag alone does not decide: the third case sets it too, but its path ends in the bar
    // column, so nothing flashes.
    g.m_move[0].hit = c.hit;
    g.m_path[1] = c.at;
    g.m_nPathIndex = 1;
    g.m_sprite.m_nOwner = 1;
    Recorder r(g);
    g.AnimateSprite(300, 300, 300, 300, c.mode);
    EXPECT_EQ(r.seen.owners, c.owners);
    EXPECT_EQ(r.seen.visible, c.visible);
    EXPECT_EQ(f.host.sounds, std::vector<Sound>{Sound::Stone});
    EXPECT_FALSE(g.m_sprite.m_bActive);
  }
}

}  // namespace
