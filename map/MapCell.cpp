// Map cells.
#include "map/MapCell.h"

// Puts a cell back to its empty state or takes over another cell's terrain and tile; a copy leaves
// the target's object list, curtain and visibility alone.
void MapCellClass::Clear()
{
    footprintByte = 0;
    curtainByte = 0;
    visibilityByte = 0;
    tileGroup = -1;
    tileVariant = -1;
    for (uint32_t& w : terrainWords) {
        w = 0;
    }
    RemoveAll();
}

void MapCellClass::CopyFrom(const MapCellClass& other)
{
    for (int32_t i = 0; i < kTerrainWordCount; ++i) {
        terrainWords[i] = other.terrainWords[i];
    }
    tileGroup = other.tileGroup;
    tileVariant = other.tileVariant;
    footprintByte = other.footprintByte;
}
