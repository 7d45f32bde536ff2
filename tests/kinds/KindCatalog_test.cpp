// The kind catalogue: which kinds the tables make from an availability row and in which
// order, the lookups, and one traced world tick of a catalogue: every table's first pass, the
// register pass, then every table's second pass with the order processor of each category.
#include "kinds/AirCraftKind.h"
#include "kinds/BuildingKind.h"
#include "kinds/InfantryKind.h"
#include "kinds/ObjectKindTable.h"
#include "kinds/SeaBuildingKind.h"
#include "kinds/ShipKind.h"
#include "kinds/VehicleKind.h"
#include "kinds/WeaponKind.h"
#include "map/MapWorld.h"
#include "objects/GameObject.h"
#include "support/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kinds = std::vector<int32_t>;

// The kind ids of a table in table order, the categories of a catalogue in catalogue order.
Kinds KindsOf(const ObjectKindTableClass* table)
{
    return test::IdsOf(*table);
}

Kinds CategoriesOf(const KindCatalogClass* catalog)
{
    return test::IdsOf(*catalog);
}

const Kinds kAllInfantry = {430, 440, 450, 460};
const Kinds kAllAircraft = {10, 20, 30, 40, 50, 60, 65, 35};
const Kinds kAllVehicles = {720, 530, 540, 550, 560, 570, 580, 590, 600, 610, 620, 630, 640, 730,
                            660, 670, 680, 690, 700, 710, 722, 724, 725, 575, 585, 675, 685};
const Kinds kAllWeapons = {740, 750, 760, 770, 780, 790, 800, 810,  820,  830,  840,  850, 860,
                           870, 880, 890, 900, 910, 920, 915, 1010, 1030, 1040, 1020, 755, 855};
const Kinds kAllBuildings = {70,  150, 280, 180, 270, 310, 290, 300, 260, 80,  210,
                             220, 140, 90,  240, 200, 230, 120, 100, 250, 312, 316};
const Kinds kAllSeaBuildings = {930, 940, 935, 945};
const Kinds kAllShips = {970, 980, 990, 1000, 975, 985};

struct CatalogCase {
    const char* name;
    int32_t side;
    Kinds infantry, aircraft, vehicles, buildings, seaBuildings, ships;
};

// Mission 1's rows: side 400 gets every flag, side 380 none, side 390 a few of either side's
// columns (the tables keep their own order, whatever order the row names them in); side 370
// has no row at all.
// clang-format off
const CatalogCase kCatalogs[] = {
    {"every flag", 400, kAllInfantry, kAllAircraft, kAllVehicles, kAllBuildings, kAllSeaBuildings, kAllShips},
    {"no flag", 380, {}, {}, {}, {316}, {}, {}},
    {"some flags of both sides", 390, {440, 450}, {60, 35}, {720, 620, 685}, {70, 80, 312, 316},
     {945}, {975}},
    {"no row", 370, {}, {}, {}, {316}, {}, {}},
};
// clang-format on

TEST(KindCatalog, TheTablesMakeTheAllowedKindsInTheirOrder)
{
    // The column names are the table's own, misspellings included ("[FlyingSaurcer]",
    // "[AirCraftTorret]", "[EarthNavyPort]"); the unread columns make nothing.
    test::AvailabilityFixture availability({
        {1, 400, {"*"}},
        {1, 380, {}},
        {1,
         390,
         {"[CableGuy]", "[AlienSoldier]", "[FlyingSaurcer]", "[EarthSpyZeppelin]", "[EarthConstructionTruck]",
          "[AlienConstructionTruck]", "[MineTank]", "[AlienBase]", "[EarthBase]", "[Ram]", "[AlienTorpedo]",
          "[Enterprise]", "[BladeShooter]", "[AlienEnergyBarrier]", "[HailStorm]", "[EarthMine]"}},
    });
    test::WorldManagers managers;
    for (const CatalogCase& c : kCatalogs) {
        PlayerClass* player = managers.AddPlayer(c.side, c.side);
        const KindCatalogClass* catalog = player->kindCatalog;
        EXPECT_EQ(CategoriesOf(catalog), (Kinds{2, 3, 5, 6, 4, 7, 8})) << c.name;
        EXPECT_EQ(KindsOf(catalog->GetTable(2)), c.infantry) << c.name;
        EXPECT_EQ(KindsOf(catalog->GetTable(3)), c.aircraft) << c.name;
        EXPECT_EQ(KindsOf(catalog->GetTable(5)), c.vehicles) << c.name;
        EXPECT_EQ(KindsOf(catalog->GetTable(6)), kAllWeapons) << c.name << ": every player has every weapon";
        EXPECT_EQ(KindsOf(catalog->GetTable(4)), c.buildings) << c.name;
        EXPECT_EQ(KindsOf(catalog->GetTable(7)), c.seaBuildings) << c.name;
        EXPECT_EQ(KindsOf(catalog->GetTable(8)), c.ships) << c.name;
        for (int16_t category : {-1, 0, 1, 9, 10, 24, 1000}) {
            EXPECT_EQ(catalog->GetTable(category), nullptr) << c.name << ", category " << category;
            EXPECT_EQ(catalog->GetKind(category, 316), nullptr) << c.name << ", category " << category;
        }
    }
}

TEST(KindCatalog, EachKindIsOfItsCategoryClass)
{
    test::AvailabilityFixture availability({{1, 400, {"*"}}});
    test::WorldManagers managers;
    const KindCatalogClass* catalog = managers.AddPlayer(1)->kindCatalog;
    for (int32_t kind : kAllInfantry) {
        EXPECT_NE(dynamic_cast<InfantryKindClass*>(catalog->GetKind(2, static_cast<int16_t>(kind))), nullptr);
    }
    for (int32_t kind : kAllAircraft) {
        EXPECT_NE(dynamic_cast<AirCraftKindClass*>(catalog->GetKind(3, static_cast<int16_t>(kind))), nullptr);
    }
    for (int32_t kind : kAllVehicles) {
        EXPECT_NE(dynamic_cast<VehicleKindClass*>(catalog->GetKind(5, static_cast<int16_t>(kind))), nullptr);
    }
    for (int32_t kind : kAllWeapons) {
        EXPECT_NE(dynamic_cast<WeaponKindClass*>(catalog->GetKind(6, static_cast<int16_t>(kind))), nullptr);
    }
    for (int32_t kind : kAllBuildings) {
        EXPECT_NE(dynamic_cast<BuildingKindClass*>(catalog->GetKind(4, static_cast<int16_t>(kind))), nullptr);
    }
    for (int32_t kind : kAllSeaBuildings) {
        EXPECT_NE(dynamic_cast<SeaBuildingKindClass*>(catalog->GetKind(7, static_cast<int16_t>(kind))),
                  nullptr);
    }
    for (int32_t kind : kAllShips) {
        EXPECT_NE(dynamic_cast<ShipKindClass*>(catalog->GetKind(8, static_cast<int16_t>(kind))), nullptr);
    }
    EXPECT_EQ(catalog->GetKind(5, 577), nullptr);
    EXPECT_EQ(catalog->GetKind(4, 430), nullptr) << "a kind of another table";
}

TEST(KindCatalog, CreatingAndRestoringGoThroughTheTableOfTheCategory)
{
    test::CellSizeFixture cellSize(24, 24);
    test::AvailabilityFixture availability({{1, 400, {"[EarthTank]"}}});
    test::WorldManagers managers;
    PlayerClass* player = managers.AddPlayer(1, Side::Earth, 1, PlayerKind::EarthPlayer, 4);
    KindCatalogClass* catalog = player->kindCatalog;
    GameObjectClass* tank = catalog->CreateObject(5, 5, 570, 0, 100, 100, 1, player, 3, 4, 0);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->kindObject, catalog->GetKind(5, 570));
    EXPECT_EQ(tank->order, 1001);
    EXPECT_EQ(tank->lifeState, 2);
    EXPECT_EQ(tank->targetX, 0);
    EXPECT_EQ(tank->column, 3);
    EXPECT_EQ(tank->colour, 4);
    EXPECT_EQ(catalog->CreateObject(6, 5, 670, 0, 100, 100, 1, player, 0, 4, 0), nullptr) << "no such kind";
    EXPECT_EQ(catalog->CreateObject(7, 9, 1141, 0, 100, 100, 1, player, 0, 4, 0), nullptr) << "no such table";
    catalog->RestoreObject(8, 5, 570, 0, 0, 0, 1, player, 0, 4, 0);
    catalog->RestoreObject(9, 5, 670, 0, 0, 0, 1, player, 0, 4, 0);
    const ObjectKindClass* tanks = catalog->GetKind(5, 570);
    EXPECT_EQ(tanks->objects.GetCount(), 2);
    EXPECT_EQ(tanks->FindObjectById(8)->order, 1001);
}

// ---- One traced tick ------------------------------------------------------------------------

std::vector<std::string>* theTrace = nullptr;

void Trace(const std::string& line)
{
    theTrace->push_back(line);
}

std::string NameOf(const GameObjectClass* o)
{
    return std::to_string(o->category) + "/" + std::to_string(o->kind) + "#" + std::to_string(o->id);
}

// A kind of a category class that tells its passes and its cell registrations.
template <class Category> class RecordingKind : public Category {
public:
    explicit RecordingKind(std::string name) : name_(std::move(name)) {}
    void UpdateAll() override
    {
        Trace("update " + name_);
        Category::UpdateAll();
    }
    void RunAll() override
    {
        Trace("run " + name_);
        Category::RunAll();
    }
    void AddToCells(GameObjectClass* object) override
    {
        Trace("cells " + NameOf(object));
        Category::AddToCells(object);
    }

private:
    std::string name_;
};

// Order processors that tell which objects they update.
template <class Processor> class RecordingProcessor : public Processor {
public:
    explicit RecordingProcessor(const char* name) : name_(name) {}
    void Update(GameObjectClass* object) override { Trace(std::string(name_) + " " + NameOf(object)); }

private:
    const char* name_;
};

TEST(KindCatalog, OneTickRunsEveryTableInCatalogueOrder)
{
    std::vector<std::string> trace;
    test::ScopedGlobal<std::vector<std::string>*> tracing(theTrace, &trace);
    test::MapWorld world({"......", "......", "~~~~~~"});
    RecordingProcessor<OrderProcessorClass> baseProcessor("base");
    RecordingProcessor<InfantryOrderProcessorClass> infantryProcessor("infantry");
    RecordingProcessor<WeaponOrderProcessorClass> weaponProcessor("weapon");
    RecordingProcessor<AirCraftOrderProcessorClass> aircraftProcessor("aircraft");
    test::ScopedGlobal<OrderProcessorClass*> base(theOrderProcessor, &baseProcessor);
    test::ScopedGlobal<InfantryOrderProcessorClass*> infantry(theInfantryOrderProcessor, &infantryProcessor);
    test::ScopedGlobal<WeaponOrderProcessorClass*> weapons(theWeaponOrderProcessor, &weaponProcessor);
    test::ScopedGlobal<AirCraftOrderProcessorClass*> aircraft(theAirCraftOrderProcessor, &aircraftProcessor);

    // No availability row: the tables hold only the weapons and the energy barrier, which have
    // no objects; the recording kinds are appended to each table.
    PlayerClass* player = world.Player(0);
    KindCatalogClass* catalog = player->kindCatalog;
    struct Added {
        int16_t category;
        int16_t kind;
        ObjectKindClass* kindObject;
        int objects;
    };
    // clang-format off
    const Added kAdded[] = {
        {4, 1, new RecordingKind<BuildingKindClass>("4/1"), 1},
        {2, 2, new RecordingKind<InfantryKindClass>("2/2"), 2},
        {2, 3, new RecordingKind<InfantryKindClass>("2/3"), 1},
        {8, 4, new RecordingKind<ShipKindClass>("8/4"), 1},
        {3, 5, new RecordingKind<AirCraftKindClass>("3/5"), 1},
        {6, 6, new RecordingKind<WeaponKindClass>("6/6"), 1},
        {5, 7, new RecordingKind<VehicleKindClass>("5/7"), 1},
        {7, 8, new RecordingKind<SeaBuildingKindClass>("7/8"), 1},
    };
    // clang-format on
    uint32_t id = 0;
    for (const Added& a : kAdded) {
        catalog->GetTable(a.category)->AddKind(a.kind, a.kindObject);
        for (int i = 0; i < a.objects; ++i) {
            const int32_t y = a.category == 8 || a.category == 7 ? 2 * 24 + 12 : 12;
            auto* o = new GameObjectClass(++id, a.category, a.kind, a.kindObject, 0, 12, y, 1, player, 1001,
                                          2, 0, 0);
            a.kindObject->AddToList(o);
        }
    }
    catalog->UpdateObjects();
    catalog->RunBehaviours();
    const std::vector<std::string> expected = {
        // The first pass, table by table: infantry, aircraft, vehicles, weapons, buildings,
        // sea buildings, ships.
        "update 2/2", "update 2/3", "update 3/5", "update 5/7", "update 6/6", "update 4/1", "update 7/8",
        "update 8/4",
        // The register pass in the same order: no weapons, no buildings or sea buildings.
        "cells 2/2#2", "cells 2/2#3", "cells 2/3#4", "cells 3/5#6", "cells 5/7#8", "cells 8/4#5",
        // The second pass with each category's processor.
        "run 2/2", "infantry 2/2#2", "infantry 2/2#3", "run 2/3", "infantry 2/3#4", "run 3/5",
        "aircraft 3/5#6", "run 5/7", "base 5/7#8", "run 6/6", "weapon 6/6#7", "run 4/1", "base 4/1#1",
        "run 7/8", "base 7/8#9", "run 8/4", "base 8/4#5"};
    EXPECT_EQ(trace, expected);
    // The units stand in their cells again; the structures were not entered by the pass.
    EXPECT_EQ(world.Grid().GetCell(0, 0)->GetCount(), 5);
    EXPECT_EQ(world.Grid().GetCell(0, 2)->GetCount(), 1);
}

} // namespace
