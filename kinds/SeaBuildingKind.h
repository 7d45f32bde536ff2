// The category kind of sea buildings (category 7); the sea-building kinds derive from it.
#pragma once

#include "kinds/ObjectKind.h"

class SeaBuildingKindClass : public ObjectKindClass {
public:
    SeaBuildingKindClass() = default;
    ~SeaBuildingKindClass() override = default;
};
