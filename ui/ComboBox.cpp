// Combo boxes and drop-down lists.
#include "ui/ComboBox.h"

#include "core/Globals.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteSet.h"
#include "media/Display.h"
#include "media/FontManager.h"
#include "media/SpriteFrameDraw.h"
#include "ui/TextButton.h"

#include <algorithm>

namespace {

// Runs boxes that show one chosen item and open a list of others. Update works on the open flag: a
// click on the shown item sets it, and a click on a list item copies that item into the shown one
// and clears it. The side combo box first aligns its side and its shown colour with the leading
// box, then polls only the items of that side. The drop-down list repairs the background under
// each open item before drawing it. The shown item is a separate object from the list items, so
// choosing changes its contents and never moves list items.
TextButtonClass* Item(ObjectBaseClass* item)
{
    return static_cast<TextButtonClass*>(item);
}

constexpr int32_t kBoxFrame = 1;
constexpr int32_t kBackgroundFrame = 1;
constexpr int32_t kUnheldItemColour = 100;

// Copies the inside of (x, y, w, h), inset by one pixel, from the background picture at the
// same place into the back buffer, cut to the picture and the screen.
void RestoreBackground(int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (!theDisplay || !theDisplay->pixels || !theSpriteCatalog || !theSpriteCatalog->alienEarthBack) {
        return;
    }
    const SpriteSetClass* set = theSpriteCatalog->alienEarthBack->spriteSet;
    const SpriteFrameClass* frame = set ? set->GetFrame(0, 0, kBackgroundFrame) : nullptr;
    // Only an uncompressed frame can be copied row by row. The size test is done in 64 bits so
    // that a large width x height cannot overflow before it is compared with the bytes present.
    if (!frame || set->compressionKind != kSpriteNoCompression || !frame->pixelImage ||
        !frame->pixelImage->pixels || int64_t{frame->width} * frame->height > frame->pixelImage->pixelBytes) {
        return;
    }
    // Right and bottom are exclusive, so a box at x 334 with width 102 restores columns 335 to 434
    // and leaves its border columns alone.
    const int32_t left = std::max(x + 1, 0);
    const int32_t top = std::max(y + 1, 0);
    const int32_t right = std::min({x + w - 1, frame->width, int32_t{theScreenWidth}});
    const int32_t bottom = std::min({y + h - 1, frame->height, int32_t{theScreenHeight}});
    if (right <= left || bottom <= top) {
        return;
    }
    // Source and target use the same left and top, so the piece fits the picture only where that
    // picture was drawn at (0, 0).
    theDisplay->CopyRect(left, top, frame->width, 0, frame->pixelImage->pixels, left, top, theDisplay->pixels,
                         theDisplay->pitch, 0, right - left, bottom - top);
}

} // namespace

// --- ComboBoxClass ---

ComboBoxClass::ComboBoxClass(int32_t x, int32_t y, int32_t w, int32_t h) : x(x), y(y), w(w), h(h) {}

ComboBoxClass::~ComboBoxClass()
{
    delete shownItem;
    items.DeleteAll();
}

void ComboBoxClass::SetShownItem(TextButtonClass* item)
{
    // The old item is deleted first, so the new one must be a different object. Pointers to the
    // old item are invalid afterwards.
    delete shownItem;
    shownItem = item;
}

void ComboBoxClass::AddItem(TextButtonClass* item)
{
    items.AddTail(item);
}

template <class Choosable> int ComboBoxClass::UpdateWith(Choosable choosable)
{
    if (!enabled) {
        return 0;
    }
    if (open) {
        for (ObjectBaseClass* element : items) {
            TextButtonClass* item = Item(element);
            // The choosable test comes first, so an item that is not on offer is not polled at
            // all.
            if (!choosable(*item) || !item->IsClicked()) {
                continue;
            }
            if (shownItem) {
                CopyItem(*item, *shownItem);
            }
            open = 0;
            return 1;
        }
        return 0;
    }
    // Opening answers 0, since nothing has been chosen yet; the items are polled from the next
    // call on.
    if (shownItem && shownItem->IsClicked()) {
        open = 1;
    }
    return 0;
}

int ComboBoxClass::Update()
{
    return UpdateWith([](const TextButtonClass&) { return true; });
}

void ComboBoxClass::Draw() {}

void ComboBoxClass::CopyItem(const TextButtonClass& source, TextButtonClass& target)
{
    // Only the contents are copied. Position, size and mouse area stay, so the shown item remains
    // where the box is.
    target.id = source.id;
    target.value = source.value;
    target.caption = source.caption;
}

TextButtonClass* ComboBoxClass::FindItem(int16_t id) const
{
    for (ObjectBaseClass* element : items) {
        if (Item(element)->id == id) {
            return Item(element);
        }
    }
    return nullptr;
}

void ComboBoxClass::SelectById(int16_t id)
{
    TextButtonClass* item = FindItem(id);
    if (item && shownItem) {
        CopyItem(*item, *shownItem);
    }
}

void ComboBoxClass::MoveTo(int32_t newX, int32_t newY)
{
    x = newX;
    y = newY;
    if (shownItem) {
        shownItem->MoveTo(newX, newY);
    }
    int32_t k = 1;
    for (ObjectBaseClass* element : items) {
        // With height 21 the items stand 20 apart: 20, 40, 60 below the box.
        Item(element)->MoveTo(newX, newY + k * (h - 1));
        ++k;
    }
}

int16_t ComboBoxClass::GetShownId() const
{
    return shownItem ? static_cast<int16_t>(shownItem->id) : static_cast<int16_t>(-1);
}

// --- SideComboBoxClass ---

SideComboBoxClass::SideComboBoxClass(int32_t x, int32_t y, int32_t w, int32_t h) : ComboBoxClass(x, y, w, h)
{
}

void SideComboBoxClass::FollowSide()
{
    // Without a leading choice the side flag keeps its last value.
    if (!leading || !leading->shownItem) {
        return;
    }
    const int16_t shown = GetShownId();
    if (leading->GetShownId() > 3) {
        sideFlag = 0;
        if (shownItem && shown < 4) {
            // Shown colour 1 becomes 5. If the list has no item with the new id, SelectById leaves
            // the old colour although the flag has changed.
            SelectById(static_cast<int16_t>(shown + 4));
        }
    } else {
        sideFlag = 1;
        if (shownItem && shown > 3) {
            // The way back: shown colour 5 becomes 1.
            SelectById(static_cast<int16_t>(shown - 4));
        }
    }
}

int SideComboBoxClass::IsItemOfSide(int16_t id) const
{
    return sideFlag == 1 ? (id <= 3 ? 1 : 0) : (id > 3 ? 1 : 0);
}

int SideComboBoxClass::Update()
{
    // Must come before the polling, which reads the side flag. It runs even while the box is
    // disabled, so the colour still follows the leading box.
    FollowSide();
    return UpdateWith(
        [this](const TextButtonClass& item) { return IsItemOfSide(static_cast<int16_t>(item.id)); });
}

void SideComboBoxClass::Draw()
{
    if (shownItem) {
        shownItem->DrawState(IsItemOfSide(static_cast<int16_t>(shownItem->id)));
    }
    if (!open) {
        return;
    }
    for (ObjectBaseClass* element : items) {
        Item(element)->DrawState(IsItemOfSide(static_cast<int16_t>(Item(element)->id)));
    }
}

// --- DropDownListClass ---

DropDownListClass::DropDownListClass(int32_t x, int32_t y, int32_t w, int32_t h) : ComboBoxClass(x, y, w, h)
{
}

void DropDownListClass::Draw()
{
    SpriteObjectClass* box = theSpriteCatalog ? theSpriteCatalog->walkerBox : nullptr;
    if (shownItem) {
        // Drawn at the shown item's own position, not at the x and y of the combo box.
        DrawRleSpriteFrame(box, 0, 0, kBoxFrame, shownItem->x, shownItem->y);
        shownItem->DrawCaptionInColour(kNormalTextColour);
    }
    if (!open) {
        return;
    }
    for (ObjectBaseClass* element : items) {
        TextButtonClass* item = Item(element);
        // Has to come before the box and the caption are drawn, because it overwrites the inside
        // of the item.
        RestoreBackground(item->x, item->y, item->w, item->h);
        DrawRleSpriteFrame(box, 0, 0, kBoxFrame, item->x, item->y);
        item->DrawCaptionInColour(item->area.leftHeld ? kNormalTextColour : kUnheldItemColour);
    }
}
