// The build menu.
#include "objects/production/BuildMenu.h"

#include "core/Vocabulary.h"
#include "objects/production/BuildItem.h"

BuildMenuClass::BuildMenuClass(PlayerClass* player) : owner(player) {}

BuildMenuClass::~BuildMenuClass()
{
    for (BuildItemClass* item : structures) {
        delete item;
    }
    for (BuildItemClass* item : units) {
        delete item;
    }
}

void BuildMenuClass::Update() {}

BuildItemClass* BuildMenuClass::FindItem(int16_t category, int16_t kind) const
{
    const bool structure = category == Category::Building || category == Category::SeaBuilding;
    for (BuildItemClass* item : structure ? structures : units) {
        if (item->category == category && item->kind == kind) {
            return item;
        }
    }
    return nullptr;
}
