// The play modes.
#include "play/PlayMode.h"

#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteRule.h"
#include "data/SpriteSet.h"
#include "map/MapCell.h"
#include "map/MapGrid.h"
#include "media/CdAudio.h"
#include "media/FontManager.h"
#include "media/SoundManager.h"
#include "media/SpriteFrameDraw.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "play/AlliancePanel.h"
#include "play/ChatInput.h"
#include "play/GameMenu.h"
#include "play/HudPanel.h"
#include "play/control/MessageLine.h"
#include "play/control/PlayerControl.h"
#include "play/detail/PlayTools.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "ui/Button.h"

#include <cstdio>

namespace {

// Switches the play screen between its normal panel and three overlays, and feeds whichever is
// active. Update settles the mode from keys and buttons, ProcessInput then serves the panel the
// mode names, and Draw paints the control panel first and the overlay over it. The chat entry and
// alliance panel exist only if the game mode called for them at construction, and the game menu
// only between opening and closing, so their pointers are tested before use. The panel sprite is
// shared: its sequence and frame must be set before it is positioned or drawn.
SpriteObjectClass* Panel()
{
    return theSpriteCatalog ? theSpriteCatalog->mainGamePanel : nullptr;
}

} // namespace

PlayModeClass::PlayModeClass()
{
    int32_t menuX = 0;
    int32_t menuY = 0;
    int32_t menuW = 0;
    int32_t menuH = 0;
    // The menu button's click rectangle comes from the picture itself: UpdateDrawPosition works
    // out drawX and drawY for the chosen sequence and frame, and the frame gives the size. Without
    // the sprite all four values stay 0; without the frame only the size does.
    if (SpriteObjectClass* panel = Panel()) {
        panel->sequence = 10;
        panel->column = 0;
        panel->anim.frame = 0;
        SpriteRuleClass::UpdateDrawPosition(panel);
        menuX = panel->drawX;
        menuY = panel->drawY;
        if (const SpriteFrameClass* frame =
                panel->spriteSet ? panel->spriteSet->GetFrame(10, 0, 0) : nullptr) {
            menuW = frame->width;
            menuH = frame->height;
        }
    }
    menuCloseButton = new ButtonClass(261, 305, 113, 24);
    menuButton = new ButtonClass(menuX, menuY, menuW, menuH);
    controlPanel = new HudPanelClass;
    allianceButton = new ButtonClass(511, 65, 20, 10);
    if (play::detail::GameModeNow() == GameMode::Network) {
        chatEntry = new ChatInputClass;
    }
    if (play::detail::IsNetworkOrSkirmish()) {
        alliancePanel = new AlliancePanelClass;
    }
}

PlayModeClass::~PlayModeClass()
{
    delete menuCloseButton;
    delete menuButton;
    delete controlPanel;
    delete gameMenu;
    delete chatEntry;
    delete alliancePanel;
    delete allianceButton;
}

void PlayModeClass::Update()
{
    // While the chat is open this block returns early, so letters typed there cannot open it again
    // and the alliance and menu buttons are not polled.
    if (play::detail::GameModeNow() == GameMode::Network && chatEntry) {
        if (mode == kPlayModeChat) {
            chatEntry->HandleKeys();
            if (chatEntry->closeButton->IsClicked()) {
                mode = kPlayModeNormal;
            }
            return;
        }
        // Ctrl+D selects the units in view instead.
        if (mode == kPlayModeNormal && play::detail::IsKeyHeld('D') &&
            !play::detail::IsKeyHeld(platform::kVkControl)) {
            chatEntry->Clear();
            mode = kPlayModeChat;
            return;
        }
    }
    if (play::detail::IsNetworkOrSkirmish() && alliancePanel) {
        if (mode == kPlayModeAlliance) {
            alliancePanel->Update();
            if (alliancePanel->applyButton->IsClicked()) {
                alliancePanel->Apply();
                mode = kPlayModeNormal;
            } else if (alliancePanel->cancelButton->IsClicked()) {
                mode = kPlayModeNormal;
            }
            return;
        }
        if (mode == kPlayModeNormal && allianceButton->IsClicked()) {
            // A network game counts the active players, a skirmish the whole list. With 2 players
            // the message is shown and the mode stays normal; with 3 the panel is rebuilt from the
            // present players and opened.
            const int32_t players = play::detail::GameModeNow() == GameMode::Network
                                        ? thePlayerList->CountActivePlayers()
                                        : thePlayerList->GetCount();
            if (players >= 3) {
                alliancePanel->Rebuild();
                mode = kPlayModeAlliance;
            } else if (theMessageLine) {
                theMessageLine->Show(platform::Utf8ToKsc("3명 이상의 게이머가 필요합니다."));
            }
            // Returns even when the panel was refused, so the same click is not also offered to
            // the menu buttons.
            return;
        }
    }
    // The close button is polled only on page 0. On other pages the test stops before IsClicked,
    // so a click at that place does not close the menu.
    if (gameMenu && gameMenu->CurrentPageId() == 0 && menuCloseButton->IsClicked()) {
        PlayControlSound(kTriButtonSound);
        mode = kPlayModeNormal;
        delete gameMenu;
        gameMenu = nullptr;
        if (theCdAudio) {
            theCdAudio->Resume();
        }
    }
    if (menuButton->IsClicked()) {
        if (theSoundManager) {
            theSoundManager->StopAll();
        }
        PlayControlSound(kTriButtonSound);
        mode = kPlayModeMenu;
        if (theCdAudio) {
            theCdAudio->Pause();
        }
        // The menu button is also polled while a menu is open. Deleting first replaces that menu
        // with a fresh one instead of leaking it; with none open the pointer is null and the
        // delete does nothing.
        delete gameMenu;
        gameMenu = new GameMenuClass;
    }
}

void PlayModeClass::ProcessInput()
{
    switch (mode) {
    case kPlayModeNormal:
        controlPanel->Update();
        break;
    case kPlayModeMenu:
        if (gameMenu) {
            gameMenu->Result();
        }
        break;
    case kPlayModeChat:
        if (chatEntry) {
            chatEntry->IsClicked();
        }
        break;
    case kPlayModeAlliance:
        if (alliancePanel) {
            alliancePanel->HandleInput();
        }
        break;
    default:
        break;
    }
}

// Returns an empty string, which Draw takes as nothing to show, when there is no controller,
// hovered object, data row, name or map, or when the object's cell is covered.
std::string PlayModeClass::HoveredObjectText()
{
    const PlayerControlClass* control = play::detail::LocalController();
    const GameObjectClass* object = control ? control->hoveredObject : nullptr;
    const DataRowClass* row =
        object && theGameData ? theGameData->GetRow(object->category, object->kind) : nullptr;
    if (!row) {
        return {};
    }
    std::string name = row->Name;
    if (object->kind == 1168 || object->kind == 1169 || object->kind == 1170) {
        name = platform::Utf8ToKsc("사이클론");
    } else if (object->kind == 1173) {
        name = platform::Utf8ToKsc("말콤 박사");
    }
    if (name.empty() || !theMapGrid) {
        return {};
    }
    // A cell size of 0 would make the divisions below fail, so at least 1 is used. With cells 32
    // wide, for example, a centre at x = 100 lies in column 3.
    const int32_t cw = theCellSize.x > 0 ? theCellSize.x : 1;
    const int32_t ch = theCellSize.y > 0 ? theCellSize.y : 1;
    const PointClass cell = GameRuleClass::ClampCell({object->centreX / cw, object->centreY / ch});
    const MapCellClass* mapCell = theMapGrid->GetCell(cell.x, cell.y);
    // Looks at the cell under the object's centre, so an object whose centre is in a covered cell
    // is not named.
    if (!mapCell || mapCell->curtainByte != kCellUncovered) {
        return {};
    }
    return HitPointText(name, object->hitPoints, row->Energy);
}

std::string PlayModeClass::HitPointText(const std::string& name, int32_t hitPoints, int32_t maximum)
{
    if (maximum == 0) {
        return {};
    }
    char share[32];
    // Whole-number division drops the fraction: 45 of 60 gives 75, 1 of 300 gives 0. The product
    // must fit 32 bits, which holds up to 21474836 hit points.
    std::snprintf(share, sizeof share, "%u", static_cast<unsigned>(hitPoints * 100 / maximum));
    return name + "-" + share + " %";
}

void PlayModeClass::Draw()
{
    controlPanel->Draw();
    SpriteObjectClass* panel = Panel();
    if (panel) {
        // Selects the menu button's picture on the shared sprite; sequence and frame go back to 0
        // after drawing so that the next user does not inherit them.
        panel->sequence = 10;
        panel->anim.frame = menuButton->IsPressed() ? 1 : 0;
        SpriteRuleClass::UpdateDrawPosition(panel);
        DrawSpriteObject(panel);
        panel->sequence = 0;
        panel->anim.frame = 0;
    }
    switch (mode) {
    case kPlayModeMenu:
        if (gameMenu) {
            gameMenu->Draw();
            // The highlight follows the same page 0 condition under which Update accepts the close
            // button.
            if (gameMenu->CurrentPageId() == 0 && panel &&
                (menuCloseButton->IsPressed() || menuCloseButton->IsMouseOver())) {
                DrawRleSpriteFrame(panel, 5, 1, 7, menuCloseButton->x, menuCloseButton->y);
            }
        }
        break;
    case kPlayModeChat:
        if (chatEntry) {
            chatEntry->Draw();
        }
        break;
    case kPlayModeAlliance:
        if (alliancePanel) {
            alliancePanel->Draw();
        }
        break;
    default:
        break;
    }
    if (play::detail::IsNetworkOrSkirmish()) {
        if (panel) {
            DrawRleSpriteFrame(panel, 15, 3, allianceButton->IsPressed() ? 1 : 0, 511, 65);
        }
        if (allianceButton->IsMouseOver() && theFontManager) {
            theFontManager->DrawStringTwoColour(240, 1, platform::Utf8ToKsc("연합 버튼(Association)"), 117,
                                                77, 0);
        }
    }
    // Drawn last and at the place the tooltips use, (240, 1).
    const std::string line = HoveredObjectText();
    if (!line.empty() && theFontManager) {
        theFontManager->DrawStringTwoColour(240, 1, line, 117, 77, 0);
    }
}
