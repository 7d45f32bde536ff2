// Path search records.
#include "map/PathNode.h"

#include "map/detail/PathListIndex.h"

// Clears search records for reuse and destroys them: only the destructor deletes an attached
// index, while Reset leaves listIndex as it is.
PathNodeClass::~PathNodeClass()
{
    delete listIndex;
    listIndex = nullptr;
    Reset();
}

void PathNodeClass::Reset()
{
    total = 0;
    estimate = 0;
    cost = 0;
    depth = 0;
    x = 0;
    y = 0;
    parent = nullptr;
    for (PathNodeClass*& child : children) {
        child = nullptr;
    }
    next = nullptr;
    closedOrder = 0;
    cellSlot = 0;
    listKind = 0;
}
