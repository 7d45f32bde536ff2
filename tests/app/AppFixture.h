// The game core on the test window and the test run's default content, with the screens
// of the higher tiers replaced by recording stand-ins; everything is deleted again.
#pragma once

#include "core/Globals.h"
#include "core/PathName.h"
#include "core/ResultList.h"
#include "core/StateRequest.h"
#include "core/app/GameCore.h"
#include "core/app/GameFlow.h"
#include "core/app/MainFrame.h"
#include "core/app/ScreenMaker.h"
#include "data/GameData.h"
#include "media/CdAudio.h"
#include "media/Display.h"
#include "media/Input.h"
#include "media/PaletteEffect.h"
#include "media/SoundManager.h"
#include "platform/App.h"
#include "support/TestEnv.h"
#include "support/Window.h"
#include "ui/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test {

class RecordingMaker;

// A screen that knows which kind it stands for and what the flow asked of it.
class RecordedScreen : public ScreenClass {
public:
    RecordedScreen(std::string kind, RecordingMaker* maker) : kind(std::move(kind)), maker_(maker) {}
    ~RecordedScreen() override;
    void Update() override
    {
        ++updates;
        ScreenClass::Update();
    }

    // "front end", "front end page 10", "briefing 6 side 400", ...
    std::string Describe() const
    {
        if (mission != 0) {
            return "briefing " + std::to_string(mission) + " side " + std::to_string(side);
        }
        return page >= 0 ? kind + " page " + std::to_string(page) : kind;
    }

    std::string kind;
    int32_t page = -1;
    int16_t mission = 0;
    int16_t side = 0;
    int lobbyRowsRestored = 0;
    int lobbyReturns = 0;
    int16_t lastArmy = 0;
    // Frames in which the screen's first per-frame operation ran.
    int updates = 0;

private:
    RecordingMaker* maker_;
};

// One deleted screen: its kind, and whether the managers that a real screen may use on
// its way out still existed.
struct DeletedScreen {
    std::string kind;
    bool managersAlive;
};

class RecordingMaker : public ScreenMakerClass {
public:
    ScreenClass* MakeIntroMovieScreen() override { return Make("intro movie"); }
    ScreenClass* MakeFrontEndScreen() override { return Make("front end"); }
    ScreenClass* MakeLoadingScreen() override
    {
        loadingRequestType = theStateRequest.type;
        return Make("loading");
    }
    ScreenClass* MakeMovieScreen() override { return Make("movie"); }
    ScreenClass* MakeNetworkSetUpScreen() override { return Make("network set-up"); }
    void SetFrontEndPage(ScreenClass* frontEnd, int32_t page) override { As(frontEnd)->page = page; }
    void SetBriefingMission(ScreenClass* frontEnd, int16_t mission, int16_t side) override
    {
        As(frontEnd)->mission = mission;
        As(frontEnd)->side = side;
    }
    int EnumConnections(ScreenClass*) override { return connections; }
    void RestoreLobbyRow(ScreenClass* setUp, const ResultRecordClass& record) override
    {
        ++As(setUp)->lobbyRowsRestored;
        As(setUp)->lastArmy = static_cast<int16_t>(record.sideCode);
    }
    void ReturnToLobby(ScreenClass* setUp) override { ++As(setUp)->lobbyReturns; }

    static RecordedScreen* As(ScreenClass* screen) { return static_cast<RecordedScreen*>(screen); }

    // What EnumConnections answers.
    int connections = 0;
    // The request type that the last loading screen saw when it was made.
    int32_t loadingRequestType = 0;
    std::vector<DeletedScreen> deleted;
    // The kinds made, in order.
    std::vector<std::string> made;

private:
    RecordedScreen* Make(const char* kind)
    {
        made.push_back(kind);
        return new RecordedScreen(kind, this);
    }
};

inline RecordedScreen::~RecordedScreen()
{
    const bool alive = theDisplay && theInput && thePaletteEffect && theGameData && theCdAudio &&
                       theSoundManager && thePathName;
    maker_->deleted.push_back(DeletedScreen{kind, alive});
}

// "none", "given" for a screen the maker did not make, or the recorded description.
inline std::string Describe(ScreenClass* screen)
{
    if (!screen) {
        return "none";
    }
    auto* recorded = dynamic_cast<RecordedScreen*>(screen);
    return recorded ? recorded->Describe() : "given";
}

// The process-wide values that the core and the flow read, put back to their load values.
inline void ResetAppGlobals()
{
    theStateRequest.Clear();
    theTimerMode = 1;
    theBusyFlag = 0;
    theCoreReady = 0;
    theCdTrackEnded = 0;
    theMissionNumber = 1;
    theBetweenMissions = 0;
    theMusicTrack = 2;
    theMusicEnable = 1;
    theFirstGamePlay = 1;
    theNetworkSetUpScreen = nullptr;
    theFrontEndScreen = nullptr;
    thePlayScreen = nullptr;
}

// A game core on the content folder (source and installation alike).
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAppGlobals();
        theTargetDir = ContentDir();
        theSourceDir = ContentDir();
        oldMaker_ = theScreenMaker;
        theScreenMaker = &maker;
        window = std::make_unique<MainWindow>();
        ASSERT_TRUE(window->Ok());
        theMainWindowHandle = platform::MainWindow();
    }
    void TearDown() override
    {
        delete core;
        core = nullptr;
        delete theResultList;
        theResultList = nullptr;
        window.reset();
        theScreenMaker = oldMaker_;
        theManagerWatcher = nullptr;
        theMainWindowHandle = nullptr;
        theTargetDir.clear();
        theSourceDir.clear();
        ResetAppGlobals();
    }
    // Makes the core; with `firstRun` the first request is the opening movie.
    void MakeCore(bool firstRun = false)
    {
        theFirstGamePlay = firstRun ? 0 : 1;
        core = new GameCoreClass(theMainWindowHandle);
    }
    // Makes the core and performs its first request (the display and the front end).
    void StartCore()
    {
        MakeCore(false);
        core->gameFlow->Update();
        // The window's exposure after the first present is not the test's.
        Pump();
    }

    ScratchDir scratch;
    MessageRecorder messages;
    RecordingMaker maker;
    std::unique_ptr<MainWindow> window;
    GameCoreClass* core = nullptr;

private:
    ScreenMakerClass* oldMaker_ = nullptr;
};

} // namespace test
