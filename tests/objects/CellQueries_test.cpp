// The rules object's cells, map edges, paths and area searches on small drawn maps.
#include "map/MapWorld.h"
#include "objects/rules/GameRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::MapWorld;

// One string is one map row, so the first index is y and the second x: Land(64, 40) gives 40
// strings of 64 characters. Neither size may be negative, as the casts would turn it into a huge
// length.
std::vector<std::string> Land(int32_t width, int32_t height)
{
    return std::vector<std::string>(static_cast<size_t>(height),
                                    std::string(static_cast<size_t>(width), '.'));
}

TEST(CellQueries, ClampingClippingAndTheBorder)
{
    MapWorld world(Land(64, 64));
    struct Clamp {
        PointClass cell, expected;
    };
    // Each axis is clamped by itself to 0 to 63, so {-9, 99} moves on both and lands in the corner
    // {0, 63}, while {12, 34} passes through unchanged.
    const Clamp kClamps[] = {{{-3, 5}, {0, 5}},  {{70, 5}, {63, 5}},  {{5, -1}, {5, 0}},
                             {{5, 64}, {5, 63}}, {{-9, 99}, {0, 63}}, {{12, 34}, {12, 34}}};
    for (const Clamp& c : kClamps) {
        EXPECT_EQ(GameRuleClass::ClampCell(c.cell), c.expected) << c.cell.x << "," << c.cell.y;
    }
    // The corners are passed by pointer because the clipping edits them in place. Only the corner
    // that sticks out moves; the one already on the map keeps its value.
    PointClass p0{-3, -3};
    PointClass p1{2, 2};
    EXPECT_EQ(GameRuleClass::ClipCellRect(&p0, &p1), 1);
    EXPECT_EQ(p0, (PointClass{0, 0}));
    EXPECT_EQ(p1, (PointClass{2, 2}));
    // Off the map: 0, and both corners stay as they were.
    p0 = {-3, -3};
    // Rows 0 to 5 of this rectangle do overlap the map, but columns -3 to -1 do not: missing on
    // one axis is enough for a 0.
    p1 = {-1, 5};
    EXPECT_EQ(GameRuleClass::ClipCellRect(&p0, &p1), 0);
    EXPECT_EQ(p0, (PointClass{-3, -3}));
    EXPECT_EQ(p1, (PointClass{-1, 5}));
    EXPECT_EQ(GameRuleClass::IsCellOnMap(63, 0), 1);
    EXPECT_EQ(GameRuleClass::IsCellOnMap(64, 0), 0);
    // The outermost ring of cells counts as border. On 64 cells the inside therefore runs from 1
    // to 62, and 0 and 63 fail on either axis even though they are on the map.
    EXPECT_EQ(GameRuleClass::IsCellInsideBorder(1, 62), 1);
    EXPECT_EQ(GameRuleClass::IsCellInsideBorder(0, 5), 0);
    EXPECT_EQ(GameRuleClass::IsCellInsideBorder(5, 63), 0);
}

// On a map 64 cells wide and 40 high with cells of 24 pixels: columns 0 to 31 lie in the
// left half, rows 0 to 19 in the top half.
TEST(CellQueries, MapExitAndEdgePoints)
{
    MapWorld world(Land(64, 40));
    struct Case {
        PointClass pixel, exit, edge;
    };
    // Only the quadrant of the pixel matters, and the answer is always a corner. The exit lies one
    // cell beyond the map, at -24 or (size + 1) x 24: 65 x 24 = 1560 and 41 x 24 = 984. The edge
    // point lies at 24 or (size - 1) x 24: 63 x 24 = 1512 and 39 x 24 = 936. The third case is the
    // last pixel of the top left quadrant, (767, 479).
    const Case kCases[] = {
        {{31 * 24, 0}, {-24, -24}, {24, 24}},
        {{32 * 24, 0}, {65 * 24, -24}, {63 * 24, 24}},
        {{31 * 24 + 23, 19 * 24 + 23}, {-24, -24}, {24, 24}},
        {{0, 20 * 24}, {-24, 41 * 24}, {24, 39 * 24}},
        {{63 * 24, 39 * 24}, {1560, 984}, {1512, 936}},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(GameRuleClass::GetMapExitPoint(c.pixel.x, c.pixel.y), c.exit)
            << c.pixel.x << "," << c.pixel.y;
        EXPECT_EQ(GameRuleClass::GetNearMapEdgePoint(c.pixel.x, c.pixel.y), c.edge)
            << c.pixel.x << "," << c.pixel.y;
    }
}

TEST(CellQueries, CellsOfTheObject)
{
    MapWorld world(Land(6, 6));
    GameObjectClass* o = world.NewObject(5, 570, 2 * 24 + 12, 3 * 24 + 12);
    EXPECT_EQ(GameRuleClass::IsInCell(o, 2, 3), 1);
    EXPECT_EQ(GameRuleClass::IsInCell(o, 3, 2), 0);
    EXPECT_EQ(GameRuleClass::IsAtCellCentre(o), 1);
    // One pixel off is enough to lose the centre, which has no tolerance, while 61 / 24 is still
    // column 2.
    o->centreX = 2 * 24 + 13;
    EXPECT_EQ(GameRuleClass::IsAtCellCentre(o), 0);
    EXPECT_EQ(GameRuleClass::IsInCell(o, 2, 3), 1);
}

TEST(CellQueries, PathCellsAndPoints)
{
    MapWorld world(Land(6, 6));
    GameObjectClass* o = world.NewObject(5, 570, 12, 12);
    EXPECT_EQ(GameRuleClass::GetPathCell(o, 0), (PointClass{-1, -1})) << "no path";
    // A path cell is packed as y x 120 + x, whatever the width of the map: 245 = 2 x 120 + 5 is
    // cell (5, 2) and 121 is cell (1, 1), although this map is only 6 cells wide.
    o->cellPath = new uint16_t[3]{245, 3, 121};
    o->cellPathLength = 3;
    EXPECT_EQ(GameRuleClass::GetPathCell(o, 0), (PointClass{5, 2}));
    EXPECT_EQ(GameRuleClass::GetPathCellCentre(o, 0), (PointClass{5 * 24 + 12, 2 * 24 + 12}));
    EXPECT_EQ(GameRuleClass::GetPathCell(o, 2), (PointClass{1, 1}));
    EXPECT_EQ(GameRuleClass::GetPathCell(o, 3), (PointClass{-1, -1}));
    EXPECT_EQ(GameRuleClass::GetPathCell(o, -1), (PointClass{-1, -1}));
    // The marker {-1, -1} comes through as it is. Converting it like a real cell would give (-12,
    // -12), which a caller testing for -1 would take for a point.
    EXPECT_EQ(GameRuleClass::GetPathCellCentre(o, 3), (PointClass{-1, -1}));

    // Five points, the walk at index 2: offsets 0 to 2 exist, 3 and 5 do not.
    o->pathX = new int32_t[5]{10, 20, 30, 40, 50};
    o->pathY = new int32_t[5]{1, 2, 3, 4, 5};
    o->pathPoints = 5;
    o->pathIndex = 2;
    // The offset counts from pathIndex and not from the start of the arrays: 2 + 0 reads entry 2,
    // the point (30, 3), and 2 + 2 reads the last one. The two arrays run in parallel, so both
    // need pathPoints entries.
    EXPECT_EQ(GameRuleClass::GetPathPoint(o, 0), (PointClass{30, 3}));
    EXPECT_EQ(GameRuleClass::GetPathPoint(o, 2), (PointClass{50, 5}));
    EXPECT_EQ(GameRuleClass::GetPathPoint(o, 3), (PointClass{-1, -1}));
    EXPECT_EQ(GameRuleClass::GetPathPoint(o, 5), (PointClass{-1, -1}));
}

TEST(CellQueries, UnitsSwappingCellsHeadOn)
{
    MapWorld world(Land(6, 6));
    GameObjectClass* a = world.Place(5, 570, {1, 1});
    GameObjectClass* b = world.Place(5, 570, {2, 1});
    MapWorld::WalkTo(a, {1, 1}, {2, 1});
    MapWorld::WalkTo(b, {2, 1}, {1, 1});
    EXPECT_EQ(GameRuleClass::AreSwappingCells(a, b), 1);
    EXPECT_EQ(GameRuleClass::AreSwappingCells(b, a), 1);
    // The new walk replaces the old one. Both units still move, but b no longer heads for the cell
    // of a, so being neighbours on the move is not enough.
    MapWorld::WalkTo(b, {2, 1}, {3, 1});
    EXPECT_EQ(GameRuleClass::AreSwappingCells(a, b), 0) << "b walks away";
    GameObjectClass* standing = world.Place(5, 570, {2, 2});
    EXPECT_EQ(GameRuleClass::AreSwappingCells(a, standing), 0) << "no path";
}

TEST(CellQueries, AStopNeedsTheTerrainAndACellFreeOfStructuresAndVehicles)
{
    MapWorld world({"....~", "....~"});
    struct Case {
        const char* name;
        int16_t category;
        PointClass cell;
        int16_t blockerCategory; // 0: none
        int16_t moverLife;
        int expected;
    };
    // The life belongs to the mover, not to the blocker. A mover of life 1 may stop on a building
    // of category 4, but the same life does not help it against category 7.
    const Case kCases[] = {
        {"empty land", 2, {1, 0}, 0, 2, 1},
        {"water for a soldier", 2, {4, 0}, 0, 2, 0},
        {"a building", 2, {1, 0}, 4, 2, 0},
        {"a building, arriving", 2, {1, 0}, 4, 1, 1},
        {"a sea building", 2, {1, 0}, 7, 1, 0},
        {"a vehicle", 2, {1, 0}, 5, 2, 0},
        {"a soldier does not mind soldiers", 2, {1, 0}, 2, 2, 1},
    };
    for (const Case& c : kCases) {
        GameObjectClass* o = world.Place(c.category, 430, c.cell, c.moverLife);
        GameObjectClass* other = c.blockerCategory ? world.Place(c.blockerCategory, 1, c.cell) : nullptr;
        EXPECT_EQ(GameRuleClass::IsCellFreeToStop(o), c.expected) << c.name;
        // The cases share one map and nearly all use cell (1, 0). Without emptying it, the blocker
        // of one case would decide the next.
        world.Grid().GetCell(c.cell.x, c.cell.y)->RemoveAll();
        (void)other;
    }
}

// ---- Area searches ---------------------------------------------------------------------------

TEST(CellQueries, HostilesByPriorityAndNear)
{
    MapWorld world(Land(12, 12));
    GameObjectClass* asker = world.Place(5, 570, {5, 5});
    // A hostile vehicle next to the asker, a hostile soldier at the square's far corner,
    // a friendly soldier in between.
    GameObjectClass* vehicle = world.Place(5, 670, {6, 5});
    vehicle->owner = world.Player(1);
    GameObjectClass* soldier = world.Place(2, 450, {8, 8});
    soldier->owner = world.Player(1);
    world.Place(2, 430, {5, 6});
    const int16_t infantryFirst[] = {2, 5};
    const int16_t vehiclesFirst[] = {5, 2};
    // The order of the categories beats distance: the soldier three cells away wins over the
    // vehicle next to the asker. The radius is inclusive, so 3 covers cells 2 to 8 and 2 covers
    // cells 3 to 7.
    EXPECT_EQ(GameRuleClass::FindHostileByPriority(asker, 2, infantryFirst, 3), soldier);
    EXPECT_EQ(GameRuleClass::FindHostileByPriority(asker, 2, vehiclesFirst, 3), vehicle);
    EXPECT_EQ(GameRuleClass::FindHostileByPriority(asker, 2, infantryFirst, 2), vehicle)
        << "the soldier is out";
    // Categories left out of the list are never a fallback: the vehicle and the soldier are both
    // in range, and the answer is still null.
    const int16_t aircraftOnly[] = {3};
    EXPECT_EQ(GameRuleClass::FindHostileByPriority(asker, 1, aircraftOnly, 3), nullptr);
    EXPECT_EQ(GameRuleClass::FindHostileNear(asker, 3), vehicle) << "row 5 comes before row 8";
    // Allies are no hostiles.
    world.Player(0)->AddAlly(world.Player(1));
    EXPECT_EQ(GameRuleClass::FindHostileNear(asker, 3), nullptr);
    EXPECT_EQ(GameRuleClass::FindHostileByPriority(asker, 2, infantryFirst, 3), nullptr);

    // An object listed in a cell only because its frame reaches into it: found near, but not
    // by priority, which counts an object in the cell of its centre only. (The second map is
    // theMapGrid from here on.)
    MapWorld other(Land(12, 12));
    GameObjectClass* me = other.Place(5, 570, {5, 5});
    GameObjectClass* overlap = other.NewObject(2, 450, 9 * 24 + 12, 9 * 24 + 12);
    overlap->owner = other.Player(1);
    // The centre lies in cell (9, 9), four cells away, while the listing is in (7, 7), the corner
    // of the square of radius 2. Only the listing is within reach.
    other.List(overlap, {7, 7});
    EXPECT_EQ(GameRuleClass::FindHostileNear(me, 2), overlap);
    EXPECT_EQ(GameRuleClass::FindHostileByPriority(me, 2, infantryFirst, 2), nullptr);
}

TEST(CellQueries, OwnBuildingsAndMonumentsNear)
{
    MapWorld world(Land(30, 30));
    GameObjectClass* unit = world.Place(5, 570, {10, 10});
    GameObjectClass* enemyBase = world.Place(4, 80, {12, 10});
    enemyBase->owner = world.Player(1);
    // The enemy base is two cells away and well within the radius, so the 0 comes from its owner
    // alone.
    EXPECT_EQ(GameRuleClass::HasOwnBuildingNear(unit, 3), 0);
    // Three cells away on both axes, this building is found with radius 3 and missed with 2. Its
    // category is 7, so the search is not limited to category 4.
    world.Place(7, 930, {13, 13});
    EXPECT_EQ(GameRuleClass::HasOwnBuildingNear(unit, 3), 1);
    EXPECT_EQ(GameRuleClass::HasOwnBuildingNear(unit, 2), 0);
    // 150 pixels: centre (252, 252) reaches cells 4 to 16.
    world.Place(9, 1130, {16, 4});
    // The reach is a square, not a circle: 252 + 150 = 402 falls in column 16 and 252 - 150 = 102
    // in row 4, so the corner cell counts although its centre is about 204 pixels away.
    EXPECT_EQ(GameRuleClass::IsMonumentNear(unit), 1);
    MapWorld far(Land(30, 30));
    GameObjectClass* lonely = far.Place(5, 570, {10, 10});
    far.Place(9, 1130, {17, 10});
    // The first object is one column beyond the reach. This one is well inside it and of the same
    // category, so its kind, 1131, is what keeps it from counting.
    far.Place(9, 1131, {12, 10});
    EXPECT_EQ(GameRuleClass::IsMonumentNear(lonely), 0);
}

TEST(CellQueries, SquaresAgainstStartAreas)
{
    MapWorld world(Land(64, 64));
    PlayerClass* p = world.Player(1);
    GameObjectClass* o = world.Place(5, 570, {10, 10});
    EXPECT_EQ(GameRuleClass::IsNearPlayerArea(10, 10, p, 5), 0) << "no home";
    p->startTopLeft = {20, 8};
    p->startBottomRight = {30, 14};
    // The square runs from cell - r up to, but not including, cell + r, unlike the inclusive
    // radius of the hostile searches. For cell 10, r 10 covers columns 0 to 19 and misses the area
    // starting at 20; r 11 covers column 20 and meets it.
    struct Case {
        PointClass cell;
        int32_t r;
        int expected;
    };
    // The right and bottom edges do not belong to the rectangles.
    const Case kCases[] = {
        {{10, 10}, 9, 0},                      // the square ends at column 19
        {{10, 10}, 10, 0},                     // column 20 is the square's excluded right edge
        {{10, 10}, 11, 1}, {{25, 10}, 0, 0},   // a square of radius 0 meets nothing
        {{25, 10}, 1, 1},  {{35, 10}, 5, 0},   // the rectangle's right edge 30 is excluded
        {{35, 10}, 6, 1},  {{25, 40}, 26, 0},  // the rectangle's bottom edge 14 is excluded
        {{25, 40}, 27, 1}, {{-50, 10}, 65, 0}, // clamped to column 0 .. 15
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(GameRuleClass::IsNearPlayerArea(c.cell.x, c.cell.y, p, c.r), c.expected)
            << c.cell.x << "," << c.cell.y << " r " << c.r;
    }
    // The object stands in cell (10, 10), so this must agree with the table's row for that cell
    // and radius 11.
    EXPECT_EQ(GameRuleClass::IsNearAreaOf(o, p, 11), 1);
    EXPECT_EQ(GameRuleClass::IsNearOwnArea(o, 11), 0) << "its owner has no home";
    // Only the owner changes between the two checks: the area is looked up through the object's
    // current owner, not fixed when the object is placed.
    o->owner = p;
    EXPECT_EQ(GameRuleClass::IsNearOwnArea(o, 11), 1);
}

} // namespace
