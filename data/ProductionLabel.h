// The production label: the sprite object on "cuacce.spt" whose frames are the production
// state words drawn on build buttons. It is a sprite object with a virtual table of its own;
// its drawing belongs to the build panels.
#pragma once

#include "data/SpriteObject.h"

#include <cstdint>

class ProductionLabelClass : public SpriteObjectClass {
public:
    ProductionLabelClass(SpriteSetClass* set, int32_t x, int32_t y);
    ~ProductionLabelClass() override;
};
