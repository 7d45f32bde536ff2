// Building placement: the footprint marks (terrain, ore, units, footprint bytes, the far
// corner, the radii, the base exemption, the map edge), the controller's state, and what
// PlaceBuilding makes of the build item, the object and the controller, or refuses.
#include "core/ObjectIdCounter.h"
#include "data/DataTable.h"
#include "kinds/ObjectKind.h"
#include "map/BuildingPlacer.h"
#include "map/MapWorld.h"
#include "objects/Effect.h"
#include "objects/OreDepositList.h"
#include "objects/production/BuildItem.h"
#include "play/control/PlayerControl.h"
#include "support/ScopedGlobal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::FootprintEntry;

// A picture entry and its case footprint; the case entry's offsets are in cells.
std::vector<SpriteIdEntrySource> KindEntries(const char* table, const char* member, uint32_t columns,
                                             uint32_t rows, const char* terrain, PointClass caseOffset,
                                             PointClass pictureOffset)
{
    SpriteIdEntrySource picture = FootprintEntry(table, member, columns, rows);
    picture.xOffset = pictureOffset.x;
    picture.yOffset = pictureOffset.y;
    SpriteIdEntrySource footprint =
        FootprintEntry(table, (std::string(member) + "Case").c_str(), columns, rows, 11, terrain);
    footprint.xOffset = caseOffset.x;
    footprint.yOffset = caseOffset.y;
    return {picture, footprint};
}

// A 20 x 20 map, land but for a lake in the lower right, with the local player, its
// controller in the set-location state and a pending item.
class Placement : public ::testing::Test {
protected:
    // The default content's databases, for the tests that need kind rows.
    virtual bool WithGameData() const { return false; }

    void SetUp() override
    {
        if (WithGameData()) {
            data_ = std::make_unique<test::DefaultGameData>();
        }
        // After the game data, which made a catalogue of its own.
        catalogue_ = std::make_unique<test::CatalogueFixture>();
        std::vector<std::string> rows(20, std::string(20, '.'));
        for (int32_t y = 10; y < 20; ++y) {
            for (int32_t x = 10; x < 20; ++x) {
                rows[y][x] = '~';
            }
        }
        // The kinds the player may own, and so place; not the Vizidu turret (120).
        availability_ = std::make_unique<test::AvailabilityFixture>(std::vector<test::AvailabilityRow>{
            {1,
             400,
             {"[EarthNavyPort]", "[EarthTorpedo]", "[EarthPowerPlant]", "[AirCraftTorret]",
              "[EarthWarFactory]", "[EarthRadar]", "[EarthBase]"}}});
        world_ = std::make_unique<test::MapWorld>(rows);
        player_ = world_->Player(0);
        player_->localFlag = 1;
        control_ = player_->controller;
        std::vector<SpriteIdEntrySource> group;
        auto add = [&](std::vector<SpriteIdEntrySource> entries) {
            group.insert(group.end(), entries.begin(), entries.end());
        };
        add(KindEntries("BuildingDb", "m_EarthPowerPlant", 3, 3, "Terrain", {0, 1}, {-4, -10}));
        add(KindEntries("BuildingDb", "m_EarthBase", 3, 2, "Terrain", {0, 0}, {0, 0}));
        add(KindEntries("SeaBuildingDb", "m_EarthSeaPort", 2, 2, "Water", {1, 0}, {2, 3}));
        add(KindEntries("SeaBuildingDb", "m_EarthTorpedo", 1, 1, "Water", {0, 0}, {0, 0}));
        add(KindEntries("BuildingDb", "m_AirDefenseTorret", 1, 1, "Terrain", {0, 0}, {5, 6}));
        add(KindEntries("BuildingDb", "m_AlienAirDefenseTorret", 1, 1, "Terrain", {0, 0}, {5, 6}));
        // A war factory without a case footprint, a radar without a picture entry.
        group.push_back(FootprintEntry("BuildingDb", "m_EarthWarFactory", 2, 2));
        group.push_back(FootprintEntry("BuildingDb", "m_EarthRadarCase", 2, 2));
        catalogue_->SetSpriteIds({group});
        control_->state = kControlSetLocation;
        idCounter_.Set(&ids_);
    }
    void TearDown() override
    {
        item_.reset();
        world_.reset();
        availability_.reset();
        catalogue_.reset();
        data_.reset();
    }

    SpriteIdEntryClass* Case(int16_t category, int16_t kind)
    {
        return theSpriteCatalog->spriteIdTable->FindCaseEntry(category, kind);
    }
    // Pending item of (category, kind) at the cursor cell.
    BuildItemClass* Pending(int16_t category, int16_t kind, PointClass cell)
    {
        item_ = std::make_unique<BuildItemClass>(player_, category, kind, 0, 0, 0);
        control_->pendingBuildItem = item_.get();
        control_->cursorCell = cell;
        return item_.get();
    }
    // An own structure of the category centred in the cell: an energy barrier (316) or a
    // sea port (930), listed in the player's kind.
    void Own(int16_t category, PointClass cell)
    {
        const int16_t kind = category == 4 ? 316 : 930;
        ObjectKindClass* owned = player_->GetObjectKind(category, kind);
        ASSERT_NE(owned, nullptr);
        owned->AddToList(new GameObjectClass(++ownIds_, category, kind, owned, 0, cell.x * 24 + 12,
                                             cell.y * 24 + 12, 1, player_, kNoOrder, LifeState::Alive, 0, 0));
    }
    // The footprint's marks, a row of digits per footprint row.
    static std::string Marks(const SpriteIdEntryClass* e)
    {
        std::string s;
        for (uint32_t i = 0; i < e->footprint->rows; ++i) {
            s += i ? "/" : "";
            for (uint32_t j = 0; j < e->footprint->columns; ++j) {
                s += std::to_string(e->GetCellMark(static_cast<int32_t>(j), static_cast<int32_t>(i)));
            }
        }
        return s;
    }
    static void SetMarks(SpriteIdEntryClass* e, int32_t value)
    {
        for (uint32_t i = 0; i < e->footprint->rows; ++i) {
            for (uint32_t j = 0; j < e->footprint->columns; ++j) {
                e->SetCellMark(static_cast<int32_t>(j), static_cast<int32_t>(i), value);
            }
        }
    }

    test::FinderFixture finder_;
    std::unique_ptr<test::DefaultGameData> data_;
    std::unique_ptr<test::CatalogueFixture> catalogue_;
    std::unique_ptr<test::MapWorld> world_;
    std::unique_ptr<test::AvailabilityFixture> availability_;
    test::ServicesDouble services_;
    PlayerClass* player_ = nullptr;
    PlayerControlClass* control_ = nullptr;
    std::unique_ptr<BuildItemClass> item_;
    ObjectIdCounterClass ids_;
    uint32_t ownIds_ = 1000;
    test::ScopedGlobal<ObjectIdCounterClass*> idCounter_{theObjectIdCounter};
};

// ---- The footprint test ---------------------------------------------------------------------

struct MarkCase {
    const char* name;
    int16_t category;
    int16_t kind;
    PointClass cursor;
    std::vector<PointClass> ownBuildings;
    std::vector<PointClass> ownSeaBuildings;
    std::vector<PointClass> ore;
    std::vector<PointClass> units;      // vehicles standing there
    std::vector<PointClass> footprints; // cells with the footprint byte set
    int expected;
    const char* marks; // '7' where a cell was left untouched
};

// The power plant's case footprint is 3 x 3; its centre from cursor (x, y) is (x + 1, y + 1).
// clang-format off
const MarkCase kMarks[] = {
    {"AllClear", 4, 150, {3, 3}, {{4, 10}}, {}, {}, {}, {}, 1, "111/111/111"},
    // Far corner (19, 5) is on the last column: step 1 fails before any cell is looked at.
    {"FarCornerOnTheLastColumn", 4, 150, {17, 3}, {{17, 8}}, {}, {}, {}, {}, 0, "000/000/000"},
    {"FarCornerOnTheLastRow", 4, 150, {3, 17}, {{3, 15}}, {}, {}, {}, {}, 0, "000/000/000"},
    // One cell in from the edge, (18, 5) and (5, 18), the far corner passes.
    {"FarCornerBesideTheLastColumn", 4, 150, {16, 3}, {{17, 8}}, {}, {}, {}, {}, 1, "111/111/111"},
    {"FarCornerBesideTheLastRow", 4, 150, {3, 16}, {{3, 15}}, {}, {}, {}, {}, 1, "111/111/111"},
    // Once a cell fails, every later one is marked 0 without a test.
    {"OreInTheSecondCell", 4, 150, {3, 3}, {{4, 10}}, {}, {{4, 3}}, {}, {}, 0, "100/000/000"},
    {"UnitInTheMiddle", 4, 150, {3, 3}, {{4, 10}}, {}, {}, {{4, 4}}, {}, 0, "111/100/000"},
    {"FootprintByteInTheLastCell", 4, 150, {3, 3}, {{4, 10}}, {}, {}, {}, {{5, 5}}, 0, "111/111/110"},
    {"WaterUnderALandBuilding", 4, 150, {8, 8}, {{9, 2}}, {}, {}, {}, {}, 0, "111/111/110"},
    // Nearness: centre (4, 4); (4, 19) is 15 cells away, (4, 20) would be 16.
    {"OwnBuildingFifteenCellsAway", 4, 150, {3, 3}, {{19, 4}}, {}, {}, {}, {}, 1, "111/111/111"},
    {"OwnBuildingSixteenCellsAway", 4, 150, {3, 3}, {{4, 20}}, {}, {}, {}, {}, 0, "000/000/000"},
    {"NoOwnBuilding", 4, 150, {3, 3}, {}, {}, {}, {}, {}, 0, "000/000/000"},
    {"TheBaseNeedsNoNeighbour", 4, 70, {3, 3}, {}, {}, {}, {}, {}, 1, "111/111"},
    // The sea port's centre from (14, 14) is (15, 15).
    {"SeaPortNearAnOwnBuilding", 7, 930, {14, 14}, {{0, 0}}, {}, {}, {}, {}, 1, "11/11"},
    {"SeaPortThirtyAndTen", 7, 930, {14, 14}, {{15, 45}}, {{15, 5}}, {}, {}, {}, 1, "11/11"},
    {"SeaPortThirtyAndTwenty", 7, 930, {14, 14}, {{15, 45}}, {{15, 35}}, {}, {}, {}, 0, "00/00"},
};
// clang-format on

// theOreDepositList while it lives: a deposit centred in each of the cells.
class OreCells {
public:
    explicit OreCells(const std::vector<PointClass>& cells)
    {
        for (PointClass p : cells) {
            EffectClass* d = new EffectClass(0, Category::OreDeposit, kOreDepositKind, 0, 0, 0, 0);
            d->centreX = static_cast<int16_t>(p.x * 24 + 12);
            d->centreY = static_cast<int16_t>(p.y * 24 + 12);
            deposits_.AddTail(d);
        }
    }
    OreCells(const OreCells&) = delete;
    OreCells& operator=(const OreCells&) = delete;

private:
    OreDepositListClass deposits_;
    test::ScopedGlobal<OreDepositListClass*> list_{theOreDepositList, &deposits_};
};

class FootprintMarks : public Placement, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(FootprintMarks, ResultAndEveryCell)
{
    const MarkCase& c = GetParam();
    Pending(c.category, c.kind, c.cursor);
    for (PointClass p : c.ownBuildings) {
        Own(4, p);
    }
    for (PointClass p : c.ownSeaBuildings) {
        Own(7, p);
    }
    const OreCells ore(c.ore);
    for (PointClass p : c.units) {
        world_->Place(5, 570, p);
    }
    for (PointClass p : c.footprints) {
        world_->Grid().GetCell(p.x, p.y)->footprintByte = 11;
    }
    SpriteIdEntryClass* entry = Case(c.category, c.kind);
    ASSERT_NE(entry, nullptr);
    SetMarks(entry, 7);
    BuildingPlacerClass placer(nullptr);
    EXPECT_EQ(placer.CanPlace(), c.expected);
    EXPECT_EQ(Marks(entry), c.marks);
}

INSTANTIATE_TEST_SUITE_P(Cases, FootprintMarks, ::testing::ValuesIn(kMarks),
                         [](const ::testing::TestParamInfo<MarkCase>& info) { return info.param.name; });

TEST_F(Placement, OnlyTheCellsOnTheMapAreMarked)
{
    // From (18, 2) the footprint reaches columns 18 to 20; column 20 is off the map.
    Pending(4, 150, {18, 2});
    Own(4, {18, 8});
    SpriteIdEntryClass* entry = Case(4, 150);
    SetMarks(entry, 7);
    BuildingPlacerClass placer(nullptr);
    EXPECT_EQ(placer.CanPlace(), 0);
    EXPECT_EQ(Marks(entry), "007/007/007");
}

TEST_F(Placement, NothingIsTestedOutsideTheSetLocationState)
{
    Pending(4, 150, {3, 3});
    Own(4, {4, 10});
    SpriteIdEntryClass* entry = Case(4, 150);
    BuildingPlacerClass placer(nullptr);
    for (int32_t state : {kControlFree, kControlSelected, kControlRepair, kControlSell, kControlSetTarget}) {
        control_->state = state;
        SetMarks(entry, 7);
        EXPECT_EQ(placer.CanPlace(), 0) << state;
        EXPECT_EQ(Marks(entry), "777/777/777") << state;
    }
    control_->state = kControlSetLocation;
    EXPECT_EQ(placer.CanPlace(), 1);
    // A kind without a case footprint cannot be placed; nor can a controller with nothing
    // pending.
    Pending(4, 180, {3, 3});
    EXPECT_EQ(placer.CanPlace(), 0);
    control_->pendingBuildItem = nullptr;
    EXPECT_EQ(placer.CanPlace(), 0);
    EXPECT_EQ(BuildingPlacerClass::GetFootprintCentre(entry, 3, 3), (PointClass{4, 4}));
    EXPECT_EQ(BuildingPlacerClass::CanPlaceAt(0, 0, 0), 1);
}

// ---- Placing --------------------------------------------------------------------------------

struct PlaceCase {
    const char* name;
    int16_t category;
    int16_t kind;
    PointClass cursor;
    PointClass position; // cursor + case offsets in cells, times 24, + picture offsets
    int16_t action, order, life;
    int32_t itemState;
    bool linked;    // object and item point at each other
    bool buildTime; // total time = [MakingSpeed] (a human player's), progress 0
    std::vector<std::string> calls;
    PointClass listedIn; // a map cell of the footprint that lists the object
};

const std::vector<std::string> kNoCalls = {};

// clang-format off
const PlaceCase kPlaces[] = {
    {"Building", 4, 150, {3, 3}, {3 * 24 - 4, 4 * 24 - 10}, 2, 1012, LifeState::Arriving, kItemConstructing, true, true,
     kNoCalls, {4, 4}},
    {"SeaPort", 7, 930, {14, 14}, {15 * 24 + 2, 14 * 24 + 3}, 2, 1012, LifeState::Arriving, kItemProducing, true, true,
     kNoCalls, {15, 14}},
    {"Torpedo", 7, 935, {14, 14}, {14 * 24, 14 * 24}, 0, 1001, LifeState::Alive, kItemIdle, false, false, kNoCalls,
     {14, 14}},
    {"DefenseTurret", 4, 260, {5, 5}, {5 * 24 + 5, 5 * 24 + 6}, 0, 1001, LifeState::Alive, kItemIdle, false, false,
     kNoCalls, {5, 5}},
};
// clang-format on

class PlaceBuilding : public Placement, public ::testing::WithParamInterface<PlaceCase> {
protected:
    bool WithGameData() const override { return true; }
};

TEST_P(PlaceBuilding, ObjectItemAndController)
{
    const PlaceCase& c = GetParam();
    const DataRowClass* row = theGameData->GetRow(c.category, c.kind);
    ASSERT_NE(row, nullptr);
    BuildItemClass* item = Pending(c.category, c.kind, c.cursor);
    item->totalTime = 77;
    item->progress = 5;
    ids_.lastId = 41;
    control_->selectionList->AddTail(world_->NewObject(5, 570, 0, 0));
    services_.calls.clear();
    BuildingPlacerClass placer(nullptr);
    ASSERT_EQ(placer.PlaceBuilding(), 1);
    // The new structure joins the local player's kind as its primary building, with its
    // footprint in the map cells.
    ObjectKindClass* kind = player_->GetObjectKind(c.category, c.kind);
    ASSERT_NE(kind, nullptr);
    ASSERT_EQ(kind->objects.GetCount(), 1);
    const GameObjectClass* o = kind->objects.GetHead();
    EXPECT_EQ(kind->primaryBuilding, o);
    EXPECT_EQ(world_->Grid().GetCell(c.listedIn.x, c.listedIn.y)->Contains(o), 1);
    EXPECT_EQ(world_->Grid().GetCell(c.listedIn.x, c.listedIn.y)->terrainWords[1], 1u);
    EXPECT_EQ(services_.calls, c.calls);
    EXPECT_EQ(o->id, 42u);
    EXPECT_EQ(o->category, c.category);
    EXPECT_EQ(o->kind, c.kind);
    EXPECT_EQ(o->posX, c.position.x);
    EXPECT_EQ(o->posY, c.position.y);
    EXPECT_EQ(o->action, c.action);
    EXPECT_EQ(o->order, c.order);
    EXPECT_EQ(o->lifeState, c.life);
    EXPECT_EQ(o->owner, player_);
    EXPECT_EQ(o->isLocal, 1u);
    EXPECT_EQ(o->colour, player_->colour);
    EXPECT_EQ(o->column, 0);
    EXPECT_EQ(o->kindObject, kind);
    EXPECT_EQ(item->state, c.itemState);
    EXPECT_EQ(item->object, c.linked ? o : nullptr);
    EXPECT_EQ(o->buildItem, c.linked ? item : nullptr);
    EXPECT_EQ(item->totalTime, c.buildTime ? row->MakingSpeed : 77);
    EXPECT_EQ(item->progress, c.buildTime ? 0 : 5);
    // The mode ends: cursor 1, state 2 with a selection, nothing pending.
    EXPECT_EQ(control_->state, kControlSelected);
    EXPECT_EQ(control_->cursorId, 1);
    EXPECT_EQ(control_->pendingBuildItem, nullptr);
    control_->selectionList->RemoveAll();
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlaceBuilding, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// What the placing needs and cannot find refuses the placing: nothing is made, the item and
// the controller stay as they were.
TEST_F(Placement, MissingPiecesRefuseThePlacing)
{
    struct Case {
        const char* name;
        int16_t category;
        int16_t kind;
        bool idCounter;
    };
    // No game data is loaded here, so no kind has a data row: only the structures finished
    // at once (which start no build time) may be placed.
    // clang-format off
    const Case kCases[] = {
        {"no data row", 4, 150, true},
        {"no case footprint", 4, 180, true},
        {"no picture entry", 4, 310, true},
        {"no kind object", 4, 120, true},
        {"no object ids", 4, 260, false},
    };
    // clang-format on
    ASSERT_EQ(theGameData, nullptr);
    for (const Case& c : kCases) {
        BuildItemClass* item = Pending(c.category, c.kind, {5, 5});
        theObjectIdCounter = c.idCounter ? &ids_ : nullptr;
        BuildingPlacerClass placer(nullptr);
        EXPECT_EQ(placer.PlaceBuilding(), 0) << c.name;
        const ObjectKindClass* kind = player_->GetObjectKind(c.category, c.kind);
        EXPECT_EQ(kind ? kind->objects.GetCount() : 0, 0) << c.name;
        EXPECT_EQ(item->state, kItemIdle) << c.name;
        EXPECT_EQ(control_->state, kControlSetLocation) << c.name;
        EXPECT_EQ(control_->pendingBuildItem, item) << c.name;
    }
    theObjectIdCounter = &ids_;
    Pending(4, 260, {5, 5});
    BuildingPlacerClass placer(nullptr);
    EXPECT_EQ(placer.PlaceBuilding(), 1) << "a turret needs no row";
}

// Without a local player nothing waits for a location: nothing is tested or placed.
TEST_F(Placement, WithoutALocalPlayerNothingIsPlaced)
{
    Pending(4, 260, {5, 5});
    player_->localFlag = 0;
    BuildingPlacerClass placer(nullptr);
    EXPECT_EQ(placer.CanPlace(), 0);
    EXPECT_EQ(placer.PlaceBuilding(), 0);
    EXPECT_EQ(player_->GetObjectKind(4, 260)->objects.GetCount(), 0);
    player_->localFlag = 1;
}

} // namespace
