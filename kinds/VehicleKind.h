// The category kind of vehicles (category 5): self-repair and the carrier release before
// the root's first pass; the root's second pass. The vehicle kinds derive from it.
#pragma once

#include "kinds/ObjectKind.h"

class VehicleKindClass : public ObjectKindClass {
public:
    VehicleKindClass() = default;
    ~VehicleKindClass() override = default;

    // Self-repair, the carrier release, then the root's pass.
    void UpdateAll() override;
};
