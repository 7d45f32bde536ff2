// The game core.
#include "core/app/GameCore.h"

#include "core/Direction.h"
#include "core/FrameClock.h"
#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/PathName.h"
#include "core/Random.h"
#include "core/Rotation.h"
#include "core/StateRequest.h"
#include "core/TickCounter.h"
#include "core/app/GameFlow.h"
#include "core/app/GameServices.h"
#include "core/app/MainFrame.h"
#include "data/GameData.h"
#include "data/SpriteObject.h"
#include "kinds/BridgeKind.h"
#include "kinds/SceneryKind.h"
#include "map/CellSearch.h"
#include "map/DarkCurtain.h"
#include "map/FlightPath.h"
#include "map/PathFinder.h"
#include "media/AviPlayer.h"
#include "media/CdAudio.h"
#include "media/Display.h"
#include "media/FontManager.h"
#include "media/Input.h"
#include "media/PaletteEffect.h"
#include "media/Ripple.h"
#include "media/SoundManager.h"
#include "media/SpriteFrameDraw.h"
#include "missions/MissionEndCheck.h"
#include "objects/EffectList.h"
#include "objects/GroundMarkList.h"
#include "objects/GroundOverlayList.h"
#include "objects/ObjectBehaviour.h"
#include "objects/ObjectPool.h"
#include "objects/OreDepositList.h"
#include "objects/OverlayList.h"
#include "objects/orders/AirCraftOrderProcessor.h"
#include "objects/orders/InfantryOrderProcessor.h"
#include "objects/orders/WeaponOrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "platform/Clock.h"
#include "platform/Video.h"
#include "play/control/MessageLine.h"
#include "players/AI.h"
#include "players/PlayerList.h"
#include "players/ResultList.h"
#include "ui/FrameDrawer.h"
#include "ui/MouseCursor.h"
#include "ui/Screen.h"

#include <utility>

// Builds the managers that the rest of the game reaches through global pointers, drives them once
// per frame, and tears them down again. Construction only files a state request; the first Tick
// performs it through the game flow, and that is what starts the display and the cursor tick or
// the opening movie. The cursor tick and the display work share theBusyFlag and theTimerMode,
// which decide whether the cursor may be drawn between flips.
GameCoreClass* theGameCore = nullptr;
int32_t theCursorTimerId = 0;
ManagerWatcher theManagerWatcher = nullptr;

namespace {

void Watch(const char* name, int created)
{
    if (theManagerWatcher) {
        theManagerWatcher(name, created);
    }
}

// The pointer is assigned only after the constructor returns, so a manager cannot find itself
// through its own global while it is being built.
template <class T, class... Args> void Make(T*& pointer, const char* name, Args&&... args)
{
    pointer = new T(std::forward<Args>(args)...);
    Watch(name, 1);
}

// Each manager is deleted only when it exists, and its pointer does not outlive it.
template <class T> void Drop(T*& pointer, const char* name)
{
    if (!pointer) {
        return;
    }
    // The pointer stays set while the destructor runs, so code called from there can still reach
    // the object; it becomes null only afterwards.
    Watch(name, 0);
    delete pointer;
    pointer = nullptr;
}

void StartCadence()
{
    platform::SetCadenceCallback(&GameCoreClass::DrawCursorCallback);
    // The id is only a flag that a callback is registered; the cadence is stopped by clearing the
    // callback, not by this number.
    theCursorTimerId = 1;
}

void StopCadence()
{
    platform::SetCadenceCallback(nullptr);
    theCursorTimerId = 0;
}

void DrawCursorAtFlip()
{
    if (theMouseCursor) {
        theMouseCursor->Update();
    }
}

} // namespace

int32_t GetBusyFlag()
{
    return theBusyFlag;
}

// Order matters where one manager reads another: the font manager takes theDisplay->backSurface,
// so the display must be made before it. The window argument is ignored in favour of the global
// handles, which must therefore be set before the core is made.
GameCoreClass::GameCoreClass(platform::WindowHandle mainWindow)
{
    (void)mainWindow;
    Make(theMessageLine, "theMessageLine");
    // Points at an existing object that the core does not own, so the destructor clears the
    // pointer without deleting it.
    theWorldServices = &theGameServices;
    Make(theRotation, "theRotation");
    Make(thePathName, "thePathName");
    Make(theCdAudio, "theCdAudio");
    Make(theGameData, "theGameData");
    // Created without a device: nothing is drawn until the first request starts it.
    Make(theDisplay, "theDisplay");
    // The back surface as it is now; text goes into whatever back buffer is locked.
    Make(theFontManager, "theFontManager", kHangulFontName, kEnglishFontName, theDisplay->backSurface);
    Make(theFrameDrawer, "theFrameDrawer");
    Make(theMouseCursor, "theMouseCursor");
    theFlipCursorHook = &DrawCursorAtFlip;
    // The multiplication comes first, as 3 / 5 alone would be 0 in integers: a half frame rate of
    // 30 gives a rate of 18.
    Make(theGameClock, "theGameClock", theHalfFrameRate * 3 / 5);
    Make(theSlowClock, "theSlowClock", 1);
    theNetworkSetUpScreen = nullptr;
    Make(theInput, "theInput");
    theInput->Create(theInstanceHandle, theMainWindowHandle);
    Make(gameFlow, "theGameFlow");
    // Second pointer to the same object; gameFlow is the one that deletes it.
    theGameFlow = gameFlow;
    SetFirstState();
    Make(frameClock, "frameClock");
    theFrameClock = frameClock;
    Make(thePlayerList, "thePlayerList");
    Make(theObjectIdCounter, "theObjectIdCounter");
    Make(theOrderProcessor, "theOrderProcessor");
    Make(theInfantryOrderProcessor, "theInfantryOrderProcessor");
    Make(theWeaponOrderProcessor, "theWeaponOrderProcessor");
    Make(theAirCraftOrderProcessor, "theAirCraftOrderProcessor");
    Make(thePathFinder, "thePathFinder");
    Make(theGameRule, "theGameRule");
    Make(theCellSearch, "theCellSearch");
    Make(theOreCellSearch, "theOreCellSearch");
    Make(theDirection, "theDirection");
    // Managers made above this line cannot reach this core through theGameCore in their
    // constructors; those made below can.
    theGameCore = this;
    Watch("theGameCore", 1);
    Make(theDarkCurtain, "theDarkCurtain");
    Make(theEffectList, "theEffectList");
    Make(theFlightPath, "theFlightPath", 2, 8);
    Make(theObjectBehaviour, "theObjectBehaviour");
    Make(theRippleList, "theRippleList");
    Make(theGroundMarkList, "theGroundMarkList");
    // The low 16 bits are reinterpreted as signed, so a reading of 40000 becomes -25536. The spare
    // generator gets the constant 1 instead.
    Make(theRandom, "theRandom", static_cast<int16_t>(platform::SeedReading() & 0xFFFF), 1, 24);
    Make(theSpareRandom, "theSpareRandom", static_cast<int16_t>(1), 1, 24);
    Make(theAI, "theAI");
    Make(theSoundManager, "theSoundManager");
    Make(theOverlayList, "theOverlayList");
    Make(theGroundOverlayList, "theGroundOverlayList");
    Make(theSceneryKind, "theSceneryKind");
    Make(theBridgeKind, "theBridgeKind");
    Make(theOreDepositList, "theOreDepositList");
    Make(thePaletteEffect, "thePaletteEffect");
    // The mission map loader makes the object pool.
    theObjectPool = nullptr;
}

GameCoreClass::~GameCoreClass()
{
    if (theTimerMode == 2) {
        StopCadence();
    }
    // A movie's mode leaves no tick registered; none may outlive the core either way.
    if (theCursorTimerId) {
        // The first stop sets the id to 0, so this one acts only when the tick is still registered
        // in another mode. The callback uses managers deleted below.
        StopCadence();
    }
    // The screens go first, while every manager they may use on their way out still
    // exists: the current one with the game flow, then a set-up screen kept alive for
    // after a network game.
    Drop(gameFlow, "theGameFlow");
    // Drop cleared only the member, so the global would be left dangling.
    theGameFlow = nullptr;
    // No double delete: if this screen was the current one, the game flow's destructor has already
    // deleted it and set this pointer to null.
    if (theNetworkSetUpScreen) {
        Watch("theNetworkSetUpScreen", 0);
        delete theNetworkSetUpScreen;
        theNetworkSetUpScreen = nullptr;
    }
    Drop(thePaletteEffect, "thePaletteEffect");
    // The constructor does not make the result list or the movie player; the game flow does, so
    // either may be null here and Drop then skips it.
    Drop(theResultList, "theResultList");
    Drop(theAviPlayer, "theAviPlayer");
    Drop(theGameClock, "theGameClock");
    Drop(theDarkCurtain, "theDarkCurtain");
    // Unhooked before the cursor is deleted, so a flip during the teardown cannot call into it.
    theFlipCursorHook = nullptr;
    Drop(theMouseCursor, "theMouseCursor");
    Drop(thePlayerList, "thePlayerList");
    Drop(theSceneryKind, "theSceneryKind");
    Drop(theBridgeKind, "theBridgeKind");
    Drop(theFrameDrawer, "theFrameDrawer");
    Drop(theFontManager, "theFontManager");
    Drop(theGameData, "theGameData");
    Drop(theDisplay, "theDisplay");
    Drop(theInput, "theInput");
    theFrameClock = nullptr;
    Drop(frameClock, "frameClock");
    Drop(theObjectIdCounter, "theObjectIdCounter");
    Drop(theOrderProcessor, "theOrderProcessor");
    Drop(theInfantryOrderProcessor, "theInfantryOrderProcessor");
    Drop(theWeaponOrderProcessor, "theWeaponOrderProcessor");
    Drop(theAirCraftOrderProcessor, "theAirCraftOrderProcessor");
    Drop(thePathFinder, "thePathFinder");
    Drop(theGameRule, "theGameRule");
    Drop(theCellSearch, "theCellSearch");
    Drop(theOreCellSearch, "theOreCellSearch");
    Drop(theDirection, "theDirection");
    Drop(theFlightPath, "theFlightPath");
    Drop(theObjectBehaviour, "theObjectBehaviour");
    Drop(theRippleList, "theRippleList");
    Drop(theRandom, "theRandom");
    Drop(theSpareRandom, "theSpareRandom");
    Drop(theAI, "theAI");
    Drop(theSlowClock, "theSlowClock");
    Drop(theSoundManager, "theSoundManager");
    Drop(theCdAudio, "theCdAudio");
    Drop(theOreDepositList, "theOreDepositList");
    Drop(theEffectList, "theEffectList");
    Drop(theGroundMarkList, "theGroundMarkList");
    Drop(theOverlayList, "theOverlayList");
    Drop(theGroundOverlayList, "theGroundOverlayList");
    Drop(thePathName, "thePathName");
    Drop(theObjectPool, "theObjectPool");
    // The last mission's end check, which only the next mission load would replace.
    Drop(theMissionEndCheck, "theMissionEndCheck");
    Drop(theRotation, "theRotation");
    Drop(theMessageLine, "theMessageLine");
    // Cleared only while it still points at the core's own services, so a replacement set
    // elsewhere is kept.
    if (theWorldServices == &theGameServices) {
        theWorldServices = nullptr;
    }
    if (theGameCore == this) {
        theGameCore = nullptr;
    }
}

void GameCoreClass::Tick()
{
    // The clocks step before the phases, so the whole frame works with the advanced values.
    theGameClock->Step();
    theSlowClock->Step();
    RunPhase1();
    RunPhase2();
    RunPhase3();
}

void GameCoreClass::RunPhase1()
{
    // Input is read before the game flow runs, so the screen's step sees this frame's state.
    theInput->Update();
    // This may replace the current screen, and even theInput, when a request is pending; the two
    // later phases then work on the new screen.
    gameFlow->Update();
    if (theCdTrackEnded == 1) {
        // The next track, wrapping to track 1 after the disc's last one.
        if (theCdAudio) {
            theCdAudio->PlayNextTrack();
        }
        // Cleared also when there is no CD player, so one end notice is handled once.
        theCdTrackEnded = 0;
    }
}

void GameCoreClass::RunPhase2()
{
    gameFlow->ProcessInput();
}

void GameCoreClass::RunPhase3()
{
    gameFlow->Draw();
}

// Type 10 leads to PlayOpeningMovie, which picks its screen without reading the sub-type. Type 1
// runs StartTimer and then SwitchTo with sub-type 2, where a parameter of 3 would also reset the
// game world.
void GameCoreClass::SetFirstState()
{
    if (theFirstGamePlay == 0) {
        theStateRequest.type = 10;
        theStateRequest.subType = 1;
    } else {
        theStateRequest.type = 1;
        theStateRequest.subType = 2;
    }
}

void GameCoreClass::StartTimer()
{
    // The display comes first because the cursor tick draws on its front surface. theTimerMode is
    // left to the callers.
    theDisplay->Create(theMainWindowHandle);
    theInput->Acquire();
    StartCadence();
}

void GameCoreClass::StopTimerAndDisplay()
{
    // While the flag is 1, IsCursorTickAllowed refuses, so no cursor is drawn on surfaces being
    // released.
    theBusyFlag = 1;
    StopCadence();
    theDisplay->ReleaseAll();
    // Set to 0 rather than restored: a caller that held the flag before the call no longer holds
    // it.
    theBusyFlag = 0;
}

void GameCoreClass::StopTimer()
{
    // In mode 1 a movie is playing and the cursor tick is not wanted, so there is nothing to
    // pause.
    if (theTimerMode != 2) {
        return;
    }
    theBusyFlag = 1;
    StopCadence();
    theBusyFlag = 0;
}

void GameCoreClass::RestartTimer()
{
    if (theTimerMode != 2) {
        return;
    }
    StartCadence();
}

int GameCoreClass::IsCursorTickAllowed()
{
    if (!IsMainWindowActive()) {
        return 0;
    }
    // Mode 1 is set by the game flow once a movie has been opened.
    if (!theMouseCursor || theBusyFlag == 1 || theTimerMode == 1) {
        return 0;
    }
    // A frame log holds the frames the window's thread shows; cursor moves drawn between
    // them by the timer would make it depend on the timing. The flip still draws the cursor.
    if (platform::IsFrameLogging()) {
        return 0;
    }
    // A missing display also gives 0, which lets DrawCursorCallback use the cursor without further
    // tests.
    return theDisplay && theDisplay->flipping ? 0 : 1;
}

void GameCoreClass::DrawCursorCallback()
{
    if (!IsCursorTickAllowed()) {
        return;
    }
    // Holding the flag also turns away a tick that arrives while the cursor is being drawn.
    theBusyFlag = 1;
    theMouseCursor->DrawOnFront();
    theBusyFlag = 0;
}

void GameCoreClass::DrawCursorSprite()
{
    // The primary surface is tested separately because the display object exists before StartTimer
    // creates its device.
    if (!cursorImage || !theDisplay || !theDisplay->primarySurface || !theInput) {
        return;
    }
    const PointClass mouse = theInput->GetMousePosition();
    SpriteObjectClass image(cursorImage, 0, 0);
    SurfaceClass* front = theDisplay->primarySurface;
    DrawSpriteFrameToSurface(&image, 0, 0, 0, mouse.x, mouse.y, front, front->width, front->height);
}
