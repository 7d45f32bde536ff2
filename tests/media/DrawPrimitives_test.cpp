// Drawing primitives: line stepping, line and rectangle clipping to a map view, bevels,
// circles, skin boxes on generated sets, buffer and surface forms, and the buffer's edges.
#include "DrawHelpers.h"
#include "SpriteHelpers.h"
#include "TextHelpers.h"
#include "data/Surface.h"
#include "media/DrawPrimitives.h"
#include "support/TestDisplay.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace test;
using Points = std::vector<std::pair<int32_t, int32_t>>;

// The pixels that are not `background`, in row-major order.
Points Drawn(const BackBuffer& b, uint8_t background)
{
    // Reads just the 640 x 480 visible pixels through At, so a write into the padding of a wider
    // pitch does not appear here; tests that care about that ask GuardsIntact instead.
    Points out;
    for (int32_t y = 0; y < 480; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            if (b.At(x, y) != background) {
                out.push_back({x, y});
            }
        }
    }
    return out;
}

// The same in the order a line drew them is not kept by the buffer; lines are compared as
// sets of points, sorted by row.
Points Sorted(Points p)
{
    // Orders by row (second) and then by column (first), which is the scan order of Drawn, so the
    // two vectors can be compared directly. Repeated points are kept, so an expected list has to
    // name each point once.
    std::sort(p.begin(), p.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    return p;
}

// --- Lines ---

struct LineCase {
    const char* name;
    // The same coordinates are also drawn into a 64 x 32 buffer, so a new case has to keep x in 0
    // to 63 and y in 0 to 31.
    int32_t x1, y1, x2, y2;
    Points expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineStepping : public ::testing::TestWithParam<LineCase> {};

// Worked by the error rule: an x-major line steps a row only when the error passes |dx|.
const LineCase kLineCases[] = {
    {"XMajorStaysOnRowZero",
     0,
     0,
     10,
     1,
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}}},
    {"YMajorStepsAtOnce",
     0,
     0,
     1,
     10,
     {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {1, 10}}},
    {"OnePoint", 20, 30, 20, 30, {{20, 30}}},
    // Leftwards and up: the row steps once, and the line ends a row short of (4, 3).
    {"XMajorBackwardsEndsARowShort", 10, 5, 4, 3, {{4, 4}, {5, 4}, {6, 4}, {7, 5}, {8, 5}, {9, 5}, {10, 5}}},
    {"YMajorBackwardsEndsOnTheEnd", 3, 10, 1, 4, {{1, 4}, {1, 5}, {1, 6}, {2, 7}, {2, 8}, {2, 9}, {3, 10}}},
    {"Diagonal", 5, 5, 8, 8, {{5, 5}, {6, 6}, {7, 7}, {8, 8}}},
};

// Traced for (10, 5) to (4, 3): |dx| is 6 and each column adds 2 to the error. After three columns
// it is 6, which does not pass 6, so column 7 is still on row 5; the fourth makes 8, the row steps
// to 4 and the error falls to 2. It is back at 6 when column 4 ends the line, so row 3 is not
// reached.
TEST_P(LineStepping, WritesThePointsOfTheErrorRule)
{
    const LineCase& c = GetParam();
    // DrawLine takes no target, so the BackBuffer has to exist before the call: it is what the
    // drawing routines write into.
    BackBuffer buffer(0);
    DrawLine(c.x1, c.y1, c.x2, c.y2, 9);
    EXPECT_EQ(Drawn(buffer, 0), Sorted(c.expected));
}

TEST_P(LineStepping, BufferLinesStepTheSameWay)
{
    const LineCase& c = GetParam();
    std::vector<uint8_t> memory(64 * 32, 0);
    // The routine gets a pitch but no height, so nothing in this call tells it where the memory
    // ends; the case's coordinates have to fit.
    DrawLineInBuffer(c.x1, c.y1, c.x2, c.y2, 9, memory.data(), 64);
    Points drawn;
    for (int32_t y = 0; y < 32; ++y) {
        for (int32_t x = 0; x < 64; ++x) {
            if (memory[y * 64 + x]) {
                drawn.push_back({x, y});
            }
        }
    }
    EXPECT_EQ(drawn, Sorted(c.expected));
}

// The generator turns each case's name into the test's name, so names have to be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, LineStepping, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineRules, TintShadeAndCycleUseTheTables)
{
    HandTables tables; // translucency[a][b] = a + 2 b, light[r][d] = d + r
    BackBuffer buffer(0);
    // The colour is the base plus the pixel's step along the line modulo the cycle: steps 0 to 5
    // with a cycle of 3 give 20, 21, 22 and again 20, 21, 22.
    DrawLineCycled(0, 0, 5, 0, 20, 3);
    EXPECT_EQ(buffer.Window(0, 0, 6, 1), (std::vector<uint8_t>{20, 21, 22, 20, 21, 22}));
    // The destination is 0, so translucency[30][0] gives 30 itself. With the indices swapped the
    // first pixel would be 0 + 2 x 30 = 60, so this also pins the index order.
    DrawLineTintCycled(0, 1, 3, 1, 30, 2);
    EXPECT_EQ(buffer.Window(0, 1, 4, 1), (std::vector<uint8_t>{30, 31, 30, 31}));
    DrawLineCycled(0, 2, 2, 2, 40, 0); // a cycle below 1 counts as 1
    EXPECT_EQ(buffer.Window(0, 2, 3, 1), (std::vector<uint8_t>{40, 40, 40}));
    // d = translucency[light[row][d]][colour] = (d + row) + 2 colour; the row kept to 0 .. 31.
    DrawLineShaded(0, 3, 0, 3, 10, 3);
    // Row 40 is held at 31, giving (0 + 31) + 2 x 10 = 51; the next call's row -5 is held at 0,
    // giving 20. Unclamped, these rows would index outside the light table.
    DrawLineShaded(1, 3, 1, 3, 10, 40);
    DrawLineShaded(2, 3, 2, 3, 10, -5);
    EXPECT_EQ(buffer.Window(0, 3, 3, 1), (std::vector<uint8_t>{23, 51, 20}));
    // d = translucency[colour][d] = colour + 2 d over a destination of 1.
    buffer.Set(0, 4, 1);
    buffer.Set(0, 5, 1);
    DrawLineTinted(0, 4, 0, 4, 7);
    // The horizontal form takes two columns and then the row, the vertical one a column and then
    // two rows. This call therefore touches (0, 5), set to 1 above, while the next touches (1, 5),
    // still 0, and gives 7 + 2 x 0 = 7.
    DrawHLineTinted(0, 0, 5, 7);
    DrawVLineTinted(1, 5, 5, 7);
    EXPECT_EQ(buffer.At(0, 4), 9);
    EXPECT_EQ(buffer.At(0, 5), 9);
    EXPECT_EQ(buffer.At(1, 5), 7);
}

// --- Clipping to a view ---

struct ClipPointCase {
    const char* name;
    // One end of a line and the line's direction; the clip slides the end along (dx, dy) until it
    // meets an edge of the view.
    int32_t x, y, dx, dy;
    PointClass point;
    int32_t inView;
};

void PrintTo(const ClipPointCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineClip : public ::testing::TestWithParam<ClipPointCase> {};

// The view (0, 0, 100, 100): edges 0 and 99 included; divisions truncate toward zero.
const ClipPointCase kClipPointCases[] = {
    {"InsideUnchanged", 50, 50, 3, 4, {50, 50}, 1},
    {"CornerOntoTheTop", -10, -20, 20, 40, {0, 0}, 1},
    {"LeftOntoTheLeftEdge", -10, 50, 20, 10, {0, 55}, 1},
    {"VerticalOutside", -10, 150, 0, 5, {-10, 150}, 0},
    {"VerticalClampedDown", 50, -30, 0, 5, {50, 0}, 1},
    {"VerticalClampedUp", 50, 130, 0, -5, {50, 99}, 1},
    {"HorizontalClamped", -30, 20, 5, 0, {0, 20}, 1},
    {"HorizontalClampedRight", 130, 20, -5, 0, {99, 20}, 1},
    {"HorizontalOutside", 30, -1, 5, 0, {30, -1}, 0},
    {"AboveMissing", 90, -10, 10, 1, {190, 0}, 0},
    // 50 + (99 - 110) x 1 / -2 = 50 + 5 (5.5 truncated).
    {"BelowTruncates", 50, 110, 1, -2, {55, 99}, 1},
    {"RightOntoTheRightEdge", 120, 50, -4, 2, {99, 60}, 1},
    // The top edge is missed (x' = -10), the left one is met at 19.
    {"CornerOntoTheLeft", -10, -1, 1, 2, {0, 19}, 1},
    {"CornerMissingBoth", -10, -10, 1, -1, {-10, -10}, 0},
    {"StillInside", 0, 99, 0, 0, {0, 99}, 1},
    {"StillOutside", 100, 0, 0, 0, {100, 0}, 0},
};

// Traced for RightOntoTheRightEdge: x = 120 lies past 99, so y becomes 50 + (99 - 120) x 2 / -4 =
// 50 + 10, the 10.5 being truncated. The multiplication has to come before the division or the
// fraction is lost too early.
TEST_P(LineClip, MovesTheEndOntoTheView)
{
    const ClipPointCase& c = GetParam();
    const MapWindowView view{{0, 0, 100, 100}, {0, 0}};
    const LineClipClass r = ClipLineToView(view, c.x, c.y, c.dx, c.dy);
    EXPECT_EQ(r.inView, c.inView);
    // An end that misses the view may come back either untouched or moved to the listed point.
    // AboveMissing slides to 90 + 10 x 10 / 1 = 190 on row 0, which is still outside.
    if (c.inView || r.point != PointClass{c.x, c.y}) {
        EXPECT_EQ(r.point, c.point);
    }
    // The same against a rectangle elsewhere, everything moved along.
    const LineClipClass moved = ClipLineToRect(30, -40, 100, 100, c.x + 30, c.y - 40, c.dx, c.dy);
    EXPECT_EQ(moved.inView, c.inView);
    if (c.inView) {
        // Moving the rectangle must not change the rounding. For BelowTruncates the bottom edge is
        // now -40 + 99 = 59 and the end (80, 70), so x = 80 + (59 - 70) x 1 / -2 = 85, which is 55
        // + 30.
        EXPECT_EQ(moved.point, (PointClass{c.point.x + 30, c.point.y - 40}));
    }
}

INSTANTIATE_TEST_SUITE_P(Regions, LineClip, ::testing::ValuesIn(kClipPointCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewLines, NeedAnEndInsideAndStopAtTheViewsEdge)
{
    // View at (10, 20), 100 x 80, showing the map from (5, 5).
    const MapWindowView view{{10, 20, 100, 80}, {5, 5}};
    {
        // Both ends outside, the line crossing the view: nothing.
        BackBuffer buffer(0);
        DrawViewLine(view, -100, 50, 400, 50, 9);
        EXPECT_EQ(buffer.CountNot(0), 0);
    }
    {
        // From map (50, 50) (screen (55, 65)) to beyond the right edge: to column 109.
        BackBuffer buffer(0);
        // Screen = map - map origin + view origin, so x is 50 - 5 + 10 = 55 and y is 50 - 5 + 20 =
        // 65. The view's last column is 10 + 100 - 1 = 109.
        DrawViewLine(view, 50, 50, 400, 50, 9);
        EXPECT_EQ(buffer.At(55, 65), 9);
        EXPECT_EQ(buffer.At(109, 65), 9);
        EXPECT_EQ(buffer.At(110, 65), 0);
        EXPECT_EQ(buffer.At(54, 65), 0);
        EXPECT_EQ(buffer.CountNot(0), 109 - 55 + 1);
    }
    {
        // The surface form tries both ends whether or not one lies inside.
        SurfaceClass surface(640, 480);
        // This is the line that drew nothing above. Here the left end is moved to column 10 and
        // the right end to 109, so the two forms must not be exchanged for one another.
        DrawSurfaceViewLine(view, -100, 50, 400, 50, 9, &surface);
        EXPECT_EQ(surface.bytes[65 * 640 + 10], 9);
        EXPECT_EQ(surface.bytes[65 * 640 + 109], 9);
        EXPECT_EQ(surface.bytes[65 * 640 + 9], 0);
    }
    {
        BackBuffer buffer(0);
        DrawScreenLine(320, 240, 1000, 240, 9);
        EXPECT_EQ(buffer.At(639, 240), 9);
        // Lies wholly above the screen and adds nothing, so the count stays at the 320 pixels of
        // columns 320 to 639 from the line before.
        DrawScreenLine(-10, -10, 700, -10, 9);
        EXPECT_EQ(buffer.CountNot(0), 320);
    }
}

TEST(ViewRects, AreCutAtTheViewsEdges)
{
    const MapWindowView view{{10, 20, 100, 80}, {5, 5}};
    struct Case {
        const char* name;
        int32_t x, y, width, height;
        // In screen coordinates, while x, y, width and height of the case are in map coordinates.
        ClipRect expected; // width 0: nothing
    };
    const Case kCases[] = {
        // Map (0, 0) is screen (5, 15): moved in to (10, 20), 5 and 5 less.
        {"CutAtTheTopLeft", 0, 0, 30, 30, {10, 20, 25, 25}},
        {"Inside", 20, 20, 4, 3, {25, 35, 4, 3}},
        {"CutAtTheBottomRight", 100, 80, 50, 50, {105, 95, 5, 5}},
        {"EndingOnTheLeftEdge", -5, 20, 10, 5, {}},
        {"StartingOnTheRightEdge", 105, 20, 10, 5, {}},
        {"Above", 20, -20, 5, 10, {}},
        {"EmptyWidth", 20, 20, 0, 5, {}},
    };
    for (const Case& c : kCases) {
        BackBuffer buffer(0);
        // Map (100, 80) is screen (105, 95), and the view ends before column 110 and row 100,
        // which leaves 5 x 5. Map column -5 is screen 0, so a width of 10 ends at column 9, one
        // short of the view; map 105 is screen 110, the first column past it.
        FillViewRect(view, c.x, c.y, c.width, c.height, 9);
        // An empty expectation gives an area of 0, so the same count check covers the cases that
        // draw nothing. For the others, the count and two opposite corners fix size and place.
        const int32_t area = c.expected.width * c.expected.height;
        EXPECT_EQ(buffer.CountNot(0), area) << c.name;
        if (area) {
            EXPECT_EQ(buffer.At(c.expected.x, c.expected.y), 9) << c.name;
            EXPECT_EQ(buffer.At(c.expected.x + c.expected.width - 1, c.expected.y + c.expected.height - 1), 9)
                << c.name;
        }
    }
    {
        // Axis lines order their ends.
        BackBuffer buffer(0);
        DrawViewHLine(view, 40, 20, 30, 9);
        // Map columns 20 to 40 are screen 25 to 45 with both ends drawn, hence 21 pixels and not
        // 20.
        EXPECT_EQ(buffer.CountNot(0), 21);
        EXPECT_EQ(buffer.At(25, 45), 9);
    }
    {
        // A frame is four axis lines: the left and top ones are cut at the view, the right
        // and bottom ones (map 200, screen 205 and 215) lie outside it.
        BackBuffer buffer(0);
        DrawViewRectFrame(view, 10, 20, 200, 200, 7);
        EXPECT_EQ(buffer.At(15, 35), 7);
        EXPECT_EQ(buffer.At(109, 35), 7);
        EXPECT_EQ(buffer.At(15, 99), 7);
        EXPECT_EQ(buffer.At(110, 35), 0);
        // The top edge counts columns 15 to 109. The left edge adds rows 36 to 99, because its
        // corner at row 35 is already part of the top edge.
        EXPECT_EQ(buffer.CountNot(0), (109 - 15 + 1) + (99 - 35));
    }
}

TEST(ViewTint, TintAndRemapGoThroughTheTables)
{
    HandTables tables;
    const MapWindowView view{{0, 0, 10, 10}, {0, 0}};
    BackBuffer buffer(3);
    // The 5 x 5 rectangle is cut to columns and rows 8 and 9, so (10, 10) keeps its 3. The colour
    // is the first table index; swapped, the result would be 3 + 2 x 1 = 5 instead of 7.
    TintViewRect(view, 8, 8, 5, 5, 1); // 1 + 2 x 3
    // Starting at -2 with a size of 3, the rectangle reaches just column 0 and row 0, so (1, 1)
    // stays as it was.
    RemapViewRect(view, -2, -2, 3, 3); // 255 - 3
    EXPECT_EQ(buffer.At(9, 9), 7);
    EXPECT_EQ(buffer.At(10, 10), 3);
    EXPECT_EQ(buffer.At(0, 0), 252);
    EXPECT_EQ(buffer.At(1, 1), 3);
}

TEST(ViewOffsets, TellWhetherABufferOffsetLiesInTheView)
{
    const MapWindowView view{{10, 20, 100, 80}, {0, 0}};
    // An offset is row x pitch + column. The view takes rows 20 to 99 and columns 10 to 109, and
    // the checks step one column or one row across those limits.
    EXPECT_EQ(IsOffsetInView(view, 20 * 640 + 10, 640), 1);
    EXPECT_EQ(IsOffsetInView(view, 20 * 640 + 9, 640), 0);
    EXPECT_EQ(IsOffsetInView(view, 99 * 640 + 109, 640), 1);
    EXPECT_EQ(IsOffsetInView(view, 99 * 640 + 110, 640), 0);
    EXPECT_EQ(IsOffsetInView(view, 100 * 640 + 10, 640), 0);
    EXPECT_EQ(IsOffsetInView(view, -5, 640), 0);
    // A view wider than the pitch: its rows overlap, and any of them counts.
    const MapWindowView wide{{0, 0, 700, 2}, {0, 0}};
    EXPECT_EQ(IsOffsetInView(wide, 650, 640), 1);
    // Dividing by the pitch would put 1300 in row 2, below the view. It is also column 660 of row
    // 1, whose span runs from 640 to 1339, and so it counts; 1400 lies past that span.
    EXPECT_EQ(IsOffsetInView(wide, 1300, 640), 1);
    EXPECT_EQ(IsOffsetInView(wide, 1400, 640), 0);
}

// --- Rectangles, frames and circles ---

TEST(Rects, FillsOfNoWidthOrHeightWriteNothing)
{
    BackBuffer buffer(0);
    FillScreenRect(10, 10, 0, 5, 9);
    FillScreenRect(10, 10, 5, 0, 9);
    FillScreenRect(10, 10, -5, 5, 9);
    // No hand-made tables are installed in this test. None are needed, because these two calls
    // must not write a pixel.
    TintScreenRect(10, 10, 0, 5, 9);
    RemapScreenRect(10, 10, 5, 0);
    EXPECT_EQ(buffer.CountNot(0), 0);
    FillScreenRect(10, 10, 3, 2, 9);
    EXPECT_EQ(buffer.CountNot(0), 6);
    DrawRectFrame(20, 20, 23, 22, 4);
    // The frame's corners are inclusive: columns 20 to 23 and rows 20 to 22 make 12 pixels, less
    // the 2 inside, which leaves 10.
    EXPECT_EQ(buffer.CountNot(0), 6 + 10);
    EXPECT_EQ(buffer.At(23, 22), 4);
    EXPECT_EQ(buffer.At(21, 21), 0);
}

TEST(Rects, BevelLeavesItsCornerSquaresAlone)
{
    BackBuffer buffer(0);
    // Both corners are inclusive, so the box is 10 x 10 with edges three pixels thick. From the
    // outside in, the top and left edges use colours 1, 2, 1 and the bottom and right ones 4, 3,
    // 1.
    DrawBevelFrame(100, 100, 109, 109, 1, 2, 3, 4);
    const std::vector<std::string> expected = {
        "...1111...", "...2222...", "...1111...", "121....134", "121....134",
        "121....134", "121....134", "...1111...", "...3333...", "...4444...",
    };
    for (int32_t y = 0; y < 10; ++y) {
        std::string row;
        for (int32_t x = 0; x < 10; ++x) {
            const uint8_t p = buffer.At(100 + x, 100 + y);
            // One character per pixel, so the colours drawn here have to stay in 1 to 9 and the
            // background has to be 0.
            row += p ? static_cast<char>('0' + p) : '.';
        }
        EXPECT_EQ(row, expected[y]) << "row " << y;
    }
}

TEST(Circles, RadiusZeroDrawsNothingAndTheExtremesLieAtRadiusLessOne)
{
    struct Case {
        int32_t radius;
        std::vector<std::string> picture; // centred, 2 r + 1 square
    };
    const Case kCases[] = {
        {0, {"."}},
        {1, {"...", ".#.", "..."}},
        {2, {".....", ".###.", ".#.#.", ".###.", "....."}},
        {5,
         {"...........", "...#####...", "..#.....#..", ".#.......#.", ".#.......#.", ".#.......#.",
          ".#.......#.", ".#.......#.", "..#.....#..", "...#####...", "..........."}},
    };
    for (const Case& c : kCases) {
        BackBuffer buffer(0);
        DrawCircle(200, 200, c.radius, 9);
        std::string expected;
        for (const std::string& row : c.picture) {
            expected += row + "\n";
        }
        EXPECT_EQ(Picture(buffer, 200 - c.radius, 200 - c.radius, 2 * c.radius + 1, 2 * c.radius + 1, 0),
                  expected)
            << "radius " << c.radius;
        // The picture covers just the square around the circle. Comparing the number of pixels
        // drawn on the whole screen with the number of '#' shows that nothing landed outside it.
        EXPECT_EQ(Drawn(buffer, 0).size(),
                  static_cast<size_t>(std::count(expected.begin(), expected.end(), '#')));
    }
    BackBuffer buffer(0);
    DrawCircle(10, 10, -3, 9);
    EXPECT_EQ(buffer.CountNot(0), 0);
}

// --- Buffer primitives ---

TEST(BufferPrimitives, PixelsAndSpansStayInTheBuffer)
{
    std::vector<uint8_t> pie(46 * 35, 0);
    // Without a column check, x = 46 on row 0 would land on the first byte of row 1. That is still
    // inside the memory, which is why the whole buffer is counted and not just the row.
    PlotBufferPixel(46, 0, 9, pie.data(), 46, 35);
    PlotBufferPixel(0, -1, 9, pie.data(), 46, 35);
    PlotBufferPixel(-1, 3, 9, pie.data(), 46, 35);
    PlotBufferPixel(3, 35, 9, pie.data(), 46, 35);
    EXPECT_EQ(std::count(pie.begin(), pie.end(), 9), 0);
    PlotBufferPixel(45, 34, 9, pie.data(), 46, 35);
    EXPECT_EQ(pie[34 * 46 + 45], 9);
    // Both ends are inclusive and the span is cut to columns 0 to 45, which are the 46 pixels
    // counted next.
    FillBufferSpan(-5, 100, 10, 7, pie.data(), 46, 35);
    EXPECT_EQ(std::count(pie.begin() + 10 * 46, pie.begin() + 11 * 46, 7), 46);
    FillBufferSpan(46, 60, 11, 7, pie.data(), 46, 35);
    FillBufferSpan(-9, -1, 11, 7, pie.data(), 46, 35);
    FillBufferSpan(0, 10, 35, 7, pie.data(), 46, 35);
    FillBufferSpan(0, 10, -1, 7, pie.data(), 46, 35);
    // The total still equals the one full row, so the spans wholly right or left of the buffer and
    // those on rows 35 and -1 wrote nothing.
    EXPECT_EQ(std::count(pie.begin(), pie.end(), 7), 46);
}

TEST(BufferPrimitives, EllipsesStretchTheCircleAcross)
{
    // Radius 5: the circle's points with every horizontal offset times 120 / 100.
    std::vector<uint8_t> pie(46 * 35, 0);
    DrawEllipseInBuffer(23, 17, 5, 9, pie.data(), 46, 35);
    // A set, because mirroring an offset of 0 gives the same point twice.
    std::set<std::pair<int32_t, int32_t>> expected;
    for (int32_t y : {0, 1, 2}) {
        for (int32_t s : {-1, 1}) {
            for (int32_t t : {-1, 1}) {
                // The stretch is integer arithmetic: 4 x 120 / 100 is 4, 3 gives 3, 2 gives 2 and
                // 1 gives 1. At this radius the expected points therefore coincide with those of
                // the plain circle.
                expected.insert({23 + s * (4 * 120 / 100), 17 + t * y});
                expected.insert({23 + s * (y * 120 / 100), 17 + t * 4});
            }
        }
    }
    for (int32_t s : {-1, 1}) {
        for (int32_t t : {-1, 1}) {
            expected.insert({23 + s * (3 * 120 / 100), 17 + t * 3});
        }
    }
    std::set<std::pair<int32_t, int32_t>> drawn;
    for (int32_t y = 0; y < 35; ++y) {
        for (int32_t x = 0; x < 46; ++x) {
            if (pie[y * 46 + x]) {
                drawn.insert({x, y});
            }
        }
    }
    EXPECT_EQ(drawn, expected);
    // Filled, and cut to the buffer wherever its centre lies.
    std::vector<uint8_t> memory(8 + 46 * 35 + 8, 0xA5);
    uint8_t* inner = memory.data() + 8;
    std::fill(inner, inner + 46 * 35, 0);
    // With a radius of 30 and its centre on a corner pixel, the shape reaches past two edges of
    // the buffer; the next call does the same at the opposite corner.
    FillEllipseInBuffer(0, 0, 30, 9, inner, 46, 35);
    FillEllipseInBuffer(45, 34, 30, 9, inner, 46, 35);
    EXPECT_EQ(memory[7], 0xA5);
    EXPECT_EQ(memory[8 + 46 * 35], 0xA5);
    // Colour 4 differs from the 9 of the large fills, so the checks below see this ellipse even
    // where they have already painted.
    FillEllipseInBuffer(23, 17, 5, 4, inner, 46, 35);
    EXPECT_EQ(inner[17 * 46 + 23], 4);
    EXPECT_EQ(inner[17 * 46 + 23 + 4], 4);
}

// --- Surfaces ---

TEST(SurfacePrimitives, DrawIntoTheSurfaceCutToItsSize)
{
    SurfaceClass surface(50, 40);
    // Cut to columns 45 to 49 and rows 35 to 39, which is 25 pixels.
    FillSurfaceRect(45, 35, 20, 20, 9, &surface);
    EXPECT_EQ(std::count(surface.bytes.begin(), surface.bytes.end(), 9), 25);
    DrawSurfaceRectFrameTwoColour(0, 0, 9, 9, 1, 2, &surface);
    EXPECT_EQ(surface.bytes[0], 1);
    EXPECT_EQ(surface.bytes[9 * 50 + 9], 2);
    EXPECT_EQ(surface.bytes[9 * 50 + 0], 1) << "the left edge is drawn last in the first colour";
    PutSurfacePixel(-1, 0, 5, &surface);
    PutSurfacePixel(50, 0, 5, &surface);
    DrawSurfaceHLine(40, 70, 20, 5, &surface);
    DrawSurfaceVLine(20, 30, 100, 5, &surface);
    // The horizontal line keeps columns 40 to 49 and the vertical one rows 30 to 39, ten pixels
    // each. This has to be counted before the next line, which runs along row 39 and overwrites
    // the vertical line's pixel at (20, 39).
    EXPECT_EQ(std::count(surface.bytes.begin(), surface.bytes.end(), 5), 10 + 10);
    DrawLineOnSurface(0, 39, 200, 39, 6, &surface);
    EXPECT_EQ(std::count(surface.bytes.begin(), surface.bytes.end(), 6), 50);
    const MapWindowView view{{10, 10, 20, 20}, {0, 0}};
    FillSurfaceViewRect(view, 0, 0, 100, 100, 3, &surface);
    // The view's 20 x 20 pixels. The frame drawn next replaces 8 of them, the outline of a 3 x 3
    // square, so the count has to come first.
    EXPECT_EQ(std::count(surface.bytes.begin(), surface.bytes.end(), 3), 400);
    DrawSurfaceViewRectFrame(view, 12, 12, 14, 14, 4, &surface);
    EXPECT_EQ(std::count(surface.bytes.begin(), surface.bytes.end(), 4), 8);
    FillSurfaceRect(0, 0, 10, 10, 9, nullptr); // no surface: nothing
}

// --- Skin boxes ---

std::string SkinPicture(const BackBuffer& b, int32_t x, int32_t y, int32_t width, int32_t height)
{
    std::string out;
    for (int32_t r = 0; r < height; ++r) {
        for (int32_t c = 0; c < width; ++c) {
            const uint8_t p = b.At(x + c, y + r);
            // Background, the two inside colours 25 and 16, and otherwise the piece's own value as
            // a digit, so a picture shows which piece painted each pixel.
            out += p == 0 ? '.' : p == 25 ? 'F' : p == 16 ? 'S' : static_cast<char>('0' + p);
        }
        out += '\n';
    }
    return out;
}

TEST(SkinBoxes, CornersAndStripsGoWhereTheLayoutPutsThem)
{
    auto set = SetOf(SkinSource(20));
    // The object is given a raw pointer to the set, so `set` is declared first and outlives it.
    SpriteObjectClass skin(set.get(), 0, 0);
    BackBuffer buffer(0);
    // 12 x 9 at (2, 2): corners 3 x 3; strips 6 across (between the corners) and 3 down.
    DrawSkinBorder(2, 2, 12, 9, 0, &skin);
    // The picture starts one pixel above and to the left of the box, so a piece drawn too far out
    // would show in the blank margin. The 20-pixel strips are cut to 6 and 3.
    EXPECT_EQ(SkinPicture(buffer, 1, 1, 15, 11), "...............\n"
                                                 ".111555555222..\n"
                                                 ".111555555222..\n"
                                                 ".111......222..\n"
                                                 ".66........88..\n"
                                                 ".66........88..\n"
                                                 ".66........88..\n"
                                                 ".333......444..\n"
                                                 ".333777777444..\n"
                                                 ".333777777444..\n"
                                                 "...............\n");
}

TEST(SkinBoxes, TheInsideFillReachesIntoTheStrips)
{
    auto set = SetOf(SkinSource(20));
    SpriteObjectClass skin(set.get(), 0, 0);
    struct Case {
        int32_t style;
        uint8_t colour;
    };
    for (const Case& c : {Case{1, 16}, Case{0, 25}, Case{2, 25}}) {
        BackBuffer buffer(0);
        // The inside is painted over the border: (3, 3) shows the corner's 1 when the border is
        // drawn alone and the fill colour here. Drawing the two in the other order would break
        // these checks.
        DrawSkinBoxStyled(2, 2, 12, 9, 0, &skin, c.style);
        // The inside: from (x + 2 - 1, y + 2 - 1), (12 - 2) - 2 + 3 = 11 wide and
        // (9 - 2) - 2 + 2 = 7 high.
        EXPECT_EQ(buffer.At(3, 3), c.colour) << c.style;
        EXPECT_EQ(buffer.At(13, 9), c.colour) << c.style;
        EXPECT_EQ(buffer.At(14, 9), 0) << c.style;
        EXPECT_EQ(buffer.At(10, 10), 7) << "the bottom strip's last row";
        EXPECT_EQ(buffer.At(13, 10), 4) << "the bottom-right corner";
        EXPECT_EQ(buffer.At(2, 3), 1) << "the top-left corner's left column";
    }
    BackBuffer buffer(0);
    DrawSkinBox(2, 2, 12, 9, 0, &skin);
    // The form without a style fills like style 0; (8, 6) lies clear of the border pieces.
    EXPECT_EQ(buffer.At(8, 6), 25);
}

TEST(SkinBoxes, ShortStripsAreCutToTheirLengthAndMissingPiecesDrawNothing)
{
    auto set = SetOf(SkinSource(4));
    SpriteObjectClass skin(set.get(), 0, 0);
    BackBuffer buffer(0, 704);
    // The space between the corners is 16 - 6 = 10 across and 12 - 6 = 6 down, but the strips are
    // just 4 long. They are neither repeated nor stretched, so the rest keeps the background.
    DrawSkinBorder(2, 2, 16, 12, 0, &skin);
    EXPECT_EQ(SkinPicture(buffer, 1, 1, 19, 14), "...................\n"
                                                 ".1115555......222..\n"
                                                 ".1115555......222..\n"
                                                 ".111..........222..\n"
                                                 ".66............88..\n"
                                                 ".66............88..\n"
                                                 ".66............88..\n"
                                                 ".66............88..\n"
                                                 "...................\n"
                                                 "...................\n"
                                                 ".333..........444..\n"
                                                 ".3337777......444..\n"
                                                 ".3337777......444..\n"
                                                 "...................\n");
    // A row the set lacks, and an object without a set: no piece at all.
    const int32_t drawn = buffer.CountNot(0);
    DrawSkinBorder(100, 100, 600, 400, 3, &skin);
    SpriteObjectClass bare(nullptr, 0, 0);
    DrawSkinBorder(100, 100, 600, 400, 0, &bare);
    DrawSkinBorder(100, 100, 600, 400, 0, nullptr);
    EXPECT_EQ(buffer.CountNot(0), drawn);
    // Long edges of short strips near the buffer's corner: the copies stop at the strip.
    DrawSkinBox(630, 470, 600, 400, 0, &skin);
    EXPECT_TRUE(buffer.GuardsIntact());
}

// --- Arithmetic ---

TEST(Arithmetic, LerpRoundAndSwap)
{
    EXPECT_EQ(LerpPoint(0, 0, 10, 20, 1, 2), (PointClass{5, 10}));
    // -7 x 1 / 2 is -3.5, and integer division drops the fraction towards zero.
    EXPECT_EQ(LerpPoint(0, 0, -7, 7, 1, 2), (PointClass{-3, 3})) << "truncated toward zero";
    EXPECT_EQ(LerpPoint(4, 5, 10, 10, 3, 0), (PointClass{4, 5})) << "no division by zero";
    struct Case {
        float v;
        int32_t r;
    };
    // The expected values are those of adding 0.5 and then truncating toward zero: -1.6 becomes
    // -1.1 and then -1, and -0.6 becomes -0.1 and then 0. std::round would give -2 and -1, so it
    // cannot stand in here.
    for (const Case& c :
         {Case{2.5f, 3}, Case{2.4f, 2}, Case{-0.4f, 0}, Case{-0.6f, 0}, Case{-1.6f, -1}, Case{0.f, 0}}) {
        EXPECT_EQ(RoundToInt(c.v), c.r) << c.v;
    }
    int32_t a = 1;
    int32_t b = 2;
    SwapInts(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

// --- Edges ---

TEST(PrimitiveBounds, NothingIsWrittenOutsideTheBackBuffer)
{
    HandTables tables;
    auto set = SetOf(SkinSource(20));
    SpriteObjectClass skin(set.get(), 0, 0);
    BackBuffer buffer(0, 704);
    // The view is larger than the screen on all four sides, columns -50 to 749 and rows -50 to
    // 649, so clipping to the view alone would not keep a draw inside the buffer.
    const MapWindowView wild{{-50, -50, 800, 700}, {-1000, -1000}};
    // Lines are walked pixel by pixel, so their lengths stay moderate here.
    for (int32_t k : {-100000, -1, 0, 479, 480, 639, 640, 100000}) {
        DrawLine(-k / 2, 5, k / 2, 470, 9);
        DrawLine(5, k / 2, 630, -k / 2, 9);
        DrawLineTintCycled(0, 0, k / 2, k / 3, 9, 4);
        DrawCircle(k, 240, 50, 9);
        DrawScreenLine(-k, -k, k, k, 9);
        DrawViewLine(wild, 0, 0, 2000, 1500, 9);
    }
    for (int32_t k : {-100000, 0, 640, 100000, INT32_MAX, INT32_MIN}) {
        // Negating INT32_MIN overflows, which is undefined for a signed integer, so INT32_MAX
        // takes its place.
        const int32_t minus = k == INT32_MIN ? INT32_MAX : -k;
        PutPixel(k, k, 9);
        DrawHLine(minus, k, k, 9);
        DrawVLine(k, minus, k, 9);
        FillScreenRect(k, k, 700, 500, 9);
        FillScreenRect(-10, -10, k, k, 9);
        TintScreenRect(600, 400, 100, 100, 9);
        RemapScreenRect(-5, -5, 20, 20);
        DrawRectFrame(minus, minus, k, k, 9);
        DrawBevelFrame(-3, -3, 650, 490, 1, 2, 3, 4);
        DrawCircle(635, 475, 30, 9);
        FillViewRect(wild, -5000, -5000, 10000, 10000, 9);
        DrawViewRectFrameTinted(wild, minus / 2, minus / 2, k / 2, k / 2, 9);
        // For a positive k these corners come in reverse order, while the frame from `minus` to k
        // above has them in order; a negative k exchanges the two.
        DrawBevelFrame(k, k, minus, minus, 1, 2, 3, 4);
        DrawTextFrame(k, k, 100, 20, "AB");
        DrawSkinBox(k, k, 600, 400, 0, &skin);
        DrawSkinBox(0, 0, k, k, 0, &skin);
        // With k = INT32_MAX the distance from the map origin to the line's far end does not fit
        // in 32 bits, so the conversion to screen coordinates is tried at its limits as well.
        DrawViewLine(MapWindowView{{0, 0, 640, 480}, {k, minus}}, k, k, minus, minus, 9);
    }
    EXPECT_TRUE(buffer.GuardsIntact());
    // Guards that are intact would also pass if nothing had been drawn at all, so this shows that
    // the calls did write.
    EXPECT_GT(buffer.CountNot(0), 0);
}

} // namespace
