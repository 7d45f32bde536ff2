// The in-game game menu that the panel's menu button opens over the play screen: a frame at
// (120, 110) with a main page of seven buttons that lead to seven further pages (load, save,
// options, objectives, help, restart, exit). The menu owns its eight pages in id order, so a
// page's index in the list is its id; a page changes the current page by index, without an
// Enter. Made anew at every opening, so it keeps nothing between openings.
#pragma once

#include "core/PtrList.h"
#include "ui/MenuPage.h"

#include <cstdint>

class GameMenuClass;

// The pages by id.
enum GameMenuPage : int16_t {
    kGameMenuMainPage = 0,
    kGameMenuLoadPage = 1,
    kGameMenuSavePage = 2,
    kGameMenuOptionsPage = 3,
    kGameMenuObjectivesPage = 4,
    kGameMenuHelpPage = 5,
    kGameMenuRestartPage = 6,
    kGameMenuExitPage = 7,
};

// Frame (row, index, column) of the main game panel's sprite object drawn with its top-left
// corner at (x, y), the object moved there for the draw and back afterwards; it keeps the
// row, index and column drawn. Nothing without the sprite catalogue.
void DrawGamePanelAt(int32_t row, int32_t index, int32_t column, int32_t x, int32_t y);
// The same with the object where it stands, its frame's draw offsets from there.
void DrawGamePanelObject(int32_t row, int32_t index, int32_t column);
// A frame of the main game panel's set, run-length with colour 0 transparent, at (x, y).
void DrawGamePanelFrame(int32_t row, int32_t index, int32_t column, int32_t x, int32_t y);

// Page 0: the seven buttons, four of them for a campaign only.
class GameMenuMainPageClass : public MenuPageClass {
public:
    GameMenuMainPageClass(int16_t pageId, GameMenuClass* owner);
    ~GameMenuMainPageClass() override = default;

    // The first button clicked opens its page; "BRIEFING" fills the objectives page for the
    // running mission.
    void Update() override;
    // The title, then each button's disabled picture, or its lit one while pressed or under
    // the mouse.
    void Draw() override;

    PtrListClass buttons; // TriButtonClass, owned
    GameMenuClass* owner = nullptr;
};

class GameMenuClass : public PtrListClass {
public:
    // The eight pages in id order; the main page current.
    GameMenuClass();
    ~GameMenuClass();
    GameMenuClass(const GameMenuClass&) = delete;
    GameMenuClass& operator=(const GameMenuClass&) = delete;

    // The current page's Update.
    void Update();
    // The current page's Result; its code is not used.
    int Result();
    // The menu frame, then the current page's Draw.
    void Draw();

    // The page with the id (its index); null outside 0 to 7.
    MenuPageClass* GetPage(int16_t id) const;
    // Makes the page with the id current, without an Enter; nothing for another id.
    void ShowPage(int16_t id);
    int32_t CurrentPageId() const { return currentPage->pageId; }

    // One of the pages; never null.
    MenuPageClass* currentPage = nullptr;
};
