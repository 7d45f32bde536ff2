// The in-game game menu and its main page.
#include "play/GameMenu.h"

#include "core/Globals.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteRule.h"
#include "media/SpriteFrameDraw.h"
#include "play/GameMenuPages.h"
#include "play/OptionsPages.h"
#include "players/PlayerList.h"
#include "ui/Button.h"

namespace {

SpriteObjectClass* GamePanel()
{
    return theSpriteCatalog ? theSpriteCatalog->mainGamePanel : nullptr;
}

struct MenuButton {
    int16_t id;
    const char* caption;
    int32_t x, y, w, h;
    bool campaignOnly;
};
// The ids run from 1 to 7 in this order, and Draw takes id - 1 as the picture's column. The
// positions are screen coordinates, not offsets from the page's origin.
const MenuButton kMenuButtons[] = {
    {kGameMenuLoadPage, "LOAD", 147, 155, 94, 25, true},
    {kGameMenuSavePage, "SAVE", 147, 184, 94, 20, true},
    {kGameMenuOptionsPage, "INTERFACE", 147, 208, 94, 18, false},
    {kGameMenuObjectivesPage, "BRIEFING", 147, 232, 93, 21, true},
    {kGameMenuHelpPage, "HELP", 147, 258, 91, 20, false},
    {kGameMenuRestartPage, "RESTART", 146, 283, 75, 20, true},
    {kGameMenuExitPage, "EXIT", 145, 307, 76, 19, false},
};

bool IsCampaign()
{
    return thePlayerList && thePlayerList->gameMode == GameMode::SinglePlayer;
}

} // namespace

void DrawGamePanelObject(int32_t row, int32_t index, int32_t column)
{
    SpriteObjectClass* panel = GamePanel();
    if (!panel) {
        return;
    }
    panel->sequence = static_cast<int16_t>(row);
    panel->column = static_cast<int16_t>(index);
    panel->anim.SetFrame(column);
    // The draw position is worked out after the row, index and frame are set, because the offsets
    // belong to the chosen frame.
    SpriteRuleClass::UpdateDrawPosition(panel);
    DrawSpriteObject(panel);
}

void DrawGamePanelAt(int32_t row, int32_t index, int32_t column, int32_t x, int32_t y)
{
    SpriteObjectClass* panel = GamePanel();
    if (!panel) {
        return;
    }
    // The panel object is shared with other drawing code, so its place is saved and put back.
    const int16_t oldX = panel->posX;
    const int16_t oldY = panel->posY;
    panel->posX = static_cast<int16_t>(x);
    panel->posY = static_cast<int16_t>(y);
    DrawGamePanelObject(row, index, column);
    panel->posX = oldX;
    panel->posY = oldY;
    // The draw position still belongs to the temporary place, so it is worked out again from the
    // restored one.
    SpriteRuleClass::UpdateDrawPosition(panel);
}

void DrawGamePanelFrame(int32_t row, int32_t index, int32_t column, int32_t x, int32_t y)
{
    if (SpriteObjectClass* panel = GamePanel()) {
        DrawRleSpriteFrame(panel, row, index, column, x, y);
    }
}

// --- GameMenuMainPageClass ---

GameMenuMainPageClass::GameMenuMainPageClass(int16_t pageId, GameMenuClass* owner)
    : MenuPageClass(pageId), owner(owner)
{
    origin = {120, 110};
    const bool campaign = IsCampaign();
    for (const MenuButton& b : kMenuButtons) {
        // The last argument enables the button. Outside a campaign LOAD gets 0 and HELP gets 1; in
        // a campaign all get 1.
        buttons.AddTail(
            new TriButtonClass(b.id, b.caption, b.x, b.y, b.w, b.h, !b.campaignOnly || campaign ? 1 : 0));
    }
}

void GameMenuMainPageClass::Update()
{
    for (ObjectBaseClass* item : buttons) {
        auto* button = static_cast<TriButtonClass*>(item);
        if (!button->IsClicked() || button->id == owner->CurrentPageId()) {
            continue;
        }
        // The button's id doubles as the id of the page it opens.
        owner->ShowPage(static_cast<int16_t>(button->id));
        if (button->id == kGameMenuObjectivesPage) {
            auto* objectives = static_cast<ObjectivesPageClass*>(owner->GetPage(kGameMenuObjectivesPage));
            // The objectives page has no text until SetMission is called, so it is filled at the
            // moment it is opened. The side follows the mission number: mission 104 gives 380,
            // mission 4 gives 400.
            objectives->SetMission(static_cast<int16_t>(theMissionNumber),
                                   theMissionNumber >= 100 ? 380 : 400);
        }
        return;
    }
}

void GameMenuMainPageClass::Draw()
{
    DrawGamePanelFrame(11, 0, 0, origin.x + 29, origin.y + 12);
    for (ObjectBaseClass* item : buttons) {
        const auto* button = static_cast<const TriButtonClass*>(item);
        if (!button->enabled) {
            // Column id - 1 matches the table order, so LOAD with id 1 uses column 0. An enabled
            // button that is neither pressed nor under the mouse draws nothing here.
            DrawGamePanelFrame(5, 2, button->id - 1, button->x, button->y);
        } else if (button->IsPressed() || button->IsMouseOver()) {
            DrawGamePanelFrame(5, 1, button->id - 1, button->x, button->y);
        }
    }
}

// --- GameMenuClass ---

GameMenuClass::GameMenuClass()
{
    // The order of these calls must follow the page ids, because GetPage uses the id as a list
    // index. currentPage is still null while the pages are built, so a page's constructor must not
    // ask for CurrentPageId.
    AddTail(new GameMenuMainPageClass(kGameMenuMainPage, this));
    AddTail(new LoadGamePageClass(kGameMenuLoadPage, this));
    AddTail(new SaveGamePageClass(kGameMenuSavePage, this));
    AddTail(new OptionsPageClass(kGameMenuOptionsPage, this, 120, 150));
    AddTail(new ObjectivesPageClass(kGameMenuObjectivesPage, this));
    AddTail(new HelpPageClass(kGameMenuHelpPage, this));
    AddTail(new RestartPageClass(kGameMenuRestartPage, this));
    AddTail(new ExitGamePageClass(kGameMenuExitPage, this));
    currentPage = GetPage(kGameMenuMainPage);
}

GameMenuClass::~GameMenuClass()
{
    // The menu owns its pages, including the current one, so currentPage must not be used after
    // this.
    DeleteAll();
}

MenuPageClass* GameMenuClass::GetPage(int16_t id) const
{
    return id >= 0 && id < GetCount() ? static_cast<MenuPageClass*>(GetAt(id)) : nullptr;
}

void GameMenuClass::ShowPage(int16_t id)
{
    if (MenuPageClass* page = GetPage(id)) {
        // Only the pointer changes. When a page calls this from its own Update, the rest of that
        // Update still runs, and the new page gets its first one at the next call.
        currentPage = page;
    }
}

void GameMenuClass::Update()
{
    currentPage->Update();
}

int GameMenuClass::Result()
{
    return currentPage->Result();
}

void GameMenuClass::Draw()
{
    if (SpriteObjectClass* panel = GamePanel()) {
        // The frame goes down first, as the page draws on top of it.
        DrawRleSpriteFrame(panel, 5, 0, 0, 120, 110);
    }
    currentPage->Draw();
}
