// The computer AI: the influence map's cycle and its seeding, the grades, the pacing of the
// runs, the need and share rules, the site search, and the plans, services and strikes that
// choose objects and give them orders.
#include "PlayerTestEnv.h"
#include "core/ObjectIdCounter.h"
#include "core/ObjectRef.h"
#include "core/Random.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "map/BuildingPlacer.h"
#include "map/CellSearch.h"
#include "map/MapWorld.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/orders/detail/OrderSteps.h"
#include "objects/production/BuildItem.h"
#include "objects/production/BuildMenu.h"
#include "objects/rules/GameRule.h"
#include "players/AI.h"
#include "players/InfluenceMap.h"
#include "players/Money.h"
#include "players/PlayerList.h"
#include "support/KindRows.h"
#include "support/ScopedGlobal.h"
#include "support/World.h"
#include "support/WorldFixtures.h"
#include "tools/content/KindSprites.h"
#include "tools/content/SpriteIdWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::Record;

std::vector<std::string> LandRows(int32_t width, int32_t height)
{
    return std::vector<std::string>(static_cast<size_t>(height),
                                    std::string(static_cast<size_t>(width), '.'));
}

// A land map, the game data with hand-made rows, the AI, a cell search and theRandom.
class AIWorld : public ::testing::Test {
protected:
    explicit AIWorld(int32_t width = 30, int32_t height = 30) : world(LandRows(width, height)) {}

    PlayerClass* Computer(int32_t id, int32_t side = Side::Earth)
    {
        return thePlayerList->AddPlayer(
            Record(side == Side::Earth ? PlayerKind::EarthComputer : PlayerKind::AlienComputer, id, side));
    }
    // The player's kind object of (category, kind), added when the player lacks it.
    ObjectKindClass* Kind(PlayerClass* player, int16_t category, int16_t kind)
    {
        if (ObjectKindClass* k = player->GetObjectKind(category, kind)) {
            return k;
        }
        auto* k = new ObjectKindClass;
        player->kindCatalog->GetTable(category)->AddKind(kind, k);
        return k;
    }
    // A live idle object of the player's kind at the centre of the cell, listed in the cell.
    GameObjectClass* Put(PlayerClass* player, int16_t category, int16_t kind, PointClass cell)
    {
        GameObjectClass* o = test::AddObject(*Kind(player, category, kind), ++nextId, category, kind, player,
                                             cell.x * 24 + 12, cell.y * 24 + 12);
        world.List(o, cell);
        return o;
    }
    // A computer with its base at (10, 10) and its start rectangle (10, 10)-(11, 11), on a
    // map with a footprint mark on every cell but `free`.
    PlayerClass* HemmedBase(PointClass free)
    {
        PlayerClass* p = Computer(1);
        p->startTopLeft = {10, 10};
        p->startBottomRight = {11, 11};
        Put(p, Category::Building, 70, {10, 10});
        for (int32_t x = 0; x < world.Grid().width; ++x) {
            for (int32_t y = 0; y < world.Grid().height; ++y) {
                world.Grid().GetCell(x, y)->footprintByte = x == free.x && y == free.y ? 0 : 11;
            }
        }
        return p;
    }
    // A kind row with the [Influence] and, for armed kinds, a weapon.
    void Row(int16_t category, int16_t kind, int16_t influence, bool armed = true)
    {
        test::AddKindRow(data.get(), category, kind, armed ? 1 : 0, 0, 100);
        data->GetRow(category, kind)->Influence = influence;
    }

    test::MapWorld world;
    test::ScratchDir scratch;
    std::unique_ptr<GameDataClass> data = test::EmptyGameData(scratch.Path());
    test::ScopedGlobal<GameDataClass*> dataSet{theGameData, data.get()};
    AIClass ai;
    test::ScopedGlobal<AIClass*> aiSet{theAI, &ai};
    CellSearchClass search;
    test::ScopedGlobal<CellSearchClass*> searchSet{theCellSearch, &search};
    RandomClass random{static_cast<int16_t>(7), 1, 24};
    test::ScopedGlobal<RandomClass*> randomSet{theRandom, &random};
    uint32_t nextId = 0;
};

// ---- Influence map -----------------------------------------------------------------------------

class InfluenceSpread : public AIWorld {
protected:
    InfluenceSpread() : AIWorld(5, 5) {}

    // Steps until the cycle reports completion; the steps taken before it.
    static int32_t RunCycle(InfluenceMapClass* map)
    {
        int32_t steps = 0;
        while (!map->Step() && steps < 10000) {
            ++steps;
        }
        return steps;
    }
    static std::vector<std::vector<int32_t>> Points(const PtrListClass& list)
    {
        std::vector<std::vector<int32_t>> points;
        for (const ObjectBaseClass* item : list) {
            const auto* p = static_cast<const InfluencePointClass*>(item);
            points.push_back({p->x, p->y, p->value});
        }
        return points;
    }
};

// One pass over a 5 x 5 map with a friendly 5 at (2, 2) and an enemy -2 at (0, 0), worked by
// hand: each cell moves one step toward every non-zero neighbour; (1, 1) sees both and
// stays 0. The strong cells (criteria 1) keep ascending order for the enemy and the
// insert-after-the-first-greater order for the own side; thinning with circle 1 keeps the
// first of each cluster.
TEST_F(InfluenceSpread, AHandComputedPassAndItsPoints)
{
    PlayerClass* p = Computer(1);
    p->aiRow.InfluenceTimes = 1;
    p->aiRow.InfluenceCriteria = 1;
    p->aiRow.InfluenceCircle = 1;
    InfluenceMapClass* map = p->influenceMap;
    map->currentGrid[2][2] = 5;
    map->currentGrid[0][0] = -2;
    // State 0, the copy, one slice (5 rows), state 3, the two point lists.
    EXPECT_EQ(RunCycle(map), 6);
    const int32_t expected[5][5] = {// [y][x]
                                    {-2, -1, 0, 0, 0},
                                    {-1, 0, 1, 1, 0},
                                    {0, 1, 5, 1, 0},
                                    {0, 1, 1, 1, 0},
                                    {0, 0, 0, 0, 0}};
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            EXPECT_EQ(map->finalGrid[x][y], expected[y][x]) << x << "," << y;
        }
    }
    EXPECT_EQ(Points(*map->negativeCells),
              (std::vector<std::vector<int32_t>>{{0, 0, -2}, {1, 0, -1}, {0, 1, -1}}));
    EXPECT_EQ(Points(*map->positiveCells),
              (std::vector<std::vector<int32_t>>{
                  {2, 1, 1}, {3, 1, 1}, {1, 2, 1}, {2, 2, 5}, {3, 3, 1}, {2, 3, 1}, {1, 3, 1}, {3, 2, 1}}));
    EXPECT_EQ(Points(*map), (std::vector<std::vector<int32_t>>{{0, 0, -2}}));
    EXPECT_EQ(Points(*map->positivePoints),
              (std::vector<std::vector<int32_t>>{{2, 1, 1}, {1, 2, 1}, {3, 3, 1}}));
    // Circle 0: every distinct cell survives.
    p->aiRow.InfluenceCircle = 0;
    map->BuildNegativePoints();
    EXPECT_EQ(map->GetCount(), 3);
    // Clear zeroes the working grid and the strong cells; the AI still reads the last
    // final grid and points.
    map->Clear();
    EXPECT_EQ(map->waiting, 1);
    EXPECT_EQ(map->currentGrid[2][2], 0);
    EXPECT_FALSE(map->negativeCells->HasItems());
    EXPECT_EQ(map->finalGrid[2][2], 5);
    EXPECT_EQ(map->GetCount(), 3);
    // No passes: complete at once.
    p->aiRow.InfluenceTimes = 0;
    EXPECT_EQ(map->Step(), 1);
}

// The values stop at the ends of the signed byte instead of wrapping: 127 with eight positive
// neighbours stays 127, -128 with eight negative ones stays -128.
TEST_F(InfluenceSpread, ValuesSaturate)
{
    PlayerClass* p = Computer(1);
    p->aiRow.InfluenceTimes = 1;
    p->aiRow.InfluenceCriteria = 100;
    InfluenceMapClass* map = p->influenceMap;
    for (int32_t x = 0; x < 3; ++x) {
        for (int32_t y = 0; y < 3; ++y) {
            map->currentGrid[x][y] = 1;
            map->currentGrid[x + 2][y + 2] = -1;
        }
    }
    map->currentGrid[1][1] = 127;
    map->currentGrid[3][3] = -128;
    RunCycle(map);
    EXPECT_EQ(map->finalGrid[1][1], 127);
    EXPECT_EQ(map->finalGrid[3][3], -128);
    EXPECT_EQ(AddInfluence(100, 200), 127);
    EXPECT_EQ(AddInfluence(-100, -200), -128);
}

// The spread against the rule taken one neighbour at a time, each step stopped at the ends,
// on grids of values at and around the point where eight steps may reach an end: the edge
// cells and the inner ones (which may add their steps in one sum) agree.
TEST_F(InfluenceSpread, SpreadTakesEachStepInTurnNearTheEnds)
{
    PlayerClass* p = Computer(1);
    p->aiRow.InfluenceTimes = 2; // not the last pass: no strong cells collected
    InfluenceMapClass* map = p->influenceMap;
    const int8_t values[] = {-128, -127, -121, -120, -119, -1, 0, 1, 118, 119, 120, 126, 127};
    uint32_t seed = 99;
    auto pick = [&] {
        seed = seed * 1103515245u + 12345u;
        return values[(seed >> 16) % (sizeof values)];
    };
    for (int32_t round = 0; round < 300; ++round) {
        int8_t expected[5][5];
        for (int32_t x = 0; x < 5; ++x) {
            for (int32_t y = 0; y < 5; ++y) {
                map->currentGrid[x][y] = pick();
                map->nextGrid[x][y] = pick();
            }
        }
        for (int32_t x = 0; x < 5; ++x) {
            for (int32_t y = 0; y < 5; ++y) {
                int32_t value = map->nextGrid[x][y];
                const int32_t steps[8][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1},
                                             {0, 1},  {1, 1},   {1, 0},  {1, -1}};
                for (const auto& s : steps) {
                    const int32_t nx = x + s[0];
                    const int32_t ny = y + s[1];
                    if (nx >= 0 && nx < 5 && ny >= 0 && ny < 5 && map->currentGrid[nx][ny] != 0) {
                        value = std::clamp(value + (map->currentGrid[nx][ny] > 0 ? 1 : -1), -128, 127);
                    }
                }
                expected[x][y] = static_cast<int8_t>(value);
            }
        }
        ASSERT_EQ(map->Spread(), 1);
        for (int32_t x = 0; x < 5; ++x) {
            for (int32_t y = 0; y < 5; ++y) {
                ASSERT_EQ(map->nextGrid[x][y], expected[x][y])
                    << "round " << round << ", cell " << x << "," << y;
            }
        }
    }
}

// The thinning keeps exactly the points of the walk over every point kept so far, on strong
// cells with repeats and neighbours at exactly the circle's distance, for circles of none,
// one cell, a negative one, a few cells and one wider than the map; cells off the map's
// arrays are asked of every kept point.
TEST_F(InfluenceSpread, ThinningKeepsThePointsOfTheWalk)
{
    PlayerClass* p = Computer(1);
    InfluenceMapClass map(p, 40, 30);
    uint32_t seed = 7;
    auto next = [&](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 16) % n);
    };
    for (const int32_t circle : {0, 1, -3, 3, 7, 100}) {
        p->aiRow.InfluenceCircle = circle;
        map.negativeCells->DeleteAll();
        map.positiveCells->DeleteAll();
        std::vector<std::vector<int32_t>> cells;
        for (int32_t i = 0; i < 400; ++i) {
            int32_t x = next(40);
            int32_t y = next(30);
            if (i % 7 == 3 && !cells.empty()) { // at the circle's distance of an earlier one
                x = std::clamp(cells.back()[0] + std::abs(circle), 0, 39);
                y = cells.back()[1];
            }
            if (i % 11 == 5 && !cells.empty()) { // a repeat
                x = cells[static_cast<size_t>(next(static_cast<uint32_t>(cells.size())))][0];
                y = cells.back()[1];
            }
            if (i == 200) { // off the arrays
                x = 45;
                y = 10;
            }
            const auto value = static_cast<int8_t>(next(256) - 128);
            cells.push_back({x, y, value});
            map.negativeCells->AddTail(
                new InfluencePointClass(value, static_cast<int16_t>(x), static_cast<int16_t>(y)));
            map.positiveCells->AddTail(
                new InfluencePointClass(value, static_cast<int16_t>(x), static_cast<int16_t>(y)));
        }
        std::vector<std::vector<int32_t>> walked;
        const int64_t limit = static_cast<int64_t>(circle) * circle;
        for (const auto& cell : cells) {
            bool near = false;
            for (const auto& kept : walked) {
                const int64_t dx = kept[0] - cell[0];
                const int64_t dy = kept[1] - cell[1];
                near = near || dx * dx + dy * dy <= limit;
            }
            if (!near) {
                walked.push_back(cell);
            }
        }
        map.BuildNegativePoints();
        map.BuildPositivePoints();
        EXPECT_EQ(Points(map), walked) << "circle " << circle;
        EXPECT_EQ(Points(*map.positivePoints), walked) << "circle " << circle;
        EXPECT_GT(walked.size(), circle == 100 ? 0u : 1u);
    }
}

class TallMap : public AIWorld {
protected:
    TallMap() : AIWorld(10, 55) {}
};

// Ten rows a slice: a 55-row map takes six slices, the last of five rows.
TEST_F(TallMap, FiftyFiveRowsTakeSixSlices)
{
    PlayerClass* p = Computer(1);
    p->aiRow.InfluenceTimes = 1;
    InfluenceMapClass* map = p->influenceMap;
    std::vector<int32_t> rows;
    int32_t slices = 0;
    do {
        ++slices;
    } while (!map->Spread() && slices < 100);
    EXPECT_EQ(slices, 6);
    EXPECT_EQ(map->nextRow, 0);
    EXPECT_EQ(map->rowsPerSlice, 10);
}

// The seeding adds the whole [Influence], kept to the byte's range, for the owner and its
// allies and takes it for everyone else; only waiting maps are seeded.
TEST_F(InfluenceSpread, SeedingSaturatesAndTakesSides)
{
    PlayerClass* a = Computer(1);
    PlayerClass* b = Computer(2);
    PlayerClass* c = Computer(3);
    a->AddAlly(b);
    Row(Category::Vehicle, 570, 200);
    const GameObjectClass* tank = Put(a, Category::Vehicle, 570, {2, 3});
    c->influenceMap->waiting = 0;
    thePlayerList->UpdateInfluence(tank);
    EXPECT_EQ(a->influenceMap->currentGrid[2][3], 127);
    EXPECT_EQ(b->influenceMap->currentGrid[2][3], 127);
    EXPECT_EQ(c->influenceMap->currentGrid[2][3], 0);
    c->influenceMap->waiting = 1;
    thePlayerList->UpdateInfluence(tank);
    EXPECT_EQ(c->influenceMap->currentGrid[2][3], -128);
    EXPECT_EQ(a->influenceMap->currentGrid[2][3], 127);
}

// Two computer players that run every tick and whose maps finish apart (one pass takes 7
// ticks to complete, two passes 11): each map is cleared and released on its own rhythm, and
// the phase flag rises only once both complete in the same tick, 7 x 11 ticks on.
TEST_F(InfluenceSpread, TheSeedingWaitsUntilEveryMapFinishesInOneTick)
{
    PlayerClass* a = Computer(1);
    PlayerClass* b = Computer(2);
    for (PlayerClass* p : {a, b}) {
        p->aiRow.RecomputePeriod = 0;
        p->strategyRow.DontCareBuildingStrategy = 1;
        p->strategyRow.DontCareConstructUnit = 1;
    }
    a->aiRow.InfluenceTimes = 1;
    b->aiRow.InfluenceTimes = 2;
    std::vector<int32_t> seedings;
    for (int32_t tick = 0; tick < 160; ++tick) {
        if (thePlayerList->aiPhaseFlag == 1) {
            seedings.push_back(tick);
        }
        thePlayerList->Update();
    }
    EXPECT_EQ(seedings, (std::vector<int32_t>{0, 78, 156}));
    // No run in the seeding ticks: three cycles of six runs but those.
    EXPECT_EQ(a->aiRunIndex, (160 - 3) % 6);
}

// ---- The run and its grades --------------------------------------------------------------------

TEST(AIGrades, CountsAndShares)
{
    struct Case {
        int16_t own, enemy, ground, air;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 1, 1},
                                           {10, 0, 1, 2},
                                           {11, 0, 2, 2},
                                           {31, 0, 4, 4},
                                           {0, 31, 4, 4},
                                           {0, 21, 3, 4},
                                           {3, 8, 1, 3},
                                           {4, 7, 1, 2},
                                           {12, 0, 2, 4}}) {
        SCOPED_TRACE(testing::Message() << c.own << " " << c.enemy);
        EXPECT_EQ(AIClass::GradeOfCounts(c.own, c.enemy), c.ground);
        EXPECT_EQ(AIClass::GradeOfAirCounts(c.own, c.enemy), c.air);
    }
    // Eight ships weigh 24: share 24 * 100 / total.
    EXPECT_EQ(AIClass::ShipShareGrade(0, 0, 0, 7), 0);   // 21 <= 23
    EXPECT_EQ(AIClass::ShipShareGrade(0, 0, 0, 8), 4);   // 100 %
    EXPECT_EQ(AIClass::ShipShareGrade(476, 0, 0, 8), 1); // 24 / 500 = 4 %
    EXPECT_EQ(AIClass::ShipShareGrade(0, 20, 0, 8), 3);  // 24 / 124 = 19 %
    EXPECT_EQ(AIClass::ShipShareGrade(0, 30, 0, 8), 2);  // 24 / 174 = 13 %
}

// ---- Need and share rules ----------------------------------------------------------------------

TEST_F(AIWorld, PowerPlantsByCountPowerOreAndAlert)
{
    PlayerClass* p = Computer(1);
    struct Case {
        int16_t count, power, ore, alert;
        int need;
    };
    for (const Case& c : std::vector<Case>{{-1, 0, 0, 0, 0},
                                           {0, 4, 4, 0, 1},
                                           {1, 4, 4, 0, 1},
                                           {4, 0, 0, 0, 0},
                                           {2, 4, 4, 0, 0},
                                           {2, 3, 4, 0, 1},
                                           {2, 4, 3, 0, 1},
                                           {2, 4, 3, 4, 0},
                                           {2, 3, 4, 4, 1},
                                           {3, 3, 3, 0, 0},
                                           {3, 2, 3, 0, 1},
                                           {3, 2, 2, 4, 0},
                                           {3, 1, 2, 4, 1}}) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.power << " " << c.ore << " " << c.alert);
        p->powerLevel = c.power;
        p->oreSupplyGrade = c.ore;
        p->baseAlert = c.alert;
        EXPECT_EQ(AIClass::NeedPowerPlant(p, c.count), c.need);
    }
}

// The war factories: one always, more only while another player has more (alerted: or while
// the vehicle grade is low), and not beyond what the money allows.
TEST_F(AIWorld, WarFactoriesAndTurretsFollowTheOthersFactories)
{
    PlayerClass* p = Computer(1);
    PlayerClass* other = Computer(2);
    for (int32_t i = 0; i < 3; ++i) {
        Put(other, Category::Building, 180, {20 + i, 20});
    }
    Kind(other, Category::Building, 140);
    p->money->amount = 30000;
    EXPECT_EQ(AIClass::NeedWarFactory(p, -1), 0);
    EXPECT_EQ(AIClass::NeedWarFactory(p, 0), 1);
    EXPECT_EQ(AIClass::NeedWarFactory(p, 2), 1);
    EXPECT_EQ(AIClass::NeedWarFactory(p, 3), 0);
    p->baseAlert = 4;
    EXPECT_EQ(AIClass::NeedWarFactory(p, 3), 1); // vehicle grade 0 < 3
    p->vehicleGrade = 3;
    EXPECT_EQ(AIClass::NeedWarFactory(p, 3), 0);
    p->money->amount = 15000;
    EXPECT_EQ(AIClass::NeedWarFactory(p, 2), 1);
    p->money->amount = 5000;
    EXPECT_EQ(AIClass::NeedWarFactory(p, 2), 0);
    // Turrets: four always, then up to the others' war factories (not their turrets).
    p->baseAlert = 0;
    EXPECT_EQ(AIClass::NeedAirDefence(p, 3), 1);
    EXPECT_EQ(AIClass::NeedAirDefence(p, 4), 0); // 4 >= 3 war factories
    Put(other, Category::Building, 140, {25, 20});
    Put(other, Category::Building, 140, {26, 20});
    EXPECT_EQ(AIClass::NeedAirDefence(p, 4), 1);
    EXPECT_EQ(AIClass::NeedAirDefence(p, 7), 0);
    // A ram: below 2 (alerted: 4).
    EXPECT_EQ(AIClass::NeedRam(p, 1), 1);
    EXPECT_EQ(AIClass::NeedRam(p, 2), 0);
    p->baseAlert = 4;
    EXPECT_EQ(AIClass::NeedRam(p, 3), 1);
    EXPECT_EQ(AIClass::NeedRam(p, -1), 0);
}

// A construction robot: one always, a second only while another player has more.
TEST_F(AIWorld, ConstructionUnitsAndSoldiers)
{
    PlayerClass* p = Computer(1);
    PlayerClass* other = Computer(2);
    EXPECT_EQ(AIClass::NeedConstructionRobot(p, -1), 0);
    EXPECT_EQ(AIClass::NeedConstructionRobot(p, 0), 1);
    EXPECT_EQ(AIClass::NeedConstructionRobot(p, 1), 0);
    Put(other, Category::Vehicle, 530, {20, 20});
    Put(other, Category::Vehicle, 530, {21, 20});
    EXPECT_EQ(AIClass::NeedConstructionRobot(p, 1), 1);
    EXPECT_EQ(AIClass::NeedConstructionRobot(p, 2), 0);
    EXPECT_EQ(AIClass::NeedHarvester(p, 3), 1);
    EXPECT_EQ(AIClass::NeedHarvester(p, 4), 0);
    // Soldiers: ten per training centre, twenty above infantry grade 2; none without one.
    EXPECT_EQ(AIClass::NeedSoldier(p, 280, 0), 0);
    Put(p, Category::Building, 280, {5, 5});
    EXPECT_EQ(AIClass::NeedSoldier(p, 280, 9), 1);
    EXPECT_EQ(AIClass::NeedSoldier(p, 280, 10), 0);
    p->infantryGrade = 3;
    EXPECT_EQ(AIClass::NeedSoldier(p, 280, 19), 1);
}

// The share rule: with ten 670 tanks and none of the other three, 680 is below its 10 %;
// with no vehicles the first kind counted 0; a kind the player lacks is skipped; with every
// share met the first kind; with no kind at all -1.
TEST_F(AIWorld, TheShareRule)
{
    PlayerClass* p = Computer(1, Side::Vizidu);
    for (int16_t kind : {670, 680, 660, 700}) {
        Kind(p, Category::Vehicle, kind);
    }
    EXPECT_EQ(AIClass::PickVehicleByShare(p, 670, 680, 660, 700, 80, 10, 5, 5), 670);
    for (int32_t i = 0; i < 10; ++i) {
        Put(p, Category::Vehicle, 670, {1 + i, 1});
    }
    EXPECT_EQ(AIClass::PickVehicleByShare(p, 670, 680, 660, 700, 80, 10, 5, 5), 680);
    EXPECT_EQ(AIClass::PickVehicleByShare(p, 670, 999, 660, 700, 80, 10, 5, 5), 660);
    for (int32_t i = 0; i < 2; ++i) {
        Put(p, Category::Vehicle, 680, {1 + i, 2});
        Put(p, Category::Vehicle, 660, {1 + i, 3});
        Put(p, Category::Vehicle, 700, {1 + i, 4});
    }
    // 10 / 16 = 62 % < 80: the first again.
    EXPECT_EQ(AIClass::PickVehicleByShare(p, 670, 680, 660, 700, 80, 10, 5, 5), 670);
    EXPECT_EQ(AIClass::PickVehicleByShare(p, 670, 680, 660, 700, 50, 10, 5, 5), 670); // none below: k1
    EXPECT_EQ(AIClass::PickAircraftByShare(p, 40, 50, 90, 10), -1);
    // The aircraft targets by [MixingUnit]: 3 and out-of-range values alike give 60 / 40.
    Put(p, Category::Building, 230, {20, 20});
    for (int32_t i = 0; i < 6; ++i) {
        Put(p, Category::AirCraft, 40, {1 + i, 6});
    }
    for (int32_t i = 0; i < 4; ++i) {
        Put(p, Category::AirCraft, 50, {1 + i, 7});
    }
    p->taticsRow.MixingUnit = 3;
    EXPECT_EQ(ai.ChooseAircraftKind(p), 40); // 60 % is not below 60, 40 % not below 40
    p->taticsRow.MixingUnit = 9;
    EXPECT_EQ(ai.ChooseAircraftKind(p), 40);
    p->taticsRow.MixingUnit = 1;
    EXPECT_EQ(ai.ChooseAircraftKind(p), 40); // 60 < 80
    p->taticsRow.MixingUnit = 4;
    EXPECT_EQ(ai.ChooseAircraftKind(p), 50); // 60 >= 50, 40 < 50
}

// ---- Site search ------------------------------------------------------------------------------

// The rings around the start rectangle's centre, side by side; more than ten failed probes
// in one call park the search in the player, and the continuation tests the parked ring
// again, advances to the next ring and parks again, and finds the free cell there.
TEST_F(AIWorld, TheRingSearchParksAndResumes)
{
    test::CatalogueFixture catalogue;
    catalogue.SetSpriteIds({{test::FootprintEntry("BuildingDb", "m_EarthPowerPlant", 1, 1),
                             test::FootprintEntry("BuildingDb", "m_EarthPowerPlantCase", 1, 1)}});
    PlayerClass* p = HemmedBase({9, 7});
    EXPECT_EQ(ai.GetSearchCentre(p, 4, 150), (PointClass{10, 10}));
    // The centre, a ring of 2 (3 probes) and a ring of 4 (11): parked after the ring of 4.
    EXPECT_EQ(ai.FindSite(p, 4, 150), (PointClass{-1, -1}));
    EXPECT_EQ(p->pendingBuildFlag, 1);
    EXPECT_EQ(p->ringOrigin, (PointClass{8, 8}));
    EXPECT_EQ(p->ringSize, 4);
    EXPECT_EQ(p->probeCounter, 14);
    // That ring again: 11 probes, then the ring of 6 is stored.
    EXPECT_EQ(ai.ContinueSiteSearch(p, 4, 150), (PointClass{-1, -1}));
    EXPECT_EQ(p->pendingBuildFlag, 1);
    EXPECT_EQ(p->ringOrigin, (PointClass{7, 7}));
    EXPECT_EQ(p->ringSize, 6);
    EXPECT_EQ(p->ringSide, 0);
    EXPECT_EQ(p->probeCounter, 11);
    // The ring of 6: its top row from (7, 7) reaches (9, 7) at the third probe.
    EXPECT_EQ(ai.ContinueSiteSearch(p, 4, 150), (PointClass{9, 7}));
    EXPECT_EQ(p->pendingBuildFlag, 0);
    EXPECT_EQ(p->probeCounter, 2);
}

// A ready tower whose only free site lies beyond what one call searches: the first run parks
// the search, the next one goes on with it, and the third places the tower there, complete,
// with its item back at rest and no search left pending for the builders.
TEST_F(AIWorld, AReadyTowerIsPlacedWhereItsParkedSearchGoesOn)
{
    test::CatalogueFixture catalogue;
    catalogue.SetSpriteIds({{test::FootprintEntry("BuildingDb", "m_AirDefenseTorret", 1, 1),
                             test::FootprintEntry("BuildingDb", "m_AirDefenseTorretCase", 1, 1)}});
    PlayerClass* p = HemmedBase({9, 7});
    const ObjectKindClass* towers = Kind(p, Category::Building, 260);
    auto* item = new BuildItemClass(p, Category::Building, 260, 0, 0, 0);
    p->buildMenu->structures.push_back(item);
    item->state = kItemFinished;

    ai.RunBuildPhase(p);
    EXPECT_EQ(p->pendingBuildFlag, 1);
    EXPECT_EQ(p->pendingKind, 260);
    ai.RunBuildPhase(p);
    EXPECT_EQ(p->pendingBuildFlag, 1);
    EXPECT_EQ(p->ringSize, 6);
    EXPECT_EQ(towers->objects.GetCount(), 0);
    ai.RunBuildPhase(p);
    EXPECT_EQ(p->pendingBuildFlag, 0);
    ASSERT_EQ(towers->objects.GetCount(), 1);
    const GameObjectClass* tower = *towers->objects.begin();
    EXPECT_EQ((PointClass{tower->posX / 24, tower->posY / 24}), (PointClass{9, 7}));
    EXPECT_EQ(tower->lifeState, LifeState::Alive);
    EXPECT_EQ(item->state, kItemIdle);
}

// ---- Docks and exits ---------------------------------------------------------------------------

// The default content's sprite-id entries and the sets of the Earth power plant and war
// factory, whose fire points give the plant's dock and the factory's exit; buildings stand
// where the build panel puts them.
class KeptCells : public AIWorld {
protected:
    KeptCells()
    {
        catalogue.SetSpriteIds(DefaultSpriteIdGroups());
        catalogue.Put(Category::Building, kPlant, test::NewSpriteSet(MissionSpriteSet("e-pw.spt")));
        catalogue.Put(Category::Building, kFactory, test::NewSpriteSet(MissionSpriteSet("e-tb.spt")));
        p = Computer(1);
    }
    // A building of the player with its case footprint's top-left cell at `site`.
    GameObjectClass* Build(PlayerClass* owner, int16_t kind, PointClass site, int16_t life = LifeState::Alive)
    {
        const SpriteIdTableClass* table = theSpriteCatalog->spriteIdTable;
        const PointClass at = BuildingPlacerClass::GetPlacedPosition(
            table->FindCaseEntry(Category::Building, kind), table->FindEntry(Category::Building, kind),
            site.x, site.y);
        return Kind(owner, Category::Building, kind)
            ->CreateObject(++nextId, Category::Building, kind, 0, at.x, at.y, 0, owner, 0, 0, kNoOrder, life,
                           0, owner->colour, 0);
    }

    static constexpr int16_t kPlant = 150;
    static constexpr int16_t kFactory = 180;
    static constexpr int16_t kTower = 260;
    test::CatalogueFixture catalogue;
    PlayerClass* p = nullptr;
};

// The plant (2 x 2 under a roof row) at (5, 5) has its picture's top left at cell (5, 4) and
// its dock at fire point (36, 108) from there: cell (6, 8), where the game's harvester
// unloads. The war factory (3 x 3 and a roof row) at (15, 5) lets its products out to fire
// point (36, 108) from its picture's top left (15, 4): cell (16, 8), right under its door.
// An air-defence tower (1 x 1) is refused on either, on another player's dock and on a
// rising plant's, and on each of their eight neighbours, which a unit walks over to reach
// and leave them; two cells away it is buildable, and the search from a kept cell places it
// there.
TEST_F(KeptCells, ATowerIsRefusedOnADockOrAnExitAndPlacedBeside)
{
    PlayerClass* q = Computer(2);
    GameObjectClass* plant = Build(p, kPlant, {5, 5});
    GameObjectClass* factory = Build(p, kFactory, {15, 5});
    Build(q, kPlant, {5, 12});
    Build(p, kPlant, {10, 12}, LifeState::Arriving);
    GameObjectClass* harvester = Put(p, Category::Vehicle, 610, {25, 25});
    harvester->links->AddTail(NewReferenceTo(plant));
    const PointClass drop = GameRuleClass::GetDropPoint(harvester);
    ASSERT_EQ((PointClass{drop.x / 24, drop.y / 24}), (PointClass{6, 8}));
    ASSERT_EQ(orders::ExitCellOf(factory, 0), (PointClass{16, 8}));
    for (const PointClass kept :
         {PointClass{6, 8}, PointClass{16, 8}, PointClass{6, 15}, PointClass{11, 15}}) {
        SCOPED_TRACE(testing::Message() << kept.x << ", " << kept.y);
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                EXPECT_EQ(ai.IsSiteBuildable(p, Category::Building, kTower, kept.x + dx, kept.y + dy), 0)
                    << dx << ", " << dy;
            }
        }
        EXPECT_EQ(ai.IsSiteBuildable(p, Category::Building, kTower, kept.x + 2, kept.y), 1);
        EXPECT_EQ(ai.IsSiteBuildable(p, Category::Building, kTower, kept.x - 2, kept.y + 1), 1);
        EXPECT_EQ(ai.IsSiteBuildable(p, Category::Building, kTower, kept.x, kept.y + 2), 1);
        const PointClass site = ai.FindBuildSite(p, kept.x, kept.y, Category::Building, kTower);
        EXPECT_NE(site, (PointClass{-1, -1}));
        EXPECT_GT(std::max(std::abs(site.x - kept.x), std::abs(site.y - kept.y)), 1);
        EXPECT_EQ(ai.IsSiteBuildable(p, Category::Building, kTower, site.x, site.y), 1);
    }
}

// A new plant's dock lies three rows under its site and one column right, a new factory's
// exit three rows under and one right: each is refused where that cell holds another
// building, a structure listed, a footprint mark or water, and taken where it is free.
TEST_F(KeptCells, APlantOrFactoryIsRefusedWhereItsOwnDockOrExitIsTaken)
{
    Build(p, kFactory, {10, 10}); // cells (10..12, 10..12)
    Build(p, kPlant, {20, 10});   // cells (20..21, 10..11)
    world.Grid().GetCell(4, 23)->footprintByte = 11;
    world.Grid().GetCell(15, 23)->terrainWords[0] = 2; // water
    Put(p, Category::Building, 105, {26, 23});         // listed in its cell, no mark
    struct Case {
        int16_t kind;
        PointClass site;
        int expected;
    };
    for (const Case& c : {Case{kPlant, {10, 8}, 0},    // dock (11, 11): in the factory
                          Case{kPlant, {9, 7}, 0},     // dock (10, 10): the factory's corner
                          Case{kPlant, {3, 20}, 0},    // dock (4, 23): a footprint mark
                          Case{kPlant, {14, 20}, 0},   // dock (15, 23): water
                          Case{kPlant, {25, 20}, 0},   // dock (26, 23): a structure listed
                          Case{kFactory, {19, 7}, 0},  // exit (20, 10): in the plant
                          Case{kFactory, {3, 20}, 0},  // exit (4, 23): a footprint mark
                          Case{kPlant, {10, 3}, 1},    // dock (11, 6): free
                          Case{kFactory, {19, 3}, 1},  // exit (20, 6): free
                          Case{kTower, {4, 23}, 0},    // the mark itself
                          Case{kTower, {11, 8}, 1}}) { // a tower keeps no cell
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.site.x << ", " << c.site.y);
        EXPECT_EQ(ai.IsSiteBuildable(p, Category::Building, c.kind, c.site.x, c.site.y), c.expected);
    }
}

// A new factory whose exit (16, 8) would be shut in by what stands around it is refused: a
// product would wait there for good. One free neighbour is not enough when nothing beyond it
// is free; a cell two away beyond it lets the factory stand.
TEST_F(KeptCells, AFactoryIsRefusedWhereItsExitHasNoWayOut)
{
    const PointClass site{15, 5}; // cells (15..17, 5..7), exit (16, 8)
    for (const PointClass c :
         {PointClass{15, 8}, PointClass{17, 8}, PointClass{15, 9}, PointClass{16, 9}, PointClass{18, 8},
          PointClass{18, 9}, PointClass{16, 10}, PointClass{17, 10}}) {
        Put(p, Category::Building, 105, c);
    }
    // (17, 9) is free, and (18, 10) beyond it.
    EXPECT_EQ(ai.IsSiteBuildable(p, Category::Building, kFactory, site.x, site.y), 1);
    Put(p, Category::Building, 105, {18, 10});
    EXPECT_EQ(ai.IsSiteBuildable(p, Category::Building, kFactory, site.x, site.y), 0);
    Put(p, Category::Building, 105, {17, 9});
    EXPECT_EQ(ai.IsSiteBuildable(p, Category::Building, kFactory, site.x, site.y), 0);
}

// ---- Services ---------------------------------------------------------------------------------

// Each behaviour code gives the order of its row, as the order processor would store it
// given directly; codes without a row set the code and give no order.
TEST_F(AIWorld, OrderObjectTable)
{
    PlayerClass* p = Computer(1);
    PlayerClass* q = Computer(2);
    GameObjectClass* target = Put(q, Category::Vehicle, 570, {9, 9});
    struct Case {
        uint8_t code;
        int32_t order; // 0: none
        int16_t x, y;
        bool named;
    };
    for (const Case& c : std::vector<Case>{{10, 1019, 50, 60, true},
                                           {11, 1019, 50, 60, true},
                                           {12, 1019, 50, 60, true},
                                           {14, 1019, 50, 60, true},
                                           {19, 1019, 50, 60, true},
                                           {15, 1011, 50, 60, true},
                                           {16, 1049, 0, 0, false},
                                           {18, 1049, 50, 60, false},
                                           {17, 1000, 50, 60, false},
                                           {31, 1000, 50, 60, false},
                                           {29, 1048, 50, 60, true},
                                           {13, 0, 0, 0, false},
                                           {22, 0, 0, 0, false}}) {
        SCOPED_TRACE(static_cast<int>(c.code));
        GameObjectClass* a = Put(p, Category::Vehicle, 570, {3, 3});
        GameObjectClass* b = Put(p, Category::Vehicle, 570, {4, 4});
        EXPECT_EQ(AIClass::OrderObject(a, c.code, 50, 60, target), 1);
        EXPECT_EQ(a->behaviour, c.code);
        if (c.order == 0) {
            EXPECT_EQ(a->order, kNoOrder);
            continue;
        }
        theOrderProcessor->GiveOrder(b, c.order, c.x, c.y, c.named ? target : nullptr);
        EXPECT_EQ(a->order, b->order);
        EXPECT_EQ(a->targetX, b->targetX);
        EXPECT_EQ(a->targetY, b->targetY);
        EXPECT_EQ(a->orderTargetId, b->orderTargetId);
    }
}

// The scatter with divisors (3, 3) stays within 7 cells each way, whatever the draws.
TEST_F(AIWorld, TheScatterStaysWithinSevenCells)
{
    PlayerClass* p = Computer(1);
    GameObjectClass* tank = Put(p, Category::Vehicle, 570, {15, 15});
    int32_t moved = 0;
    for (int32_t i = 0; i < 200; ++i) {
        const PointClass cell = ai.FindScatterPoint(p, tank, 15, 15, 3, 3);
        ASSERT_NE(cell.x, -1);
        EXPECT_LE(std::abs(cell.x - 15), 7);
        EXPECT_LE(std::abs(cell.y - 15), 7);
        moved += cell.x != 15 || cell.y != 15;
    }
    EXPECT_GT(moved, 0);
}

// Points sorted by distance are shared with the map: the sorted list ends without freeing
// them (under the sanitizers a double free would show here).
TEST_F(AIWorld, SortedPointsAreSharedNotOwned)
{
    PlayerClass* p = Computer(1);
    InfluenceMapClass* map = p->influenceMap;
    map->positivePoints->AddTail(new InfluencePointClass(5, 10, 10));
    map->positivePoints->AddTail(new InfluencePointClass(5, 2, 2));
    map->positivePoints->AddTail(new InfluencePointClass(5, 3, 1));
    {
        PtrRefListClass sorted;
        AIClass::SortPointsByDistance(map->positivePoints, &sorted, 2, 1);
        std::vector<int32_t> distances;
        for (const ObjectBaseClass* item : sorted) {
            distances.push_back(static_cast<const InfluencePointClass*>(item)->distance);
        }
        EXPECT_EQ(distances, (std::vector<int32_t>{1, 1, 145}));
        EXPECT_EQ(static_cast<const InfluencePointClass*>(sorted.GetHead())->y, 2); // ties keep list order
    }
    EXPECT_EQ(map->positivePoints->GetCount(), 3);
    EXPECT_EQ(static_cast<const InfluencePointClass*>(map->positivePoints->GetHead())->x, 10);
}

// An armed carrier beside another is no escort: taken aboard, it would leave the map with
// its own passengers, which no cargo record keeps. The tank beside them boards alone.
TEST_F(AIWorld, ACarrierIsNoEscortOfAnotherCarrier)
{
    PlayerClass* p = Computer(1);
    Row(Category::Vehicle, 670, 5);
    Row(Category::Vehicle, 725, 5);
    GameObjectClass* carrier = Put(p, Category::Vehicle, 725, {10, 10});
    GameObjectClass* loaded = Put(p, Category::Vehicle, 725, {9, 9});
    loaded->behaviour = 18;
    GameObjectClass* tank = Put(p, Category::Vehicle, 670, {11, 9});
    ASSERT_EQ(GameRuleClass::IsReadyCombatUnit(p, loaded), 1);
    EXPECT_EQ(ai.GatherEscorts(carrier, 3), 1);
    EXPECT_EQ(tank->behaviour, 29);
    EXPECT_EQ(loaded->behaviour, 18);
    EXPECT_EQ(loaded->order, kNoOrder);
    // Four more tanks make five escorts with the first: the carrier does not count as a sixth.
    tank->behaviour = 0;
    std::vector<GameObjectClass*> tanks{tank};
    for (int32_t i = 0; i < 4; ++i) {
        tanks.push_back(Put(p, Category::Vehicle, 670, {8 + i, 11}));
    }
    EXPECT_EQ(ai.GatherEscorts(carrier, 3), 1);
    for (const GameObjectClass* t : tanks) {
        EXPECT_EQ(t->behaviour, 29);
    }
    EXPECT_EQ(loaded->behaviour, 18);
}

// Five ready units around a carrier board it; a sixth in another cell makes the count pass
// the capacity and nobody is ordered. A carrier already holding five gathers nobody.
TEST_F(AIWorld, EscortsFiveBoardSixDoNot)
{
    PlayerClass* p = Computer(1);
    Row(Category::Vehicle, 570, 5);
    Row(Category::Vehicle, 722, 0, false);
    GameObjectClass* carrier = Put(p, Category::Vehicle, 722, {10, 10});
    std::vector<GameObjectClass*> units;
    for (int32_t i = 0; i < 5; ++i) {
        units.push_back(Put(p, Category::Vehicle, 570, {8 + i, 9}));
    }
    EXPECT_EQ(ai.GatherEscorts(carrier, 3), 1);
    for (const GameObjectClass* u : units) {
        EXPECT_EQ(u->behaviour, 29);
    }
    for (GameObjectClass* u : units) {
        u->behaviour = 0;
        u->order = kNoOrder;
    }
    GameObjectClass* sixth = Put(p, Category::Vehicle, 570, {10, 12});
    EXPECT_EQ(ai.GatherEscorts(carrier, 3), 0);
    for (const GameObjectClass* u : units) {
        EXPECT_EQ(u->behaviour, 0);
    }
    EXPECT_EQ(sixth->behaviour, 0);
    // Five in one cell and more in that same cell: the rest of the cell is skipped.
    sixth->centreX = 8 * 24 + 12;
    sixth->centreY = 9 * 24 + 12;
}

// ---- Plans and strikes ------------------------------------------------------------------------

// The air strike against a building stops once the weights reach 12: four aircraft of kind
// 10 (weight 3) of six; against a vehicle at 9, so three. Spies never fly.
TEST_F(AIWorld, StrikeWeights)
{
    PlayerClass* p = Computer(1);
    PlayerClass* q = Computer(2);
    Put(p, Category::AirCraft, 35, {1, 1});
    std::vector<GameObjectClass*> planes;
    for (int32_t i = 0; i < 6; ++i) {
        planes.push_back(Put(p, Category::AirCraft, 10, {2 + i, 1}));
    }
    GameObjectClass* building = Put(q, Category::Building, 180, {20, 20});
    EXPECT_EQ(ai.AirStrike(p), 1);
    int32_t sent = 0;
    for (const GameObjectClass* plane : planes) {
        sent += plane->behaviour == 15;
    }
    EXPECT_EQ(sent, 4);
    EXPECT_EQ(p->GetObjectKind(Category::AirCraft, 35)->GetFirstObject()->behaviour, 0);
    EXPECT_EQ(building->claimMark, 2);
    for (GameObjectClass* plane : planes) {
        plane->behaviour = 0;
        plane->order = kNoOrder;
    }
    q->GetObjectKind(Category::Building, 180)->objects.Remove(building);
    world.Grid().GetCell(20, 20)->Remove(building);
    delete building;
    Put(q, Category::Vehicle, 570, {20, 20});
    EXPECT_EQ(ai.AirStrike(p), 1);
    sent = 0;
    for (const GameObjectClass* plane : planes) {
        sent += plane->behaviour == 15;
    }
    EXPECT_EQ(sent, 3);
}

// Plan A answers enemies around a negative point only when their strength passes 7 and the
// idle units around the own points reach one and a half times each enemy's strength.
TEST_F(AIWorld, PlanAAnswersOnlyWithEnoughStrength)
{
    PlayerClass* p = Computer(1);
    PlayerClass* q = Computer(2);
    p->aiRow.InfluenceCircle = 2;
    Row(Category::Vehicle, 570, 4);
    Row(Category::Vehicle, 670, 8);
    GameObjectClass* enemy = Put(q, Category::Vehicle, 670, {20, 20});
    p->influenceMap->AddTail(new InfluencePointClass(-10, 20, 20));
    p->influenceMap->positivePoints->AddTail(new InfluencePointClass(10, 5, 5));
    std::vector<GameObjectClass*> own;
    for (int32_t i = 0; i < 2; ++i) {
        own.push_back(Put(p, Category::Vehicle, 570, {4 + i, 5}));
    }
    // 8 needs 12: two tanks of 4 are not enough; nobody is ordered and no mark stays.
    EXPECT_EQ(ai.PlanAttackA(p), 0);
    for (const GameObjectClass* u : own) {
        EXPECT_EQ(u->behaviour, 0);
        EXPECT_EQ(u->aiTarget, nullptr);
    }
    EXPECT_EQ(enemy->claimMark, 0);
    own.push_back(Put(p, Category::Vehicle, 570, {6, 5}));
    EXPECT_EQ(ai.PlanAttackA(p), 1);
    for (const GameObjectClass* u : own) {
        EXPECT_EQ(u->behaviour, 10);
        EXPECT_EQ(u->aiTarget, nullptr);
    }
    EXPECT_EQ(enemy->claimMark, 2);
    // Strength 7 or less around a point is not attacked.
    data->GetRow(Category::Vehicle, 670)->Influence = 7;
    enemy->claimMark = 0;
    for (GameObjectClass* u : own) {
        u->behaviour = 0;
    }
    EXPECT_EQ(ai.PlanAttackA(p), 0);
}

// Plan B needs an army above 14 and the nearest enemy's first building by the kind order (the
// first kind of which it has a completed building: a base kind without a base is passed
// over); it gathers idle units until the base strength of the target's owner (at least 20)
// is reached.
TEST_F(AIWorld, PlanBGathersTheBaseStrength)
{
    PlayerClass* p = Computer(1);
    PlayerClass* q = Computer(2);
    p->startTopLeft = {2, 2};
    p->startBottomRight = {6, 6};
    q->startTopLeft = {20, 20};
    q->startBottomRight = {25, 25};
    Row(Category::Vehicle, 570, 5);
    Kind(q, Category::Building, 70); // its base is gone
    Put(q, Category::Building, 150, {22, 22});
    GameObjectClass* factory = Put(q, Category::Building, 180, {23, 23});
    std::vector<GameObjectClass*> own;
    for (int32_t i = 0; i < 3; ++i) {
        own.push_back(Put(p, Category::Vehicle, 570, {3 + i, 3}));
    }
    p->armyStrength = 14;
    EXPECT_EQ(ai.PlanAttackB(p), 0);
    p->armyStrength = 15;
    q->armyStrength = 10;
    EXPECT_EQ(ai.PlanAttackB(p), 0); // 15 of 20
    EXPECT_EQ(p->attackTarget, 2);
    own.push_back(Put(p, Category::Vehicle, 570, {6, 3}));
    EXPECT_EQ(ai.PlanAttackB(p), 1);
    for (const GameObjectClass* u : own) {
        EXPECT_EQ(u->behaviour, 12);
        EXPECT_EQ(u->orderTargetId, factory->id); // 180 comes before 150
    }
}

// The advance point at the enemy's home cell itself: the walk has no direction, so the point
// is taken as away from the own base, and a free cell is found without a division by zero.
TEST_F(AIWorld, AnAdvanceFromTheEnemyHomeCellIsSafe)
{
    PlayerClass* p = Computer(1);
    PlayerClass* q = Computer(2);
    p->startTopLeft = {10, 10};
    p->startBottomRight = {16, 16};
    q->startTopLeft = {12, 12};
    q->startBottomRight = {14, 14};
    const PointClass home = q->GetHomeCell();
    GameObjectClass* tank = Put(p, Category::Vehicle, 570, {3, 3});
    for (int32_t i = 0; i < 20; ++i) {
        const PointClass cell = ai.FindAdvancePoint(p, tank, home.x, home.y);
        EXPECT_NE(cell.x, -1);
        EXPECT_LE(std::abs(cell.x - home.x), 14);
        EXPECT_LE(std::abs(cell.y - home.y), 14);
    }
}

} // namespace
