// The play screen: the full screen shown while a game runs (a campaign mission, a skirmish or
// a network game). The game flow calls its three per-frame operations: Update (phase 1: the
// network start wait, the mission end check, the first world pass, the play modes, the input
// dispatch, the frame clock, the game speed and the network turn), ProcessInput (phase 2: the
// alert marks, the second world pass and the Esc pause) and Draw (phase 3). It owns the four
// map windows (through the window list), the play modes, the power bar, the money box and
// the mission map's manager. The loading screen makes it, loads the mission map through it
// and hands it to the game flow.
#pragma once

#include "core/Point.h"
#include "media/DrawPrimitives.h"
#include "play/PlaySave.h"
#include "ui/Screen.h"

#include <cstdint>

class FrameClockClass;
class GameWindowClass;
class MapManagerClass;
class MapWindowClass;
class MoneyBoxClass;
class PlayModeClass;
class PowerBarClass;

// 1 while the game is paused with Esc.
extern int32_t theGamePaused;
// The map area: (0, 19), 513 x 461, below the top bar and left of the control panel.
extern PointClass theMapAreaOrigin;
extern PointClass theMapAreaSize;
// The number tried first for the next play-screen screenshot; never reset.
extern uint32_t theScreenshotCounter;

// Tests watch the order of the play screen's steps: the watcher is called with each step's
// name right before it runs.
using PlayStepWatcher = void (*)(const char* step);
extern PlayStepWatcher thePlayStepWatcher;

// The hidden chord that uncovers the whole map in single-player and skirmish games: Ctrl,
// Shift and M held together.
int IsRevealChordHeld();

class PlayScreenClass : public ScreenClass {
public:
    // Clears the message line and sets thePlayScreen; makes the object renderer, the map
    // manager, the play modes, the power bar and the money box; the map area; the four map
    // windows, the first maximised to the map area, the other three closed at the bottom;
    // the system bar's toggles; palette effect 1.
    PlayScreenClass();
    // Clears the message line; deletes the map manager, the play modes, the money box, the
    // power bar and the object renderer; clears thePlayScreen, the focus view it published
    // and the Esc latch; the base deletes the windows.
    ~PlayScreenClass() override;

    void Update() override;
    void ProcessInput() override;
    void Draw() override;

    // Loads the mission map through the map manager (its answer), then every child window's
    // ResetView in index order, so that each view covers the new map.
    int LoadMission(int32_t missionNumber, int32_t side);
    // The screen's focus window, normally a map window; null when the screen has none.
    GameWindowClass* GetFocusMapWindow() const;
    // The window closed (state 2) and moved to the bottom of the stack; 0 when not a child.
    int ActivateWindow(GameWindowClass* window);
    // The system bar's toggles from the windows' states.
    void UpdateSystemBar();
    // 1 when another child has the focus and holds the left button or is being moved or
    // resized.
    int IsOtherWindowBusy(const GameWindowClass* window) const;
    // The occlusion rectangles of every window from the windows above it.
    void UpdateWindowOverlaps();
    // The object renderer filled once, the main map window, then the others bottom up.
    void DrawWindows();
    // The panels' and windows' mouse, the mode buttons, the quick save and load keys and
    // the reveal chord.
    void DispatchInput();
    // F5 and F6 in campaign games.
    void QuickSaveLoad();
    // The second world pass.
    void TickWorld();
    // The focus map window's view, published as theFocusMapView for the world's on-screen
    // tests; null while no map window has the focus.
    void PublishFocusView();

    PowerBarClass* powerBar = nullptr;       // owned
    MoneyBoxClass* moneyBox = nullptr;       // owned
    PlayModeClass* playModes = nullptr;      // owned
    MapManagerClass* mapManager = nullptr;   // owned
    MapWindowClass* mainMapWindow = nullptr; // one of the windows, which the window list owns
    // The order buttons and map windows for the saved game, installed while the screen lives.
    PlaySaveClass saveState{this};

    // What theFocusMapView points at while this screen is current.
    MapWindowView focusView;

    // The key latches: set when the key is acted on, cleared on a step with the key up.
    int32_t escLatch = 0;
    int32_t quickSaveLatch = 0;
    int32_t quickLoadLatch = 0;

private:
    // The first world pass.
    void RunFirstWorldPass();
    void TickFrameClock();
    void TogglePause();
};
