// The cell searches: the cell tests, a flood's order, ties, effort and limits, the sweeps'
// order on whole, clipped and off-map squares, the nearest ore and the pools.
#include "core/Globals.h"
#include "data/SpriteObject.h"
#include "map/CellSearch.h"
#include "map/MapGrid.h"
#include "map/PathFinder.h"
#include "map/Waypoint.h"
#include "objects/GameObject.h"
#include "objects/OreDepositList.h"
#include "objects/orders/AirCraftOrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "support/ScopedGlobal.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr PointClass kNone{-1, -1};

// A map of land cells made current, the searching unit and the units that stand in the way.
class SearchFixture : public ::testing::Test {
protected:
    void SetUp() override { MakeGrid(12, 10); }
    void TearDown() override
    {
        grid_.reset();
        objects_.clear();
        deposits_.DeleteAll();
    }
    void MakeGrid(int32_t w, int32_t h)
    {
        grid_ = std::make_unique<MapGridClass>();
        grid_->width = w;
        grid_->height = h;
        grid_->AllocateCells();
        for (int32_t x = 0; x < w; ++x) {
            for (int32_t y = 0; y < h; ++y) {
                grid_->SetCellFlag(x, y, 0, 1);
            }
        }
        mapGrid_.Set(grid_.get());
    }
    // An object of the category whose centre is the centre of cell (x, y); not registered.
    GameObjectClass* Unit(int16_t category, int16_t kind, int32_t x, int32_t y)
    {
        objects_.push_back(std::make_unique<GameObjectClass>(category, kind, nullptr, 0, 0, 0, 0));
        GameObjectClass* unit = objects_.back().get();
        unit->centreX = static_cast<int16_t>(x * 24 + 12);
        unit->centreY = static_cast<int16_t>(y * 24 + 12);
        return unit;
    }
    // A vehicle standing in the cell.
    void Occupy(int32_t x, int32_t y) { grid_->GetCell(x, y)->AddTail(Unit(5, 500, x, y)); }
    // Every cell but those given holds a standing vehicle.
    void OccupyAllBut(const std::vector<PointClass>& free)
    {
        for (int32_t x = 0; x < grid_->width; ++x) {
            for (int32_t y = 0; y < grid_->height; ++y) {
                bool isFree = false;
                for (const PointClass& f : free) {
                    isFree = isFree || (f.x == x && f.y == y);
                }
                if (!isFree) {
                    Occupy(x, y);
                }
            }
        }
    }
    void Reserve(int32_t x, int32_t y) { processor_.destinationMarks.AddTail(new WaypointClass(x, y, 3)); }
    // An ore deposit whose centre lies in the cell.
    void AddDeposit(int32_t x, int32_t y)
    {
        auto* deposit = new SpriteObjectClass(static_cast<SpriteSetClass*>(nullptr), 0, 0);
        deposit->centreX = static_cast<int16_t>(x * 24 + 5);
        deposit->centreY = static_cast<int16_t>(y * 24 + 19);
        deposits_.AddTail(deposit);
    }

    test::CellSizeFixture cellSize_{24, 24};
    CellSearchClass search_;
    AirCraftOrderProcessorClass processor_;
    OreDepositListClass deposits_;
    std::unique_ptr<MapGridClass> grid_;
    std::vector<std::unique_ptr<GameObjectClass>> objects_;
    test::ScopedGlobal<MapGridClass*> mapGrid_{theMapGrid};
    test::ScopedGlobal<AirCraftOrderProcessorClass*> processorGlobal_{theAirCraftOrderProcessor, &processor_};
    test::ScopedGlobal<OreDepositListClass*> depositsGlobal_{theOreDepositList, &deposits_};
};

// ---- Construction and cell tests -----------------------------------------------------------

TEST_F(SearchFixture, ANewSearchHasItsPoolsAndHeads)
{
    CellSearchClass search;
    EXPECT_EQ(search.GetCount(), 2048);
    EXPECT_EQ(search.freeCells->GetCount(), 1024);
    ASSERT_NE(search.openHead, nullptr);
    ASSERT_NE(search.closedHead, nullptr);
    EXPECT_EQ(search.effort, 0);
}

TEST_F(SearchFixture, PassableByCategory)
{
    // Cell (1, 1) water, (2, 1) a building, (3, 1) bit 5 land, (4, 1) nothing at all.
    grid_->SetCellFlag(1, 1, 0, 0);
    grid_->SetCellFlag(1, 1, 1, 1);
    grid_->GetCell(2, 1)->AddTail(Unit(4, 200, 2, 1));
    grid_->SetCellFlag(3, 1, 0, 0);
    grid_->SetCellFlag(3, 1, 5, 1);
    grid_->SetCellFlag(4, 1, 0, 0);
    struct Case {
        const char* name;
        int16_t category;
        int16_t kind;
        int land, water, building, bridge, bare, offMap;
    };
    const Case kCases[] = {
        {"infantry", 2, 100, 1, 0, 0, 1, 0, 0},
        {"vehicle", 5, 500, 1, 0, 0, 1, 0, 0},
        {"aircraft that lands", 3, 20, 1, 0, 0, 1, 0, 0},
        {"aircraft always in the air", 3, 35, 1, 1, 1, 1, 1, 0},
        {"ship", 8, 900, 0, 1, 0, 0, 0, 0},
        {"sea building", 7, 930, 0, 1, 0, 0, 0, 0},
        {"building: land alone", 4, 200, 1, 0, 1, 1, 0, 0},
    };
    for (const Case& c : kCases) {
        const GameObjectClass* o = Unit(c.category, c.kind, 0, 0);
        EXPECT_EQ(search_.IsPassableFor(o, 0, 0), c.land) << c.name;
        EXPECT_EQ(search_.IsPassableFor(o, 1, 1), c.water) << c.name;
        EXPECT_EQ(search_.IsPassableFor(o, 2, 1), c.building) << c.name;
        EXPECT_EQ(search_.IsPassableFor(o, 3, 1), c.bridge) << c.name;
        EXPECT_EQ(search_.IsPassableFor(o, 4, 1), c.bare) << c.name;
        EXPECT_EQ(search_.IsPassableFor(o, -1, 0), c.offMap) << c.name;
    }
}

TEST_F(SearchFixture, ReservedAndEmptyCells)
{
    Reserve(3, 4);
    const GameObjectClass* o = Unit(3, 20, 0, 0);
    EXPECT_EQ(search_.IsNotReserved(o, 3, 4), 0);
    EXPECT_EQ(search_.IsNotReserved(o, 4, 3), 1);
    theAirCraftOrderProcessor = nullptr;
    EXPECT_EQ(search_.IsNotReserved(o, 3, 4), 1) << "no processor, no marks";

    grid_->SetCellFlag(5, 5, 0, 0);
    grid_->SetCellFlag(5, 5, 1, 1);
    grid_->GetCell(6, 6)->AddTail(Unit(6, 750, 6, 6)); // even a shot in flight
    EXPECT_EQ(search_.IsEmptyCellForCategory(5, 0, 0), 1);
    EXPECT_EQ(search_.IsEmptyCellForCategory(5, 5, 5), 0);
    EXPECT_EQ(search_.IsEmptyCellForCategory(8, 5, 5), 1);
    EXPECT_EQ(search_.IsEmptyCellForCategory(7, 0, 0), 0);
    EXPECT_EQ(search_.IsEmptyCellForCategory(5, 6, 6), 0);
    EXPECT_EQ(search_.IsEmptyCellForCategory(5, 12, 0), 0);
}

TEST_F(SearchFixture, SquaresAreClippedToTheMap)
{
    struct Case {
        const char* name;
        PointClass topLeft, bottomRight;
        bool on;
        PointClass clippedTopLeft, clippedBottomRight;
    };
    // The map is 12 x 10.
    const Case kCases[] = {
        {"inside", {2, 3}, {6, 7}, true, {2, 3}, {6, 7}},
        {"over the top-left corner", {-2, -3}, {1, 1}, true, {0, 0}, {1, 1}},
        {"over the bottom-right corner", {10, 8}, {14, 12}, true, {10, 8}, {11, 9}},
        {"around the whole map", {-5, -5}, {50, 50}, true, {0, 0}, {11, 9}},
        {"left of it", {-5, 2}, {-1, 4}, false, {}, {}},
        {"right of it", {12, 2}, {14, 4}, false, {}, {}},
        {"above it", {2, -5}, {4, -1}, false, {}, {}},
        {"below it", {2, 10}, {4, 12}, false, {}, {}},
    };
    for (const Case& c : kCases) {
        PointClass topLeft = c.topLeft;
        PointClass bottomRight = c.bottomRight;
        EXPECT_EQ(GameRuleClass::ClipCellRect(&topLeft, &bottomRight), c.on) << c.name;
        if (c.on) {
            EXPECT_EQ(topLeft, c.clippedTopLeft) << c.name;
            EXPECT_EQ(bottomRight, c.clippedBottomRight) << c.name;
        }
    }
}

// ---- Floods --------------------------------------------------------------------------------

TEST_F(SearchFixture, AStartThatPassesIsTakenWithoutEffort)
{
    GameObjectClass* tank = Unit(5, 500, 4, 4);
    EXPECT_EQ(search_.FloodFreeCell(tank, 4, 4), (PointClass{4, 4}));
    EXPECT_EQ(search_.effort, 0);
    EXPECT_EQ(search_.closedHead->next, nullptr) << "nothing was expanded";
    EXPECT_EQ(search_.preferredDirection, -1);
}

TEST_F(SearchFixture, TheLastOfferedOfEqualCostComesFirst)
{
    // The start is taken; its eight neighbours are free. A new node goes before older ones
    // of equal cost, so the flood takes the neighbour offered last: direction p + 5 (7 in
    // table order).
    struct Case {
        int16_t direction;
        PointClass expected;
    };
    const Case kCases[] = {
        {-1, {6, 4}}, // 7: (1, -1)
        {0, {6, 6}},  // 6, 7, 0, 1, 2, 3, 4, 5: (1, 1)
        {1, {6, 5}},  // ... 6: (1, 0)
        {3, {5, 4}},  // ... 0: (0, -1)
        {6, {4, 6}},  // ... 3: (-1, 1)
        {7, {5, 6}},  // ... 4: (0, 1)
    };
    Occupy(5, 5);
    GameObjectClass* tank = Unit(5, 500, 5, 5);
    for (const Case& c : kCases) {
        EXPECT_EQ(search_.FloodFreeCellDirected(tank, 5, 5, 256, c.direction), c.expected) << c.direction;
        EXPECT_EQ(search_.preferredDirection, c.direction);
        // Eight directions, plus per offer the open nodes before it and the closed start:
        // 8 + (0 + 1 + ... + 7) + 8.
        EXPECT_EQ(search_.effort, 44) << c.direction;
    }
}

TEST_F(SearchFixture, AFloodStopsOnceItsEffortExceedsTheLimit)
{
    // Nothing near (5, 5) is free; (5, 2) is, three steps up.
    OccupyAllBut({{5, 2}});
    GameObjectClass* tank = Unit(5, 500, 5, 5);
    struct Case {
        int16_t limit;
        PointClass expected;
        bool oneExpansion;
    };
    const Case kCases[] = {
        {0, kNone, true},
        {43, kNone, true},
        {44, kNone, false}, // 44 does not exceed 44: the flood goes on
        {32000, {5, 2}, false},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(search_.FloodFreeCellLimited(tank, 5, 5, c.limit), c.expected) << c.limit;
        if (c.oneExpansion) {
            EXPECT_EQ(search_.effort, 44) << c.limit;
        } else {
            EXPECT_GT(search_.effort, 44) << c.limit;
        }
    }
    // The plain free-cell flood has its own limit of 256.
    EXPECT_EQ(search_.FloodFreeCell(tank, 5, 5), kNone);
    EXPECT_GT(search_.effort, 256);
    EXPECT_LT(search_.effort, 256 + 400);
}

TEST_F(SearchFixture, NeighboursMustPassTheNeighbourTest)
{
    // A ring of water around (5, 5): a land unit finds nothing, however large the limit.
    for (int32_t x = 3; x <= 7; ++x) {
        for (int32_t y = 3; y <= 7; ++y) {
            if (x == 3 || x == 7 || y == 3 || y == 7) {
                grid_->SetCellFlag(x, y, 0, 0);
            }
        }
    }
    OccupyAllBut({{2, 2}});
    GameObjectClass* tank = Unit(5, 500, 5, 5);
    EXPECT_EQ(search_.FloodFreeCellLimited(tank, 5, 5, 32000), kNone);
    EXPECT_EQ(search_.openHead->next, nullptr) << "the enclosed cells are used up";
    // The aircraft that never land fly over it.
    GameObjectClass* zeppelin = Unit(3, 35, 5, 5);
    EXPECT_EQ(search_.FloodFreeCellLimited(zeppelin, 5, 5, 32000), (PointClass{2, 2}));
}

TEST_F(SearchFixture, ReservedCellsAreNeitherTakenNorCrossed)
{
    GameObjectClass* cobra = Unit(3, 20, 5, 5);
    Reserve(5, 5);
    // Of the neighbours the last offered, (6, 4), is reserved as well: the one before it.
    Reserve(6, 4);
    EXPECT_EQ(search_.FloodFreeCellUnreserved(cobra, 5, 5, 400, -1), (PointClass{6, 5}));
    EXPECT_EQ(search_.FloodPassableUnreserved(cobra, 5, 5, 400, -1), (PointClass{6, 5}));
    // Without the marks the start itself.
    processor_.destinationMarks.DeleteAll();
    EXPECT_EQ(search_.FloodFreeCellUnreserved(cobra, 5, 5, 400, -1), (PointClass{5, 5}));
    // A unit standing there: free of units fails, passable alone does not.
    Occupy(5, 5);
    EXPECT_EQ(search_.FloodPassableUnreserved(cobra, 5, 5, 400, -1), (PointClass{5, 5}));
    EXPECT_EQ(search_.FloodFreeCellUnreserved(cobra, 5, 5, 400, -1), (PointClass{6, 4}));
}

TEST_F(SearchFixture, ACellBeyondMayLieOffTheMap)
{
    // From the top-left corner, at least 3 cells away, crossing anything: the neighbour
    // offered last at each step heads up and right, off the map.
    GameObjectClass* cobra = Unit(3, 20, 0, 0);
    const PointClass found = search_.FloodCellBeyond(cobra, 0, 0, 32000, -1, 3);
    EXPECT_GE(found.x * found.x + found.y * found.y, 9);
    EXPECT_FALSE(grid_->IsInside(found.x, found.y)) << found.x << ", " << found.y;
    // The start cell is taken only when it is far enough, passable, free and unreserved.
    EXPECT_EQ(search_.FloodCellBeyond(cobra, 0, 0, 2000, -1, 0), (PointClass{0, 0}));
    EXPECT_EQ(search_.effort, 0);
    Occupy(0, 0);
    EXPECT_NE(search_.FloodCellBeyond(cobra, 0, 0, 2000, -1, 0), (PointClass{0, 0}));
    // A reserved cell is never offered.
    Reserve(1, -1);
    const PointClass other = search_.FloodCellBeyond(cobra, 0, 0, 2000, -1, 1);
    EXPECT_NE(other, (PointClass{1, -1}));
}

// Marks walling in a start cell on the map's edge, some of them off the map: the flood that
// crosses anything finds nothing, and with one mark left out exactly that cell. Each flood
// sees the list as it stands then, not as the last flood saw it.
TEST_F(SearchFixture, MarksOnAndOffTheMapWallInACellBeyond)
{
    for (const PointClass start :
         {PointClass{11, 9}, PointClass{0, 0}, PointClass{11, 0}, PointClass{0, 9}}) {
        GameObjectClass* cobra = Unit(3, 20, start.x, start.y);
        std::vector<PointClass> walls;
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                if (dx || dy) {
                    walls.push_back(PointClass{start.x + dx, start.y + dy});
                }
            }
        }
        for (const PointClass& w : walls) {
            Reserve(w.x, w.y);
        }
        EXPECT_EQ(search_.FloodCellBeyond(cobra, static_cast<int16_t>(start.x), static_cast<int16_t>(start.y),
                                          2000, -1, 1),
                  kNone)
            << start.x << ", " << start.y;
        for (const PointClass& open : walls) {
            processor_.destinationMarks.DeleteAll();
            for (const PointClass& w : walls) {
                if (w != open) {
                    Reserve(w.x, w.y);
                }
            }
            // A second mark on a wall changes nothing.
            Reserve(walls.front() != open ? walls.front().x : walls.back().x,
                    walls.front() != open ? walls.front().y : walls.back().y);
            EXPECT_EQ(search_.FloodCellBeyond(cobra, static_cast<int16_t>(start.x),
                                              static_cast<int16_t>(start.y), 2000, -1, 1),
                      open)
                << "from " << start.x << ", " << start.y << " open " << open.x << ", " << open.y;
        }
        processor_.destinationMarks.DeleteAll();
    }
}

TEST_F(SearchFixture, AFreeCellAtDistance)
{
    GameObjectClass* tank = Unit(5, 500, 5, 5);
    // Squared distance at least 2: the diagonal offered last, (6, 4).
    EXPECT_EQ(search_.FloodFreeCellAtDistance(tank, 5, 5, 2), (PointClass{6, 4}));
    // At least 4 needs the second ring, but expanding the first one uses up the limit of
    // 256 (44 for the start, over 100 for each cell of the ring) before any cell of the
    // second comes to the front.
    EXPECT_EQ(search_.FloodFreeCellAtDistance(tank, 5, 5, 4), kNone);
    EXPECT_GT(search_.effort, 256);
    EXPECT_EQ(search_.FloodFreeCellAtDistance(tank, 5, 5, 0), (PointClass{5, 5}));
}

TEST_F(SearchFixture, CostsCountStepsFromTheStart)
{
    MakeGrid(6, 5);
    OccupyAllBut({{5, 4}});
    GameObjectClass* tank = Unit(5, 500, 0, 0);
    EXPECT_EQ(search_.FloodFreeCellLimited(tank, 0, 0, 32000), (PointClass{5, 4}));
    // Eight directions at one unit each: five steps, and one more on every parent link.
    const PathNodeClass* found = search_.openHead->next;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->cost, 5);
    int32_t links = 0;
    for (const PathNodeClass* node = found; node->parent; node = node->parent) {
        EXPECT_EQ(node->cost, node->parent->cost + 1);
        ++links;
    }
    EXPECT_EQ(links, 5);
}

TEST_F(SearchFixture, AClosedNodeReachedMoreCheaplyPassesItOn)
{
    // Closed (3, 3) at cost 5 with child (4, 4) at 6, whose child (5, 5) is at 7. Offered
    // from a node of cost 1, (3, 3) drops to 2 and its descendants follow: two pushes and
    // two pops, besides the two list nodes visited in the closed list to find it.
    PathNodeClass* chain[3];
    for (int32_t i = 0; i < 3; ++i) {
        chain[i] = search_.GetNode();
        chain[i]->x = static_cast<int16_t>(3 + i);
        chain[i]->y = static_cast<int16_t>(3 + i);
        chain[i]->cost = static_cast<int16_t>(5 + i);
        if (i > 0) {
            chain[i]->parent = chain[i - 1];
            chain[i - 1]->children[0] = chain[i];
        }
    }
    PathNodeClass* from = search_.GetNode();
    from->cost = 1;
    search_.closedHead->next = from;
    from->next = chain[0];
    chain[0]->next = chain[1];
    chain[1]->next = chain[2];
    search_.effort = 0;
    search_.AddSuccessor(from, 3, 3);
    EXPECT_EQ(chain[0]->cost, 2);
    EXPECT_EQ(chain[0]->parent, from);
    EXPECT_EQ(chain[1]->cost, 3);
    EXPECT_EQ(chain[2]->cost, 4);
    EXPECT_EQ(from->children[0], chain[0]);
    EXPECT_EQ(search_.effort, 2 + 4);
    EXPECT_TRUE(search_.IsStackEmpty());
    search_.Reset();
    EXPECT_EQ(search_.GetCount(), 2048);
}

// ---- Sweeps --------------------------------------------------------------------------------

// The starting cells of a sweep's floods, in order, as the quarters walk them.
std::vector<PointClass> SweepOrder(PointClass centre, int32_t r, int32_t w, int32_t h)
{
    const int32_t left = std::max(centre.x - r, 0);
    const int32_t top = std::max(centre.y - r, 0);
    const int32_t right = std::min(centre.x + r, w - 1);
    const int32_t bottom = std::min(centre.y + r, h - 1);
    std::vector<PointClass> order{centre};
    for (int32_t x = centre.x; x <= right; ++x) {
        for (int32_t y = centre.y; y <= bottom; ++y) {
            order.push_back({x, y});
        }
    }
    for (int32_t x = centre.x - 1; x >= left; --x) {
        for (int32_t y = centre.y; y <= bottom; ++y) {
            order.push_back({x, y});
        }
    }
    for (int32_t x = centre.x - 1; x >= left; --x) {
        for (int32_t y = centre.y - 1; y >= top; --y) {
            order.push_back({x, y});
        }
    }
    for (int32_t x = centre.x; x <= right; ++x) {
        for (int32_t y = centre.y - 1; y >= top; --y) {
            order.push_back({x, y});
        }
    }
    return order;
}

TEST_F(SearchFixture, SweepsVisitTheSquareInTheirOrder)
{
    struct Case {
        const char* name;
        PointClass centre;
        int16_t r;
    };
    const Case kCases[] = {
        {"inside the map", {5, 5}, 2},
        {"clipped at the top-left corner", {1, 0}, 2},
        {"clipped at the bottom-right corner", {11, 8}, 3},
        {"centred off the map", {-1, 3}, 2},
        {"centred below the map", {4, 11}, 3},
    };
    for (const Case& c : kCases) {
        // With effort limit 0 each flood takes only its starting cell, so the sweep answers
        // the first free cell in its order: freeing two cells in turn shows every pair.
        std::vector<PointClass> onMap;
        for (const PointClass& p : SweepOrder(c.centre, c.r, 12, 10)) {
            if (grid_->IsInside(p.x, p.y)) {
                onMap.push_back(p);
            }
        }
        ASSERT_GE(onMap.size(), 2u) << c.name;
        for (size_t i = 0; i + 1 < onMap.size(); ++i) {
            MakeGrid(12, 10);
            OccupyAllBut({onMap[i + 1], onMap[i]});
            EXPECT_EQ(search_.FindEmptyCellForCategory(5, static_cast<int16_t>(c.centre.x),
                                                       static_cast<int16_t>(c.centre.y), 0, c.r),
                      onMap[i])
                << c.name << ", position " << i;
        }
        // Nothing free: none.
        MakeGrid(12, 10);
        OccupyAllBut({});
        EXPECT_EQ(search_.FindEmptyCellForCategory(5, static_cast<int16_t>(c.centre.x),
                                                   static_cast<int16_t>(c.centre.y), 0, c.r),
                  kNone)
            << c.name;
    }
}

TEST_F(SearchFixture, ASquareOffTheMapFindsNothing)
{
    GameObjectClass* tank = Unit(5, 500, 0, 0);
    const PointClass kCentres[] = {{-3, 4}, {14, 4}, {4, -3}, {4, 12}};
    for (const PointClass& c : kCentres) {
        EXPECT_EQ(search_.FindFreeCell(tank, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), 2), kNone)
            << c.x << ", " << c.y;
    }
}

TEST_F(SearchFixture, AnOffMapCentreReachesTheMapThroughItsNeighbours)
{
    // From (-1, 3) the neighbours on the map are offered as 5 (0, 4), 6 (0, 3), 7 (0, 2):
    // the last one first.
    EXPECT_EQ(search_.FindEmptyCellForCategory(5, -1, 3, 100, 2), (PointClass{0, 2}));
}

TEST_F(SearchFixture, EverySweepFloodsWithItsOwnTest)
{
    GameObjectClass* tank = Unit(5, 500, 5, 5);
    Occupy(5, 5);
    EXPECT_EQ(search_.FindFreeCell(tank, 5, 5, 2), (PointClass{6, 4}));
    EXPECT_EQ(search_.FindFreeCellLimited(tank, 5, 5, 256, 2), (PointClass{6, 4}));
    EXPECT_EQ(search_.FindFreeCellDirected(tank, 5, 5, 256, 0, 2), (PointClass{6, 6}));
    EXPECT_EQ(search_.FindFreeCellAtDistance(tank, 5, 5, 2, 2), (PointClass{6, 4}));
    Reserve(6, 4);
    EXPECT_EQ(search_.FindUnreservedCell(tank, 5, 5, 256, -1, 2), (PointClass{6, 5}));
    EXPECT_EQ(search_.FindEmptyCellForCategory(5, 5, 5, 256, 2), (PointClass{6, 4}));
}

// ---- Nearest ore ---------------------------------------------------------------------------

TEST_F(SearchFixture, NearestOre)
{
    struct Case {
        const char* name;
        std::vector<PointClass> deposits;
        std::vector<PointClass> marked;
        std::vector<PointClass> occupied;
        PointClass from;
        PointClass expected;
    };
    // The map is 12 x 10: its diagonal is 15 whole cells.
    const Case kCases[] = {
        {"no deposits", {}, {}, {}, {0, 0}, kNone},
        {"the nearer one", {{8, 8}, {2, 1}}, {}, {}, {0, 0}, {2, 1}},
        // sqrt(10) and 3 are both 3 whole cells: the first in the list wins.
        {"equal whole distances", {{3, 1}, {3, 0}}, {}, {}, {0, 0}, {3, 1}},
        {"marked", {{2, 1}, {8, 8}}, {{2, 1}}, {}, {0, 0}, {8, 8}},
        {"taken", {{2, 1}, {8, 8}}, {}, {{2, 1}}, {0, 0}, {8, 8}},
        {"none it may stand in", {{2, 1}}, {}, {{2, 1}}, {0, 0}, kNone},
        // From (-1, -1) the cell (11, 8) lies exactly 15 away: never chosen.
        {"at the diagonal distance", {{11, 8}}, {}, {}, {-1, -1}, kNone},
        {"just inside the diagonal", {{11, 7}}, {}, {}, {-1, -1}, {11, 7}},
    };
    for (const Case& c : kCases) {
        MakeGrid(12, 10);
        deposits_.DeleteAll();
        for (const PointClass& d : c.deposits) {
            AddDeposit(d.x, d.y);
        }
        for (const PointClass& o : c.occupied) {
            Occupy(o.x, o.y);
        }
        GameObjectClass* harvester = Unit(5, 610, 0, 0);
        for (const PointClass& m : c.marked) {
            harvester->slots->AddTail(new WaypointClass(m.x, m.y, 3));
        }
        EXPECT_EQ(search_.FindNearestOreCell(harvester, static_cast<int16_t>(c.from.x),
                                             static_cast<int16_t>(c.from.y)),
                  c.expected)
            << c.name;
    }
    theOreDepositList = nullptr;
    EXPECT_EQ(search_.FindNearestOreCell(Unit(5, 610, 0, 0), 0, 0), kNone) << "no list";
}

// ---- Pools ---------------------------------------------------------------------------------

TEST_F(SearchFixture, NodesGoBackToThePoolAtTheNextFlood)
{
    OccupyAllBut({});
    GameObjectClass* tank = Unit(5, 500, 5, 5);
    search_.FloodFreeCellLimited(tank, 5, 5, 32000);
    const int32_t free = search_.GetCount();
    EXPECT_LT(free, 2048 - 100) << "the flood's nodes stay in its lists";
    search_.FloodFreeCell(tank, 5, 5);
    EXPECT_GT(search_.GetCount(), free);
    search_.Clear();
    EXPECT_EQ(search_.GetCount(), 2048);
    EXPECT_EQ(search_.NodesCreated(), 2048);
    // Floods take what they need from the pool and give it back: it does not grow.
    GameObjectClass* cobra = Unit(3, 20, 0, 0);
    EXPECT_EQ(search_.FloodCellBeyond(cobra, 5, 5, 32000, -1, 1000), kNone);
    search_.Reset();
    EXPECT_EQ(search_.NodesCreated(), 2048);
}

} // namespace
