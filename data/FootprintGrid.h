// The footprint of a map-object kind: a small grid of cells, one per map cell that the
// kind's picture covers, each with the terrain words that the structure puts into (or
// takes out of) the map cells under it.
#pragma once

#include "core/ObjectBase.h"
#include "core/TwoLevelTable.h"

#include <cstdint>

// Terrain words of every map cell and footprint cell: 96 flag bits.
constexpr int32_t kTerrainWordCount = 3;

// Word 0 of a footprint cell: the cell registers the structure in the map cell under it
// (a case footprint: the map cell gets the footprint byte).
constexpr uint32_t kFootprintOccupied = 11;
// Word 1 of a footprint cell: the map cell's word 2 becomes 12 under it.
constexpr uint32_t kFootprintMarked = 12;

class FootprintCellClass : public ObjectBaseClass {
public:
    FootprintCellClass() = default;
    ~FootprintCellClass() override = default;

    // Tile pair -1, terrain words 0; the mark stays.
    void Reset();

    int32_t mark = 0; // the placement test's verdict for the cell: 1 placeable, 0 not
    uint32_t terrainWords[kTerrainWordCount] = {};
    int16_t tileGroup = -1;
    int16_t tileVariant = -1;
};

// Rows of the table are footprint columns (x), items are footprint rows (y).
class FootprintGridClass : public TwoLevelTableClass {
public:
    // Creates columns x rows empty cells; the pixel size is columns x cell width by rows x
    // cell height.
    FootprintGridClass(uint32_t columns, uint32_t rows, int32_t cellWidth, int32_t cellHeight);
    ~FootprintGridClass() = default;

    // For each of c columns, one new cell per row of r.
    void CreateCells(uint32_t c, uint32_t r);
    // Cell (x, y), or null when the grid has none there.
    FootprintCellClass* GetCell(int32_t x, int32_t y) const;

    // The counts a file may overwrite; the cells stay those made at construction.
    uint32_t columns = 0;
    uint32_t rows = 0;
    int32_t pixelWidth = 0;
    int32_t pixelHeight = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
};
