// The scenery kind: scenery objects from the map's records and their cells.
#include "kinds/SceneryKind.h"

#include "core/ObjectIdCounter.h"
#include "core/Vocabulary.h"
#include "data/SpriteIdTable.h"
#include "kinds/detail/MapObjectPlacement.h"
#include "map/MapGrid.h"
#include "objects/GameObject.h"

#include <algorithm>

SceneryKindClass* theSceneryKind = nullptr;

void SceneryKindClass::PlaceMapScenery()
{
    kinds::detail::ForMapRecordsOf(Category::Scenery, [this](const MapObjectRecordClass&,
                                                             const SpriteIdEntryClass& entry, PointClass at) {
        // The record's mission word means nothing to scenery.
        const uint32_t id = theObjectIdCounter ? static_cast<uint32_t>(theObjectIdCounter->GetNextId()) : 0;
        auto* object = new GameObjectClass(id, Category::Scenery, entry.kindId, this, 0, at.x, at.y, 1,
                                           nullptr, kNoOrder, LifeState::Alive, 0, static_cast<int16_t>(at.x),
                                           static_cast<int16_t>(at.y), 0);
        AddToList(object);
    });
    MarkAllCells();
}

void SceneryKindClass::MarkAllCells()
{
    ForEachObject([this](GameObjectClass* object) { MarkCells(object); });
}

void SceneryKindClass::MarkCells(GameObjectClass* object)
{
    if (!object || !theMapGrid) {
        return;
    }
    // A network or skirmish start marks all cells a second time; counting an object twice
    // would leave its cells counted after it is gone.
    if (std::find(markedIds_.begin(), markedIds_.end(), object->id) != markedIds_.end()) {
        return;
    }
    markedIds_.push_back(object->id);
    theMapGrid->WalkFootprint(object, [object](PointClass, MapCellClass& cell, const FootprintCellClass& f) {
        ++cell.terrainWords[1];
        if (f.terrainWords[0] == kFootprintOccupied) {
            cell.Add(object);
            cell.footprintByte = static_cast<uint8_t>(kFootprintOccupied);
        }
    });
}

void SceneryKindClass::UpdateAll()
{
    ObjectKindClass::UpdateAll();
}

void SceneryKindClass::RunAll()
{
    ObjectKindClass::RunAll();
}
