// The influence map's grids and lists.
#include "players/InfluenceMap.h"

#include "map/MapGrid.h"
#include "players/Player.h"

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

int8_t AddInfluence(int8_t value, int32_t step)
{
    return static_cast<int8_t>(std::clamp(value + step, kInfluenceMin, kInfluenceMax));
}

namespace {

void CopyGrid(int8_t** to, int8_t* const* from, int32_t width, int32_t height)
{
    for (int32_t x = 0; x < width; ++x) {
        std::copy(from[x], from[x] + height, to[x]);
    }
}

// The point list `points` keeps `cell` unless a kept point lies within `circle` of it.
void AddThinned(PtrListClass* points, const InfluencePointClass* cell, int32_t circle)
{
    const int64_t limit = static_cast<int64_t>(circle) * circle;
    for (const ObjectBaseClass* item : *points) {
        const auto* kept = static_cast<const InfluencePointClass*>(item);
        const int64_t dx = kept->x - cell->x;
        const int64_t dy = kept->y - cell->y;
        if (dx * dx + dy * dy <= limit) {
            return;
        }
    }
    points->AddTail(new InfluencePointClass(cell->value, cell->x, cell->y));
}

} // namespace

int32_t InfluenceMapClass::Criteria() const
{
    return owner ? owner->aiRow.InfluenceCriteria : 0;
}

int32_t InfluenceMapClass::Times() const
{
    return owner ? owner->aiRow.InfluenceTimes : 0;
}

int32_t InfluenceMapClass::Circle() const
{
    return owner ? owner->aiRow.InfluenceCircle : 0;
}

int8_t InfluenceMapClass::FinalAt(int32_t x, int32_t y) const
{
    return x >= 0 && x < width && y >= 0 && y < height ? finalGrid[x][y] : 0;
}

int InfluenceMapClass::Step()
{
    switch (state) {
    case 0:
        if (passCounter >= Times()) {
            return 1;
        }
        state = 1;
        break;
    case 1:
        CopyGrid(nextGrid, currentGrid, width, height);
        state = 2;
        break;
    case 2:
        if (Spread()) {
            state = 3;
        }
        break;
    case 3:
        CopyGrid(currentGrid, nextGrid, width, height);
        ++passCounter;
        if (passCounter < Times()) {
            state = 0;
        } else {
            CopyGrid(finalGrid, currentGrid, width, height);
            state = 4;
        }
        break;
    case 4:
        BuildNegativePoints();
        state = 5;
        break;
    default:
        BuildPositivePoints();
        state = 0;
        break;
    }
    return 0;
}

void InfluenceMapClass::Clear()
{
    state = 0;
    waiting = 1;
    for (int32_t x = 0; x < width; ++x) {
        std::fill(currentGrid[x], currentGrid[x] + height, int8_t{0});
    }
    nextRow = 0;
    rowsPerSlice = 0;
    passCounter = 0;
    negativeCells->DeleteAll();
    positiveCells->DeleteAll();
    negativeOrder.Reset();
    positiveOrder.Reset();
}

int InfluenceMapClass::Spread()
{
    // The arrays bound the map: a map wider or higher than they are is read only where
    // they reach.
    const int32_t mapWidth = theMapGrid ? std::min(theMapGrid->width, width) : 0;
    const int32_t mapHeight = theMapGrid ? std::min(theMapGrid->height, height) : 0;
    const bool last = passCounter == Times() - 1;
    const int32_t criteria = Criteria();
    static constexpr int32_t kNeighbours[8][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1},
                                                  {0, 1},  {1, 1},   {1, 0},  {1, -1}};
    rowsPerSlice = kInfluenceRowsPerSlice;
    const int32_t end = std::min<int32_t>(nextRow + rowsPerSlice, mapHeight);
    for (int32_t y = nextRow; y < end; ++y) {
        for (int32_t x = 0; x < mapWidth; ++x) {
            int8_t value = nextGrid[x][y];
            for (const auto& n : kNeighbours) {
                const int32_t nx = x + n[0];
                const int32_t ny = y + n[1];
                if (nx < 0 || nx >= mapWidth || ny < 0 || ny >= mapHeight) {
                    continue;
                }
                const int8_t near = currentGrid[nx][ny];
                if (near > 0) {
                    value = AddInfluence(value, 1);
                } else if (near < 0) {
                    value = AddInfluence(value, -1);
                }
            }
            nextGrid[x][y] = value;
            if (!last) {
                continue;
            }
            if (-static_cast<int32_t>(value) >= criteria) {
                negativeOrder.InsertSorted(
                    new InfluencePointClass(value, static_cast<int16_t>(x), static_cast<int16_t>(y)), value);
            }
            if (value >= criteria) {
                positiveOrder.InsertAfterGreater(
                    new InfluencePointClass(value, static_cast<int16_t>(x), static_cast<int16_t>(y)), value);
            }
        }
    }
    nextRow = static_cast<int16_t>(end);
    if (end >= mapHeight) {
        nextRow = 0;
        return 1;
    }
    return 0;
}

void InfluenceMapClass::BuildNegativePoints()
{
    DeleteAll();
    for (const ObjectBaseClass* item : *negativeCells) {
        AddNegativePoint(static_cast<const InfluencePointClass*>(item));
    }
}

void InfluenceMapClass::BuildPositivePoints()
{
    positivePoints->DeleteAll();
    for (const ObjectBaseClass* item : *positiveCells) {
        AddPositivePoint(static_cast<const InfluencePointClass*>(item));
    }
}

void InfluenceMapClass::AddNegativePoint(const InfluencePointClass* cell)
{
    AddThinned(this, cell, Circle());
}

void InfluenceMapClass::AddPositivePoint(const InfluencePointClass* cell)
{
    AddThinned(positivePoints, cell, Circle());
}
