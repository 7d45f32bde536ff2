// Water ripples: the drop, the wave step, the life of a ripple and its drawing, which
// changes water pixels only and touches nothing outside the view.
#include "core/Globals.h"
#include "media/Ripple.h"
#include "support/ScopedGlobal.h"
#include "support/TestDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Pins the values the ripple clock's step rule reads. With a half frame rate of 1 the
// clock's rate is 0 and its divisor counts as 1: it steps on every world tick.
class RippleTest : public ::testing::Test {
private:
    test::ScopedGlobal<int32_t> halfFrameRate_{theHalfFrameRate, 1};
    test::ScopedGlobal<int16_t> gameSpeed_{theGameSpeed, 0};
};

int16_t Cell(const RippleBufferClass& r, int plane, int x, int y)
{
    return r.planes[plane][static_cast<size_t>(y) * r.width + x];
}

bool BorderIsZero(const RippleBufferClass& r)
{
    for (int plane = 0; plane < 2; ++plane) {
        for (int i = 0; i < r.width; ++i) {
            if (Cell(r, plane, i, 0) || Cell(r, plane, i, r.height - 1) || Cell(r, plane, 0, i) ||
                Cell(r, plane, r.width - 1, i)) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(RippleTest, NewRippleIsStillAndCentred)
{
    theHalfFrameRate = 15;
    RippleBufferClass ripple(300, 200, 100, 100);
    EXPECT_EQ(ripple.left, 250);
    EXPECT_EQ(ripple.top, 150);
    EXPECT_EQ(ripple.planeIndex, 0);
    EXPECT_EQ(ripple.clock->rate, 7);
    EXPECT_EQ(ripple.clock->GetValue(), 0);
    ASSERT_EQ(ripple.planes[0].size(), 10000u);
    for (int plane = 0; plane < 2; ++plane) {
        for (int16_t v : ripple.planes[plane]) {
            ASSERT_EQ(v, 0);
        }
    }
    RippleListClass list;
    EXPECT_EQ(list.dampingShift, 4);
    EXPECT_EQ(list.dropDepth, 200);
    EXPECT_EQ(list.width, 100);
    EXPECT_EQ(list.height, 100);
}

TEST_F(RippleTest, CentreDropRaisesTheCellsStrictlyInsideTheCircle)
{
    RippleListClass list;
    RippleBufferClass ripple(0, 0, 100, 100);
    list.DropAtCentre(&ripple);
    int raised = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const int i = x - 50;
            const int j = y - 50;
            const bool in = i >= -20 && i < 20 && j >= -20 && j < 20 && i * i + j * j < 400;
            ASSERT_EQ(Cell(ripple, 0, x, y), in ? 200 : 0) << x << ", " << y;
            raised += in ? 1 : 0;
        }
    }
    EXPECT_EQ(Cell(ripple, 0, 31, 50), 200);
    EXPECT_EQ(Cell(ripple, 0, 30, 50), 0) << "a distance of exactly 20 is outside";
    EXPECT_EQ(Cell(ripple, 0, 69, 50), 200);
    EXPECT_EQ(Cell(ripple, 0, 70, 50), 0) << "offsets run to 19";
    EXPECT_GT(raised, 1200);
    EXPECT_EQ(Cell(ripple, 1, 50, 50), 0) << "the other plane is untouched";
}

TEST_F(RippleTest, DropsNearTheEdgeLeaveTheBorderAlone)
{
    RippleListClass list;
    RippleBufferClass ripple(0, 0, 100, 100);
    list.Drop(&ripple, 2, 97, 20, 50, 1);
    list.Drop(&ripple, 99, 0, 20, 50, 1);
    list.Drop(&ripple, -1, -1, 20, 50, 0);
    list.Drop(&ripple, -1, 10, 60, 50, 0); // no spot leaves room for a circle of 60
    EXPECT_TRUE(BorderIsZero(ripple));
    EXPECT_EQ(Cell(ripple, 1, 1, 98), 50);
    EXPECT_EQ(Cell(ripple, 1, 98, 1), 50);
}

TEST_F(RippleTest, OnePropagationMakesARingAroundTheDisturbance)
{
    // A 5 x 5 list and ripple: a single 8 in the middle of the source plane gives every
    // cell around it (8 >> 2) - 0 = 2, less 2 >> 4 = 0; the middle itself sees only zeros.
    RippleListClass list;
    list.width = 5;
    list.height = 5;
    RippleBufferClass ripple(0, 0, 5, 5);
    ripple.planes[0][12] = 8;
    ripple.planes[1][6] = 5; // the target's old value is taken away: 2 - 5 = -3, -3 - (-1) = -2
    list.Propagate(&ripple, 1, 4);
    const std::vector<int16_t> expected = {0, 0, 0, 0, 0, 0, -2, 2, 2, 0, 0, 2, 0,
                                           2, 0, 0, 2, 2, 2, 0,  0, 0, 0, 0, 0};
    EXPECT_EQ(ripple.planes[1], expected);
    // With 64 in the middle: 16 less 16 >> 4 = 15.
    ripple.planes[0][12] = 64;
    ripple.planes[1].assign(25, 0);
    list.Propagate(&ripple, 1, 4);
    EXPECT_EQ(ripple.planes[1][7], 15);
}

// The wave front on the current plane: how far from the centre the outermost non-zero cell
// lies (in cells, the larger of the two distances), and the greatest height within the
// front's outer five cells.
struct Shape {
    int radius = 0;
    int front = 0;
};
Shape Measure(const RippleBufferClass& r)
{
    Shape s;
    auto distance = [](int x, int y) { return std::max(std::abs(x - 50), std::abs(y - 50)); };
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            if (Cell(r, r.planeIndex, x, y) != 0) {
                s.radius = std::max(s.radius, distance(x, y));
            }
        }
    }
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            if (distance(x, y) > s.radius - 5) {
                s.front = std::max(s.front, std::abs(static_cast<int>(Cell(r, r.planeIndex, x, y))));
            }
        }
    }
    return s;
}

TEST_F(RippleTest, TheRingGrowsAndFadesAndTheRippleEndsAfter16Ticks)
{
    RippleListClass list;
    auto* ripple = new RippleBufferClass(400, 300, 100, 100);
    list.AddTail(ripple);
    list.DropAtCentre(ripple);
    std::vector<Shape> life;
    for (int tick = 1; tick < kRippleLife; ++tick) {
        list.Update();
        ASSERT_EQ(list.GetCount(), 1) << "tick " << tick;
        EXPECT_EQ(ripple->planeIndex, tick % 2) << "one propagation a tick";
        EXPECT_TRUE(BorderIsZero(*ripple)) << "tick " << tick;
        life.push_back(Measure(*ripple));
    }
    // The front moves out a cell a tick; once it has left the disc it loses height on
    // every tick (the middle swings up and down meanwhile).
    for (size_t k = 1; k < life.size(); ++k) {
        EXPECT_GE(life[k].radius, life[k - 1].radius) << "tick " << k + 1;
        if (k >= 2) {
            EXPECT_LT(life[k].front, life[k - 1].front) << "tick " << k + 1;
        }
    }
    EXPECT_GT(life.back().radius, life.front().radius + 10);
    EXPECT_LT(life.back().front, life[1].front / 4);
    list.Update();
    EXPECT_EQ(list.GetCount(), 0) << "deleted at clock value 16";
}

TEST_F(RippleTest, SlowClockPropagatesOnlyOnItsSteps)
{
    // Half frame rate 4: rate 2, four frames a step.
    theHalfFrameRate = 4;
    RippleListClass list;
    auto* ripple = new RippleBufferClass(0, 0, 100, 100);
    list.AddTail(ripple);
    list.DropAtCentre(ripple);
    std::vector<int32_t> planes;
    for (int tick = 0; tick < 8; ++tick) {
        list.Update();
        planes.push_back(ripple->planeIndex);
    }
    // q = 4 / 2 = 2: the clock steps every second tick.
    EXPECT_EQ(planes, (std::vector<int32_t>{0, 1, 1, 0, 0, 1, 1, 0}));
}

// A view of the whole screen (or a part) with the map origin at (0, 0), water where the
// given test says.
class TestView : public RippleViewClass {
public:
    TestView(ClipRect rect, bool (*water)(int32_t, int32_t)) : rect_(rect), water_(water) {}
    ClipRect GetViewRect() const override { return rect_; }
    PointClass GetViewOrigin() const override { return {0, 0}; }
    int TestCellFlagAt(int32_t x, int32_t y, int32_t bit) const override
    {
        EXPECT_EQ(bit, kWaterBit);
        return water_(x, y) ? 1 : 0;
    }

private:
    ClipRect rect_;
    bool (*water_)(int32_t, int32_t);
};

void Gradient(test::BackBuffer& buffer)
{
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            buffer.Set(x, y, static_cast<uint8_t>((x + 3 * y) % 251));
        }
    }
}

TEST_F(RippleTest, SlopesPickTheirNeighbours)
{
    // Cell (50, 50) of a ripple at centre (150, 150), screen (150, 150), height 8 over flat
    // water: its own slope points right and down (dx = dy = 1); the cell left of it points
    // left (dx = -1) and the cell above it points up (dy = -1). Rows go top to bottom.
    test::BackBuffer buffer;
    Gradient(buffer);
    RippleListClass list;
    RippleBufferClass ripple(150, 150, 100, 100);
    ripple.planes[0][50 * 100 + 50] = 8;
    const std::vector<uint8_t> before = buffer.Window(0, 0, 640, 480);
    TestView view({0, 0, 640, 480}, [](int32_t, int32_t) { return true; });
    list.DrawRipple(&ripple, view, buffer.Pixels(), buffer.Pitch(), 0);
    std::vector<uint8_t> expected = before;
    expected[149 * 640 + 150] = before[148 * 640 + 150];
    expected[150 * 640 + 149] = before[150 * 640 + 148];
    expected[150 * 640 + 150] = before[151 * 640 + 151];
    EXPECT_TRUE(buffer.Window(0, 0, 640, 480) == expected);
}

TEST_F(RippleTest, LandPixelsAreNeverChanged)
{
    test::BackBuffer buffer;
    Gradient(buffer);
    RippleListClass list;
    auto* ripple = new RippleBufferClass(320, 240, 100, 100);
    list.AddTail(ripple);
    list.DropAtCentre(ripple);
    list.Update();
    list.Update();
    const std::vector<uint8_t> before = buffer.Window(0, 0, 640, 480);
    // Land everywhere: nothing changes.
    list.Draw(TestView({0, 0, 640, 480}, [](int32_t, int32_t) { return false; }), buffer.Pixels(),
              buffer.Pitch());
    EXPECT_TRUE(buffer.Window(0, 0, 640, 480) == before);
    // Water left of x 320 only: the right half stays, the left half wobbles.
    list.Draw(TestView({0, 0, 640, 480}, [](int32_t x, int32_t) { return x < 320; }), buffer.Pixels(),
              buffer.Pitch());
    const std::vector<uint8_t> after = buffer.Window(0, 0, 640, 480);
    int changedLeft = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (after[y * 640 + x] != before[y * 640 + x]) {
                ASSERT_LT(x, 320) << "land pixel " << x << ", " << y << " changed";
                ++changedLeft;
            }
        }
    }
    EXPECT_GT(changedLeft, 100);
}

TEST_F(RippleTest, NothingOutsideTheViewIsReadOrWritten)
{
    // The view covers (300, 200) to (340, 240) of a ripple centred at (320, 240); outside
    // it every pixel is 77, inside none is: a read from outside would bring a 77 in.
    test::BackBuffer buffer(77, 704);
    for (int y = 200; y < 240; ++y) {
        for (int x = 300; x < 340; ++x) {
            buffer.Set(x, y, static_cast<uint8_t>(1 + (x * 7 + y * 3) % 50));
        }
    }
    RippleListClass list;
    auto* ripple = new RippleBufferClass(320, 240, 100, 100);
    list.AddTail(ripple);
    list.DropAtCentre(ripple);
    for (int k = 0; k < 3; ++k) {
        list.Update();
    }
    list.Draw(TestView({300, 200, 40, 40}, [](int32_t, int32_t) { return true; }), buffer.Pixels(),
              buffer.Pitch());
    int outside = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool in = x >= 300 && x < 340 && y >= 200 && y < 240;
            if (in) {
                ASSERT_NE(buffer.At(x, y), 77) << x << ", " << y;
            } else {
                outside += buffer.At(x, y) == 77 ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(buffer.GuardsIntact());
}

TEST_F(RippleTest, RipplesAtTheScreenEdgeStayOnTheScreen)
{
    test::BackBuffer buffer(5, 704);
    RippleListClass list;
    auto* ripple = new RippleBufferClass(630, 470, 100, 100);
    list.AddTail(ripple);
    list.DropAtCentre(ripple);
    list.Update();
    list.Draw(TestView({-50, -50, 2000, 2000}, [](int32_t, int32_t) { return true; }), buffer.Pixels(),
              buffer.Pitch());
    EXPECT_TRUE(buffer.GuardsIntact());
}

} // namespace
