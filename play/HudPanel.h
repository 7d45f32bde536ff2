// The control panel: the right-hand part of the play screen in the normal play mode. It
// draws the main game panel picture and owns the panel's parts: the system bar with its
// four map-window toggles, the build panel, the radar, the repair ("Rep") and sell ("Sa")
// mode buttons and the four order buttons. It also decides whether the radar works: only
// while the local player owns a completed radar building.
#pragma once

#include "ui/GameWindow.h"

#include "core/ObjectList.h"
#include "core/Point.h"

#include <cstdint>
#include <string>

class BuildPanelClass;
class CaptionButtonClass;
class OrderButtonsClass;
class RadarWindowClass;
class TwoStateButtonClass;

// The radar buildings: either kind, completed, makes the radar work.
constexpr int16_t kRadarBuildingKind = 240;
constexpr int16_t kRadarBuildingKindB = 310;

// The system bar: four toggles that switch the map windows on and off.
class SystemBarWindowClass : public GameWindowClass {
public:
    // The four toggles, ids 1 to 4, captioned with their windows' names.
    SystemBarWindowClass(ScreenClass* owner, const WindowDefineClass& definition);
    // Deletes the toggles.
    ~SystemBarWindowClass() override;

    // Runs its own HandleMouse.
    void Update() override;
    // The lit picture of every toggle whose window is not switched off.
    void Draw() override;
    // HandleToggles, then RefreshToggles.
    void HandleMouse() override;

    // Each toggle's state from its window's: 1 when the window is closed (state 2).
    void RefreshToggles();
    // The named window restored when maximised, made normal and given the focus.
    void ToggleWindow(const std::string& name);
    // The first toggle clicked, in id order: the main map window only switches between
    // minimised (2) and maximised (5); any other window through ToggleWindow.
    void HandleToggles();

    PointClass toggleSize{33, 16};
    ObjectListClass toggles; // TwoStateButtonClass by id, owned
    TwoStateButtonClass* currentToggle = nullptr;
};

class HudPanelClass {
public:
    // Radar flags 0; the build panel, the radar, the system bar (owned by the play screen's
    // list of windows as its owner screen), the sell and repair buttons, the order buttons.
    HudPanelClass();
    ~HudPanelClass();
    HudPanelClass(const HudPanelClass&) = delete;
    HudPanelClass& operator=(const HudPanelClass&) = delete;

    // Every frame: the radar switches on or off with the local player's completed radar
    // building, with its sound.
    void UpdateRadarState();
    // The radar's update while it works.
    void Update();
    // The system bar's input, the repair and sell buttons, and the order buttons.
    void HandleModeButtons();
    void Draw();

    // The repair or sell button just went down or up.
    void UpdateRepButton();
    void UpdateSaButton();

    OrderButtonsClass* orderButtons = nullptr; // owned
    int32_t radarChanged = 0;
    int32_t radarOn = 0;
    SystemBarWindowClass* systemBar = nullptr;  // owned
    BuildPanelClass* buildPanel = nullptr;      // owned
    RadarWindowClass* radarWindow = nullptr;    // owned
    CaptionButtonClass* repairButton = nullptr; // owned
    CaptionButtonClass* sellButton = nullptr;   // owned
};
