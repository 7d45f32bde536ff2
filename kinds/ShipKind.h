// The category kind of ships (category 8); the ship kinds derive from it.
#pragma once

#include "kinds/ObjectKind.h"

class ShipKindClass : public ObjectKindClass {
public:
    ShipKindClass() = default;
    ~ShipKindClass() override = default;
};
