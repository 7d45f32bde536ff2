// The control panel and the system bar.
#include "play/HudPanel.h"

#include "core/Globals.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteRule.h"
#include "data/WindowDefine.h"
#include "data/WindowDefineTable.h"
#include "kinds/ObjectKind.h"
#include "media/SoundManager.h"
#include "media/SpriteFrameDraw.h"
#include "objects/production/BuildItem.h"
#include "play/BuildPanel.h"
#include "play/MapWindow.h"
#include "play/OrderButtons.h"
#include "play/PlayScreen.h"
#include "play/RadarWindow.h"
#include "play/control/CommandSender.h"
#include "play/control/PlayerControl.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "ui/Button.h"
#include "ui/Screen.h"

namespace {

// Runs the right-hand control panel of the play screen: it turns mouse input into window, repair,
// sell and order actions and draws the result over the panel picture. HandleModeButtons is the
// input path: the system bar goes first, then the two mode buttons, whose look is afterwards
// matched to the local controller's state, then the order buttons. UpdateRadarState sets radarOn,
// which decides whether Update and Draw run the radar or a still picture is shown in its place.
// The toggles hold no window state of their own; RefreshToggles copies it from the windows, found
// by caption.
constexpr const char* kMapWindowNames[4] = {"MapOneWindow", "MapTwoWindow", "MapThreeWindow", "MapFourWindow"};
constexpr int32_t kToggleX[4] = {550, 589, 550, 589};
constexpr int32_t kToggleY[4] = {121, 121, 134, 134};

PlayerClass* LocalPlayer()
{
    return thePlayerList ? thePlayerList->GetLocalPlayer() : nullptr;
}

// Null when there is no player list, no local player, or a player without a controller, so callers
// test the result before using it.
PlayerControlClass* LocalController()
{
    PlayerClass* player = LocalPlayer();
    return player ? player->controller : nullptr;
}

void PlayFull(const char* name)
{
    if (theSoundManager) {
        theSoundManager->Play(name, 1);
    }
}

SpriteObjectClass* Panel()
{
    return theSpriteCatalog ? theSpriteCatalog->mainGamePanel : nullptr;
}

// The table's row, or the default content's rectangle when the table lacks it.
WindowDefineClass DefinitionOf(const char* name, int32_t x, int32_t y, int32_t w, int32_t h)
{
    // A row found in the table wins over the numbers passed in; these serve only when the table or
    // the row is absent. The result is a copy, so the caller may keep it.
    if (theWindowDefineTable) {
        if (const WindowDefineClass* row = theWindowDefineTable->FindByName(name)) {
            return *row;
        }
    }
    WindowDefineClass fallback;
    fallback.WindowName = name;
    fallback.StartX = x;
    fallback.StartY = y;
    fallback.XSize = w;
    fallback.YSize = h;
    return fallback;
}

// The panel picture's frame (row, index, column) at the button, by its look.
int32_t ButtonFrame(const CaptionButtonClass* button)
{
    // Held down and latched on look the same (2), and both take precedence over the mouse being
    // over the button (1).
    if (button->GetState() == 1 || button->IsPressed()) {
        return 2;
    }
    return button->IsMouseOver() ? 1 : 0;
}

} // namespace

// ---- SystemBarWindowClass ----

SystemBarWindowClass::SystemBarWindowClass(ScreenClass* owner, const WindowDefineClass& definition)
    : GameWindowClass(owner, definition)
{
    for (int32_t i = 0; i < 4; ++i) {
        // The caption is also the key that FindWindowByName gets later, so it must match the
        // window's name exactly. The id fixes the toggle's picture: Draw uses id - 1 as the frame
        // index.
        toggles.Add(i + 1, new TwoStateButtonClass(kMapWindowNames[i], kToggleX[i], kToggleY[i], toggleSize.x,
                                                   toggleSize.y));
    }
    focus = 1;
}

SystemBarWindowClass::~SystemBarWindowClass()
{
    ObjectListClass::Position pos = toggles.GetHeadPosition();
    // GetNext moves the position on before the toggle is deleted. The list holds bare pointers, so
    // it is emptied afterwards to leave none dangling.
    while (pos) {
        delete toggles.GetNext(pos);
    }
    toggles.RemoveAll();
}

void SystemBarWindowClass::Update()
{
    HandleMouse();
}

void SystemBarWindowClass::Draw()
{
    SpriteObjectClass* panel = Panel();
    ObjectListClass::Position pos = toggles.GetHeadPosition();
    while (pos && panel) {
        int32_t id = 0;
        auto* toggle = static_cast<TwoStateButtonClass*>(toggles.GetNext(pos, &id));
        // State 0 means the window is open, and only then is the lit picture drawn; for state 1
        // the panel picture beneath shows through.
        if (toggle->state == 0) {
            DrawRleSpriteFrame(panel, 1, id - 1, 0, toggle->x, toggle->y);
        }
    }
}

void SystemBarWindowClass::HandleMouse()
{
    HandleToggles();
    RefreshToggles();
}

void SystemBarWindowClass::RefreshToggles()
{
    if (!owner) {
        return;
    }
    ObjectListClass::Position pos = toggles.GetHeadPosition();
    while (pos) {
        auto* toggle = static_cast<TwoStateButtonClass*>(toggles.GetNext(pos));
        // The window is looked up on each pass, so a state changed elsewhere shows up here too. A
        // name that is not found ends the pass, and the toggles after it keep their state.
        GameWindowClass* window = owner->FindWindowByName(toggle->caption);
        if (!window) {
            return;
        }
        toggle->SetState(window->state == kWindowInactive ? 1 : 0);
    }
}

void SystemBarWindowClass::ToggleWindow(const std::string& name)
{
    GameWindowClass* window = owner ? owner->FindWindowByName(name) : nullptr;
    if (!window) {
        return;
    }
    // Either field can mark the window as maximised, so both are tested before Restore. SetState
    // comes after it, so that normal is the last state asked for.
    if (window->savedState == kWindowMaximised || window->state == kWindowMaximised) {
        window->Restore();
    }
    window->SetState(kWindowNormal);
    owner->SetFocusWindow(window);
    RefreshToggles();
}

void SystemBarWindowClass::HandleToggles()
{
    ObjectListClass::Position pos = toggles.GetHeadPosition();
    while (pos) {
        auto* toggle = static_cast<TwoStateButtonClass*>(toggles.GetNext(pos));
        // Set before the click test, so after a pass without a click it points to the last toggle
        // in the list, not to null.
        currentToggle = toggle;
        if (!toggle->IsClicked()) {
            continue;
        }
        GameWindowClass* window = owner ? owner->FindWindowByName(toggle->caption) : nullptr;
        auto* screen = static_cast<PlayScreenClass*>(thePlayScreen);
        // The main map window goes straight between inactive and maximised and never through
        // ToggleWindow, which would make it normal. In another state the click changes nothing.
        if (window && screen && window == screen->mainMapWindow) {
            if (window->state == kWindowMaximised) {
                window->SetState(kWindowInactive);
            } else if (window->state == kWindowInactive) {
                window->SetState(kWindowMaximised);
            }
        } else {
            ToggleWindow(toggle->caption);
        }
        return;
    }
}

// ---- HudPanelClass ----

HudPanelClass::HudPanelClass()
{
    buildPanel = new BuildPanelClass;
    radarWindow = new RadarWindowClass(DefinitionOf("RadorWindow", 488, 369, 146, 105));
    // The play screen becomes the bar's owner, through which the toggles find their windows, so
    // thePlayScreen must be set before this panel is built.
    systemBar = new SystemBarWindowClass(thePlayScreen, DefinitionOf("SystemBarWindow", 544, 116, 88, 38));
    sellButton = new CaptionButtonClass("Sa", 577, 30, 49, 28);
    repairButton = new CaptionButtonClass("Rep", 513, 30, 49, 28);
    orderButtons = new OrderButtonsClass;
}

HudPanelClass::~HudPanelClass()
{
    delete orderButtons;
    delete buildPanel;
    delete radarWindow;
    delete repairButton;
    delete sellButton;
    delete systemBar;
}

void HudPanelClass::UpdateRadarState()
{
    const GameObjectClass* radar = nullptr;
    if (thePlayerList) {
        // Kind 240 is looked up first, and 310 only when no live building of the first kind is
        // found.
        for (int16_t kind : {kRadarBuildingKind, kRadarBuildingKindB}) {
            ObjectKindClass* objects = thePlayerList->GetLocalKind(Category::Building, kind);
            radar = objects ? objects->GetFirstLiveObject() : nullptr;
            if (radar) {
                break;
            }
        }
    }
    if (radar) {
        // The change is worked out from the old radarOn before that is overwritten. With radarOn 0
        // and a building found, radarChanged becomes 1 and the sound plays; the next call finds
        // radarOn 1, gives 0 and stays silent.
        radarChanged = radarOn ? 0 : 1;
        radarOn = 1;
    } else {
        radarChanged = radarOn ? 1 : 0;
        radarOn = 0;
    }
    if (radarChanged == 1) {
        PlayFull(radarOn ? "RadarOn.wav" : "RadarOff.wav");
    }
}

void HudPanelClass::Update()
{
    if (radarOn) {
        radarWindow->UpdateRadar();
    }
}

void HudPanelClass::UpdateRepButton()
{
    PlayerControlClass* control = LocalController();
    // The click has already flipped the button, so its state tells which way the mode goes: 1
    // enters repair, 0 leaves it.
    if (repairButton->GetState() == 1) {
        if (theCommandSender) {
            theCommandSender->SendRepairModeOn();
        }
        if (control) {
            // A building waiting to be placed is dropped and the selection cleared, so that the
            // controller holds only the repair mode. Reset must come before the pointer is
            // cleared.
            if (control->pendingBuildItem) {
                control->pendingBuildItem->Reset();
                control->pendingBuildItem = nullptr;
            }
            control->DeselectAll();
            control->state = kControlRepair;
        }
    } else {
        if (theCommandSender) {
            theCommandSender->SendRepairModeOff();
        }
        if (control) {
            control->state = kControlFree;
        }
    }
}

void HudPanelClass::UpdateSaButton()
{
    PlayerControlClass* control = LocalController();
    if (sellButton->GetState() == 1) {
        if (theCommandSender) {
            theCommandSender->SendSellModeOn();
        }
        if (control) {
            // As for repair: the pending item is reset while it can still be reached, then the
            // selection goes and the sell state is set.
            if (control->pendingBuildItem) {
                control->pendingBuildItem->Reset();
                control->pendingBuildItem = nullptr;
            }
            control->DeselectAll();
            control->state = kControlSell;
        }
    } else {
        if (theCommandSender) {
            theCommandSender->SendSellModeOff();
        }
        if (control) {
            control->state = kControlFree;
        }
    }
}

void HudPanelClass::HandleModeButtons()
{
    systemBar->HandleMouse();
    // Clicks must be handled before the states are compared below: a button just pressed sets the
    // controller's state first, otherwise it would be released again at once.
    if (repairButton->IsClicked()) {
        UpdateRepButton();
    }
    if (sellButton->IsClicked()) {
        UpdateSaButton();
    }
    PlayerControlClass* control = LocalController();
    const int32_t state = control ? control->state : kControlFree;
    // The controller decides which button stays down. Pressing sell during repair sets
    // kControlSell, so the repair button pops up here; without a controller both are released.
    if (state != kControlRepair) {
        repairButton->state = 0;
    }
    if (state != kControlSell) {
        sellButton->state = 0;
    }
    orderButtons->Select();
}

void HudPanelClass::Draw()
{
    if (SpriteObjectClass* panel = Panel()) {
        // The panel sprite carries its own frame selection, so it is set back to the first frame
        // before the whole picture is drawn. The buttons go over it, at the same coordinates the
        // constructor gives them.
        panel->sequence = 0;
        panel->column = 0;
        panel->anim.frame = 0;
        SpriteRuleClass::UpdateDrawPosition(panel);
        DrawSpriteObject(panel);
        DrawRleSpriteFrame(panel, 2, 0, ButtonFrame(sellButton), 577, 30);
        DrawRleSpriteFrame(panel, 3, 0, ButtonFrame(repairButton), 513, 30);
    }
    buildPanel->Draw();
    if (radarOn) {
        radarWindow->DrawRadar();
    } else if (SpriteObjectClass* panel = Panel()) {
        const PlayerClass* player = LocalPlayer();
        // The idle radar picture depends on the side: code 400 takes column 1, while a code below
        // 390 or no local player takes column 0.
        DrawRleSpriteFrame(panel, 8, 0, player && player->sideCode >= 390 ? 1 : 0, 488, 369);
    }
    systemBar->Draw();
    orderButtons->Draw();
}
