// The per-tick update's own steps: a fire target that is gone or has become an ally's is
// dropped by the step in force; the volley clock stops at 60000; a construction vehicle
// makes room at its site only while enough work is left, and an idle one that has arrived
// goes back to work; the idle step's route steps, of vehicles and of soldiers alike.
#include "core/Globals.h"
#include "core/ObjectRef.h"
#include "objects/GameObject.h"
#include "objects/PointNode.h"
#include "objects/orders/InfantryOrderProcessor.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using test::ScenarioWorld;

const std::vector<std::string> kMap = {"..........", "..........", "..........", "..........", ".........."};

// Action 124 takes no order (CanInterruptAction answers 0) and has no handler, so Update's
// fire target check is all that acts.
constexpr int16_t kNoInterrupt = 124;

// The unit's fire target names the enemy (player 1's objects belong to network player 2), or
// with another id an object that is gone.
void AimAt(GameObjectClass* unit, const GameObjectClass* enemy, uint32_t id)
{
    unit->targetPlayer = 2;
    unit->targetCategory = enemy->category;
    unit->targetKind = enemy->kind;
    unit->targetId = id;
}

struct LossCase {
    const char* name;
    int16_t kind;
    int16_t step;
    bool allied;    // the target lives on as an ally's object; else it is gone
    int16_t action; // the unit's action
    int16_t step_after;
    int16_t pending_after;
    int16_t order_after;
};

void PrintTo(const LossCase& c, std::ostream* os)
{
    *os << c.name;
}

const LossCase kLossCases[] = {
    {"AttackTargetGone", 570, 110, false, kNoInterrupt, 0, 0, OrderCode::Stop},
    {"AttackTargetAllied", 570, 110, true, kNoInterrupt, 0, 0, OrderCode::Stop},
    {"PursuitWhileMoving", 570, 126, false, Action::Moving, 0, 0, kNoOrder},
    {"FightFromHoldBackToHolding", 570, 183, false, kNoInterrupt, 182, 182, OrderCode::Stop},
    // 1063 resumes the attack-move toward the target point.
    {"GuardResumesTheAttackMove", 570, 186, false, kNoInterrupt, 0, 184, OrderCode::Move},
    {"HarvesterLooksForOre", 610, 110, false, kNoInterrupt, 0, 144, OrderCode::SearchOre},
};

class FireTargetLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(FireTargetLoss, DropsTheTargetByTheStep)
{
    const LossCase& c = GetParam();
    ScenarioWorld world(kMap);
    GameObjectClass* unit = world.AddVehicle(0, {2, 2}, c.kind);
    GameObjectClass* enemy = world.AddVehicle(1, {7, 2}, 570);
    AimAt(unit, enemy, c.allied ? enemy->id : 999);
    if (c.allied) {
        world.Player(0)->AddAlly(world.Player(1));
    }
    unit->step = c.step;
    unit->action = c.action;
    unit->volleyShots = 2;
    unit->targetX = 111;
    unit->targetY = 99;
    // Between two cell centres: a vehicle there starts no order, so the order written stays.
    unit->posX = static_cast<int16_t>(unit->posX + 4);
    GameRuleClass::UpdateDrawPosition(unit);
    theOrderProcessor->Update(unit);
    EXPECT_EQ(unit->targetPlayer, -1);
    EXPECT_EQ(unit->volleyShots, 0);
    EXPECT_EQ(unit->step, c.step_after);
    EXPECT_EQ(unit->pendingStep, c.pending_after);
    EXPECT_EQ(unit->order, c.order_after);
    EXPECT_EQ(unit->targetX, 111);
    EXPECT_EQ(unit->targetY, 99);
}

INSTANTIATE_TEST_SUITE_P(Steps, FireTargetLoss, ::testing::ValuesIn(kLossCases),
                         [](const auto& info) { return std::string(info.param.name); });

// After a shot (action 122) the object returns to the decision of its step, or, with the
// volley spent, stands and stops. Without weapon rows no target is in range, so the
// decisions end as they do out of range: attack and pursuit move toward the target (order
// 1000), attack in range and the turret building's check stop (1003), holding goes back to
// holding (1061 stores 1003), the guard moves on (1000) while its attacker lives, the aim at
// a point turns toward it (114, sequence 1), and an attack on a point without a row does
// nothing.
struct AfterShotCase {
    int16_t step;
    uint8_t volleyShots; // 0: the volley is spent
    int16_t action;
    int16_t order;
};

const AfterShotCase kAfterShotCases[] = {
    {110, 1, 110, OrderCode::Move}, {110, 0, 110, OrderCode::Move}, {126, 0, 126, OrderCode::Move},
    {127, 1, 127, OrderCode::Stop}, {127, 0, 0, OrderCode::Stop},   {158, 1, 122, OrderCode::Stop},
    {158, 0, 0, OrderCode::Stop},   {177, 0, 177, kNoOrder},        {179, 1, 114, kNoOrder},
    {179, 0, 0, OrderCode::Stop},   {183, 1, 183, OrderCode::Stop}, {183, 0, 0, OrderCode::Stop},
    {186, 0, 186, OrderCode::Move}, {184, 0, 122, kNoOrder},
};

TEST(OrderUpdate, AfterAShotTheStepDecides)
{
    for (const AfterShotCase& c : kAfterShotCases) {
        ScenarioWorld world(kMap);
        GameObjectClass* unit = world.AddVehicle(0, {2, 2}, 570);
        GameObjectClass* enemy = world.AddVehicle(1, {7, 2}, 570);
        AimAt(unit, enemy, enemy->id);
        unit->action = 122;
        unit->sequence = 1;
        unit->step = c.step;
        unit->volleyShots = c.volleyShots;
        theOrderProcessor->AfterShotStep(unit);
        const std::string at = "step " + std::to_string(c.step) + ", shots " + std::to_string(c.volleyShots);
        EXPECT_EQ(unit->action, c.action) << at;
        EXPECT_EQ(unit->order, c.order) << at;
        EXPECT_EQ(unit->sequence, c.action == c.step ? 0 : 1) << at;
    }
}

// A live, hostile target stays; the volley clock counts frame changes up to 60000.
TEST(OrderUpdate, ALiveTargetStaysAndTheVolleyClockStopsAt60000)
{
    ScenarioWorld world(kMap);
    GameObjectClass* unit = world.AddVehicle(0, {2, 2}, 570);
    GameObjectClass* enemy = world.AddVehicle(1, {7, 2}, 570);
    AimAt(unit, enemy, enemy->id);
    unit->step = 110;
    unit->action = kNoInterrupt;
    unit->ticksSinceVolley = 59999;
    theOrderProcessor->Update(unit);
    EXPECT_EQ(unit->targetPlayer, 2);
    EXPECT_EQ(unit->step, 110);
    EXPECT_EQ(unit->ticksSinceVolley, 60000);
    theOrderProcessor->Update(unit);
    EXPECT_EQ(unit->ticksSinceVolley, 60000);
}

// A construction vehicle working at its site (action 9) counts its steps; past 150 of them
// it moves next to the site (order 1013 to a free cell's centre, naming the site), but only
// while 10 or more units of work are left.
TEST(OrderUpdate, AConstructionVehicleMakesRoomOnlyWithWorkLeft)
{
    struct WorkCase {
        int16_t left;
        int16_t steps;
        bool moves;
    };
    for (const WorkCase w : {WorkCase{5, 150, false}, WorkCase{10, 149, false}, WorkCase{10, 150, true},
                             WorkCase{40, 150, true}}) {
        ScenarioWorld world(kMap);
        GameObjectClass* site = world.AddBuilding(0, {5, 2}, 290);
        GameObjectClass* truck = world.AddVehicle(0, {4, 2}, 570);
        BuildItemClass item(world.Player(0), 4, 290, 0, 0, 0);
        item.totalTime = 100;
        item.progress = static_cast<int16_t>(100 - w.left);
        truck->buildItem = &item;
        truck->links->AddTail(NewReferenceTo(site));
        truck->action = 9;
        truck->sequence = 9;
        truck->stepCounter = w.steps;
        theOrderProcessor->ConstructionWorkStep(truck);
        const std::string at = std::to_string(w.left) + " left, " + std::to_string(w.steps) + " steps";
        EXPECT_EQ(truck->order, w.moves ? 1013 : kNoOrder) << at;
        EXPECT_EQ(truck->action, w.moves ? 0 : 9) << at;
        EXPECT_EQ(truck->stepCounter, w.moves ? 0 : w.steps + 1) << at;
        if (w.moves) {
            EXPECT_EQ(truck->orderTargetId, site->id) << at;
            EXPECT_EQ(truck->targetX % 24, 12) << at;
            EXPECT_EQ(truck->targetY % 24, 12) << at;
        }
        truck->buildItem = nullptr;
    }
}

// A builder standing idle in its build step after a move that arrived (phase 3) without the
// move's own arrival handling (its goal cell was taken when it walked on from a halt) goes
// back to work at its site; one whose move has not arrived waits.
TEST(OrderUpdate, AnIdleBuilderThatArrivedGoesBackToWork)
{
    for (const int16_t phase : {int16_t{3}, int16_t{1}}) {
        ScenarioWorld world(kMap);
        GameObjectClass* site = world.AddBuilding(0, {5, 2}, 290);
        GameObjectClass* builder = world.AddVehicle(0, {4, 2}, 570);
        BuildItemClass item(world.Player(0), 4, 290, 0, 0, 0);
        item.totalTime = 100;
        builder->buildItem = &item;
        builder->links->AddTail(NewReferenceTo(site));
        builder->step = 9;
        builder->pendingStep = 9;
        builder->orderPhase = phase;
        for (int32_t tick = 0; tick < 20; ++tick) {
            world.Tick();
        }
        // Going back to work is turning to face the site (117), then working (9).
        const std::string at =
            "phase " + std::to_string(phase) + ", action " + std::to_string(builder->action);
        EXPECT_EQ(builder->action == 117 || builder->action == 9, phase == 3) << at;
        EXPECT_EQ(builder->step, 9) << at;
        EXPECT_EQ(builder->order, kNoOrder) << at;
        builder->buildItem = nullptr;
    }
}

// The idle step's route steps: 180 takes the next queued waypoint (order 1059) or ends,
// 181 goes back to the kept waypoint once the walk has arrived (phase 3; order 1060, the
// place reached kept for the next leg), 184 and 186 attack-move on toward the target point
// (1063). The order each gives is the one GiveOrder gives for its code.
struct RouteCase {
    const char* name;
    bool soldier; // the infantry's processor, else the base one
    int16_t step;
    int16_t phase;
    bool waypoint; // one queued at (240, 72)
    int32_t code;  // the order given, 0 for none
    int16_t step_after;
};

void PrintTo(const RouteCase& c, std::ostream* os)
{
    *os << c.name;
}

const RouteCase kRouteCases[] = {
    {"VehicleNextWaypoint", false, 180, 1, true, OrderCode::FollowWaypoints, 180},
    {"VehicleNoWaypointLeft", false, 180, 1, false, 0, 0},
    {"VehiclePatrolBackOnceArrived", false, 181, 3, true, OrderCode::Patrol, 181},
    {"VehiclePatrolWaitsForTheArrival", false, 181, 1, true, 0, 181},
    {"VehicleAttackMoveFrom184", false, 184, 1, false, OrderCode::AttackMove, 184},
    {"VehicleAttackMoveFrom186", false, 186, 1, false, OrderCode::AttackMove, 186},
    {"SoldierNextWaypoint", true, 180, 1, true, OrderCode::FollowWaypoints, 180},
    {"SoldierNoWaypointLeft", true, 180, 1, false, 0, 0},
    {"SoldierPatrolBackOnceArrived", true, 181, 3, true, OrderCode::Patrol, 181},
    {"SoldierPatrolWaitsForTheArrival", true, 181, 1, true, 0, 181},
    {"SoldierAttackMoveFrom184", true, 184, 1, false, OrderCode::AttackMove, 184},
    {"SoldierAttackMoveFrom186", true, 186, 1, false, OrderCode::AttackMove, 186},
};

class RouteSteps : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteSteps, GiveTheStepsOrder)
{
    const RouteCase& c = GetParam();
    ScenarioWorld world(kMap);
    OrderProcessorClass* orders = c.soldier ? theInfantryOrderProcessor : theOrderProcessor;
    GameObjectClass* unit = c.soldier ? world.AddInfantry(0, {2, 2}) : world.AddVehicle(0, {2, 2});
    GameObjectClass* twin = c.soldier ? world.AddInfantry(0, {6, 3}) : world.AddVehicle(0, {6, 3});
    unit->step = c.step;
    unit->orderPhase = c.phase;
    unit->targetX = 111;
    unit->targetY = 99;
    unit->goalCellX = 4;
    unit->goalCellY = 1;
    if (c.waypoint) {
        unit->waypoints->AddTail(new PointNodeClass(240, 72));
    }
    twin->targetX = 111;
    twin->targetY = 99;
    if (c.code != 0) {
        const bool toWaypoint = c.step == 180 || c.step == 181;
        orders->GiveOrder(twin, c.code, toWaypoint ? 240 : 111, toWaypoint ? 72 : 99, nullptr);
    }
    ASSERT_TRUE(unit->anim.IsStepStart());
    orders->IdleStep(unit);
    EXPECT_EQ(unit->order, twin->order);
    EXPECT_EQ(unit->pendingStep, twin->pendingStep);
    EXPECT_EQ(unit->targetX, twin->targetX);
    EXPECT_EQ(unit->targetY, twin->targetY);
    EXPECT_EQ(unit->step, c.step_after);
    EXPECT_EQ(unit->orderPhase, 1);
    auto* kept = static_cast<PointNodeClass*>(unit->waypoints->GetHead());
    if (c.step == 181 && c.waypoint) {
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->x, c.code ? 4 * theCellSize.x : 240);
        EXPECT_EQ(kept->y, c.code ? 1 * theCellSize.y : 72);
    } else {
        EXPECT_EQ(kept, nullptr) << "180 takes the waypoint off the queue; the others queue none";
    }
    unit->waypoints->DeleteAll();
}

INSTANTIATE_TEST_SUITE_P(Steps, RouteSteps, ::testing::ValuesIn(kRouteCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
