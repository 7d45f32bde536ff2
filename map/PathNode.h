// The records of a ground path search that live in the searching game object: the nodes
// of its open and closed lists (a list head is a node of its own whose `next` is the first
// element) and the path indices at which segments of its cell path end. The path finder
// keeps the spare nodes.
#pragma once

#include "core/ObjectBase.h"

#include <cstdint>

class PathListIndexClass;

class PathNodeClass : public ObjectBaseClass {
public:
    // Every 16-bit field 0, every pointer null.
    PathNodeClass() = default;
    // A list head takes its lists' index with it.
    ~PathNodeClass() override;
    PathNodeClass(const PathNodeClass&) = delete;
    PathNodeClass& operator=(const PathNodeClass&) = delete;

    // Every 16-bit field 0, every pointer null (the direction is left, as it is never read
    // before the node is linked again); out of every index.
    void Reset();

    int16_t total = 0;    // cost + estimate: the open list's sort key
    int16_t estimate = 0; // heuristic distance to the goal
    int16_t cost = 0;     // of the best known route from the segment's start
    int16_t depth = 0;    // steps from the segment's start
    int16_t x = 0;
    int16_t y = 0;
    uint8_t direction = 0; // the step by which the node was linked to its parent
    PathNodeClass* parent = nullptr;
    PathNodeClass* children[8] = {};
    PathNodeClass* next = nullptr;

    // The index kept beside a search's lists (map/detail/PathListIndex.h): in an open-list
    // head, the index of its search; in a listed node, where the index keeps it.
    PathListIndexClass* listIndex = nullptr;
    uint32_t closedOrder = 0; // nodes closed before this one in its search
    uint32_t cellSlot = 0;    // its entry in the index's cell table
    uint8_t listKind = 0;     // kNotListed, kOpenListed or kClosedListed
};

// An index into a cell path at which a segment of the path ended.
class PathIndexClass : public ObjectBaseClass {
public:
    explicit PathIndexClass(uint16_t index) : index(index) {}
    ~PathIndexClass() override = default;

    uint16_t index = 0;
};
