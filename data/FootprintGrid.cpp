// Footprint grids and their cells.
#include "data/FootprintGrid.h"

// Builds a two-level table filled with new cells, columns by rows, and looks a cell up by its x
// and y.
void FootprintCellClass::Reset()
{
    tileGroup = -1;
    tileVariant = -1;
    for (uint32_t& w : terrainWords) {
        w = 0;
    }
}

FootprintGridClass::FootprintGridClass(uint32_t columns, uint32_t rows, int32_t cellWidth, int32_t cellHeight)
    : columns(columns), rows(rows), cellWidth(cellWidth), cellHeight(cellHeight)
{
    CreateCells(columns, rows);
    pixelWidth = static_cast<int32_t>(columns) * cellWidth;
    pixelHeight = static_cast<int32_t>(rows) * cellHeight;
}

// x is the first key and y the second: 3 columns by 2 rows give rows 0 to 2 of the table, each
// with items 0 and 1. When r is 0 the columns are added without cells.
void FootprintGridClass::CreateCells(uint32_t c, uint32_t r)
{
    for (uint32_t x = 0; x < c; ++x) {
        AddRow(static_cast<int32_t>(x));
        for (uint32_t y = 0; y < r; ++y) {
            Put(static_cast<int32_t>(x), static_cast<int32_t>(y), new FootprintCellClass);
        }
    }
}

FootprintCellClass* FootprintGridClass::GetCell(int32_t x, int32_t y) const
{
    return static_cast<FootprintCellClass*>(Get(x, y));
}
