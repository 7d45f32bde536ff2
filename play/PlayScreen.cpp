// The play screen.
#include "play/PlayScreen.h"

#include "core/FrameClock.h"
#include "core/Globals.h"
#include "core/PathName.h"
#include "core/StateRequest.h"
#include "core/Vocabulary.h"
#include "data/WindowDefine.h"
#include "data/WindowDefineTable.h"
#include "kinds/BridgeKind.h"
#include "kinds/SceneryKind.h"
#include "map/MapGrid.h"
#include "map/MapManager.h"
#include "media/CdAudio.h"
#include "media/Display.h"
#include "media/FontManager.h"
#include "media/Input.h"
#include "media/PaletteEffect.h"
#include "media/Ripple.h"
#include "media/Screenshot.h"
#include "media/SoundManager.h"
#include "missions/MissionEndCheck.h"
#include "missions/SaveGame.h"
#include "net/lockstep/TurnBundle.h"
#include "net/session/NetworkSession.h"
#include "objects/EffectList.h"
#include "objects/GroundMarkList.h"
#include "objects/GroundOverlayList.h"
#include "objects/OverlayList.h"
#include "objects/orders/AirCraftOrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "play/BuildPanel.h"
#include "play/GameMenu.h"
#include "play/HudPanel.h"
#include "play/MapWindow.h"
#include "play/PlayMode.h"
#include "play/PowerBar.h"
#include "play/RadarWindow.h"
#include "play/control/AlertList.h"
#include "play/control/MessageLine.h"
#include "play/control/ObjectRenderer.h"
#include "play/detail/PlayTools.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "ui/WindowRectList.h"

// Runs the play screen in three phases per frame. Update does the first half of the world's work,
// then modes, input, clock and network turn; ProcessInput does the second half and the pause key;
// Draw paints into the locked back buffer and flips it. Outside network games the world moves only
// in normal mode and unpaused, while a network game goes on regardless. The screen publishes
// itself, its focus view and its save part through globals, which the destructor takes back. A
// quick load is only requested here, through theStateRequest.
int32_t theGamePaused = 0;
// The area starts below a strip of 19 pixels and ends at 19 + 461 = 480. The constructor sets both
// values again for each new screen.
PointClass theMapAreaOrigin{0, 19};
PointClass theMapAreaSize{513, 461};
uint32_t theScreenshotCounter = 0;
PlayStepWatcher thePlayStepWatcher = nullptr;

namespace {

constexpr int32_t kVkF5 = 0x74;
constexpr int32_t kVkF6 = 0x75;
// The game flow's requests of a quick load.
constexpr int32_t kRequestLoadGame = 12;
constexpr int32_t kRequestNextMission = 17;
constexpr int32_t kRequestNetworkGameOver = 18;

const char* const kMapWindowNames[4] = {"MapOneWindow", "MapTwoWindow", "MapThreeWindow", "MapFourWindow"};

// In the two world passes this is called before the null checks, so the names report the order of
// the stages, not whether a stage had an object to work on.
void Step(const char* name)
{
    if (thePlayStepWatcher) {
        thePlayStepWatcher(name);
    }
}

bool IsNetworkGame()
{
    return play::detail::GameModeNow() == GameMode::Network;
}

void ShowMessage(const char* utf8)
{
    if (theMessageLine) {
        theMessageLine->Show(platform::Utf8ToKsc(utf8));
    }
}

WindowDefineClass MapWindowDefinition(int32_t index)
{
    // Rows go with kMapWindowNames by index. Row 0, the main window, covers the same rectangle as
    // theMapAreaOrigin and theMapAreaSize.
    static const int32_t kRects[4][4] = {
        {0, 19, 513, 461}, {20, 60, 240, 180}, {260, 60, 240, 180}, {20, 260, 240, 180}};
    return play::detail::DefinitionOr(kMapWindowNames[index], 1, kRects[index][0], kRects[index][1],
                                      kRects[index][2], kRects[index][3], 1);
}

// Visits from the bottom of the stack to the top. The position has already moved on when the
// visitor runs, and the cast relies on the list holding nothing but game windows.
template <class Visit> void ForEachWindow(const ScreenClass& screen, Visit visit)
{
    ScreenClass::Position pos = screen.GetHeadPosition();
    while (pos) {
        if (auto* window = static_cast<GameWindowClass*>(screen.GetNext(pos))) {
            visit(window);
        }
    }
}

// The windows from the top of the stack down.
std::vector<GameWindowClass*> TopDown(const ScreenClass& screen)
{
    std::vector<GameWindowClass*> windows;
    // Inserting at the front reverses the order: A, B, C from the bottom becomes C, B, A. The
    // result is a copy, so a caller may change the stack while walking it.
    ForEachWindow(screen, [&](GameWindowClass* w) { windows.insert(windows.begin(), w); });
    return windows;
}

// The world's hook: the focus map window centred on a map point.
void CentreFocusMapView(PointClass mapPoint)
{
    auto* screen = static_cast<PlayScreenClass*>(thePlayScreen);
    auto* window = screen ? dynamic_cast<MapWindowClass*>(screen->GetFocusMapWindow()) : nullptr;
    if (window) {
        window->CenterOn(mapPoint.x, mapPoint.y);
        // The published view is a copy taken before the move, so it has to be taken again.
        screen->PublishFocusView();
    }
}

} // namespace

int IsRevealChordHeld()
{
    return play::detail::IsChordHeld('M');
}

PlayScreenClass::PlayScreenClass()
{
    theGameEndCountdown = 0;
    if (theMessageLine) {
        theMessageLine->Clear();
    }
    thePlayScreen = this;
    theSaveGameScreen = &saveState;
    theObjectRenderer = new ObjectRendererClass;
    mapManager = new MapManagerClass(this);
    playModes = new PlayModeClass;
    powerBar = new PowerBarClass;
    moneyBox = new MoneyBoxClass;
    theMapAreaOrigin = {0, 19};
    theMapAreaSize = {513, 461};
    mainMapWindow = new MapWindowClass(this, MapWindowDefinition(0));
    AddWindow(mainMapWindow);
    mainMapWindow->Maximise();
    for (int32_t i = 1; i < 4; ++i) {
        auto* window = new MapWindowClass(this, MapWindowDefinition(i));
        AddWindow(window);
        // Each further window is put at index 0 and made inactive, so the main window starts as
        // the only one not set aside.
        ActivateWindow(window);
    }
    UpdateSystemBar();
    if (thePaletteEffect) {
        thePaletteEffect->Request(1);
    }
    // Done once the windows exist, so that the focus view is available before the first Update.
    PublishFocusView();
    // A test that records the centring has put its own hook here first.
    if (!theCentreFocusMapView) {
        theCentreFocusMapView = &CentreFocusMapView;
    }
}

PlayScreenClass::~PlayScreenClass()
{
    if (theMessageLine) {
        theMessageLine->Clear();
    }
    if (theSaveGameScreen == &saveState) {
        theSaveGameScreen = nullptr;
    }
    delete mapManager;
    mapManager = nullptr;
    delete playModes;
    // Cleared after the delete because UpdateSystemBar tests this pointer; a later call then does
    // nothing.
    playModes = nullptr;
    delete moneyBox;
    moneyBox = nullptr;
    delete powerBar;
    powerBar = nullptr;
    // The game flow forgets thePlayScreen before it deletes the screen, so what this screen
    // published goes by what it points at, not by thePlayScreen.
    if (theFocusMapView == &focusView) {
        theFocusMapView = nullptr;
    }
    if (thePlayScreen == this) {
        thePlayScreen = nullptr;
    }
    // The hook works on whatever thePlayScreen points to, so it stays when another screen has
    // already taken that place, and a hook set by someone else is left alone.
    if (!thePlayScreen && theCentreFocusMapView == &CentreFocusMapView) {
        theCentreFocusMapView = nullptr;
    }
    delete theObjectRenderer;
    theObjectRenderer = nullptr;
    escLatch = 0;
}

int PlayScreenClass::LoadMission(int32_t missionNumber, int32_t side)
{
    const int loaded = mapManager->LoadMission(missionNumber, side);
    // The views are reset whether or not the load succeeded; the caller judges by the returned
    // value.
    ForEachWindow(*this, [](GameWindowClass* window) { window->ResetView(); });
    return loaded;
}

GameWindowClass* PlayScreenClass::GetFocusMapWindow() const
{
    return GetFocusWindow();
}

// Copies the focus window's view into a member and points the global at it, so readers see the
// state of the last publishing, not later changes. When the focus is not on a map window the
// global is null.
void PlayScreenClass::PublishFocusView()
{
    auto* window = dynamic_cast<MapWindowClass*>(GetFocusMapWindow());
    if (!window) {
        theFocusMapView = nullptr;
        return;
    }
    focusView = window->GetMapWindowView();
    theFocusMapView = &focusView;
}

// Moves a window of this screen to index 0 and marks it inactive. A null or foreign window changes
// nothing and returns 0.
int PlayScreenClass::ActivateWindow(GameWindowClass* window)
{
    if (!window || !ContainsObject(window)) {
        return 0;
    }
    RemoveWindow(window);
    // Removing the only window leaves the list empty, with no entry to insert before, hence Add.
    if (GetCount() == 0) {
        Add(0, window);
    } else {
        InsertAt(0, window);
    }
    window->SetState(kWindowInactive);
    UpdateSystemBar();
    return 1;
}

void PlayScreenClass::UpdateSystemBar()
{
    if (playModes && playModes->controlPanel && playModes->controlPanel->systemBar) {
        playModes->controlPanel->systemBar->RefreshToggles();
    }
}

// Reports a focused window, other than the given one, that has the left button down or is being
// moved or resized. DispatchInput uses it so that a drag crossing another window does not lose the
// focus to it.
int PlayScreenClass::IsOtherWindowBusy(const GameWindowClass* window) const
{
    int busy = 0;
    ForEachWindow(*this, [&](GameWindowClass* other) {
        if (other == window || !other->focus) {
            return;
        }
        if (other->mouseArea.IsLeftDown() || other->state == kWindowMoving ||
            other->state == kWindowResizing) {
            busy = 1;
        }
    });
    return busy;
}

void PlayScreenClass::UpdateWindowOverlaps()
{
    const std::vector<GameWindowClass*> bottomUp = [&] {
        std::vector<GameWindowClass*> v;
        ForEachWindow(*this, [&](GameWindowClass* w) { v.push_back(w); });
        return v;
    }();
    for (size_t i = 0; i < bottomUp.size(); ++i) {
        GameWindowClass* window = bottomUp[i];
        if (!window->rectList) {
            continue;
        }
        window->rectList->Clear();
        // The main window lists every other normal window, wherever it stands; the rest list only
        // normal windows above them. From the bottom, with main, A, B, C and B not normal, main
        // gets A and C as entries 0 and 1, A gets C, and C gets none.
        const bool isMain = window == mainMapWindow;
        int32_t entry = 0;
        for (size_t j = 0; j < bottomUp.size(); ++j) {
            GameWindowClass* other = bottomUp[j];
            if (other == window || other == mainMapWindow || other->state != kWindowNormal) {
                continue;
            }
            if (isMain || j > i) {
                window->rectList->SetFromWindow(*other, entry++);
            }
        }
    }
}

void PlayScreenClass::DrawWindows()
{
    if (theObjectRenderer) {
        // The buckets are emptied and refilled once per frame, before any window draws.
        theObjectRenderer->ClearBuckets();
        theObjectRenderer->Fill();
    }
    // The main window is painted first whatever its place in the stack; the others follow bottom
    // up, so higher ones cover lower ones.
    if (mainMapWindow) {
        mainMapWindow->Draw();
    }
    ForEachWindow(*this, [&](GameWindowClass* window) {
        if (window != mainMapWindow) {
            window->Draw();
        }
    });
}

// ---- Phase 1 ----

void PlayScreenClass::RunFirstWorldPass()
{
    // The first half of the world's frame. Overlays, ground overlays, players, effects and ground
    // marks get Update here and PostUpdate in TickWorld, a phase later, so input and the network
    // turn fall between the two.
    Step("ClearDestinationMarks");
    if (theAirCraftOrderProcessor) {
        theAirCraftOrderProcessor->ClearDestinationMarks();
    }
    Step("BridgeUpdateAll");
    if (theBridgeKind) {
        theBridgeKind->UpdateAll();
    }
    Step("MapBeginFrame");
    if (theMapGrid) {
        theMapGrid->BeginFrame();
    }
    Step("SceneryUpdateAll");
    if (theSceneryKind) {
        theSceneryKind->UpdateAll();
    }
    Step("PlayersUpdate");
    if (thePlayerList) {
        thePlayerList->Update();
    }
    Step("OverlaysUpdate");
    if (theOverlayList) {
        theOverlayList->Update();
    }
    Step("GroundOverlaysUpdate");
    if (theGroundOverlayList) {
        theGroundOverlayList->Update();
    }
    Step("EffectsUpdate");
    if (theEffectList) {
        theEffectList->Update();
    }
    Step("GroundMarksUpdate");
    if (theGroundMarkList) {
        theGroundMarkList->Update();
    }
}

// Without a network session the clock ticks on each call; with one, only the local host ticks it,
// and not while the end countdown runs. Mark is called either way.
void PlayScreenClass::TickFrameClock()
{
    if (!theNetworkSession) {
        Step("FrameClockTick");
        if (theFrameClock) {
            theFrameClock->Tick();
        }
    } else {
        if (theStateRequest.type == kRequestNetworkGameOver) {
            // Counted down at the end of this same call: the host skips the tick now (2 becomes 1)
            // and in the next call (1 becomes 0), then ticks again unless the request is still
            // there.
            theGameEndCountdown = 2;
        }
        if (thePlayerList && thePlayerList->IsLocalHost() && theGameEndCountdown == 0) {
            Step("FrameClockTick");
            if (theFrameClock) {
                theFrameClock->Tick();
            }
        }
    }
    Step("FrameClockMark");
    if (theFrameClock) {
        theFrameClock->Mark();
    }
    if (theGameEndCountdown > 0) {
        --theGameEndCountdown;
    }
}

void PlayScreenClass::Update()
{
    PublishFocusView();
    const bool network = IsNetworkGame();
    const int16_t mode = playModes ? playModes->mode : kPlayModeNormal;
    if (network) {
        Step("NetworkStart");
        RunNetworkStart();
    }
    if (network || mode == kPlayModeNormal) {
        Step("MissionEndCheck");
        if (theMissionEndCheck) {
            theMissionEndCheck->Update();
        }
        // Until the session's game is running, only the first world pass is done; modes, input,
        // clock and turn are left out, unless the end check has reached state 2.
        if (network && theNetworkSession && !theNetworkSession->gameRunningFlag && theMissionEndCheck &&
            theMissionEndCheck->GetState() != 2) {
            RunFirstWorldPass();
            return;
        }
    }
    // Uses the mode from before the modes were updated, so the frame that opens the menu still
    // gets this pass.
    if (network || (mode == kPlayModeNormal && !theGamePaused)) {
        RunFirstWorldPass();
    }
    Step("UpdateRadarState");
    playModes->controlPanel->UpdateRadarState();
    // Skipped while a game without network is paused, so neither the menu nor the alliance panel
    // can be opened then.
    if (network || !theGamePaused) {
        Step("PlayModesUpdate");
        playModes->Update();
    }
    // Read again because the update above may have switched it: a menu opened just now gets its
    // first Update in this frame, and a chat just closed lets input through.
    const int16_t modeNow = playModes->mode;
    if (modeNow == kPlayModeMenu) {
        Step("GameMenuUpdate");
        if (playModes->gameMenu) {
            playModes->gameMenu->Update();
        }
    } else if ((network && modeNow != kPlayModeChat && modeNow != kPlayModeAlliance) ||
               (modeNow == kPlayModeNormal && !theGamePaused)) {
        DispatchInput();
    }
    Step("BroadcastAlliances");
    if (thePlayerList) {
        thePlayerList->BroadcastAlliances();
    }
    TickFrameClock();
    // The assignment makes both values equal, so a change is sent to the session once and not on
    // every frame.
    if (theRequestedGameSpeed != theGameSpeed) {
        Step("GameSpeed");
        theGameSpeed = theRequestedGameSpeed;
        if (theNetworkSession) {
            theNetworkSession->SendGameSpeed();
        }
    }
    // Runs after DispatchInput, so what the player did in the windows this frame comes before the
    // turn.
    if (theNetworkSession && theNetworkSession->gameRunningFlag) {
        Step("NetworkTurn");
        if (theTurnBundle) {
            theTurnBundle->RunTurn();
        }
    }
}

void PlayScreenClass::DispatchInput()
{
    Step("DispatchInput");
    HudPanelClass* panel = playModes->controlPanel;
    panel->buildPanel->HandleInput();
    // Input taken by the radar ends the dispatch: windows, mode buttons and the quick save keys
    // get nothing this frame. The build panel has had its turn already.
    if (panel->radarOn && panel->radarWindow->HandleInput() == 1) {
        return;
    }
    bool focused = false;
    for (GameWindowClass* window : TopDown(*this)) {
        if (window != mainMapWindow) {
            window->HandleMouse();
        }
    }
    // The stack is listed afresh, as HandleMouse may have changed it. The topmost window that
    // qualifies takes the focus and ends the search.
    for (GameWindowClass* window : TopDown(*this)) {
        if (window->IsLeftDownInside() == 1 && !IsOtherWindowBusy(window) && window != GetFocusWindow() &&
            window != mainMapWindow) {
            SetFocusWindow(window);
            focused = true;
            break;
        }
    }
    // Skipped when a window above has just taken the focus, so that click does not act on the map
    // beneath as well.
    if (!focused && mainMapWindow) {
        mainMapWindow->HandleMouse();
        if (mainMapWindow->IsLeftDownInside() == 1 && !IsOtherWindowBusy(mainMapWindow) &&
            mainMapWindow != GetFocusWindow()) {
            SetFocusWindow(mainMapWindow);
        }
    }
    // Comes after the mouse handling, which may have moved, resized or restacked windows.
    UpdateWindowOverlaps();
    panel->HandleModeButtons();
    QuickSaveLoad();
    const int32_t gameMode = play::detail::GameModeNow();
    // Works in single player and skirmish games only; a network game never reveals the map this
    // way.
    if ((gameMode == GameMode::SinglePlayer || gameMode == GameMode::Skirmish) && IsRevealChordHeld() &&
        theMapGrid) {
        theMapGrid->curtainOn = 0;
        theMapGrid->RevealAll();
    }
}

void PlayScreenClass::QuickSaveLoad()
{
    if (play::detail::GameModeNow() != GameMode::SinglePlayer) {
        return;
    }
    const int f5 = play::detail::IsKeyHeld(kVkF5);
    const int f6 = play::detail::IsKeyHeld(kVkF6);
    // The latch allows one save per key press. While F5 stays down neither branch runs, so F6 is
    // ignored until it is released.
    if (f5 && !quickSaveLatch) {
        quickSaveLatch = 1;
        Step("QuickSave");
        SaveGameClass save;
        // Without a path name nothing is written and the 0 leads to the failure message.
        const int32_t written = thePathName ? save.Write(thePathName->GetSavePath(kQuickSaveName)) : 0;
        // A save that failed says so: the player must not count on it.
        ShowMessage(written > 0 ? "퀵세이브 되었습니다." : "퀵세이브에 실패했습니다.");
    } else if (!f5) {
        quickSaveLatch = 0;
        if (f6 && !quickLoadLatch) {
            quickLoadLatch = 1;
            Step("QuickLoad");
            SaveGameClass save;
            // Reading the header is the test that there is something to load; on -1 no request is
            // made and the running game goes on.
            if (thePathName && save.ReadHeader(thePathName->GetSavePath(kQuickSaveName)) != -1) {
                // Between missions the flag is used up here and the request becomes the one for
                // the next mission; the file name is the same in both cases.
                if (theBetweenMissions == 1) {
                    theBetweenMissions = 0;
                    theStateRequest.type = kRequestNextMission;
                } else {
                    theStateRequest.type = kRequestLoadGame;
                }
                theStateRequest.fileName = kQuickSaveName;
            }
        }
    }
    // Stands outside the branches above so that releasing F6 is noticed even while F5 is held.
    if (!f6) {
        quickLoadLatch = 0;
    }
}

// ---- Phase 2 ----

void PlayScreenClass::TickWorld()
{
    Step("RipplesUpdate");
    if (theRippleList) {
        theRippleList->Update();
    }
    Step("OverlaysPostUpdate");
    if (theOverlayList) {
        theOverlayList->PostUpdate();
    }
    Step("GroundOverlaysPostUpdate");
    if (theGroundOverlayList) {
        theGroundOverlayList->PostUpdate();
    }
    Step("SceneryRunAll");
    if (theSceneryKind) {
        theSceneryKind->RunAll();
    }
    Step("BridgeRunAll");
    if (theBridgeKind) {
        theBridgeKind->RunAll();
    }
    Step("PlayersPostUpdate");
    if (thePlayerList) {
        thePlayerList->PostUpdate();
    }
    Step("EffectsPostUpdate");
    if (theEffectList) {
        theEffectList->PostUpdate();
    }
    Step("GroundMarksPostUpdate");
    if (theGroundMarkList) {
        theGroundMarkList->PostUpdate();
    }
    Step("WindowsUpdate");
    // The main window is updated first, then the others from the top down, the reverse of their
    // drawing order.
    if (mainMapWindow) {
        mainMapWindow->Update();
    }
    for (GameWindowClass* window : TopDown(*this)) {
        if (window != mainMapWindow) {
            window->Update();
        }
    }
}

void PlayScreenClass::TogglePause()
{
    if (!theGamePaused) {
        theGamePaused = 1;
        if (theSoundManager) {
            theSoundManager->StopAll();
        }
        if (theCdAudio) {
            theCdAudio->Pause();
        }
    } else {
        // Only the CD music is resumed; sounds cut off by StopAll are not started again.
        theGamePaused = 0;
        if (theCdAudio) {
            theCdAudio->Resume();
        }
    }
}

void PlayScreenClass::ProcessInput()
{
    if (theAlertList) {
        Step("AlertMarks");
        theAlertList->UpdateMarks();
    }
    Step("PlayModesProcessInput");
    playModes->ProcessInput();
    const bool network = IsNetworkGame();
    // The mode may have changed since the first world pass: in the frame that opens the menu, a
    // game without network runs that pass but not this one.
    if (network || (playModes->mode == kPlayModeNormal && !theGamePaused)) {
        TickWorld();
    }
    if (playModes->mode == kPlayModeNormal) {
        const int esc = play::detail::IsKeyHeld(platform::kVkEscape);
        // The latch makes a held key toggle once; it is reset only when the key is seen up in
        // normal mode.
        if (esc && !escLatch) {
            escLatch = 1;
            Step("Pause");
            TogglePause();
        } else if (!esc) {
            escLatch = 0;
        }
    }
}

// ---- Phase 3 ----

void PlayScreenClass::Draw()
{
    // One try at the back buffer: a frame whose buffer cannot be had is skipped.
    const int locked = LockBackBuffer(12);
    if (locked) {
        DrawWindows();
        if (theMessageLine) {
            theMessageLine->Draw();
        }
        powerBar->Draw();
        playModes->Draw();
        moneyBox->Draw();
        if (theMissionEndCheck) {
            theMissionEndCheck->Draw();
        }
        // A network game does not stop for the pause flag, so the notice is left out there.
        if (!IsNetworkGame() && theGamePaused == 1 && theFontManager) {
            theFontManager->DrawString(10, 20, platform::Utf8ToKsc("정지 상태입니다."), 119, 0);
        }
        UnlockBackBuffer();
        // A negative key state means the key is down. The picture is taken after the buffer is
        // unlocked and before the flip.
        if (theInput && theInput->GetKeyState(platform::kVkHome) < 0) {
            SaveScreenshot(PlayScreenshotStem(theMissionNumber), theScreenshotCounter);
        }
    }
    // Updated even when the buffer could not be locked, so a running effect does not wait for a
    // drawn frame.
    if (thePaletteEffect) {
        thePaletteEffect->Update(this);
    }
    // Flipping after a failed lock would show a buffer that was not painted this frame.
    if (locked && theDisplay) {
        theDisplay->Flip();
    }
}
