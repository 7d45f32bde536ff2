// The campaign's pages: the side selection, the campaign page with its mission list, the
// briefing and the credits, on the default content; and the two movie screens.
#include "FrontEndTestEnv.h"

#include "core/ResourcePack.h"
#include "data/MissionBriefingTable.h"
#include "data/MissionTable.h"
#include "data/SpriteObject.h"
#include "data/SpriteSet.h"
#include "frontend/BriefingPage.h"
#include "frontend/CampaignPages.h"
#include "frontend/CreditsPage.h"
#include "frontend/MissionEndPage.h"
#include "frontend/MovieScreens.h"
#include "frontend/detail/PageTools.h"
#include "media/AviPlayer.h"
#include "media/FontManager.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "support/ReviewShot.h"
#include "support/ScriptedRun.h"
#include "support/Window.h"
#include "tools/content/BmpWriter.h"
#include "tools/content/MovieWriter.h"
#include "ui/ScrollControl.h"
#include "ui/TextButton.h"
#include "ui/TextPanel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

using test::ClickOn;
using test::FrontEndScene;
using test::MouseInput;
using test::RunFrame;
using test::ScopedGlobal;

// Posts the key event and pumps at once, so the event has been handled when the call returns. The
// key counts as held until a second call with down false, which is why the tests release what they
// press.
void Key(int32_t vk, bool down)
{
    platform::PostEvent({down ? platform::EventKind::KeyDown : platform::EventKind::KeyUp, vk, 1, 0});
    test::Pump();
}

// Members are built in the order written and destroyed in reverse: the window and the scene exist
// before the screen's pages are made, and the screen goes first at the end, while they still
// exist.
class CampaignTest : public ::testing::Test {
protected:
    // The cast is unchecked, here and in the two helpers after it, so each page id has to stay
    // paired with its class.
    BriefingPageClass* Briefing() { return static_cast<BriefingPageClass*>(screen->GetPage(kBriefingPage)); }
    CampaignPageClass* Campaign() { return static_cast<CampaignPageClass*>(screen->GetPage(kCampaignPage)); }
    SideSelectPageClass* SideSelect()
    {
        return static_cast<SideSelectPageClass*>(screen->GetPage(kSideSelectPage));
    }
    // The campaign page after a mission, shown as the game flow shows it.
    void AfterMission(int32_t mission, bool won)
    {
        // The mission number and the result go in before SetPage, because the page builds its list
        // and its result from them when it is shown.
        theMissionNumber = mission;
        // In value1, 0 stands for a win; the 3 is the value used here for a loss.
        theStateRequest.value1 = won ? 0 : 3;
        screen->SetPage(kCampaignPage);
        // Cleared after the page has read it, so a request checked later in a test can't be a
        // leftover of this one.
        theStateRequest.Clear();
    }
    // The frame in 8-bit colours, as a screenshot kept beside the build for review in the
    // colours of the palette the page shows.
    void Keep(const char* name, const char* palette)
    {
        // The surface is shared by all the pictures a test keeps, so it is blanked first, or parts
        // of the page before could show through.
        scene.back.Fill(0);
        screen->currentPage->Draw();
        // A fatal assertion in a helper leaves only the helper: the test is marked as failed but
        // goes on to its next picture.
        ASSERT_TRUE(test::KeepForReview(scene.back, name, palette));
    }

    test::MainWindow window;
    FrontEndScene scene{true};
    // Before the screen, whose sliders start at the level.
    ScopedGlobal<int32_t> level{theComputerLevel, 37};
    // Held by pointer so that a test can destroy the screen early and look at what its destruction
    // leaves behind.
    std::unique_ptr<FrontEndScreenClass> screen = std::make_unique<FrontEndScreenClass>();
};

// --- Side selection ---

TEST_F(CampaignTest, TheSideTogglesActAsOneChoice)
{
    screen->currentPage = SideSelect();
    SideSelectPageClass* page = SideSelect();
    EXPECT_EQ(page->side, kEarthSide);
    // The Earth toggle is down: clicking it changes nothing and plays nothing.
    theSoundManager->StopAll();
    // With all sounds stopped just before, a sound found playing below can only have been started
    // by this click.
    ClickOn(*screen, 380, 270);
    EXPECT_EQ(page->side, kEarthSide);
    EXPECT_EQ(page->earthButton->GetState(), 1);
    EXPECT_EQ(theSoundManager->IsPlaying(kEarthSelectSound), 0);
    EXPECT_EQ(theSoundManager->IsPlaying("TriButton.wav"), 0);
    // The Vizidu toggle takes the choice with both sounds.
    ClickOn(*screen, 260, 270);
    EXPECT_EQ(page->side, kViziduSide);
    EXPECT_EQ(page->viziduButton->GetState(), 1);
    EXPECT_EQ(page->earthButton->GetState(), 0);
    EXPECT_EQ(theSoundManager->IsPlaying(kViziduSelectSound), 1);
    EXPECT_EQ(theSoundManager->IsPlaying("TriButton.wav"), 1);
    // And back.
    ClickOn(*screen, 380, 270);
    EXPECT_EQ(page->side, kEarthSide);
    EXPECT_EQ(page->viziduButton->GetState(), 0);
}

// One side's start: whether its toggle has to be clicked first, the first mission's number and the
// side number the briefing receives. Earth gives 1 and 400, Vizidu 101 and 380.
struct StartCase {
    const char* name;
    bool vizidu;
    int16_t mission;
    int16_t side;
};
// GoogleTest prints a parameter with this operator when a case fails; without it the message would
// show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const StartCase& c)
{
    return out << c.name;
}

class SideStart : public CampaignTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SideStart, OpensTheBriefingOfTheSidesFirstMission)
{
    const StartCase& c = GetParam();
    screen->currentPage = SideSelect();
    // The page opens with Earth chosen, so only the Vizidu case needs a click on a toggle.
    if (c.vizidu) {
        ClickOn(*screen, 260, 270);
    }
    ClickOn(*screen, 550, 370);
    EXPECT_EQ(screen->currentPage->pageId, kBriefingPage);
    EXPECT_EQ(theMissionNumber, c.mission);
    EXPECT_EQ(Briefing()->mission, c.mission);
    EXPECT_EQ(Briefing()->side, c.side);
    EXPECT_EQ(FrontEndScene::Effect(), 25) << "effect 24 leaves the briefing palette's fade";
}

// The last argument makes the test names from the name field. GoogleTest needs them unique and
// made of letters, digits and underscores, so no name may hold a space or a dash.
INSTANTIATE_TEST_SUITE_P(Cases, SideStart,
                         ::testing::Values(StartCase{"Earth", false, 1, 400},
                                           StartCase{"Vizidu", true, 101, 380}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampaignTest, PreviousLeadsBackToTheSinglePlayerPage)
{
    screen->currentPage = SideSelect();
    ClickOn(*screen, 560, 405);
    EXPECT_EQ(screen->currentPage->pageId, kSinglePlayerPage);
    EXPECT_EQ(FrontEndScene::Effect(), 6);
}

TEST_F(CampaignTest, BothSlidersStartAtTheLevelAndSetIt)
{
    EXPECT_EQ(SideSelect()->levelSlider->GetPosition(), 37);
    EXPECT_EQ(Campaign()->levelSlider->GetPosition(), 37);
    screen->currentPage = SideSelect();
    // This is x 384, four pixels inside the right end of a slider that starts at 256 and is 132
    // wide. One click takes the level from 37 to 38.
    ClickOn(*screen, 256 + 132 - 4, 360); // the right arrow
    EXPECT_EQ(theComputerLevel, 38);
    AfterMission(2, true);
    screen->currentPage = Campaign();
    // The campaign page's slider keeps its own position and does not follow the other one. It
    // steps from its own 37 to 36 and writes that over the 38 set above; had it read the global
    // level, the result would be 37.
    ClickOn(*screen, 340 + 2, 378); // the left arrow of the campaign page's slider
    EXPECT_EQ(theComputerLevel, 36) << "its slider was made at 37";
}

// --- The campaign page ---

struct UnlockCase {
    const char* name;
    int32_t mission;
    bool won;
    // The mission's place within its side, plus one after a win, but at most 15. Mission 104 won
    // gives 4 + 1 = 5, mission 3 lost gives 3, and mission 15 won stays at 15.
    int16_t unlocked;
    // The selected row is unlocked - 1, and the list scrolls it to the top as far as it can. Five
    // rows are visible out of 15, so the top row stops at 10: with 12 unlocked, row 11 is selected
    // but row 10 is on top.
    int16_t topRow;
};
std::ostream& operator<<(std::ostream& out, const UnlockCase& c)
{
    return out << c.name;
}

class CampaignUnlock : public CampaignTest, public ::testing::WithParamInterface<UnlockCase> {};

// The missions up to the next one after a win, up to the one played after a loss; the last
// unlocked row is selected and scrolled into view, the last page staying full.
TEST_P(CampaignUnlock, ListsTheSidesMissionsWithTheRightOnesUnlocked)
{
    const UnlockCase& c = GetParam();
    AfterMission(c.mission, c.won);
    CampaignPageClass* page = Campaign();
    // Fatal, because the reference on the next line would otherwise be taken through a null
    // pointer.
    ASSERT_NE(page->missionList, nullptr);
    MissionListBoxClass& list = *page->missionList;
    EXPECT_EQ(page->lastMissionWon, c.won ? 1 : 0);
    EXPECT_EQ(list.GetRowCount(), 15);
    EXPECT_EQ(list.unlockedCount, c.unlocked);
    ASSERT_NE(list.GetSelectedRow(), nullptr);
    // Row ids count from 0 while unlockedCount counts from 1, so with 4 missions unlocked the
    // selected row has id 3.
    EXPECT_EQ(list.GetSelectedRow()->id, c.unlocked - 1);
    EXPECT_EQ(list.GetTopRow(), c.topRow);
    // Earth's missions are numbered 1 to 15 and Vizidu's 101 to 115. Checking the first and the
    // last row shows that the list covers the whole range of its own side.
    const int32_t first = c.mission < 100 ? 1 : 101;
    EXPECT_EQ(list.GetRow(0)->GetCaption(), theMissionNameTable->Find(first)->MissionName);
    EXPECT_EQ(list.GetRow(14)->GetCaption(), theMissionNameTable->Find(first + 14)->MissionName);
}

// Each side has a win and a loss in mid-list, a loss on its first mission or near its end, and a
// win on its last mission, where there is no next one to unlock.
const UnlockCase kUnlockCases[] = {
    {"Earth3Won", 3, true, 4, 3},        {"Earth3Lost", 3, false, 3, 2},
    {"Earth15Won", 15, true, 15, 10},    {"Earth1Lost", 1, false, 1, 0},
    {"Vizidu104Won", 104, true, 5, 4},   {"Vizidu101Lost", 101, false, 1, 0},
    {"Vizidu115Won", 115, true, 15, 10}, {"Vizidu112Lost", 112, false, 12, 10},
};
INSTANTIATE_TEST_SUITE_P(Cases, CampaignUnlock, ::testing::ValuesIn(kUnlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampaignTest, LockedMissionsCannotBeChosen)
{
    AfterMission(3, true); // rows 0 to 3
    screen->currentPage = Campaign();
    MissionListBoxClass& list = *Campaign()->missionList;
    // Back to the top, where rows 0 to 4 are shown at y 302, 322, ...
    list.scrollBar->Scroll(-10);
    // The list opened with row 3 on top, and scrolling back by more than that stops at 0. The
    // click positions below are right only for this top row, so the test ends here if it differs.
    ASSERT_EQ(list.GetTopRow(), 0);
    // The y is 390: the list starts at 302, rows are 20 high, and the 8 lands well inside the row.
    // The click must leave the selection on row 3, the last unlocked one.
    ClickOn(*screen, 100, 302 + 4 * 20 + 8); // row 4: locked
    EXPECT_EQ(list.GetSelectedRow()->id, 3);
    ClickOn(*screen, 100, 302 + 1 * 20 + 8); // row 1
    EXPECT_EQ(list.GetSelectedRow()->id, 1);
}

TEST_F(CampaignTest, StartOnTheViziduSideBriefsTheChosenMission)
{
    AfterMission(105, true);
    screen->currentPage = Campaign();
    MissionListBoxClass& list = *Campaign()->missionList;
    // Row 3 stands for mission 101 + 3 = 104. After a win on 105 the first six rows are unlocked,
    // so this one may be started; the selection on opening would have been row 5.
    list.selected = list.GetRow(3);
    ClickOn(*screen, 540, 290);
    EXPECT_EQ(screen->currentPage->pageId, kBriefingPage);
    EXPECT_EQ(theMissionNumber, 104);
    EXPECT_EQ(Briefing()->mission, 104);
    EXPECT_EQ(Briefing()->side, kViziduSide);
    EXPECT_EQ(FrontEndScene::Effect(), 25);
}

// One button of the campaign page. The buttons share their x, so y alone picks one;
// betweenMissions is the flag's value expected after the click, and only saving sets it.
struct ButtonCase {
    const char* name;
    int32_t y;
    int16_t page;
    int16_t effect;
    int32_t betweenMissions;
};
std::ostream& operator<<(std::ostream& out, const ButtonCase& c)
{
    return out << c.name;
}

class CampaignButtons : public CampaignTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(CampaignButtons, LeadToTheirPages)
{
    const ButtonCase& c = GetParam();
    // Starts at 0 so that a 1 found afterwards must come from the button.
    ScopedGlobal<int32_t> between{theBetweenMissions, 0};
    AfterMission(2, true);
    screen->currentPage = Campaign();
    ClickOn(*screen, 540, c.y);
    EXPECT_EQ(screen->currentPage->pageId, c.page);
    EXPECT_EQ(FrontEndScene::Effect(), c.effect);
    EXPECT_EQ(theBetweenMissions, c.betweenMissions);
}

const ButtonCase kButtonCases[] = {
    {"LoadGame", 327, kCampaignLoadPage, 9, 0},
    {"SaveGame", 361, kSaveLoadPage, 9, 1},
    {"MainMenu", 397, kMainMenuPage, 10, 0},
};
INSTANTIATE_TEST_SUITE_P(Cases, CampaignButtons, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampaignTest, TheChordUnlocksEveryMissionOfTheSide)
{
    AfterMission(2, true);
    screen->currentPage = Campaign();
    Key(kUnlockChordKeys[0], true);
    Key(kUnlockChordKeys[1], true);
    RunFrame(*screen);
    // Three missions are unlocked because mission 2 was won, and two held keys leave that as it
    // was.
    EXPECT_EQ(Campaign()->missionList->unlockedCount, 3) << "two keys are no chord";
    Key(kUnlockChordKeys[2], true);
    RunFrame(*screen);
    EXPECT_EQ(Campaign()->missionList->unlockedCount, 15);
    // Releases the whole chord, so that no key is still held when another test runs.
    for (int32_t key : kUnlockChordKeys) {
        Key(key, false);
    }
}

TEST_F(CampaignTest, TheResultSoundPlaysWhenTheCountUpReachesOne)
{
    AfterMission(2, true);
    screen->currentPage = Campaign();
    theSoundManager->StopAll();
    CampaignPageClass* page = Campaign();
    // The sound is checked before each update, so it must stay silent through the whole count. The
    // update that brings the value to 1 ends the loop and has to be the one that starts the sound.
    while (page->countUp->GetValue() < 1) {
        EXPECT_EQ(theSoundManager->IsPlaying(kMissionEndStatusSound), 0);
        page->Update();
    }
    EXPECT_EQ(theSoundManager->IsPlaying(kMissionEndStatusSound), 1);
}

TEST_F(CampaignTest, ThePageTakesTheResultListWithIt)
{
    // The list is handed over through the global pointer. Destroying the screen releases it and
    // sets the pointer to null, so the test must not delete it itself.
    theResultList = new ResultListClass;
    screen.reset();
    EXPECT_EQ(theResultList, nullptr);
}

// --- The briefing ---

TEST_F(CampaignTest, TheBriefingTypesOutItsThreeSectionsWithTheirHeadings)
{
    BriefingPageClass* page = Briefing();
    // Mission 4 on the Earth side, whose number is 400. The panel's position depends on the side:
    // 90, 100 here, and 100, 90 for Vizidu's 380 in the picture test.
    page->SetMission(4, 400);
    ASSERT_NE(page->textPanel, nullptr);
    EXPECT_EQ(page->textPanel->x, 90);
    EXPECT_EQ(page->textPanel->y, 100);
    const std::vector<std::string>& lines = page->textPanel->lines;
    // Mission 4 of the default content: two briefing lines, one objective, two units.
    ASSERT_EQ(lines.size(), 2u + 3u + 1u + 3u + 2u);
    // A heading takes three lines: an empty one, the heading and another empty one. With two
    // briefing lines at 0 and 1, the first heading is at 3, the objective at 5, the second heading
    // at 7, and the units at 9 and 10.
    EXPECT_EQ(lines[2], "");
    // The headings are UTF-8 in the source while the panel holds its lines in the Korean encoding,
    // so the expected text has to be converted before comparing.
    EXPECT_EQ(lines[3], platform::Utf8ToKsc(kObjectivesHeading));
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], platform::Utf8ToKsc(kMainUnitsHeading));
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[5], platform::Utf8ToKsc("적기지를 모두 파괴하라"));
    // Nothing is typed until the panel's counter steps.
    EXPECT_EQ(page->textPanel->currentLine, 0);
    EXPECT_EQ(page->textPanel->shownCharacters, 0);
}

// The expected sprite files of one mission, in the order in which the page holds its three
// pictures.
struct PictureCase {
    int16_t mission;
    int16_t side;
    const char* names[3];
};

TEST_F(CampaignTest, EachMissionShowsItsThreePictures)
{
    const PictureCase kCases[] = {
        {4, 400, {"br-caterpillar.spt", "br-apc.spt", "br-tomahawk.spt"}},
        {101, 380, {"br-fighter.spt", "br-phoenix.spt", "br-warriormiddle.spt"}},
        {115, 380, {"br-fighter.spt", "br-phoenix.spt", "br-walker.spt"}},
    };
    for (const PictureCase& c : kCases) {
        // The lookup takes the full mission number together with the side and gives null when the
        // mission is not in that side's range, as the three calls after the loop show.
        const char* const* names = BriefingPictureNames(c.mission, c.side);
        ASSERT_NE(names, nullptr) << c.mission;
        for (int i = 0; i < 3; ++i) {
            EXPECT_STREQ(names[i], c.names[i]) << c.mission << " picture " << i;
        }
    }
    EXPECT_EQ(BriefingPictureNames(101, 400), nullptr) << "outside the Earth side's range";
    EXPECT_EQ(BriefingPictureNames(4, 380), nullptr) << "outside the Vizidu side's range";
    // Mission 16 is the first number past Earth's fifteen.
    EXPECT_EQ(BriefingPictureNames(16, 400), nullptr);
    // The pictures are read from the pack: each set has frames.
    BriefingPageClass* page = Briefing();
    page->SetMission(101, 380);
    for (const auto& p : page->pictures) {
        ASSERT_NE(p.set, nullptr);
        // More than one frame, so the picture has something to animate.
        EXPECT_GT(p.set->GetFrameCount(0, 0), 1u);
    }
    EXPECT_EQ(page->textPanel->x, 100);
    EXPECT_EQ(page->textPanel->y, 90);
}

TEST_F(CampaignTest, AMissionWithoutBriefingKeepsThePicturesBefore)
{
    BriefingPageClass* page = Briefing();
    page->SetMission(2, 400);
    // A plain pointer, only for comparison: the page goes on owning the set. Finding the same
    // address after the next SetMission shows that the picture was kept.
    const SpriteSetClass* before = page->pictures[2].set.get();
    ASSERT_NE(before, nullptr);
    // The mission number still changes to 50 and a panel is still made, but with no lines; only
    // the pictures stay as they were.
    page->SetMission(50, 400); // no rows at all
    ASSERT_NE(page->textPanel, nullptr);
    EXPECT_TRUE(page->textPanel->lines.empty());
    EXPECT_EQ(page->pictures[2].set.get(), before);
    EXPECT_EQ(page->mission, 50);
    // It draws without the missing rows and with pictures of other missions.
    screen->currentPage = page;
    RunFrame(*screen);
}

TEST_F(CampaignTest, PicturesMissingFromThePackDrawNothing)
{
    BriefingPageClass* page = Briefing();
    page->SetMission(1, 400);
    // A set the pack lacks is an empty set.
    page->pictures[1].object.reset();
    // The sprite object points into its set without owning it, so the object is dropped first,
    // then the set is replaced, and a new object is made on the new set. Replacing the set first
    // would leave the old object pointing at freed memory.
    page->pictures[1].set = std::make_unique<SpriteSetClass>("br-none.spt");
    page->pictures[1].object = std::make_unique<SpriteObjectClass>(page->pictures[1].set.get(), 0, 0);
    scene.back.Fill(7);
    for (int frame = 0; frame < 5; ++frame) {
        page->DrawPictures();
    }
    // The surface was filled with 7, so a pixel that still holds 7 was never drawn on. The sample
    // is ten pixels inside the corner of the middle picture's place.
    EXPECT_EQ(scene.back.At(428 + 10, 195 + 10), 7) << "nothing where the middle picture stands";
    EXPECT_NE(scene.back.At(429 + 10, 39 + 10), 7) << "the first picture is drawn";
}

TEST_F(CampaignTest, TheMiddlePictureRunsBackward)
{
    BriefingPageClass* page = Briefing();
    page->SetMission(1, 400);
    for (auto& p : page->pictures) {
        ASSERT_NE(p.object, nullptr);
        // Gives all three pictures the same animation of ten frames, so that any difference
        // between them comes from how the page steps them.
        p.object->anim.Reset(1, 10);
    }
    // Draws until the first picture leaves frame 0. The limit of 100 makes an animation that never
    // steps fail the test instead of hanging it.
    for (int frame = 0; frame < 100 && page->pictures[0].object->anim.GetFrame() == 0; ++frame) {
        page->DrawPictures();
    }
    EXPECT_EQ(page->pictures[0].object->anim.GetFrame(), 1);
    // One step back from frame 0 wraps to 9, the last of the ten frames, while the outer two have
    // moved forward to 1.
    EXPECT_EQ(page->pictures[1].object->anim.GetFrame(), 9);
    EXPECT_EQ(page->pictures[2].object->anim.GetFrame(), 1);
}

TEST_F(CampaignTest, OkFilesTheStartOfTheMission)
{
    BriefingPageClass* page = Briefing();
    page->SetMission(104, 380);
    screen->currentPage = page;
    // A marker: the button must fill in the numbers of the request and leave the file name as it
    // finds it.
    theStateRequest.fileName = "kept";
    ClickOn(*screen, 100, 420);
    EXPECT_EQ(theStateRequest.type, 2);
    EXPECT_EQ(theStateRequest.parameter, 2);
    EXPECT_EQ(theStateRequest.subType, 4);
    EXPECT_EQ(theStateRequest.value1, 1);
    // The side and the mission travel in value2 and value3, just as they were given to SetMission.
    EXPECT_EQ(theStateRequest.value2, 380);
    EXPECT_EQ(theStateRequest.value3, 104);
    EXPECT_EQ(theStateRequest.fileName, "kept");
}

// --- The credits ---

class CreditsTest : public CampaignTest {
protected:
    // The members below are set up before this body runs, so the test's own clock is already the
    // game clock when the page is shown. The mouse is parked with no button down, since a click
    // would leave the page.
    CreditsTest()
    {
        screen->SetPage(kCreditsPage);
        page = static_cast<CreditsPageClass*>(screen->currentPage);
        MouseInput::Set(600, 300);
    }
    // A frame in which the game clock has just stepped, or not.
    void Frame(bool step)
    {
        // The page moves its entries only when subCount is 0, so setting it by hand gives a step
        // or a pause without any real time passing.
        clock.subCount = step ? 0 : 1;
        screen->Update();
    }

    TickCounterClass clock{1};
    // Declared after the clock whose address it takes, so the global lets go of the clock before
    // the clock is destroyed.
    ScopedGlobal<TickCounterClass*> gameClock{theGameClock, &clock};
    CreditsPageClass* page = nullptr;
};

TEST_F(CreditsTest, EntriesStartBelowTheBandCentredOn300)
{
    for (int32_t i = 0; i < kCreditEntries; ++i) {
        const int32_t w = frontend::FrameWidth(frontend::MenuPicture(), 32, 0, i);
        // A missing picture would have width 0 and sit at x 300, which the centring check alone
        // would accept.
        ASSERT_GT(w, 0) << i;
        EXPECT_EQ(page->entries[i].x, 300 - w / 2) << i;
        EXPECT_EQ(page->entries[i].y, 260 + 40 * i) << i;
    }
}

TEST_F(CreditsTest, TheLastEntryLeavesAfter1410StepsOfTheGameClock)
{
    // Each step moves the entries up one pixel. The last one starts at 1380, so after 1409 steps
    // it stands at 1380 - 1409 = -29. The paused frames in between must add nothing, and one more
    // step ends the page.
    for (int32_t step = 0; step < 1409; ++step) {
        Frame(true);
        Frame(false); // no step: no move
    }
    EXPECT_EQ(page->entries[kCreditEntries - 1].y, -29);
    EXPECT_EQ(screen->currentPage->pageId, kCreditsPage);
    Frame(true);
    EXPECT_EQ(screen->currentPage->pageId, kMainMenuPage);
    EXPECT_EQ(FrontEndScene::Effect(), 10);
}

TEST_F(CreditsTest, AClickOrEscLeavesAtOnce)
{
    MouseInput::Set(600, 300, true);
    // No clock step here, so the page can't have been left by scrolling.
    Frame(false);
    EXPECT_EQ(screen->currentPage->pageId, kMainMenuPage);
    // The button is released before the credits are shown again, so that only Esc can end them the
    // second time.
    MouseInput::Set(600, 300);
    screen->SetPage(kCreditsPage);
    Key(platform::kVkEscape, true);
    Frame(false);
    EXPECT_EQ(screen->currentPage->pageId, kMainMenuPage);
    Key(platform::kVkEscape, false);
}

TEST_F(CreditsTest, OnlyEntriesInsideTheBandAreDrawn)
{
    // Entry 0 at y 10 (hidden) and entry 1 at y 11 (shown).
    page->entries[0].y = 10;
    // The band's upper edge lies between these two positions: 10 is already outside, 11 still
    // inside. All other entries wait at 600, below the 480 lines of the surface.
    page->entries[1].y = 11;
    for (int32_t i = 2; i < kCreditEntries; ++i) {
        page->entries[i].y = 600;
    }
    scene.back.Fill(0);
    page->Draw();
    // Copied, because the next drawing overwrites the surface. Three frames are compared: both
    // entries in place, only entry 0, and neither.
    std::vector<uint8_t> withBoth(scene.back.Pixels(), scene.back.Pixels() + 640 * 480);
    page->entries[1].y = 600;
    scene.back.Fill(0);
    page->Draw();
    const std::vector<uint8_t> withoutEntry1(scene.back.Pixels(), scene.back.Pixels() + 640 * 480);
    EXPECT_NE(withBoth, withoutEntry1) << "entry 1 at y 11 is drawn";
    page->entries[0].y = 600;
    scene.back.Fill(0);
    page->Draw();
    const std::vector<uint8_t> withNone(scene.back.Pixels(), scene.back.Pixels() + 640 * 480);
    // Taking entry 0 away changes no pixel, so it was not drawn at y 10 either.
    EXPECT_EQ(withNone, withoutEntry1) << "entry 0 at y 10 is not";
}

// --- For review ---

TEST_F(CampaignTest, ThePagesAreKeptForReview)
{
    // The fonts are loaded before any page is drawn, so that the kept pictures show its text.
    theFontManager->LoadFonts(kHangulFontName, kEnglishFontName);
    screen->currentPage = SideSelect();
    MouseInput::Set(550, 370); // "START" lit
    Keep("campaign-side-select", "AlienEarth.pal");
    ClickOn(*screen, 260, 270);
    MouseInput::Set(600, 200);
    Keep("campaign-side-select-vizidu", "AlienEarth.pal");

    for (const bool vizidu : {false, true}) {
        Briefing()->SetMission(vizidu ? 103 : 3, vizidu ? 380 : 400);
        theMissionNumber = vizidu ? 103 : 3;
        screen->currentPage = Briefing();
        // Runs the page until the briefing is fully typed, so the picture shows the whole text. It
        // gives up after 400 frames and keeps whatever is there.
        for (int frame = 0; frame < 400 && !Briefing()->textPanel->IsFinished(); ++frame) {
            RunFrame(*screen);
        }
        // Each side's briefing has its own palette, and an 8-bit picture shows the right colours
        // only with the one that belongs to it.
        Keep(vizidu ? "campaign-briefing-vizidu" : "campaign-briefing-earth",
             vizidu ? "ABriefing.pal" : "EBriefing.pal");
    }

    theResultList = new ResultListClass;
    AfterMission(3, true);
    screen->currentPage = Campaign();
    MouseInput::Set(540, 290);
    Keep("campaign-page-earth", "GameResult.pal");
    AfterMission(104, false);
    Keep("campaign-page-vizidu", "GameResult2.pal");

    screen->SetPage(kCreditsPage);
    auto* credits = static_cast<CreditsPageClass*>(screen->currentPage);
    for (auto& entry : credits->entries) {
        // Moves the list up as 220 steps of the clock would. The first entry goes from 260 to 40,
        // inside the band, so the picture shows a full page of names.
        entry.y -= 220;
    }
    Keep("campaign-credits", "Credit.pal");
}

// --- The movie screens ---

// The display's movie mode, without a display.
class NoMovieOutput : public MovieOutputClass {
public:
    // Reports success, so the player goes on as if the display had switched.
    int BeginMovieMode(int32_t, int32_t) override { return 1; }
    platform::RgbLayout GetMovieLayout() const override { return platform::RgbLayout::Rgb565; }
    // Ignores the pixels and only counts, which is enough to show that frames reached the output.
    void PresentMovieFrame(const uint8_t*, int32_t) override { ++frames; }
    void EndMovieMode() override {}
    int frames = 0;
};

class MovieScreenTest : public ::testing::Test {
protected:
    // Writes a movie of three frames to a scratch folder, then opens and starts it as the global
    // player, with the output already replaced. Failures are reported with EXPECT, since
    // GoogleTest's fatal assertions can't be used in a constructor.
    MovieScreenTest()
    {
        MovieRecipe recipe;
        recipe.frames = 3;
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(EncodeMovie(recipe, bytes, error)) << error;
        dir.Write("movie.avi", bytes);
        theAviPlayer = new AviPlayerClass;
        EXPECT_EQ(theAviPlayer->Open(640, 480, dir.File("movie.avi"), 0), 1);
        EXPECT_EQ(theAviPlayer->Start(), 1);
    }
    ~MovieScreenTest() override
    {
        // A screen that reaches the end of its movie has already released the player and set the
        // pointer to null, and deleting null does nothing. This covers a test that stops earlier.
        delete theAviPlayer;
        theAviPlayer = nullptr;
    }
    // Static because the hook is a plain function pointer, which can't carry an object. The
    // counter is static for the same reason.
    static void CountRemake() { ++remakes; }

    test::MainWindow window;
    FrontEndScene scene;
    NoMovieOutput output;
    ScopedGlobal<MovieOutputClass*> movieOutput{theMovieOutput, &output};
    test::ScratchDir dir;
    // Starts at 1, so the 2 found after the mission movie must have been set by the screen.
    ScopedGlobal<int16_t> timerMode{theTimerMode, 1};
    ScopedGlobal<void (*)()> remake{theInputRemake, &CountRemake};
    static int remakes;
};
int MovieScreenTest::remakes = 0;

TEST_F(MovieScreenTest, TheMissionMovieEndsOnTheCampaignPage)
{
    // The counter is shared by the tests of this class and outlives each of them, so every test
    // that reads it sets it to 0 first.
    remakes = 0;
    MovieScreenClass screen;
    int frames = 0;
    // Draw also advances the movie, and its end shows as a filed request. The limit of 100 turns a
    // movie that never ends into a failed check.
    while (theStateRequest.type == 0 && frames < 100) {
        screen.Draw();
        ++frames;
    }
    // At least three, not exactly three, since a frame may be presented more than once.
    EXPECT_GE(output.frames, 3) << "every frame shown before the end";
    EXPECT_EQ(theStateRequest.type, 21);
    EXPECT_EQ(theStateRequest.subType, 2);
    EXPECT_EQ(theAviPlayer, nullptr);
    EXPECT_EQ(theTimerMode, 2);
    EXPECT_EQ(remakes, 1) << "the input made anew";
    // Once the movie is released the screen does nothing.
    theStateRequest.Clear();
    // The player pointer is null by now, so this call must neither use it nor file the request a
    // second time.
    screen.Draw();
    EXPECT_EQ(theStateRequest.type, 0);
}

TEST_F(MovieScreenTest, EscEndsTheOpeningMovieWithTheMenuLoop)
{
    remakes = 0;
    IntroMovieScreenClass screen;
    // The key is down before the only Draw, so that single call has to notice it, release the
    // player and file the request, with the movie not yet played out.
    Key(platform::kVkEscape, true);
    screen.Draw();
    Key(platform::kVkEscape, false);
    EXPECT_EQ(theStateRequest.type, 1);
    EXPECT_EQ(theStateRequest.subType, 2);
    EXPECT_EQ(theStateRequest.parameter, 0) << "only the state and sub-type are written";
    EXPECT_EQ(theAviPlayer, nullptr);
    EXPECT_EQ(remakes, 1);
    ASSERT_NE(theSoundManager, nullptr);
    // The menu's loop is already playing when the movie screen hands over.
    EXPECT_EQ(theSoundManager->IsPlaying(kMenuLoopSound), 1);
}

} // namespace
