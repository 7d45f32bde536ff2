// Soldiers in whole world ticks on small drawn maps: the seats of a cell (five at most, each
// soldier on its own), the movement modes with their change-over, and the idle animations
// (the landing of a paradropped soldier, the fidgets). Soldiers step 2 pixels every tick in
// 8 directions (half frame rate 15, game speed 0), so the tick counts are whole steps.
#include "core/ObjectRef.h"
#include "core/Random.h"
#include "core/Vocabulary.h"
#include "data/SpriteCatalog.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKindTable.h"
#include "kinds/VehicleKind.h"
#include "map/MapGrid.h"
#include "map/PathFinder.h"
#include "objects/GameObject.h"
#include "objects/orders/InfantryOrderProcessor.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "support/Scenario.h"
#include "support/ScopedGlobal.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::CellOfObject;
using test::ScenarioWorld;

constexpr int32_t kCell = 24;

const std::vector<std::string> kOpenMap = {
    "..........", "..........", "..........", "..........", "..........", "..........", "..........",
};

int16_t Middle(int32_t cell)
{
    return static_cast<int16_t>(cell * kCell + kCell / 2);
}

bool Idle(const GameObjectClass* o)
{
    return o->action == Action::Idle && o->order == kNoOrder;
}

// Ticks until every soldier stands idle or the limit passes; false when one never did.
bool RunUntilIdle(ScenarioWorld& world, const std::vector<GameObjectClass*>& soldiers, int32_t limit)
{
    for (int32_t t = 0; t < limit; ++t) {
        world.Tick();
        bool all = true;
        for (const GameObjectClass* o : soldiers) {
            all = all && Idle(o);
        }
        if (all) {
            return true;
        }
    }
    return false;
}

// The five seat points of a cell in map pixels.
std::set<std::pair<int32_t, int32_t>> SeatPointsOf(PointClass cell)
{
    std::set<std::pair<int32_t, int32_t>> seats;
    for (int32_t n = 0; n < kSeatCount; ++n) {
        seats.emplace(cell.x * kCell + theMapGrid->seatPoints[n].x,
                      cell.y * kCell + theMapGrid->seatPoints[n].y);
    }
    return seats;
}

// ---- Seats --------------------------------------------------------------------------------

// Five soldiers sent to one cell from different places each end on a seat point of their own
// in it, standing exactly on it; a sixth's claim of that cell is refused and it never steps
// into the cell.
TEST(InfantrySeats, FiveDistinctSeatsAndASixthRefused)
{
    ScenarioWorld world(kOpenMap);
    const PointClass goal{5, 3};
    const PointClass starts[] = {{1, 1}, {1, 3}, {1, 5}, {8, 1}, {8, 5}};
    std::vector<GameObjectClass*> soldiers;
    for (const PointClass start : starts) {
        GameObjectClass* o = world.AddInfantry(0, start);
        ASSERT_NE(o, nullptr);
        theOrderProcessor->GiveOrder(o, OrderCode::Move, Middle(goal.x), Middle(goal.y), nullptr);
        soldiers.push_back(o);
    }
    ASSERT_TRUE(RunUntilIdle(world, soldiers, 400));
    const std::set<std::pair<int32_t, int32_t>> points = SeatPointsOf(goal);
    std::set<std::pair<int32_t, int32_t>> taken;
    for (const GameObjectClass* o : soldiers) {
        EXPECT_EQ(CellOfObject(o), goal);
        EXPECT_EQ(o->centreX, o->seatX);
        EXPECT_EQ(o->centreY, o->seatY);
        EXPECT_TRUE(points.count({o->centreX, o->centreY})) << o->centreX << ", " << o->centreY;
        taken.emplace(o->centreX, o->centreY);
    }
    EXPECT_EQ(taken.size(), 5u) << "each on a seat of its own";

    GameObjectClass* sixth = world.AddInfantry(0, {4, 3});
    world.Tick();
    delete[] sixth->cellPath;
    sixth->cellPath = new uint16_t[2]{static_cast<uint16_t>(4 + 3 * kPathGridStride),
                                      static_cast<uint16_t>(5 + 3 * kPathGridStride)};
    sixth->cellPathLength = 2;
    sixth->pathIndex = 0;
    EXPECT_EQ(theMapGrid->ClaimNextPathCell(sixth), 0);
    EXPECT_EQ(sixth->blockReason, kBlockSeatsStanding);

    theOrderProcessor->GiveOrder(sixth, OrderCode::Move, Middle(goal.x), Middle(goal.y), nullptr);
    for (int32_t t = 0; t < 200; ++t) {
        world.Tick();
        ASSERT_NE(CellOfObject(sixth), goal) << "tick " << t;
    }
    for (const GameObjectClass* o : soldiers) {
        EXPECT_EQ(CellOfObject(o), goal);
    }
}

// A soldier takes a new order only on its seat point: one pixel off it, the order waits.
TEST(InfantrySeats, OrdersWaitForTheSeat)
{
    ScenarioWorld world(kOpenMap);
    GameObjectClass* o = world.AddInfantry(0, {2, 2});
    world.Tick();
    ASSERT_TRUE(Idle(o));
    EXPECT_EQ(theInfantryOrderProcessor->CanInterrupt(o), 1);
    o->seatX = static_cast<int16_t>(o->centreX + 1);
    EXPECT_EQ(theInfantryOrderProcessor->CanInterrupt(o), 0);
    o->order = OrderCode::Move;
    EXPECT_EQ(theInfantryOrderProcessor->CanInterrupt(o), 0);
    EXPECT_EQ(theInfantryOrderProcessor->CanInterrupt(o), 0);
    o->order = OrderCode::Remove;
    EXPECT_EQ(theInfantryOrderProcessor->CanInterrupt(o), 1) << "removal never waits";
}

// ---- Movement modes -----------------------------------------------------------------------

// Order 1041 starts with the change-over (action and sequence 28), then walks in mode 24. A
// new order 1042 while walking in mode 24 switches to mode 26 at once, with no change-over;
// the soldier arrives and stands.
TEST(InfantryModes, ASwitchBetweenModesNeedsNoChangeOver)
{
    ScenarioWorld world(kOpenMap);
    GameObjectClass* o = world.AddInfantry(0, {1, 3});
    theOrderProcessor->GiveOrder(o, 1041, Middle(8), Middle(3), nullptr);
    std::vector<int16_t> actions;
    for (int32_t t = 0; t < 40 && o->action != 24; ++t) {
        world.Tick();
        if (actions.empty() || actions.back() != o->action) {
            actions.push_back(o->action);
        }
    }
    ASSERT_EQ(o->action, 24);
    EXPECT_EQ(actions, (std::vector<int16_t>{28, 24})) << "the change-over comes first";
    EXPECT_EQ(o->sequence, 24);

    // On along the row for a few steps, then the new order.
    for (int32_t t = 0; t < 12; ++t) {
        world.Tick();
    }
    ASSERT_EQ(o->action, 24);
    theOrderProcessor->GiveOrder(o, 1042, Middle(8), Middle(5), nullptr);
    bool changedOver = false;
    for (int32_t t = 0; t < 40 && o->action != 26; ++t) {
        world.Tick();
        changedOver = changedOver || o->action == 28;
    }
    EXPECT_FALSE(changedOver);
    ASSERT_EQ(o->action, 26);
    EXPECT_EQ(o->sequence, 26);
    EXPECT_EQ(o->order, kNoOrder);
    ASSERT_TRUE(RunUntilIdle(world, {o}, 300));
    EXPECT_EQ(CellOfObject(o), (PointClass{8, 5}));
}

// ---- The firing choice -------------------------------------------------------------------

struct FireCase {
    const char* name;
    int16_t kind;
    int16_t mode; // counter
    std::set<int16_t> sequences;
};

// An Earth soldier throws (37, 38) on a draw of 0 modulo 4 and fires (30, 25) otherwise, the
// crouched sequences in a movement mode; an alien soldier always fires 25.
const FireCase kFireCases[] = {
    {"EarthInModeTwentySix", 430, 26, {37, 30}},
    {"EarthWithoutAMode", 430, 0, {38, 25}},
    {"CableGuyInModeTwentyFour", 440, 24, {37, 30}},
    {"AlienInAMode", 450, 26, {25}},
    {"AlienWithoutAMode", 450, 0, {25}},
};

void PrintTo(const FireCase& c, std::ostream* os)
{
    *os << c.name;
}

class FiringChoice : public ::testing::TestWithParam<FireCase> {};

// Every attack step on a reloaded soldier next to its target faces it at once and fires
// (action 173) in one of the case's sequences; over forty steps both appear.
TEST_P(FiringChoice, TheSequenceFollowsKindAndMode)
{
    const FireCase& c = GetParam();
    ScenarioWorld world(kOpenMap, 9);
    // The default rows give the soldiers their weapon and range; the scenario's sets stay.
    SpriteCatalogClass* sets = theSpriteCatalog;
    test::DefaultGameData data;
    test::ScopedGlobal<SpriteCatalogClass*> scenarioSets(theSpriteCatalog, sets);
    GameObjectClass* o = world.AddInfantry(0, {3, 3}, c.kind);
    GameObjectClass* enemy = world.AddVehicle(1, {4, 2}, 570);
    world.Tick();
    std::set<int16_t> seen;
    for (int32_t i = 0; i < 40; ++i) {
        o->counter = c.mode;
        o->step = 110;
        o->action = 110;
        o->targetPlayer = enemy->owner->networkId;
        o->targetCategory = enemy->category;
        o->targetKind = enemy->kind;
        o->targetId = enemy->id;
        o->ticksSinceVolley = 60000;
        o->column = 0;
        theInfantryOrderProcessor->AttackStep(o);
        ASSERT_EQ(o->action, 173) << i;
        EXPECT_EQ(o->column, 1) << "faces the target up and to the right";
        seen.insert(o->sequence);
    }
    EXPECT_EQ(seen, c.sequences);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FiringChoice, ::testing::ValuesIn(kFireCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Boarding -----------------------------------------------------------------------------

// A carrier of the player of side 0 (the EarthQuaker, whose slots hold cargo records).
GameObjectClass* AddCarrier(ScenarioWorld& world, PointClass cell)
{
    world.Player(0)->kindCatalog->GetTable(Category::Vehicle)->AddKind(725, new VehicleKindClass);
    return world.AddVehicle(0, cell, 725);
}

// A soldier sent into a transport two cells away boards it at once: it leaves the map
// (action 115, life state 3) as a cargo record of its owner, category, kind and hit points.
TEST(InfantryBoarding, ANearTransportTakesTheSoldierAboard)
{
    ScenarioWorld world(kOpenMap);
    GameObjectClass* transport = AddCarrier(world, {4, 3});
    ASSERT_NE(transport, nullptr);
    GameObjectClass* o = world.AddInfantry(0, {2, 3});
    o->hitPoints = 37;
    theOrderProcessor->GiveOrder(o, 1048, transport->centreX, transport->centreY, transport);
    world.Tick();
    EXPECT_EQ(o->step, 161);
    EXPECT_EQ(o->action, kActionRemove);
    EXPECT_EQ(o->lifeState, LifeState::Dying);
    ASSERT_EQ(transport->slots->GetCount(), 1);
    const auto* cargo = static_cast<const ObjectRefClass*>(transport->slots->GetHead());
    EXPECT_EQ(cargo->playerId, OwnerIdOf(o));
    EXPECT_EQ(cargo->category, Category::Infantry);
    EXPECT_EQ(cargo->kindId, 430);
    EXPECT_EQ(cargo->objectId, 37u);
}

// A transport that already carries five passengers takes no sixth: the soldier walks up to
// it, gives up at the end of its walk (order 1003) and stays on the map.
TEST(InfantryBoarding, AFullTransportLeavesTheSoldierOnTheMap)
{
    ScenarioWorld world(kOpenMap);
    GameObjectClass* transport = AddCarrier(world, {7, 3});
    ASSERT_NE(transport, nullptr);
    for (int32_t i = 0; i < 5; ++i) {
        transport->slots->AddTail(new ObjectRefClass(1, Category::Infantry, 430, 50));
    }
    GameObjectClass* o = world.AddInfantry(0, {1, 3});
    // To the cell beside it, where the walk ends.
    theOrderProcessor->GiveOrder(o, 1048, Middle(6), Middle(3), transport);
    ASSERT_TRUE(RunUntilIdle(world, {o}, 400));
    EXPECT_EQ(o->lifeState, LifeState::Alive);
    EXPECT_EQ(o->step, 0);
    EXPECT_EQ(o->links->GetCount(), 0);
    EXPECT_EQ(transport->slots->GetCount(), 5);
    EXPECT_LE(std::abs(CellOfObject(o).x - 7), 2) << "it walked up to the transport";
}

// Only a carrier takes passengers: a boarding order aimed at another vehicle (whose slots
// hold pooled waypoints) ends, and the soldier stays on the map.
TEST(InfantryBoarding, AVehicleThatIsNoCarrierTakesNobody)
{
    ScenarioWorld world(kOpenMap);
    GameObjectClass* tank = world.AddVehicle(0, {4, 3}, 580);
    ASSERT_NE(tank, nullptr);
    GameObjectClass* o = world.AddInfantry(0, {2, 3});
    theOrderProcessor->GiveOrder(o, 1048, tank->centreX, tank->centreY, tank);
    world.Tick();
    EXPECT_EQ(o->lifeState, LifeState::Alive);
    EXPECT_EQ(o->links->GetCount(), 0);
    EXPECT_EQ(tank->slots->GetCount(), 0);
}

// ---- Idle animations ----------------------------------------------------------------------

// A paradropped soldier lands (action 39): once sequence 39 (three frames) has played it
// stands in sequence 0, idle, with step 0 and a column drawn from theRandom (0 to 7).
TEST(InfantryIdle, AParachuteLandingEndsStanding)
{
    ScenarioWorld world(kOpenMap, 7);
    GameObjectClass* o = world.AddInfantry(0, {3, 3});
    o->action = 39;
    // A step that nothing but the landing sets back.
    o->step = 1;
    o->sequence = 39;
    o->column = 0;
    GameRuleClass::SetAnimation(o, 39, 0);
    RandomClass copy(*theRandom);
    world.Tick();
    world.Tick();
    EXPECT_EQ(o->action, 39) << "still landing";
    EXPECT_EQ(o->sequence, 39);
    world.Tick();
    EXPECT_EQ(o->action, Action::Idle);
    EXPECT_EQ(o->sequence, 0);
    EXPECT_EQ(o->step, 0);
    EXPECT_EQ(o->column, copy.DrawIndex() / 3);
    EXPECT_LT(o->column, 8);
}

// A fidget in sequence 29 ends after one run for an alien soldier; an Earth soldier repeats
// it until a draw is a multiple of 12.
TEST(InfantryIdle, FidgetsEndByKind)
{
    for (int16_t kind : {450, 430}) {
        ScenarioWorld world(kOpenMap, 3);
        GameObjectClass* o = world.AddInfantry(0, {3, 3}, kind);
        o->action = 174;
        o->sequence = 29;
        GameRuleClass::SetAnimation(o, 29, 0);
        // The draws the Earth soldier's wraps will make, one per wrap (every second tick).
        RandomClass copy(*theRandom);
        int32_t runs = 1;
        if (kind == 430) {
            while (copy.DrawIndex() % 12 != 0) {
                ++runs;
            }
        }
        int32_t ticks = 0;
        while (o->action == 174 && ticks < 200) {
            world.Tick();
            ++ticks;
        }
        EXPECT_EQ(o->action, Action::Idle) << kind;
        EXPECT_EQ(o->sequence, 0);
        EXPECT_EQ(ticks, 2 * runs) << kind;
    }
}

} // namespace
