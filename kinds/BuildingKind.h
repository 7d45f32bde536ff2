// The category kind of buildings (category 4): after the root's first pass every counting
// building widens its owner's start rectangle by 7 cells around it; the landing pads of the
// aircraft factories. The building kinds derive from it.
#pragma once

#include "kinds/ObjectKind.h"

#include <cstdint>

class BuildingKindClass : public ObjectKindClass {
public:
    BuildingKindClass() = default;
    ~BuildingKindClass() override = default;

    // The root's pass, then the start rectangle.
    void UpdateAll() override;

    // The lowest of an aircraft factory's four pads (0 to 3) that no living linked aircraft
    // holds; -1 when all are held or the factory has more than four links. Links to aircraft
    // that are gone are dropped.
    static int32_t FindFreePad(GameObjectClass* factory);
    // The first object without a build item, alive and not on step 9, that has a free pad.
    GameObjectClass* FindObjectWithFreePad() const;

protected:
    // The square of 7 cells around every counting building joins its owner's rectangle.
    void WidenStartRectangles();
};
