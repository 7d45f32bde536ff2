// The shared ground path finder: the pools of spare search nodes and propagation-stack
// cells, and the working pointers of the call under way. Every unfinished search keeps its
// own state in the searching game object; the finder holds only what is free.
#pragma once

#include "core/ObjectBase.h"
#include "core/PtrList.h"

#include <cstdint>

class PathNodeClass;

// A cell of the propagation stack.
class PathListCellClass : public ObjectBaseClass {
public:
    PathListCellClass() = default;
    ~PathListCellClass() override = default;
    void Reset()
    {
        node = nullptr;
        next = nullptr;
    }

    PathNodeClass* node = nullptr;
    PathListCellClass* next = nullptr;
};

// The base list is the pool of free nodes: taken from the front, given back at the end.
class PathFinderClass : public PtrListClass {
public:
    // 2048 free nodes, 1024 free stack cells, an empty stack.
    PathFinderClass();
    // The same; the argument is not used.
    explicit PathFinderClass(int32_t unused);
    // Deletes the stack, the free cells and every pooled node; nodes held in objects' lists
    // are not touched.
    ~PathFinderClass();
    PathFinderClass(const PathFinderClass&) = delete;
    PathFinderClass& operator=(const PathFinderClass&) = delete;

    int32_t mode = 0; // of the call under way: 0 terrain and structures, 1 also units
    PtrListClass* freeCells = nullptr;
    PathListCellClass* stackHead = nullptr; // its `next` is the top
    PathListCellClass* currentCell = nullptr;
    PathNodeClass* openHead = nullptr; // the heads of the object served in this call
    PathNodeClass* closedHead = nullptr;
    PathNodeClass* currentNode = nullptr;
};

constexpr int32_t kPathFinderInitialNodes = 2048;
constexpr int32_t kPathFinderInitialCells = 1024;

// Made and deleted by the game core.
extern PathFinderClass* thePathFinder;
