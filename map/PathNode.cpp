// Path search records.
#include "map/PathNode.h"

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
}
