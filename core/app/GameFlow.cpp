// The game flow controller.
#include "core/app/GameFlow.h"

#include "core/Globals.h"
#include "core/PathName.h"
#include "core/StateRequest.h"
#include "core/app/GameCore.h"
#include "core/app/MainFrame.h"
#include "core/app/ScreenMaker.h"
#include "data/MissionTable.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "frontend/FrontEndScreen.h"
#include "frontend/MovieScreens.h"
#include "kinds/BridgeKind.h"
#include "kinds/SceneryKind.h"
#include "media/AviPlayer.h"
#include "media/CdAudio.h"
#include "media/Display.h"
#include "media/Input.h"
#include "media/PaletteEffect.h"
#include "media/Ripple.h"
#include "media/SoundManager.h"
#include "objects/EffectList.h"
#include "objects/GroundMarkList.h"
#include "objects/GroundOverlayList.h"
#include "objects/OreDepositList.h"
#include "objects/OverlayList.h"
#include "players/PlayerList.h"
#include "players/ResultList.h"
#include "ui/Screen.h"

GameFlowClass* theGameFlow = nullptr;

namespace {

// Request types.
enum : int32_t {
    kStartDisplay = 1,
    kSwitchScreen = 2,
    kEnterNetworkSetUp = 5,
    kLeaveNetworkSetUp = 8,
    kOpeningMovie = 10,
    kLoadSavedGame = 12,
    kStartNetworkGame = 14,
    kStartSkirmish = 15,
    kMissionOver = 16,
    kNextCampaignMission = 17,
    kNetworkGameOver = 18,
    kSkirmishOver = 19,
    kBackToLobby = 20,
    kAfterMissionMovie = 21,
    kNetworkGameOverToLobby = 22,
};

// Sub-types of type 2.
enum : intptr_t { kIntroMovieScreen = 1, kFrontEndScreen = 2, kGivenScreen = 3, kLoadingScreen = 4 };

// The front end on the page it starts on, the main menu.
constexpr int32_t kInitialPage = -1;

// value1 of the end-of-game requests.
constexpr int32_t kGameWon = 1;
constexpr int32_t kGameLost = 3;

constexpr int32_t kMovieWidth = 640;
constexpr int32_t kMovieHeight = 480;
constexpr int16_t kVisualTypeMovie = 2;
constexpr const char* kSystemLoop = "SystemLoop.wav";

void PaletteEffect(int16_t effect)
{
    if (thePaletteEffect) {
        thePaletteEffect->Request(effect);
    }
}

void StopCd()
{
    if (theCdAudio) {
        theCdAudio->Stop();
    }
}

void StartCursorTimer()
{
    if (theGameCore) {
        theGameCore->StartTimer();
    }
}

bool DisplayStarted()
{
    return theDisplay && theDisplay->device;
}

// Pointers that others compare screens against must not outlive their screen.
void ForgetScreen(const ScreenClass* screen)
{
    if (thePlayScreen == screen) {
        thePlayScreen = nullptr;
    }
    if (theFrontEndScreen == screen) {
        theFrontEndScreen = nullptr;
    }
    if (theNetworkSetUpScreen == screen) {
        theNetworkSetUpScreen = nullptr;
    }
    if (theLoadingScreen == screen) {
        theLoadingScreen = nullptr;
    }
}

// The flow whose reset the result page's "OK" runs.
GameFlowClass* theResettingFlow = nullptr;

void ResetThroughFlow()
{
    theResettingFlow->ResetGameWorld();
}

void RemakeInputThroughFlow()
{
    theResettingFlow->RecreateInput();
}

} // namespace

int16_t CampaignResultEffect()
{
    return theMissionNumber < 100 ? 17 : 20;
}

GameFlowClass::GameFlowClass()
{
    theResettingFlow = this;
    theGameWorldReset = &ResetThroughFlow;
    theInputRemake = &RemakeInputThroughFlow;
}

GameFlowClass::~GameFlowClass()
{
    DeleteCurrentScreen();
    if (theResettingFlow == this) {
        theResettingFlow = nullptr;
        theGameWorldReset = nullptr;
        theInputRemake = nullptr;
    }
}

void GameFlowClass::Update()
{
    if (IsRequestPending()) {
        PerformRequest();
    }
    // A request may have left no screen (a writer's fault); the frame goes on without one.
    if (currentScreen) {
        currentScreen->Update();
    }
}

void GameFlowClass::ProcessInput()
{
    if (currentScreen) {
        currentScreen->ProcessInput();
    }
}

void GameFlowClass::Draw()
{
    if (currentScreen) {
        currentScreen->Draw();
    }
}

int GameFlowClass::IsRequestPending() const
{
    return theStateRequest.type != 0 ? 1 : 0;
}

void GameFlowClass::PerformRequest()
{
    switch (theStateRequest.type) {
    case kStartDisplay:
        StartCursorTimer();
        SwitchScreenAndResume();
        break;
    case kSwitchScreen:
        SwitchScreen();
        break;
    case kEnterNetworkSetUp:
        EnterNetworkSetUp();
        break;
    case kLeaveNetworkSetUp:
        LeaveNetworkSetUp();
        break;
    case kOpeningMovie:
        PlayOpeningMovie();
        break;
    case kLoadSavedGame:
        StartLoadedGame();
        break;
    case kStartNetworkGame:
        StartNetworkGame();
        break;
    case kStartSkirmish:
        StartSkirmishGame();
        break;
    case kMissionOver:
        EndMission();
        break;
    case kNextCampaignMission:
        NextCampaignMission();
        break;
    case kNetworkGameOver:
        EndNetworkGameToFrontEnd();
        PaletteEffect(20);
        break;
    case kSkirmishOver:
        EndGameToFrontEnd();
        PaletteEffect(20);
        break;
    case kBackToLobby:
        PaletteEffect(13);
        ReturnToNetworkSetUp();
        break;
    case kAfterMissionMovie:
        ReturnToFrontEnd();
        break;
    case kNetworkGameOverToLobby:
        EndNetworkGameToSetUp();
        PaletteEffect(13);
        break;
    default:
        // 6 (quit) is the frame loop's, 3 the play screen's window exchange; 4 and 7 wait
        // until another request replaces them.
        break;
    }
}

void GameFlowClass::SwitchScreen()
{
    SwitchTo(theStateRequest.subType, theStateRequest.parameter);
}

void GameFlowClass::SwitchScreenAndResume()
{
    SwitchScreen();
    theTimerMode = 2;
}

void GameFlowClass::SwitchTo(intptr_t subType, intptr_t parameter)
{
    DeleteCurrentScreen();
    switch (subType) {
    case kIntroMovieScreen:
        currentScreen = theScreenMaker->MakeIntroMovieScreen();
        break;
    case kFrontEndScreen:
        if (parameter == 3) {
            ResetGameWorld();
        }
        currentScreen = theScreenMaker->MakeFrontEndScreen();
        break;
    case kGivenScreen:
        currentScreen = reinterpret_cast<ScreenClass*>(parameter);
        if (theMusicEnable != 0 && theCdAudio) {
            theCdAudio->OpenAndPlayTrack(theMusicTrack);
        }
        theTimerMode = 2;
        theBetweenMissions = 0;
        break;
    case kLoadingScreen:
        ResetGameWorld();
        currentScreen = theScreenMaker->MakeLoadingScreen();
        PaletteEffect(15);
        break;
    default:
        break;
    }
    // No writer asks for another sub-type or hands over no screen; should one do so, the
    // front end keeps the game usable.
    if (!currentScreen) {
        ShowFrontEnd(kInitialPage);
    }
    theStateRequest.Clear();
}

void GameFlowClass::EnterNetworkSetUp()
{
    PaletteEffect(5);
    DeleteCurrentScreen();
    // A set-up screen kept alive through a network game would be lost otherwise.
    DeleteNetworkObjects();
    theNetworkSetUpScreen = theScreenMaker->MakeNetworkSetUpScreen();
    currentScreen = theNetworkSetUpScreen;
    if (!theScreenMaker->EnumConnections(currentScreen)) {
        DeleteCurrentScreen();
        DeleteNetworkObjects();
        ShowFrontEnd(kInitialPage);
    }
    theStateRequest.Clear();
}

void GameFlowClass::LeaveNetworkSetUp()
{
    DeleteCurrentScreen();
    DeleteNetworkObjects();
    ShowFrontEnd(kInitialPage);
    theStateRequest.Clear();
}

void GameFlowClass::PlayOpeningMovie()
{
    if (DisplayStarted() && theGameCore) {
        theGameCore->StopTimerAndDisplay();
    }
    if (theSoundManager) {
        theSoundManager->Stop(kSystemLoop);
    }
    if (theInput) {
        theInput->Unacquire();
    }
    StopCd();
    SwitchTo(kIntroMovieScreen, 0);
    const std::string path =
        thePathName ? thePathName->GetOpeningMoviePath() : PathNameClass().GetOpeningMoviePath();
    if (StartMovie(path)) {
        return;
    }
    // Without the movie the game starts at the front end with its music loop.
    theTimerMode = 2;
    RecreateInput();
    DeleteCurrentScreen();
    ShowFrontEnd(kInitialPage);
    StartCursorTimer();
    if (theSoundManager) {
        theSoundManager->PlayLooped(kSystemLoop, 1);
    }
}

void GameFlowClass::PlayMovie(const std::string& path)
{
    if (DisplayStarted() && theGameCore) {
        theGameCore->StopTimerAndDisplay();
    }
    if (theInput) {
        theInput->Unacquire();
    }
    StopCd();
    DeleteCurrentScreen();
    currentScreen = theScreenMaker->MakeMovieScreen();
    if (StartMovie(path)) {
        return;
    }
    theTimerMode = 2;
    RecreateInput();
    DeleteCurrentScreen();
    StartCursorTimer();
    ShowFrontEnd(kCampaignPage);
    PaletteEffect(CampaignResultEffect());
}

void GameFlowClass::ReturnToFrontEnd()
{
    StartCursorTimer();
    // The game owns the display again: the cursor tick draws on the result page and the
    // menus, as after a movie that could not be played.
    theTimerMode = 2;
    DeleteCurrentScreen();
    ShowFrontEnd(kCampaignPage);
    theStateRequest.Clear();
    if (thePaletteEffect) {
        thePaletteEffect->Update(currentScreen);
    }
    PaletteEffect(CampaignResultEffect());
}

void GameFlowClass::StartLoadedGame()
{
    DeleteCurrentScreen();
    ResetGameWorld();
    currentScreen = theScreenMaker->MakeLoadingScreen();
    theStateRequest.Clear();
    PaletteEffect(15);
}

void GameFlowClass::StartNetworkGame()
{
    // The set-up screen outlives the game and becomes current again afterwards; any
    // other screen would be lost here.
    if (currentScreen != theNetworkSetUpScreen) {
        DeleteCurrentScreen();
    }
    currentScreen = theScreenMaker->MakeLoadingScreen();
    theStateRequest.Clear();
    PaletteEffect(15);
}

void GameFlowClass::StartSkirmishGame()
{
    DeleteCurrentScreen();
    currentScreen = theScreenMaker->MakeLoadingScreen();
    theStateRequest.Clear();
    PaletteEffect(15);
}

void GameFlowClass::EndMission()
{
    DeleteCurrentScreen();
    RemakeResultList();
    ResetGameWorld();
    const int32_t outcome = theStateRequest.value1;
    const uint32_t visualType = static_cast<uint32_t>(theStateRequest.value2);
    if (outcome == kGameWon) {
        const MissionEndConditionRowClass* row = nullptr;
        if (visualType == kVisualTypeMovie && theMissionNumber < 1000 && theMissionEndConditionTable) {
            row = theMissionEndConditionTable->Find(theMissionNumber);
        }
        if (row && row->VisualType == kVisualTypeMovie) {
            const std::string name = row->VisualName;
            PlayMovie(thePathName ? thePathName->GetMoviePath(name) : PathNameClass().GetMoviePath(name));
        } else {
            // Visual types 0 and 1, and a movie that no row names: the won page.
            ShowFrontEnd(kCampaignEntryPage);
            PaletteEffect(CampaignResultEffect());
        }
    } else if (outcome == kGameLost) {
        ShowFrontEnd(kCampaignPage);
        PaletteEffect(CampaignResultEffect());
    } else {
        // The end check writes only 1 and 3; anything else must still leave a screen.
        ShowFrontEnd(kInitialPage);
    }
    theStateRequest.Clear();
}

void GameFlowClass::NextCampaignMission()
{
    DeleteCurrentScreen();
    ResetGameWorld();
    ShowFrontEnd(kBriefingPage);
    int16_t side = 0;
    // Capped without overflow: a mission number read from a damaged save may be anything.
    if (theMissionNumber < 100) {
        theMissionNumber = theMissionNumber >= 15 ? 15 : theMissionNumber + 1;
        side = 400;
    } else {
        theMissionNumber = theMissionNumber >= 115 ? 115 : theMissionNumber + 1;
        side = 380;
    }
    theScreenMaker->SetBriefingMission(currentScreen, static_cast<int16_t>(theMissionNumber), side);
    PaletteEffect(24);
    theStateRequest.Clear();
}

void GameFlowClass::EndNetworkGameToFrontEnd()
{
    ShowResults(true, kGameResultPage);
    PaletteEffect(20);
}

void GameFlowClass::EndGameToFrontEnd()
{
    ShowResults(false, kMissionEndPage);
}

void GameFlowClass::ShowResults(bool networkGame, int32_t resultsPage)
{
    DeleteCurrentScreen();
    RemakeResultList();
    if (networkGame) {
        ResetNetworkGameWorld();
    } else {
        ResetGameWorld();
    }
    // 1 won; 3 lost, or left through the game menu.
    const int32_t outcome = theStateRequest.value1;
    ShowFrontEnd(outcome == kGameWon || outcome == kGameLost ? resultsPage : kInitialPage);
    theStateRequest.Clear();
}

void GameFlowClass::ReturnToNetworkSetUp()
{
    // The local player's record is there only when a game with players has ended.
    const ResultRecordClass* record = theResultList ? theResultList->GetFirstRecord() : nullptr;
    if (record && theNetworkSetUpScreen) {
        theScreenMaker->RestoreLobbyRow(theNetworkSetUpScreen, *record);
    }
    // The set-up screen itself is not deleted when it is current: it becomes current again.
    if (currentScreen == theNetworkSetUpScreen) {
        currentScreen = nullptr;
    } else {
        DeleteCurrentScreen();
    }
    StopCd();
    theBusyFlag = 0;
    // The set-up screen's scroll bar, colour and background sets, unloaded when the game
    // started.
    if (theSpriteCatalog) {
        theSpriteCatalog->LoadMenuSprites();
    }
    if (theNetworkSetUpScreen) {
        currentScreen = theNetworkSetUpScreen;
        theScreenMaker->ReturnToLobby(currentScreen);
    } else {
        ShowFrontEnd(kInitialPage);
    }
    theStateRequest.Clear();
}

void GameFlowClass::EndNetworkGameToSetUp()
{
    RemakeResultList();
    ResetNetworkGameWorld();
    ReturnToNetworkSetUp();
    theStateRequest.Clear();
}

void GameFlowClass::ResetGameWorld()
{
    theBusyFlag = 1;
    DeleteMissionSpriteIds();
    DeleteNetworkObjects();
    RecreatePerGameManagers();
    UnloadGameSprites();
    StopCd();
    theBusyFlag = 0;
}

void GameFlowClass::ResetNetworkGameWorld()
{
    theBusyFlag = 1;
    DeleteMissionSpriteIds();
    RecreatePerGameManagers();
    UnloadGameSprites();
    theBusyFlag = 0;
}

void GameFlowClass::DeleteMissionSpriteIds()
{
    if (theSpriteCatalog) {
        delete theSpriteCatalog->spriteIdTable;
        theSpriteCatalog->spriteIdTable = nullptr;
    }
}

void GameFlowClass::UnloadGameSprites()
{
    if (theSpriteCatalog) {
        theSpriteCatalog->UnloadGameSprites();
    }
}

namespace {

template <class T> void Recreate(T*& pointer)
{
    delete pointer;
    pointer = new T;
}

} // namespace

void GameFlowClass::RecreatePerGameManagers()
{
    // In this order. The scenery and bridge kinds take every scenery object and bridge with
    // them.
    Recreate(theRippleList);
    Recreate(thePlayerList);
    Recreate(theGroundMarkList);
    Recreate(theEffectList);
    Recreate(theOreDepositList);
    Recreate(theOverlayList);
    Recreate(theGroundOverlayList);
    Recreate(theSceneryKind);
    Recreate(theBridgeKind);
}

void GameFlowClass::DeleteNetworkObjects()
{
    if (theNetworkSetUpScreen) {
        ScreenClass* setUp = theNetworkSetUpScreen;
        if (currentScreen == setUp) {
            currentScreen = nullptr;
        }
        ForgetScreen(setUp);
        delete setUp;
    }
    theScreenMaker->DeleteNetworkSession();
}

void GameFlowClass::DeleteCurrentScreen()
{
    if (currentScreen) {
        ScreenClass* screen = currentScreen;
        currentScreen = nullptr;
        ForgetScreen(screen);
        delete screen;
    }
}

void GameFlowClass::ShowFrontEnd(int32_t page)
{
    DeleteCurrentScreen();
    currentScreen = theScreenMaker->MakeFrontEndScreen();
    if (page >= 0) {
        theScreenMaker->SetFrontEndPage(currentScreen, page);
    }
}

void GameFlowClass::RemakeResultList()
{
    delete theResultList;
    theResultList = new ResultListClass;
    theResultList->Build();
}

int GameFlowClass::StartMovie(const std::string& path)
{
    // Asked before the player takes the sound device over.
    const int32_t withSound = theSoundManager && theSoundManager->device ? 1 : 0;
    theAviPlayer = new AviPlayerClass;
    if (theAviPlayer->Open(kMovieWidth, kMovieHeight, path, withSound)) {
        theTimerMode = 1;
        if (theAviPlayer->Start()) {
            return 1;
        }
    }
    delete theAviPlayer;
    theAviPlayer = nullptr;
    return 0;
}

void GameFlowClass::RecreateInput()
{
    delete theInput;
    theInput = new InputClass;
    theInput->Create(theInstanceHandle, theMainWindowHandle);
}
