// The one game core: creates every process-wide manager in one fixed order and deletes
// them in another, runs one game frame in three phases, and owns the 40 ms cursor tick
// that moves the animated mouse cursor on the front surface whatever the frame rate.
#pragma once

#include "platform/App.h"

#include <cstdint>

class FrameClockClass;
class GameFlowClass;
class SpriteSetClass;

class GameCoreClass {
public:
    // Creates the managers and files the first state request; the window is not kept.
    explicit GameCoreClass(platform::WindowHandle mainWindow);
    // Stops the cursor tick when it runs and deletes every manager, the per-game ones as
    // they exist at that moment.
    ~GameCoreClass();
    GameCoreClass(const GameCoreClass&) = delete;
    GameCoreClass& operator=(const GameCoreClass&) = delete;

    // One game frame: both tick counters, then the three phases.
    void Tick();
    // Input, the pending state request, the screen's step, the next music track.
    void RunPhase1();
    // The screen's second operation (the play screen's world tick).
    void RunPhase2();
    // The screen's draw, which ends with the page flip.
    void RunPhase3();
    // The opening movie (type 10, sub-type 1) while "FirstGamePlay" was 0, otherwise the
    // display and the front end (type 1, sub-type 2); only these two fields are written.
    void SetFirstState();

    // Creates the display device on the main window, acquires the mouse and starts the
    // cursor tick.
    void StartTimer();
    // With the busy flag held: stops the cursor tick and releases the display device.
    void StopTimerAndDisplay();
    // Only while the game owns the display (mode 2): stops the cursor tick.
    void StopTimer();
    // Only in mode 2: starts the cursor tick again, without display or input work.
    void RestartTimer();
    // The cursor tick, every 40 ms on the main thread.
    static void DrawCursorCallback();
    // 1 when the cursor tick may draw now: the window active, the mouse cursor made, the
    // busy flag clear, the display not flipping and not in movie mode.
    static int IsCursorTickAllowed();
    // When the cursor image is present: its frame 0 drawn onto the primary surface at the
    // mouse position.
    void DrawCursorSprite();

    // The image of the cursor drawn straight onto the screen; absent after construction.
    SpriteSetClass* cursorImage = nullptr;
    // Owned.
    FrameClockClass* frameClock = nullptr;
    // Owned; also published as theGameFlow.
    GameFlowClass* gameFlow = nullptr;
};

extern GameCoreClass* theGameCore;
// 1 while the 40 ms cursor tick is registered with the main thread's cadence, else 0.
extern int32_t theCursorTimerId;
// The value of theBusyFlag.
int32_t GetBusyFlag();

// Tests watch the core make and delete its managers: the watcher is called with the
// manager's pointer name right after it is made (created 1) and right before it is
// deleted (created 0).
using ManagerWatcher = void (*)(const char* name, int created);
extern ManagerWatcher theManagerWatcher;
