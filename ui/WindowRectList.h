// The rectangles of the windows stacked above a window, which the map view leaves
// undrawn. The play screen fills the list every frame; the map view builds the edge lists
// from it and skips the cells a rectangle covers.
#pragma once

#include "core/ObjectBase.h"
#include "core/ObjectList.h"

#include <cstdint>
#include <vector>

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

    // Edge values in ascending order, duplicates kept.
    std::vector<int32_t> xEdges;
    std::vector<int32_t> yEdges;
    int32_t count = 0;
};
