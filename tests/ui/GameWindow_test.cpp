// The game window base and the pieces of its data model.
#include "data/WindowDefine.h"
#include "media/Input.h"
#include "support/ScopedGlobal.h"
#include "ui/GameWindow.h"
#include "ui/MouseArea.h"
#include "ui/WindowRectList.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The start and size give the press cases their limits: columns 100 to 100 + 40 - 1 = 139 and rows
// 50 to 50 + 30 - 1 = 79. Changing them here means changing kLeftDownCases too.
WindowDefineClass Definition()
{
    WindowDefineClass d;
    d.WindowId = 7;
    d.WindowName = "RadorWindow";
    d.WindowType = 3;
    d.StartX = 100;
    d.StartY = 50;
    d.XSize = 40;
    d.YSize = 30;
    d.savedX = 1;
    d.savedY = 2;
    d.savedXSize = 3;
    d.savedYSize = 4;
    d.RowNumber = 5;
    d.Moveable = 1;
    d.Sizeable = 1;
    d.Reserved1 = 8;
    d.Reserved2 = 9;
    return d;
}

TEST(GameWindow, KeepsItsOwnCopyOfTheDefinition)
{
    WindowDefineClass row = Definition();
    int ownerTag = 0;
    // The address of a local int gives a non-null owner that can be compared but must not be used
    // as a screen; the test checks the pointer and nothing behind it.
    auto* owner = reinterpret_cast<ScreenClass*>(&ownerTag);
    GameWindowClass window(owner, row);
    ASSERT_NE(window.definition, nullptr);
    EXPECT_NE(window.definition, &row);
    EXPECT_EQ(window.definition->WindowId, 7);
    EXPECT_EQ(window.definition->WindowName, "RadorWindow");
    EXPECT_EQ(window.definition->savedYSize, 4);
    EXPECT_EQ(window.definition->Reserved2, 9);
    // Written through the window's own pointer after construction. The row must keep 100, and
    // GetPosition below must answer 0, so the position is read from the copy at the time of the
    // call.
    window.definition->StartX = 0;
    EXPECT_EQ(row.StartX, 100) << "moving the window leaves the table's row alone";
    EXPECT_EQ(window.owner, owner);
    EXPECT_EQ(window.state, kWindowNormal);
    EXPECT_EQ(window.GetFocus(), 1);
    EXPECT_EQ(window.GetPosition(), (PointClass{0, 50}));
    EXPECT_EQ(window.GetSize(), (PointClass{40, 30}));
    EXPECT_EQ(GameWindowClass(row).owner, nullptr);
}

TEST(GameWindow, RectangleListStartsWithSixFreeEntries)
{
    GameWindowClass window(Definition());
    ASSERT_NE(window.rectList, nullptr);
    EXPECT_EQ(window.rectList->count, 6);
    EXPECT_EQ(window.rectList->GetCount(), 6);
    for (int32_t i = 0; i < 6; ++i) {
        const WindowRectClass* r = window.rectList->GetRect(i);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->used, 0);
        EXPECT_EQ(r->left, -1);
        EXPECT_EQ(r->top, -1);
        EXPECT_EQ(r->right, -1);
        EXPECT_EQ(r->bottom, -1);
    }
    // Six entries have the indexes 0 to 5, so 6 is the first index out of range and gives null.
    EXPECT_EQ(window.rectList->GetRect(6), nullptr);
    EXPECT_TRUE(window.rectList->xEdges.empty());
}

struct LeftDownCase {
    const char* name;
    int32_t state;
    int32_t x;
    int32_t y;
    // Stored in leftButton as it stands. The cases use both 1 and 0x80 for a pressed button, so
    // the answer must depend on nonzero and not on one value.
    int32_t left;
    int expected;
};

// The rectangle is (100, 50) to (139, 79) inclusive.
const LeftDownCase kLeftDownCases[] = {
    {"InsideAndDown", kWindowNormal, 100, 50, 1, 1},
    {"LastPixel", kWindowNormal, 139, 79, 0x80, 1},
    {"RightOfIt", kWindowNormal, 140, 60, 1, 0},
    {"BelowIt", kWindowNormal, 120, 80, 1, 0},
    {"ButtonUp", kWindowNormal, 120, 60, 0, 0},
    {"InactiveNeverAnswers", kWindowInactive, 120, 60, 1, 0},
    {"SkippedStillAnswers", kWindowSkipped, 120, 60, 1, 1},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LeftDownCase; a failing case is then printed by its name.
void PrintTo(const LeftDownCase& c, std::ostream* os)
{
    *os << c.name;
}

class LeftDown : public ::testing::TestWithParam<LeftDownCase> {
protected:
    // TearDown runs before the fixture's members are destroyed, so theInput still points at the
    // object made for input_ and can be freed here.
    void TearDown() override { delete theInput; }

private:
    test::ScopedGlobal<InputClass*> input_{theInput, new InputClass};
};

TEST_P(LeftDown, InsideTheDefinitionWithTheButtonDown)
{
    const LeftDownCase& c = GetParam();
    GameWindowClass window(Definition());
    window.SetState(c.state);
    theInput->cursorX = c.x;
    theInput->cursorY = c.y;
    theInput->leftButton = c.left;
    EXPECT_EQ(window.IsLeftDownInside(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeftDown, ::testing::ValuesIn(kLeftDownCases),
                         [](const auto& info) { return std::string(info.param.name); });

// This test is outside the LeftDown fixture and makes no InputClass, so it depends on no earlier
// test leaving one in theInput.
TEST(GameWindow, NoInputNoPress)
{
    GameWindowClass window(Definition());
    EXPECT_EQ(window.IsLeftDownInside(), 0);
}

TEST(MouseArea, RectangleAndFlags)
{
    // Five wide and four high from (10, 20) covers x 10 to 14 and y 20 to 23, hence the checks one
    // pixel beyond each end.
    MouseAreaClass area(10, 20, 5, 4);
    EXPECT_EQ(area.Contains(10, 20), 1);
    EXPECT_EQ(area.Contains(14, 23), 1);
    EXPECT_EQ(area.Contains(15, 23), 0);
    EXPECT_EQ(area.Contains(14, 24), 0);
    area.leftHeld = area.leftClicked = area.rightHeld = area.rightClicked = 1;
    area.ClearFlags();
    EXPECT_EQ(area.leftHeld | area.leftClicked | area.rightHeld | area.rightClicked, 0);
    area.MoveTo(0, 0);
    EXPECT_EQ(area.Contains(0, 0), 1);
    area.Disable();
    for (int32_t p : {-1, 0, 1}) {
        EXPECT_EQ(area.Contains(p, p), 0) << "no point after Disable";
    }
    // 2147483600 + 100 is 2147483700, which is 53 more than a 32-bit signed integer holds.
    MouseAreaClass far(2147483600, 2147483600, 100, 100);
    EXPECT_EQ(far.Contains(0, 0), 0) << "the far edge does not wrap";
}

} // namespace
