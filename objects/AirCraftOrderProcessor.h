// The aircraft order processor's list of destination marks: one mark per destination cell
// that a flying aircraft has chosen, so that no two aircraft choose the same one.
#pragma once

#include "core/PtrList.h"

#include <cstdint>

// The base of the four order processors: a strategy object without data.
class OrderProcessorClass {
public:
    OrderProcessorClass() = default;
};

class AirCraftOrderProcessorClass : public OrderProcessorClass {
public:
    // An empty mark list; the destructor deletes the marks with it.
    AirCraftOrderProcessorClass() = default;
    AirCraftOrderProcessorClass(const AirCraftOrderProcessorClass&) = delete;
    AirCraftOrderProcessorClass& operator=(const AirCraftOrderProcessorClass&) = delete;

    // Deletes every mark: the first step of every world tick.
    void ClearDestinationMarks() { destinationMarks.DeleteAll(); }

    // WaypointClass marks, owned: x, y = the cell, kind 3.
    PtrListClass destinationMarks;
};

extern AirCraftOrderProcessorClass* theAirCraftOrderProcessor;
