// The influence map's grids and lists.
#include "players/InfluenceMap.h"

#include <algorithm>

namespace {

int8_t** NewGrid(int32_t width, int32_t height)
{
    auto** grid = new int8_t*[static_cast<size_t>(width)];
    for (int32_t x = 0; x < width; ++x) {
        grid[x] = new int8_t[static_cast<size_t>(height)]();
    }
    return grid;
}

void DeleteGrid(int8_t** grid, int32_t width)
{
    for (int32_t x = 0; x < width; ++x) {
        delete[] grid[x];
    }
    delete[] grid;
}

} // namespace

InfluenceMapClass::InfluenceMapClass(PlayerClass* newOwner, int32_t newWidth, int32_t newHeight)
    : negativeCells(new PtrListClass), positiveCells(new PtrListClass), positivePoints(new PtrListClass),
      width(std::max(newWidth, 0)), height(std::max(newHeight, 0)), owner(newOwner)
{
    finalGrid = NewGrid(width, height);
    currentGrid = NewGrid(width, height);
    nextGrid = NewGrid(width, height);
}

InfluenceMapClass::~InfluenceMapClass()
{
    delete negativeCells;
    delete positiveCells;
    delete positivePoints;
    DeleteGrid(finalGrid, width);
    DeleteGrid(currentGrid, width);
    DeleteGrid(nextGrid, width);
}
