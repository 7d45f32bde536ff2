// What the buttons draw and which sound a click plays.
#include "UiTestEnv.h"
#include "data/WindowDefine.h"
#include "media/SpriteFrameDraw.h"
#include "ui/Button.h"
#include "ui/ChoiceList.h"
#include "ui/ComboBox.h"
#include "ui/FrameDrawer.h"
#include "ui/GameWindow.h"
#include "ui/ListBox.h"
#include "ui/MenuPage.h"
#include "ui/ScrollControl.h"
#include "ui/TextButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

using test::ControlScene;
using test::InterfaceSounds;
using test::MouseInput;

// The four colours of a bevel frame's left edge from the outside in and of its right edge
// from the inside out, read on a row away from the corners: (c1, c2, c3, c4).
std::string BevelAt(const test::BackBuffer& back, int32_t left, int32_t right, int32_t y)
{
    // Reads x = left, left + 1, right - 1 and right on row y and joins the palette indices with
    // single spaces. For the box from x 20 to 79, "99 100 97 98" means 99 at x 20, 100 at 21, 97
    // at 78 and 98 at 79.
    return std::to_string(back.At(left, y)) + " " + std::to_string(back.At(left + 1, y)) + " " +
           std::to_string(back.At(right - 1, y)) + " " + std::to_string(back.At(right, y));
}

struct BevelCase {
    const char* name;
    std::function<void()> draw; // draws over (20, 20) to (79, 49)
    // Compared as text with what BevelAt returns, so the order and the single spaces have to match
    // exactly.
    const char* colours;
};

// Each draw builds its control only when called, after the test has set up the back buffer. A box
// of 60 x 30 at (20, 20) ends at x 20 + 60 - 1 = 79 and y 20 + 30 - 1 = 49.
const BevelCase kBevelCases[] = {
    {"ButtonUp",
     [] {
         ButtonClass b(20, 20, 60, 30);
         b.Draw();
     },
     "99 100 97 98"},
    {"ButtonHeldLeft",
     [] {
         ButtonClass b(20, 20, 60, 30);
         // The flag is set by hand, without any mouse input, so the case depends on drawing alone
         // and not on click tracking.
         b.area.leftHeld = 1;
         b.Draw();
     },
     "97 98 99 100"},
    {"ButtonHeldRight",
     [] {
         ButtonClass b(20, 20, 60, 30);
         b.area.rightHeld = 1;
         b.Draw();
     },
     "97 98 99 100"},
    {"TitleButton",
     [] {
         TitleButtonClass b(3, 20, 20, 60, 30);
         b.Draw();
     },
     "99 100 97 98"},
    {"TwoStateOff",
     [] {
         TwoStateButtonClass b("MapOneWindow", 20, 20, 60, 30);
         b.Draw();
     },
     "100 99 98 97"},
    {"TwoStateOn",
     [] {
         TwoStateButtonClass b("MapOneWindow", 20, 20, 60, 30);
         b.SetState(1);
         b.area.leftHeld = 1; // the state decides, not the mouse
         b.Draw();
     },
     "97 98 99 100"},
    {"WindowFrame",
     [] {
         WindowDefineClass d;
         d.StartX = 20;
         d.StartY = 20;
         d.XSize = 60;
         d.YSize = 30;
         FrameDrawerClass drawer;
         // The global points at a local object, so it has to be cleared before the lambda returns.
         // Otherwise later window draws would follow a dangling pointer, and the test without a
         // frame drawer would no longer find a null one.
         theFrameDrawer = &drawer;
         GameWindowClass(d).Draw();
         theFrameDrawer = nullptr;
     },
     "97 98 99 100"},
};

// GoogleTest finds this overload through the argument's type and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const BevelCase& c, std::ostream* os)
{
    *os << c.name;
}

class Bevels : public ::testing::TestWithParam<BevelCase> {};

TEST_P(Bevels, InTheInterfaceColours)
{
    // The buffer must exist before draw runs. Its fill value 5 is none of the expected bevel
    // colours (97 to 100), so an untouched pixel can't pass for a drawn one.
    test::BackBuffer back(5);
    GetParam().draw();
    EXPECT_EQ(BevelAt(back, 20, 79, 30), GetParam().colours);
    EXPECT_EQ(back.At(20, 20), 5) << "the corner squares are left alone";
    EXPECT_EQ(back.At(50, 35), 5) << "the inside is left alone";
}

// The case name becomes part of the test name, so it has to be unique within the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Bevels, ::testing::ValuesIn(kBevelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonDraw, AWindowWithoutAFrameDrawerDrawsNothing)
{
    test::BackBuffer back(5);
    WindowDefineClass d;
    d.XSize = 60;
    d.YSize = 30;
    // Relies on theFrameDrawer being null at this point, which is why the WindowFrame case resets
    // it.
    GameWindowClass(d).Draw();
    EXPECT_EQ(back.CountNot(5), 0);
}

TEST(ButtonDraw, CaptionButtonsFillTheirSkinBoxByState)
{
    ControlScene scene(5);
    MouseInput input;
    CaptionButtonClass button(0, "Rep", 100, 100, 49, 28, 0);
    button.Draw();
    EXPECT_EQ(scene.back.At(124, 114), 25) << "up";
    EXPECT_EQ(scene.back.At(100, 114), ControlScene::FramePixel(theSpriteCatalog->scrollBar, 2, 1, 1, 0, 0))
        << "the left strip of row 2";
    // A click takes two polls: the first IsClicked sees the button go down inside the box, the
    // second sees it released and flips the state. The next Draw goes over the old picture without
    // a refill, so 16 must really replace the 25 read before.
    MouseInput::Set(110, 110, true);
    button.IsClicked();
    MouseInput::Set(110, 110);
    button.IsClicked();
    button.Draw();
    EXPECT_EQ(scene.back.At(124, 114), 16) << "down";
}

// A menu button's picture: frame 1 only while enabled and held, drawn 32 pixels left of and
// 10 above the button.
struct PictureCase {
    const char* name;
    int32_t enabled;
    bool held;
    // Must be 0 or 1, since the test takes 1 - frame as the picture that must not appear.
    int32_t frame;
};

const PictureCase kPictureCases[] = {
    {"EnabledUp", 1, false, 0},
    {"EnabledHeld", 1, true, 1},
    {"DisabledUp", 0, false, 0},
    {"DisabledHeld", 0, true, 0},
};

void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.name;
}

class MenuButtonPicture : public ::testing::TestWithParam<PictureCase> {};

// Captures what the button drew, then draws the expected sprite frame directly on a fresh
// background and compares the two windows. The window starts at (100 - 32, 100 - 10) = (68, 90).
// The match is pixel for pixel, so no caption may show in it; no BlockFont is set up here.
TEST_P(MenuButtonPicture, FollowsTheHeldFlagWhileEnabled)
{
    const PictureCase& c = GetParam();
    ControlScene scene(5);
    MouseInput input;
    TriButtonClass button(1, "LOAD", 100, 100, 94, 25, c.enabled);
    MouseInput::Set(120, 110, c.held);
    button.IsClicked();
    // A disabled button doesn't track the press, so IsClicked alone would leave the flag at 0.
    // Forcing it makes DisabledHeld meaningful: the flag is 1 and Draw itself has to choose frame
    // 0.
    button.area.leftHeld = c.held ? 1 : 0;
    button.Draw();
    const std::vector<uint8_t> drawn = scene.back.Window(68, 90, 128, 28);
    scene.back.Fill(5);
    DrawSpriteFrame(theSpriteCatalog->scrollBar, 1, 0, c.frame, 68, 90);
    EXPECT_TRUE(test::SameWindow(scene.back.Window(68, 90, 128, 28), drawn, 128));
    scene.back.Fill(5);
    // Guards the comparison above: if both frames looked alike, it would pass with the wrong
    // picture.
    DrawSpriteFrame(theSpriteCatalog->scrollBar, 1, 0, 1 - c.frame, 68, 90);
    EXPECT_NE(scene.back.Window(68, 90, 128, 28), drawn) << "the two pictures differ";
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuButtonPicture, ::testing::ValuesIn(kPictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A colour swatch is frame (0, look, id) of "Color.spt" inside the box (0, 0, 2) of
// "WalkerBox.spt"; an id that is no frame of the set draws the box alone.
struct SwatchCase {
    const char* name;
    int32_t id;
    // Passed to DrawState. For a valid id, state 1 goes with look 0 and state 0 with look 1.
    int32_t state;
    int32_t look; // -1: no swatch
};

// Ids 7 and 8 sit on either side of the upper limit and -1 lies just under the lower one. 40000
// doesn't fit a signed 16-bit integer, so it also covers an id that narrowing would turn negative.
const SwatchCase kSwatchCases[] = {
    {"FirstColourOwnSide", 0, 1, 0}, {"LastColourOwnSide", 7, 1, 0}, {"OtherSide", 3, 0, 1},
    {"PastTheLastColour", 8, 1, -1}, {"NegativeId", -1, 0, -1},      {"FarOutside", 40000, 1, -1},
};

void PrintTo(const SwatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class Swatches : public ::testing::TestWithParam<SwatchCase> {};

TEST_P(Swatches, DrawTheirColourOrNothing)
{
    const SwatchCase& c = GetParam();
    ControlScene scene(5);
    PictureToggleClass swatch(c.id, "Gray", 200, 100, 23, 21, c.id);
    swatch.DrawState(c.state);
    // This point is (11, 10) from the box's corner but is compared with pixel (10, 9) of the
    // colour frame, because the swatch starts one pixel in from the box on both axes. Without a
    // swatch the background 5 shows through here.
    const int32_t inside = scene.back.At(211, 110);
    if (c.look < 0) {
        EXPECT_EQ(inside, 5);
    } else {
        EXPECT_EQ(inside, ControlScene::FramePixel(theSpriteCatalog->colour, 0, c.look, c.id, 10, 9));
    }
    EXPECT_NE(scene.back.At(200, 110), 5) << "the box is drawn";
    EXPECT_TRUE(scene.back.GuardsIntact());
}

INSTANTIATE_TEST_SUITE_P(Cases, Swatches, ::testing::ValuesIn(kSwatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The colour of each caption: the top-left pixel of its first cell, drawn with solid glyphs.
struct CaptionCase {
    const char* name;
    std::function<void()> draw;
    int32_t x;
    int32_t y;
    int32_t colour;
};

// The points follow from the control's position: a text button at (100, 100) has its caption at
// (104, 104), and its outline is read in the bottom left corner, y 100 + 24 - 1 = 123. An item at
// y 120 is therefore read at y 124.
const CaptionCase kCaptionCases[] = {
    {"TextButton", [] { TextButtonClass(0, "OK", 100, 100, 60, 24, 0).Draw(); }, 104, 104, 119},
    {"TextButtonOutline", [] { TextButtonClass(0, "OK", 100, 100, 60, 24, 0).Draw(); }, 100, 123, 11},
    {"Highlighted", [] { TextButtonClass(0, "a", 100, 100, 60, 24, 0).DrawHighlighted(); }, 104, 104, 117},
    {"Selected", [] { TextButtonClass(0, "a", 100, 100, 60, 24, 0).DrawSelected(); }, 104, 104, 117},
    {"Plain", [] { TextButtonClass(0, "a", 100, 100, 60, 24, 0).DrawPlain(); }, 104, 104, 119},
    {"Dim", [] { TextButtonClass(0, "a", 100, 100, 60, 24, 0).DrawDim(); }, 104, 104, 121},
    {"CaptionButtonUp", [] { CaptionButtonClass(0, "Rep", 100, 100, 49, 28, 0).Draw(); }, 105, 105, 117},
    {"CaptionButtonDown", [] { CaptionButtonClass(0, "Rep", 100, 100, 49, 28, 1).Draw(); }, 105, 105, 119},
    {"MenuButtonUp", [] { TriButtonClass(1, "LOAD", 100, 100, 94, 25, 1).Draw(); }, 101, 96, 83},
    {"MenuButtonHeld",
     [] {
         TriButtonClass b(1, "LOAD", 100, 100, 94, 25, 1);
         b.area.leftHeld = 1;
         b.Draw();
     },
     101, 96, 20},
    {"MenuButtonDisabled", [] { TriButtonClass(1, "LOAD", 100, 100, 94, 25, 0).Draw(); }, 102, 96, 121},
    {"DropDownShown",
     [] {
         DropDownListClass list(100, 100, 102, 21);
         list.SetShownItem(new TextButtonClass(0, "a", 100, 100, 102, 21, 0));
         list.Draw();
     },
     104, 104, 119},
    {"DropDownItem",
     [] {
         DropDownListClass list(100, 100, 102, 21);
         list.AddItem(new TextButtonClass(0, "a", 100, 120, 102, 21, 0));
         // Opened by hand instead of by a click, so that Draw includes the items.
         list.open = 1;
         list.Draw();
     },
     104, 124, 100},
    {"DropDownItemHeld",
     [] {
         DropDownListClass list(100, 100, 102, 21);
         auto* item = new TextButtonClass(0, "a", 100, 120, 102, 21, 0);
         item->area.leftHeld = 1;
         list.AddItem(item);
         list.open = 1;
         list.Draw();
     },
     104, 124, 119},
    {"ChoiceSelected",
     [] {
         ChoiceListClass list(100, 100, 100, 20);
         list.AddNumberedItem("a");
         list.AddNumberedItem("b");
         list.Select(1);
         list.Draw();
     },
     104, 124, 117},
    {"ChoiceOther",
     [] {
         ChoiceListClass list(100, 100, 100, 20);
         list.AddNumberedItem("a");
         list.AddNumberedItem("b");
         // Rows are 20 high, so row 1 is selected at y 120 while the pixel read at y 104 belongs
         // to row 0, which must show the unselected colour.
         list.Select(1);
         list.DrawCompact();
     },
     104, 104, 121},
};

void PrintTo(const CaptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class CaptionColours : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionColours, InThePaletteIndexOfTheirState)
{
    ControlScene scene(0);
    // Has to be in place before draw runs, since its solid glyphs make a cell's top left pixel
    // carry the caption colour whatever the letter.
    test::BlockFont font;
    GetParam().draw();
    EXPECT_EQ(scene.back.At(GetParam().x, GetParam().y), GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptionColours, ::testing::ValuesIn(kCaptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenuPage, ThePageBaseDoesNothingAndAnswersZero)
{
    test::BackBuffer back(5);
    MenuPageClass page(7);
    page.Enter();
    page.Update();
    page.Draw();
    EXPECT_EQ(page.Result(), 0);
    EXPECT_EQ(page.pageId, 7);
    EXPECT_EQ(back.CountNot(5), 0);
}

// Which sound each control's click plays: text buttons and lists "Button.wav", toggles
// and menu buttons "TriButton.wav", the plain button and a disabled menu button none.
struct SoundCase {
    const char* name;
    std::function<ButtonClass*()> make; // a control over (10, 10) to (59, 39)
    // An empty string means that the click must stay silent.
    const char* sound;
};

const SoundCase kSoundCases[] = {
    {"PlainButton", [] { return new ButtonClass(10, 10, 50, 30); }, ""},
    {"TextButton", [] { return new TextButtonClass(0, "OK", 10, 10, 50, 30, 0); }, "Button.wav"},
    {"CaptionButton", [] { return new CaptionButtonClass("Rep", 10, 10, 50, 30); }, "TriButton.wav"},
    {"MenuButton", [] { return new TriButtonClass(1, "LOAD", 10, 10, 50, 30, 1); }, "TriButton.wav"},
    {"DisabledMenuButton", [] { return new TriButtonClass(1, "LOAD", 10, 10, 50, 30, 0); }, ""},
    {"Swatch", [] { return new PictureToggleClass(2, "Gray", 10, 10, 50, 30, 2); }, "Button.wav"},
};

void PrintTo(const SoundCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClickSounds : public ::testing::TestWithParam<SoundCase> {};

TEST_P(ClickSounds, OnePerClick)
{
    InterfaceSounds sounds;
    // Without a device nothing can be reported as playing, so the test is skipped rather than
    // failed.
    if (!theSoundManager->device) {
        GTEST_SKIP() << "no audio device";
    }
    MouseInput input;
    // Takes ownership of the control that make allocated with new. The press and the release at
    // (20, 20) both fall inside its box, and the sound may start only at the release.
    std::unique_ptr<ButtonClass> control(GetParam().make());
    MouseInput::Set(20, 20, true);
    control->IsClicked();
    EXPECT_EQ(InterfaceSounds::Playing(), "") << "pressing plays nothing";
    MouseInput::Set(20, 20);
    control->IsClicked();
    EXPECT_EQ(InterfaceSounds::Playing(), GetParam().sound);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickSounds, ::testing::ValuesIn(kSoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClickSoundsOfScrollers, ArrowsPlayTheButtonSoundTheArcThumbNone)
{
    InterfaceSounds sounds;
    if (!theSoundManager->device) {
        GTEST_SKIP() << "no audio device";
    }
    MouseInput input;
    ListBoxClass list(10, 10, 100, 20, 120, 10, 14, 100, 3);
    MouseInput::Set(125, 12, true);
    list.Update();
    MouseInput::Set(125, 12);
    list.Update();
    EXPECT_EQ(InterfaceSounds::Playing(), "Button.wav");
    // Silences the arrow's sound first; if it were still playing, the last check would see it and
    // blame the arc slider.
    theSoundManager->StopAll();
    ArcSliderClass arc(300, 300, 130, 10, nullptr, 1);
    arc.SetCount(101);
    MouseInput::Set(320, 305, true);
    arc.Update();
    MouseInput::Set(320, 305);
    // The answer 1 shows that the arc slider did take the click, so the silence checked next isn't
    // just a missed click.
    EXPECT_EQ(arc.Update(), 1);
    EXPECT_EQ(InterfaceSounds::Playing(), "");
}

} // namespace
