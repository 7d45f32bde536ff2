// The play screen: the full screen shown while a game runs. It owns the mission map's manager
// (and through it the map grid of the loaded mission), the map windows and the panels. The
// loading screen makes it, loads the mission map through it and hands it to the game flow,
// which makes it current. The screen's per-frame operations are those of the screen base.
#pragma once

#include "core/Point.h"
#include "ui/Screen.h"

#include <cstdint>

class GameWindowClass;
class MapManagerClass;
class MapWindowClass;
class MoneyBoxClass;
class PlayModeClass;
class PowerBarClass;

// The map area: (0, 19), 513 x 461, below the top bar and left of the control panel.
extern PointClass theMapAreaOrigin;
extern PointClass theMapAreaSize;

class PlayScreenClass : public ScreenClass {
public:
    // Sets thePlayScreen and makes the map manager.
    PlayScreenClass();
    // Deletes the map manager (which deletes the map grid) and clears thePlayScreen; the base
    // deletes the windows.
    ~PlayScreenClass() override;

    // Loads the mission map through the map manager (its answer), then every child window's
    // ResetView in index order, so that each view covers the new map.
    int LoadMission(int32_t missionNumber, int32_t side);
    // The screen's focus window, normally a map window; null when the screen has none.
    GameWindowClass* GetFocusMapWindow() const;
    // The window closed (state 2) and moved to the bottom of the stack; 0 when not a child.
    int ActivateWindow(GameWindowClass* window);

    PowerBarClass* powerBar = nullptr;       // owned
    MoneyBoxClass* moneyBox = nullptr;       // owned
    PlayModeClass* playModes = nullptr;      // owned
    MapManagerClass* mapManager = nullptr;   // owned
    MapWindowClass* mainMapWindow = nullptr; // one of the windows, which the window list owns
};
