// The loading screen.
#include "frontend/LoadingScreen.h"

#include "core/Globals.h"
#include "core/PathName.h"
#include "core/Random.h"
#include "core/StateRequest.h"
#include "core/Vocabulary.h"
#include "data/MissionTable.h"
#include "data/SpriteCatalog.h"
#include "frontend/FrontEndScreen.h"
#include "frontend/detail/PageTools.h"
#include "kinds/BridgeKind.h"
#include "kinds/SceneryKind.h"
#include "map/MapGrid.h"
#include "media/SoundManager.h"
#include "media/SpriteFrameDraw.h"
#include "missions/PlayerSetUp.h"
#include "missions/SaveGame.h"
#include "net/session/NetworkSession.h"
#include "objects/rules/GameRule.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "play/PlayScreen.h"
#include "players/PlayerList.h"

#include <string>

namespace {

// The kinds of start, by the request's type (a new mission is type 2 with sub-type 4).
constexpr int32_t kNewMission = 2;
constexpr int32_t kSavedGame = 12;
constexpr int32_t kNetworkGame = 14;
constexpr int32_t kSkirmish = 15;

// The hand-over and the way back.
constexpr int32_t kSwitchScreen = 2;
constexpr intptr_t kFrontEndScreen = 2;
constexpr intptr_t kGivenScreen = 3;
constexpr int32_t kResetWorld = 3;

constexpr int32_t kFullBar = 37;
constexpr int32_t kBarX = 155;
constexpr int32_t kBarY = 438;
constexpr int32_t kBarWidth = 446;
constexpr int32_t kMinimumBar = 5;
// The mouse cursor's picture while the screen is up.
constexpr int32_t kLoadingCursorImage = 27;

struct Stage {
    int32_t state;
    int32_t step;
    int (LoadingScreenClass::*run)();
};

// At most one stage per frame.
const Stage kStages[] = {
    {kNewMission, 20, &LoadingScreenClass::NewMissionPlayers},
    {kNetworkGame, 20, &LoadingScreenClass::NetworkSprites},
    {kSavedGame, 30, &LoadingScreenClass::SavedGamePlayers},
    {kNetworkGame, 50, &LoadingScreenClass::NetworkPlayScreen},
    {kSkirmish, 50, &LoadingScreenClass::SkirmishPlayScreen},
    {kNewMission, 60, &LoadingScreenClass::NewMissionPlayScreen},
    {kSavedGame, 60, &LoadingScreenClass::SavedGamePlayScreen},
    {kSkirmish, 80, &LoadingScreenClass::SkirmishStartUnits},
};

void LoadGameSprites()
{
    if (theSpriteCatalog) {
        theSpriteCatalog->LoadGameSprites();
    }
}

// The map's scenery (which also enters the cells it covers) and its bridges.
void PlaceSceneryAndBridges()
{
    if (theSceneryKind) {
        theSceneryKind->PlaceMapScenery();
    }
    if (theBridgeKind) {
        theBridgeKind->PlaceMapBridges();
    }
}

int HasLocalPlayer()
{
    return thePlayerList && thePlayerList->GetLocalPlayer() ? 1 : 0;
}

// 1 while the request names this play screen to be made current.
int IsHandingOver(const PlayScreenClass* screen)
{
    return screen && theStateRequest.type == kSwitchScreen && theStateRequest.subType == kGivenScreen &&
                   theStateRequest.parameter == reinterpret_cast<intptr_t>(screen)
               ? 1
               : 0;
}

} // namespace

LoadingScreenClass::LoadingScreenClass()
{
    theLoadingScreen = this;
    loading = 1;
    if (theSpriteCatalog) {
        theSpriteCatalog->LoadLoaderSprites();
    }
    request = new StateRequestClass;
    request->Copy(theStateRequest);
    theLoadingRequest = request;
    if (theSoundManager) {
        theSoundManager->Stop(kMenuLoopSound);
        theSoundManager->PlayLooped(kLoadingLoopSound, 1);
    }
    progress = 0;
    step = 0;
}

LoadingScreenClass::~LoadingScreenClass()
{
    if (theLoadingScreen == this) {
        theLoadingScreen = nullptr;
    }
    if (theLoadingRequest == request) {
        theLoadingRequest = nullptr;
    }
    delete request;
    if (theSpriteCatalog) {
        theSpriteCatalog->UnloadLoaderSprites();
    }
    if (theSoundManager) {
        theSoundManager->Stop(kLoadingLoopSound);
    }
    // A game left before its hand-over (a failed stage, the quit) must not leave its play
    // screen behind.
    if (!IsHandingOver(playScreen)) {
        delete playScreen;
    }
    playScreen = nullptr;
}

void LoadingScreenClass::SetProgress(int32_t percent)
{
    progress = kFullBar * percent / 100;
    if (progress < 0) {
        progress = 0;
    } else if (progress > kFullBar) {
        progress = kFullBar;
    }
}

void LoadingScreenClass::Update()
{
    SetProgress(step);
    ++step;
    if (step > kLoadingFrames) {
        loading = 0;
    }
    if (loading || failed) {
        return;
    }
    if (request->type == kNetworkGame) {
        WaitForNetworkPlayers();
    } else {
        HandOver();
    }
}

void LoadingScreenClass::HandOver()
{
    if (!playScreen) {
        failureText = "Nothing was built to play: the game cannot start.";
        Fail();
        return;
    }
    theStateRequest.type = kSwitchScreen;
    theStateRequest.subType = kGivenScreen;
    theStateRequest.parameter = reinterpret_cast<intptr_t>(playScreen);
}

void LoadingScreenClass::WaitForNetworkPlayers()
{
    if (!theNetworkSession) {
        failureText = "The network session has closed: the network game cannot start.";
        Fail();
        return;
    }
    if (!readySent) {
        theNetworkSession->MarkLocalPlayerReady();
        theNetworkSession->SendReady();
        readySent = 1;
        readyWaitStart = platform::Milliseconds();
    }
    if (theNetworkSession->AreAllPlayersReady()) {
        theNetworkSession->StopReceiveThread();
        HandOver();
        return;
    }
    // A player that never reports ready must not keep the others here for ever.
    if (platform::Milliseconds() - readyWaitStart > kReadyWaitMilliseconds) {
        failureText = "Not every player of the network game became ready in time: the game is left.";
        Fail();
    }
}

void LoadingScreenClass::ProcessInput()
{
    StartGame();
}

void LoadingScreenClass::StartGame()
{
    if (!loading) {
        return;
    }
    for (const Stage& stage : kStages) {
        if (stage.state == request->type && stage.step == step) {
            if (!(this->*stage.run)()) {
                Fail();
            }
            return;
        }
    }
}

void LoadingScreenClass::Fail()
{
    loading = 0;
    failed = 1;
    delete playScreen;
    playScreen = nullptr;
    if (!failureText.empty()) {
        platform::ShowMessageBox(failureText);
    }
    theStateRequest.type = kSwitchScreen;
    theStateRequest.subType = kFrontEndScreen;
    theStateRequest.parameter = kResetWorld;
    theStateRequest.value1 = kResetWorld;
}

int LoadingScreenClass::MakePlayScreen(int32_t mission, int32_t side)
{
    playScreen = new PlayScreenClass;
    playScreen->LoadMission(mission, side);
    // A refused map has said why and asked for the front end itself.
    if (theStateRequest.type == kSwitchScreen && theStateRequest.subType == kFrontEndScreen) {
        failureText.clear();
        return 0;
    }
    // A tile set or map the pack does not hold leaves the grid without cells.
    if (!theMapGrid || theMapGrid->width <= 0 || theMapGrid->height <= 0) {
        const bool scenario = thePlayerList && thePlayerList->gameMode != GameMode::SinglePlayer;
        failureText = scenario
                          ? "The map of scenario " + std::to_string(theMapNumber) + " could not be loaded."
                          : "The map of mission " + std::to_string(mission) + " could not be loaded.";
        return 0;
    }
    return 1;
}

// --- The stages ---

int LoadingScreenClass::NewMissionPlayers()
{
    // Other first integers make no players (both pages that start a mission give 1).
    if (request->value1 == GameMode::SinglePlayer) {
        SetUpGamePlayers(GameMode::SinglePlayer, request->value2);
    }
    LoadGameSprites();
    if (!HasLocalPlayer()) {
        failureText = "Mission " + std::to_string(request->value3) + " has no players: it cannot start.";
        return 0;
    }
    return 1;
}

int LoadingScreenClass::NetworkSprites()
{
    if (theSpriteCatalog) {
        theSpriteCatalog->UnloadMenuSprites();
    }
    LoadGameSprites();
    return 1;
}

int LoadingScreenClass::SavedGamePlayers()
{
    // The mission to set up is the file's own, whoever asked for the load.
    SaveGameClass save;
    if (!thePathName || save.ReadHeader(thePathName->GetSavePath(request->fileName)) == -1) {
        failureText = "The saved game " + request->fileName + " could not be read: " + save.LastError() + ".";
        return 0;
    }
    SetUpGamePlayers(GameMode::SinglePlayer, theMissionNumber < 100 ? Side::Earth : Side::Vizidu);
    LoadGameSprites();
    if (!HasLocalPlayer()) {
        failureText = "The saved game " + request->fileName + " has no players: it cannot be loaded.";
        return 0;
    }
    return 1;
}

int LoadingScreenClass::NetworkPlayScreen()
{
    if (!HasLocalPlayer()) {
        failureText = "The network game has no players: it cannot start.";
        return 0;
    }
    if (!MakePlayScreen(request->value3, Side::Earth)) {
        return 0;
    }
    PlaceSceneryAndBridges();
    thePlayerList->SetStartMoney();
    thePlayerList->CreateStartUnits(theStartCornerIndex, request->value2);
    return 1;
}

int LoadingScreenClass::SkirmishPlayScreen()
{
    LoadGameSprites();
    if (!HasLocalPlayer()) {
        failureText = "The skirmish has no players: it cannot start.";
        return 0;
    }
    return MakePlayScreen(request->value3, Side::Earth);
}

int LoadingScreenClass::NewMissionPlayScreen()
{
    if (!MakePlayScreen(request->value3, request->value2)) {
        return 0;
    }
    PlaceSceneryAndBridges();
    thePlayerList->CreateMapObjects(theMapGrid);
    // Without a start position the view keeps the origin the map load gave it.
    const MissionStartPositionRowClass* start =
        theMissionStartPositionTable ? theMissionStartPositionTable->Find(theMissionNumber) : nullptr;
    if (start && theCentreFocusMapView) {
        theCentreFocusMapView({start->X * theCellSize.x, start->Y * theCellSize.y});
    }
    return 1;
}

int LoadingScreenClass::SavedGamePlayScreen()
{
    if (!MakePlayScreen(theMissionNumber, theMissionNumber < 100 ? Side::Earth : Side::Vizidu)) {
        return 0;
    }
    // A refused file stops here, before the game starts: the half-restored world goes with
    // the reset on the way back.
    SaveGameClass save;
    if (!thePathName || save.Read(thePathName->GetSavePath(request->fileName)) < 0) {
        failureText = "The saved game " + request->fileName + " could not be read: " + save.LastError() + ".";
        return 0;
    }
    return 1;
}

int LoadingScreenClass::SkirmishStartUnits()
{
    // The first start corner: local to this machine, drawn from the clock (not the
    // simulation's source), unless a scripted test names it.
    PlaceSceneryAndBridges();
    RandomClass corners(static_cast<int16_t>(platform::SeedReading() & 0xFFFF), 1, 24);
    const int32_t drawn = corners.DrawIndex() % 8;
    const int32_t named = platform::TestStartCorner();
    const int32_t firstCorner = named >= 0 ? named : drawn;
    thePlayerList->CreateStartUnits(firstCorner, request->value2);
    return 1;
}

void LoadingScreenClass::Draw()
{
    // One try: a buffer that cannot be locked leaves this frame undrawn.
    if (!LockBackBuffer(0)) {
        return;
    }
    SpriteObjectClass* loader = theSpriteCatalog ? theSpriteCatalog->loader : nullptr;
    const int32_t picture = theMissionNumber < 100 || theMissionNumber >= 1000 ? 1 : 0;
    if (loader) {
        DrawSpriteFrameOpaque(loader, 0, picture, 0, 0, 0);
        int32_t percent = progress * 100 / kFullBar;
        if (percent > 100) {
            percent = 100;
        }
        int32_t barWidth = percent * kBarWidth / 100;
        if (barWidth < kMinimumBar) {
            barWidth = kMinimumBar;
        }
        const int32_t fill = barWidth - frontend::FrameWidth(loader, 1, picture, 1);
        if (fill > 0) {
            frontend::DrawFrameColumns(loader, 1, picture, 0, fill, kBarX, kBarY);
        }
        DrawSpriteFrame(loader, 1, picture, 1, kBarX + fill, kBarY);
    }
    DrawPointer(kLoadingCursorImage);
    UnlockBackBuffer();
    FinishMenuDraw();
}
