// The ore on the map: one deposit per ore cell, in the order the map loader made them. Each
// deposit is an effect on the ore sprite set (category 17, kind 5500) whose centre lies in
// its cell; the cell searches read only that centre. The deposits' harvesting and drawing
// come with the ore.
#pragma once

#include "core/PtrList.h"

// The list owns its deposits (sprite objects) and deletes them with it.
class OreDepositListClass : public PtrListClass {
public:
    OreDepositListClass() = default;
};

// A per-game list; null until the game world that makes it exists.
extern OreDepositListClass* theOreDepositList;
