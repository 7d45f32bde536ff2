// The occlusion rectangles of stacked windows: the entries a window's list holds, the edge
// lists the map view builds from them, and the cover test of a cell.
#include "data/WindowDefine.h"
#include "ui/GameWindow.h"
#include "ui/WindowRectList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Checks that a fixed-size list of window rectangles answers cover queries and yields sorted edge
// lists for a view. The table-driven cases go through Fill, which marks entries as used, then call
// Covers or BuildEdges and compare the result; the last test fills an entry from a window instead.
// Right and bottom are inclusive, so a span that starts at 20 and is 240 wide ends at 259.
// BuildEdges also rewrites the entries it clips, so its cases check the rectangles afterwards too.
struct Rect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// A list of 6 entries with `rects` used at indices 0, 1, ...
void Fill(WindowRectListClass& list, const std::vector<Rect>& rects)
{
    // Clearing first leaves the entries past `rects` unused, so only the case's own rectangles
    // take part.
    list.Clear();
    for (size_t i = 0; i < rects.size(); ++i) {
        WindowRectClass* r = list.GetRect(static_cast<int32_t>(i));
        r->used = 1;
        r->left = rects[i].left;
        r->top = rects[i].top;
        r->right = rects[i].right;
        r->bottom = rects[i].bottom;
    }
}

struct CoverCase {
    const char* name;
    std::vector<Rect> entries;
    Rect cell;
    int expected;
};

// The cell spans 10 to 20 on both axes. Each OutByOne case pulls in one side of the entry by a
// single pixel, so a loosened comparison on that side fails in that case.
const CoverCase kCoverCases[] = {
    {"NoEntry", {}, {10, 10, 20, 20}, 0},
    {"Exactly", {{10, 10, 20, 20}}, {10, 10, 20, 20}, 1},
    {"Inside", {{0, 0, 100, 100}}, {10, 10, 20, 20}, 1},
    {"OutByOneLeft", {{11, 10, 20, 20}}, {10, 10, 20, 20}, 0},
    {"OutByOneTop", {{10, 11, 20, 20}}, {10, 10, 20, 20}, 0},
    {"OutByOneRight", {{10, 10, 19, 20}}, {10, 10, 20, 20}, 0},
    {"OutByOneBottom", {{10, 10, 20, 19}}, {10, 10, 20, 20}, 0},
    // Two entries that cover it together do not: one entry must hold the whole cell.
    {"SplitOverTwo", {{10, 10, 15, 20}, {16, 10, 20, 20}}, {10, 10, 20, 20}, 0},
    {"SecondEntryHoldsIt", {{0, 0, 5, 5}, {5, 5, 30, 30}}, {10, 10, 20, 20}, 1},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in place of the
// raw bytes.
void PrintTo(const CoverCase& c, std::ostream* os)
{
    *os << c.name;
}

class Covers : public ::testing::TestWithParam<CoverCase> {};

TEST_P(Covers, OneUsedEntryMustHoldTheWholeRectangle)
{
    const CoverCase& c = GetParam();
    WindowRectListClass list(6);
    Fill(list, c.entries);
    EXPECT_EQ(list.Covers(c.cell.left, c.cell.top, c.cell.right, c.cell.bottom), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Covers, ::testing::ValuesIn(kCoverCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Covers, AFreeEntryCoversNothingWhateverItsCoordinates)
{
    WindowRectListClass list(6);
    // These coordinates would hold the cell, but `used` is left unset, so the flag alone decides
    // the answer.
    WindowRectClass* r = list.GetRect(2);
    r->left = 0;
    r->top = 0;
    r->right = 639;
    r->bottom = 479;
    EXPECT_EQ(list.Covers(10, 10, 20, 20), 0);
}

// The view (100, 50) of 200 x 100: its right edge is 299 and its bottom 149.
struct EdgeCase {
    const char* name;
    std::vector<Rect> entries;
    // Both sides of each overlapping entry after clipping, plus the view's right edge; its left
    // edge is not added by itself, as the case without entries shows.
    std::vector<int32_t> x;
    std::vector<int32_t> y;
    std::vector<Rect> clipped; // the entries afterwards
};

// In TwoEntries the first entry's right side is cut from 400 to 299, so x gathers 250 and 299 from
// it, 150 and 250 from the second and 299 from the view.
const EdgeCase kEdgeCases[] = {
    {"NoEntry", {}, {299}, {149}, {}},
    {"EntryOutsideTheView", {{0, 0, 99, 49}}, {299}, {149}, {{0, 0, 99, 49}}},
    {"EntryJustTouching", {{0, 0, 100, 50}}, {100, 100, 299}, {50, 50, 149}, {{100, 50, 100, 50}}},
    {"EntryInside", {{150, 60, 200, 100}}, {150, 200, 299}, {60, 100, 149}, {{150, 60, 200, 100}}},
    {"EntryClippedOnEverySide", {{0, 0, 639, 479}}, {100, 299, 299}, {50, 149, 149}, {{100, 50, 299, 149}}},
    // Sorted, duplicates kept, the view's edges among them.
    {"TwoEntries",
     {{250, 120, 400, 200}, {150, 60, 250, 100}},
     {150, 250, 250, 299, 299},
     {60, 100, 120, 149, 149},
     {{250, 120, 299, 149}, {150, 60, 250, 100}}},
};

void PrintTo(const EdgeCase& c, std::ostream* os)
{
    *os << c.name;
}

class Edges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(Edges, ClipTheOverlappingEntriesAndSortTheirEdges)
{
    const EdgeCase& c = GetParam();
    WindowRectListClass list(6);
    Fill(list, c.entries);
    // Leftover edges from an earlier build: they must be replaced, not added to.
    list.xEdges = {1, 2, 3};
    list.BuildEdges(100, 50, 200, 100);
    EXPECT_EQ(list.xEdges, c.x);
    EXPECT_EQ(list.yEdges, c.y);
    // Entries keep their indices; only the edge lists are sorted.
    for (size_t i = 0; i < c.clipped.size(); ++i) {
        const WindowRectClass* r = list.GetRect(static_cast<int32_t>(i));
        EXPECT_EQ(r->left, c.clipped[i].left) << i;
        EXPECT_EQ(r->top, c.clipped[i].top) << i;
        EXPECT_EQ(r->right, c.clipped[i].right) << i;
        EXPECT_EQ(r->bottom, c.clipped[i].bottom) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Edges, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowRects, EntriesComeFromTheWindowsAboveAndClearAgain)
{
    WindowDefineClass d;
    d.StartX = 20;
    d.StartY = 60;
    d.XSize = 240;
    d.YSize = 180;
    GameWindowClass above(d);
    WindowRectListClass list(6);
    list.SetFromWindow(above, 1);
    // This pointer is read again after Clear, so the list must reset its entries in place.
    const WindowRectClass* r = list.GetRect(1);
    EXPECT_EQ(r->used, 1);
    EXPECT_EQ(r->left, 20);
    EXPECT_EQ(r->top, 60);
    EXPECT_EQ(r->right, 259);
    EXPECT_EQ(r->bottom, 239);
    EXPECT_EQ(list.GetRect(0)->used, 0);
    list.SetFromWindow(above, 6);
    list.SetFromWindow(above, -1);
    EXPECT_EQ(list.GetCount(), 6) << "an index past the entries changes nothing";
    EXPECT_EQ(list.Covers(20, 60, 259, 239), 1);
    // Fills both edge lists, so that finding them empty after Clear proves something.
    list.BuildEdges(0, 0, 640, 480);
    list.Clear();
    EXPECT_TRUE(list.xEdges.empty());
    EXPECT_TRUE(list.yEdges.empty());
    EXPECT_EQ(r->used, 0);
    EXPECT_EQ(r->left, -1);
    EXPECT_EQ(r->bottom, -1);
}

} // namespace
