/*
 * Checks with tables the arithmetic that holds the window to three outer sizes, 640x480, 800x600
 * and 1024x768, known by the indexes 0 to 2. The first test drags borders and expects the
 * rectangle snapped to a size, the second maps widths and displays to indexes, and the last
 * restores a stored placement at start-up. Rectangles go in as plain values with no window behind
 * them, and results are compared as text so that a failure prints position and size.
 */
#include "app/screen_sizes.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/core/win_messages.h"

namespace {

using namespace screen_sizes;

// For example, {100, 100, 740, 580} becomes "100,100 640x480".
std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
         std::to_string(r.bottom - r.top);
}

struct SnapCase {
  UINT edge;
  RECT proposed;
  RECT snapped;
};

// The window starts at (100, 100); each edge is dragged to a width, a height
// or both, each side of the thresholds.
TEST(ScreenSizes, SnappingWhileTheBorderIsDragged) {
  // The thresholds lie halfway between two sizes: a width of 719 gives 640 and 720 gives 800, 911
  // gives 800 and 912 gives 1024; for heights the steps are at 540 and 684. On a corner, the side
  // that asks for the larger size wins. With the left edge and {100, 150, 1100, 650}, the width of
  // 1000 asks for 1024x768, but the top would be 650 - 768 = -118, so 800x600 is taken and the top
  // becomes 50.
  const SnapCase cases[] = {
      // right edge: width alone, top-left fixed
      {WMSZ_RIGHT, {100, 100, 819, 580}, {100, 100, 740, 580}},
      {WMSZ_RIGHT, {100, 100, 820, 580}, {100, 100, 900, 700}},
      {WMSZ_RIGHT, {100, 100, 1011, 580}, {100, 100, 900, 700}},
      {WMSZ_RIGHT, {100, 100, 1012, 580}, {100, 100, 1124, 868}},
      // bottom edge: height alone
      {WMSZ_BOTTOM, {100, 100, 740, 639}, {100, 100, 740, 580}},
      {WMSZ_BOTTOM, {100, 100, 740, 640}, {100, 100, 900, 700}},
      {WMSZ_BOTTOM, {100, 100, 740, 783}, {100, 100, 900, 700}},
      {WMSZ_BOTTOM, {100, 100, 740, 784}, {100, 100, 1124, 868}},
      // bottom-right: both below the threshold for the smaller size
      {WMSZ_BOTTOMRIGHT, {100, 100, 819, 639}, {100, 100, 740, 580}},
      {WMSZ_BOTTOMRIGHT, {100, 100, 819, 700}, {100, 100, 900, 700}},
      {WMSZ_BOTTOMRIGHT, {100, 100, 1011, 783}, {100, 100, 900, 700}},
      {WMSZ_BOTTOMRIGHT, {100, 100, 1011, 784}, {100, 100, 1124, 868}},
      // bottom-left: the same rule, top-right fixed
      {WMSZ_BOTTOMLEFT, {200, 100, 840, 580}, {200, 100, 840, 580}},
      {WMSZ_BOTTOMLEFT, {100, 100, 840, 700}, {40, 100, 840, 700}},
      {WMSZ_BOTTOMLEFT, {0, 100, 1000, 900}, {-24, 100, 1000, 868}},
      // left edge: growing upward is refused once the top would leave the screen
      {WMSZ_LEFT, {100, 150, 1100, 650}, {300, 50, 1100, 650}},
      {WMSZ_LEFT, {100, 300, 1100, 900}, {76, 132, 1100, 900}},
      {WMSZ_LEFT, {500, 300, 1100, 599}, {460, 119, 1100, 599}},
      // top edge of a window whose bottom lies at 700: 800 high gives 800 x 600
      {WMSZ_TOP, {100, -100, 740, 700}, {-60, 100, 740, 700}},
      {WMSZ_TOP, {100, 100, 1124, 868}, {100, 100, 1124, 868}},
      {WMSZ_TOP, {100, 100, 740, 639}, {100, 159, 740, 639}},
      // top-left and top-right: both sides, or the screen's top
      {WMSZ_TOPLEFT, {100, 100, 1100, 900}, {76, 132, 1100, 900}},
      {WMSZ_TOPLEFT, {100, 100, 1100, 700}, {300, 100, 1100, 700}},
      {WMSZ_TOPRIGHT, {100, 100, 1100, 900}, {100, 132, 1124, 900}},
      {WMSZ_TOPRIGHT, {100, 100, 800, 590}, {100, 110, 740, 590}},
      // no edge: unchanged
      {0, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {9, {1, 2, 3, 4}, {1, 2, 3, 4}},
  };
  for (const SnapCase& c : cases) {
    RECT r = c.proposed;
    SnapWhileSizing(c.edge, &r);
    EXPECT_EQ(Text(r), Text(c.snapped)) << "edge " << c.edge << " from " << Text(c.proposed);
  }
}

TEST(ScreenSizes, IndexOfAnOuterWidthAndTheLargestForADisplay) {
  const struct {
    int width, index;
  } widths[] = {{0, 0}, {640, 0}, {641, 1}, {800, 1}, {801, 2}, {1024, 2}, {3000, 2}};
  // Unlike dragging, this rounds up: 641 already counts as the 800 size, and widths beyond 1024
  // stay at index 2.
  for (const auto& w : widths) EXPECT_EQ(IndexOfWidth(w.width), w.index) << w.width;
  const struct {
    int cx, cy, max;
  } displays[] = {{1024, 768, 2}, {1280, 720, 1}, {1023, 900, 1}, {800, 600, 1}, {800, 599, 0},
                  {640, 480, 0}, {3840, 2160, 2}, {0, 0, 0}};
  // Both sides must fit, so 1280x720 gets index 1 for want of height; a display too small even for
  // 640x480 still gets 0.
  for (const auto& d : displays) EXPECT_EQ(LargestFor(d.cx, d.cy), d.max) << d.cx << "x" << d.cy;
  EXPECT_EQ(ExtentOf(-3).cx, 640);
  EXPECT_EQ(ExtentOf(1).cy, 600);
  EXPECT_EQ(ExtentOf(2).cx, 1024);
  EXPECT_EQ(ExtentOf(7).cy, 480);
}

// Here top precedes left, while a RECT begins with left: the pair 30, 40 becomes {40, 30, ...}. A
// stored value of -1 means that there is none.
struct RestoreCase {
  const char* name;
  int max;
  int stored;
  int top, left;
  RECT area;
  int index;
  RECT rect;
};

class RestoreRule : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(RestoreRule, ThePlacementAtStartUp) {
  const RestoreCase& c = GetParam();
  const Placement p = RestoredPlacement(c.max, c.stored, 5, c.top, c.left, c.area);
  EXPECT_EQ(p.index, c.index);
  EXPECT_EQ(Text(p.rect), Text(c.rect));
  // The flags passed in, 5, survive whenever the stored index is used, even a negative one;
  // without a value, or with one above max, they become 0.
  EXPECT_EQ(p.flags, c.stored == -1 || c.stored > c.max ? 0u : 5u);
}

const RECT kScreen{0, 0, 1280, 1024};

// A corner outside the area is pulled back until the window fits: a left of 5000 becomes 1280 -
// 640 = 640, and in the area that ends at 1000 a top of 500 becomes 1000 - 600 = 400. A negative
// index is returned as stored although its rectangle has the smallest size.
INSTANTIATE_TEST_SUITE_P(
    Table, RestoreRule,
    ::testing::Values(
        RestoreCase{"NoValue", 2, -1, 300, 400, kScreen, 2, {0, 0, 1024, 768}},
        RestoreCase{"NoValueOnASmallDisplay", 1, -1, 0, 0, {0, 0, 800, 600}, 1, {0, 0, 800, 600}},
        RestoreCase{"StoredAsStored", 2, 1, 30, 40, kScreen, 1, {40, 30, 840, 630}},
        RestoreCase{"LargerThanTheDisplay", 1, 2, 30, 40, {0, 0, 800, 600}, 1, {0, 0, 800, 600}},
        RestoreCase{"NegativeGivesTheSmallest", 2, -3, 30, 40, kScreen, -3, {40, 30, 680, 510}},
        RestoreCase{"OffTheScreenToTheRight", 2, 0, 100, 5000, kScreen, 0, {640, 100, 1280, 580}},
        RestoreCase{"OffTheScreenAboveAndLeft", 2, 2, -900, -2000, kScreen, 2, {0, 0, 1024, 768}},
        RestoreCase{"PartlyBelowAPanel", 2, 1, 500, 100, {0, 30, 1280, 1000}, 1, {100, 400, 900, 1000}},
        RestoreCase{"OnASecondScreenThatIsGone", 2, 1, 200, 1700, kScreen, 1, {480, 200, 1280, 800}},
        // The far corner of a corner at the int range's ends is not computed past it.
        RestoreCase{"AtTheLargestInt", 2, 1, INT_MAX, INT_MAX, kScreen, 1, {480, 424, 1280, 1024}},
        RestoreCase{"AtTheSmallestInt", 2, -5, INT_MIN, INT_MIN, kScreen, -5, {0, 0, 640, 480}},
        RestoreCase{"FarLeftAndHigh", 2, -5, -3000, 99999, kScreen, -5, {640, 0, 1280, 480}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
