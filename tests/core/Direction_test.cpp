// Angles, facings, steps and rotations. Game objects turn and move by these values on every
// machine of a network game, so each case is an exact integer.
#include "core/Direction.h"
#include "core/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Follows an offset between two points through the integer geometry: first to an angle and
// quadrant, then to the nearest facing, then to a pixel step, and last through rotation by the
// sine and cosine tables. The case tables each feed a parameterised suite that runs one test per
// row, while the plain tests sweep whole ranges or trace single calls. Two sweeps compare the
// direct computation with a slower reference, the arc sine for angles and a walk over the
// intervals for facings. Both shared objects are const, so the tests can run in any order.
const DirectionClass kDirection;
const RotationClass kRotation;

struct AngleCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits and underscores. The other case tables follow the same rule.
    const char* name;
    PointClass b; // from (0, 0)
    int32_t angle;
};

// Screen y grows downward; angles count counter-clockwise from the right.
const AngleCase kAngleCases[] = {
    {"Right", {10, 0}, 0},
    {"Up", {0, -10}, 90},
    {"Left", {-10, 0}, 180},
    {"Down", {0, 10}, 270},
    {"DownRight", {10, 10}, 315},
    {"UpRight", {10, -10}, 45},
    {"UpLeft", {-10, -10}, 135},
    {"DownLeft", {-10, 10}, 225},
    {"ThreeFourFive", {3, -4}, 53},
    // A small negative arc sine truncates to 0, and quadrant 4 adds 360.
    {"JustBelowTheXAxis", {100, 1}, 360},
    {"JustAboveTheXAxis", {100, -1}, 0},
    {"JustBelowLeft", {-100, 1}, 180},
    {"NearlyUp", {1, -100}, 89},
    {"NearlyDownFromLeft", {-1, 100}, 269},
    {"SamePoint", {0, 0}, 0},
};

class Angles : public ::testing::TestWithParam<AngleCase> {};

TEST_P(Angles, GetAngle)
{
    const AngleCase& c = GetParam();
    // The offset (3, -4) has length 5 and points up, so its arc sine is that of 4 / 5, 53.13
    // degrees, which truncates to 53.
    EXPECT_EQ(kDirection.GetAngle(PointClass{0, 0}, c.b), c.angle);
    // Only the difference counts.
    EXPECT_EQ(kDirection.GetAngle(PointClass{500, 700}, PointClass{500 + c.b.x, 700 + c.b.y}), c.angle);
}

// The lambda names each test after its row, so a failure reads Cases/Angles.GetAngle/Up instead of
// ending in an index.
INSTANTIATE_TEST_SUITE_P(Cases, Angles, ::testing::ValuesIn(kAngleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The integer angle is the arc-sine angle for every offset two points of a map can have
// (120 cells of 24 pixels: both coordinates from -2,880 to 2,880), so the peers of a network
// game agree whatever their maths library. The first few differences are named.
TEST(Direction, IntegerAngleIsTheArcSineAngleOverTheWholeMap)
{
    // Both bounds are inclusive, so the sweep covers 5,761 x 5,761 = 33,189,121 offsets, among
    // them (0, 0) and the four axes.
    constexpr int32_t kReach = 2880;
    int64_t differences = 0;
    for (int32_t dx = -kReach; dx <= kReach; ++dx) {
        for (int32_t dy = -kReach; dy <= kReach; ++dy) {
            const PointClass b{dx, dy};
            const int32_t exact = kDirection.GetAngle(PointClass{0, 0}, b);
            const int32_t reference = kDirection.GetAngleByArcSine(PointClass{0, 0}, b);
            // The order inside the condition matters: the counter rises only for a real
            // difference, and it goes on rising after the fifth, when the messages stop. A broken
            // formula thus gives five examples and a total, not millions of lines.
            if (exact != reference && ++differences <= 5) {
                ADD_FAILURE() << "offset (" << dx << ", " << dy << "): " << exact << " instead of "
                              << reference;
            }
        }
    }
    // ADD_FAILURE does not end the test, so the loop always finishes and this reports the full
    // number of differences.
    EXPECT_EQ(differences, 0);
}

struct QuadrantCase {
    const char* name;
    int32_t dx;
    int32_t dy;
    // Quadrants count counter-clockwise from 1, and each one owns the axis it starts on: (5, 0) is
    // in 1, (0, -5) in 2, (-5, 0) in 3 and (0, 5) in 4. 0 means there is no direction.
    int32_t quadrant;
};

const QuadrantCase kQuadrantCases[] = {
    {"StraightRight", 5, 0, 1}, {"RightUp", 5, -5, 1},      {"StraightUp", 0, -5, 2},
    {"UpLeft", -5, -5, 2},      {"StraightLeft", -5, 0, 3}, {"LeftDown", -5, 5, 3},
    {"StraightDown", 0, 5, 4},  {"DownRight", 5, 5, 4},     {"NoVector", 0, 0, 0},
};

class Quadrants : public ::testing::TestWithParam<QuadrantCase> {};

TEST_P(Quadrants, GetQuadrant)
{
    const QuadrantCase& c = GetParam();
    EXPECT_EQ(kDirection.GetQuadrant(c.dx, c.dy), c.quadrant);
}

INSTANTIATE_TEST_SUITE_P(Cases, Quadrants, ::testing::ValuesIn(kQuadrantCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Direction, Pieces)
{
    // The argument is slightly below pi. Converted with full precision it is 179.99996 degrees,
    // which would truncate to 179, so 180 holds only while the conversion uses a correspondingly
    // short pi.
    EXPECT_EQ(kDirection.RadiansToDegrees(3.141592), 180);
    // -0.5 radians is about -28.65 degrees; rounding or flooring would give -29.
    EXPECT_EQ(kDirection.RadiansToDegrees(-0.5), -28) << "toward zero";
    // The sign of y is flipped because the screen grows downward: 4 / 5 = 0.8, positive for a
    // point above.
    EXPECT_DOUBLE_EQ(kDirection.GetSine(3, -4), 0.8);
    // The arc sine covers only -90 to 90, so the quadrant completes it: 1 keeps the angle, 2 and 3
    // subtract it from 180 (180 - 30 = 150, 180 + 30 = 210), and 4 adds 360. Any other quadrant
    // gives 0.
    EXPECT_EQ(kDirection.AngleByQuadrant(30, 1), 30);
    EXPECT_EQ(kDirection.AngleByQuadrant(30, 2), 150);
    EXPECT_EQ(kDirection.AngleByQuadrant(-30, 3), 210);
    EXPECT_EQ(kDirection.AngleByQuadrant(-30, 4), 330);
    EXPECT_EQ(kDirection.AngleByQuadrant(30, 5), 0);
}

struct FacingCase {
    const char* name;
    int32_t angle;
    int32_t count;
    int32_t facing;
};

// Eight facings lie 45 degrees apart. 22 is nearer to 0 than to 45, and 23 is nearer to 45. At the
// top, 337 is 22 past facing 7 (315) and 23 short of 360, so it stays at 7, while 338 wraps to 0.
const FacingCase kFacingCases[] = {
    {"TwentyTwoOfEight", 22, 8, 0},
    {"TwentyThreeOfEight", 23, 8, 1},
    {"ThreeThirtySevenOfEight", 337, 8, 7},
    {"ThreeThirtyEightOfEight", 338, 8, 0},
    {"ThreeSixtyOfEight", 360, 8, 0},
    {"OnAFacing", 90, 8, 2},
    {"HalfwayGoesLower", 45, 4, 0},
    {"ThreeSixtyFacings", 123, 360, 123},
    {"CountNotDividing", 358, 7, 0}, // 7 x 51 = 357: no interval holds 358
    {"NegativeAngle", -1, 8, 0},
    {"NoFacings", 10, 0, 0},
};

class Facings : public ::testing::TestWithParam<FacingCase> {};

TEST_P(Facings, NearestFacing)
{
    const FacingCase& c = GetParam();
    EXPECT_EQ(kDirection.NearestFacing(c.angle, c.count), c.facing);
}

INSTANTIATE_TEST_SUITE_P(Cases, Facings, ::testing::ValuesIn(kFacingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The game's walk over the facing intervals, which the direct computation must match.
int32_t WalkedFacing(int32_t angle, int32_t count)
{
    // Integer division can leave a tail that no interval covers, and above 360 facings the step is
    // 0, so every interval is empty. The count must not be 0 here.
    const int32_t step = 360 / count;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t lower = step * i;
        const int32_t upper = step * (i + 1);
        // The last interval ends where facing 0 begins, so its upper neighbour is 0, not count.
        const int32_t next = i + 1 == count ? 0 : i + 1;
        if (lower == angle) {
            return i;
        }
        if (upper == angle) {
            return next;
        }
        if (angle > lower && angle < upper) {
            // The comparison is strict, so a tie stays with the lower facing: 45 of 4 facings is
            // 45 from both 0 and 90 and gives 0.
            return upper - angle < angle - lower ? next : i;
        }
    }
    // Reached by negative angles and by angles beyond the last interval, such as 361 with 8
    // facings.
    return 0;
}

TEST(Direction, NearestFacingMatchesTheWalk)
{
    // Starts at 1 because the walk divides by the count, and runs past 360 to include steps of 0.
    for (int32_t count = 1; count <= 400; ++count) {
        // Goes three degrees beyond both ends of the circle, so the fallback to 0 is compared as
        // well.
        for (int32_t angle = -3; angle <= 363; ++angle) {
            ASSERT_EQ(kDirection.NearestFacing(angle, count), WalkedFacing(angle, count))
                << "angle " << angle << ", count " << count;
        }
    }
}

TEST(Direction, GetFacing)
{
    EXPECT_EQ(kDirection.GetFacing(PointClass{5, 5}, PointClass{5, 5}, 8), 0);
    EXPECT_EQ(kDirection.GetFacing(PointClass{0, 0}, PointClass{0, -10}, 8), 2);
    EXPECT_EQ(kDirection.GetFacing(PointClass{0, 0}, PointClass{3, -4}, 360), 53) << "360 facings: the angle";
    EXPECT_EQ(kDirection.GetFacing(PointClass{0, 0}, PointClass{100, 1}, 16), 0) << "angle 360 is facing 0";
}

struct StepCase {
    const char* name;
    int32_t facing;
    int32_t count;
    // Given by the caller, not derived from the facing. It sets the signs of the step, except on
    // the axes.
    int32_t quadrant;
    int32_t length;
    // One axis takes the full length and the other 0, 1, 2, 3 or 4 quarters of it, by band. Facing
    // 3 of 16 is 3 x 22 = 66 degrees, in the band from 56 to 66, so x gets half of 24 and y all of
    // it.
    PointClass step;
};

// With 360 facings the facing is the angle, so the slope table's bands show directly.
const StepCase kStepCases[] = {
    {"FortyFiveQuadrantOne", 1, 8, 1, 24, {24, -24}},
    {"SixtySixQuadrantOne", 3, 16, 1, 24, {12, -24}},
    {"Right", 0, 8, 3, 24, {24, 0}}, // the axes ignore the quadrant
    {"Up", 2, 8, 1, 24, {0, -24}},
    {"Left", 4, 8, 1, 24, {-24, 0}},
    {"Down", 6, 8, 1, 24, {0, 24}},
    {"BandToSeven", 7, 360, 1, 24, {24, 0}},
    {"BandFromEight", 8, 360, 1, 24, {24, -6}},
    {"BandToFifteen", 15, 360, 1, 24, {24, -6}},
    {"BandFromSixteen", 16, 360, 1, 24, {24, -12}},
    {"BandToThirtyOne", 31, 360, 1, 24, {24, -12}},
    {"BandFromThirtyTwo", 32, 360, 1, 24, {24, -18}},
    {"BandToThirtyNine", 39, 360, 1, 24, {24, -18}},
    {"BandFromForty", 40, 360, 1, 24, {24, -24}},
    {"BandToFortyEight", 48, 360, 1, 24, {24, -24}},
    {"BandFromFortyNine", 49, 360, 1, 24, {18, -24}},
    {"BandToFiftyFive", 55, 360, 1, 24, {18, -24}},
    {"BandFromFiftySix", 56, 360, 1, 24, {12, -24}},
    {"BandFromSixtySeven", 67, 360, 1, 24, {6, -24}},
    {"BandToSeventyNine", 79, 360, 1, 24, {6, -24}},
    {"BandFromEighty", 80, 360, 1, 24, {0, -24}},
    {"BandToEightyNine", 89, 360, 1, 24, {0, -24}},
    // Past 90 the angle is mirrored: 100 reads as 80, 170 as 10.
    {"MirroredHundred", 100, 360, 2, 24, {0, -24}},
    {"MirroredOneSeventy", 170, 360, 2, 24, {-24, -6}},
    {"OneNinetyQuadrantThree", 190, 360, 3, 24, {-24, 6}},
    {"ThreeFifteenQuadrantFour", 7, 8, 4, 24, {24, 24}},
    // The divisions truncate toward zero: -10 / 4 is -2, -30 / 4 is -7.
    {"TruncatesNegativeDy", 10, 360, 2, 10, {-10, -2}},
    {"TruncatesNegativeDx", 50, 360, 3, 10, {-7, 10}},
    {"NoQuadrantNoStep", 10, 360, 0, 10, {0, 0}},
};

class Steps : public ::testing::TestWithParam<StepCase> {};

TEST_P(Steps, GetStep)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(kDirection.GetStep(c.facing, c.count, c.quadrant, c.length), c.step);
}

INSTANTIATE_TEST_SUITE_P(Cases, Steps, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BackStepCase {
    const char* name;
    int32_t facing;
    int32_t count;
    int32_t length;
    // The forward step with both signs turned. Facing 1 of 2 shows the fallback: 2 / 4 is 0, so no
    // quadrant matches and 1 is used; the angle 180 lies on an axis, steps (-10, 0), and comes
    // back as (10, 0).
    PointClass step;
};

// The quadrant is the smallest i with facing < (count / 4) x i, else 1.
const BackStepCase kBackStepCases[] = {
    {"FacingZero", 0, 8, 10, {-10, 0}},
    {"FortyFive", 1, 8, 10, {-10, 10}},        // quadrant 1: step (10, -10)
    {"OneThirtyFive", 3, 8, 10, {10, 10}},     // quadrant 2: step (-10, -10)
    {"TwoTwentyFive", 5, 8, 10, {10, -10}},    // quadrant 3: step (-10, 10)
    {"ThreeFifteen", 7, 8, 10, {-10, -10}},    // quadrant 4: step (10, 10)
    {"PastTheLastFacing", 8, 8, 10, {-10, 0}}, // quadrant 1, angle 360
    {"FewerThanFourFacings", 1, 2, 10, {10, 0}},
};

class BackSteps : public ::testing::TestWithParam<BackStepCase> {};

TEST_P(BackSteps, GetBackStep)
{
    const BackStepCase& c = GetParam();
    EXPECT_EQ(kDirection.GetBackStep(c.facing, c.count, c.length), c.step);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackSteps, ::testing::ValuesIn(kBackStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Direction, GetFacingAndStep)
{
    EXPECT_EQ(kDirection.GetFacingAndStep(PointClass{0, 0}, PointClass{10, -10}, 8, 24),
              (FacingStepClass{1, 45, 24, -24}));
    // The angle stays 360 in the result although the facing wraps to 0, so callers can meet both 0
    // and 360 for right.
    EXPECT_EQ(kDirection.GetFacingAndStep(PointClass{0, 0}, PointClass{100, 1}, 8, 24),
              (FacingStepClass{0, 360, 24, 0}));
    // The step follows the rounded facing, not the exact angle. 233 / 22 is nearest to 11, and 11
    // x 22 = 242 mirrors to 62, the band of one half: x is -4 and y is 8.
    EXPECT_EQ(kDirection.GetFacingAndStep(PointClass{0, 0}, PointClass{-30, 40}, 16, 8),
              (FacingStepClass{11, 233, -4, 8})); // facing 11 = 242 degrees, quadrant 3
    EXPECT_EQ(kDirection.GetFacingAndStep(PointClass{7, 7}, PointClass{7, 7}, 8, 24), (FacingStepClass{}));
}

// ---- rotations and the one-degree tables ----

struct RotateCase {
    const char* name;
    int32_t a;
    int32_t b;
    int32_t angle;
    int32_t c;
    PointClass rotated;
};

// x = trunc(a cos + e sin), y = trunc(-a sin + e cos), e = b - c / 2, from the tables
// (cos 30 = 0.866025, sin 30 = 0.5).
const RotateCase kRotateCases[] = {
    {"AngleZero", 7, 9, 0, 4, {7, 7}},
    {"OddNegativeC", 7, 9, 0, -3, {7, 10}}, // -3 / 2 is -1
    {"QuarterTurnCounterClockwise", 10, 0, 90, 0, {0, -10}},
    {"ThirtyDegrees", 100, 0, 30, 0, {86, -50}},
    {"ThirtyDegreesNegative", -100, 0, 30, 0, {-86, 50}}, // truncated toward zero
    {"HalfTurn", 10, 20, 180, 0, {-10, -20}},
    {"FullTurnWraps", 7, 9, 360, 4, {7, 7}},
    {"NegativeAngleWraps", 10, 0, -90, 0, {0, 10}},
};

class Rotations : public ::testing::TestWithParam<RotateCase> {};

TEST_P(Rotations, RotatePoint)
{
    const RotateCase& c = GetParam();
    // The fourth argument is the same odd value for every row, and no expected point depends on
    // it.
    EXPECT_EQ(kRotation.RotatePoint(c.a, c.b, c.angle, 12345, c.c), c.rotated);
}

INSTANTIATE_TEST_SUITE_P(Cases, Rotations, ::testing::ValuesIn(kRotateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rotation, RotateOffsetPoint)
{
    // a' = a + f - c + 5 = 1 + 2 - 4 + 5 = 4; e = b - d / 2 = 10 - 3 = 7.
    EXPECT_EQ(kRotation.RotateOffsetPoint(1, 10, 0, 4, 6, 2), (PointClass{4, 7}));
    // At 90 degrees the cosine is 0 and the sine 1, so (4, 7) turns into (7, -4).
    EXPECT_EQ(kRotation.RotateOffsetPoint(1, 10, 90, 4, 6, 2), (PointClass{7, -4}));
}

TEST(Rotation, TablesHoldSixDecimals)
{
    // Exact comparison is meant: the table must hold the very double that the six-decimal literal
    // gives.
    EXPECT_EQ(theSineTable[1], 0.017452);
    EXPECT_EQ(theSineTable[90], 1.0);
    EXPECT_EQ(theSineTable[30], 0.5);
    EXPECT_EQ(theSineTable[359], -0.017452);
    EXPECT_EQ(theCosineTable[0], 1.0);
    EXPECT_EQ(theCosineTable[60], 0.5);
    EXPECT_EQ(theCosineTable[45], 0.707107);
    // Exactly 0, where std::cos of the nearest double to a quarter turn leaves a tiny remainder.
    EXPECT_EQ(theCosineTable[90], 0.0);
    EXPECT_EQ(theCosineTable[180], -1.0);
    for (int d = 0; d < 360; ++d) {
        const double radians = d * 3.14159265358979323846 / 180.0;
        // Rounding to six decimals moves a value by at most half a unit of the sixth, 5e-7; the
        // small excess allows for floating-point error at that limit.
        EXPECT_NEAR(theSineTable[d], std::sin(radians), 5.0000001e-7) << d;
        EXPECT_NEAR(theCosineTable[d], std::cos(radians), 5.0000001e-7) << d;
        EXPECT_EQ(theSineTable[d], std::round(theSineTable[d] * 1e6) / 1e6) << "six decimals at " << d;
        EXPECT_EQ(kRotation.SineOf(d), theSineTable[d]);
        // Two full turns are added, so the lookup has to wrap the angle before indexing the 360
        // entries.
        EXPECT_EQ(kRotation.CosineOf(d + 720), theCosineTable[d]);
    }
}

} // namespace
