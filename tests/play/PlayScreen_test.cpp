// The play screen's frame: the order of its steps in each game mode, pause, the key latches
// of Esc, F5 and F6, and who ticks the frame clock in a network game.
#include "PlayTestEnv.h"

#include "core/PathName.h"
#include "core/StateRequest.h"
#include "missions/SaveGame.h"
#include "net/lockstep/TurnBundle.h"
#include "net/session/NetworkSession.h"
#include "objects/rules/GameRule.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "play/PlayMode.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> theSteps;

void Record(const char* step)
{
    theSteps.emplace_back(step);
}

constexpr int32_t kVkF5 = 0x74;
constexpr int32_t kVkF6 = 0x75;

// The steps of the first and second world passes, in their order.
const std::vector<std::string> kFirstPass = {"ClearDestinationMarks", "BridgeUpdateAll", "MapBeginFrame",
                                             "SceneryUpdateAll",      "PlayersUpdate",   "OverlaysUpdate",
                                             "GroundOverlaysUpdate",  "EffectsUpdate",   "GroundMarksUpdate"};
const std::vector<std::string> kSecondPass = {
    "RipplesUpdate",     "OverlaysPostUpdate", "GroundOverlaysPostUpdate", "SceneryRunAll", "BridgeRunAll",
    "PlayersPostUpdate", "EffectsPostUpdate",  "GroundMarksPostUpdate",    "WindowsUpdate"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

class PlayFrame : public ::testing::Test {
protected:
    void SetUp() override { theSteps.clear(); }

    // One frame's first two phases, their steps recorded.
    std::vector<std::string> RunFrame(PlayScreenClass& screen)
    {
        theSteps.clear();
        screen.Update();
        screen.ProcessInput();
        return theSteps;
    }

    test::ScopedGlobal<PlayStepWatcher> watcher_{thePlayStepWatcher, &Record};
};

// Single-player and skirmish games run the same frame: the end check, the first pass, the
// panels and input, the alliances, the frame clock; then the alert marks, the modes' input
// and the second pass.
TEST_F(PlayFrame, OfflineGamesRunBothWorldPassesAroundThePanels)
{
    for (int32_t mode : {GameMode::SinglePlayer, GameMode::Skirmish}) {
        SCOPED_TRACE(mode);
        test::PlayScene scene(mode);
        scene.AddPlayer(1, 1);
        PlayScreenClass screen;
        const std::vector<std::string> expected =
            Join({{"MissionEndCheck"},
                  kFirstPass,
                  {"UpdateRadarState", "PlayModesUpdate", "DispatchInput", "BroadcastAlliances",
                   "FrameClockTick", "FrameClockMark", "AlertMarks", "PlayModesProcessInput"},
                  kSecondPass});
        EXPECT_EQ(RunFrame(screen), expected);
        EXPECT_EQ(scene.frameClock.frames, 1) << "the frame clock ticked once";
    }
}

// A network game waits for the start, runs both passes whatever the mode, and ends with the
// turn exchange; only the host ticks the frame clock.
TEST_F(PlayFrame, NetworkGamesAddTheStartWaitAndTheTurn)
{
    test::PlayScene scene(GameMode::Network);
    PlayerClass* local = scene.AddPlayer(7, 1, PlayerKind::EarthNetwork);
    ASSERT_NE(local, nullptr);
    static_cast<NetworkPlayerClass*>(local)->started = 1;
    NetworkSessionClass session;
    session.gameRunningFlag = 1;
    test::ScopedGlobal<NetworkSessionClass*> sessionSet(theNetworkSession, &session);
    const uint32_t ids[] = {7};
    TurnBundleClass bundle(ids, 1);
    test::ScopedGlobal<TurnBundleClass*> bundleSet(theTurnBundle, &bundle);
    PlayScreenClass screen;
    const std::vector<std::string> expected =
        Join({{"NetworkStart", "MissionEndCheck"},
              kFirstPass,
              {"UpdateRadarState", "PlayModesUpdate", "DispatchInput", "BroadcastAlliances", "FrameClockTick",
               "FrameClockMark", "NetworkTurn", "AlertMarks", "PlayModesProcessInput"},
              kSecondPass});
    EXPECT_EQ(RunFrame(screen), expected);
    EXPECT_EQ(theTurnNumber, 1u);

    // With the game menu open the world runs on and the map gets input.
    screen.playModes->mode = kPlayModeMenu;
    std::vector<std::string> steps = RunFrame(screen);
    EXPECT_NE(std::find(steps.begin(), steps.end(), "PlayersUpdate"), steps.end());
    EXPECT_NE(std::find(steps.begin(), steps.end(), "PlayersPostUpdate"), steps.end());
    EXPECT_NE(std::find(steps.begin(), steps.end(), "GameMenuUpdate"), steps.end());
    // The alliance panel stops the map input, not the world.
    screen.playModes->mode = kPlayModeAlliance;
    steps = RunFrame(screen);
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "DispatchInput"), steps.end());
    EXPECT_NE(std::find(steps.begin(), steps.end(), "PlayersUpdate"), steps.end());
}

TEST_F(PlayFrame, OnlyTheHostTicksTheFrameClock)
{
    struct Case {
        const char* name;
        bool localFirst;
        int32_t countdown;
        int32_t ticks;
    };
    const Case kCases[] = {
        {"host", true, 0, 1},
        {"guest", false, 0, 0},
        {"host at the announced end", true, 2, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        test::PlayScene scene(GameMode::Network);
        PlayerClass* first = scene.AddPlayer(3, c.localFirst ? 1 : 0, PlayerKind::EarthNetwork);
        PlayerClass* second = scene.AddPlayer(4, c.localFirst ? 0 : 1, PlayerKind::EarthNetwork);
        for (PlayerClass* p : {first, second}) {
            static_cast<NetworkPlayerClass*>(p)->started = 1;
        }
        NetworkSessionClass session;
        test::ScopedGlobal<NetworkSessionClass*> sessionSet(theNetworkSession, &session);
        PlayScreenClass screen;
        theGameEndCountdown = c.countdown;
        screen.Update();
        EXPECT_EQ(scene.frameClock.frames, c.ticks);
        EXPECT_EQ(theGameEndCountdown, c.countdown > 0 ? c.countdown - 1 : 0);
    }
}

TEST_F(PlayFrame, AnnouncedEndFreezesTheHostsClockForTwoSteps)
{
    test::PlayScene scene(GameMode::Network);
    static_cast<NetworkPlayerClass*>(scene.AddPlayer(3, 1, PlayerKind::EarthNetwork))->started = 1;
    NetworkSessionClass session;
    test::ScopedGlobal<NetworkSessionClass*> sessionSet(theNetworkSession, &session);
    test::ScopedGlobal<int32_t> request(theStateRequest.type, 18);
    PlayScreenClass screen;
    screen.Update();
    theStateRequest.type = 0;
    screen.Update();
    EXPECT_EQ(scene.frameClock.frames, 0) << "two frozen steps";
    screen.Update();
    EXPECT_EQ(scene.frameClock.frames, 1);
}

// Esc pauses once per press; the paused offline game runs no world pass, no mode update and
// no input; a network game keeps running and draws no pause text.
TEST_F(PlayFrame, EscPausesOnlyOfflineGames)
{
    {
        test::PlayScene scene(GameMode::Skirmish);
        scene.AddPlayer(1, 1);
        PlayScreenClass screen;
        test::PlayScene::Key(platform::kVkEscape, true);
        RunFrame(screen);
        EXPECT_EQ(theGamePaused, 1);
        const std::vector<std::string> paused = RunFrame(screen);
        EXPECT_EQ(theGamePaused, 1) << "held Esc does not toggle again";
        EXPECT_EQ(paused, (std::vector<std::string>{"MissionEndCheck", "UpdateRadarState",
                                                    "BroadcastAlliances", "FrameClockTick", "FrameClockMark",
                                                    "AlertMarks", "PlayModesProcessInput"}));
        test::PlayScene::Key(platform::kVkEscape, false);
        RunFrame(screen);
        test::PlayScene::Key(platform::kVkEscape, true);
        RunFrame(screen);
        EXPECT_EQ(theGamePaused, 0) << "a second press resumes";
        test::PlayScene::Key(platform::kVkEscape, false);

        // Esc does nothing while the game menu is open.
        screen.playModes->mode = kPlayModeMenu;
        RunFrame(screen);
        test::PlayScene::Key(platform::kVkEscape, true);
        RunFrame(screen);
        EXPECT_EQ(theGamePaused, 0);
        test::PlayScene::Key(platform::kVkEscape, false);
    }
    {
        test::PlayScene scene(GameMode::Network);
        static_cast<NetworkPlayerClass*>(scene.AddPlayer(3, 1, PlayerKind::EarthNetwork))->started = 1;
        NetworkSessionClass session;
        test::ScopedGlobal<NetworkSessionClass*> sessionSet(theNetworkSession, &session);
        PlayScreenClass screen;
        test::PlayScene::Key(platform::kVkEscape, true);
        RunFrame(screen);
        EXPECT_EQ(theGamePaused, 1) << "the flag is set in every mode";
        const std::vector<std::string> steps = RunFrame(screen);
        EXPECT_NE(std::find(steps.begin(), steps.end(), "PlayersUpdate"), steps.end()) << "but stops nothing";
        EXPECT_NE(std::find(steps.begin(), steps.end(), "DispatchInput"), steps.end());
        screen.Draw();
        EXPECT_EQ(scene.back.CountNot(0), 0) << "without a display nothing is drawn";
        test::PlayScene::Key(platform::kVkEscape, false);
    }
}

// F5 and F6 act once per press, in campaign games only, and never claim a save or a load
// that did not happen (a game of one player cannot be saved).
TEST_F(PlayFrame, QuickSaveAndLoadAreLatchedAndClaimNothingThatFailed)
{
    const std::string saved = platform::Utf8ToKsc("퀵세이브 되었습니다.");
    {
        test::PlayScene scene(GameMode::SinglePlayer);
        scene.AddPlayer(1, 1);
        PlayScreenClass screen;
        test::PlayScene::Key(kVkF5, true);
        std::vector<std::string> all;
        for (int i = 0; i < 3; ++i) {
            const auto steps = RunFrame(screen);
            all.insert(all.end(), steps.begin(), steps.end());
        }
        EXPECT_EQ(std::count(all.begin(), all.end(), "QuickSave"), 1) << "held F5 saves once";
        EXPECT_EQ(scene.messageLine.visible, 1);
        EXPECT_NE(scene.messageLine.text, saved) << "no success is claimed";
        EXPECT_FALSE(scene.messageLine.text.empty());
        // F6 is looked at only while F5 is up.
        test::PlayScene::Key(kVkF6, true);
        const auto bothHeld = RunFrame(screen);
        EXPECT_EQ(std::count(bothHeld.begin(), bothHeld.end(), "QuickLoad"), 0);
        test::PlayScene::Key(kVkF5, false);
        all.clear();
        for (int i = 0; i < 3; ++i) {
            const auto steps = RunFrame(screen);
            all.insert(all.end(), steps.begin(), steps.end());
        }
        EXPECT_EQ(std::count(all.begin(), all.end(), "QuickLoad"), 1) << "held F6 loads once";
        EXPECT_EQ(theStateRequest.type, 0) << "nothing to load, no request";
        test::PlayScene::Key(kVkF6, false);
        RunFrame(screen);
        test::PlayScene::Key(kVkF5, true);
        const auto again = RunFrame(screen);
        EXPECT_EQ(std::count(again.begin(), again.end(), "QuickSave"), 1) << "a new press saves again";
        test::PlayScene::Key(kVkF5, false);
    }
    {
        // A campaign game of two players is saved, and F6 asks for it to be loaded.
        test::PlayScene scene(GameMode::SinglePlayer);
        scene.AddPlayer(1, 1);
        scene.AddPlayer(2, 0, PlayerKind::AlienComputer);
        test::ScratchDir dir;
        test::ScopedGlobal<std::string> target(theTargetDir, dir.Path() + "/");
        PathNameClass paths;
        test::ScopedGlobal<PathNameClass*> pathsSet(thePathName, &paths);
        test::ScopedGlobal<int32_t> mission(theMissionNumber, 2);
        PlayScreenClass screen;
        test::PlayScene::Key(kVkF5, true);
        RunFrame(screen);
        test::PlayScene::Key(kVkF5, false);
        EXPECT_EQ(scene.messageLine.text, saved);
        EXPECT_GT(platform::FileSize(dir.File("save/QuickTN.sav")), kSaveHeaderSize);
        test::PlayScene::Key(kVkF6, true);
        RunFrame(screen);
        test::PlayScene::Key(kVkF6, false);
        EXPECT_EQ(theStateRequest.type, 12);
        EXPECT_EQ(theStateRequest.fileName, "QuickTN.sav");
        theStateRequest.Clear();
    }
    {
        test::PlayScene scene(GameMode::Skirmish);
        scene.AddPlayer(1, 1);
        PlayScreenClass screen;
        test::PlayScene::Key(kVkF5, true);
        const auto steps = RunFrame(screen);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "QuickSave"), 0) << "F5 in a skirmish does nothing";
        EXPECT_EQ(scene.messageLine.visible, 0);
        test::PlayScene::Key(kVkF5, false);
    }
}

// What the screen published for the world goes with it, even when its owner forgot the
// screen before deleting it, as the game flow does.
TEST_F(PlayFrame, ADeletedScreenLeavesNoFocusViewBehind)
{
    test::PlayScene scene(GameMode::SinglePlayer);
    scene.AddPlayer(1, 1);
    test::ScopedGlobal<const MapWindowView*> focus(theFocusMapView);
    test::ScopedGlobal<void (*)(PointClass)> centre(theCentreFocusMapView, nullptr);
    for (bool forgotten : {false, true}) {
        SCOPED_TRACE(forgotten);
        auto screen = std::make_unique<PlayScreenClass>();
        ASSERT_EQ(theFocusMapView, &screen->focusView);
        ASSERT_NE(theCentreFocusMapView, nullptr);
        if (forgotten) {
            thePlayScreen = nullptr;
        }
        screen.reset();
        EXPECT_EQ(thePlayScreen, nullptr);
        EXPECT_EQ(theFocusMapView, nullptr);
        EXPECT_EQ(theCentreFocusMapView, nullptr);
    }
}

} // namespace
