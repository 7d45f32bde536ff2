// The in-game game menu: which buttons each game mode offers, the objectives and the help
// lists, what restart and exit ask for, and the options' sliders and toggles.
#include "PlayTestEnv.h"

#include "core/StateRequest.h"
#include "media/CdAudio.h"
#include "media/Palette.h"
#include "media/SoundManager.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "play/GameMenu.h"
#include "play/GameMenuPages.h"
#include "play/OptionsPages.h"
#include "support/ReviewShot.h"
#include "support/ScriptedRun.h"
#include "tools/content/BmpWriter.h"
#include "tools/content/Sounds.h"
#include "ui/Button.h"
#include "ui/ListBox.h"
#include "ui/ScrollControl.h"
#include "ui/TextButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

using test::Click;
using test::ClickButton;
using test::PlayScene;
using test::ScopedGlobal;

// The main page's buttons by id: a point inside each.
PointClass ButtonPoint(int16_t id)
{
    // Entry 0 only fills the place before the first button, so that an id can index the table
    // directly. Ids must stay within 0 to 7, as nothing checks the range.
    const PointClass kPoints[8] = {{},         {160, 160}, {160, 188}, {160, 212},
                                   {160, 236}, {160, 262}, {160, 287}, {160, 310}};
    return kPoints[id];
}

// Each test starts with a default state request and mission 3. A request type still 0 at the end
// therefore means that the menu asked for nothing.
class GameMenu : public ::testing::Test {
protected:
    ScopedGlobal<StateRequestClass> request{theStateRequest, StateRequestClass{}};
    ScopedGlobal<int32_t> mission{theMissionNumber, 3};
};

// One game mode and whether it counts as a campaign, which decides if the four campaign-only
// buttons are expected to work.
struct ModeCase {
    const char* name;
    int32_t mode;
    bool campaign;
};
// Lets the test framework print the case's name in its messages instead of the bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const ModeCase& c)
{
    return out << c.name;
}

class MainPageButtons : public GameMenu, public ::testing::WithParamInterface<ModeCase> {};

// Load, save, briefing and restart only in a campaign; the others in every game.
TEST_P(MainPageButtons, OpenTheirPagesWhereTheGameOffersThem)
{
    PlayScene scene(GetParam().mode);
    for (int16_t id = 1; id <= 7; ++id) {
        // A new menu for each button, since a page opened by the previous click would otherwise
        // still be showing in place of the main page.
        GameMenuClass menu;
        const bool campaignOnly = id == 1 || id == 2 || id == 4 || id == 6;
        const bool works = !campaignOnly || GetParam().campaign;
        Click(menu, ButtonPoint(id).x, ButtonPoint(id).y);
        // Button ids double as page ids, and a button that does not work leaves the menu on page
        // 0. In a skirmish, button 3 gives page 3 but button 4 gives 0.
        EXPECT_EQ(menu.CurrentPageId(), works ? id : 0) << "button " << id;
    }
}

// The last argument turns the case name into part of the test name, so case names must be without
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Modes, MainPageButtons,
                         ::testing::Values(ModeCase{"Campaign", GameMode::SinglePlayer, true},
                                           ModeCase{"Skirmish", GameMode::Skirmish, false},
                                           ModeCase{"Network", GameMode::Network, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMenu, DisabledButtonsShowTheirDisabledPicture)
{
    PlayScene scene(GameMode::Skirmish);
    GameMenuClass menu;
    auto* main = static_cast<GameMenuMainPageClass*>(menu.GetPage(kGameMenuMainPage));
    for (ObjectBaseClass* item : main->buttons) {
        // The list holds base pointers; the unchecked cast relies on every entry of the main
        // page's buttons being a TriButtonClass.
        const auto* button = static_cast<const TriButtonClass*>(item);
        const bool campaignOnly = button->id == 1 || button->id == 2 || button->id == 4 || button->id == 6;
        EXPECT_EQ(button->enabled, campaignOnly ? 0 : 1) << button->id;
    }
    scene.back.Fill(0);
    // The mouse is parked away from the buttons, so that no lit picture disturbs the comparison of
    // the two menus.
    PlayScene::Mouse(600, 460);
    menu.Draw();
    // The disabled picture differs from the frame's unlit plate under it.
    std::vector<uint8_t> skirmish(scene.back.Pixels(), scene.back.Pixels() + 640 * 480);
    // The mode has to change before the second menu is built. The skirmish pixels were copied out
    // first because both menus draw into the same back buffer.
    thePlayerList->gameMode = GameMode::SinglePlayer;
    GameMenuClass campaign;
    scene.back.Fill(0);
    campaign.Draw();
    std::vector<uint8_t> single(scene.back.Pixels(), scene.back.Pixels() + 640 * 480);
    // Pixels are indexed as y * 640 + x, so both checks look at x = 190: row 160 crosses a button
    // that only the campaign enables, row 212 one that is enabled in both modes.
    EXPECT_NE(skirmish[160 * 640 + 190], single[160 * 640 + 190]) << "LOAD";
    EXPECT_EQ(skirmish[212 * 640 + 190], single[212 * 640 + 190]) << "INTERFACE";
}

TEST_F(GameMenu, BriefingFillsTheObjectivesForTheRunningMission)
{
    PlayScene scene(GameMode::SinglePlayer);
    // Each pair is a mission number and the side its objectives belong to: mission 101 must give
    // 380 and mission 3 must give 400.
    for (const auto& [missionNumber, side] : {std::pair{101, 380}, std::pair{3, 400}}) {
        theMissionNumber = missionNumber;
        GameMenuClass menu;
        // The page is opened by a real click and nothing here calls SetMission, so the mission and
        // side checked below must have been filled in by the button's own handling.
        Click(menu, ButtonPoint(4).x, ButtonPoint(4).y);
        ASSERT_EQ(menu.CurrentPageId(), kGameMenuObjectivesPage);
        auto* page = static_cast<ObjectivesPageClass*>(menu.currentPage);
        EXPECT_EQ(page->mission, missionNumber);
        EXPECT_EQ(page->side, side);
        ASSERT_NE(page->list, nullptr);
    }
}

// Equal lines are added once: one empty line after the briefing, none after the headings.
TEST_F(GameMenu, TheObjectivesListKeepsEqualLinesOnce)
{
    PlayScene scene(GameMode::SinglePlayer);
    GameMenuClass menu;
    auto* page = static_cast<ObjectivesPageClass*>(menu.GetPage(kGameMenuObjectivesPage));
    page->SetMission(4, 400); // two briefing lines, one objective, two units
    ListBoxClass& list = *page->list;
    // Eight rows in order: briefing in 0 and 1, the empty line in 2, a heading in 3, the objective
    // in 4, a heading in 5 and the units in 6 and 7. A second empty line would shift every row
    // after it.
    ASSERT_EQ(list.GetRowCount(), 2 + 1 + 1 + 1 + 1 + 2);
    EXPECT_EQ(list.GetRow(2)->GetCaption(), "");
    // Captions are held in KS C 5601, so the UTF-8 literals of this source are converted before
    // they are compared.
    EXPECT_EQ(list.GetRow(3)->GetCaption(), platform::Utf8ToKsc("미션 목표"));
    EXPECT_EQ(list.GetRow(4)->GetCaption(), platform::Utf8ToKsc("적기지를 모두 파괴하라"));
    EXPECT_EQ(list.GetRow(5)->GetCaption(), platform::Utf8ToKsc("주요 유니트 및 건물"));
    // OK returns to the main page in the same frame.
    menu.ShowPage(kGameMenuObjectivesPage);
    ClickButton(menu, *page->okButton);
    EXPECT_EQ(menu.CurrentPageId(), kGameMenuMainPage);
}

TEST_F(GameMenu, TheHelpListsItsThirtySixLines)
{
    PlayScene scene(GameMode::Skirmish);
    GameMenuClass menu;
    auto* page = static_cast<HelpPageClass*>(menu.GetPage(kGameMenuHelpPage));
    ASSERT_EQ(page->list->GetRowCount(), 36);
    // The leading spaces are part of the caption and must match too.
    EXPECT_EQ(page->list->GetRow(6)->GetCaption(), platform::Utf8ToKsc("   회색 시야 토글"));
    EXPECT_EQ(page->list->GetRow(35)->GetCaption(), platform::Utf8ToKsc("Esc -게임 정지"));
    page->list->scrollBar->Scroll(100);
    // Seven rows fit in the list, so the highest top row is 29, which leaves rows 29 to 35 in
    // view.
    EXPECT_EQ(page->list->GetTopRow(), 36 - 7) << "the scroll bar reaches the last line";
}

TEST_F(GameMenu, RestartRebuildsTheMissionOnTheLocalPlayersSide)
{
    PlayScene scene(GameMode::SinglePlayer);
    PlayerClass* local = scene.AddPlayer(1, 1, PlayerKind::AlienPlayer);
    // The side code is set on the local player by hand and must come back as value2, just as
    // mission 104 must come back as value3.
    local->sideCode = 380;
    theMissionNumber = 104;
    GameMenuClass menu;
    menu.ShowPage(kGameMenuRestartPage);
    // Set beforehand to show that restart fills in single fields of the request and leaves the
    // file name as it was.
    theStateRequest.fileName = "kept";
    ClickButton(menu, *static_cast<RestartPageClass*>(menu.currentPage)->okButton);
    EXPECT_EQ(theStateRequest.type, 2);
    EXPECT_EQ(theStateRequest.parameter, 2);
    EXPECT_EQ(theStateRequest.subType, 4);
    EXPECT_EQ(theStateRequest.value1, 1);
    EXPECT_EQ(theStateRequest.value2, 380);
    EXPECT_EQ(theStateRequest.value3, 104);
    EXPECT_EQ(theStateRequest.fileName, "kept");
}

// One game mode with the request type and value1 expected after leaving the game from it.
struct ExitCase {
    const char* name;
    int32_t mode;
    int32_t type;
    int32_t value1;
    const char* sent;
};
std::ostream& operator<<(std::ostream& out, const ExitCase& c)
{
    return out << c.name;
}

class ExitGame : public GameMenu, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitGame, EndsTheGameAsItsModeAsks)
{
    const ExitCase& c = GetParam();
    PlayScene scene(c.mode);
    scene.AddPlayer(1, 1);
    // A marker that tells "left alone" from "written": the campaign case expects the 7 to survive,
    // the other two expect it to be replaced by 3.
    theStateRequest.value1 = 7;
    GameMenuClass menu;
    menu.ShowPage(kGameMenuExitPage);
    auto* page = static_cast<ExitGamePageClass*>(menu.currentPage);
    ClickButton(menu, *page->okButton);
    // Only the type and value1 depend on the mode; parameter 3 and subType 2 are the same for all
    // three cases.
    EXPECT_EQ(theStateRequest.type, c.type);
    EXPECT_EQ(theStateRequest.parameter, 3);
    EXPECT_EQ(theStateRequest.subType, 2);
    EXPECT_EQ(theStateRequest.value1, c.value1);
}

INSTANTIATE_TEST_SUITE_P(Modes, ExitGame,
                         ::testing::Values(ExitCase{"Campaign", GameMode::SinglePlayer, 2, 7, ""},
                                           ExitCase{"Skirmish", GameMode::Skirmish, 19, 3, ""},
                                           ExitCase{"NetworkWithoutSession", GameMode::Network, 18, 3, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMenu, CancelReturnsToTheMainPage)
{
    PlayScene scene(GameMode::SinglePlayer);
    for (int16_t id : {kGameMenuRestartPage, kGameMenuExitPage}) {
        GameMenuClass menu;
        menu.ShowPage(id);
        // Both pages are reached through their common base ConfirmPageClass, which holds the
        // cancel button, so one loop serves for both.
        ClickButton(menu, *static_cast<ConfirmPageClass*>(menu.currentPage)->cancelButton);
        EXPECT_EQ(menu.CurrentPageId(), kGameMenuMainPage) << id;
        EXPECT_EQ(theStateRequest.type, 0) << id;
    }
}

// --- The options ---

class Options : public GameMenu {
protected:
    // Looks the page up in the current menu on each call. References taken from it are dead once
    // Open() runs again, because that replaces the menu and its pages.
    OptionsPageClass& Page() { return *static_cast<OptionsPageClass*>(menu->GetPage(kGameMenuOptionsPage)); }
    // Builds a new menu and shows the options. Globals that the sliders start from must be set
    // before this call. The new menu is complete before the assignment destroys the old one.
    void Open()
    {
        menu = std::make_unique<GameMenuClass>();
        menu->ShowPage(kGameMenuOptionsPage);
    }

    PlayScene scene{GameMode::Skirmish};
    ScopedGlobal<PointClass> scroll{theScrollSpeed, PointClass{8, 8}};
    ScopedGlobal<int32_t> soundEnable{theSoundEnable, 1};
    ScopedGlobal<int32_t> musicEnable{theMusicEnable, 1};
    ScopedGlobal<int32_t> musicTrack{theMusicTrack, 2};
    ScopedGlobal<int32_t> musicVolume{theMusicVolume, 70};
    ScopedGlobal<int32_t> waveVolume{theWaveVolume, 70};
    // Declared last so that it is destroyed first, while the scene and the globals set above are
    // still in place.
    std::unique_ptr<GameMenuClass> menu;
};

TEST_F(Options, TheSpeedSliderMapsTheGameSpeed)
{
    theGameSpeed = 10;
    Open();
    ScrollControlClass& slider = *Page().gameSpeedPage->slider;
    // The slider has five steps for each unit of speed, starting at -10: speed 10 gives (10 + 10)
    // * 5 = 100, and -10 gives 0.
    EXPECT_EQ(slider.GetPosition(), 100) << "the end of its range";
    theGameSpeed = -10;
    Open();
    EXPECT_EQ(Page().gameSpeedPage->slider->GetPosition(), 0);
    // A move of the thumb to the end yields 9 at most.
    ScrollControlClass& moved = *Page().gameSpeedPage->slider;
    // Position 99 gives 99 / 5 - 10 = 19 - 10 = 9 in whole numbers; only position 100 would give
    // 10.
    moved.position = 99;
    // The press on the thumb and its release each need their own Update, as the menu reads the
    // mouse once per frame.
    PlayScene::Mouse(moved.thumb.x + 2, moved.thumb.y + 2, true);
    menu->Update();
    PlayScene::Mouse(moved.thumb.x + 2, moved.thumb.y + 2);
    menu->Update();
    EXPECT_LE(theRequestedGameSpeed, 9);
    EXPECT_EQ(theRequestedGameSpeed, moved.GetPosition() / 5 - 10);
}

TEST_F(Options, TheScrollSliderMapsTheScrollSpeed)
{
    theScrollSpeed = {100, 100};
    Open();
    // The options open on the game speed sub-page, so the scroll sub-page has to be selected
    // before its slider can act.
    ClickButton(*menu, *Page().scrollButton);
    ASSERT_EQ(Page().currentSubPage, Page().scrollPage.get());
    // The numbers fit two slider steps per unit of speed: 100 would be position 200, but the range
    // ends at 199. The next Update then writes back 199 / 2 = 99 although the thumb was not moved.
    EXPECT_EQ(Page().scrollPage->slider->GetPosition(), 199);
    menu->Update();
    EXPECT_EQ(theScrollSpeed.x, 99);
    EXPECT_EQ(theScrollSpeed.y, 99);
    // Positions 0 and 1 both halve to 0, which must be raised to 1 or the map would stop
    // scrolling.
    for (int16_t position : {0, 1}) {
        Page().scrollPage->slider->position = position;
        menu->Update();
        EXPECT_EQ(theScrollSpeed.x, 1) << "never 0, position " << position;
    }
}

TEST_F(Options, SoundOffSilencesAndOnRestoresTheSlidersVolume)
{
    theSoundManager = new SoundManagerClass;
    // 60 differs from the 70 that the fixture starts with, so the slider's position shows that it
    // picked up the volume set here.
    theSoundManager->SetVolume(60);
    Open();
    ClickButton(*menu, *Page().soundButton);
    SoundOptionPageClass& sound = *Page().soundPage;
    ASSERT_EQ(Page().currentSubPage, &sound);
    EXPECT_EQ(sound.slider->GetPosition(), 60);
    // Sound starts enabled, so the first click switches it off. That zeroes the manager's volume
    // and theWaveVolume, and the slider's own position is what the second click restores from.
    ClickButton(*menu, *sound.onToggle);
    EXPECT_EQ(theSoundEnable, 0);
    EXPECT_EQ(theSoundManager->volume, 0);
    EXPECT_EQ(theWaveVolume, 0);
    ClickButton(*menu, *sound.onToggle);
    EXPECT_EQ(theSoundEnable, 1);
    EXPECT_EQ(theSoundManager->volume, 60) << "the slider's volume, in the same frame";
    delete theSoundManager;
    // Cleared after the delete so that later code does not find a dangling pointer in the global.
    theSoundManager = nullptr;
}

TEST_F(Options, TrackButtonsWrapAndTheToggleSilencesThem)
{
    // A disc of five short tracks.
    test::ScratchDir disc;
    // The file names have two-digit numbers; the fixed "0" is enough because the tracks stop at 5.
    for (int track = 1; track <= 5; ++track) {
        disc.Write("music/track0" + std::to_string(track) + ".wav", MakeDefaultWave("Button.wav"));
    }
    // The source directory must point at the scratch disc before the audio object counts its
    // tracks.
    ScopedGlobal<std::string> source{theSourceDir, disc.Path()};
    CdAudioClass cd;
    ASSERT_EQ(cd.GetTrackCount(), 5);
    // Declared after cd and so destroyed before it, while the object the global points to is still
    // alive.
    ScopedGlobal<CdAudioClass*> cdSet{theCdAudio, &cd};
    theMusicTrack = 1;
    Open();
    ClickButton(*menu, *Page().musicButton);
    MusicPageClass& music = *Page().musicPage;
    ASSERT_EQ(Page().currentSubPage, &music);
    ClickButton(*menu, *music.previousButton);
    // Going back from 1 would give 0 and wraps to 5; going on from 5 would give 6 and wraps to 1.
    EXPECT_EQ(theMusicTrack, 5) << "below 1: the last track";
    ClickButton(*menu, *music.nextButton);
    EXPECT_EQ(theMusicTrack, 1) << "past the last: track 1";
    ClickButton(*menu, *music.onToggle);
    EXPECT_EQ(theMusicEnable, 0);
    ClickButton(*menu, *music.nextButton);
    EXPECT_EQ(theMusicTrack, 1) << "switched off: the buttons do nothing";
    // With the music on this would set the volume to 10; switched off, theMusicVolume keeps the
    // fixture's 70.
    music.slider->position = 10;
    menu->Update();
    EXPECT_EQ(theMusicVolume, 70) << "nor the slider";
}

TEST_F(Options, EveryOpeningStartsOnTheMainPageAndTheSpeedSubPage)
{
    Open();
    // Leaves the first menu on a sub-page other than the initial one, so that the last check can
    // tell a fresh start from a remembered choice.
    ClickButton(*menu, *Page().soundButton);
    ASSERT_EQ(Page().currentSubPage, Page().soundPage.get());
    ClickButton(*menu, *Page().backButton);
    EXPECT_EQ(menu->CurrentPageId(), kGameMenuMainPage);
    menu = std::make_unique<GameMenuClass>();
    EXPECT_EQ(menu->CurrentPageId(), kGameMenuMainPage);
    EXPECT_EQ(Page().currentSubPage, Page().gameSpeedPage.get());
}

} // namespace

namespace {

// The menu's pages drawn with the default content's fonts, kept beside the build for review
// in the mission palette.
TEST(GameMenuPictures, ThePagesAreKeptForReview)
{
    test::PlayScene scene(GameMode::SinglePlayer);
    test::PlayFonts fonts;
    ScopedGlobal<int32_t> mission{theMissionNumber, 4};
    ASSERT_NE(std::getenv("TARNVALE_TEST_TMP"), nullptr);
    // A failed assertion in this lambda returns from the lambda only: the failure is recorded and
    // the test goes on to the next picture.
    const auto keep = [&](const std::string& name) {
        ASSERT_TRUE(test::KeepForReview(scene.back, "game-menu-" + name, kMissionPaletteName));
    };
    const auto draw = [&](GameMenuClass& menu) {
        scene.back.Fill(12);
        menu.Draw();
    };
    GameMenuClass menu;
    PlayScene::Mouse(160, 212); // "INTERFACE" lit
    draw(menu);
    keep("main");
    auto* objectives = static_cast<ObjectivesPageClass*>(menu.GetPage(kGameMenuObjectivesPage));
    // The page is shown directly here and not through the briefing button, so its mission has to
    // be set by hand first.
    objectives->SetMission(4, 400);
    menu.ShowPage(kGameMenuObjectivesPage);
    // Moves the mouse off the buttons, so that none is lit in the pictures that follow.
    PlayScene::Mouse(600, 460);
    draw(menu);
    keep("objectives");
    menu.ShowPage(kGameMenuHelpPage);
    draw(menu);
    keep("help");
    menu.ShowPage(kGameMenuRestartPage);
    draw(menu);
    keep("restart");
    menu.ShowPage(kGameMenuOptionsPage);
    auto* options = static_cast<OptionsPageClass*>(menu.currentPage);
    // The casts give the three sub-pages one common pointer type, which the braced list needs for
    // the loop to deduce it.
    for (MenuPageClass* sub : {static_cast<MenuPageClass*>(options->gameSpeedPage.get()),
                               static_cast<MenuPageClass*>(options->soundPage.get()),
                               static_cast<MenuPageClass*>(options->musicPage.get())}) {
        // The sub-page is switched directly, without clicks, and its page id keeps the three
        // picture names apart.
        options->currentSubPage = sub;
        draw(menu);
        keep("options-" + std::to_string(sub->pageId));
    }
    // Changed before the new menu is built, so that its campaign-only buttons are drawn disabled.
    thePlayerList->gameMode = GameMode::Skirmish;
    GameMenuClass skirmish;
    draw(skirmish);
    keep("main-skirmish");
}

} // namespace
