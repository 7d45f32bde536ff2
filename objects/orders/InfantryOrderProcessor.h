// The order processor of infantry: seats in a cell, boarding, drills and the movement
// modes of soldiers, over the base processor's operations.
#pragma once

#include "objects/orders/OrderProcessor.h"

class InfantryOrderProcessorClass : public OrderProcessorClass {
public:
    InfantryOrderProcessorClass() = default;

    // A new soldier walks out of its training centre. Body: nothing.
    void LeaveTrainingCentre(GameObjectClass* object);
};

// Made by the game core after theOrderProcessor.
extern InfantryOrderProcessorClass* theInfantryOrderProcessor;
