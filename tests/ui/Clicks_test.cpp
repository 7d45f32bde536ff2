// The click tracking of mouse areas and the buttons built on them: a click needs the press
// and the release inside; the own-rectangle updates forget everything the moment the cursor
// leaves, the window-rectangle update keeps a press held outside.
#include "UiTestEnv.h"
#include "ui/Button.h"
#include "ui/MouseArea.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using test::MouseInput;

// The area (10, 10, 20, 20); a step puts the cursor inside (15, 15) or outside (50, 50)
// with the buttons given ("L" left, "R" right, "-" none) and runs the update. The flags
// after each step are written leftHeld leftClicked rightHeld rightClicked.
enum class Updater { Left, Right, In };

struct ClickCase {
    const char* name;
    Updater updater;
    std::vector<std::string> steps; // "iL", "o-", "iR", ...
    std::vector<std::string> flags;
};

const ClickCase kClickCases[] = {
    {"PressReleaseInside", Updater::Left, {"iL", "i-", "i-"}, {"1000", "0100", "0000"}},
    {"PressReleaseInsideIn", Updater::In, {"iL", "i-", "i-"}, {"1000", "0100", "0000"}},
    // Leaving: the own-rectangle update clears everything at once; the window update keeps
    // the held flag while the button is down and clears when it is let go outside.
    {"DragOutReleaseOutside", Updater::Left, {"iL", "oL", "o-", "i-"}, {"1000", "0000", "0000", "0000"}},
    {"DragOutReleaseOutsideIn", Updater::In, {"iL", "oL", "o-", "i-"}, {"1000", "1000", "0000", "0000"}},
    // Re-entry: back inside with the button still down is held again; released in the
    // first frame back, only the window update still remembers the press.
    {"BackInsideStillDown", Updater::Left, {"iL", "oL", "iL", "i-"}, {"1000", "0000", "1000", "0100"}},
    {"BackInsideStillDownIn", Updater::In, {"iL", "oL", "iL", "i-"}, {"1000", "1000", "1000", "0100"}},
    {"ReleasedOnReentry", Updater::Left, {"iL", "oL", "i-"}, {"1000", "0000", "0000"}},
    {"ReleasedOnReentryIn", Updater::In, {"iL", "oL", "i-"}, {"1000", "1000", "0100"}},
    // A press from outside: held only once the area sees the button down inside.
    {"PressOutsideReleaseInside", Updater::Left, {"oL", "i-"}, {"0000", "0000"}},
    {"PressOutsideMoveInside", Updater::Left, {"oL", "iL", "i-"}, {"0000", "1000", "0100"}},
    // An unconsumed click survives leaving only with the window update.
    {"ClickThenLeave", Updater::Left, {"iL", "i-", "o-"}, {"1000", "0100", "0000"}},
    {"ClickThenLeaveIn", Updater::In, {"iL", "i-", "o-"}, {"1000", "0100", "0100"}},
    // The right button alone, and both: the window update tracks both, the left update
    // only the left one.
    {"RightClick", Updater::Right, {"iR", "i-"}, {"0010", "0001"}},
    {"RightHeldOutsideIn", Updater::In, {"iR", "oR", "o-"}, {"0010", "0010", "0000"}},
    {"BothIn", Updater::In, {"iB", "i-"}, {"1010", "0101"}},
    {"LeftUpdateIgnoresRight", Updater::Left, {"iR", "i-"}, {"0000", "0000"}},
};

void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << c.name;
}

class Clicks : public ::testing::TestWithParam<ClickCase> {
protected:
    MouseInput input;
};

TEST_P(Clicks, FlagsFrameByFrame)
{
    const ClickCase& c = GetParam();
    ASSERT_EQ(c.steps.size(), c.flags.size());
    MouseAreaClass area(10, 10, 20, 20);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const std::string& s = c.steps[i];
        const bool inside = s[0] == 'i';
        MouseInput::Set(inside ? 15 : 50, inside ? 15 : 50, s[1] == 'L' || s[1] == 'B',
                        s[1] == 'R' || s[1] == 'B');
        switch (c.updater) {
        case Updater::Left:
            area.UpdateLeft();
            break;
        case Updater::Right:
            area.UpdateRight();
            break;
        case Updater::In:
            area.UpdateIn(area.x, area.y, area.w, area.h);
            break;
        }
        const std::string got = std::to_string(area.leftHeld) + std::to_string(area.leftClicked) +
                                std::to_string(area.rightHeld) + std::to_string(area.rightClicked);
        EXPECT_EQ(got, c.flags[i]) << "after step " << i + 1 << " (" << s << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Clicks, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MouseAreaQueries, AnswerFromTheCursorAndTheButtonsAlone)
{
    MouseInput input;
    MouseAreaClass area(10, 10, 20, 20);
    MouseInput::Set(29, 29, true, false);
    EXPECT_EQ(area.IsMouseOver(), 1);
    EXPECT_EQ(area.IsLeftDown(), 1);
    EXPECT_EQ(area.IsRightDown(), 0);
    EXPECT_EQ(MouseAreaClass::IsRightDownIn(0, 0, 30, 30), 0);
    MouseInput::Set(30, 29, true, true);
    EXPECT_EQ(area.IsMouseOver(), 0) << "the right edge lies outside";
    EXPECT_EQ(MouseAreaClass::IsRightDownIn(0, 0, 31, 30), 1);
    EXPECT_EQ(area.leftHeld | area.leftClicked | area.rightHeld | area.rightClicked, 0) << "no flag changed";
    // Released inside after a click.
    area.leftClicked = 1;
    MouseInput::Set(12, 12);
    EXPECT_EQ(area.IsLeftReleasedIn(10, 10, 20, 20), 1);
    MouseInput::Set(12, 12, true);
    EXPECT_EQ(area.IsLeftReleasedIn(10, 10, 20, 20), 0);
    area.Disable();
    for (int32_t p : {-1, 0, 15}) {
        MouseInput::Set(p, p);
        EXPECT_EQ(area.IsMouseOver(), 0);
    }
}

TEST(MouseAreaQueries, WithoutInputNothingIsInsideOrDown)
{
    MouseAreaClass area(0, 0, 640, 480);
    area.leftHeld = 1;
    area.UpdateLeft();
    EXPECT_EQ(area.IsMouseOver(), 0);
    EXPECT_EQ(area.leftHeld, 0);
}

// Buttons report each click once, to the first consumer of the frame.
TEST(ButtonClicks, TheFirstConsumerTakesTheClick)
{
    MouseInput input;
    ButtonClass button(7, 10, 10, 20, 20);
    MouseInput::Set(15, 15, true);
    EXPECT_EQ(button.IsClicked(), 0);
    EXPECT_EQ(button.IsPressed(), 1);
    MouseInput::Set(15, 15);
    EXPECT_EQ(button.IsClicked(), 1);
    EXPECT_EQ(button.area.leftClicked, 0) << "taken at once";
    EXPECT_EQ(button.area.IsLeftReleasedIn(10, 10, 20, 20), 0);
    EXPECT_EQ(button.IsClicked(), 0) << "a second consumer in the same frame";
    // The right button has its own query; the left one ignores it.
    MouseInput::Set(15, 15, false, true);
    EXPECT_EQ(button.IsClicked(), 0);
    EXPECT_EQ(button.IsRightClicked(), 0);
    MouseInput::Set(15, 15);
    EXPECT_EQ(button.IsRightClicked(), 1);
    // Moved, the area goes with it.
    button.MoveTo(100, 100);
    MouseInput::Set(105, 105, true);
    button.IsClicked();
    MouseInput::Set(105, 105);
    EXPECT_EQ(button.IsClicked(), 1);
    EXPECT_EQ(button.w, 20);
}

// The toggles: a caption button flips on every click; a menu button never clicks while
// disabled, whatever the mouse does.
TEST(ButtonClicks, CaptionButtonsFlipAndDisabledMenuButtonsNeverClick)
{
    MouseInput input;
    CaptionButtonClass caption("Rep", 10, 10, 49, 28);
    TriButtonClass enabled(1, "LOAD", 100, 100, 94, 25, 1);
    TriButtonClass disabled(1, "LOAD", 100, 200, 94, 25, 0);
    auto click = [](ButtonClass& b, int32_t x, int32_t y) {
        MouseInput::Set(x, y, true);
        int got = b.IsClicked();
        MouseInput::Set(x, y);
        return got + b.IsClicked();
    };
    EXPECT_EQ(click(caption, 20, 20), 1);
    EXPECT_EQ(caption.GetState(), 1);
    EXPECT_EQ(click(caption, 20, 20), 1);
    EXPECT_EQ(caption.GetState(), 0);
    EXPECT_EQ(click(enabled, 110, 110), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(click(disabled, 110, 210), 0);
    }
    EXPECT_EQ(disabled.area.leftHeld, 0) << "a disabled button does not even track the press";
}

} // namespace
