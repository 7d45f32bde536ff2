// The category kind of aircraft (category 3): self-repair before the root's first pass, and
// the second pass through the aircraft order processor. The aircraft kinds derive from it.
#pragma once

#include "kinds/ObjectKind.h"

class AirCraftKindClass : public ObjectKindClass {
public:
    AirCraftKindClass() = default;
    ~AirCraftKindClass() override = default;

    // Self-repair, then the root's pass.
    void UpdateAll() override;
    // Per aircraft: the behaviour executor, the aircraft processor's update, the attached
    // effects.
    void RunAll() override;
};
