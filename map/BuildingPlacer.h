// Building placement for one map window: while the local player's controller is in the
// set-location state, tests the pending structure's footprint at the cursor cell cell by
// cell (the verdict of each cell is stored in the footprint for the preview) and, on the
// placing click, creates the building there and hands it to its kind.
#pragma once

#include "core/Point.h"

#include <cstdint>

class MapWindowClass;
class PlayerClass;
class SpriteIdEntryClass;

// Bases may stand anywhere the cells allow; every other structure needs an own building
// (or, for sea buildings, a sea building) near it.
constexpr int16_t kEarthBaseKind = 70;
constexpr int16_t kAlienBaseKind = 80;
constexpr int32_t kBuildingNearRadius = 16;
constexpr int32_t kSeaBuildingToBuildingRadius = 24;
constexpr int32_t kSeaBuildingToSeaRadius = 16;

class BuildingPlacerClass {
public:
    explicit BuildingPlacerClass(MapWindowClass* owner) : window(owner) {}
    ~BuildingPlacerClass() = default;

    // 0 unless the local controller is in state 5 with a pending item whose kind has a case
    // footprint; else TestFootprint of that footprint.
    int CanPlace();
    // 1 when the footprint may stand at the cursor cell; the verdict of every footprint cell
    // (1 placeable, 0 not) is written into the footprint.
    int TestFootprint(SpriteIdEntryClass* entry);
    // Creates the pending building at the cursor cell and hands it to its kind (callers test
    // CanPlace first). 0 when something it needs is missing (the controller, the item, the
    // kind's sprite-id entries, its kind object or data row): nothing is placed then.
    int PlaceBuilding();
    // The same for any player's controller with a pending item (state aside), at the given
    // cell: the local placement, and the replay of a peer's placement.
    static int PlaceBuildingFor(PlayerClass* player, int32_t column, int32_t row);
    // The position (in pixels) of a structure placed with its case footprint's top-left cell
    // at (column, row): the case entry's offsets lead to the picture's cell, the picture
    // entry's are in pixels.
    static PointClass GetPlacedPosition(const SpriteIdEntryClass* caseEntry, const SpriteIdEntryClass* entry,
                                        int32_t column, int32_t row);
    // (x + columns / 2, y + rows / 2).
    static PointClass GetFootprintCentre(const SpriteIdEntryClass* entry, int32_t x, int32_t y);
    static int CanPlaceAt(int32_t, int32_t, int32_t) { return 1; }

    MapWindowClass* window = nullptr;
};
