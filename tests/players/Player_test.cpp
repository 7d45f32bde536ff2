// The player: the row copies and the AI period, the rows a mission lacks, the counts by kind
// and category, the home-cell anchor order, the random start cell, the base strength, the
// start units, and what the two tick passes do with the influence map, the army strength,
// the money chord and the dark curtain.
#include "PlayerTestEnv.h"

#include "core/ObjectIdCounter.h"
#include "core/Random.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "kinds/ObjectKind.h"
#include "map/CellSearch.h"
#include "map/DarkCurtain.h"
#include "map/MapGrid.h"
#include "map/MapWorld.h"
#include "media/Input.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "platform/App.h"
#include "players/InfluenceMap.h"
#include "players/Money.h"
#include "players/PlayerList.h"
#include "support/ScopedGlobal.h"
#include "support/Window.h"
#include "support/World.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

GameObjectClass* Add(PlayerClass* p, uint32_t id, int16_t category, int16_t kind, PointClass cell,
                     int16_t life = LifeState::Alive)
{
    ObjectKindClass* k = p->GetObjectKind(category, kind);
    EXPECT_NE(k, nullptr) << category << "/" << kind;
    GameObjectClass* o = test::AddObject(*k, id, category, kind, p, cell.x * 24 + 12, cell.y * 24 + 12);
    o->lifeState = life;
    return o;
}

// The column of a [Strategy] row's column name (the rows hold k + its index).
int32_t StrategyIndex(const char* name)
{
    const TableSchema* schema = FindTableSchema("[Strategy]");
    for (int i = 0; i < schema->columnCount; ++i) {
        if (std::string(schema->columns[i].name) == name) {
            return i;
        }
    }
    ADD_FAILURE() << name;
    return 0;
}

// ---- The row copies ----------------------------------------------------------------------------

class Rows : public ::testing::Test {
protected:
    test::WorldManagers managers;
    test::MessageRecorder messages;
    test::ScopedGlobal<int32_t> level_{theComputerLevel, 50};
};

TEST_F(Rows, ThePlayerCopiesItsMissionsRows)
{
    test::PlayerRows rows({{1, 400, 7, 8, 9, 1234}, {1, 380, 3, 3, 3, -5}}, {3, 7}, {3, 8}, {3, 9});
    std::unique_ptr<PlayerClass> earth(new PlayerClass(test::Record(PlayerKind::EarthComputer, 3, 400)));
    EXPECT_EQ(earth->money->amount, 1234);
    EXPECT_EQ(earth->aiRow.AIKind, 7);
    EXPECT_EQ(earth->aiRow.Threat, 7 + 2);
    EXPECT_EQ(earth->aiRow.InfluenceCriteria, 7 + 7);
    EXPECT_EQ(earth->aiRow.InfluenceCircle, 7 + 9);
    EXPECT_EQ(earth->strategyRow.Strategy, 8);
    EXPECT_EQ(earth->strategyRow.ConstructRam, 1);
    EXPECT_EQ(earth->strategyRow.OreAttack, 8 + StrategyIndex("[OreAttack]"));
    EXPECT_EQ(earth->strategyRow.MinimumPower, 8 + StrategyIndex("[MinimumPower]"));
    EXPECT_EQ(earth->taticsRow.Tatics, 9);
    EXPECT_EQ(earth->taticsRow.MixingUnit, 9 + 4);
    EXPECT_EQ(earth->taticsRow.AttackQuantity, 9 + 6);
    // The row's [Money] is a short: a negative amount stays negative.
    std::unique_ptr<PlayerClass> vizidu(new PlayerClass(test::Record(PlayerKind::AlienComputer, 4, 380)));
    EXPECT_EQ(vizidu->money->amount, -5);
    EXPECT_EQ(vizidu->aiRow.AIKind, 3);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(Rows, TheComputerLevelGivesTheAIPeriod)
{
    test::PlayerRows rows({{1, 400, 1, 1, 1, 0}}, {1}, {1}, {1});
    struct Case {
        int32_t level;
        int16_t period;
    };
    // (100 - level) / 5, never below 0; the row's own period (20) is replaced.
    const Case kCases[] = {{0, 20}, {4, 19}, {50, 10}, {95, 1}, {96, 0}, {99, 0}, {100, 0}, {140, 0}};
    for (const Case& c : kCases) {
        theComputerLevel = c.level;
        PlayerClass p(test::Record(PlayerKind::EarthComputer, 3, 400));
        EXPECT_EQ(p.aiRow.RecomputePeriod, c.period) << c.level;
    }
}

// A mission that lacks a row it names gives the player zeros and one database error
// message; before, the player read through the missing row.
TEST_F(Rows, MissingRowsGiveZerosAndTheDatabaseError)
{
    struct Case {
        const char* name;
        test::MissionRow mission; // the player is of mission 1, side 400
        const char* table;        // named in the message
        bool money, ai, strategy, tatics;
    };
    // clang-format off
    const Case kCases[] = {
        {"no [Mission] row", {1, 380, 1, 1, 1, 900}, "[Mission]", false, false, false, false},
        {"no [ai] row", {1, 400, 9, 1, 1, 900}, "[ai]", true, false, true, true},
        {"no [Strategy] row", {1, 400, 1, 9, 1, 900}, "[Strategy]", true, true, false, true},
        {"no [Tatics] row", {1, 400, 1, 1, 9, 900}, "[Tatics]", true, true, true, false},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        test::PlayerRows rows({c.mission}, {1}, {1}, {1});
        const size_t before = messages.Messages().size();
        PlayerClass p(test::Record(PlayerKind::EarthComputer, 3, 400));
        ASSERT_EQ(messages.Messages().size(), before + 1);
        EXPECT_NE(messages.Messages().back().find(c.table), std::string::npos) << messages.Messages().back();
        EXPECT_EQ(p.money->amount, c.money ? 900 : 0);
        EXPECT_EQ(p.aiRow.AIKind, c.ai ? 1 : 0);
        EXPECT_EQ(p.aiRow.Threat, c.ai ? 3 : 0);
        EXPECT_EQ(p.aiRow.RecomputePeriod, 10) << "the period comes from the level all the same";
        EXPECT_EQ(p.strategyRow.Strategy, c.strategy ? 1 : 0);
        EXPECT_EQ(p.strategyRow.ConstructBaseBuilding, c.strategy ? 1 : 0);
        EXPECT_EQ(p.taticsRow.AttackQuantity, c.tatics ? 7 : 0);
        // The rest of the player is made as ever.
        EXPECT_NE(p.kindCatalog, nullptr);
        EXPECT_NE(p.influenceMap, nullptr);
    }
}

// ---- Counts ------------------------------------------------------------------------------------

class Counts : public ::testing::Test {
protected:
    test::DefaultGameData data;
    test::AvailabilityFixture availability{{{1, 400, {"*"}}}};
    test::MapWorld world{std::vector<std::string>(30, std::string(30, '.'))};
    PlayerClass* p = world.Player(1);
};

TEST_F(Counts, AKindThePlayerLacksCountsMinusOne)
{
    test::AvailabilityFixture few{{{1, 400, {"[EarthTank]"}}}};
    PlayerClass* q = world.Player(2);
    struct Case {
        const char* name;
        int16_t category, kind;
        int16_t count, completed;
    };
    Add(q, 1, 5, 570, {1, 1});
    Add(q, 2, 5, 570, {2, 1}, LifeState::Arriving);
    Add(q, 3, 5, 570, {3, 1}, LifeState::Dying);
    // clang-format off
    const Case kCases[] = {
        {"live objects in every state", 5, 570, 3, 1},
        {"a kind it may have but has none of", 4, 316, 0, 0},
        {"a kind its row does not allow", 5, 670, -1, -1},
        {"a category without a table", 9, 1141, -1, -1},
        {"the bridge category", 24, 1200, -1, -1},
        {"a category of nothing", 0, 570, -1, -1},
        {"a negative category", -3, 570, -1, -1},
    };
    // clang-format on
    for (const Case& c : kCases) {
        EXPECT_EQ(q->CountObjects(c.category, c.kind), c.count) << c.name;
        EXPECT_EQ(q->CountCompletedObjects(c.category, c.kind), c.completed) << c.name;
    }
    EXPECT_EQ(q->GetFirstCompletedObject(9, 1141), nullptr);
    EXPECT_EQ(q->CountObjectsOfCategory(9), 0);
    EXPECT_EQ(q->CountArmedObjects(24), 0);
}

TEST_F(Counts, CategoriesLeaveOutTheBarrierAndTheTorpedoes)
{
    Add(p, 1, 4, 70, {1, 1});
    Add(p, 2, 4, 316, {2, 1});
    Add(p, 3, 4, 150, {3, 1}, LifeState::Arriving);
    Add(p, 4, 7, 930, {4, 1});
    Add(p, 5, 7, 935, {5, 1});
    Add(p, 6, 7, 945, {6, 1});
    EXPECT_EQ(p->CountObjectsOfCategory(4), 2) << "the base and the plant, not the barrier";
    EXPECT_EQ(p->CountObjectsOfCategory(7), 1) << "the port, not the torpedoes";
    EXPECT_EQ(p->CountObjects(4, 316), 1);
}

TEST_F(Counts, ArmedCountsTheKindsWhoseRowNamesAWeapon)
{
    const DataRowClass* tank = theGameData->GetRow(5, 570);
    const DataRowClass* truck = theGameData->GetRow(5, 720);
    ASSERT_TRUE(tank && truck);
    ASSERT_NE(tank->Weapon1 + tank->Weapon2, 0);
    ASSERT_EQ(truck->Weapon1, 0);
    ASSERT_EQ(truck->Weapon2, 0);
    Add(p, 1, 5, 570, {1, 1});
    Add(p, 2, 5, 570, {2, 1}, LifeState::Dying);
    Add(p, 3, 5, 720, {3, 1});
    EXPECT_EQ(p->CountArmedObjects(5), 2);
    EXPECT_EQ(p->CountObjectsOfCategory(5), 3);
}

// The anchors in their order: each building kind is the home until every kind before it in
// the order is complete somewhere.
TEST_F(Counts, TheHomeCellFollowsTheAnchorOrder)
{
    const int16_t kOrder[] = {140, 180, 150, 220, 210, 280, 200, 290, 90, 270, 240, 310, 230, 300};
    std::vector<GameObjectClass*> anchors;
    // Listed in reverse, so that list order cannot be what decides.
    for (int i = 13; i >= 0; --i) {
        anchors.insert(anchors.begin(), Add(p, static_cast<uint32_t>(i + 1), 4, kOrder[i], {i + 1, 2 * i}));
    }
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(p->GetHomeCell(), (PointClass{i + 1, 2 * i})) << "kind " << kOrder[i];
        anchors[static_cast<size_t>(i)]->lifeState = LifeState::Arriving;
    }
    p->startTopLeft = {4, 5};
    p->startBottomRight = {9, 9};
    EXPECT_EQ(p->GetHomeCell(), (PointClass{4, 5})) << "no anchor: the start corner";
}

// ---- The random start cell ---------------------------------------------------------------------

TEST(StartCell, TwoDrawsMakeAPercentageOfEachSide)
{
    test::WorldManagers managers;
    test::MapWorld world(std::vector<std::string>(50, std::string(60, '.')));
    PlayerClass* p = world.Player(1);
    // Seed 2 makes the source draw 23 then 2, seed 1 draws 14 then 22 (the generator
    // x 25173 + 13849 mod 65536, scaled to 24 values). As percentages of a side (r x 100 / 24):
    // 23 is 95, 2 is 8, 14 is 58, 22 is 91.
    struct Case {
        int16_t seed;
        PointClass topLeft, bottomRight;
        PointClass expected;
    };
    const Case kCases[] = {
        {2, {10, 20}, {30, 40}, {10 + 20 * 95 / 100, 20 + 20 * 8 / 100}},  // (29, 21)
        {1, {10, 20}, {30, 40}, {10 + 20 * 58 / 100, 20 + 20 * 91 / 100}}, // (21, 38)
        {2, {50, 40}, {90, 70}, {59, 42}}, // x 88 is clamped to the 60 x 50 map
        {2, {30, 20}, {10, 10}, {11, 20}}, // an upside-down rectangle goes backwards
        // The percentage is taken first: 24 x 95 / 100 is 22 where 24 x 23 / 24 would be 23.
        {2, {0, 0}, {24, 24}, {22, 1}},
    };
    for (const Case& c : kCases) {
        RandomClass source(c.seed, 1, 24);
        test::ScopedGlobal<RandomClass*> random{theRandom, &source};
        p->startTopLeft = c.topLeft;
        p->startBottomRight = c.bottomRight;
        EXPECT_EQ(p->GetRandomStartCell(), c.expected) << c.seed;
    }
    // Unset: (x1, y1) as it is, and no draw.
    RandomClass source(2, 1, 24);
    test::ScopedGlobal<RandomClass*> random{theRandom, &source};
    p->startTopLeft = {-1, 7};
    EXPECT_EQ(p->GetRandomStartCell(), (PointClass{-1, 7}));
    EXPECT_EQ(source.seed, 2);
}

// ---- The base strength -------------------------------------------------------------------------

TEST_F(Counts, BaseStrengthCountsOwnObjectsCentredInTheStartRectangle)
{
    PlayerClass* other = world.Player(2);
    const int16_t tank = theGameData->GetRow(5, 570)->Influence;
    const int16_t plant = theGameData->GetRow(4, 150)->Influence;
    ASSERT_GT(tank, 0);
    ASSERT_GT(plant, 0);
    p->startTopLeft = {5, 5};
    p->startBottomRight = {9, 8};
    // A plant over four cells counts once, in the cell of its centre.
    GameObjectClass* big = Add(p, 1, 4, 150, {6, 6});
    for (PointClass c : {PointClass{6, 6}, PointClass{7, 6}, PointClass{6, 7}, PointClass{7, 7}}) {
        world.List(big, c);
    }
    world.List(Add(p, 2, 5, 570, {9, 8}), {9, 8});   // the far corner is inside
    world.List(Add(p, 3, 5, 570, {10, 8}), {10, 8}); // outside
    GameObjectClass* leaning = Add(p, 4, 5, 570, {4, 5});
    world.List(leaning, {5, 5}); // listed inside, centred outside
    world.List(Add(other, 5, 5, 570, {8, 8}), {8, 8});
    p->ComputeBaseStrength();
    EXPECT_EQ(p->baseStrength, plant + tank);
    // Without a home the strength is 0: an anchor of behaviour 30 takes it, as does a
    // rectangle that is unset while no anchor is complete.
    big->behaviour = 30;
    p->ComputeBaseStrength();
    EXPECT_EQ(p->baseStrength, 0);
    big->behaviour = 0;
    big->lifeState = LifeState::Arriving;
    p->startTopLeft = {-1, -1};
    p->startBottomRight = {-1, -1};
    p->ComputeBaseStrength();
    EXPECT_EQ(p->baseStrength, 0);
}

// The centre's cell is its pixel position divided by the cell size, truncated toward zero:
// centres just left of or above the map belong to cell 0. Each object is listed in cell
// (0, 0) or (1, 0) with its centre at an edge of a cell's range, one pixel in or out.
TEST_F(Counts, BaseStrengthTakesTheCentreCellAsTheDivisionGivesIt)
{
    const int16_t tank = theGameData->GetRow(5, 570)->Influence;
    ASSERT_GT(tank, 0);
    p->startTopLeft = {0, 0};
    p->startBottomRight = {1, 1};
    struct Case {
        PointClass listedIn;
        int16_t centreX;
        int16_t centreY;
        bool counts;
    };
    const Case kCases[] = {
        {{0, 0}, -23, 5, true},  {{0, 0}, -24, 5, false}, {{0, 0}, 5, -23, true},  {{0, 0}, 5, -24, false},
        {{0, 0}, 23, 23, true},  {{0, 0}, 24, 23, false}, {{0, 0}, 23, 24, false}, {{1, 0}, 24, 0, true},
        {{1, 0}, 47, -23, true}, {{1, 0}, 48, 0, false},  {{1, 0}, 23, 0, false},  {{1, 0}, 30, -24, false},
    };
    uint32_t id = 1;
    for (const Case& c : kCases) {
        world.Grid().BeginFrame(); // units leave the cells
        GameObjectClass* o = Add(p, id++, 5, 570, c.listedIn);
        o->centreX = c.centreX;
        o->centreY = c.centreY;
        world.List(o, c.listedIn);
        p->ComputeBaseStrength();
        EXPECT_EQ(p->baseStrength, c.counts ? tank : 0) << c.centreX << ", " << c.centreY;
    }
}

// ---- The start units ---------------------------------------------------------------------------

// A map for the start units: land, a lake with an island cell (13, 5) and, around the
// island, water as far as the searches look (5 cells) and one cell beyond.
class StartUnits : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<SpriteIdEntrySource> group;
        for (const char* member :
             {"m_EarthConstructionTruck", "m_EarthTank", "m_AlienConstructionShip", "m_AlienTank"}) {
            group.push_back(test::FootprintEntry("VehicleDb", member, 1, 1));
        }
        catalogue.SetSpriteIds({group});
        for (int16_t kind : {720, 570, 620, 670}) {
            catalogue.Put(5, kind, test::NewPlainSet(1, 8, 1, 20, 20, 10, 10));
        }
    }

    // The vehicles of the player in list order: (kind, cell).
    static std::vector<std::pair<int16_t, PointClass>> Units(const PlayerClass* p)
    {
        std::vector<std::pair<int16_t, PointClass>> units;
        for (int16_t kind : {720, 570, 620, 670}) {
            if (const ObjectKindClass* k = p->GetObjectKind(5, kind)) {
                for (const GameObjectClass* o : k->objects) {
                    units.push_back({kind, {o->centreX / 24, o->centreY / 24}});
                }
            }
        }
        return units;
    }

    test::CatalogueFixture catalogue;
    test::AvailabilityFixture availability{{{1, 400, {"[EarthConstructionTruck]", "[EarthTank]"}},
                                            {1, 380, {"[AlienConstructionTruck]", "[AlienTank]"}}}};
    test::MapWorld world{{
        "...~~~~~~~~~~~~~~~~~~~",
        "...~~~~~~~~~~~~~~~~~~~",
        "...~~~~~~~~~~~~~~~~~~~",
        "...~~~~~~~~~~~~~~~~~~~",
        "...~~~~~~~~~~~~~~~~~~~",
        "...~~~~~~~~~~.~~~~~~~~",
        "...~~~~~~~~~~~~~~~~~~~",
        "...~~~~~~~~~~~~~~~~~~~",
        "...~~~~~~~~~~~~~~~~~~~",
        "...~~~~~~~~~~~~~~~~~~~",
        "...~~~~~~~~~~~~~~~~~~~",
        "...~~~~~~~~~~~~~~~~~~~",
        "...~~~~~~~~~~~~~~~~~~~",
        "......................",
    }};
    CellSearchClass search;
    test::ScopedGlobal<CellSearchClass*> search_{theCellSearch, &search};
};

TEST_F(StartUnits, OneConstructionVehicleThenTanks)
{
    struct Case {
        const char* name;
        int32_t code;
        int32_t side;
        int32_t count;
        int16_t truck, tank;
        size_t made;
    };
    // clang-format off
    const Case kCases[] = {
        {"Earth, three", PlayerKind::EarthComputer, 400, 3, 720, 570, 3},
        {"Vizidu, three", PlayerKind::AlienComputer, 380, 3, 620, 670, 3},
        {"Vizidu network", PlayerKind::AlienNetwork, 380, 2, 620, 670, 2},
        {"one", PlayerKind::EarthComputer, 400, 1, 720, 570, 1},
        {"none", PlayerKind::EarthComputer, 400, 0, 720, 570, 1},
        {"fewer than none", PlayerKind::EarthComputer, 400, -4, 720, 570, 1},
    };
    // clang-format on
    int32_t id = 10;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerClass* p = thePlayerList->AddPlayer(test::Record(c.code, ++id, c.side, 0, 5));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->CreateStartUnits(1, 4, c.count), 1);
        const auto units = Units(p);
        ASSERT_EQ(units.size(), c.made);
        EXPECT_EQ(units[0].first, c.truck);
        for (size_t i = 0; i < units.size(); ++i) {
            EXPECT_EQ(units[i].first, i == 0 ? c.truck : c.tank);
            EXPECT_LE(std::abs(units[i].second.x - 1), 5);
            EXPECT_LE(std::abs(units[i].second.y - 4), 5);
            for (size_t j = 0; j < i; ++j) {
                EXPECT_NE(units[i].second, units[j].second) << "each in a cell of its own";
            }
        }
        const GameObjectClass* truck = p->GetObjectKind(5, c.truck)->GetFirstObject();
        EXPECT_EQ(truck->colour, 5);
        EXPECT_EQ(truck->owner, p);
        EXPECT_EQ(truck->isLocal, 0u);
        EXPECT_EQ(truck->behaviour, 0);
        EXPECT_EQ(truck->action, 0);
        EXPECT_EQ(truck->column, 0);
    }
}

TEST_F(StartUnits, ASearchThatRunsOutOfCellsAnswersZero)
{
    PlayerClass* p = thePlayerList->AddPlayer(test::Record(PlayerKind::EarthComputer, 3, 400));
    // The lake's one land cell: the truck fits, the first tank does not.
    EXPECT_EQ(p->CreateStartUnits(13, 5, 2), 0);
    EXPECT_EQ(Units(p).size(), 1u);
    // A site deep inside the lake: not even the truck.
    PlayerClass* q = thePlayerList->AddPlayer(test::Record(PlayerKind::EarthComputer, 4, 400));
    world.Grid().GetCell(13, 5)->terrainWords[0] = 2;
    EXPECT_EQ(q->CreateStartUnits(13, 5, 2), 0);
    EXPECT_TRUE(Units(q).empty());
}

PointClass theCentredOn{-1, -1};
void RecordCentre(PointClass point)
{
    theCentredOn = point;
}

TEST_F(StartUnits, TheLocalPlayersViewIsCentredOnItsConstructionVehicle)
{
    test::ScopedGlobal<void (*)(PointClass)> centre{theCentreFocusMapView, &RecordCentre};
    theCentredOn = {-1, -1};
    PlayerClass* remote = thePlayerList->AddPlayer(test::Record(PlayerKind::EarthNetwork, 3, 400, 0));
    remote->CreateStartUnits(1, 4, 2);
    EXPECT_EQ(theCentredOn, (PointClass{-1, -1})) << "not the local player";
    PlayerClass* local = thePlayerList->AddPlayer(test::Record(PlayerKind::EarthNetwork, 4, 400, 1));
    local->CreateStartUnits(10, 13, 2);
    const GameObjectClass* truck = local->GetObjectKind(5, 720)->GetFirstObject();
    EXPECT_EQ(theCentredOn, (PointClass{truck->posX, truck->posY}));
    EXPECT_EQ(truck->isLocal, 1u);
}

// ---- The tick passes ---------------------------------------------------------------------------

TEST(PlayerTick, AWaitingInfluenceMapIsReleasedOutsideTheSeedingTick)
{
    test::WorldManagers managers;
    PlayerClass* computer = thePlayerList->AddPlayer(test::Record(PlayerKind::AlienComputer, 4, 380));
    PlayerClass* human = thePlayerList->AddPlayer(test::Record(PlayerKind::EarthPlayer, 1, 400));
    ASSERT_NE(computer->influenceMap, nullptr);
    EXPECT_EQ(human->influenceMap, nullptr) << "codes 1 and 2 keep none";
    EXPECT_EQ(computer->influenceMap->waiting, 1);
    thePlayerList->aiPhaseFlag = 1;
    computer->Update();
    EXPECT_EQ(computer->influenceMap->waiting, 1) << "the seeding tick keeps it waiting";
    thePlayerList->aiPhaseFlag = 0;
    computer->Update();
    EXPECT_EQ(computer->influenceMap->waiting, 0);
}

TEST(PlayerTick, TheArmyStrengthIsSummedAnewEveryTick)
{
    test::DefaultGameData data;
    test::AvailabilityFixture availability{{{1, 400, {"[EarthTank]", "[EarthBase]"}}}};
    test::MapWorld world(std::vector<std::string>(20, std::string(20, '.')));
    PlayerClass* p = world.Player(1);
    const int16_t tank = theGameData->GetRow(5, 570)->Influence;
    const int16_t base = theGameData->GetRow(4, 70)->Influence;
    // In the same pass the kinds list the units in their cells and make the start area 7
    // cells around the base, (0, 0) to (9, 9); the base strength then counts what stands
    // there: the first tank (the base itself is listed in no cell here).
    Add(p, 3, 4, 70, {2, 2});
    Add(p, 1, 5, 570, {1, 1});
    Add(p, 2, 5, 570, {15, 15});
    p->armyStrength = 999;
    p->baseStrength = 999;
    for (int tick = 0; tick < 2; ++tick) {
        world.Grid().BeginFrame();
        p->Update();
        ASSERT_EQ(p->startBottomRight, (PointClass{9, 9}));
        EXPECT_EQ(p->armyStrength, 2 * tank + base) << "not added onto the last tick's";
        EXPECT_EQ(p->baseStrength, tank);
    }
}

// The chord adds 200 on every tick it is held, for the local player of a single-player or
// skirmish game only.
TEST(PlayerTick, TheMoneyChord)
{
    test::MainWindow window;
    ASSERT_TRUE(window.Ok());
    test::WorldManagers managers;
    InputClass input;
    test::ScopedGlobal<InputClass*> inputSet{theInput, &input};
    PlayerClass* local = thePlayerList->AddPlayer(test::Record(PlayerKind::EarthNetwork, 1, 400, 1));
    PlayerClass* remote = thePlayerList->AddPlayer(test::Record(PlayerKind::EarthNetwork, 2, 400, 0));
    auto press = [](bool down) {
        for (int32_t key : kMoneyChordKeys) {
            platform::PostEvent(
                {down ? platform::EventKind::KeyDown : platform::EventKind::KeyUp, key, 1, 0});
        }
        platform::PumpEvents();
    };
    struct Case {
        int32_t mode;
        bool held;
        int32_t local, remote; // money after two ticks
    };
    const Case kCases[] = {
        {GameMode::SinglePlayer, true, 400, 0},
        {GameMode::Skirmish, true, 400, 0},
        {GameMode::Network, true, 0, 0},
        {GameMode::SinglePlayer, false, 0, 0},
    };
    for (const Case& c : kCases) {
        thePlayerList->gameMode = c.mode;
        local->money->amount = 0;
        remote->money->amount = 0;
        press(c.held);
        thePlayerList->PostUpdate();
        thePlayerList->PostUpdate();
        press(false);
        EXPECT_EQ(local->money->amount, c.local) << c.mode;
        EXPECT_EQ(remote->money->amount, c.remote) << c.mode;
    }
    // Two keys of the three are no chord.
    thePlayerList->gameMode = GameMode::SinglePlayer;
    platform::PostEvent({platform::EventKind::KeyDown, kMoneyChordKeys[0], 1, 0});
    platform::PostEvent({platform::EventKind::KeyDown, kMoneyChordKeys[1], 1, 0});
    platform::PumpEvents();
    local->PostUpdate();
    EXPECT_EQ(local->money->amount, 0);
    // Nor is the chord that uncovers the map (Ctrl, Shift and M): uncovering it is no money.
    platform::PostEvent({platform::EventKind::KeyDown, 'M', 1, 0});
    platform::PumpEvents();
    local->PostUpdate();
    platform::PostEvent({platform::EventKind::KeyUp, 'M', 1, 0});
    press(false);
    EXPECT_EQ(local->money->amount, 0);
}

// The second pass ends with the local player's objects uncovering the curtain around
// themselves; the other players' objects uncover nothing.
TEST(PlayerTick, OnlyTheLocalPlayerUncoversTheCurtain)
{
    test::DefaultGameData data;
    test::AvailabilityFixture availability({{1, 400, {"[EarthSoldier]"}}});
    test::MapWorld world(std::vector<std::string>(30, std::string(30, '.')));
    world.Grid().curtainOn = 1;
    DarkCurtainClass curtain;
    test::ScopedGlobal<DarkCurtainClass*> curtainSet{theDarkCurtain, &curtain};
    test::ScopedGlobal<int32_t> lineOfSight{theLineOfSight, 1};
    PlayerClass* remote = world.Player(0);
    PlayerClass* local = world.Player(1);
    local->localFlag = 1;
    test::AddObject(*remote->GetObjectKind(2, 430), 1, 2, 430, remote, 20 * 24 + 12, 20 * 24 + 12);
    test::AddObject(*local->GetObjectKind(2, 430), 2, 2, 430, local, 5 * 24 + 12, 5 * 24 + 12);
    thePlayerList->PostUpdate();
    EXPECT_EQ(world.Grid().GetCell(5, 5)->curtainByte, 19);
    EXPECT_EQ(world.Grid().GetCell(5, 5)->visibilityByte, 19);
    EXPECT_EQ(world.Grid().GetCell(20, 20)->curtainByte, 0) << "a remote player's soldier";
    EXPECT_EQ(world.Grid().GetCell(20, 20)->visibilityByte, 0);
}

} // namespace
