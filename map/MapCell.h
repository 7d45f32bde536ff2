// One cell of the map: the game objects registered in it (a list that does not own them),
// its footprint, curtain and visibility bytes, its 96 terrain flag bits and its tile.
#pragma once

#include "core/PtrList.h"
#include "data/FootprintGrid.h"

#include <cstdint>

// The curtain and visibility bytes of a cell fully uncovered and fully in sight.
constexpr uint8_t kCellUncovered = 19;

class MapCellClass : public PtrListClass {
public:
    MapCellClass() = default;
    // Empties the object list without deleting the objects.
    ~MapCellClass() { RemoveAll(); }

    // Footprint, curtain and visibility bytes 0, tile pair -1, terrain words 0, object list
    // emptied.
    void Clear();
    // Copies the terrain words, the tile pair and the footprint byte.
    void CopyFrom(const MapCellClass& other);

    // Word 0: bit 0 land, bit 1 water, bit 5 land laid over water (counts as land); word 1:
    // the number of structure footprints covering the cell; word 2: 12 under marked cells.
    // Bit n lies in word n / 32 at bit n mod 32.
    uint32_t terrainWords[kTerrainWordCount] = {};
    uint8_t footprintByte = 0;  // 11 under the case footprint of a live structure
    uint8_t curtainByte = 0;    // 0 dark, 19 uncovered, 1 to 18 edge shapes
    uint8_t visibilityByte = 0; // 19 seen this tick, 0 not, 1 to 18 edge shapes
    int16_t tileGroup = -1;     // -1 none
    int16_t tileVariant = -1;
};
