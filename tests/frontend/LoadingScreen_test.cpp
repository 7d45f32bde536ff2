// The loading screen: its stages by frame for a skirmish on the default content, the
// hand-over in frame 101, a failed stage (back to the front end with a message, the play
// screen it made deleted), the bar and the picture, and the network game's wait for every
// player's ready, which gives up after its time.
#include "FrontEndTestEnv.h"

#include "core/PathName.h"
#include "data/SpriteObject.h"
#include "frontend/LoadingScreen.h"
#include "map/MapGrid.h"
#include "map/MapTestEnv.h"
#include "missions/SaveGame.h"
#include "net/session/NetworkSession.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "play/PlayScreen.h"
#include "players/Player.h"
#include "session/RecordingServices.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using test::ControlScene;
using test::FrontEndScene;
using test::ScopedGlobal;

// A skirmish as the set-up page leaves it: its two players made, the request filed.
void FileSkirmish(int32_t map)
{
    thePlayerList->gameMode = GameMode::Skirmish;
    PlayerSetupRecord me;
    me.playerCode = PlayerKind::EarthPlayer;
    me.sideCode = 390;
    me.localFlag = 1;
    me.name = "MY";
    PlayerSetupRecord opponent;
    opponent.playerCode = PlayerKind::AlienComputer;
    opponent.networkId = 1;
    opponent.sideCode = 360;
    opponent.name = "OPP1";
    // The players read their mission's rows as they are made.
    theMissionNumber = 1000;
    thePlayerList->AddTail(new PlayerClass(me));
    thePlayerList->AddTail(new PlayerClass(opponent));
    theMapNumber = map;
    theStateRequest.type = 15;
    theStateRequest.parameter = 2;
    theStateRequest.subType = 4;
    theStateRequest.value1 = 2;
    theStateRequest.value2 = 3;
    theStateRequest.value3 = 1000;
}

class Loading : public ::testing::Test {
protected:
    // The loading screen of the request, made as the game flow makes it (the request then
    // cleared).
    void Make()
    {
        screen = std::make_unique<LoadingScreenClass>();
        theStateRequest.Clear();
    }
    // One frame's Update and staged start.
    void Frame()
    {
        screen->Update();
        screen->ProcessInput();
    }
    void TearDown() override { screen.reset(); }

    FrontEndScene scene{true};
    test::GameWorldScope world;
    std::unique_ptr<LoadingScreenClass> screen;
};

// What the game holds after each frame: the in-game sprite sets, the play screen, the map.
std::string Built()
{
    std::string out;
    out += theSpriteCatalog->energyBar ? "sprites " : "";
    out += thePlayScreen ? "screen " : "";
    out += theMapGrid && theMapGrid->width > 0 ? "map " : "";
    out += theStateRequest.type == 2 && theStateRequest.subType == 3 ? "handed-over" : "";
    return out;
}

TEST_F(Loading, ASkirmishIsBuiltAtFifty_StartedAtEightyAndHandedOverInFrame101)
{
    FileSkirmish(1);
    Make();
    EXPECT_EQ(theLoadingScreen, screen.get());
    EXPECT_NE(theSpriteCatalog->loader, nullptr);
    EXPECT_EQ(theSoundManager->IsPlaying(kLoadingLoopSound), 1);
    std::vector<std::string> byFrame(102);
    for (int32_t frame = 1; frame <= 101; ++frame) {
        Frame();
        byFrame[frame] = Built();
        ASSERT_EQ(screen->step, frame);
    }
    EXPECT_EQ(byFrame[49], "");
    EXPECT_EQ(byFrame[50], "sprites screen map ");
    EXPECT_EQ(byFrame[100], "sprites screen map ");
    EXPECT_EQ(byFrame[101], "sprites screen map handed-over");
    EXPECT_EQ(theStateRequest.parameter, reinterpret_cast<intptr_t>(thePlayScreen));
    EXPECT_EQ(screen->progress, 37);
    EXPECT_EQ(screen->loading, 0);
    EXPECT_TRUE(scene.messages.Messages().empty());

    // The game flow deletes the loading screen while the request hands the play screen over:
    // the play screen stays.
    ScreenClass* play = thePlayScreen;
    screen.reset();
    EXPECT_EQ(theLoadingScreen, nullptr);
    ASSERT_EQ(thePlayScreen, play);
    EXPECT_EQ(theSpriteCatalog->loader, nullptr);
    EXPECT_EQ(theSoundManager->IsPlaying(kLoadingLoopSound), 0);
    delete play;
}

// Frame k shows the progress of step k - 1: 37ths of a hundred frames.
TEST_F(Loading, TheBarGrowsWithTheFrames)
{
    theStateRequest.type = 99; // no stages
    Make();
    const int32_t expected[][2] = {{1, 0}, {2, 0}, {3, 0}, {4, 1}, {50, 18}, {100, 36}, {101, 37}};
    int32_t frame = 0;
    for (const auto& [at, progress] : expected) {
        while (frame < at) {
            Frame();
            ++frame;
        }
        EXPECT_EQ(screen->progress, progress) << "frame " << at;
    }
    screen->SetProgress(250);
    EXPECT_EQ(screen->progress, 37);
    screen->SetProgress(-5);
    EXPECT_EQ(screen->progress, 0);
}

// A scenario whose map the pack does not hold: the screen says so, makes nothing of the game,
// asks for the front end and never hands over.
TEST_F(Loading, AFailedStageGoesBackToTheFrontEndWithAMessage)
{
    FileSkirmish(77);
    Make();
    for (int32_t frame = 1; frame <= 50; ++frame) {
        Frame();
    }
    EXPECT_EQ(screen->failed, 1);
    EXPECT_EQ(screen->loading, 0);
    EXPECT_EQ(thePlayScreen, nullptr) << "the play screen it made is gone";
    EXPECT_EQ(theStateRequest.type, 2);
    EXPECT_EQ(theStateRequest.subType, 2);
    EXPECT_EQ(theStateRequest.parameter, 3) << "the game world reset on the way";
    ASSERT_EQ(scene.messages.Messages().size(), 1u);
    EXPECT_EQ(scene.messages.Messages()[0], "The map of scenario 77 could not be loaded.");
    for (int32_t frame = 51; frame <= 120; ++frame) {
        Frame();
    }
    EXPECT_EQ(theStateRequest.subType, 2) << "nothing handed over";
    EXPECT_EQ(scene.messages.Messages().size(), 1u);
}

// A save the reader refuses (here one that ends inside its first section) stops the load
// before the game starts: back to the front end with the reason, no play screen left.
TEST_F(Loading, ARefusedSaveGoesBackToTheFrontEndBeforeTheGameStarts)
{
    test::ScratchDir dir;
    for (const std::string& name : platform::ListDirectory(test::ContentDir())) {
        symlink(platform::JoinPath(test::ContentDir(), name).c_str(), dir.File(name).c_str());
    }
    platform::MakeDirectories(dir.File("save"));
    std::vector<uint8_t> bytes(kSaveHeaderSize + 10, 0);
    bytes[4] = 2; // mission 2, a full save
    dir.Write("save/cut.sav", bytes);
    ScopedGlobal<std::string> target(theTargetDir, dir.Path() + "/");
    PathNameClass paths;
    ScopedGlobal<PathNameClass*> pathsSet(thePathName, &paths);
    theStateRequest.type = 12;
    theStateRequest.fileName = "cut.sav";
    Make();
    for (int32_t frame = 1; frame <= 101; ++frame) {
        Frame();
    }
    EXPECT_EQ(screen->failed, 1);
    EXPECT_EQ(thePlayScreen, nullptr);
    EXPECT_EQ(theStateRequest.type, 2);
    EXPECT_EQ(theStateRequest.parameter, 3) << "the half-restored world is reset on the way";
    ASSERT_EQ(scene.messages.Messages().size(), 1u);
    EXPECT_NE(scene.messages.Messages()[0].find("The saved game cut.sav could not be read: the file ends"),
              std::string::npos)
        << scene.messages.Messages()[0];
}

TEST_F(Loading, ASkirmishWithoutPlayersDoesNotStart)
{
    FileSkirmish(1);
    thePlayerList->DeleteAll();
    Make();
    for (int32_t frame = 1; frame <= 101; ++frame) {
        Frame();
    }
    EXPECT_EQ(thePlayScreen, nullptr);
    EXPECT_EQ(theStateRequest.subType, 2);
    ASSERT_EQ(scene.messages.Messages().size(), 1u);
    EXPECT_EQ(scene.messages.Messages()[0], "The skirmish has no players: it cannot start.");
}

// Left before the hand-over (the quit, or a request from elsewhere), the screen takes the
// play screen it made with it.
TEST_F(Loading, APlayScreenNotHandedOverGoesWithTheLoadingScreen)
{
    FileSkirmish(1);
    Make();
    for (int32_t frame = 1; frame <= 60; ++frame) {
        Frame();
    }
    ASSERT_NE(thePlayScreen, nullptr);
    screen.reset();
    EXPECT_EQ(thePlayScreen, nullptr);
    EXPECT_EQ(theMapGrid, nullptr) << "with its map";
}

int32_t LoaderPixel(int32_t row, int32_t index, int32_t column, int32_t x, int32_t y)
{
    return ControlScene::FramePixel(theSpriteCatalog->loader, row, index, column, x, y);
}

// At progress 0 the bar is 5 pixels wide: only its end cap shows, at 155 + 5 - its width.
TEST_F(Loading, TheEmptyBarIsItsCapAndThePictureFollowsTheSide)
{
    theMissionNumber = 1000;
    Make();
    SurfaceClass* back = scene.BackSurface();
    screen->Draw();
    const SpriteFrameClass* cap = theSpriteCatalog->loader->spriteSet->GetFrame(1, 1, 1);
    ASSERT_NE(cap, nullptr);
    const int32_t capX = 155 + 5 - cap->width;
    auto at = [back](int32_t x, int32_t y) { return back->bytes[static_cast<size_t>(y) * back->pitch + x]; };
    EXPECT_EQ(at(capX, 440), LoaderPixel(1, 1, 1, 0, 2));
    EXPECT_EQ(at(capX - 1, 440), LoaderPixel(0, 1, 0, capX - 1, 440)) << "no fill left of the cap";
    EXPECT_EQ(at(300, 100), LoaderPixel(0, 1, 0, 300, 100)) << "a skirmish shows the Earth picture";
    theMissionNumber = 105;
    screen->Draw();
    EXPECT_EQ(at(300, 100), LoaderPixel(0, 0, 0, 300, 100)) << "a Vizidu mission the other";
    screen->progress = 37;
    screen->Draw();
    EXPECT_EQ(at(400, 440), LoaderPixel(1, 0, 0, 400 - 155, 2)) << "the full bar";
}

uint32_t theClock = 0;
uint32_t Clock()
{
    return theClock;
}

// A network game waits for every player's ready; the ready message goes out once, and a
// player that never answers sends the others back to the front end after a minute.
TEST_F(Loading, TheNetworkGamesReadyWaitEnds)
{
    test::CallLog log;
    test::RecordingGame game(log);
    NetworkSessionClass session;
    ScopedGlobal<NetworkSessionClass*> sessionGlobal{theNetworkSession, &session};
    theClock = 1000;
    platform::SetMillisecondsSource(&Clock);
    theStateRequest.type = 14;
    Make();
    screen->step = 100;
    screen->playScreen = new PlayScreenClass;
    Frame();
    EXPECT_EQ(screen->readySent, 1);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"SetPlayerReady 0"}));
    theClock += kReadyWaitMilliseconds;
    Frame();
    EXPECT_EQ(theStateRequest.type, 0) << "still waiting";
    EXPECT_EQ(log.Lines().size(), 1u) << "ready once";
    EXPECT_NE(thePlayScreen, nullptr);
    theClock += 1;
    Frame();
    platform::SetMillisecondsSource(nullptr);
    EXPECT_EQ(theStateRequest.type, 2);
    EXPECT_EQ(theStateRequest.subType, 2);
    EXPECT_EQ(thePlayScreen, nullptr);
    ASSERT_EQ(scene.messages.Messages().size(), 1u);

    // With every player ready the play screen is handed over at once.
    theStateRequest.Clear();
    screen.reset();
    theStateRequest.type = 14;
    Make();
    screen->step = 100;
    screen->playScreen = new PlayScreenClass;
    game.allReady = 1;
    Frame();
    EXPECT_EQ(theStateRequest.subType, 3);
    EXPECT_EQ(theStateRequest.parameter, reinterpret_cast<intptr_t>(screen->playScreen));
    theStateRequest.Clear();
}

} // namespace
