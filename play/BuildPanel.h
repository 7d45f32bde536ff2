// The lower part of the control panel: two columns of five production buttons, each column
// with its own scroll bar, showing the usable build items of the local player's build menu
// (structures on the left, units on the right). A production button shows its item's
// picture with the bright picture growing over the dim one as production advances, the
// item's state word, its queue count and a tooltip with name and price, and turns left and
// right clicks into build-item events, sent to the peers first in a network game.
#pragma once

#include "ui/Button.h"

#include <cstdint>
#include <vector>

class BuildItemClass;
class ItemListBoxClass;
class SpriteObjectClass;

// The buttons' and the mask's size.
constexpr int32_t kProductionButtonWidth = 46;
constexpr int32_t kProductionButtonHeight = 35;
constexpr int32_t kProductionColumnRows = 5;

// The mask of the bright part of a button's picture: an ellipse growing from the centre.
class ProgressPieClass {
public:
    ProgressPieClass() = default;

    // The integer square root of 818 x angle / 360, at least 1 (818 = 23^2 + 17^2, the
    // squared distance from the centre to a corner).
    static int32_t GetRadius(int32_t angle);
    // Cleared, then the ellipse of that radius (stretched 120 % across) round (23, 17)
    // filled with 255 and outlined with 11.
    void Render(int32_t angle);

    uint8_t mask[kProductionButtonWidth * kProductionButtonHeight] = {};
};

class ProductionButtonClass : public ButtonClass {
public:
    // Not pressed, no item.
    ProductionButtonClass(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h);
    ~ProductionButtonClass() override = default;

    // Every frame: the production chord, the pressed look, and a completed left click
    // (event 1) or right click (event 2) on the item; 1 when a click was handled.
    int IsClicked() override;
    // The dim picture, what the item's state adds, the queue digit, the tooltip and the
    // pressed look; nothing without an item.
    void Draw() override;

    // Progress x 360 / total time (unsigned); 0 when the total time is 0.
    uint32_t GetProgressAngle() const;
    // The bright picture where the panel's mask is lit; nothing at angle 0 or 1.
    void WipeIcon();

    int32_t pressed = 0;
    BuildItemClass* item = nullptr; // not owned
    // The panel's shared mask and item pictures; set by the panel.
    ProgressPieClass* pie = nullptr;
    SpriteObjectClass* icons = nullptr;
};

class BuildPanelClass {
public:
    BuildPanelClass();
    ~BuildPanelClass();
    BuildPanelClass(const BuildPanelClass&) = delete;
    BuildPanelClass& operator=(const BuildPanelClass&) = delete;

    // Every frame: the columns refilled from the local player's build menu, the scroll
    // bars' input ("PanelClick.wav" on a scroll), then the buttons asked for a click, the
    // left column first, each column stopping at its first click.
    void HandleInput();
    // The pressed scroll arrows, then every button.
    void Draw();

    SpriteObjectClass* icons = nullptr;       // owned, on "SpriteChooseData.spt"
    ProgressPieClass* progressMask = nullptr; // owned
    int32_t reserved = 0;
    ItemListBoxClass* leftList = nullptr;  // owned
    ItemListBoxClass* rightList = nullptr; // owned
    ProductionButtonClass* currentButton = nullptr;
    std::vector<ProductionButtonClass*> leftButtons;  // owned, ids 1 to 5
    std::vector<ProductionButtonClass*> rightButtons; // owned, ids 1 to 5
};

// The three keys held together that halve the local player's production times in
// single-player and skirmish games: Ctrl, Shift and P.
int IsProductionChordHeld();
