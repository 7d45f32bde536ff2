// The rectangles of the windows stacked above a window, which the map view leaves
// undrawn. The play screen fills the list every frame; the map view builds the edge lists
// from it and skips the cells a rectangle covers.
#pragma once

#include "core/ObjectBase.h"
#include "core/ObjectList.h"

#include <cstdint>
#include <vector>

class GameWindowClass;

// One entry; a free entry has flag 0 and -1 in all four coordinates (inclusive edges).
class WindowRectClass : public ObjectBaseClass {
public:
    WindowRectClass() = default;
    ~WindowRectClass() override = default;

    int32_t used = 0;
    int32_t left = -1;
    int32_t top = -1;
    int32_t right = -1;
    int32_t bottom = -1;
};

// The entries are keyed 0 to count - 1.
class WindowRectListClass : public ObjectListClass {
public:
    // `count` free entries, empty edge lists.
    explicit WindowRectListClass(int32_t count);
    ~WindowRectListClass() override = default;

    // The entry of that key, or null.
    WindowRectClass* GetRect(int32_t index) const;
    // Both edge lists emptied, every entry free.
    void Clear();
    // Entry `index` (below the count; nothing otherwise) becomes used with the window's
    // definition rectangle, edges inclusive.
    void SetFromWindow(const GameWindowClass& window, int32_t index);
    // The edge lists of a view rectangle (left, top, width, height): every used entry that
    // overlaps the view is clipped to it in place and gives its left and right to the x
    // list and its top and bottom to the y list; then the view's right and bottom edges.
    // The map view's drawing walks the cells between consecutive edges from the view's
    // top-left corner on.
    void BuildEdges(int32_t left, int32_t top, int32_t width, int32_t height);
    // 1 when one used entry contains the whole rectangle (edges inclusive).
    int Covers(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;

    // Edge values in ascending order, duplicates kept.
    std::vector<int32_t> xEdges;
    std::vector<int32_t> yEdges;
    int32_t count = 0;
};
