// The walk of the map cells of a rectangle that the area queries share: rows from the top,
// each row left to right, each cell's object list head to tail.
#pragma once

#include "core/Point.h"
#include "map/MapGrid.h"
#include "objects/GameObject.h"

#include <cstdint>

namespace rules {

// Calls visit(object, cell x, cell y) for every object listed in the rectangle's cells (both
// corners on the map) until visit answers true; answers that object.
template <class Visit> GameObjectClass* FirstInCells(PointClass topLeft, PointClass bottomRight, Visit visit)
{
    for (int32_t y = topLeft.y; y <= bottomRight.y; ++y) {
        for (int32_t x = topLeft.x; x <= bottomRight.x; ++x) {
            const MapCellClass* cell = theMapGrid->GetCell(x, y);
            if (!cell) {
                continue;
            }
            for (ObjectBaseClass* item : *cell) {
                auto* object = static_cast<GameObjectClass*>(item);
                if (visit(object, x, y)) {
                    return object;
                }
            }
        }
    }
    return nullptr;
}

} // namespace rules
