// The influence map's grids and lists.
#include "players/InfluenceMap.h"

#include "core/BlockCache.h"
#include "map/MapGrid.h"
#include "players/Player.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Each column is an allocation of its own, reached through an array of `width` pointers, which is
// why cells are addressed [x][y]. The empty parentheses zero the values. DeleteGrid must get the
// same width, or columns would leak or stray pointers be freed.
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

using PointCache = BlockCacheClass<sizeof(InfluencePointClass)>;

} // namespace

// Only blocks of exactly this class's size come from the cache, so a larger derived class falls
// through to the global heap. The delete below makes the same size test, which returns each block
// to the place it came from.
void* InfluencePointClass::operator new(std::size_t size)
{
    return size == sizeof(InfluencePointClass) ? PointCache::Take() : ::operator new(size);
}

void InfluencePointClass::operator delete(void* block, std::size_t size)
{
    if (size == sizeof(InfluencePointClass)) {
        PointCache::Give(block);
    } else {
        ::operator delete(block);
    }
}

// Negative sizes become 0 and give empty grids. The two order indexes bind to the strong-cell
// lists, so those lists must stay declared before them in the class.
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

// The sum is formed in 32 bits and clamped before it is narrowed: 127 + 1 gives 127, where plain
// 8-bit arithmetic would wrap to -128.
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

// The kept points of one thinning, bucketed in squares of the circle's size, so that a cell
// asks only the nine squares around its own whether a kept point lies within the circle:
// the walk over every kept point answers the same, as only whether one exists counts.
// Points off the grid's cells (none come from the spread) wait in a list of their own
// that every question walks.
class KeptPoints {
public:
    // A square's side is the circle's radius, at least 1, so two points within the circle lie at
    // most one square apart on each axis. With circle 5 and width 64 there are 64 / 5 + 1 = 13
    // columns, and x = 63 falls in the last, 12. The sizes are computed from side_, so the members
    // must keep their declaration order.
    KeptPoints(int32_t circle, int32_t width, int32_t height)
        : limit_(static_cast<int64_t>(circle) * circle),
          side_(static_cast<int32_t>(std::clamp<int64_t>(std::llabs(circle), 1, int64_t{1} << 20))),
          columns_(std::max(width, 1) / side_ + 1), rows_(std::max(height, 1) / side_ + 1), width_(width),
          height_(height), squares_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_))
    {
    }

    // 1 when a kept point lies within the circle of (x, y).
    bool Near(int32_t x, int32_t y) const
    {
        for (const Cell& kept : outside_) {
            if (Within(kept, x, y)) {
                return true;
            }
        }
        // A cell off the grid has no valid square: with side 5, x = -1 would divide to column 0.
        // Such a question therefore walks every square.
        if (!OnGrid(x, y)) {
            for (const std::vector<Cell>& square : squares_) {
                for (const Cell& kept : square) {
                    if (Within(kept, x, y)) {
                        return true;
                    }
                }
            }
            return false;
        }
        const int32_t column = x / side_;
        const int32_t row = y / side_;
        // The bounds cut the three by three block off at the grid's edge, where a neighbour square
        // does not exist.
        for (int32_t c = std::max(column - 1, 0); c <= std::min(column + 1, columns_ - 1); ++c) {
            for (int32_t r = std::max(row - 1, 0); r <= std::min(row + 1, rows_ - 1); ++r) {
                for (const Cell& kept : squares_[static_cast<size_t>(c) * rows_ + r]) {
                    if (Within(kept, x, y)) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Uses the same OnGrid test as Near, so a point is filed where a later question will look for
    // it.
    void Add(int32_t x, int32_t y)
    {
        if (OnGrid(x, y)) {
            squares_[static_cast<size_t>(x / side_) * rows_ + y / side_].push_back({x, y});
        } else {
            outside_.push_back({x, y});
        }
    }

private:
    struct Cell {
        int32_t x;
        int32_t y;
    };

    bool OnGrid(int32_t x, int32_t y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    // The limit itself counts as within. For circle 5 an offset of (3, 4) gives 25 and is within,
    // while (4, 4) gives 32 and is not. Circle 0 rejects only a repeat of the same cell.
    bool Within(const Cell& kept, int32_t x, int32_t y) const
    {
        const int64_t dx = kept.x - x;
        const int64_t dy = kept.y - y;
        return dx * dx + dy * dy <= limit_;
    }

    int64_t limit_;
    int32_t side_;
    int32_t columns_;
    int32_t rows_;
    int32_t width_;
    int32_t height_;
    std::vector<std::vector<Cell>> squares_; // [column * rows_ + row]
    std::vector<Cell> outside_;
};

// The point list `points`, emptied first, gets a copy of every cell of `cells` in turn
// unless a point already kept lies within `circle` of it.
void Thin(const PtrListClass& cells, PtrListClass* points, int32_t circle, int32_t width, int32_t height)
{
    // The points of the previous cycle are deleted here, so a pointer to one must not be held
    // across this step.
    points->DeleteAll();
    KeptPoints kept(circle, width, height);
    // The walk is greedy: an early cell blocks the later ones around it, so the order of `cells`
    // decides which points survive.
    for (const ObjectBaseClass* item : cells) {
        const auto* cell = static_cast<const InfluencePointClass*>(item);
        if (!kept.Near(cell->x, cell->y)) {
            kept.Add(cell->x, cell->y);
            // A copy is needed because both lists delete their own elements, and Clear empties the
            // strong cells while the points live on.
            points->AddTail(new InfluencePointClass(cell->value, cell->x, cell->y));
        }
    }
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

// Each call does the work of one state, and state 2 repeats until Spread has covered the map. With
// one pass over a map 64 rows high, the calls are one each for states 0 and 1, seven slices, and
// one each for states 3, 4 and 5; the thirteenth call returns 1. It goes on returning 1 until
// Clear resets the pass counter.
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
        // The pass reads one grid and writes the other. Spreading in place would let values
        // written in this pass feed the cells visited after them.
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
        // Raised only after the pass is over, because Spread compares the counter with Times() - 1
        // to recognise the last pass.
        ++passCounter;
        if (passCounter < Times()) {
            state = 0;
        } else {
            // The final grid is written nowhere else after construction, so FinalAt never shows a
            // half-finished cycle.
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
    // The next grid needs no zeroing, since state 1 overwrites it from the current one.
    for (int32_t x = 0; x < width; ++x) {
        std::fill(currentGrid[x], currentGrid[x] + height, int8_t{0});
    }
    nextRow = 0;
    rowsPerSlice = 0;
    passCounter = 0;
    negativeCells->DeleteAll();
    positiveCells->DeleteAll();
    // The indexes remember places in the lists just emptied, so they have to be reset together
    // with them.
    negativeOrder.Reset();
    positiveOrder.Reset();
}

int InfluenceMapClass::Spread()
{
    // The arrays bound the map: a map wider or higher than they are is read only where
    // they reach.
    const int32_t mapWidth = theMapGrid ? std::min(theMapGrid->width, width) : 0;
    // Without a map both sizes are 0, and the first slice already reports the pass as complete.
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
            const bool inside = x > 0 && x < mapWidth - 1 && y > 0 && y < mapHeight - 1;
            // From -120 to 119, eight steps of one end at -128 or 127 at the furthest. The
            // `inside` test also makes all eight neighbour reads valid without bounds checks.
            if (inside && value >= kInfluenceMin + 8 && value <= kInfluenceMax - 8) {
                // Eight steps cannot reach either end, so their order does not matter.
                int32_t sum = value;
                for (const auto& n : kNeighbours) {
                    const int8_t near = currentGrid[x + n[0]][y + n[1]];
                    sum += (near > 0) - (near < 0);
                }
                value = static_cast<int8_t>(sum);
            } else {
                // Here each step is clamped, so the neighbours' order shows in the result: from
                // 127, +1 then -1 gives 126, but -1 then +1 gives 127. Reordering kNeighbours
                // would change such cells.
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
            }
            nextGrid[x][y] = value;
            if (!last) {
                continue;
            }
            // Negated in 32 bits, because 128 does not fit the 8-bit type when the value is -128.
            if (-static_cast<int32_t>(value) >= criteria) {
                negativeOrder.InsertSorted(
                    new InfluencePointClass(value, static_cast<int16_t>(x), static_cast<int16_t>(y)), value);
            }
            // Not an else: with a criterion of 0 or less, one cell can enter both lists.
            if (value >= criteria) {
                positiveOrder.InsertAfterGreater(
                    new InfluencePointClass(value, static_cast<int16_t>(x), static_cast<int16_t>(y)), value);
            }
        }
    }
    nextRow = static_cast<int16_t>(end);
    if (end >= mapHeight) {
        // Rewound so that the next pass starts again at the top row.
        nextRow = 0;
        return 1;
    }
    return 0;
}

void InfluenceMapClass::BuildNegativePoints()
{
    // The target is the map object itself, whose base list holds the negative points; the positive
    // ones have a separate list.
    Thin(*negativeCells, this, Circle(), width, height);
}

void InfluenceMapClass::BuildPositivePoints()
{
    Thin(*positiveCells, positivePoints, Circle(), width, height);
}
