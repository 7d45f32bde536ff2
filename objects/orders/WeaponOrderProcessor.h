// The order processor of projectiles: flights by flight model, firing tails and impacts,
// over the base processor's operations.
#pragma once

#include "objects/orders/OrderProcessor.h"

class WeaponOrderProcessorClass : public OrderProcessorClass {
public:
    WeaponOrderProcessorClass() = default;
};

// Made by the game core after theInfantryOrderProcessor.
extern WeaponOrderProcessorClass* theWeaponOrderProcessor;
