// The game core: the orders in which it makes and deletes its managers, the first state
// request, the frame and the cursor tick's conditions.
#include "AppFixture.h"

#include "core/Random.h"
#include "core/TickCounter.h"
#include "media/AviPlayer.h"
#include "media/CdAudio.h"
#include "media/Input.h"
#include "media/SpriteHelpers.h"
#include "missions/MissionEndCheck.h"
#include "objects/ObjectPool.h"
#include "platform/Clock.h"
#include "players/PlayerList.h"
#include "ui/MouseCursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The lists live outside the fixture, so they outlast a test. Entries keep the order in which the
// notices came in.
std::vector<std::string> theMade;
std::vector<std::string> theDeleted;
// Whether the game flow was gone when each of the deleted managers went.
std::vector<bool> theFlowGone;

// Receives one notice per manager. Nonzero `created` files the name as made, zero as deleted. A
// deletion adds to theDeleted and theFlowGone together, so index i means the same manager in both.
void Record(const char* name, int created)
{
    if (created) {
        theMade.push_back(name);
    } else {
        theDeleted.push_back(name);
        // The pointer must be read at the moment of the notice; after the destructor has finished
        // it is null whatever the order was.
        theFlowGone.push_back(theGameFlow == nullptr);
    }
}

class Core : public test::CoreFixture {
protected:
    // Empties the lists before the watcher goes in, so a test sees just its own notices. MakeCore
    // and StartCore are left to the tests, which lets them set globals first.
    void SetUp() override
    {
        test::CoreFixture::SetUp();
        theMade.clear();
        theDeleted.clear();
        theFlowGone.clear();
        theManagerWatcher = &Record;
    }
};

// Comparing whole vectors pins names, order and count at once: a manager that is added, dropped or
// moved fails the test and needs its place in the list.
TEST_F(Core, MakesTheManagersInTheirOrder)
{
    MakeCore();
    const std::vector<std::string> expected = {
        "theMessageLine",
        "theRotation",
        "thePathName",
        "theCdAudio",
        "theGameData",
        "theDisplay",
        "theFontManager",
        "theFrameDrawer",
        "theMouseCursor",
        "theGameClock",
        "theSlowClock",
        "theInput",
        "theGameFlow",
        "frameClock",
        "thePlayerList",
        "theObjectIdCounter",
        "theOrderProcessor",
        "theInfantryOrderProcessor",
        "theWeaponOrderProcessor",
        "theAirCraftOrderProcessor",
        "thePathFinder",
        "theGameRule",
        "theCellSearch",
        "theOreCellSearch",
        "theDirection",
        "theGameCore",
        "theDarkCurtain",
        "theEffectList",
        "theFlightPath",
        "theObjectBehaviour",
        "theRippleList",
        "theGroundMarkList",
        "theRandom",
        "theSpareRandom",
        "theAI",
        "theSoundManager",
        "theOverlayList",
        "theGroundOverlayList",
        "theSceneryKind",
        "theBridgeKind",
        "theOreDepositList",
        "thePaletteEffect",
    };
    EXPECT_EQ(theMade, expected);
    EXPECT_EQ(theObjectPool, nullptr) << "the mission map loader makes it";
    EXPECT_EQ(thePlayerList->gameMode, GameMode::SinglePlayer);
    EXPECT_EQ(theGameCore, core);
    EXPECT_EQ(theGameFlow, core->gameFlow);
    EXPECT_EQ(theNetworkSetUpScreen, nullptr);
    // Rate 15 x 3 / 5 in integers.
    EXPECT_EQ(theGameClock->rate, 9);
    EXPECT_EQ(theSlowClock->rate, 1);
    EXPECT_EQ(theSpareRandom->seed, 1);
    EXPECT_EQ(theRandom->range, 24);
    EXPECT_EQ(theDisplay->device, 0) << "nothing is drawn before the first request";
    EXPECT_NE(theMouseCursor, nullptr);
    EXPECT_NE(theFlipCursorHook, nullptr) << "the flip draws the cursor";
    EXPECT_EQ(core->gameFlow->currentScreen, nullptr);
}

// Adds a state in which two screens exist at the core's deletion: the current one and a set-up
// screen that the flow no longer shows.
class CoreDeletion : public Core {
protected:
    // A set-up screen kept alive behind a loading screen, as during a network game.
    void StartNetworkGame()
    {
        StartCore();
        maker.connections = 1;
        // Request 5 brings up the network set-up screen, and request 14 then puts the loading
        // screen in front of it. Each needs its own Update, since the second assignment would
        // otherwise overwrite the first request.
        theStateRequest.type = 5;
        core->gameFlow->Update();
        theStateRequest.type = 14;
        core->gameFlow->Update();
        // Forgets the screens that went on the way here, so that the list holds just those the
        // core's destructor deletes.
        maker.deleted.clear();
    }
};

TEST_F(CoreDeletion, DeletesTheManagersInTheirOrder)
{
    StartNetworkGame();
    // Everything else the destructor may find: a result list and a movie in its player.
    theResultList = new ResultListClass;
    // Mode 1 is the one a playing movie sets, so the player is found in the state that belongs to
    // it.
    theTimerMode = 1;
    theAviPlayer = new AviPlayerClass;
    // What a mission load leaves behind.
    theObjectPool = new ObjectPoolClass;
    // The core takes over the objects made here: its destructor deletes them, and the test must
    // not.
    theMissionEndCheck = new MissionEndCheckClass(1);

    delete core;
    // Keeps the fixture's pointer from dangling once the test has deleted the core itself.
    core = nullptr;
    // Not the creation order reversed: theMessageLine and theRotation are made first and go last,
    // but theGameClock goes among the first. theGameCore was in the list of made managers and has
    // no entry here, though its pointer is cleared too.
    const std::vector<std::string> expected = {
        "theGameFlow",
        "theNetworkSetUpScreen",
        "thePaletteEffect",
        "theResultList",
        "theAviPlayer",
        "theGameClock",
        "theDarkCurtain",
        "theMouseCursor",
        "thePlayerList",
        "theSceneryKind",
        "theBridgeKind",
        "theFrameDrawer",
        "theFontManager",
        "theGameData",
        "theDisplay",
        "theInput",
        "frameClock",
        "theObjectIdCounter",
        "theOrderProcessor",
        "theInfantryOrderProcessor",
        "theWeaponOrderProcessor",
        "theAirCraftOrderProcessor",
        "thePathFinder",
        "theGameRule",
        "theCellSearch",
        "theOreCellSearch",
        "theDirection",
        "theFlightPath",
        "theObjectBehaviour",
        "theRippleList",
        "theRandom",
        "theSpareRandom",
        "theAI",
        "theSlowClock",
        "theSoundManager",
        "theCdAudio",
        "theOreDepositList",
        "theEffectList",
        "theGroundMarkList",
        "theOverlayList",
        "theGroundOverlayList",
        "thePathName",
        "theObjectPool",
        "theMissionEndCheck",
        "theRotation",
        "theMessageLine",
    };
    EXPECT_EQ(theDeleted, expected);
    EXPECT_EQ(theObjectPool, nullptr);
    EXPECT_EQ(theMissionEndCheck, nullptr);
    EXPECT_EQ(theGameCore, nullptr);
    EXPECT_EQ(theGameFlow, nullptr);
    EXPECT_EQ(theNetworkSetUpScreen, nullptr);
    EXPECT_EQ(theResultList, nullptr);
    EXPECT_EQ(theAviPlayer, nullptr);
    EXPECT_EQ(theDisplay, nullptr);
    EXPECT_EQ(theSoundManager, nullptr);
    EXPECT_EQ(theMouseCursor, nullptr);
    EXPECT_EQ(theFlipCursorHook, nullptr);
}

TEST_F(CoreDeletion, ScreensGoWhileEveryManagerStillExists)
{
    StartNetworkGame();
    delete core;
    core = nullptr;
    // Starts at 1 because entry 0 is the game flow's own notice; from there on each manager must
    // find the flow gone.
    for (size_t i = 1; i < theFlowGone.size(); ++i) {
        EXPECT_TRUE(theFlowGone[i]) << theDeleted[i] << " went while the game flow still existed";
    }
    // Stops the test on a wrong count, as the next lines index both entries. The current screen
    // goes before the one kept behind it.
    ASSERT_EQ(maker.deleted.size(), 2u);
    EXPECT_EQ(maker.deleted[0].kind, "loading");
    EXPECT_EQ(maker.deleted[1].kind, "network set-up");
    for (const test::DeletedScreen& screen : maker.deleted) {
        EXPECT_TRUE(screen.managersAlive) << screen.kind << " outlived a manager";
    }
}

// Here the set-up screen is itself the current one, reachable through the flow and through
// theNetworkSetUpScreen. One entry in the list shows that it was not deleted through both.
TEST_F(CoreDeletion, CurrentSetUpScreenIsDeletedOnce)
{
    StartCore();
    maker.connections = 1;
    theStateRequest.type = 5;
    core->gameFlow->Update();
    maker.deleted.clear();
    delete core;
    core = nullptr;
    ASSERT_EQ(maker.deleted.size(), 1u);
    EXPECT_EQ(maker.deleted[0].kind, "network set-up");
    EXPECT_EQ(theNetworkSetUpScreen, nullptr);
}

TEST_F(Core, ClosingDuringAMovieDeletesEverythingWithoutATick)
{
    StartCore();
    theStateRequest.type = 10;
    theStateRequest.subType = 1;
    core->gameFlow->Update();
    // Preconditions for the case: a movie is playing and no cursor timer runs, so the destructor
    // has no tick to stop.
    ASSERT_EQ(theTimerMode, 1);
    ASSERT_NE(theAviPlayer, nullptr);
    ASSERT_EQ(theCursorTimerId, 0);
    delete core;
    core = nullptr;
    EXPECT_EQ(theAviPlayer, nullptr);
    EXPECT_FALSE(platform::HasCadenceCallback());
}

// The counterpart of the movie case: a tick is registered, and the destructor has to remove it
// before the objects it uses are gone.
TEST_F(Core, ClosingStopsARunningTick)
{
    StartCore();
    ASSERT_TRUE(platform::HasCadenceCallback());
    delete core;
    core = nullptr;
    EXPECT_FALSE(platform::HasCadenceCallback());
    EXPECT_EQ(theCursorTimerId, 0);
}

TEST_F(Core, FirstRunAsksForTheOpeningMovie)
{
    MakeCore(true);
    EXPECT_EQ(theStateRequest.type, 10);
    EXPECT_EQ(theStateRequest.subType, 1);
    // The first frame performs it before any screen exists.
    core->Tick();
    EXPECT_EQ(test::Describe(core->gameFlow->currentScreen), "intro movie");
    EXPECT_EQ(theTimerMode, 1);
}

TEST_F(Core, LaterRunsStartTheDisplayInTheFirstFrame)
{
    MakeCore(false);
    EXPECT_EQ(theStateRequest.type, 1);
    EXPECT_EQ(theStateRequest.subType, 2);
    EXPECT_EQ(theDisplay->device, 0);
    core->Tick();
    EXPECT_EQ(theDisplay->device, 1);
    EXPECT_EQ(test::Describe(core->gameFlow->currentScreen), "front end");
    EXPECT_EQ(theTimerMode, 2);
}

TEST_F(Core, FirstStateWritesOnlyTypeAndSubType)
{
    // Set before MakeCore, because making the core files the first request; the values only need
    // to be recognisable afterwards.
    theStateRequest.parameter = 7;
    theStateRequest.value1 = 8;
    theStateRequest.fileName = "kept";
    MakeCore(false);
    EXPECT_EQ(theStateRequest.parameter, 7);
    EXPECT_EQ(theStateRequest.value1, 8);
    EXPECT_EQ(theStateRequest.fileName, "kept");
}

TEST_F(Core, FrameStepsBothCountersOnce)
{
    StartCore();
    // Taken after StartCore, so the comparison holds whatever the start-up left in the counters.
    const int32_t game = theGameClock->subCount;
    const int32_t slow = theSlowClock->subCount;
    core->Tick();
    EXPECT_EQ(theGameClock->subCount, game + 1);
    EXPECT_EQ(theSlowClock->subCount, slow + 1);
}

TEST_F(Core, EndOfTrackMovesTheMusicOnWithWrap)
{
    StartCore();
    // With only two tracks, track 2 would be the last and wrap to 1 instead of moving on to 3.
    ASSERT_GT(theCdAudio->GetTrackCount(), 2) << "the content has music tracks";
    theMusicTrack = 2;
    theCdTrackEnded = 1;
    core->Tick();
    EXPECT_EQ(theCdTrackEnded, 0);
    EXPECT_EQ(theMusicTrack, 3);
    // From the last track of the disc to track 1, not to the first audio track.
    theMusicTrack = theCdAudio->GetTrackCount();
    // The notice has to be set again, since the previous frame cleared it.
    theCdTrackEnded = 1;
    core->Tick();
    EXPECT_EQ(theMusicTrack, 1);
    core->Tick();
    EXPECT_EQ(theMusicTrack, 1) << "no notice, no change";
}

// Each call is tried in mode 1, where the timer id must stay as it is, and then in mode 2, where
// it must change: stop takes it from 1 to 0, restart from 0 to 1.
TEST_F(Core, TimerStopAndRestartOnlyWhileTheGameOwnsTheDisplay)
{
    StartCore();
    theTimerMode = 1;
    core->StopTimer();
    EXPECT_EQ(theCursorTimerId, 1);
    theTimerMode = 2;
    core->StopTimer();
    EXPECT_EQ(theCursorTimerId, 0);
    EXPECT_EQ(theBusyFlag, 0);
    theTimerMode = 1;
    core->RestartTimer();
    EXPECT_EQ(theCursorTimerId, 0);
    theTimerMode = 2;
    core->RestartTimer();
    EXPECT_EQ(theCursorTimerId, 1);
    EXPECT_EQ(theDisplay->device, 1) << "no display work";
    core->StopTimerAndDisplay();
    EXPECT_EQ(theCursorTimerId, 0);
    EXPECT_EQ(theDisplay->device, 0);
    EXPECT_EQ(theBusyFlag, 0);
}

TEST_F(Core, TheCursorImageIsDrawnAtTheMouseOntoTheShownFrame)
{
    StartCore();
    SurfaceClass* front = theDisplay->primarySurface;
    // A uniform background of 9 makes each drawn pixel countable: 640 x 480 nines mean that
    // nothing was touched.
    std::fill(front->bytes.begin(), front->bytes.end(), 9);
    theInput->workingX = 100;
    theInput->workingY = 50;
    core->DrawCursorSprite();
    EXPECT_EQ(std::count(front->bytes.begin(), front->bytes.end(), 9), 640 * 480)
        << "no image, nothing drawn";

    SpriteSetSource source;
    source.compressionKind = kSpriteNoCompression;
    // The second frame differs in size and colour, so drawing it instead of frame 0 would show as
    // 201 or as a wrong extent.
    source.actions.push_back({"Stand", {{test::Solid(4, 3, 200), test::Solid(2, 2, 201)}}});
    std::unique_ptr<SpriteSetClass> image = test::SetOf(source);
    core->cursorImage = image.get();
    core->DrawCursorSprite();
    // The core holds a plain pointer while the test owns the image, so it is taken back before the
    // image is destroyed.
    core->cursorImage = nullptr;
    // Frame 0 (4 x 3) with its top-left at the mouse; the back buffer stays as it was.
    for (int32_t y = 49; y <= 53; ++y) {
        for (int32_t x = 99; x <= 104; ++x) {
            // The window reaches one pixel past the image on each side: columns 100 to 103 and
            // rows 50 to 52 are inside, while 99, 104, 49 and 53 must still be 9.
            const bool inside = x >= 100 && x < 104 && y >= 50 && y < 53;
            EXPECT_EQ(front->bytes[y * front->pitch + x], inside ? 200 : 9) << x << ", " << y;
        }
    }
    // 4 x 3 = 12 over the whole surface, so no pixel of the image landed outside the window
    // either.
    EXPECT_EQ(std::count(front->bytes.begin(), front->bytes.end(), 200), 12);
}

// One row of conditions for the cursor tick, with the answer expected from IsCursorTickAllowed.
struct CursorCase {
    const char* name;
    bool active;
    int32_t busy;
    int32_t flipping;
    int16_t timerMode;
    int allowed;
};

// The first row meets all four conditions; each later row breaks exactly one, so a failure points
// at the condition that is not honoured.
const CursorCase kCursorCases[] = {
    {"GameOwnsTheDisplay", true, 0, 0, 2, 1}, {"Inactive", false, 0, 0, 2, 0}, {"Busy", true, 1, 0, 2, 0},
    {"Flipping", true, 0, 1, 2, 0},           {"MovieMode", true, 0, 0, 1, 0},
};

class CursorTick : public test::CoreFixture, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorTick, RunsOnlyWhenAllowed)
{
    const CursorCase& c = GetParam();
    StartCore();
    if (!c.active) {
        // Activation has no field to set here: the event with value 0 is posted and takes effect
        // when the queue is pumped.
        platform::PostEvent(platform::EventRecord{platform::EventKind::Activation, 0});
        test::Pump();
    }
    // Set after StartCore, which brings the display and timer mode into their running state and
    // would overwrite them.
    theBusyFlag = c.busy;
    theDisplay->flipping = c.flipping;
    theTimerMode = c.timerMode;
    EXPECT_EQ(GameCoreClass::IsCursorTickAllowed(), c.allowed);
    // Called in the forbidden cases too: the flag must come back as 1 in the Busy row and as 0 in
    // the others.
    GameCoreClass::DrawCursorCallback();
    EXPECT_EQ(theBusyFlag, c.busy) << "the tick leaves the flag as it found it";
    theDisplay->flipping = 0;
    EXPECT_EQ(GetBusyFlag(), c.busy);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CursorTick, ::testing::ValuesIn(kCursorCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
