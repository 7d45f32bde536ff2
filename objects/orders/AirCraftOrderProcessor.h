// The order processor of aircraft, with its list of destination marks: one mark per
// destination cell that a flying aircraft has chosen, so that no two aircraft choose the
// same one.
#pragma once

#include "core/PtrList.h"
#include "objects/orders/OrderProcessor.h"

#include <cstdint>

class AirCraftOrderProcessorClass : public OrderProcessorClass {
public:
    // An empty mark list; the destructor deletes the marks with it.
    AirCraftOrderProcessorClass() = default;

    // Deletes every mark: the first step of every world tick.
    void ClearDestinationMarks() { destinationMarks.DeleteAll(); }

    // WaypointClass marks, owned: x, y = the cell, kind 3.
    PtrListClass destinationMarks;
};

// Made by the game core after theWeaponOrderProcessor.
extern AirCraftOrderProcessorClass* theAirCraftOrderProcessor;
