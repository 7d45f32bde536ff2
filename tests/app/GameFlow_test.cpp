// The game flow: every request type on a running core, with recording stand-ins for the
// screens that the screen maker makes.
#include "AppFixture.h"

#include "data/MissionTable.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "kinds/BridgeKind.h"
#include "kinds/SceneryKind.h"
#include "media/AviPlayer.h"
#include "media/Palette.h"
#include "media/Ripple.h"
#include "objects/Effect.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/GroundMarkList.h"
#include "objects/GroundOverlayList.h"
#include "objects/OreDepositList.h"
#include "objects/OverlayList.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "players/PlayerList.h"
#include "players/ResultList.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using test::Describe;
using test::RecordingMaker;

// What is current before the request: the front end (after the first request), the
// network set-up screen (after type 5), a loading screen with the set-up screen kept alive
// behind it (after type 14), or the movie screen of a mission movie that has ended (the
// display released, the mouse let go and the display mode 1).
enum class Start { FrontEnd, SetUpCurrent, SetUpAlive, MovieOver };
// The request's parameter: 0, 3 (reset the world first), or a screen made by the test.
enum class Param { Zero, Three, Screen };

// One row of the request table: what to set before a single update, then what must hold after it.
// The defaults describe a cleared request that ends on the front end, so a row names only what
// differs. For example, the row for type 2 with subType 7 states no expectation and so demands the
// front end, display mode 2, music, the mouse and no reset. Designated initialisers must follow
// the order of the members, so moving a field here can stop the rows from compiling.
struct FlowCase {
    const char* name;
    int32_t type;
    intptr_t subType = 0;
    Param param = Param::Zero;
    int32_t value1 = 0;
    int32_t value2 = 0;
    // Written to theMissionNumber for each row, also where the request type makes no use of it.
    int32_t mission = 1;
    Start start = Start::FrontEnd;
    // Applied after the starting state has been reached. A row that starts with a set-up screen
    // alive can therefore leave this at 0 and still have that screen.
    int connections = 0;
    // Whether the music plays before the request (it does unless said).
    bool musicBefore = true;
    // Expected: the current screen, the display mode, the last palette effect asked for
    // (0 none), whether the request was cleared and whether a set-up screen is alive;
    // whether the game world was reset (every per-game manager made again), whether music
    // plays and whether the mouse is acquired afterwards.
    const char* screen = "front end";
    int16_t timerMode = 2;
    // This is the effect the request asks for, not the one found afterwards. FollowUp turns it
    // into the value to compare, so a row with 15 expects 16 in currentEffect.
    int16_t effect = 0;
    bool cleared = true;
    bool setUpAlive = false;
    bool reset = false;
    bool music = true;
    bool mouse = true;
};

// The display mode starts at 2: the first request (type 1) has started the display. A reset
// stops the music except at the end of a network game, whose managers are made again
// without touching the music; the lobby stops it itself.
// clang-format off
const FlowCase kFlowCases[] = {
    // The display reads its palettes from a pack, and opening a pack stops the music.
    {.name = "StartDisplayShowsFrontEnd", .type = 1, .subType = 2, .music = false},
    {.name = "IntroMovieScreen", .type = 2, .subType = 1, .screen = "intro movie"},
    {.name = "FrontEndKeepsNetworkObjects", .type = 2, .subType = 2, .start = Start::SetUpAlive, .setUpAlive = true},
    {.name = "FrontEndAfterReset", .type = 2, .subType = 2, .param = Param::Three, .start = Start::SetUpAlive,
     .reset = true, .music = false},
    {.name = "GivenScreen", .type = 2, .subType = 3, .param = Param::Screen, .musicBefore = false, .screen = "given"},
    {.name = "GivenNoScreenShowsFrontEnd", .type = 2, .subType = 3, .musicBefore = false},
    {.name = "LoadingScreen", .type = 2, .subType = 4, .screen = "loading", .effect = 15, .reset = true, .music = false},
    {.name = "UnknownSubTypeShowsFrontEnd", .type = 2, .subType = 7},
    {.name = "NetworkSetUp", .type = 5, .connections = 1, .screen = "network set-up", .effect = 5, .setUpAlive = true},
    {.name = "NetworkSetUpWithoutConnections", .type = 5, .effect = 5},
    {.name = "NetworkSetUpAgain", .type = 5, .start = Start::SetUpAlive, .connections = 1, .screen = "network set-up",
     .effect = 5, .setUpAlive = true},
    {.name = "WindowExchangeStays", .type = 3, .cleared = false},
    {.name = "WindowOpenStays", .type = 4, .cleared = false},
    {.name = "QuitStays", .type = 6, .cleared = false},
    {.name = "Type7Stays", .type = 7, .cleared = false},
    {.name = "Type9Stays", .type = 9, .cleared = false},
    {.name = "LeaveNetworkSetUp", .type = 8, .start = Start::SetUpCurrent},
    {.name = "OpeningMovie", .type = 10, .subType = 1, .screen = "intro movie", .timerMode = 1, .music = false,
     .mouse = false},
    {.name = "LoadSavedGame", .type = 12, .screen = "loading", .effect = 15, .reset = true, .music = false},
    {.name = "StartNetworkGame", .type = 14, .start = Start::SetUpCurrent, .screen = "loading", .effect = 15,
     .setUpAlive = true},
    {.name = "StartNetworkGameFromFrontEnd", .type = 14, .screen = "loading", .effect = 15},
    {.name = "StartSkirmish", .type = 15, .screen = "loading", .effect = 15},
    {.name = "MissionWon", .type = 16, .value1 = 1, .value2 = 0, .mission = 5, .screen = "front end page 10",
     .effect = 17, .reset = true, .music = false},
    {.name = "MissionWonViziduType1", .type = 16, .value1 = 1, .value2 = 1, .mission = 105,
     .screen = "front end page 10", .effect = 20, .reset = true, .music = false},
    {.name = "MissionWonNoMovieRow", .type = 16, .value1 = 1, .value2 = 2, .mission = 2, .screen = "front end page 10",
     .effect = 17, .reset = true, .music = false},
    // The last missions' rows name the campaigns' end movies.
    {.name = "MissionWonWithMovie", .type = 16, .value1 = 1, .value2 = 2, .mission = 15, .screen = "movie",
     .timerMode = 1, .reset = true, .music = false, .mouse = false},
    {.name = "MissionWonWithMovieVizidu", .type = 16, .value1 = 1, .value2 = 2, .mission = 115, .screen = "movie",
     .timerMode = 1, .reset = true, .music = false, .mouse = false},
    {.name = "MissionWonSkirmishNumber", .type = 16, .value1 = 1, .value2 = 2, .mission = 1000,
     .screen = "front end page 10", .effect = 20, .reset = true, .music = false},
    {.name = "MissionWonVisualType3", .type = 16, .value1 = 1, .value2 = 3, .mission = 5,
     .screen = "front end page 10", .effect = 17, .reset = true, .music = false},
    {.name = "MissionWonVisualTypeNegative", .type = 16, .value1 = 1, .value2 = -1, .mission = 5,
     .screen = "front end page 10", .effect = 17, .reset = true, .music = false},
    {.name = "MissionLost", .type = 16, .value1 = 3, .mission = 5, .screen = "front end page 11", .effect = 17,
     .reset = true, .music = false},
    {.name = "MissionLostVizidu", .type = 16, .value1 = 3, .mission = 101, .screen = "front end page 11",
     .effect = 20, .reset = true, .music = false},
    {.name = "MissionOverUnknownOutcome", .type = 16, .value1 = 0, .reset = true, .music = false},
    {.name = "NextMissionEarth", .type = 17, .mission = 5, .screen = "briefing 6 side 400", .effect = 24,
     .reset = true, .music = false},
    {.name = "NextMissionEarthStaysAt15", .type = 17, .mission = 15, .screen = "briefing 15 side 400", .effect = 24,
     .reset = true, .music = false},
    {.name = "NextMissionVizidu", .type = 17, .mission = 104, .screen = "briefing 105 side 380", .effect = 24,
     .reset = true, .music = false},
    {.name = "NextMissionViziduStaysAt115", .type = 17, .mission = 115, .screen = "briefing 115 side 380",
     .effect = 24, .reset = true, .music = false},
    // A mission number from a damaged save must not overflow on its way to the cap.
    {.name = "NextMissionFromTheLargestNumber", .type = 17, .mission = INT32_MAX, .screen = "briefing 115 side 380",
     .effect = 24, .reset = true, .music = false},
    {.name = "NetworkGameWon", .type = 18, .value1 = 1, .start = Start::SetUpAlive, .screen = "front end page 14",
     .effect = 20, .setUpAlive = true, .reset = true},
    {.name = "NetworkGameLeft", .type = 18, .value1 = 3, .start = Start::SetUpAlive, .screen = "front end page 14",
     .effect = 20, .setUpAlive = true, .reset = true},
    {.name = "NetworkGameOtherOutcome", .type = 18, .value1 = 2, .start = Start::SetUpAlive, .effect = 20,
     .setUpAlive = true, .reset = true},
    {.name = "SkirmishWon", .type = 19, .value1 = 1, .screen = "front end page 13", .effect = 20, .reset = true,
     .music = false},
    {.name = "SkirmishLost", .type = 19, .value1 = 3, .start = Start::SetUpAlive, .screen = "front end page 13",
     .effect = 20, .reset = true, .music = false},
    {.name = "SkirmishOtherOutcome", .type = 19, .value1 = 0, .effect = 20, .reset = true, .music = false},
    {.name = "BackToLobby", .type = 20, .start = Start::SetUpAlive, .screen = "network set-up", .effect = 13,
     .setUpAlive = true, .music = false},
    {.name = "BackToLobbyFromSetUp", .type = 20, .start = Start::SetUpCurrent, .screen = "network set-up",
     .effect = 13, .setUpAlive = true, .music = false},
    {.name = "BackToLobbyWithoutSetUp", .type = 20, .effect = 13, .music = false},
    {.name = "AfterMissionMovie", .type = 21, .mission = 5, .start = Start::MovieOver, .musicBefore = false,
     .screen = "front end page 11", .effect = 17, .music = false},
    {.name = "AfterMissionMovieVizidu", .type = 21, .mission = 103, .start = Start::MovieOver, .musicBefore = false,
     .screen = "front end page 11", .effect = 20, .music = false},
    {.name = "NetworkGameOverToLobby", .type = 22, .start = Start::SetUpAlive, .screen = "network set-up",
     .effect = 13, .setUpAlive = true, .reset = true, .music = false},
};
// clang-format on

// What a game leaves in the per-game managers: a ripple, a skirmish's mode, a tree and a
// bridge, an ore deposit, the mission's sprite-id table and one of its sets.
void PlayAGame()
{
    // Nothing in this function deletes the objects it creates; the managers hold the raw pointers.
    // Each manager must already exist, because it is used without a null check.
    theRippleList->AddTail(new RippleBufferClass(50, 50, 100, 100));
    thePlayerList->gameMode = GameMode::Skirmish;
    theSceneryKind->AddToList(new GameObjectClass(1, Category::Scenery, 1141, theSceneryKind, 0, 0, 0, 1,
                                                  nullptr, kNoOrder, LifeState::Alive, 0, 0));
    theBridgeKind->AddToList(new GameObjectClass(2, Category::Bridge, 1200, theBridgeKind, 0, 0, 0, 1,
                                                 nullptr, kNoOrder, LifeState::Alive, 0, 0));
    theOreDepositList->AddTail(new EffectClass(0, Category::OreDeposit, kOreDepositKind, 0, 0, 0, 0));
    theGroundMarkList->AddTail(new EffectClass(0, Category::GroundMark, MarkKind::EarthCorpse, 0, 0, 0, 0));
    theEffectList->AddTail(new EffectClass(1, Category::Effect, EffectKind::Flash, 0, 0, 0, 0));
    theOverlayList->AddTail(new EffectClass(9, 0, 2, Category::Overlay, 1050, 0, 0, 0, 0));
    theGroundOverlayList->AddTail(new EffectClass(4, 1, 3, Category::GroundOverlay, 70, 0, 0, 0, 0));
    // This second tree and the second bridge below add no mark of their own. FreshManagers asks
    // only whether a kind's list is empty, so two objects in it still count as one mark.
    theSceneryKind->AddToList(new GameObjectClass(2, Category::Scenery, 1050, theSceneryKind, 0, 0, 0, 1,
                                                  nullptr, kNoOrder, LifeState::Alive, 0, 0));
    theBridgeKind->AddToList(new GameObjectClass(4, Category::Bridge, 1200, theBridgeKind, 0, 0, 0, 1,
                                                 nullptr, kNoOrder, LifeState::Alive, 0, 0));
    // The old table is deleted first because the assignment would lose its pointer; deleting null
    // does nothing, so the first call works as well.
    delete theSpriteCatalog->spriteIdTable;
    theSpriteCatalog->spriteIdTable = new SpriteIdTableClass;
    // A test may call this function more than once, so row 5 can already be there and is added
    // only when missing.
    if (!theSpriteCatalog->HasRow(5)) {
        theSpriteCatalog->AddRow(5);
    }
    // FreshManagers looks up the same pair, row 5 and id 720, so the two places must change
    // together.
    theSpriteCatalog->Put(5, 720, new SpriteSetClass);
}

// How many of the eleven marks that PlayAGame leaves are gone: 11 after a reset of the world.
constexpr int kPerGameMarks = 11;
// Adds one for each mark that is gone, since a true condition counts as 1. A null manager gives 0,
// so a world that was torn down but not made again does not pass as reset. With PlayAGame just
// run, 11 means that the marks are gone and 0 that they are still there; a partial reset lands in
// between and fails either expectation.
int FreshManagers()
{
    int fresh = 0;
    fresh += theRippleList && theRippleList->GetCount() == 0;
    fresh += thePlayerList && thePlayerList->gameMode == GameMode::SinglePlayer;
    fresh += theOreDepositList && theOreDepositList->GetCount() == 0;
    // The casts give the four lists one common pointer type, which the braced list needs to have a
    // single element type.
    for (const PtrListClass* list :
         {static_cast<const PtrListClass*>(theGroundMarkList),
          static_cast<const PtrListClass*>(theEffectList), static_cast<const PtrListClass*>(theOverlayList),
          static_cast<const PtrListClass*>(theGroundOverlayList)}) {
        fresh += list && list->GetCount() == 0;
    }
    fresh += theSceneryKind && theSceneryKind->objects.GetCount() == 0;
    fresh += theBridgeKind && theBridgeKind->objects.GetCount() == 0;
    // The catalog itself is used without a null check: it must survive a reset, and only its table
    // and its set are expected to go.
    fresh += theSpriteCatalog->spriteIdTable == nullptr;
    fresh += theSpriteCatalog->Get(5, 720) == nullptr;
    return fresh;
}

// Each immediate effect fades out at once and leaves its follow-up as the current effect.
int16_t FollowUp(int16_t effect)
{
    // Covers the effects named in the test tables. A new row with another effect needs its own
    // case here, or the default would make the test expect 0, the same as for no effect.
    switch (effect) {
    case 5:
        return 6;
    case 13:
        return 14;
    case 15:
        return 16;
    case 17:
        return 18;
    case 20:
        return 21;
    case 24:
        return 25;
    default:
        return 0;
    }
}

// Gives a test a running core whose first request is already done. Tests then write
// theStateRequest and run one update of the flow, either through Perform or by hand when the
// request needs more than a type and a subType.
class Flow : public test::CoreFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the core is started. After StartCore the front end is
        // current, which is the state that Start::FrontEnd relies on when Enter has nothing to do.
        test::CoreFixture::SetUp();
        StartCore();
    }
    // Writes only the type and the subType. The parameter and the values keep what they held, so a
    // caller that needs an outcome sets value1 and value2 first, as Enter does for type 16.
    void Perform(int32_t type, intptr_t subType = 0)
    {
        theStateRequest.type = type;
        theStateRequest.subType = subType;
        core->gameFlow->Update();
    }
    // Puts the flow into a starting state and forgets what that took.
    void Enter(Start start)
    {
        // Both network starts begin with type 5, which shows the set-up screen only if the maker
        // reports a connection; with none the flow ends on the front end.
        if (start == Start::SetUpCurrent || start == Start::SetUpAlive) {
            maker.connections = 1;
            Perform(5);
        }
        // Must follow type 5: type 14 keeps a set-up screen alive behind the loading screen only
        // if there was one to keep.
        if (start == Start::SetUpAlive) {
            Perform(14);
        }
        if (start == Start::MovieOver) {
            // Campaign 15's end movie, over: the movie screen deletes the player, which
            // releases the display.
            theMissionNumber = 15;
            // Outcome 1 with visual type 2 is the pair that leads mission 15 to its movie, as in
            // the row MissionWonWithMovie.
            theStateRequest.value1 = 1;
            theStateRequest.value2 = 2;
            Perform(16);
            // A failed assertion here returns from Enter only; the calling test still goes on with
            // its own steps.
            ASSERT_NE(theAviPlayer, nullptr);
            delete theAviPlayer;
            // Cleared by hand, since the delete above leaves the global pointing at a dead player.
            theAviPlayer = nullptr;
            // Deleting the player does not bring back display mode 2. The request under test has
            // to do that, which is why the type 21 rows can expect the default mode.
            ASSERT_EQ(theTimerMode, 1);
        }
        // Drops the deletions caused by getting here, so that a later count covers only the
        // request under test.
        maker.deleted.clear();
        // Both palette fields go to 0 so that an effect left by the preparation cannot be taken
        // for a result. A test that wants a pending effect must set it after Enter.
        thePaletteEffect->currentEffect = 0;
        thePaletteEffect->requestedEffect = 0;
    }
    // Lends the flow's own pointer; it may be null, and callers must not delete it.
    ScreenClass* Current() const { return core->gameFlow->currentScreen; }
};

// Runs the table. Each row gets a new fixture object, so it starts from a newly started core and
// not from the state the row before it left.
class FlowTable : public Flow, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(FlowTable, PerformsTheRequest)
{
    const FlowCase& c = GetParam();
    // Comes before the other preparation because it performs requests itself. They use the same
    // request fields and mission number, and the one for MovieOver resets the world, which would
    // wipe marks placed earlier.
    Enter(c.start);
    // Leaves the marks even for rows that expect no reset; there they prove that the request left
    // the managers alone.
    PlayAGame();
    // The music is put into a known state after Enter, whose requests may have changed it. The
    // assertion makes sure that a row expecting silence really sees the music stop.
    if (c.musicBefore) {
        theCdAudio->OpenAndPlayTrack(theMusicTrack);
        ASSERT_TRUE(platform::IsMusicPlaying());
    } else {
        theCdAudio->Stop();
    }
    // Overrides the 1 that Enter may have set, so the row decides what the maker reports during
    // the request.
    maker.connections = c.connections;
    // Replaces the 15 that the MovieOver start leaves. AfterMissionMovieVizidu, for one, needs 103
    // here to get effect 20 instead of 17.
    theMissionNumber = c.mission;
    theStateRequest.type = c.type;
    theStateRequest.subType = c.subType;
    theStateRequest.value1 = c.value1;
    theStateRequest.value2 = c.value2;
    ScreenClass* given = nullptr;
    if (c.param == Param::Three) {
        theStateRequest.parameter = 3;
    } else if (c.param == Param::Screen) {
        // The screen travels as an integer in the request's parameter. The test does not delete
        // it, as it is expected to become the flow's current screen.
        given = new ScreenClass;
        theStateRequest.parameter = reinterpret_cast<intptr_t>(given);
    }
    // One update has to do the whole job; the checks below allow no second step.
    core->gameFlow->Update();

    EXPECT_EQ(Describe(Current()), c.screen);
    if (given) {
        // The description alone would also fit another screen of the same kind, so the pointer
        // must match too.
        EXPECT_EQ(Current(), given);
    }
    EXPECT_EQ(theTimerMode, c.timerMode);
    // For a row with effect 24 this expects 25: the asked effect has already run and left its
    // follow-up. With effect 0 it stays at the 0 that Enter wrote.
    EXPECT_EQ(thePaletteEffect->currentEffect, FollowUp(c.effect));
    // The asked effect must have been taken up within the same update, not left waiting.
    EXPECT_EQ(thePaletteEffect->requestedEffect, 0);
    // The pending check answers with an int, hence the 0 and 1. Types 3, 4, 6, 7 and 9 are the
    // ones whose rows expect the request to stay.
    EXPECT_EQ(core->gameFlow->IsRequestPending(), c.cleared ? 0 : 1);
    if (!c.cleared) {
        EXPECT_EQ(theStateRequest.type, c.type) << "the request stays as written";
    }
    EXPECT_EQ(theNetworkSetUpScreen != nullptr, c.setUpAlive);
    // Compares against 11 or 0 and nothing between, so a request that remakes only some of the
    // managers fails whichever way the row is set.
    EXPECT_EQ(FreshManagers(), c.reset ? kPerGameMarks : 0) << "world reset";
    EXPECT_EQ(platform::IsMusicPlaying(), c.music) << "music";
    EXPECT_EQ(platform::IsMouseAcquired(), c.mouse) << "mouse";
    // No row expects a message, not even those with an unknown subType or outcome.
    EXPECT_TRUE(messages.Messages().empty());
}

// The row's name becomes part of the test's name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Types, FlowTable, ::testing::ValuesIn(kFlowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Performs no request itself: it checks what the fixture's SetUp has left behind.
TEST_F(Flow, FirstRequestStartsTheDisplayAndTheCursorTick)
{
    EXPECT_EQ(theDisplay->device, 1);
    EXPECT_EQ(theCursorTimerId, 1);
    EXPECT_EQ(Describe(Current()), "front end");
}

TEST_F(Flow, OpeningMovieReleasesTheDisplayAndStopsTheTick)
{
    // SubType 1 is the same value that the table's OpeningMovie row uses; this test adds the
    // player and the cursor timer, which the table does not look at.
    Perform(10, 1);
    ASSERT_NE(theAviPlayer, nullptr);
    EXPECT_EQ(theCursorTimerId, 0);
    EXPECT_EQ(theTimerMode, 1);
    EXPECT_EQ(Describe(Current()), "intro movie");
}

TEST_F(Flow, MissingOpeningMovieStartsTheFrontEndWithItsMusicLoop)
{
    // Points the source directory at the scratch folder, where the movie is not found. It must be
    // set before the request, which looks for the file.
    theSourceDir = scratch.Path() + "/";
    Perform(10, 1);
    EXPECT_EQ(theAviPlayer, nullptr);
    // The fallback happens inside the same update: the display mode, the cursor timer and the
    // device are back as they were before the request.
    EXPECT_EQ(Describe(Current()), "front end");
    EXPECT_EQ(theTimerMode, 2);
    EXPECT_EQ(theCursorTimerId, 1);
    EXPECT_EQ(theDisplay->device, 1);
    ASSERT_NE(theSoundManager, nullptr);
    EXPECT_EQ(theSoundManager->IsPlaying("SystemLoop.wav"), 1);
    // Enter was not called, so the list counts from the fixture's start: the first front end, then
    // the intro screen that found no movie. The new front end is current and not in the list.
    EXPECT_EQ(maker.deleted.size(), 2u) << "the front end before the movie and the intro movie screen";
}

TEST_F(Flow, WonMissionWithItsMoviePlaysItOnTheMovieScreen)
{
    // The same request as the table row MissionWonWithMovie. Here the player, the stopped cursor
    // timer and the display's device are checked as well.
    theMissionNumber = 15;
    theStateRequest.type = 16;
    theStateRequest.value1 = 1;
    theStateRequest.value2 = 2;
    core->gameFlow->Update();
    EXPECT_EQ(Describe(Current()), "movie");
    EXPECT_EQ(theTimerMode, 1);
    EXPECT_NE(theAviPlayer, nullptr);
    EXPECT_EQ(theCursorTimerId, 0);
    EXPECT_EQ(theDisplay->device, 1) << "in the movie's mode";
    EXPECT_EQ(core->gameFlow->IsRequestPending(), 0);
}

// A mission whose end movie cannot be opened. The effect is the one asked for, to be passed
// through FollowUp.
struct MissingMovieCase {
    const char* name;
    int32_t mission;
    int16_t effect;
};

// The two missions take different effects: 15 asks for 17 and ends at 18, while 115 asks for 20
// and ends at 21.
const MissingMovieCase kMissingMovieCases[] = {{"Earth", 15, 17}, {"Vizidu", 115, 20}};

// Runs the fallback for both missions on a fresh core each.
class MissingMovie : public Flow, public ::testing::WithParamInterface<MissingMovieCase> {};

TEST_P(MissingMovie, ShowsTheFrontEndOnPage11)
{
    const MissingMovieCase& c = GetParam();
    // The row must exist and have visual type 2, or the request would not head for a movie and the
    // test would prove nothing.
    auto* row = theMissionEndConditionTable->Find(c.mission);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->VisualType, 2);
    // Changes the loaded row in place, so the flow finds a name for which there is no file.
    row->VisualName = "NotThere.avi";
    theMissionNumber = c.mission;
    theStateRequest.type = 16;
    theStateRequest.value1 = 1;
    theStateRequest.value2 = 2;
    core->gameFlow->Update();
    EXPECT_EQ(Describe(Current()), "front end page 11");
    EXPECT_EQ(theAviPlayer, nullptr);
    EXPECT_EQ(theTimerMode, 2);
    EXPECT_EQ(theCursorTimerId, 1);
    EXPECT_EQ(theDisplay->device, 1);
    EXPECT_EQ(thePaletteEffect->currentEffect, FollowUp(c.effect));
    // The size is asserted before the index is used. Entry 0 is the front end from the start and
    // entry 1 the movie screen, made first and then dropped when its file was missing.
    ASSERT_EQ(maker.deleted.size(), 2u);
    EXPECT_EQ(maker.deleted[1].kind, "movie");
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingMovie, ::testing::ValuesIn(kMissingMovieCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Flow, AfterTheMissionMovieTheTickAndTheDisplayRunAgain)
{
    // Builds the state after a movie by hand, without playing one: timer and display stopped and
    // display mode 1. Type 21 has to start both again from there.
    core->StopTimerAndDisplay();
    theTimerMode = 1;
    theMissionNumber = 7;
    Perform(21);
    EXPECT_EQ(theDisplay->device, 1);
    EXPECT_EQ(theCursorTimerId, 1);
    EXPECT_EQ(Describe(Current()), "front end page 11");
}

// After the movie the pending palette step runs for the new screen before the result
// page's effect is asked for: here the walker palette of effect 14 (any screen).
TEST_F(Flow, AfterTheMissionMovieThePendingPaletteStepRuns)
{
    Enter(Start::MovieOver);
    // Set after Enter, which writes 0 to this field.
    thePaletteEffect->currentEffect = 14;
    Perform(21);
    ASSERT_NE(theDisplay->namedPalettes[kPaletteWalker], nullptr);
    // The palettes hold 256 entries of four bytes. Only the first three of each are compared: for
    // entry 10 these are bytes 40 to 42, and byte 43 is left out.
    for (int i = 0; i < 256; ++i) {
        for (int k = 0; k < 3; ++k) {
            ASSERT_EQ(theDisplay->workingPalette[i * 4 + k],
                      theDisplay->namedPalettes[kPaletteWalker][i * 4 + k])
                << "entry " << i;
        }
    }
    // Enter left the mission number at 15, so the result page asks for 17 and the current effect
    // ends at 18. The walker palette compared above shows that effect 14 ran and was not merely
    // overwritten.
    EXPECT_EQ(thePaletteEffect->currentEffect, FollowUp(17));
}

// A mission movie stops the music itself, whatever screen comes before it.
TEST_F(Flow, AMissionMovieStopsTheMusic)
{
    // Music must be playing first, or its absence afterwards would show nothing.
    theCdAudio->OpenAndPlayTrack(theMusicTrack);
    ASSERT_TRUE(platform::IsMusicPlaying());
    // Calls PlayMovie directly, without a request, so the stop cannot come from a world reset or a
    // change of screen.
    core->gameFlow->PlayMovie(PathNameClass().GetMoviePath("EarthEnd.avi"));
    ASSERT_NE(theAviPlayer, nullptr);
    EXPECT_FALSE(platform::IsMusicPlaying());
    EXPECT_FALSE(platform::IsMouseAcquired());
}

TEST_F(Flow, GivenScreenClearsTheBetweenMissionsFlag)
{
    // Set to 1 beforehand so that the 0 at the end can only come from the request.
    theBetweenMissions = 1;
    theStateRequest.type = 2;
    theStateRequest.subType = 3;
    theStateRequest.parameter = reinterpret_cast<intptr_t>(new ScreenClass);
    core->gameFlow->Update();
    EXPECT_EQ(theBetweenMissions, 0);
}

TEST_F(Flow, LoadingScreenSeesTheRequestItIsMadeFor)
{
    Perform(15);
    // The maker notes the request type at the moment it makes the loading screen. If the flow
    // cleared the request before that, this would be 0 instead of 15.
    EXPECT_EQ(maker.loadingRequestType, 15);
}

TEST_F(Flow, StartingANetworkGameFromAnotherScreenDeletesThatScreen)
{
    // No set-up screen exists here, so the front end is the screen that has to go, and it must be
    // deleted exactly once.
    Perform(14);
    ASSERT_EQ(maker.deleted.size(), 1u);
    EXPECT_EQ(maker.deleted[0].kind, "front end");
}

TEST_F(Flow, BackToLobbyRestoresTheLocalRowOnlyFromARecord)
{
    Enter(Start::SetUpAlive);
    // Kept to prove by pointer that both returns bring back this same screen and not a new one.
    ScreenClass* setUp = theNetworkSetUpScreen;
    Perform(20);
    ASSERT_EQ(Current(), setUp);
    EXPECT_EQ(RecordingMaker::As(setUp)->lobbyRowsRestored, 0) << "no result record: no row";
    EXPECT_EQ(RecordingMaker::As(setUp)->lobbyReturns, 1);

    // Leaves the lobby for a game again, so that the second type 20 is a real return with the
    // set-up screen waiting behind the loading screen.
    Perform(14);
    theResultList = new ResultListClass;
    auto* record = new ResultRecordClass;
    // The value that must reach the set-up screen as its army, checked below through lastArmy.
    record->sideCode = 380;
    theResultList->AddTail(record);
    Perform(20);
    ASSERT_EQ(Current(), setUp);
    EXPECT_EQ(RecordingMaker::As(setUp)->lobbyRowsRestored, 1);
    EXPECT_EQ(RecordingMaker::As(setUp)->lastArmy, 380);
    // The counters add up over both returns: two returns to the lobby, but only one restored row.
    EXPECT_EQ(RecordingMaker::As(setUp)->lobbyReturns, 2);
}

// The loading screen unloads the front-end sprite sets when a game starts; the way back to
// the lobby loads them again for the set-up screen.
TEST_F(Flow, BackToTheLobbyLoadsTheMenuSpritesAgain)
{
    // Tests both ways back: 20 leaves the game world alone, while 22 also resets it.
    for (int32_t type : {20, 22}) {
        Enter(Start::SetUpAlive);
        // Unloaded by hand, and one set is checked to be gone, so that finding the sprites later
        // proves they were loaded by the return.
        theSpriteCatalog->UnloadMenuSprites();
        ASSERT_EQ(theSpriteCatalog->colourSet, nullptr);
        Perform(type);
        EXPECT_NE(theSpriteCatalog->alienEarthBackSet, nullptr) << type;
        EXPECT_NE(theSpriteCatalog->colourSet, nullptr) << type;
        EXPECT_NE(theSpriteCatalog->newScrollBarSet, nullptr) << type;
        EXPECT_NE(theSpriteCatalog->newScrollBar, nullptr) << type;
        // Leaves the network set-up, so the second pass does not begin with a set-up screen from
        // the first.
        Perform(8);
    }
}

TEST_F(Flow, EndOfGameRemakesTheResultList)
{
    theResultList = new ResultListClass;
    // One record is put in, so an untouched list would count 1 and fail the check for 0.
    theResultList->AddTail(new ResultRecordClass);
    theStateRequest.type = 19;
    theStateRequest.value1 = 1;
    core->gameFlow->Update();
    ASSERT_NE(theResultList, nullptr);
    EXPECT_EQ(theResultList->GetCount(), 0) << "no players yet, so no records";
}

TEST_F(Flow, ResetMakesThePerGameManagersAgain)
{
    PlayAGame();
    Perform(12);
    EXPECT_EQ(FreshManagers(), kPerGameMarks);
    // A network game's end keeps the network objects but makes the managers again too.
    Enter(Start::SetUpAlive);
    // The marks must be left again: the managers are still fresh from type 12, and without new
    // marks the second count would be 11 even if type 18 reset nothing.
    PlayAGame();
    theStateRequest.type = 18;
    theStateRequest.value1 = 1;
    core->gameFlow->Update();
    EXPECT_EQ(FreshManagers(), kPerGameMarks);
    // Separates this reset from that of type 12, after which no set-up screen is expected.
    EXPECT_NE(theNetworkSetUpScreen, nullptr);
}

TEST_F(Flow, ResetReleasesTheBusyFlag)
{
    theBusyFlag = 1;
    // Type 12 serves here as a request that resets the world.
    Perform(12);
    EXPECT_EQ(theBusyFlag, 0);
}

TEST_F(Flow, WithoutAScreenTheFrameGoesOn)
{
    // A screen that a writer took away: the three phases do nothing.
    delete core->gameFlow->currentScreen;
    // Must be null and not just deleted, as the tick would otherwise use a dead screen.
    core->gameFlow->currentScreen = nullptr;
    core->Tick();
    EXPECT_EQ(Current(), nullptr);
    // The flow is not stuck without a screen: the next request installs one as usual.
    Perform(2, 2);
    EXPECT_EQ(Describe(Current()), "front end");
}

// Needs no core. The source fields are given values other than their cleared ones, so a field that
// Copy forgets shows up, and so does one that Clear forgets.
TEST(StateRequest, ClearAndCopy)
{
    StateRequestClass a;
    a.type = 16;
    a.parameter = 3;
    a.subType = 2;
    a.fileName = "QuickTN.sav";
    a.value1 = 1;
    a.value2 = 2;
    a.value3 = 15;
    StateRequestClass b;
    b.Copy(a);
    EXPECT_EQ(b.type, 16);
    EXPECT_EQ(b.parameter, 3);
    EXPECT_EQ(b.subType, 2);
    EXPECT_EQ(b.fileName, "QuickTN.sav");
    EXPECT_EQ(b.value1, 1);
    EXPECT_EQ(b.value2, 2);
    EXPECT_EQ(b.value3, 15);
    b.Clear();
    EXPECT_EQ(b.type, 0);
    EXPECT_EQ(b.parameter, 0);
    EXPECT_EQ(b.subType, 0);
    EXPECT_TRUE(b.fileName.empty());
    // The OR is 0 only if the three values are all 0; uncleared, 1, 2 and 15 would give 15.
    EXPECT_EQ(b.value1 | b.value2 | b.value3, 0);
}

} // namespace
