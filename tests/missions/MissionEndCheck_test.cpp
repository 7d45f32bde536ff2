// The mission end check once its condition has decided: the outcome sound, the hold of 61
// ticks or a click, the request that ends the game in each game mode (with the defeat message
// of a lost network game), the win chord of single-player games, the objective shown when the
// check is made, the outcome picture, and a mission without a condition that never ends.
#include "core/Globals.h"
#include "core/StateRequest.h"
#include "core/TickCounter.h"
#include "data/MissionTable.h"
#include "data/SpriteCatalog.h"
#include "media/Input.h"
#include "media/SoundManager.h"
#include "media/SpriteFrameDraw.h"
#include "missions/EndCondition.h"
#include "missions/MissionEndCheck.h"
#include "net/session/GameMessages.h"
#include "net/session/NetworkSession.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "play/control/MessageLine.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "session/RecordingServices.h"
#include "support/ReviewShot.h"
#include "support/ScopedGlobal.h"
#include "support/ScriptedRun.h"
#include "support/TestDisplay.h"
#include "support/TestEnv.h"
#include "support/Window.h"
#include "support/World.h"
#include "support/WorldFixtures.h"
#include "tools/content/BmpWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::ScopedGlobal;

class Check : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlayerSetupRecord r;
        r.playerCode = PlayerKind::EarthNetwork;
        r.networkId = 7;
        r.name = "MY";
        r.sideCode = 410;
        r.localFlag = 1;
        r.colour = 3;
        local = thePlayerList->AddPlayer(r);
    }
    // A check whose condition the test decides by hand.
    std::unique_ptr<MissionEndCheckClass> Decided(int32_t mode, int16_t state, int16_t mission = 15)
    {
        thePlayerList->gameMode = mode;
        auto check = std::make_unique<MissionEndCheckClass>(mission);
        delete check->condition;
        check->condition = new EndConditionClass(10);
        check->condition->state = state;
        return check;
    }
    // Updates until the request is filed; the number of updates, or 0 after `limit`.
    static int32_t UpdatesToRequest(MissionEndCheckClass& check, int32_t limit = 200)
    {
        for (int32_t n = 1; n <= limit; ++n) {
            check.Update();
            if (theStateRequest.type != 0) {
                return n;
            }
        }
        return 0;
    }

    test::DefaultGameData data;
    test::WorldManagers world;
    test::MessageRecorder messages;
    // One tick of the wait counter per frame: half the frame rate 15, game speed 20.
    ScopedGlobal<int32_t> halfFrameRate_{theHalfFrameRate, 15};
    ScopedGlobal<int16_t> speed_{theGameSpeed, 20};
    ScopedGlobal<StateRequestClass> request_{theStateRequest, StateRequestClass{}};
    ScopedGlobal<const StateRequestClass*> loading_{theLoadingRequest, nullptr};
    SoundManagerClass sounds;
    ScopedGlobal<SoundManagerClass*> soundsGlobal_{theSoundManager, &sounds};
    InputClass input;
    ScopedGlobal<InputClass*> inputGlobal_{theInput, &input};
    MessageLineClass messageLine;
    ScopedGlobal<MessageLineClass*> messageLineGlobal_{theMessageLine, &messageLine};
    ScopedGlobal<NetworkSessionClass*> session_{theNetworkSession, nullptr};
    PlayerClass* local = nullptr;
};

TEST_F(Check, TheRequestOfEachGameMode)
{
    struct Case {
        const char* name;
        int32_t mode;
        int16_t state;
        int32_t type, value1, value2;
    };
    // Mission 15's row shows its movie (visual type 2), which only a won campaign mission
    // hands on.
    const Case kCases[] = {
        {"campaign won", GameMode::SinglePlayer, EndState::Won, 16, 1, 2},
        {"campaign lost", GameMode::SinglePlayer, EndState::Lost, 16, 3, 0},
        {"skirmish won", GameMode::Skirmish, EndState::Won, 19, 1, 0},
        {"skirmish lost", GameMode::Skirmish, EndState::Lost, 19, 3, 0},
        {"network won", GameMode::Network, EndState::Won, 18, 1, 0},
        {"network lost, no session", GameMode::Network, EndState::Lost, 18, 1, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        theStateRequest.Clear();
        auto check = Decided(c.mode, c.state);
        EXPECT_EQ(UpdatesToRequest(*check), 61) << "the frame on which the counter first reads 61";
        EXPECT_EQ(check->waitCounter->GetValue(), 61);
        EXPECT_EQ(theStateRequest.type, c.type);
        EXPECT_EQ(theStateRequest.parameter, 3);
        EXPECT_EQ(theStateRequest.subType, 2);
        EXPECT_EQ(theStateRequest.value1, c.value1);
        EXPECT_EQ(theStateRequest.value2, c.value2);
    }
    // Any other game mode files nothing.
    theStateRequest.Clear();
    auto check = Decided(3, EndState::Won);
    EXPECT_EQ(UpdatesToRequest(*check, 100), 0);
}

TEST_F(Check, AClickOrAHeldButtonEndsTheHold)
{
    for (int32_t held : {1, 3}) {
        theStateRequest.Clear();
        auto check = Decided(GameMode::Skirmish, EndState::Lost);
        for (int n = 0; n < 5; ++n) {
            check->Update();
        }
        EXPECT_EQ(theStateRequest.type, 0);
        input.leftButton = held;
        check->Update();
        EXPECT_EQ(theStateRequest.type, 19) << "on that frame";
        EXPECT_EQ(theStateRequest.value1, 3);
        input.leftButton = 0;
    }
    // While the game runs a click does nothing.
    theStateRequest.Clear();
    auto running = Decided(GameMode::Skirmish, EndState::Running);
    input.leftButton = 1;
    running->Update();
    EXPECT_EQ(theStateRequest.type, 0);
    EXPECT_EQ(running->waitCounter->GetValue(), 0);
}

// The decision stops the music and every sound, then plays the outcome (not in network
// games); the end request stops every sound again.
TEST_F(Check, TheOutcomeSound)
{
    struct Case {
        int32_t mode;
        int16_t state;
        const char* sound; // null: none
    };
    const Case kCases[] = {
        {GameMode::SinglePlayer, EndState::Won, "MissionAccomplished.wav"},
        {GameMode::Skirmish, EndState::Lost, "MissionFailed.wav"},
        {GameMode::Network, EndState::Won, nullptr},
        {GameMode::Network, EndState::Lost, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.mode * 10 + c.state);
        theStateRequest.Clear();
        sounds.PlayLooped("LoadGame.wav", 1);
        auto check = Decided(c.mode, c.state);
        check->Update();
        EXPECT_EQ(sounds.IsPlaying("LoadGame.wav"), 0);
        EXPECT_EQ(sounds.IsPlaying("MissionAccomplished.wav"),
                  c.sound && std::string(c.sound) == "MissionAccomplished.wav" ? 1 : 0);
        EXPECT_EQ(sounds.IsPlaying("MissionFailed.wav"),
                  c.sound && std::string(c.sound) == "MissionFailed.wav" ? 1 : 0);
        UpdatesToRequest(*check);
        EXPECT_EQ(sounds.IsPlaying("MissionAccomplished.wav"), 0);
        EXPECT_EQ(sounds.IsPlaying("MissionFailed.wav"), 0);
    }
}

// A lost network game tells the peers with the local player's name, side and colour, while
// the session still runs a game; the local game leaves as won either way.
TEST_F(Check, ALostNetworkGameSendsTheDefeatOnce)
{
    test::CallLog log;
    test::RecordingGame game(log);
    NetworkSessionClass session;
    theNetworkSession = &session;
    for (int32_t running : {1, 0}) {
        SCOPED_TRACE(running);
        theStateRequest.Clear();
        game.queued.clear();
        session.gameRunningFlag = running;
        auto check = Decided(GameMode::Network, EndState::Lost);
        UpdatesToRequest(*check);
        EXPECT_EQ(theStateRequest.type, 18);
        EXPECT_EQ(theStateRequest.value1, 1);
        ASSERT_EQ(game.queued.size(), running ? 1u : 0u);
        if (running) {
            const std::vector<uint8_t>& m = game.queued[0];
            ASSERT_GE(m.size(), 18u);
            EXPECT_EQ(m[0] | m[1] << 8, MsgPlayerDefeated);
            EXPECT_EQ(m[10] | m[11] << 8, 410) << "the side";
            EXPECT_EQ(m[14], 3) << "the colour";
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(&m[15]), 2), "MY");
        }
    }
    // Won: no message.
    theStateRequest.Clear();
    game.queued.clear();
    session.gameRunningFlag = 1;
    auto won = Decided(GameMode::Network, EndState::Won);
    UpdatesToRequest(*won);
    EXPECT_TRUE(game.queued.empty());
}

// The chord wins a running single-player game and nothing else.
TEST_F(Check, TheChordWinsOnlyACampaignMission)
{
    test::MainWindow window;
    ASSERT_TRUE(window.Ok());
    auto press = [](bool down) {
        for (int32_t key : kWinChordKeys) {
            platform::PostEvent(
                {down ? platform::EventKind::KeyDown : platform::EventKind::KeyUp, key, 1, 0});
        }
        platform::PumpEvents();
    };
    struct Case {
        int32_t mode;
        int16_t expected;
    };
    const Case kCases[] = {
        {GameMode::SinglePlayer, EndState::Won},
        {GameMode::Skirmish, EndState::Running},
        {GameMode::Network, EndState::Running},
    };
    for (const Case& c : kCases) {
        auto check = Decided(c.mode, EndState::Running);
        press(true);
        check->Update();
        press(false);
        EXPECT_EQ(check->GetState(), c.expected) << c.mode;
    }
    // Two of the three keys are no chord.
    auto check = Decided(GameMode::SinglePlayer, EndState::Running);
    platform::PostEvent({platform::EventKind::KeyDown, kWinChordKeys[0], 1, 0});
    platform::PostEvent({platform::EventKind::KeyDown, kWinChordKeys[2], 1, 0});
    platform::PumpEvents();
    check->Update();
    press(false);
    EXPECT_EQ(check->GetState(), EndState::Running);
}

// The objective goes to the message line when the check is made, except for the skirmish and
// network condition and when a saved game is being loaded.
TEST_F(Check, TheObjectiveIsShownForANewGame)
{
    StateRequestClass loading;
    struct Case {
        const char* name;
        int32_t mode;
        int16_t mission;
        int32_t loadingType; // the loading screen's request; 0: none
        const char* text;
    };
    const Case kCases[] = {
        {"a campaign mission", GameMode::SinglePlayer, 3, 2, "적기지를 모두  파괴하라"},
        {"without a loading screen", GameMode::SinglePlayer, 1, 0, "모든 적을 제거하라"},
        {"a saved game", GameMode::SinglePlayer, 3, 12, ""},
        {"a skirmish", GameMode::Skirmish, 1000, 15, ""},
        {"a mission without a row", GameMode::SinglePlayer, 99, 2, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        messageLine.Clear();
        thePlayerList->gameMode = c.mode;
        loading.type = c.loadingType;
        theLoadingRequest = c.loadingType ? &loading : nullptr;
        MissionEndCheckClass check(c.mission);
        EXPECT_EQ(platform::KscToUtf8(messageLine.text), c.text);
    }
}

// Without a condition the game runs until it is left: nothing is decided, drawn or filed.
TEST_F(Check, AMissionWithoutAConditionNeverEnds)
{
    test::BackBuffer back;
    for (int16_t mission : {99, 14}) {
        // Mission 14's row named an id that is no condition.
        if (mission == 14) {
            theMissionEndConditionTable->Find(14)->MissionEndConditionId = 75;
        }
        MissionEndCheckClass check(mission);
        EXPECT_EQ(check.condition, nullptr) << mission;
        input.leftButton = 1;
        for (int n = 0; n < 100; ++n) {
            check.Update();
            check.Draw();
        }
        input.leftButton = 0;
        EXPECT_EQ(check.GetState(), EndState::Running);
        EXPECT_EQ(check.IsRunning(), 1);
        EXPECT_EQ(theStateRequest.type, 0);
        EXPECT_EQ(back.CountNot(0), 0);
    }
}

// The outcome picture: frame (0, index, column) of "MissionEnd.spt" at (200, 200), index 1 in
// network games, column 1 when lost; nothing while running.
TEST_F(Check, TheOutcomePicture)
{
    theSpriteCatalog->LoadGameSprites();
    ASSERT_NE(theSpriteCatalog->missionEnd, nullptr);
    test::BackBuffer back;
    std::vector<std::vector<uint8_t>> pictures;
    for (int32_t mode : {GameMode::SinglePlayer, GameMode::Network}) {
        for (int16_t state : {EndState::Running, EndState::Won, EndState::Lost}) {
            SCOPED_TRACE(mode * 10 + state);
            back.Fill(0);
            auto check = Decided(mode, state);
            check->Draw();
            if (state == EndState::Running) {
                EXPECT_EQ(back.CountNot(0), 0);
                continue;
            }
            const std::vector<uint8_t> drawn = back.Window(200, 200, 240, 60);
            EXPECT_GT(back.CountNot(0), 1000);
            EXPECT_EQ(back.CountNot(0),
                      240 * 60 - static_cast<int32_t>(std::count(drawn.begin(), drawn.end(), 0)))
                << "all of it inside the picture's place";
            back.Fill(0);
            DrawRleSpriteFrame(theSpriteCatalog->missionEnd, 0, mode == GameMode::Network ? 1 : 0,
                               state == EndState::Won ? 0 : 1, 200, 200);
            EXPECT_TRUE(test::SameWindow(back.Window(200, 200, 240, 60), drawn, 240));
            for (const auto& other : pictures) {
                EXPECT_NE(other, drawn) << "four different pictures";
            }
            pictures.push_back(drawn);
        }
    }
    // The four on the play screen's background, kept for review in the mission palette.
    back.Fill(12);
    for (size_t i = 0; i < pictures.size(); ++i) {
        for (int32_t y = 0; y < 60; ++y) {
            for (int32_t x = 0; x < 240; ++x) {
                const uint8_t c = pictures[i][static_cast<size_t>(y) * 240 + x];
                if (c != 0) {
                    back.Set(60 + static_cast<int32_t>(i % 2) * 280 + x,
                             100 + static_cast<int32_t>(i / 2) * 120 + y, c);
                }
            }
        }
    }
    ASSERT_TRUE(test::KeepForReview(back, "outcome-pictures", "map.pal"));
}

} // namespace
