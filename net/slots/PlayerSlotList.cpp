// The player slots of the set-up screens.
#include "net/slots/PlayerSlotList.h"

#include "core/Globals.h"
#include "data/SpriteCatalog.h"
#include "media/FontManager.h"
#include "media/SpriteFrameDraw.h"
#include "platform/Text.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/TextButton.h"

#include <cstdio>
#include <cstdlib>

// Maintains a column of player rows, each a name box, an army list and a colour list, kept in
// ascending order of player id. Input goes to one row at a time: once a row's list is open, only
// that row is asked until it reports a change. A change made while the network set-up screen
// exists is passed on through this pointer, so a sender must be installed before editable rows
// take input there. Rows are drawn from the bottom up so that an open list covers the rows beneath
// it.
void (*theOwnSlotChoicesSender)() = nullptr;

namespace {

// The armies' captions (UTF-8 here), by id.
const char* const kArmyCaptions[kArmyCount] = {"암흑 대왕", "우주 해적", "특 공 대", "워로이드",
                                               "영 웅 들",  "지 구 군",  "희 망 군", "청 년 군"};
const char* const kColourCaptions[kColourCount] = {"I,Blue",  "BlueGreen", "Gray",     "Blue",
                                                   "Scarlet", "Bazi",      "Teracota", "y,g"};

// Neighbouring parts overlap by one pixel: the name ends at 95 and the army starts at 94, the army
// ends at 94 + 102 = 196 and the colour starts at 195. List items, 21 high with a step of 20,
// overlap the same way.
constexpr int32_t kNameWidth = 95;
constexpr int32_t kRowHeight = 21;
constexpr int32_t kArmyOffset = 94;
constexpr int32_t kArmyWidth = 102;
constexpr int32_t kColourOffset = 195;
constexpr int32_t kColourWidth = 23;
constexpr int32_t kItemStep = 20;
constexpr int32_t kTextInset = 4;

PlayerSlotClass* Row(ObjectBaseClass* item)
{
    // The cast is unchecked, so the list may hold nothing but PlayerSlotClass rows.
    return static_cast<PlayerSlotClass*>(item);
}

template <class Matches> void SelectItem(ComboBoxClass& box, Matches matches)
{
    for (ObjectBaseClass* element : box.items) {
        const auto* item = static_cast<const TextButtonClass*>(element);
        if (matches(*item)) {
            // The match is copied into the box's own shown item, so shownItem must already be set.
            // Without a match the shown item stays as it was.
            ComboBoxClass::CopyItem(*item, *box.shownItem);
            return;
        }
    }
}

void SendOwnSlotChoices()
{
    if (!theOwnSlotChoicesSender) {
        std::fprintf(stderr, "Tarnvale: a lobby row changed with no sender of its choices installed\n");
        // Stopping here keeps a changed choice from being lost silently.
        std::abort();
    }
    theOwnSlotChoicesSender();
}

} // namespace

// --- PlayerSlotClass ---

PlayerSlotClass::PlayerSlotClass(int32_t playerId, int32_t x, int32_t y, const std::string& name,
                                 int16_t armyId, int16_t colourId, int32_t editable)
    : playerId(playerId), editable(editable)
{
    nameBox = new TextButtonClass(0, name, x, y, kNameWidth, kRowHeight, 0);
    armyList = new DropDownListClass(x + kArmyOffset, y, kArmyWidth, kRowHeight);
    // The shown item is only a starting value, but it must exist before SelectArmyById below
    // copies the real choice into it. The colour list needs the same.
    armyList->SetShownItem(
        new TextButtonClass(0, "Alien King", x + kArmyOffset, y, kArmyWidth, kRowHeight, kFirstArmyValue));
    colourList = new SideComboBoxClass(x + kColourOffset, y, kColourWidth, kRowHeight);
    colourList->SetShownItem(
        new PictureToggleClass(0, "I,Blue", x + kColourOffset, y, kColourWidth, kRowHeight, 0));
    for (int32_t k = 0; k < kArmyCount; ++k) {
        // Item k sits k + 1 steps below the row, so item 0 is at y + 20, just under the shown
        // item. Its id is k, while its value counts from kFirstArmyValue in steps of
        // kArmyValueStep.
        armyList->AddItem(new TextButtonClass(k, platform::Utf8ToKsc(kArmyCaptions[k]), x + kArmyOffset,
                                              y + kItemStep * (k + 1), kArmyWidth, kRowHeight,
                                              kFirstArmyValue + kArmyValueStep * k));
    }
    for (int32_t k = 0; k < kColourCount; ++k) {
        // For colours the id and the value are the same number, unlike for armies.
        colourList->AddItem(new PictureToggleClass(k, kColourCaptions[k], x + kColourOffset,
                                                   y + kItemStep * (k + 1), kColourWidth, kRowHeight, k));
    }
    // Ties the colour list to this row's army list; HandleInput calls FollowSide after an army
    // change.
    colourList->leading = armyList;
    SelectColourById(colourId);
    SelectArmyById(armyId);
}

PlayerSlotClass::~PlayerSlotClass()
{
    delete nameBox;
    delete armyList;
    delete colourList;
}

int PlayerSlotClass::HandleInput()
{
    if (!editable) {
        return 0;
    }
    // The army list is asked first. If it changed, the colour list follows it and gets no Update
    // of its own in this call, so one call reports at most one choice by the player.
    if (armyList->Update()) {
        colourList->FollowSide();
    } else if (!colourList->Update()) {
        return 0;
    }
    if (theNetworkSetUpScreen) {
        SendOwnSlotChoices();
    }
    // Returned for a change even when nothing was sent, because the slot list uses it to release
    // the row it is holding.
    return 1;
}

void PlayerSlotClass::Draw()
{
    if (theSpriteCatalog) {
        DrawRleSpriteFrame(theSpriteCatalog->walkerBox, 0, 0, 0, nameBox->x, nameBox->y);
    }
    // Names are typed, so they are in the Johab code (ASCII is the same in both codes).
    if (theFontManager) {
        theFontManager->DrawJohabString(nameBox->x + kTextInset, nameBox->y + kTextInset, nameBox->caption,
                                        kNormalTextColour, kTextPlain);
    }
    armyList->Draw();
    colourList->Draw();
}

void PlayerSlotClass::MoveTo(int32_t x, int32_t y)
{
    // The offsets must match those in the constructor, or a moved row would come apart.
    nameBox->MoveTo(x, y);
    armyList->MoveTo(x + kArmyOffset, y);
    colourList->MoveTo(x + kColourOffset, y);
}

void PlayerSlotClass::SelectArmyById(int16_t id)
{
    SelectItem(*armyList, [id](const TextButtonClass& item) { return static_cast<int16_t>(item.id) == id; });
}

void PlayerSlotClass::SelectColourById(int16_t id)
{
    SelectItem(*colourList,
               [id](const TextButtonClass& item) { return static_cast<int16_t>(item.id) == id; });
}

void PlayerSlotClass::SelectArmyByValue(int16_t value)
{
    // Matches by value, which for armies is not the item's id; GetArmyValue is the counterpart
    // that reads it.
    SelectItem(*armyList,
               [value](const TextButtonClass& item) { return static_cast<int16_t>(item.value) == value; });
}

void PlayerSlotClass::SelectColourByValue(int16_t value)
{
    SelectItem(*colourList,
               [value](const TextButtonClass& item) { return static_cast<int16_t>(item.value) == value; });
}

int16_t PlayerSlotClass::GetArmyId() const
{
    return static_cast<int16_t>(armyList->shownItem->id);
}

int16_t PlayerSlotClass::GetColourId() const
{
    return static_cast<int16_t>(colourList->shownItem->id);
}

int16_t PlayerSlotClass::GetArmyValue() const
{
    return static_cast<int16_t>(armyList->shownItem->value);
}

int16_t PlayerSlotClass::GetColourValue() const
{
    return static_cast<int16_t>(colourList->shownItem->value);
}

int PlayerSlotClass::IsListOpen() const
{
    return armyList->open || colourList->open ? 1 : 0;
}

// --- PlayerSlotListClass ---

PlayerSlotListClass::PlayerSlotListClass(int32_t x, int32_t y, int32_t width, int32_t rowHeight)
    : x(x), y(y), width(width), rowHeight(rowHeight)
{
}

void PlayerSlotListClass::AddSlot(const std::string& name, int16_t armyId, int16_t colourId, int32_t editable,
                                  int32_t playerId)
{
    // A player who already has a row keeps it unchanged; the new name and choices are ignored.
    if (FindSlot(playerId)) {
        return;
    }
    // Rows overlap by two pixels: with rowHeight 21, the third row (count 2) starts at y + 38.
    // This is the place at the bottom, right only if the row ends up last.
    auto* row =
        new PlayerSlotClass(playerId, x, y + count * (rowHeight - 2), name, armyId, colourId, editable);
    if (editable == 1) {
        localPlayerId = playerId;
    }
    ++count;
    for (Position pos = GetHeadPosition(); pos; pos = pos->next) {
        // Ids are compared unsigned, so a negative id sorts after all the positive ones. With rows
        // 3 and 9, adding 5 inserts it before 9, and Relayout then moves 5 to the second place and
        // 9 to the third.
        if (static_cast<uint32_t>(Row(pos->item)->playerId) > static_cast<uint32_t>(playerId)) {
            InsertBefore(pos, row);
            Relayout();
            return;
        }
    }
    AddTail(row);
}

PlayerSlotClass* PlayerSlotListClass::FindSlot(int32_t playerId) const
{
    for (ObjectBaseClass* item : *this) {
        if (Row(item)->playerId == playerId) {
            return Row(item);
        }
    }
    return nullptr;
}

void PlayerSlotListClass::RemoveSlot(int32_t playerId)
{
    PlayerSlotClass* row = FindSlot(playerId);
    if (!row) {
        return;
    }
    // The row may be the one whose open list has the mouse: it must not be asked again.
    if (editing == row) {
        editing = nullptr;
    }
    // Unlinked before it is deleted, so the list never holds a freed row.
    Remove(row);
    delete row;
    --count;
}

void PlayerSlotListClass::Relayout()
{
    int32_t i = 0;
    for (ObjectBaseClass* item : *this) {
        Row(item)->MoveTo(x, y + i * (rowHeight - 2));
        ++i;
    }
}

void PlayerSlotListClass::Clear()
{
    // Reset before the rows are deleted, since it may point at one of them.
    editing = nullptr;
    DeleteAll();
    count = 0;
    localPlayerId = 0;
}

void PlayerSlotListClass::HandleInput()
{
    // While a row is held, the others get no input, so a click on an open list cannot also act on
    // a row lying under it.
    if (editing) {
        if (editing->HandleInput()) {
            editing = nullptr;
        }
        return;
    }
    for (ObjectBaseClass* item : *this) {
        PlayerSlotClass* row = Row(item);
        if (row->IsListOpen()) {
            // The row is only remembered here; it gets its input from the next call on.
            editing = row;
            return;
        }
        if (row->HandleInput()) {
            return;
        }
    }
}

void PlayerSlotListClass::Draw()
{
    // An empty list has no tail row, and the frame below is placed from that row.
    if (!HasItems()) {
        return;
    }
    const PlayerSlotClass* last = Row(GetTail());
    if (theSpriteCatalog) {
        DrawRleSpriteFrame(theSpriteCatalog->walkerBox, 0, 1, 0, last->nameBox->x - 3, last->nameBox->y + 14);
    }
    // From tail to head: lists open downwards, so an upper row must be painted after the rows its
    // open list covers.
    for (Position pos = GetTailPosition(); pos; pos = pos->prev) {
        Row(pos->item)->Draw();
    }
}
