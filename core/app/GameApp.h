// The application object: creates the main window, runs its start-up step and drives the
// idle loop, in which every idle call runs at most one game frame.
#pragma once

#include <cstdint>

class MainFrameClass;

class GameAppClass {
public:
    GameAppClass() = default;
    ~GameAppClass();
    GameAppClass(const GameAppClass&) = delete;
    GameAppClass& operator=(const GameAppClass&) = delete;

    // Creates the main window and runs its start-up step. 1 in every case, also when
    // start-up has shown an error and posted the quit.
    int InitInstance();
    // 0 while the main window is inactive (no frame runs); otherwise runs a frame when the
    // core is ready and returns 1, asking for more idle time.
    int OnIdle(int32_t idleCount);
    // The message loop: passes until the quit, then ExitInstance; the quit's exit code.
    int Run();
    // One pass of the loop: the window's events and private messages, then one idle call
    // while the window is active. 0 once the quit is posted.
    int RunPass();
    // Shuts down what is left and deletes the main window; the exit code of the quit.
    int ExitInstance();

    // The main window, owned; null before InitInstance and after ExitInstance.
    MainFrameClass* mainWindow = nullptr;
    // Idle calls since the loop started.
    int32_t idleCount = 0;
};

extern GameAppClass theApp;
