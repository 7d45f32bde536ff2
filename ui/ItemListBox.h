// The item list box of the build panel: a scroll position over a list of objects that
// belong to someone else (the build items of a player's build menus). The panel rebuilds
// its two columns of production buttons from it every frame and shows `visible rows` of them
// from the top row on; the list's scroll bar gives two arrow buttons that move the top row.
#pragma once

#include "core/PtrList.h"
#include "ui/Button.h"

#include <cstdint>

class ItemListBoxClass;

// The item list's scroll bar over the list's rectangle (x, y, w, h): the up arrow at (x, y)
// and the down arrow at (x + 25, y), both 25 x 23; the track and the thumb at (x + 25,
// y + 23), 25 x (h - 46). It draws nothing: the build panel draws its own picture round the
// arrows.
class ScrollBarClass {
public:
    ScrollBarClass(ItemListBoxClass* list, int32_t x, int32_t y, int32_t w, int32_t h, int16_t visibleRows);

    // Up arrow (-1), then down arrow (+1), without a sound; 1 when either was clicked.
    int Update();
    // Stores the count and sizes the thumb: track height x 100 / (count x 100 / visible) when
    // the objects do not all fit (no least height), else the whole track; then places it.
    void SetCount(int16_t newCount);
    // The list's top row by delta within 0 .. count - visible, the thumb placed again;
    // nothing for 0 or when every object fits.
    void Scroll(int16_t delta);
    // The thumb at the top row's place along the track; it stays without objects.
    void PlaceThumb();
    void Draw() {}

    int16_t visibleRows = 0;
    int16_t count = 0;
    ItemListBoxClass* list = nullptr; // not owned
    ButtonClass thumb;
    ButtonClass track;
    ButtonClass upArrow;
    ButtonClass downArrow;
};

class ItemListBoxClass {
public:
    // An empty list, top row 0, no selection, a scroll bar over the same rectangle.
    ItemListBoxClass(int32_t x, int32_t y, int32_t w, int32_t h, int32_t visibleRows);
    // Takes every object out as RemoveAll does (none is deleted), the top row back to 0,
    // then deletes the scroll bar.
    ~ItemListBoxClass();
    ItemListBoxClass(const ItemListBoxClass&) = delete;
    ItemListBoxClass& operator=(const ItemListBoxClass&) = delete;

    // The scroll bar's update: 1 when an arrow was clicked.
    int Update();
    void DrawScrollBar() { scrollBar->Draw(); }
    // Appends the object unless it is listed already; the scroll bar counts the objects.
    void AddItem(ObjectBaseClass* object);
    // Takes the object out: the selection goes with it, the top row moves up by one when the
    // object lay above it, and back to 0 when fewer objects than visible rows remain.
    void RemoveItem(ObjectBaseClass* object);
    // Takes every object out (none is deleted) and clears a selection among them; the scroll
    // bar counts 0 but the top row stays, so that an owner that empties and refills the list
    // every frame keeps its scroll position.
    void RemoveAll();

    int32_t GetCount() const { return items.GetCount(); }
    int32_t GetTopRow() const { return topRow; }

    // The objects, not owned.
    PtrListClass items;
    int32_t topRow = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    int32_t visibleRows = 0;
    ScrollBarClass* scrollBar = nullptr; // owned
    ObjectBaseClass* selected = nullptr; // an object of the list, or null
};
