// The main menu and the simple pages: which page and palette effect each button leads to,
// their lit and unlit pictures, and the pages that only file a request.
#include "FrontEndTestEnv.h"

#include "frontend/MainMenuPage.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using test::ClickOn;
using test::ControlScene;
using test::FrontEndScene;
using test::MouseInput;
using test::RunFrame;

// One row is one click: the test starts on fromPage, clicks at (x, y), and expects page to be
// current and effect to be left in the palette effect machine.
struct ButtonCase {
    const char* name;
    int16_t fromPage;
    int32_t x, y; // inside the button
    int16_t page;
    int16_t effect; // the effect left current: the follower of the one asked for, 0 for none
};
// GoogleTest finds this by the argument's type and prints the case's name when a case fails,
// instead of the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const ButtonCase& c)
{
    return out << c.name;
}

// The effects the buttons ask for (5, 13, 22, 8, 7) fade out at once and leave their
// followers current (6, 14, 23, 9, 10).
const ButtonCase kButtonCases[] = {
    {"SinglePlay", kMainMenuPage, 500, 195, kSinglePlayerPage, 6},
    {"MultiPlay", kMainMenuPage, 500, 230, kMultiplayPage, 0},
    {"Skirmish", kMainMenuPage, 500, 265, kSkirmishSetupPage, 14},
    {"Intro", kMainMenuPage, 500, 300, kIntroPage, 0},
    {"Credit", kMainMenuPage, 500, 335, kCreditsPage, 23},
    {"Exit", kMainMenuPage, 500, 370, kExitPage, 0},
    {"NewGame", kSinglePlayerPage, 320, 283, kSideSelectPage, 9},
    {"LoadGame", kSinglePlayerPage, 320, 320, kCampaignLoadPage, 9},
    {"Previous", kSinglePlayerPage, 560, 405, kMainMenuPage, 10},
};

class MenuButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(MenuButtons, LeadToTheirPageAfterTheirPaletteEffect)
{
    const ButtonCase& c = GetParam();
    // The scene must be declared before the screen: the screen is then destroyed first, while the
    // sprite catalogue whose menu sets it releases still exists.
    FrontEndScene scene;
    FrontEndScreenClass screen;
    // Assigning currentPage skips the page's Enter, which only SetPage runs.
    screen.currentPage = screen.GetPage(c.fromPage);
    // The press and the release each get a whole frame. No back surface was made, so the screen
    // skips the drawing in both.
    ClickOn(screen, c.x, c.y);
    EXPECT_EQ(screen.currentPage->pageId, c.page);
    EXPECT_EQ(FrontEndScene::Effect(), c.effect);
}

// The case names become part of the test names, so each must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MenuButtons, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pixel of the menu picture set's frame.
int32_t Picture(int32_t row, int32_t index, int32_t column, int32_t x, int32_t y)
{
    return ControlScene::FramePixel(theSpriteCatalog->alienEarthBack, row, index, column, x, y);
}

TEST(MainMenu, AButtonLightsUpOnlyUnderTheMouse)
{
    FrontEndScene scene;
    FrontEndScreenClass screen;
    MouseInput::Set(470, 260); // over "SKIRMISH" at (457, 253)
    // Drawing the page directly goes around the screen's lock and clearing, so the pixels land in
    // scene.back.
    screen.currentPage->Draw();
    // (467, 263) is the button's corner (457, 253) plus (10, 10), hence pixel (10, 10) of the lit
    // picture.
    EXPECT_EQ(scene.back.At(467, 263), Picture(1, 1, 2, 10, 10)) << "lit";
    EXPECT_EQ(scene.back.At(471, 300), Picture(1, 0, 0, 471, 300)) << "INTRO shows the background";
    // Without this difference the first check would also pass with the button unlit.
    EXPECT_NE(Picture(1, 1, 2, 10, 10), Picture(1, 0, 0, 467, 263)) << "the lit picture differs";
}

TEST(SinglePlayerPage, UnlitButtonsStandBesideTheirRectangles)
{
    FrontEndScene scene;
    FrontEndScreenClass screen;
    screen.currentPage = screen.GetPage(kSinglePlayerPage);
    MouseInput::Set(270, 310); // over "LOADGAME"
    screen.currentPage->Draw();
    // In row 3 the index tells unlit (0) from lit (1) and the column picks the button; each probe
    // lies 4 pixels inside the picture's corner.
    EXPECT_EQ(scene.back.At(257 + 4, 269 + 4), Picture(3, 0, 0, 4, 4)) << "NEW GAME unlit at (257, 269)";
    EXPECT_EQ(scene.back.At(259 + 4, 305 + 4), Picture(3, 1, 1, 4, 4)) << "LOADGAME lit at its rectangle";
    EXPECT_EQ(scene.back.At(515 + 4, 388 + 4), Picture(3, 0, 2, 4, 4)) << "PREVIOUS unlit at (515, 388)";
    EXPECT_EQ(scene.back.At(238 + 20, 189 + 10), Picture(3, 2, 0, 20, 10)) << "the title";
}

TEST(ExitPage, BlanksTheScreenThenQuitsAndStopsTheLoop)
{
    FrontEndScene scene;
    FrontEndScreenClass screen;
    ClickOn(screen, 500, 370);
    ASSERT_EQ(screen.currentPage->pageId, kExitPage);
    EXPECT_EQ(theStateRequest.type, 0);
    // Filling with one colour makes any pixel the page draws in another colour count.
    scene.back.Fill(55);
    screen.currentPage->Draw();
    EXPECT_EQ(scene.back.CountNot(55), 0) << "the exit page draws nothing";
    EXPECT_EQ(theSoundManager->IsPlaying(kMenuLoopSound), 1);
    // Draw alone left the loop playing; a full frame files the quit request and stops the sound.
    RunFrame(screen);
    EXPECT_EQ(theStateRequest.type, 6);
    EXPECT_EQ(theSoundManager->IsPlaying(kMenuLoopSound), 0);
}

TEST(RequestPages, FileTheirRequestEveryFrame)
{
    FrontEndScene scene;
    FrontEndScreenClass screen;
    screen.currentPage = screen.GetPage(kMultiplayPage);
    // One frame files the request, with no click and no Enter before it.
    RunFrame(screen);
    EXPECT_EQ(theStateRequest.type, 5);
    EXPECT_EQ(theStateRequest.subType, 0);
    theStateRequest.Clear();
    screen.currentPage = screen.GetPage(kIntroPage);
    RunFrame(screen);
    EXPECT_EQ(theStateRequest.type, 10);
    EXPECT_EQ(theStateRequest.subType, 1);
}

} // namespace
