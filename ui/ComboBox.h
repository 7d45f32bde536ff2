// Combo boxes: a box showing one chosen item that opens the list of its items under it; a
// click on an item copies it into the shown one and closes the list. The lobby rows use the
// drop-down list for the army and the side combo box for the colour, whose choosable
// items follow the side of the army chosen in its leading box. The base draws nothing.
#pragma once

#include "core/ObjectBase.h"
#include "core/PtrList.h"

#include <cstdint>

class TextButtonClass;

class ComboBoxClass : public ObjectBaseClass {
public:
    // Enabled, closed, no items and no shown item: the owner attaches them.
    ComboBoxClass(int32_t x, int32_t y, int32_t w, int32_t h);
    // Deletes the shown item and every item.
    ~ComboBoxClass() override;
    ComboBoxClass(const ComboBoxClass&) = delete;
    ComboBoxClass& operator=(const ComboBoxClass&) = delete;

    // The virtual operations, in their fixed slot order.
    // 1 in the frame in which an item was chosen (also the one already shown). Disabled: 0.
    // Open: the items are polled in order and the first click is copied into the shown
    // item and closes the list; the shown item is not polled, so it cannot close the list.
    // Closed: a click on the shown item opens the list.
    virtual int Update();
    virtual void Draw();

    // The box owns what it is given.
    void SetShownItem(TextButtonClass* item);
    void AddItem(TextButtonClass* item);
    // The target's id, value and caption become the source's.
    static void CopyItem(const TextButtonClass& source, TextButtonClass& target);
    // The item of that id is copied into the shown item; nothing when there is none.
    void SelectById(int16_t id);
    // The item of that id, or null.
    TextButtonClass* FindItem(int16_t id) const;
    // The shown item to (x, y), item k (k = 1, 2, ...) to (x, y + k (h - 1)): neighbouring
    // rows share a line.
    void MoveTo(int32_t newX, int32_t newY);
    // The shown item's id; -1 without one.
    int16_t GetShownId() const;

    // TextButtonClass items, owned.
    PtrListClass items;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    int32_t enabled = 1;
    int32_t open = 0;
    // Owned; the clickable box itself, carrying the chosen item's id, value and caption.
    TextButtonClass* shownItem = nullptr;

protected:
    // The polling of the open list; `choosable` says whether an item may be chosen.
    template <class Choosable> int UpdateWith(Choosable choosable);
};

// The colour list of a lobby row: side flag 1 offers the items 0 to 3 (a Vizidu army), 0
// the items 4 to 7 (an Earth army).
class SideComboBoxClass : public ComboBoxClass {
public:
    SideComboBoxClass(int32_t x, int32_t y, int32_t w, int32_t h);
    ~SideComboBoxClass() override = default;

    // FollowSide, then the base's update with only the items of the current side polled.
    int Update() override;
    // Every swatch (the shown one, and the items while open) in the look of its side: the
    // normal look for the current side, the other look for the other.
    void Draw() override;

    // A leading id above 3 is the Earth side: flag 0 and a shown id below 4 becomes id + 4;
    // otherwise flag 1 and a shown id above 3 becomes id - 4. So the colour keeps its place
    // among the side's four. Nothing without a leading box.
    void FollowSide();
    // 1 when the id belongs to the current side.
    int IsItemOfSide(int16_t id) const;

    // Not owned; set by the owner after construction.
    ComboBoxClass* leading = nullptr;
    int32_t sideFlag = 1;
};

// The army list of a lobby row, drawn on the set-up screens' background.
class DropDownListClass : public ComboBoxClass {
public:
    DropDownListClass(int32_t x, int32_t y, int32_t w, int32_t h);
    ~DropDownListClass() override = default;

    // The box, frame (0, 0, 1) of "WalkerBox.spt", with the shown caption in 119; while
    // open every item on its own box, its inside first restored from the front-end
    // background (frame (0, 0, 1) of "AlienEarthBack.spt" at the same place), its caption
    // in 119 while held and 100 otherwise.
    void Draw() override;
};
