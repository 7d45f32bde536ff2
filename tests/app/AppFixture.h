// The game core on the test window and the test run's default content, with the screens
// of the higher tiers replaced by recording stand-ins; everything is deleted again.
#pragma once

#include "core/Globals.h"
#include "core/PathName.h"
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
#include "players/ResultList.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "support/Window.h"
#include "ui/Screen.h"

#include <gtest/gtest.h>

#include <atomic>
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

// The process-wide values that the core, the flow and the settings file read or write, put
// back when it goes.
class AppGlobals {
public:
    AppGlobals() = default;
    AppGlobals(const AppGlobals&) = delete;
    AppGlobals& operator=(const AppGlobals&) = delete;

private:
    // At the values a test starts from.
    ScopedGlobal<StateRequestClass> request_{theStateRequest, StateRequestClass{}};
    ScopedGlobal<int16_t> timerMode_{theTimerMode, 1};
    ScopedGlobal<std::atomic<int32_t>> busy_{theBusyFlag, 0};
    ScopedGlobal<int32_t> coreReady_{theCoreReady, 0};
    ScopedGlobal<int32_t> trackEnded_{theCdTrackEnded, 0};
    ScopedGlobal<int32_t> mission_{theMissionNumber, 1};
    ScopedGlobal<int32_t> betweenMissions_{theBetweenMissions, 0};
    ScopedGlobal<int32_t> musicTrack_{theMusicTrack, 2};
    ScopedGlobal<int32_t> musicEnable_{theMusicEnable, 1};
    ScopedGlobal<int32_t> firstGamePlay_{theFirstGamePlay, 1};
    ScopedGlobal<ScreenClass*> networkSetUp_{theNetworkSetUpScreen, nullptr};
    ScopedGlobal<ScreenClass*> frontEnd_{theFrontEndScreen, nullptr};
    ScopedGlobal<ScreenClass*> play_{thePlayScreen, nullptr};
    // The rest of the settings, as they are.
    ScopedGlobal<std::string> sourceDir_{theSourceDir};
    ScopedGlobal<std::string> targetDir_{theTargetDir};
    ScopedGlobal<int32_t> waveVolume_{theWaveVolume};
    ScopedGlobal<int32_t> musicVolume_{theMusicVolume};
    ScopedGlobal<PointClass> scrollSpeed_{theScrollSpeed};
    ScopedGlobal<int16_t> gameSpeed_{theGameSpeed};
    ScopedGlobal<int16_t> requestedGameSpeed_{theRequestedGameSpeed};
    ScopedGlobal<int32_t> energyBar_{theEnergyBarOption};
    ScopedGlobal<int32_t> comPort_{theComPort};
    ScopedGlobal<int32_t> portSpeed_{thePortSpeed};
    ScopedGlobal<int32_t> portControl_{thePortControl};
    ScopedGlobal<int32_t> lineOfSight_{theLineOfSight};
    ScopedGlobal<int32_t> soundEnable_{theSoundEnable};
};

// A game core on the content folder (source and installation alike).
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        theTargetDir = ContentDir();
        theSourceDir = ContentDir();
        window = std::make_unique<MainWindow>();
        ASSERT_TRUE(window->Ok());
        mainWindow_.Set(platform::MainWindow());
    }
    void TearDown() override
    {
        delete core;
        core = nullptr;
        delete theResultList;
        window.reset();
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

    AppGlobals globals;
    ScratchDir scratch;
    MessageRecorder messages;
    RecordingMaker maker;
    std::unique_ptr<MainWindow> window;
    GameCoreClass* core = nullptr;

private:
    ScopedGlobal<ScreenMakerClass*> screenMaker_{theScreenMaker, &maker};
    ScopedGlobal<platform::WindowHandle> mainWindow_{theMainWindowHandle};
    ScopedGlobal<ManagerWatcher> managerWatcher_{theManagerWatcher};
    ScopedGlobal<ResultListClass*> resultList_{theResultList};
};

} // namespace test
