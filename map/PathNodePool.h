// The pools and list operations that the ground path finder and the cell searches share:
// free search nodes (the base list: taken from the front, given back at the end), free
// cells of the propagation stack, the stack itself, and the open and closed lists of the
// search being served, each a head node whose `next` is the first element.
#pragma once

#include "core/ObjectBase.h"
#include "core/PtrList.h"
#include "map/PathNode.h"

#include <cstdint>
#include <vector>

class PathListIndexClass;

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

class PathNodePoolClass : public PtrListClass {
public:
    // `initialNodes` free nodes, `initialCells` free stack cells, an empty stack; an empty
    // pool is refilled with `nodeRefill` nodes, the free cells with `cellRefill` cells.
    PathNodePoolClass(int32_t initialNodes, int32_t initialCells, int32_t nodeRefill, int32_t cellRefill);
    // Deletes the stack, the free cells and every pooled node; nodes held in the lists of
    // searches are not touched.
    ~PathNodePoolClass();
    PathNodePoolClass(const PathNodePoolClass&) = delete;
    PathNodePoolClass& operator=(const PathNodePoolClass&) = delete;

    // The first free node (refilling the pool first when it is empty).
    PathNodeClass* GetNode();
    // The node reset and appended to the free nodes.
    void PutNode(PathNodeClass* node);
    // The first free stack cell (refilling first when none is left).
    PathListCellClass* GetCell();
    // The node on top of the propagation stack.
    void PushCell(PathNodeClass* node);
    // The top node taken off the stack, its cell reset and back among the free cells; null
    // when the stack is empty.
    PathNodeClass* PopCell();
    int IsStackEmpty() const { return stackHead->next ? 0 : 1; }
    // Every open and then every closed node of the bound heads back to the pool; both
    // heads emptied (and their index, when they have one, emptied too).
    void ReleaseSearch();
    // Binds an index to the bound heads, whose lists must be empty: the open head's own, or
    // one of the spare indexes, which the head then keeps until ReturnIndex.
    void BindIndex();
    // The bound heads' index back among the spare ones, their lists released first.
    void ReturnIndex();
    // The nodes behind a head (one of the bound ones) back to the pool; the head emptied.
    void ReleaseList(PathNodeClass* head);
    // Deletes every free node, or every free cell.
    void FreeNodePool();
    void FreeCellPool();

    // The node of cell (x, y) in the list behind `head`, or null; `effort`, when given,
    // rises by 1 per node visited.
    static PathNodeClass* FindInList(const PathNodeClass* head, int16_t x, int16_t y, uint32_t* effort);
    // Inserts the node behind every node of the list whose key is smaller; `effort`, when
    // given, rises by 1 per node passed over. A new node goes before older equal ones.
    template <class Key>
    static void InsertSorted(PathNodeClass* head, PathNodeClass* node, Key key, uint32_t* effort);

    // Nodes and cells made so far, pooled or not: they only grow.
    int32_t NodesCreated() const { return nodesCreated_; }
    int32_t CellsCreated() const { return cellsCreated_; }

    PtrListClass* freeCells = nullptr;
    PathListCellClass* stackHead = nullptr; // its `next` is the top
    PathListCellClass* currentCell = nullptr;
    PathNodeClass* openHead = nullptr; // the heads of the search served in this call
    PathNodeClass* closedHead = nullptr;
    PathNodeClass* currentNode = nullptr;
    // The index of the bound heads (their open head's), null while their lists are walked.
    PathListIndexClass* listIndex = nullptr;

private:
    void AddNodes(int32_t n);
    void AddCells(int32_t n);

    int32_t nodeRefill_;
    int32_t cellRefill_;
    int32_t nodesCreated_ = 0;
    int32_t cellsCreated_ = 0;
    std::vector<PathListIndexClass*> spareIndexes_;
};

template <class Key>
void PathNodePoolClass::InsertSorted(PathNodeClass* head, PathNodeClass* node, Key key, uint32_t* effort)
{
    PathNodeClass* before = head;
    while (before->next && key(before->next) < key(node)) {
        before = before->next;
        if (effort) {
            ++*effort;
        }
    }
    node->next = before->next;
    before->next = node;
}
