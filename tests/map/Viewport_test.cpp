// The viewport: moves and resizes keep the view inside the map rectangle, with the right and
// bottom correction measured before the left and top clamp.
#include "core/Globals.h"
#include "map/Viewport.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

namespace {

struct ViewportCase {
    const char* name;
    int32_t mapWidth, mapHeight; // map rectangle from (0, 0)
    PointClass origin;
    int32_t viewWidth, viewHeight;
    bool resize; // Resize (dx, dy, dw, dh), else MoveOrigin (dx, dy)
    int32_t dx, dy, dw, dh;
    PointClass expected; // the origin returned and kept
    int32_t expectedViewWidth;
};

// 2880 = 120 cells of 24 pixels; the view of 480 x 360 is the map window's.
const ViewportCase kCases[] = {
    {"RightEdgePullsTheOriginBack", 2880, 2880, {2500, 0}, 480, 360, false, 0, 0, 0, 0, {2400, 0}, 480},
    {"LeftAndTopClamp", 2880, 2880, {10, 10}, 480, 360, false, -50, -50, 0, 0, {0, 0}, 480},
    {"PlainMove", 2880, 2880, {100, 100}, 480, 360, false, 24, -24, 0, 0, {124, 76}, 480},
    {"BottomEdge", 2880, 2880, {0, 2500}, 480, 360, false, 0, 100, 0, 0, {0, 2520}, 480},
    // The right-edge correction runs after the left clamp: a view wider than the map starts
    // before it.
    {"ViewWiderThanTheMap", 400, 400, {0, 0}, 480, 360, false, 0, 0, 0, 0, {-80, 0}, 480},
    // The overshoot is measured before the clamp: e = -10 + 479 = 469, 70 past 399.
    {"OvershootMeasuredBeforeTheClamp", 400, 400, {0, 0}, 480, 360, false, -10, 0, 0, 0, {-70, 0}, 480},
    // 40 wider on the right: the origin moves left by 40 so the right edge stays in the map.
    {"GrowRight", 2880, 2880, {2400, 0}, 480, 360, true, 0, 0, 40, 0, {2360, 0}, 520},
    {"GrowRightAtTheLeftEdge", 2880, 2880, {20, 0}, 480, 360, true, 0, 0, 40, 0, {0, 0}, 520},
    // 30 wider to the left: the smaller of -30 and -30.
    {"GrowLeft", 2880, 2880, {100, 0}, 480, 360, true, -30, 0, 30, 0, {70, 0}, 510},
    // 10 narrower from the left: the smaller of 10 and 10.
    {"ShrinkFromTheLeft", 2880, 2880, {100, 0}, 480, 360, true, 10, 0, -10, 0, {110, 0}, 470},
    {"MovedLeftFurtherThanItGrew", 2880, 2880, {100, 50}, 480, 360, true, -50, 0, 30, 0, {50, 50}, 510},
};

class ViewportCases : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(ViewportCases, KeepsTheViewInTheMap)
{
    const ViewportCase& c = GetParam();
    ViewportClass v;
    v.Set(0, 0, c.mapWidth, c.mapHeight, c.origin.x, c.origin.y, c.viewWidth, c.viewHeight);
    const PointClass got = c.resize ? v.Resize(c.dx, c.dy, c.dw, c.dh) : v.MoveOrigin(c.dx, c.dy);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(v.ViewToMap({0, 0}), c.expected);
    EXPECT_EQ(v.viewWidth, c.expectedViewWidth);
    EXPECT_EQ(v.viewHeight, c.viewHeight + c.dh);
}

INSTANTIATE_TEST_SUITE_P(Viewport, ViewportCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ViewportCase>& info) { return info.param.name; });

TEST(Viewport, StartsOnTheLargestMapAndConvertsPoints)
{
    test::CellSizeFixture cells(32, 32);
    ViewportClass v;
    EXPECT_EQ(v.mapLeft, 0);
    EXPECT_EQ(v.mapTop, 0);
    EXPECT_EQ(v.mapWidth, 120 * 32);
    EXPECT_EQ(v.mapHeight, 120 * 32);
    EXPECT_EQ(v.ViewToMap({0, 0}), (PointClass{0, 0}));
    EXPECT_EQ(v.viewWidth, 100);
    EXPECT_EQ(v.viewHeight, 100);
    v.Set(10, 20, 300, 200, 40, 50, 60, 70);
    EXPECT_EQ(v.MapToView({100, 100}), (PointClass{60, 50}));
    EXPECT_EQ(v.ViewToMap({1, 2}), (PointClass{41, 52}));
    // The map rectangle's own corner is the first pixel an origin may take.
    EXPECT_EQ(v.MoveOrigin(-100, -100), (PointClass{10, 20}));
}

} // namespace
