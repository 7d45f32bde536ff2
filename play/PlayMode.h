// The play modes: what the control panel and the overlays of the play screen are doing —
// 0 the normal panel, 1 the in-game game menu, 2 the chat entry of network games, 3 the
// alliance panel of network and skirmish games. The modes own these panels and the two
// buttons that open them, route the play screen's per-frame input and drawing to the active
// one, and draw the top bar's line on the object under the cursor.
#pragma once

#include <cstdint>
#include <string>

class AlliancePanelClass;
class ButtonClass;
class ChatInputClass;
class GameMenuClass;
class HudPanelClass;

constexpr int16_t kPlayModeNormal = 0;
constexpr int16_t kPlayModeMenu = 1;
constexpr int16_t kPlayModeChat = 2;
constexpr int16_t kPlayModeAlliance = 3;

class PlayModeClass {
public:
    // Mode 0; the menu close button, the menu button, the control panel, the alliance
    // button, in network games the chat entry, and in network and skirmish games the
    // alliance panel.
    PlayModeClass();
    ~PlayModeClass();
    PlayModeClass(const PlayModeClass&) = delete;
    PlayModeClass& operator=(const PlayModeClass&) = delete;

    // Phase 1: the chat entry's keys (D opens it, its close button ends it), the alliance
    // panel's and the menu's buttons switch the mode.
    void Update();
    // Phase 2: the active mode's input.
    void ProcessInput();
    // Phase 3: the panel, the menu button, the active mode, the alliance button and the line
    // on the hovered object.
    void Draw();

    // The line on the hovered object ("name-NN %"), empty when nothing is to be shown.
    static std::string HoveredObjectText();
    // "name-NN %" with NN = hit points x 100 / maximum; empty for a maximum of 0, which has
    // no share to show.
    static std::string HitPointText(const std::string& name, int32_t hitPoints, int32_t maximum);

    int16_t mode = kPlayModeNormal;
    ButtonClass* allianceButton = nullptr;       // owned
    ButtonClass* menuCloseButton = nullptr;      // owned
    ButtonClass* menuButton = nullptr;           // owned
    HudPanelClass* controlPanel = nullptr;       // owned
    GameMenuClass* gameMenu = nullptr;           // owned while open
    ChatInputClass* chatEntry = nullptr;         // owned; network games
    AlliancePanelClass* alliancePanel = nullptr; // owned; network and skirmish games
};
