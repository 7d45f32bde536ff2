// The scenery: the trees, rocks, pyramids, monuments and the like that a map places on its
// cells (category 9, rows of the [Enviornment] table). They belong to no player; all of a
// game's scenery objects are the instances of the one scenery kind, which keeps every
// operation of the root kind and adds how the objects are made from the map and how they
// occupy its cells.
#pragma once

#include "kinds/ObjectKind.h"

#include <cstdint>
#include <vector>

class SceneryKindClass : public ObjectKindClass {
public:
    SceneryKindClass() = default;
    ~SceneryKindClass() override = default;

    // One scenery object for every owned record of the map whose sprite-id entry is of
    // category 9, in record order, at the entry's pixel position for the record's cell;
    // then MarkAllCells.
    void PlaceMapScenery();
    // MarkCells for every scenery object, in list order.
    void MarkAllCells();
    // Every footprint cell on the map raises its structure counter; a cell of code 11 lists
    // the object (once) and gets footprint byte 11. An object is marked once: a second call
    // for it changes nothing, so the structure counters fall back to 0 when it dies.
    void MarkCells(GameObjectClass* object);

    // The root's passes.
    void UpdateAll() override;
    void RunAll() override;

private:
    // The ids of the objects whose cells are marked, in marking order.
    std::vector<uint32_t> markedIds_;
};

// The one scenery kind; made by the game core, made anew at every reset of the game world.
extern SceneryKindClass* theSceneryKind;
