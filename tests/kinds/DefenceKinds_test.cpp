// The defence buildings and the buildings with steps of their own: the turrets' target
// scan order, the energy barrier's one discharge, the power plants' payout and intake
// steps, the alien radar's sweep and the bases' home cell.
#include "core/Globals.h"
#include "core/TickCounter.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "kinds/buildings/BuildingKinds.h"
#include "map/MapWorld.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "players/Money.h"
#include "players/Player.h"
#include "support/KindRows.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::ScopedGlobal;

constexpr int16_t kTurret = 260;
constexpr int16_t kBarrier = 316;

// Kind rows on an empty game data for one test; the data's own sprite catalogue is put
// aside and the one before it restored.
class KindRowsFixture {
public:
    KindRowsFixture() : data_(test::EmptyGameData(scratch_.Path())) { dataSet_.Set(data_.get()); }
    void Row(int16_t category, int16_t kind, int16_t weapon, int16_t reach)
    {
        test::AddKindRow(data_.get(), category, kind, weapon, reach, 100);
    }

private:
    test::ScratchDir scratch_;
    ScopedGlobal<SpriteCatalogClass*> catalogue_{theSpriteCatalog};
    std::unique_ptr<GameDataClass> data_;
    ScopedGlobal<GameDataClass*> dataSet_{theGameData};
};

// ---- The turrets' scan ----------------------------------------------------------------------

// A turret in cell (5, 5) with a reach of 48 pixels scans cells 3 to 7 both ways; the
// objects are placed in the order listed, side 1 hostile, side 0 the turret's own.
struct ScanCase {
    const char* name;
    struct Placed {
        int side;
        int16_t category;
        int16_t kind;
        PointClass cell;
    };
    std::vector<Placed> placed;
    int16_t reach;
    int16_t weapon;
    int expected; // index into placed, -1 for no order
};

class TurretScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(TurretScan, TheFirstHostileInRowOrderIsTaken)
{
    const ScanCase& c = GetParam();
    test::MapWorld map(std::vector<std::string>(11, std::string(11, '.')));
    map.Player(0);
    map.Player(1); // made before the rows, which they do not need
    KindRowsFixture rows;
    rows.Row(4, kTurret, c.weapon, c.reach);
    GameObjectClass* turret = map.Place(4, kTurret, {5, 5});
    std::vector<GameObjectClass*> placed;
    for (const ScanCase::Placed& p : c.placed) {
        GameObjectClass* o = map.Place(p.category, p.kind, p.cell);
        o->owner = map.Player(p.side);
        placed.push_back(o);
    }
    TurretKindClass::ScanForTarget(turret);
    if (c.expected < 0) {
        EXPECT_EQ(turret->order, kNoOrder);
        return;
    }
    const GameObjectClass* target = placed[static_cast<size_t>(c.expected)];
    EXPECT_EQ(turret->order, 1047);
    EXPECT_EQ(turret->orderTargetId, target->id);
    EXPECT_EQ(turret->targetX, target->centreX) << "no sprite set: the frame centre is the position";
    EXPECT_EQ(turret->targetY, target->centreY);
}

const ScanCase kScanCases[] = {
    {"UpperRowWins", {{1, 5, 570, {3, 6}}, {1, 5, 570, {6, 4}}}, 48, 740, 1},
    {"LeftCellWinsInARow", {{1, 5, 570, {7, 4}}, {1, 5, 570, {3, 4}}}, 48, 740, 1},
    {"EarlierInTheCellWins", {{1, 5, 570, {3, 3}}, {1, 5, 580, {3, 3}}}, 48, 740, 0},
    {"OwnObjectsAreSkipped", {{0, 5, 570, {3, 3}}, {1, 5, 570, {7, 7}}}, 48, 740, 1},
    {"AnAircraftIsTakenLikeAnyOther", {{1, 3, 30, {6, 3}}, {1, 5, 570, {3, 6}}}, 48, 740, 0},
    {"NothingBeyondTheSquare", {{1, 5, 570, {8, 5}}, {1, 5, 570, {5, 2}}}, 48, 740, -1},
    {"NegativeReachNeverAttacks", {{1, 5, 570, {4, 4}}}, -1, 740, -1},
    {"UnarmedNeverAttacks", {{1, 5, 570, {4, 4}}}, 48, 0, -1},
};
INSTANTIATE_TEST_SUITE_P(Cases, TurretScan, ::testing::ValuesIn(kScanCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A turret that is busy or has begun a volley gives itself no order; the scan still stops
// at the first hostile object.
TEST(TurretScanBusy, OnlyAnIdleTurretOrdersItself)
{
    test::MapWorld map(std::vector<std::string>(11, std::string(11, '.')));
    map.Player(0);
    map.Player(1); // made before the rows, which they do not need
    KindRowsFixture rows;
    rows.Row(4, kTurret, 740, 48);
    GameObjectClass* turret = map.Place(4, kTurret, {5, 5});
    GameObjectClass* tank = map.Place(5, 570, {4, 4});
    tank->owner = map.Player(1);
    turret->volleyShots = 1;
    TurretKindClass::ScanForTarget(turret);
    EXPECT_EQ(turret->order, kNoOrder) << "a volley begun";
    turret->volleyShots = 0;
    turret->order = 1000;
    TurretKindClass::ScanForTarget(turret);
    EXPECT_EQ(turret->order, 1000) << "not idle";
}

// ---- The energy barrier ---------------------------------------------------------------------

// Every hostile ground object centred in the 5 x 5 cells is hit once for 200, though a
// large one is listed in several cells; aircraft in the air, own objects and objects
// beyond the square are spared; the barrier dies even when every victim survives.
TEST(EnergyBarrier, HitsEachVictimOnceThenDies)
{
    test::MapWorld map(std::vector<std::string>(9, std::string(9, '.')));
    TickCounterClass clock(9);
    ScopedGlobal<TickCounterClass*> clockSet(theGameClock, &clock);
    GameObjectClass* barrier = map.Place(4, kBarrier, {4, 4});
    barrier->hitPoints = 10;
    GameObjectClass* wide = map.Place(5, 570, {3, 3});
    map.List(wide, {4, 3}); // covers a second cell of the square
    map.List(wide, {3, 2});
    GameObjectClass* corner = map.Place(5, 580, {6, 6});
    GameObjectClass* soldier = map.Place(2, 430, {2, 4});
    GameObjectClass* weak = map.Place(5, 590, {5, 2});
    GameObjectClass* outside = map.Place(5, 570, {7, 4});
    map.List(outside, {6, 4}); // listed inside, centred outside
    GameObjectClass* aircraft = map.Place(3, 30, {4, 5});
    GameObjectClass* own = map.Place(5, 570, {4, 3});
    for (GameObjectClass* o : {wide, corner, soldier, weak, outside, aircraft}) {
        o->owner = map.Player(1);
    }
    for (GameObjectClass* o : {wide, corner, soldier, outside, aircraft, own}) {
        o->hitPoints = 500;
    }
    weak->hitPoints = 150;

    AlienEnergyBarrierKindClass::Discharge(barrier);
    EXPECT_EQ(wide->hitPoints, 300) << "hit once, not once per listed cell";
    EXPECT_EQ(corner->hitPoints, 300);
    EXPECT_EQ(soldier->hitPoints, 300);
    EXPECT_EQ(soldier->counter, 26) << "the hit reaction on a clock value divisible by 3";
    EXPECT_EQ(weak->hitPoints, 0);
    EXPECT_EQ(outside->hitPoints, 500);
    EXPECT_EQ(aircraft->hitPoints, 500);
    EXPECT_EQ(own->hitPoints, 500);
    EXPECT_EQ(barrier->action, 115);
    EXPECT_EQ(barrier->hitPoints, 0);
    EXPECT_EQ(map.Player(1)->unitsLost, 1);
    EXPECT_EQ(map.Player(0)->unitsDestroyed, 1);
    EXPECT_EQ(map.Player(0)->score, 20) << "a vehicle";

    AlienEnergyBarrierKindClass::Discharge(barrier);
    EXPECT_EQ(wide->hitPoints, 300) << "a dead barrier does nothing";
}

// With nothing hostile near, the barrier waits.
TEST(EnergyBarrier, WaitsForAVictim)
{
    test::MapWorld map(std::vector<std::string>(9, std::string(9, '.')));
    GameObjectClass* barrier = map.Place(4, kBarrier, {0, 0});
    barrier->hitPoints = 10;
    GameObjectClass* far = map.Place(5, 570, {3, 3});
    far->owner = map.Player(1);
    AlienEnergyBarrierKindClass::Discharge(barrier);
    EXPECT_EQ(barrier->action, 0);
    EXPECT_EQ(barrier->hitPoints, 10);
}

// ---- Power plants ---------------------------------------------------------------------------

// A load of 25 pays 10 at each of three step starts and ends at 0, in any action.
TEST(PowerPlant, PaysTenAStepUntilTheLoadIsGone)
{
    test::WorldManagers world;
    PlayerClass* owner = world.AddPlayer(1);
    owner->money->amount = 100;
    for (int16_t kind : {150, 220}) {
        for (int16_t action : {0, 150, 1}) {
            EarthPowerPlantKindClass earth;
            AlienPowerPlantKindClass alien;
            ObjectKindClass& plants = kind == 150 ? static_cast<ObjectKindClass&>(earth) : alien;
            GameObjectClass* plant = test::AddObject(plants, 1, 4, kind, owner);
            plant->action = action;
            plant->counter = 25;
            owner->money->amount = 100;
            owner->oreObtained = 0;
            for (int i = 0; i < 4; ++i) {
                plants.CombatStep(plant);
            }
            EXPECT_EQ(owner->money->amount, 130) << kind << " action " << action;
            EXPECT_EQ(owner->oreObtained, 30) << kind;
            EXPECT_EQ(plant->counter, 0) << kind;
        }
    }
}

// The Earth plant's second layer by action: d = bestDistance moves at step starts and
// the layer sits 2d left and d down of where it is placed.
TEST(PowerPlant, TheEarthPlantSlidesItsLayerByAction)
{
    struct Case {
        int16_t action, d, life, dAfter, actionAfter, shift;
    };
    const Case cases[] = {
        {22, 3, 2, 5, 22, 5},  {149, 3, 2, 2, 149, 2}, {149, 1, 2, 0, 150, 0}, {151, 4, 2, 5, 151, 5},
        {151, 5, 2, 5, 22, 5}, {0, 2, 2, 3, 0, 3},     {0, 5, 2, 5, 0, 5},     {0, 2, 1, 2, 0, 2},
    };
    test::WorldManagers world;
    EarthPowerPlantKindClass plants;
    GameObjectClass* plant = test::AddObject(plants, 1, 4, 150, world.AddPlayer(1));
    for (const Case& c : cases) {
        plant->action = c.action;
        plant->bestDistance = c.d;
        plant->lifeState = c.life;
        plant->sequence = 0;
        plants.CombatStep(plant);
        const int16_t x = plant->layer2X;
        const int16_t y = plant->layer2Y;
        GameRuleClass::PlaceSecondLayerFor(plant, plant->layer2Sequence);
        EXPECT_EQ(plant->bestDistance, c.dAfter) << c.action << " d " << c.d;
        EXPECT_EQ(plant->action, c.actionAfter) << c.action << " d " << c.d;
        EXPECT_EQ(plant->layer2X - x, 2 * c.shift) << c.action << " d " << c.d;
        EXPECT_EQ(y - plant->layer2Y, c.shift) << c.action << " d " << c.d;
        if (c.actionAfter == 22 && c.action == 151) {
            EXPECT_EQ(plant->sequence, 22);
        }
    }
    plant->action = 110;
    plant->layer2X = 999;
    plants.CombatStep(plant);
    EXPECT_EQ(plant->layer2X, 999) << "in action 110 the layer is not placed";
}

// The alien plant's intake: a column every third step start, open at the last column of
// sequence 4, closed again and idle.
TEST(PowerPlant, TheAlienIntakeOpensAndCloses)
{
    test::WorldManagers world;
    test::CatalogueFixture catalogue;
    catalogue.Put(4, 220, test::NewPlainSet(5, 1, 1, 24, 24));
    AlienPowerPlantKindClass plants;
    GameObjectClass* plant = test::AddObject(plants, 1, 4, 220, world.AddPlayer(1));
    ASSERT_NE(plant->spriteSet, nullptr);
    plant->layer2Sequence = 4;
    plant->action = 149;
    plants.CombatStep(plant);
    plants.CombatStep(plant);
    EXPECT_EQ(plant->action, 149);
    plants.CombatStep(plant);
    EXPECT_EQ(plant->action, 150) << "n = 1: open on the third step start";
    EXPECT_EQ(plant->layer2Column, 0);

    plant->action = 151;
    plant->stepCounter = 0;
    for (int i = 0; i < 3; ++i) {
        plants.CombatStep(plant);
    }
    EXPECT_EQ(plant->action, 0) << "closed and idle";
    EXPECT_EQ(plant->layer2Column, 0);
    EXPECT_EQ(plant->order, kNoOrder);
}

// ---- The alien radar ------------------------------------------------------------------------

// With three dish columns: up to 2, a rest of 2n + 1 steps, back to 0, and up again; an
// order freezes the dish.
TEST(AlienRadar, TheDishSweepsRestsAndReturns)
{
    test::WorldManagers world;
    test::CatalogueFixture catalogue;
    catalogue.Put(4, 240, test::NewPlainSet(5, 3, 1, 24, 24));
    AlienRadarKindClass radars;
    GameObjectClass* radar = test::AddObject(radars, 1, 4, 240, world.AddPlayer(1));
    radar->layer2Sequence = 4;
    const std::vector<int16_t> expected = {1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 0, 0, 1};
    std::vector<int16_t> columns;
    for (size_t i = 0; i < expected.size(); ++i) {
        radars.CombatStep(radar);
        columns.push_back(radar->layer2Column);
    }
    EXPECT_EQ(columns, expected);
    radar->action = 1;
    radars.CombatStep(radar);
    EXPECT_EQ(radar->layer2Column, 1) << "frozen while busy";
    radar->action = 0;
    radars.CombatStep(radar);
    EXPECT_EQ(radar->layer2Column, 2);
}

// ---- Bases ----------------------------------------------------------------------------------

// The home cell is the centre cell of the first base in the kind's list, in any state.
TEST(Bases, TheHomeCellFollowsTheFirstBase)
{
    test::WorldManagers world;
    test::CellSizeFixture cells(24, 24);
    PlayerClass* owner = world.AddPlayer(1);
    EarthBaseKindClass bases;
    GameObjectClass* first = test::AddObject(bases, 1, 4, 70, owner, 5 * 24 + 3, 7 * 24 + 20);
    test::AddObject(bases, 2, 4, 70, owner, 30 * 24, 2 * 24);
    first->lifeState = LifeState::Arriving;
    bases.UpdateAll();
    EXPECT_EQ(owner->homeCellOverride, (PointClass{5, 7}));
}

} // namespace
