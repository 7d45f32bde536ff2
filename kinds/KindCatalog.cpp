// The kind catalogue.
#include "kinds/KindCatalog.h"

#include "core/Vocabulary.h"
#include "data/UnitArchitectureTable.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"

// Builds one kind table per category for a player and fans the player's work out to them. The
// constructor puts each table in two places: the inherited list, which owns it and fixes the pass
// order, and byCategory_, a plain index for lookups. The per-tick methods walk the list through
// ForEachTable, while creation and lookup go through GetTable and do nothing or answer null when a
// category has no table.
KindCatalogClass::KindCatalogClass(PlayerClass* owner)
{
    struct Slot {
        int16_t category;
        ObjectKindTableClass* table;
    };
    const Slot slots[] = {
        {Category::Infantry, new InfantryKindTableClass(owner)},
        {Category::AirCraft, new AirCraftKindTableClass(owner)},
        {Category::Vehicle, new VehicleKindTableClass(owner)},
        {Category::Weapon, new WeaponKindTableClass},
        {Category::Building, new BuildingKindTableClass(owner)},
        {Category::SeaBuilding, new SeaBuildingKindTableClass(owner)},
        {Category::Ship, new ShipKindTableClass(owner)},
    };
    // The order of slots becomes the order of each pass. The index is written without a range
    // test, so a category added above must stay below kCategorySlots.
    for (const Slot& slot : slots) {
        Add(slot.category, slot.table);
        byCategory_[slot.category] = slot.table;
    }
}

template <class Visit> void KindCatalogClass::ForEachTable(bool skipWeapons, Visit visit) const
{
    Position pos = GetHeadPosition();
    while (pos) {
        int32_t category = 0;
        // GetNext moves pos on and fills in the category of the entry; the cast holds because the
        // constructor adds nothing but kind tables.
        auto* table = static_cast<ObjectKindTableClass*>(GetNext(pos, &category));
        if (!(skipWeapons && category == Category::Weapon)) {
            visit(table);
        }
    }
}

void KindCatalogClass::UpdateObjects()
{
    // Registration waits until the last table has updated, because UpdateAll can delete objects
    // and only the survivors may enter the cells and the strength sums.
    ForEachTable(false, [](ObjectKindTableClass* table) { table->UpdateAll(); });
    RegisterObjects();
}

void KindCatalogClass::RegisterObjects()
{
    ForEachTable(true, [](ObjectKindTableClass* table) { table->RegisterObjects(); });
}

void KindCatalogClass::AddInfluence()
{
    ForEachTable(true, [](ObjectKindTableClass* table) { table->AddInfluence(); });
}

void KindCatalogClass::RunBehaviours()
{
    ForEachTable(false, [](ObjectKindTableClass* table) { table->RunAll(); });
}

void KindCatalogClass::RevealAround()
{
    ForEachTable(true, [](ObjectKindTableClass* table) { table->RevealAround(); });
}

void KindCatalogClass::RevealAroundInPlanes()
{
    ForEachTable(true, [](ObjectKindTableClass* table) { table->RevealAroundInPlanes(); });
}

GameObjectClass* KindCatalogClass::CreateObject(uint32_t id, int16_t category, int16_t kind, int16_t action,
                                                int32_t x, int32_t y, uint32_t isLocal, PlayerClass* owner,
                                                int16_t column, uint8_t colour, uint8_t behaviour)
{
    ObjectKindTableClass* table = GetTable(category);
    return table ? table->CreateObject(id, category, kind, action, x, y, isLocal, owner, column, colour,
                                       behaviour)
                 : nullptr;
}

void KindCatalogClass::RestoreObject(uint32_t id, int16_t category, int16_t kind, int16_t action, int32_t x,
                                     int32_t y, uint32_t isLocal, PlayerClass* owner, int16_t column,
                                     uint8_t colour, uint8_t behaviour)
{
    if (ObjectKindTableClass* table = GetTable(category)) {
        table->RestoreObject(id, category, kind, action, x, y, isLocal, owner, column, colour, behaviour);
    }
}

ObjectKindTableClass* KindCatalogClass::GetTable(int16_t category) const
{
    // Categories 0 and 1 pass the range test but still answer null, because their slots are never
    // filled.
    return category >= 0 && category < kCategorySlots ? byCategory_[category] : nullptr;
}

ObjectKindClass* KindCatalogClass::GetKind(int16_t category, int16_t kind) const
{
    const ObjectKindTableClass* table = GetTable(category);
    return table ? table->GetKind(kind) : nullptr;
}

int KindCatalogClass::HasAvailabilityRow(int32_t missionNumber, int32_t sideCode)
{
    return theUnitArchitectureTable && theUnitArchitectureTable->GetRow(missionNumber, sideCode) ? 1 : 0;
}
