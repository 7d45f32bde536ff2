// The map grid: seat points, terrain bits, the per-tick pass with its footprint removal,
// tiles and the cell queries, each at the edges the map and its files can give.
#include "core/Globals.h"
#include "data/SpriteIdTable.h"
#include "map/MapGrid.h"
#include "map/TileSet.h"
#include "objects/GameObject.h"
#include "support/ScopedGlobal.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A grid of w x h cells made current as theMapGrid, land everywhere.
class GridFixture : public ::testing::Test {
protected:
    void MakeGrid(int32_t w, int32_t h)
    {
        grid_ = std::make_unique<MapGridClass>();
        grid_->width = w;
        grid_->height = h;
        grid_->AllocateCells();
        mapGrid_.Set(grid_.get());
    }
    // A game object of the category standing at the position; owned by the fixture.
    GameObjectClass* Object(int16_t category, int16_t kind, int32_t x = 0, int32_t y = 0,
                            SpriteSetClass* set = nullptr)
    {
        objects_.push_back(std::make_unique<GameObjectClass>(category, kind, set, x, y, 0, 0));
        return objects_.back().get();
    }
    MapCellClass& Cell(int32_t x, int32_t y) { return *grid_->GetCell(x, y); }

    test::CellSizeFixture cellSize_{24, 24};
    std::unique_ptr<MapGridClass> grid_;
    // Put back before the grid goes and after the objects have.
    test::ScopedGlobal<MapGridClass*> mapGrid_{theMapGrid};
    std::vector<std::unique_ptr<GameObjectClass>> objects_;
};

// ---- Construction -------------------------------------------------------------------------

TEST_F(GridFixture, SeatPointsComeFromTheCellSizeWhenTheCellsAreAllocated)
{
    struct Case {
        PointClass atConstruction;
        PointClass atAllocation;
        SeatPoint seats[kSeatCount];
    };
    // Peers that made their grid under different cell sizes agree once the tile set's size
    // is in force.
    const Case kCases[] = {
        {{24, 24}, {24, 24}, {{12, 12}, {3, 20}, {20, 20}, {20, 8}, {3, 8}}},
        {{24, 24}, {32, 32}, {{16, 16}, {3, 28}, {28, 28}, {28, 12}, {3, 12}}},
        {{32, 32}, {24, 24}, {{12, 12}, {3, 20}, {20, 20}, {20, 8}, {3, 8}}},
        {{24, 24}, {40, 30}, {{20, 15}, {3, 26}, {36, 26}, {36, 11}, {3, 11}}},
    };
    for (const Case& c : kCases) {
        theCellSize = c.atConstruction;
        MapGridClass grid;
        theCellSize = c.atAllocation;
        grid.width = 2;
        grid.height = 2;
        grid.AllocateCells();
        for (int32_t n = 0; n < kSeatCount; ++n) {
            EXPECT_EQ(grid.seatPoints[n].x, c.seats[n].x) << n;
            EXPECT_EQ(grid.seatPoints[n].y, c.seats[n].y) << n;
        }
    }
}

TEST_F(GridFixture, SeatPositionsAreTheCellCornerPlusTheSeatLessTheHotSpot)
{
    test::CatalogueFixture catalogue;
    catalogue.Put(2, 70, test::NewPlainSet(1, 1, 1, 4, 4, 10, 20)); // hot spot (10, 20)
    SpriteIdEntryClass soldier;
    soldier.category = 2;
    soldier.kindId = 70;
    // Without a map: the seats of the 24-pixel cell size; another seat number stands for 0.
    struct Seat {
        int32_t seat;
        PointClass at;
    };
    const Seat kSeats[] = {{0, {50, 64}}, {1, {41, 72}}, {2, {58, 72}}, {3, {58, 60}},
                           {4, {41, 60}}, {5, {50, 64}}, {-1, {50, 64}}};
    for (const Seat& s : kSeats) {
        EXPECT_EQ(MapGridClass::GetSeatPosition(soldier, 2, 3, s.seat), s.at) << s.seat;
    }
    // With a map, its own seat points: those of the 32-pixel cells it was allocated with
    // (seat 1 is (3, 28)), while the corner follows the cell size in effect.
    theCellSize = {32, 32};
    MakeGrid(1, 1);
    theCellSize = {24, 24};
    EXPECT_EQ(MapGridClass::GetSeatPosition(soldier, 2, 3, 1),
              (PointClass{2 * 24 + 3 - 10, 3 * 24 + 28 - 20}));
}

TEST_F(GridFixture, AllocationGivesClearedCellsAndZeroPlanes)
{
    MakeGrid(3, 2);
    for (int32_t x = 0; x < 3; ++x) {
        for (int32_t y = 0; y < 2; ++y) {
            const MapCellClass& c = Cell(x, y);
            EXPECT_EQ(c.tileGroup, -1);
            EXPECT_EQ(c.tileVariant, -1);
            EXPECT_EQ(c.terrainWords[0] | c.terrainWords[1] | c.terrainWords[2], 0u);
            EXPECT_EQ(c.HasItems(), 0);
            EXPECT_EQ(grid_->uncoveredPlane[x][y], 0);
            EXPECT_EQ(grid_->visiblePlane[x][y], 0);
        }
    }
    EXPECT_EQ(grid_->GetSizeInPixels(), (PointClass{72, 48}));
    // A second allocation replaces the first; a size below 1 leaves no cells at all.
    grid_->width = 0;
    grid_->height = 5;
    grid_->AllocateCells();
    EXPECT_EQ(grid_->width, 0);
    EXPECT_EQ(grid_->height, 0);
    EXPECT_EQ(grid_->GetCell(0, 0), nullptr);
    EXPECT_EQ(grid_->HasStructure(0, 0), 1);
    // A size changed without allocating never reaches past the cells that exist.
    grid_->width = 4;
    grid_->height = 4;
    EXPECT_EQ(grid_->GetCell(1, 1), nullptr);
    grid_->BeginFrame();
    grid_->RevealAll();
}

TEST_F(GridFixture, ClearCopyAndReset)
{
    MakeGrid(2, 2);
    MapCellClass& a = Cell(0, 0);
    a.terrainWords[0] = 3;
    a.terrainWords[2] = 12;
    a.tileGroup = 4;
    a.tileVariant = 5;
    a.footprintByte = 11;
    a.curtainByte = 19;
    a.visibilityByte = 19;
    a.AddTail(Object(4, 70));
    MapCellClass& b = Cell(1, 1);
    b.CopyFrom(a);
    EXPECT_EQ(b.terrainWords[0], 3u);
    EXPECT_EQ(b.terrainWords[2], 12u);
    EXPECT_EQ(b.tileGroup, 4);
    EXPECT_EQ(b.tileVariant, 5);
    EXPECT_EQ(b.footprintByte, 11);
    EXPECT_EQ(b.curtainByte, 0) << "the curtain is not copied";
    EXPECT_EQ(b.HasItems(), 0) << "nor the objects";
    grid_->ownedRecords = new MapObjectListClass;
    grid_->tileSet = new TileSetClass;
    grid_->Reset();
    EXPECT_EQ(grid_->ownedRecords, nullptr);
    EXPECT_EQ(grid_->tileSet, nullptr);
    EXPECT_EQ(a.HasItems(), 0);
    EXPECT_EQ(a.footprintByte, 0);
    EXPECT_EQ(a.curtainByte, 0);
    EXPECT_EQ(a.tileGroup, -1);
    EXPECT_EQ(a.terrainWords[0], 0u);
    EXPECT_EQ(grid_->GetCell(1, 1), &b) << "the cells stay";
}

// ---- Terrain bits ---------------------------------------------------------------------------

TEST_F(GridFixture, LandWaterAndTheBitFiveRule)
{
    MakeGrid(4, 1);
    struct Case {
        uint32_t word0;
        int land, landExact, water, vehicleEnters, shipEnters;
    };
    const Case kCases[] = {
        {0x01, 1, 1, 0, 1, 0}, // land
        {0x02, 0, 0, 1, 0, 1}, // water
        {0x20, 1, 0, 0, 1, 0}, // only bit 5: land laid over water counts as land
        {0x22, 1, 0, 1, 1, 1}, // a bridge deck over water
    };
    for (int32_t x = 0; x < 4; ++x) {
        Cell(x, 0).terrainWords[0] = kCases[x].word0;
    }
    const GameObjectClass* vehicle = Object(5, 570);
    const GameObjectClass* ship = Object(8, 970);
    for (int32_t x = 0; x < 4; ++x) {
        const Case& c = kCases[x];
        EXPECT_EQ(grid_->TestCellFlag(x, 0, 0), c.land) << x;
        EXPECT_EQ(grid_->TestCellFlagExact(x, 0, 0), c.landExact) << x;
        EXPECT_EQ(grid_->TestCellFlag(x, 0, 1), c.water) << x;
        EXPECT_EQ(grid_->CanEnterTerrain(vehicle, x, 0), c.vehicleEnters) << x;
        EXPECT_EQ(grid_->CanEnterTerrain(ship, x, 0), c.shipEnters) << x;
    }
    // Off the map every answer is no.
    const PointClass kOff[] = {{-1, 0}, {4, 0}, {0, -1}, {0, 1}};
    for (PointClass p : kOff) {
        EXPECT_EQ(grid_->TestCellFlag(p.x, p.y, 0), 0);
        EXPECT_EQ(grid_->TestCellFlagExact(p.x, p.y, 0), 0);
        EXPECT_EQ(grid_->CanEnterTerrain(vehicle, p.x, p.y), 0);
        EXPECT_EQ(grid_->HasObjects(p.x, p.y), 0);
        EXPECT_EQ(grid_->HasStructure(p.x, p.y), 1);
    }
}

TEST_F(GridFixture, SetCellFlagSetsWithOneAndClearsWithAnythingElse)
{
    MakeGrid(1, 1);
    struct Case {
        int32_t bit;
        int32_t on;
        uint32_t words[3];
    };
    // Applied one after the other.
    const Case kCases[] = {
        {0, 1, {0x1, 0, 0}},
        {5, 1, {0x21, 0, 0}},
        {40, 1, {0x21, 0x100, 0}},
        {95, 1, {0x21, 0x100, 0x80000000}},
        {0, 2, {0x20, 0x100, 0x80000000}},
        {40, 0, {0x20, 0, 0x80000000}},
        {95, -1, {0x20, 0, 0}},
        {96, 1, {0x20, 0, 0}},
        {-1, 1, {0x20, 0, 0}},
    };
    for (const Case& c : kCases) {
        grid_->SetCellFlag(0, 0, c.bit, c.on);
        for (int32_t w = 0; w < 3; ++w) {
            EXPECT_EQ(Cell(0, 0).terrainWords[w], c.words[w])
                << "bit " << c.bit << " on " << c.on << " word " << w;
        }
        EXPECT_EQ(grid_->TestCellFlagExact(0, 0, c.bit), c.on == 1 && c.bit >= 0 && c.bit < 96 ? 1 : 0);
    }
    grid_->SetCellFlag(1, 0, 0, 1); // off the map: ignored
    grid_->SetCellFlag(-1, 0, 0, 1);
}

// ---- The per-tick pass -------------------------------------------------------------------------

TEST_F(GridFixture, BeginFrameDropsUnitsKeepsStructuresAndResetsVisibility)
{
    MakeGrid(2, 1);
    // Categories 2 infantry, 3 aircraft, 5 vehicle, 8 ship leave; 4, 7, 9 alive and 6 stay.
    struct Kept {
        int16_t category;
        bool stays;
    };
    const Kept kObjects[] = {{2, false}, {4, true},  {3, false}, {6, true},  {5, false},
                             {7, true},  {8, false}, {9, true},  {24, true}, {0, true}};
    std::vector<GameObjectClass*> listed;
    for (const Kept& k : kObjects) {
        listed.push_back(Object(k.category, 1));
        Cell(0, 0).AddTail(listed.back());
        Cell(1, 0).AddTail(listed.back());
    }
    struct Case {
        int32_t lineOfSight;
        int32_t curtain;
        uint8_t visibility;
    };
    const Case kCases[] = {{1, 1, 0}, {1, 0, 19}, {0, 1, 19}, {0, 0, 19}};
    test::ScopedGlobal<int32_t> lineOfSight{theLineOfSight};
    for (const Case& c : kCases) {
        lineOfSight.Set(c.lineOfSight);
        grid_->curtainOn = c.curtain;
        Cell(0, 0).visibilityByte = 7;
        grid_->BeginFrame();
        EXPECT_EQ(Cell(0, 0).visibilityByte, c.visibility) << c.lineOfSight << "/" << c.curtain;
        EXPECT_EQ(Cell(1, 0).visibilityByte, c.visibility) << c.lineOfSight << "/" << c.curtain;
    }
    for (int32_t x = 0; x < 2; ++x) {
        std::vector<GameObjectClass*> expected;
        for (size_t i = 0; i < listed.size(); ++i) {
            if (kObjects[i].stays) {
                expected.push_back(listed[i]);
            }
        }
        std::vector<GameObjectClass*> actual;
        for (ObjectBaseClass* o : Cell(x, 0)) {
            actual.push_back(static_cast<GameObjectClass*>(o));
        }
        EXPECT_EQ(actual, expected) << "cell " << x << ": the order of the others is kept";
    }
}

// A power plant (kind 150): a 2 x 3 picture whose top row is roof (word 0 = 0), the lower
// rows register (11), cell (1, 2) is marked (word 1 = 12); its case footprint is the lower
// 2 x 2, offset (0, -1) back to the picture.
std::vector<std::vector<SpriteIdEntrySource>> PowerPlantIds()
{
    SpriteIdEntrySource normal = test::FootprintEntry("BuildingDb", "m_EarthPowerPlant", 2, 3);
    for (uint32_t x = 0; x < 2; ++x) {
        normal.cells[x * 3 + 0] = SpriteIdCell(0);
    }
    normal.cells[1 * 3 + 2] = SpriteIdCell(11, 12);
    SpriteIdEntrySource caseEntry = test::FootprintEntry("BuildingDb", "m_EarthPowerPlantCase", 2, 2);
    caseEntry.yOffset = -1;
    SpriteIdEntrySource tree = test::FootprintEntry("EnviornmentDb", "m_Tree1", 1, 2);
    tree.cells[0] = SpriteIdCell(0);
    tree.xOffset = 3;
    tree.yOffset = -2;
    return {{normal, tree}, {caseEntry}};
}

class FootprintFixture : public GridFixture {
protected:
    void SetUp() override
    {
        MakeGrid(5, 5);
        catalogue_.SetSpriteIds(PowerPlantIds());
    }
    // What the kinds do when a structure is placed: the counter, word 2, the object lists
    // and, under the case footprint, the footprint byte.
    void Place(GameObjectClass* building, PointClass origin)
    {
        const SpriteIdTableClass* t = theSpriteCatalog->spriteIdTable;
        for (int32_t j = 0; j < 2; ++j) {
            for (int32_t i = 0; i < 3; ++i) {
                if (MapCellClass* c = grid_->GetCell(origin.x + j, origin.y + i)) {
                    ++c->terrainWords[1];
                    if (t->IsMarkedCell(4, 150, j, i)) {
                        c->terrainWords[2] = 12;
                    }
                    if (t->IsOccupiedCell(4, 150, j, i)) {
                        c->AddTail(building);
                    }
                }
                if (MapCellClass* c = grid_->GetCell(origin.x + j, origin.y + 1 + i); c && i < 2) {
                    c->footprintByte = 11;
                }
            }
        }
    }
    // Word 1, word 2 and the footprint byte of every cell, column by column.
    std::vector<uint32_t> Snapshot()
    {
        std::vector<uint32_t> s;
        for (int32_t x = 0; x < 5; ++x) {
            for (int32_t y = 0; y < 5; ++y) {
                s.push_back(Cell(x, y).terrainWords[1] * 10000 + Cell(x, y).terrainWords[2] * 100 +
                            Cell(x, y).footprintByte);
            }
        }
        return s;
    }

    test::CatalogueFixture catalogue_;
};

TEST_F(FootprintFixture, ADeadBuildingLeavesWithItsFootprintOnce)
{
    GameObjectClass* plant = Object(4, 150, 1 * 24, 1 * 24);
    const std::vector<uint32_t> before = Snapshot();
    Place(plant, {1, 1});
    // A second structure already counted under (2, 2); (1, 3) had a counter that some
    // earlier removal already took to 0 (the walk must not go below it).
    Cell(2, 2).terrainWords[1] += 1;
    Cell(1, 3).terrainWords[1] = 0;
    plant->hitPoints = 0; // dead, though not yet in action 115
    grid_->BeginFrame();
    for (int32_t x = 0; x < 5; ++x) {
        for (int32_t y = 0; y < 5; ++y) {
            EXPECT_FALSE(Cell(x, y).Contains(plant)) << x << "," << y;
        }
    }
    std::vector<uint32_t> expected = before;
    expected[2 * 5 + 2] = 10000; // the other structure's count survives
    EXPECT_EQ(Snapshot(), expected);
}

TEST_F(FootprintFixture, ABuildingInAction115LeavesAndALiveOneStays)
{
    struct Case {
        int16_t action;
        int16_t hitPoints;
        bool leaves;
    };
    const Case kCases[] = {
        {kActionRemove, 50, true}, {0, 0, true}, {0, -3, true}, {0, 1, false}, {114, 1, false}};
    for (const Case& c : kCases) {
        MakeGrid(5, 5);
        GameObjectClass* plant = Object(4, 150, 24, 24);
        Place(plant, {1, 1});
        const std::vector<uint32_t> placed = Snapshot();
        plant->action = c.action;
        plant->hitPoints = c.hitPoints;
        grid_->BeginFrame();
        EXPECT_EQ(Cell(1, 2).Contains(plant), c.leaves ? 0 : 1) << c.action << "/" << c.hitPoints;
        if (!c.leaves) {
            EXPECT_EQ(Snapshot(), placed);
        } else {
            EXPECT_EQ(Cell(2, 3).terrainWords[2], 0u);
            EXPECT_EQ(Cell(1, 2).footprintByte, 0);
        }
    }
}

TEST_F(FootprintFixture, FootprintsAtTheEdgesAreClippedCellByCell)
{
    // Origins that put the footprint partly (or wholly) off each side of the 5 x 5 map.
    const PointClass kOrigins[] = {{-1, -1}, {4, 0}, {0, 3}, {4, 4}, {-2, 0}, {5, 5}, {-1, 2}};
    for (PointClass origin : kOrigins) {
        MakeGrid(5, 5);
        const std::vector<uint32_t> empty = Snapshot();
        GameObjectClass* plant = Object(4, 150, origin.x * 24, origin.y * 24);
        Place(plant, origin);
        // Where no registering cell lies on the map the building is listed nowhere, so the
        // removal is called here rather than reached through the per-tick pass.
        grid_->RemoveBuildingFootprint(plant);
        EXPECT_EQ(Snapshot(), empty) << origin.x << "," << origin.y;
        // Again: the counters stay at 0 and nothing off the map is read.
        grid_->RemoveBuildingFootprint(plant);
        EXPECT_EQ(Snapshot(), empty) << origin.x << "," << origin.y;
    }
}

TEST_F(FootprintFixture, SceneryLeavesWithItsFootprint)
{
    // The tree's picture sits 3 pixels right of and 2 above its cell corner: position
    // (2 x 24 + 3, 1 x 24 - 2) gives origin cell (2, 1); its second row registers.
    GameObjectClass* tree = Object(9, 1050, 2 * 24 + 3, 1 * 24 - 2);
    Cell(2, 1).terrainWords[1] = 1;
    Cell(2, 2).terrainWords[1] = 2;
    Cell(2, 2).footprintByte = 11;
    Cell(2, 2).AddTail(tree);
    tree->action = kActionRemove;
    grid_->BeginFrame();
    EXPECT_EQ(Cell(2, 1).terrainWords[1], 0u);
    EXPECT_EQ(Cell(2, 2).terrainWords[1], 1u);
    EXPECT_EQ(Cell(2, 2).footprintByte, 0);
    EXPECT_EQ(Cell(2, 2).HasItems(), 0);
    // Without an entry for its kind the walk does nothing.
    GameObjectClass* rock = Object(9, 1141, 0, 0);
    Cell(0, 0).terrainWords[1] = 1;
    grid_->RemoveSceneryFootprint(rock);
    EXPECT_EQ(Cell(0, 0).terrainWords[1], 1u);
}

TEST_F(FootprintFixture, MarkStructureCellMarksLiveStructuresAndAnswersOccupancy)
{
    GameObjectClass* plant = Object(4, 150, 24, 24); // origin (1, 1)
    struct Case {
        int32_t x, y;
        int16_t lifeState;
        int occupied;
        bool marks;
    };
    const Case kCases[] = {{1, 2, 2, 1, true},
                           {1, 2, 1, 1, false},
                           {0, 0, 2, 0, false},
                           {0, 1, 2, 1, false},
                           {5, 5, 2, 0, false}};
    for (const Case& c : kCases) {
        Cell(2, 3).terrainWords[2] = 0;
        plant->lifeState = c.lifeState;
        EXPECT_EQ(grid_->MarkStructureCell(plant, c.x, c.y), c.occupied) << c.x << "," << c.y;
        EXPECT_EQ(Cell(2, 3).terrainWords[2], c.marks ? 12u : 0u) << c.x << "," << c.y;
    }
}

// ---- Tiles and cell queries --------------------------------------------------------------------

TEST_F(GridFixture, TileImagesOnlyForTilesTheSetHas)
{
    MakeGrid(3, 3);
    EXPECT_EQ(grid_->GetTileImage(0, 0), nullptr) << "no tile set";
    grid_->tileSet = new TileSetClass;
    const int32_t counts[] = {2, 0, 1};
    grid_->tileSet->Allocate(3, counts);
    struct Case {
        int16_t group, variant;
        bool found;
    };
    const Case kCases[] = {{0, 0, true},   {0, 1, true},      {2, 0, true},  {-1, 0, false},
                           {0, -1, false}, {0, 2, false},     {1, 0, false}, {3, 0, false},
                           {-2, 0, false}, {32767, 0, false}, {2, 1, false}, {2, -5, false}};
    for (const Case& c : kCases) {
        Cell(1, 1).tileGroup = c.group;
        Cell(1, 1).tileVariant = c.variant;
        SurfaceImageClass* normal = grid_->GetTileImage(1, 1);
        SurfaceImageClass* fog = grid_->GetFogTileImage(1, 1);
        EXPECT_EQ(normal != nullptr, c.found) << c.group << "/" << c.variant;
        EXPECT_EQ(fog != nullptr, c.found) << c.group << "/" << c.variant;
        if (c.found) {
            EXPECT_EQ(normal, grid_->tileSet->GetImage(c.group, c.variant));
            EXPECT_EQ(fog, grid_->tileSet->GetDarkenedImage(c.group, c.variant));
            EXPECT_NE(normal, fog);
        }
    }
    EXPECT_EQ(grid_->GetTileImage(3, 0), nullptr);
    EXPECT_EQ(grid_->GetTileImage(-1, 0), nullptr);
}

TEST_F(GridFixture, ObjectAtPixelOnlyOnTheMap)
{
    MakeGrid(2, 2);
    test::CatalogueFixture catalogue;
    // Frames of 20 x 20 drawn from the position; one object is placed left of and above
    // the map so that its frame covers pixels off the map and cell (0, 0).
    SpriteSetClass* set = catalogue.Put(5, 570, test::NewPlainSet(1, 1, 1, 20, 20));
    GameObjectClass* outside = Object(5, 570, -10, -10, set);
    GameObjectClass* first = Object(5, 570, 26, 26, set);
    GameObjectClass* second = Object(5, 570, 24, 24, set);
    Cell(0, 0).AddTail(outside);
    Cell(1, 1).AddTail(first);
    Cell(1, 1).AddTail(second);
    struct Case {
        int32_t px, py;
        GameObjectClass* expected;
    };
    const Case kCases[] = {
        {5, 5, outside},   // inside its frame, in cell (0, 0)
        {-3, 5, nullptr},  // inside its frame, but left of the map
        {5, -3, nullptr},  // above the map
        {30, 30, first},   // both frames hold it: the first listed
        {25, 25, second},  // only the second's frame: right and bottom edges are outside
        {46, 46, nullptr}, // in cell (1, 1), no frame there
        {48, 10, nullptr}, // right of the map
        {10, 48, nullptr}, // below the map
        {-24, -24, nullptr},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(grid_->GetObjectAtPixel(c.px, c.py), c.expected) << c.px << "," << c.py;
    }
}

TEST_F(GridFixture, StructuresObjectsAndDarkness)
{
    MakeGrid(3, 1);
    Cell(0, 0).AddTail(Object(5, 570));
    Cell(1, 0).AddTail(Object(9, 1050));
    Cell(2, 0).AddTail(Object(6, 740));
    Cell(2, 0).AddTail(Object(7, 930));
    EXPECT_EQ(grid_->HasObjects(0, 0), 1);
    EXPECT_EQ(grid_->HasStructure(0, 0), 0);
    EXPECT_EQ(grid_->HasStructure(1, 0), 1);
    EXPECT_EQ(grid_->HasStructure(2, 0), 1);
    Cell(1, 0).curtainByte = 19;
    struct Case {
        int32_t centreX, centreY;
        int dark;
    };
    const Case kCases[] = {{5, 5, 1},   {30, 5, 0}, {50, 5, 1}, {72, 5, 1},
                           {30, 24, 1}, {-5, 5, 1}, {30, -1, 1}};
    GameObjectClass* probe = Object(2, 430);
    for (const Case& c : kCases) {
        probe->centreX = static_cast<int16_t>(c.centreX);
        probe->centreY = static_cast<int16_t>(c.centreY);
        EXPECT_EQ(grid_->IsCellDark(probe), c.dark) << c.centreX << "," << c.centreY;
    }
}

TEST_F(GridFixture, RevealAllAndClearPlanes)
{
    MakeGrid(2, 3);
    grid_->uncoveredPlane[1][2] = 19;
    grid_->visiblePlane[0][1] = 19;
    grid_->RevealAll();
    grid_->ClearPlanes();
    for (int32_t x = 0; x < 2; ++x) {
        for (int32_t y = 0; y < 3; ++y) {
            EXPECT_EQ(Cell(x, y).curtainByte, 19);
            EXPECT_EQ(Cell(x, y).visibilityByte, 19);
            EXPECT_EQ(grid_->uncoveredPlane[x][y], 0);
            EXPECT_EQ(grid_->visiblePlane[x][y], 0);
        }
    }
}

} // namespace
