// The build panel and its production buttons.
#include "play/BuildPanel.h"

#include "core/Vocabulary.h"
#include "data/GameData.h"
#include "data/ProductionLabel.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteSet.h"
#include "media/DrawPrimitives.h"
#include "media/FontManager.h"
#include "media/Input.h"
#include "media/SoundManager.h"
#include "media/SpriteFrameDraw.h"
#include "objects/production/BuildItem.h"
#include "objects/production/BuildMenu.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "play/control/CommandSender.h"
#include "play/detail/PlayTools.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "ui/ItemListBox.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kPanelClickSound = "PanelClick.wav";
// The air drops, whose left click counts only once they are finished.
constexpr int16_t kAirDropKindA = 440;
constexpr int16_t kAirDropKindB = 460;

// The state words, drawn by the shared production label.
void DrawLabel(const char* word, int32_t x, int32_t y)
{
    if (theFontManager) {
        theFontManager->DrawString(x + 4, y + 15, word, 20, 0);
    }
}

// Refills one column: its list from the menu's usable items, its buttons from the window of
// five that starts at the list's top row.
void Refill(ItemListBoxClass* list, const std::vector<BuildItemClass*>& menu,
            std::vector<ProductionButtonClass*>& buttons)
{
    // Each item is looked up with Contains first because an idle item may already be missing from
    // the list.
    for (BuildItemClass* item : menu) {
        if (item->state == kItemIdle && list->items.Contains(item)) {
            list->RemoveItem(item);
        }
    }
    // The list is rebuilt from empty on every call, so the rows follow the menu's own order and a
    // changed item state shows without any notification. RemoveAll only drops the pointers; the
    // same items are added again just below.
    list->RemoveAll();
    // Counts usable items only, so it matches the item's row in the list rather than its position
    // in the menu.
    int32_t i = 0;
    for (BuildItemClass* item : menu) {
        if (item->state == kItemIdle) {
            continue;
        }
        list->AddItem(item);
        const int32_t top = list->GetTopRow();
        // With a top row of 2, items 2 to 6 go to buttons 0 to 4, while items 1 and 7 are in the
        // list without a button. The column must already hold kProductionColumnRows buttons.
        if (i >= top && i < top + kProductionColumnRows) {
            buttons[static_cast<size_t>(i - top)]->item = item;
        }
        ++i;
    }
}

} // namespace

int IsProductionChordHeld()
{
    return play::detail::IsChordHeld('P');
}

// ---- ProgressPieClass ----

int32_t ProgressPieClass::GetRadius(int32_t angle)
{
    // The division is done in integers before the root: angle 90 gives 818 * 90 / 360 = 204 and
    // radius 14, angle 360 gives 818 and radius 28.
    const int32_t radius = static_cast<int32_t>(std::sqrt(static_cast<double>(818 * angle / 360)));
    return radius < 1 ? 1 : radius;
}

void ProgressPieClass::Render(int32_t angle)
{
    // One mask serves all the buttons, so whatever the previous button lit has to go before a
    // smaller ellipse is drawn.
    std::fill(std::begin(mask), std::end(mask), uint8_t{0});
    const int32_t radius = GetRadius(angle);
    FillEllipseInBuffer(23, 17, radius, 255, mask, kProductionButtonWidth, kProductionButtonHeight);
    // WipeIcon tests for exactly these two values, 255 inside and 11 on the rim; a change to
    // either must be made there too.
    DrawEllipseInBuffer(23, 17, radius, 11, mask, kProductionButtonWidth, kProductionButtonHeight);
}

// ---- ProductionButtonClass ----

ProductionButtonClass::ProductionButtonClass(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h)
    : ButtonClass(id, x, y, w, h)
{
}

uint32_t ProductionButtonClass::GetProgressAngle() const
{
    if (!item || item->totalTime == 0) {
        return 0;
    }
    // The multiplication comes first, since progress / totalTime alone would be 0 for an
    // unfinished item. Progress 30 of 120 gives 30 * 360 / 120 = 90.
    return static_cast<uint32_t>(item->progress) * 360u / static_cast<uint32_t>(item->totalTime);
}

int ProductionButtonClass::IsClicked()
{
    // The pressed look is worked out afresh from the mouse on each call, and Draw clears it again
    // after shading.
    pressed = 0;
    if (!item) {
        return 0;
    }
    const int32_t mode = play::detail::GameModeNow();
    // Only the local player's own items that have begun to progress qualify, and a network game
    // never does. The total is halved again on each call that finds the keys held, 400 to 200 to
    // 100; GetProgressAngle guards against a total of 0.
    if (item->owner && item->owner == play::detail::LocalPlayer() &&
        (mode == GameMode::SinglePlayer || mode == GameMode::Skirmish) && IsProductionChordHeld() &&
        item->progress > 0) {
        item->totalTime = static_cast<int16_t>(item->totalTime / 2);
    }
    if (IsPressed()) {
        pressed = 1;
    }
    const bool airDrop = item->kind == kAirDropKindA || item->kind == kAirDropKindB;
    if (ButtonClass::IsClicked()) {
        // A click on an unfinished air drop ends here with no command, event or sound. The 0 also
        // lets the column's loop go on to the next button.
        if (airDrop && item->state != kItemFinished) {
            return 0;
        }
        if (theCommandSender) {
            // The item is named by category and kind because a pointer would mean nothing on
            // another machine.
            theCommandSender->SendBuildItemClick(item->category, item->kind);
        }
        // The local item gets its event whether or not there is a command sender.
        item->HandleEvent(1);
        PlayControlSound(kPanelClickSound);
        return 1;
    }
    // Holding the right button changes only the look; the event waits for the completed click
    // below.
    if (area.IsRightDown()) {
        pressed = 1;
    }
    // The air-drop condition applies to left clicks only, so a right click reaches an air drop in
    // any state.
    if (IsRightClicked()) {
        if (theCommandSender) {
            theCommandSender->SendBuildItemCancel(item->category, item->kind);
        }
        item->HandleEvent(2);
        PlayControlSound(kPanelClickSound);
        return 1;
    }
    return 0;
}

void ProductionButtonClass::WipeIcon()
{
    const uint32_t angle = GetProgressAngle();
    if (angle <= 1 || !pie || !icons || !icons->spriteSet || !theDisplay || !theDisplay->pixels) {
        return;
    }
    // The mask must be rendered just before it is read, because it still holds the ellipse of the
    // last button that used it.
    pie->Render(static_cast<int32_t>(angle));
    const SpriteFrameClass* bright = icons->spriteSet->GetFrame(item->iconSequence, item->tab, item->slot);
    if (!bright || !bright->pixelImage->pixels) {
        return;
    }
    // The mask is 46 x 35; a larger frame is read only where the mask has bytes.
    const int32_t w = std::min(bright->width, kProductionButtonWidth);
    const int32_t h = std::min(bright->height, kProductionButtonHeight);
    for (int32_t py = 0; py < h; ++py) {
        for (int32_t px = 0; px < w; ++px) {
            const uint8_t m = pie->mask[py * kProductionButtonWidth + px];
            // Unlit pixels are skipped, which leaves the dim picture that Draw has already put
            // there.
            if (m != 255 && m != 11) {
                continue;
            }
            const int32_t sx = x + px;
            const int32_t sy = y + py;
            // The pixels are written straight into the display buffer, so each one is checked
            // against the 640 x 480 screen.
            if (sx >= 0 && sy >= 0 && sx < 640 && sy < 480) {
                // Three row lengths are in play here: the display's pitch, the bright frame's own
                // width and, for the mask, the button width. They cannot be swapped, even when two
                // happen to be equal.
                theDisplay->pixels[sy * theDisplay->pitch + sx] =
                    bright->pixelImage->pixels[py * bright->width + px];
            }
        }
    }
}

void ProductionButtonClass::Draw()
{
    if (!item) {
        return;
    }
    if (icons) {
        // The dim picture sits two sequences after the bright one and goes down first, since the
        // state's picture, the digit and the shade are laid over it.
        DrawSpriteFrameOpaque(icons, item->iconSequence + 2, item->tab, item->slot, x, y);
    }
    // States 2 and 9 show the whole bright picture, the other listed states only the part that
    // progress has lit. A state not listed keeps the dim picture.
    switch (item->state) {
    case 2:
        if (icons) {
            DrawSpriteFrameOpaque(icons, item->iconSequence, item->tab, item->slot, x, y);
        }
        break;
    case 9:
        if (icons) {
            DrawSpriteFrameOpaque(icons, item->iconSequence, item->tab, item->slot, x, y);
        }
        DrawLabel("Put", x, y);
        break;
    case 4:
    case 18:
        WipeIcon();
        DrawLabel("Hold", x, y);
        break;
    case 7:
    case 16:
        WipeIcon();
        break;
    case 15:
    case 17:
        WipeIcon();
        DrawLabel("Wait", x, y);
        break;
    case 19:
        WipeIcon();
        DrawLabel("End", x, y);
        break;
    default:
        break;
    }
    // The queue count is itself the frame column, so 3 picks column 3; a negative count picks
    // column 10 and 0 draws nothing.
    if (item->queue != 0 && theSpriteCatalog && theSpriteCatalog->panelNumber) {
        DrawSpriteFrame(theSpriteCatalog->panelNumber, 0, 0, item->queue < 0 ? 10 : item->queue, x + 3,
                        y + 2);
    }
    if (area.IsMouseOver() && theGameData && theFontManager) {
        if (const DataRowClass* row = theGameData->GetRow(item->category, item->kind)) {
            char price[16];
            // The cast to 16 unsigned bits keeps large prices positive: a stored -25536 prints as
            // 40000.
            std::snprintf(price, sizeof price, "%u",
                          static_cast<unsigned>(static_cast<uint16_t>(row->Price)));
            theFontManager->DrawStringTwoColour(240, 1, row->Name + " $" + price, 117, 77, 0);
        }
    }
    if (pressed == 1) {
        // Cleared as it is used, so the shade lasts only while IsClicked keeps setting it.
        pressed = 0;
        SpriteSetClass* effect =
            theSpriteCatalog ? static_cast<SpriteSetClass*>(theSpriteCatalog->Get(10, 5000)) : nullptr;
        const SpriteFrameClass* shade = effect ? effect->GetFrame(0, 0, 0) : nullptr;
        if (shade && shade->pixelImage->pixels && theDisplay) {
            theDisplay->ShadeBitmapArea(x, y, shade->width, shade->height, shade->pixelImage->pixels,
                                        ClipRect{0, 0, 640, 480}, 96, 16, 2);
        }
    }
}

// ---- BuildPanelClass ----

BuildPanelClass::BuildPanelClass()
{
    SpriteSetClass* set = theSpriteCatalog ? theSpriteCatalog->spriteChooseDataSet : nullptr;
    icons = new SpriteObjectClass(set, 100, 100);
    // A single mask is enough because the buttons draw one after another and each renders it anew.
    progressMask = new ProgressPieClass;
    leftList = new ItemListBoxClass(536, 153, 14, 187, kProductionColumnRows);
    rightList = new ItemListBoxClass(589, 153, 14, 187, kProductionColumnRows);
    for (int32_t i = 0; i < kProductionColumnRows; ++i) {
        // Rows are one button height apart, at y 183, 218, 253, 288 and 323. The ids repeat in the
        // two columns, so an id alone does not identify a button.
        leftButtons.push_back(new ProductionButtonClass(i + 1, 540, 183 + 35 * i, kProductionButtonWidth,
                                                        kProductionButtonHeight));
        rightButtons.push_back(new ProductionButtonClass(i + 1, 588, 183 + 35 * i, kProductionButtonWidth,
                                                         kProductionButtonHeight));
    }
    for (auto* buttons : {&leftButtons, &rightButtons}) {
        for (ProductionButtonClass* button : *buttons) {
            // The buttons only borrow the mask and the pictures; the panel deletes both after the
            // buttons.
            button->pie = progressMask;
            button->icons = icons;
        }
    }
}

BuildPanelClass::~BuildPanelClass()
{
    for (auto* buttons : {&leftButtons, &rightButtons}) {
        for (ProductionButtonClass* button : *buttons) {
            delete button;
        }
    }
    // The build items belong to the player's menu, so the lists let go of them before they are
    // deleted.
    leftList->RemoveAll();
    rightList->RemoveAll();
    delete leftList;
    delete rightList;
    delete progressMask;
    delete icons;
}

void BuildPanelClass::HandleInput()
{
    for (auto* buttons : {&leftButtons, &rightButtons}) {
        for (ProductionButtonClass* button : *buttons) {
            // Buttons hold an item for one call only. Clearing them first leaves a slot empty when
            // the menu has fewer items or there is no local player.
            button->item = nullptr;
        }
    }
    PlayerClass* player = play::detail::LocalPlayer();
    if (player && player->buildMenu) {
        Refill(leftList, player->buildMenu->structures, leftButtons);
        Refill(rightList, player->buildMenu->units, rightButtons);
    }
    for (ItemListBoxClass* list : {leftList, rightList}) {
        // The buttons were filled before the scroll bars are read, so a scroll moves the pictures
        // at the next call.
        if (list->Update()) {
            PlayControlSound(kPanelClickSound);
        }
    }
    for (auto* buttons : {&leftButtons, &rightButtons}) {
        for (ProductionButtonClass* button : *buttons) {
            currentButton = button;
            if (button->IsClicked()) {
                // This leaves only the current column's loop; the right column is still asked
                // after a click in the left one.
                break;
            }
        }
    }
}

void BuildPanelClass::Draw()
{
    SpriteObjectClass* panel = theSpriteCatalog ? theSpriteCatalog->mainGamePanel : nullptr;
    struct Arrow {
        ItemListBoxClass* list;
        int32_t upIndex;
        int32_t upX;
        int32_t downX;
    };
    // The arrow pictures come in pairs in row 4: indexes 0 and 1 for the left column's up and
    // down, 2 and 3 for the right column's.
    for (const Arrow& arrow : {Arrow{leftList, 0, 536, 561}, Arrow{rightList, 2, 589, 614}}) {
        if (!panel) {
            break;
        }
        if (arrow.list->scrollBar->upArrow.area.leftHeld) {
            DrawRleSpriteFrame(panel, 4, arrow.upIndex, 0, arrow.upX, 153);
        }
        if (arrow.list->scrollBar->downArrow.area.leftHeld) {
            DrawRleSpriteFrame(panel, 4, arrow.upIndex + 1, 0, arrow.downX, 153);
        }
    }
    leftList->DrawScrollBar();
    rightList->DrawScrollBar();
    for (auto* buttons : {&leftButtons, &rightButtons}) {
        for (ProductionButtonClass* button : *buttons) {
            button->Draw();
        }
    }
}
