// The production label.
#include "data/ProductionLabel.h"

// Passes set and position to the sprite object base, adding nothing.
ProductionLabelClass::ProductionLabelClass(SpriteSetClass* set, int32_t x, int32_t y)
    : SpriteObjectClass(set, x, y)
{
}

ProductionLabelClass::~ProductionLabelClass() = default;
