// The path finder's pools. The search itself is built on them by its own issue.
#include "map/PathFinder.h"

#include "map/PathNode.h"

PathFinderClass* thePathFinder = nullptr;

PathFinderClass::PathFinderClass() : freeCells(new PtrListClass), stackHead(new PathListCellClass)
{
    for (int32_t i = 0; i < kPathFinderInitialNodes; ++i) {
        AddTail(new PathNodeClass);
    }
    for (int32_t i = 0; i < kPathFinderInitialCells; ++i) {
        freeCells->AddTail(new PathListCellClass);
    }
}

PathFinderClass::PathFinderClass(int32_t) : PathFinderClass() {}

PathFinderClass::~PathFinderClass()
{
    openHead = nullptr;
    closedHead = nullptr;
    currentNode = nullptr;
    currentCell = nullptr;
    // The stack's cells hang behind the head.
    PathListCellClass* cell = stackHead ? stackHead->next : nullptr;
    while (cell) {
        PathListCellClass* next = cell->next;
        delete cell;
        cell = next;
    }
    delete stackHead;
    delete freeCells; // deletes every free cell
    // The base list deletes every pooled node.
}
