// Pools of search nodes and stack cells, and the list walks the searches share.
#include "map/PathNodePool.h"

#include "map/detail/PathListIndex.h"

// Hands out search nodes and stack cells from free lists and takes them back, so a search
// allocates only when a pool runs dry. Nodes move from the pool to the lists behind openHead and
// closedHead, and ReleaseList brings them back through PutNode. Those heads are borrowed from the
// search being served and must be bound before ReleaseSearch, BindIndex or ReturnIndex can do
// anything for it. A search's index travels the same way, between spareIndexes_ and the open head.
PathNodePoolClass::PathNodePoolClass(int32_t initialNodes, int32_t initialCells, int32_t nodeRefill,
                                     int32_t cellRefill)
    : freeCells(new PtrListClass), stackHead(new PathListCellClass), nodeRefill_(nodeRefill),
      cellRefill_(cellRefill)
{
    AddNodes(initialNodes);
    AddCells(initialCells);
}

PathNodePoolClass::~PathNodePoolClass()
{
    // The heads belong to the searching objects, so the pointers are dropped without deleting
    // anything.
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
    // An index still attached to an open head is not in this list; that head's destructor deletes
    // it.
    for (PathListIndexClass* index : spareIndexes_) {
        delete index;
    }
    listIndex = nullptr;
    // The base list deletes every pooled node.
}

void PathNodePoolClass::AddNodes(int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        AddTail(new PathNodeClass);
    }
    nodesCreated_ += n > 0 ? n : 0;
}

void PathNodePoolClass::AddCells(int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        freeCells->AddTail(new PathListCellClass);
    }
    cellsCreated_ += n > 0 ? n : 0;
}

PathNodeClass* PathNodePoolClass::GetNode()
{
    if (!HasItems()) {
        // At least one node is made even when the refill size is 0 or negative, so RemoveHead has
        // something to take.
        AddNodes(nodeRefill_ > 0 ? nodeRefill_ : 1);
    }
    currentNode = static_cast<PathNodeClass*>(RemoveHead());
    return currentNode;
}

void PathNodePoolClass::PutNode(PathNodeClass* node)
{
    node->Reset();
    AddTail(node);
}

PathListCellClass* PathNodePoolClass::GetCell()
{
    if (!freeCells->HasItems()) {
        AddCells(cellRefill_ > 0 ? cellRefill_ : 1);
    }
    currentCell = static_cast<PathListCellClass*>(freeCells->RemoveHead());
    return currentCell;
}

void PathNodePoolClass::PushCell(PathNodeClass* node)
{
    PathListCellClass* cell = GetCell();
    cell->node = node;
    cell->next = stackHead->next;
    stackHead->next = cell;
}

PathNodeClass* PathNodePoolClass::PopCell()
{
    PathListCellClass* top = stackHead->next;
    if (!top) {
        return nullptr;
    }
    stackHead->next = top->next;
    // The node is read out before Reset clears the cell's pointers.
    PathNodeClass* node = top->node;
    top->Reset();
    freeCells->AddTail(top);
    currentCell = nullptr;
    return node;
}

void PathNodePoolClass::ReleaseList(PathNodeClass* head)
{
    if (!head) {
        return;
    }
    // The index hangs on the open head only, so it is looked up there even when the closed list is
    // being released.
    PathListIndexClass* index = openHead ? openHead->listIndex : nullptr;
    PathNodeClass* node = head->next;
    head->next = nullptr;
    while (node) {
        // PutNode resets the node and clears its next, so the successor is saved first.
        PathNodeClass* next = node->next;
        if (index) {
            // The index must forget the node while cellSlot and listKind still hold their values;
            // PutNode zeroes both.
            index->Forget(node);
        }
        PutNode(node);
        node = next;
    }
}

void PathNodePoolClass::ReleaseSearch()
{
    ReleaseList(openHead);
    ReleaseList(closedHead);
    // Emptied comes last, once both lists have given up their nodes.
    if (openHead && openHead->listIndex) {
        openHead->listIndex->Emptied();
    }
}

void PathNodePoolClass::BindIndex()
{
    listIndex = nullptr;
    if (!openHead) {
        return;
    }
    if (!openHead->listIndex) {
        if (spareIndexes_.empty()) {
            openHead->listIndex = new PathListIndexClass;
        } else {
            openHead->listIndex = spareIndexes_.back();
            spareIndexes_.pop_back();
        }
    }
    listIndex = openHead->listIndex;
}

void PathNodePoolClass::ReturnIndex()
{
    ReleaseSearch();
    if (openHead && openHead->listIndex) {
        spareIndexes_.push_back(openHead->listIndex);
        // Ownership has passed to spareIndexes_; a pointer left here would let the head's
        // destructor delete a spare index.
        openHead->listIndex = nullptr;
    }
    listIndex = nullptr;
}

void PathNodePoolClass::FreeNodePool()
{
    DeleteAll();
}

void PathNodePoolClass::FreeCellPool()
{
    freeCells->DeleteAll();
}

PathNodeClass* PathNodePoolClass::FindInList(const PathNodeClass* head, int16_t x, int16_t y,
                                             uint32_t* effort)
{
    for (PathNodeClass* node = head ? head->next : nullptr; node; node = node->next) {
        if (effort) {
            // The matching node counts too: a hit on the third node adds 3.
            ++*effort;
        }
        if (node->x == x && node->y == y) {
            return node;
        }
    }
    return nullptr;
}
