// The list box: its rows, removing and the Delete key, the coloured headings, the scroll
// bar's geometry, paging and dragging; the scenario list box.
#include "UiTestEnv.h"
#include "data/MissionTable.h"
#include "platform/App.h"
#include "platform/Text.h"
#include "support/Window.h"
#include "ui/ListBox.h"
#include "ui/TextButton.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using test::MouseInput;

// Rows at (100, 100) of 120 x 20 with the scroll bar at (230, 100), 14 x h.
struct Box {
    Box(int16_t rows, int16_t visible, int32_t barHeight = 140)
        : list(100, 100, 120, 20, 230, 100, 14, barHeight, visible)
    {
        for (int16_t i = 0; i < rows; ++i) {
            list.AddString("row" + std::to_string(i));
        }
    }
    // The captions of the rows, each with its id and y, "row3@1:120".
    std::string Rows() const
    {
        std::string out;
        for (int16_t i = 0; i < list.GetRowCount(); ++i) {
            const TextButtonClass* r = list.GetRow(i);
            out += (out.empty() ? "" : " ") + r->caption + "@" + std::to_string(r->id) + ":" +
                   std::to_string(r->y);
        }
        return out;
    }
    ListBoxClass list;
};

void ClickAt(ListBoxClass& list, int32_t x, int32_t y)
{
    MouseInput::Set(x, y, true);
    list.Update();
    MouseInput::Set(x, y);
    list.Update();
}

TEST(ListBox, RowsAreAddedOnceUnderTheLast)
{
    Box box(3, 5);
    box.list.AddString("row1");
    EXPECT_EQ(box.list.GetRowCount(), 3) << "an equal caption adds nothing";
    EXPECT_EQ(box.list.scrollBar->count, 3);
    EXPECT_EQ(box.Rows(), "row0@0:100 row1@1:120 row2@2:140");
    box.list.RemoveAt(2);
    box.list.AddString("new");
    EXPECT_EQ(box.Rows(), "row0@0:100 row1@1:120 new@2:140") << "directly under the new last row";
    EXPECT_EQ(box.list.GetRow(2)->value, 2);
}

struct RemoveCase {
    const char* name;
    int16_t rows;
    int16_t visible;
    int16_t top;
    int16_t index;
    int16_t topAfter;
    const char* after;
};

const RemoveCase kRemoveCases[] = {
    // With 6 rows, 5 visible and the top row 1, removing row 3 brings the top back to 0 and
    // moves every row down by one row again.
    {"TopComesBack", 6, 5, 1, 3, 0, "row0@0:100 row1@1:120 row2@2:140 row4@3:160 row5@4:180"},
    {"TopStaysInRange", 8, 3, 2, 0, 2,
     "row1@0:60 row2@1:80 row3@2:100 row4@3:120 row5@4:140 row6@5:160 row7@6:180"},
    {"LastOfAScrolledList", 6, 3, 3, 5, 2, "row0@0:60 row1@1:80 row2@2:100 row3@3:120 row4@4:140"},
    {"IndexPastTheRows", 3, 5, 0, 3, 0, "row0@0:100 row1@1:120 row2@2:140"},
    {"NegativeIndex", 3, 5, 0, -1, 0, "row0@0:100 row1@1:120 row2@2:140"},
    {"TheOnlyRow", 1, 5, 0, 0, 0, ""},
};

void PrintTo(const RemoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class RemoveAt : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveAt, RenumbersMovesUpAndClampsTheTopRow)
{
    const RemoveCase& c = GetParam();
    Box box(c.rows, c.visible);
    box.list.scrollBar->Scroll(c.top);
    ASSERT_EQ(box.list.GetTopRow(), c.top);
    box.list.RemoveAt(c.index);
    EXPECT_EQ(box.list.GetTopRow(), c.topAfter);
    EXPECT_EQ(box.Rows(), c.after);
    EXPECT_EQ(box.list.scrollBar->count, box.list.GetRowCount());
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveAt, ::testing::ValuesIn(kRemoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListBox, RemovingTheSelectedRowClearsTheSelection)
{
    MouseInput input;
    Box box(4, 5);
    ClickAt(box.list, 110, 125);
    ASSERT_EQ(box.list.GetSelectedRow(), box.list.GetRow(1));
    box.list.RemoveAt(2);
    EXPECT_EQ(box.list.GetSelectedRow(), box.list.GetRow(1));
    box.list.RemoveAt(1);
    EXPECT_EQ(box.list.GetSelectedRow(), nullptr);
}

// The Delete key, held over frames: one removal per press.
TEST(ListBox, HoldingDeleteRemovesOneRow)
{
    test::MainWindow window;
    ASSERT_TRUE(window.Ok());
    MouseInput input;
    Box box(5, 5);
    auto key = [](bool down) {
        platform::PostEvent(platform::EventRecord{
            down ? platform::EventKind::KeyDown : platform::EventKind::KeyUp, 0x2E, 1, 0});
        test::Pump();
    };
    ClickAt(box.list, 110, 145); // row 2
    EXPECT_EQ(box.list.TakeDeleteKey(), "") << "not pressed";
    key(true);
    EXPECT_EQ(box.list.TakeDeleteKey(), "row2");
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(box.list.TakeDeleteKey(), "") << "still held, frame " << frame;
    }
    // Another row chosen while Delete is still down stays until the key comes up again.
    ClickAt(box.list, 110, 165);
    ASSERT_NE(box.list.GetSelectedRow(), nullptr);
    EXPECT_EQ(box.list.TakeDeleteKey(), "");
    EXPECT_EQ(box.list.GetRowCount(), 4);
    key(false);
    EXPECT_EQ(box.list.TakeDeleteKey(), "");
    key(true);
    EXPECT_EQ(box.list.TakeDeleteKey(), "row4");
    key(false);
    EXPECT_EQ(box.list.TakeDeleteKey(), "");
    EXPECT_EQ(box.list.deleteLatch, 0);
    key(true);
    EXPECT_EQ(box.list.TakeDeleteKey(), "") << "nothing selected any more";
    EXPECT_EQ(box.list.GetRowCount(), 3);
    key(false);
    box.list.TakeDeleteKey();
    ClickAt(box.list, 110, 105);
    key(true);
    EXPECT_EQ(box.list.TakeDeleteKey(), "row0");
    EXPECT_EQ(box.Rows(), "row1@0:100 row3@1:120");
}

TEST(ListBox, OnlyTheVisibleRowsAreClickedAndAClickRestsTheBar)
{
    MouseInput input;
    Box box(10, 3);
    box.list.scrollBar->Scroll(4);
    // Row 4 is at the top now (y 100); row 3, above it, lies outside the list.
    ClickAt(box.list, 110, 105);
    EXPECT_EQ(box.list.GetSelectedRow(), box.list.GetRow(4));
    ClickAt(box.list, 110, 165);
    EXPECT_EQ(box.list.GetSelectedRow(), box.list.GetRow(4)) << "row 7 is not visible";
}

// The objectives page's colours: headings in the heading colour, the rows after a visible
// "미션 목표" in the after colour, the others in the normal colour; only the visible rows of
// the draw count.
struct HeadingCase {
    const char* name;
    int16_t top;
    std::vector<int32_t> colours; // of the three visible rows
};

const HeadingCase kHeadingCases[] = {
    {"FromTheTop", 0, {140, 43, 140}},
    {"ObjectivesAtTheTop", 2, {140, 133, 140}},
    {"ObjectivesJustAbove", 3, {43, 140, 43}},
    {"ObjectivesScrolledAway", 5, {43, 43, 43}},
};

void PrintTo(const HeadingCase& c, std::ostream* os)
{
    *os << c.name;
}

class Headings : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(Headings, ColourTheVisibleRows)
{
    test::BackBuffer back(0);
    test::BlockFont font;
    ListBoxClass list(100, 100, 120, 20, 230, 100, 14, 80, 3);
    for (const char* caption : {"미션 시나리오", "text a", "미션 목표", "goal b", "주요 유니트 및 건물",
                                "unit c", "unit d", "unit e"}) {
        list.AddString(platform::Utf8ToKsc(caption));
    }
    list.scrollBar->Scroll(GetParam().top);
    ASSERT_EQ(list.GetTopRow(), GetParam().top);
    list.DrawColoured(140, 43, 133);
    std::vector<int32_t> got;
    for (int32_t row = 0; row < 3; ++row) {
        got.push_back(back.At(104, 104 + 20 * row));
    }
    EXPECT_EQ(got, GetParam().colours);
    EXPECT_EQ(back.At(104, 164), 0) << "a fourth row is not drawn";
}

INSTANTIATE_TEST_SUITE_P(Cases, Headings, ::testing::ValuesIn(kHeadingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListBox, TheSelectedRowIsHighlighted)
{
    test::BackBuffer back(0);
    test::BlockFont font;
    MouseInput input;
    Box box(3, 5);
    ClickAt(box.list, 110, 125);
    box.list.Draw();
    EXPECT_EQ(back.At(104, 104), 119);
    EXPECT_EQ(back.At(104, 124), 117);
    EXPECT_EQ(back.At(104, 144), 119);
}

// The thumb of a list scroll bar: track height x 100 / (count x 100 / visible) high, at
// least 30, when the rows do not fit; placed by the top row in 16-bit arithmetic.
struct ThumbCase {
    const char* name;
    int32_t barHeight; // small layout: the track is 20 pixels shorter
    int16_t visible;
    int16_t count;
    int16_t top;
    int32_t thumbHeight;
    int32_t thumbY; // from the bar's top
};

const ThumbCase kThumbCases[] = {
    {"AllFit", 140, 5, 5, 0, 120, 10},
    {"FewerThanVisible", 140, 5, 2, 0, 120, 10},
    {"Twice", 140, 5, 10, 0, 60, 10},
    {"TwiceAtTheBottom", 140, 5, 10, 5, 60, 70},
    {"TwiceInTheMiddle", 140, 5, 10, 2, 60, 34},      // 60 x (2 x 100 / 5) / 100 = 24
    {"ThirtyAtLeast", 140, 5, 100, 0, 30, 10},        // 120 x 100 / 2000 = 6
    {"ThirtyAtLeastMiddle", 140, 5, 100, 50, 30, 56}, // 90 x (5000 / 95 = 52) / 100 = 46
    {"ThreeOfSeven", 124, 3, 7, 1, 44, 25},           // 104 x 100 / 233 = 44; 60 x 25 / 100 = 15
};

void PrintTo(const ThumbCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListThumb : public ::testing::TestWithParam<ThumbCase> {};

TEST_P(ListThumb, SizedAndPlaced)
{
    const ThumbCase& c = GetParam();
    Box box(0, c.visible, c.barHeight);
    for (int16_t i = 0; i < c.count; ++i) {
        box.list.AddString(std::to_string(i));
    }
    box.list.scrollBar->Scroll(c.top);
    ASSERT_EQ(box.list.GetTopRow(), c.count > c.visible ? c.top : 0);
    const ButtonClass& thumb = box.list.scrollBar->thumb;
    EXPECT_EQ(thumb.h, c.thumbHeight);
    EXPECT_EQ(thumb.y - 100, c.thumbY);
    EXPECT_EQ(thumb.x, 233);
    EXPECT_EQ(thumb.w, 11);
    EXPECT_EQ(thumb.area.y, thumb.y) << "the thumb's mouse area moves with it";
}

INSTANTIATE_TEST_SUITE_P(Cases, ListThumb, ::testing::ValuesIn(kThumbCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ListScrollBar, TheTwoLayouts)
{
    ListBoxClass small(0, 0, 100, 20, 300, 50, 14, 140, 5);
    ListBoxClass large(ListScrollBarLayout::Large, 0, 0, 100, 20, 300, 50, 18, 140, 5);
    const ListScrollBarClass& s = *small.scrollBar;
    const ListScrollBarClass& l = *large.scrollBar;
    EXPECT_EQ((std::vector<int32_t>{s.upArrow.x, s.upArrow.y, s.upArrow.w, s.upArrow.h}),
              (std::vector<int32_t>{300, 50, 14, 8}));
    EXPECT_EQ((std::vector<int32_t>{s.downArrow.x, s.downArrow.y}), (std::vector<int32_t>{300, 182}));
    EXPECT_EQ((std::vector<int32_t>{s.track.x, s.track.y, s.track.w, s.track.h}),
              (std::vector<int32_t>{303, 60, 11, 120}));
    EXPECT_EQ((std::vector<int32_t>{l.upArrow.w, l.upArrow.h, l.downArrow.y}),
              (std::vector<int32_t>{18, 11, 177}));
    EXPECT_EQ((std::vector<int32_t>{l.track.x, l.track.y, l.track.w, l.track.h}),
              (std::vector<int32_t>{306, 67, 12, 106}));
}

TEST(ListScrollBar, ArrowsStepAndStopAtTheEnds)
{
    MouseInput input;
    Box box(7, 5);
    for (int i = 0; i < 4; ++i) {
        ClickAt(box.list, 235, 235); // the down arrow at (230, 232)
    }
    EXPECT_EQ(box.list.GetTopRow(), 2);
    EXPECT_EQ(box.list.GetRow(2)->y, 100);
    ClickAt(box.list, 235, 102);
    EXPECT_EQ(box.list.GetTopRow(), 1);
    EXPECT_EQ(box.list.GetRow(0)->y, 80);
    // A list whose rows all fit ignores the arrows and the track.
    Box fits(3, 5);
    ClickAt(fits.list, 235, 235);
    EXPECT_EQ(fits.list.GetTopRow(), 0);
    EXPECT_EQ(fits.list.scrollBar->thumb.h, fits.list.scrollBar->track.h);
}

TEST(ListScrollBar, HoldingTheTrackPagesByAThirdUntilTheThumbReachesTheCursor)
{
    MouseInput input;
    Box box(35, 5); // 30 spare rows: a page is 10 rows
    // The track is (233, 110) to (243, 229); the thumb starts at its top, 30 high.
    MouseInput::Set(236, 220, true);
    std::vector<int16_t> tops;
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(box.list.Update(), 0) << "the list reports only its rows' clicks";
        tops.push_back(box.list.GetTopRow());
    }
    // The thumb's bottom passes y 220 at top row 30 (thumb y 200 to 229): then it covers the
    // cursor and the paging stops.
    EXPECT_EQ(tops, (std::vector<int16_t>{10, 20, 30, 30, 30}));
    // Under the cursor, the held button has taken the thumb: it drags now.
    EXPECT_EQ(box.list.scrollBar->dragging, 1);
    MouseInput::Set(236, 190, true);
    box.list.Update();
    EXPECT_EQ(box.list.GetTopRow(), 20) << "30 pixels up, 10 rows";
    // Released over the track, the release reports the track's click; the drag ends at the
    // next poll that finds the button up.
    MouseInput::Set(236, 190);
    box.list.Update();
    EXPECT_EQ(box.list.scrollBar->dragging, 1);
    box.list.Update();
    EXPECT_EQ(box.list.scrollBar->dragging, 0);
    // A new press above the thumb pages back.
    MouseInput::Set(236, 115, true);
    box.list.Update();
    EXPECT_EQ(box.list.GetTopRow(), 10);
}

TEST(ListScrollBar, DraggingTheThumbMovesWholeRowsUntilTheButtonIsUp)
{
    MouseInput input;
    Box box(35, 5); // track 120, thumb 30: 90 pixels for 30 rows, 3 pixels a row
    MouseInput::Set(236, 115, true);
    EXPECT_EQ(box.list.scrollBar->Update(), 1);
    EXPECT_EQ(box.list.scrollBar->dragging, 1);
    MouseInput::Set(236, 117, true);
    box.list.Update();
    EXPECT_EQ(box.list.GetTopRow(), 0) << "two pixels: less than a row";
    MouseInput::Set(236, 125, true);
    box.list.Update();
    EXPECT_EQ(box.list.GetTopRow(), 3) << "ten pixels from the drag point: three rows";
    // Far off the bar, the drag goes on while the button is down.
    MouseInput::Set(600, 300, true);
    box.list.Update();
    EXPECT_EQ(box.list.GetTopRow(), 30);
    MouseInput::Set(600, 300);
    box.list.Update();
    EXPECT_EQ(box.list.scrollBar->dragging, 0);
    EXPECT_EQ(box.list.scrollBar->dragX, -1);
    MouseInput::Set(600, 100);
    box.list.Update();
    EXPECT_EQ(box.list.GetTopRow(), 30);
}

// The scenario list: the table's names once each, the first selected.
TEST(ScenarioListBox, ListsTheScenarioTable)
{
    test::MessageRecorder messages;
    const std::string old = theTargetDir;
    theTargetDir = test::ContentDir();
    theScenarioTable = new ScenarioTableClass(18);
    theTargetDir = old;
    ASSERT_GT(theScenarioTable->GetCount(), 1);
    {
        MouseInput input;
        ScenarioListBoxClass list(390, 155, 180, 22, 576, 145, 20, 131, 5);
        EXPECT_EQ(list.GetRowCount(), theScenarioTable->GetCount());
        ASSERT_NE(list.GetSelectedRow(), nullptr);
        const auto* first = static_cast<ScenarioRowClass*>(theScenarioTable->ObjectListClass::Find(0));
        EXPECT_EQ(list.GetSelectedRow()->caption, first->ScenarioName);
        EXPECT_EQ(list.GetSelectedScenarioId(), first->ScenarioId);
        ClickAt(list, 400, 155 + 22 + 5);
        const auto* second = static_cast<ScenarioRowClass*>(theScenarioTable->ObjectListClass::Find(1));
        EXPECT_EQ(list.GetSelectedScenarioId(), second->ScenarioId);
    }
    delete theScenarioTable;
    theScenarioTable = nullptr;
    ScenarioListBoxClass empty(390, 155, 180, 22, 576, 145, 20, 131, 5);
    EXPECT_EQ(empty.GetSelectedRow(), nullptr);
    EXPECT_EQ(empty.GetSelectedScenarioId(), -1);
}

} // namespace
