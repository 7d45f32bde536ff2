// The records of a ground path search that live in the searching game object: the nodes
// of its open and closed lists (a list head is a node of its own whose `next` is the first
// element) and the path indices at which segments of its cell path end. The path finder
// keeps the spare nodes.
#pragma once

#include "core/ObjectBase.h"

#include <cstdint>

class PathNodeClass : public ObjectBaseClass {
public:
    // Every 16-bit field 0, every pointer null.
    PathNodeClass() = default;
    ~PathNodeClass() override { Reset(); }

    // Every 16-bit field 0, every pointer null (the direction is left, as it is never read
    // before the node is linked again).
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
};

// An index into a cell path at which a segment of the path ended.
class PathIndexClass : public ObjectBaseClass {
public:
    explicit PathIndexClass(uint16_t index) : index(index) {}
    ~PathIndexClass() override = default;

    uint16_t index = 0;
};
