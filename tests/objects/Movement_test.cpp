// Ground movement, halting and stuck units in whole world ticks on small drawn maps: arrival
// at the goal, a goal in the own cell, goals off the map, a refused turn, two vehicles
// swapping cells, rings and chains of halted vehicles, the stuck count and the rebuild,
// patrols, and a reloading pursuer whose move start waits for a long search. Every vehicle
// set has 24 directions and steps every tick (half frame rate 15, game speed 0), so the
// numbers below are whole steps of 4 pixels (kind 570), 6 (580) or 2 (590) in cells of 24.
#include "map/MapGrid.h"
#include "map/PathFinder.h"
#include "objects/GameObject.h"
#include "objects/PointNode.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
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

int16_t Corner(int32_t cell)
{
    return static_cast<int16_t>(cell * kCell);
}

bool AtCentreOf(const GameObjectClass* o, PointClass cell)
{
    return o->centreX == cell.x * kCell + kCell / 2 && o->centreY == cell.y * kCell + kCell / 2;
}

// The object walks (action 1, sequence 1) along the cells, with the goal cell given; the
// path state says how the path was found.
void SetPath(GameObjectClass* o, const std::vector<PointClass>& cells, PointClass goal, int16_t pathState = 2)
{
    delete[] o->cellPath;
    o->cellPath = new uint16_t[cells.size()];
    for (size_t i = 0; i < cells.size(); ++i) {
        o->cellPath[i] = static_cast<uint16_t>(cells[i].x + cells[i].y * 120);
    }
    o->cellPathLength = static_cast<uint16_t>(cells.size());
    o->pathIndex = 0;
    o->stepProgress = 0;
    o->pathState = pathState;
    o->goalCellX = static_cast<int16_t>(goal.x);
    o->goalCellY = static_cast<int16_t>(goal.y);
    o->action = Action::Moving;
    o->sequence = 1;
    o->order = kNoOrder;
    OrderProcessorClass::ChangeAnimation(o, 1, o->column);
}

// Runs ticks until the object stands idle (action 0, no order) or the limit passes; the
// ticks run.
int32_t RunUntilIdle(ScenarioWorld& world, const GameObjectClass* o, int32_t limit)
{
    for (int32_t t = 1; t <= limit; ++t) {
        world.Tick();
        if (o->action == Action::Idle && o->order == kNoOrder && o->step == 0) {
            return t;
        }
    }
    return limit + 1;
}

// ---- Arrival ------------------------------------------------------------------------------

struct ArrivalCase {
    const char* name;
    int16_t kind;
    PointClass from;
    PointClass goal; // the cell of the ordered point
    int16_t pointX;  // the ordered point, as an offset in the goal cell
    int16_t pointY;
    PointClass arrive; // where the vehicle ends
};

// A wall across the middle; the vehicle goes round it. Goals off the map end on its edge:
// the goal cell is clamped, so the packed cell index names the cell that was meant.
const std::vector<std::string> kWallMap = {
    "..........", "..........", "....#.....", "....#.....", "....#.....", "..........", "..........",
};

const ArrivalCase kArrivalCases[] = {
    {"StraightOn", 570, {1, 1}, {8, 1}, 0, 0, {8, 1}},
    {"AroundTheWall", 570, {1, 3}, {8, 3}, 5, 17, {8, 3}},
    {"FastKind", 580, {1, 5}, {7, 2}, 23, 23, {7, 2}},
    {"SlowKind", 590, {8, 6}, {2, 0}, 12, 12, {2, 0}},
    {"PastTheRightEdge", 570, {1, 1}, {30, 1}, 0, 0, {9, 1}},
    {"AboveAndLeftOfTheMap", 570, {5, 5}, {-4, -4}, 0, 0, {0, 0}},
};

void PrintTo(const ArrivalCase& c, std::ostream* os)
{
    *os << c.name;
}

class Arrival : public ::testing::TestWithParam<ArrivalCase> {};

// The vehicle walks cell centre to cell centre, arrives centred in its goal cell with order
// 1003 and phase 3, and stands idle with phase 3 on the next tick.
TEST_P(Arrival, EndsCentredWithTheStopOrderAndPhaseThree)
{
    const ArrivalCase& c = GetParam();
    ScenarioWorld world(kWallMap);
    GameObjectClass* o = world.AddVehicle(0, c.from, c.kind);
    theOrderProcessor->GiveOrder(o, OrderCode::Move, static_cast<int16_t>(c.goal.x * kCell + c.pointX),
                                 static_cast<int16_t>(c.goal.y * kCell + c.pointY), nullptr);
    int32_t arrivedAt = -1;
    for (int32_t t = 0; t < 400 && arrivedAt < 0; ++t) {
        world.Tick();
        ASSERT_GE(o->goalCellX, 0);
        ASSERT_LT(o->goalCellX, 10);
        ASSERT_GE(o->goalCellY, 0);
        ASSERT_LT(o->goalCellY, 7);
        if (o->stepProgress == 0) {
            ASSERT_TRUE(GameRuleClass::IsAtCellCentre(o))
                << "tick " << t << " at " << o->centreX << ", " << o->centreY;
        }
        if (o->orderPhase == 3) {
            arrivedAt = t;
        }
    }
    ASSERT_GE(arrivedAt, 0) << "never arrived";
    EXPECT_TRUE(AtCentreOf(o, c.arrive)) << CellOfObject(o).x << ", " << CellOfObject(o).y;
    EXPECT_EQ(o->order, OrderCode::Stop);
    EXPECT_EQ(o->action, Action::Moving);
    world.Tick();
    EXPECT_EQ(o->action, Action::Idle);
    EXPECT_EQ(o->order, kNoOrder);
    EXPECT_EQ(o->orderPhase, 3);
    EXPECT_EQ(o->step, 0);
    EXPECT_EQ(o->pathState, kPathCancelled);
    EXPECT_EQ(o->cellPathLength, 0);
    EXPECT_TRUE(AtCentreOf(o, c.arrive));
}

INSTANTIATE_TEST_SUITE_P(Moves, Arrival, ::testing::ValuesIn(kArrivalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A re-route taken mid-step starts the new path where the vehicle stands, half a cell off
// the centre, with no progress: it walks the path that far off, steps on to the goal cell's
// centre there and stands idle, free to take its next order (a vehicle takes orders only at a
// cell centre).
TEST(OffCentreWalk, EndsOnTheGoalCellsCentre)
{
    ScenarioWorld world(kOpenMap);
    GameObjectClass* o = world.AddVehicle(0, {2, 2}, 570);
    o->posX = static_cast<int16_t>(o->posX - kCell / 2);
    o->posY = static_cast<int16_t>(o->posY - kCell / 2);
    GameRuleClass::UpdateDrawPosition(o);
    ASSERT_FALSE(GameRuleClass::IsAtCellCentre(o));
    ASSERT_EQ(CellOfObject(o).x, 2);
    SetPath(o, {{2, 2}, {3, 2}, {4, 2}}, {4, 2}, kPathAtGoalUnits);
    ASSERT_LE(RunUntilIdle(world, o, 200), 200)
        << "action " << o->action << " order " << o->order << " at " << o->centreX << ", " << o->centreY;
    EXPECT_TRUE(AtCentreOf(o, {4, 2})) << o->centreX << ", " << o->centreY;
    EXPECT_EQ(o->orderPhase, 3);

    // And it takes the next order there.
    theOrderProcessor->GiveOrder(o, OrderCode::Move, Corner(6), Corner(4), nullptr);
    ASSERT_LE(RunUntilIdle(world, o, 200), 200);
    EXPECT_TRUE(AtCentreOf(o, {6, 4})) << o->centreX << ", " << o->centreY;
}

// ---- Scenarios ----------------------------------------------------------------------------
// Each runs on the world of its row's map and checks what the movement rules make of it.

// A move to the own cell finds start and goal equal (path state 5) and no path: the vehicle
// stops at once with order 1003 instead of retrying the move start (order 1009) for ever.
void GoalInTheOwnCell(ScenarioWorld& world)
{
    GameObjectClass* o = world.AddVehicle(0, {4, 3}, 570);
    theOrderProcessor->GiveOrder(o, OrderCode::Move, Corner(4) + 3, Corner(3) + 20, nullptr);
    world.Tick();
    EXPECT_EQ(o->pathState, kPathStartIsGoal);
    EXPECT_EQ(o->order, OrderCode::Stop);
    // The plain move's step handling (step 1) sets the phase back on this first movement
    // step.
    EXPECT_EQ(o->orderPhase, 1);
    world.Tick();
    EXPECT_EQ(o->action, Action::Idle);
    EXPECT_EQ(o->order, kNoOrder);
    EXPECT_TRUE(AtCentreOf(o, {4, 3}));
}

// A vehicle walled in on every side: the search to a goal beyond the wall ends short without
// a single step. The move ends where the vehicle stands, as at the end of a short path, with
// the stop order and phase 3, instead of the move start being retried (order 1009) for ever.
void WalledInMoveEndsWhereItStands(ScenarioWorld& world)
{
    GameObjectClass* o = world.AddVehicle(0, {4, 3}, 570);
    theOrderProcessor->GiveOrder(o, OrderCode::Move, Corner(8), Corner(3), nullptr);
    world.Tick();
    EXPECT_EQ(o->pathState, kPathShort);
    EXPECT_EQ(o->cellPath, nullptr);
    EXPECT_EQ(o->order, OrderCode::Stop);
    EXPECT_EQ(o->orderPhase, 1); // the plain move's step handling, as for the own cell
    ASSERT_LE(RunUntilIdle(world, o, 20), 20) << "order " << o->order << ", action " << o->action;
    EXPECT_TRUE(AtCentreOf(o, {4, 3}));
}

// Eastward, then a step south: a quarter turn (18 columns of 24 one way, 6 the other) is two
// eighths or more both ways round, so the step is refused; the vehicle turns on the spot the
// short way (0, 23, 22 ... 18, one column a tick at half frame rate 15) and goes on.
void RefusedTurn(ScenarioWorld& world)
{
    GameObjectClass* o = world.AddVehicle(0, {1, 1}, 570, 0);
    SetPath(o, {{1, 1}, {2, 1}, {2, 2}}, {2, 2});
    std::vector<int16_t> turning;
    for (int32_t t = 0; t < 30 && o->orderPhase != 3; ++t) {
        world.Tick();
        if (o->action == Action::TurnOnSpot) {
            EXPECT_TRUE(AtCentreOf(o, {2, 1})) << t;
            turning.push_back(o->column);
        }
    }
    EXPECT_EQ(o->wantedColumn, 18);
    // The refusal itself leaves column 0; each turn step then moves it by one.
    EXPECT_EQ(turning, (std::vector<int16_t>{0, 23, 22, 21, 20, 19}));
    EXPECT_EQ(o->orderPhase, 3);
    EXPECT_TRUE(AtCentreOf(o, {2, 2}));
    EXPECT_EQ(o->column, 18);
}

// Two vehicles that re-routed once (block mode 2) drive into each other's cells: the first
// to find the other in its way moves its goal to a free cell (here its own goal, which is
// free), re-routes and halts the other, which waits; both then reach their goals.
// Two vehicles, a at (3, 3) eastward to (6, 3) and b at (4, 3) westward to (1, 3), each
// wanting the other's cell, both in block mode 2.
std::pair<GameObjectClass*, GameObjectClass*> SwappingPair(ScenarioWorld& world)
{
    GameObjectClass* a = world.AddVehicle(0, {3, 3}, 570, 0);
    GameObjectClass* b = world.AddVehicle(0, {4, 3}, 570, 12);
    SetPath(a, {{3, 3}, {4, 3}, {5, 3}, {6, 3}}, {6, 3});
    SetPath(b, {{4, 3}, {3, 3}, {2, 3}, {1, 3}}, {1, 3});
    a->blockMode = 2;
    b->blockMode = 2;
    return {a, b};
}

void SwappingCells(ScenarioWorld& world)
{
    auto [a, b] = SwappingPair(world);
    world.Tick();
    // a's detour around b reaches the path's next cell free of units, (5, 3), by (4, 2).
    EXPECT_EQ(a->blockMode, 2);
    EXPECT_EQ(a->pathState, kPathAtGoalUnits);
    EXPECT_EQ(GameRuleClass::GetPathCell(a, 1), (PointClass{4, 2}));
    EXPECT_EQ(b->action, Action::Halted);
    EXPECT_EQ(b->savedSequence, 1);
    EXPECT_LE(RunUntilIdle(world, a, 300), 300);
    EXPECT_LE(RunUntilIdle(world, b, 300), 300);
    EXPECT_TRUE(AtCentreOf(a, {6, 3}));
    EXPECT_TRUE(AtCentreOf(b, {1, 3}));
}

// Three halted vehicles, each waiting for the next: a (2, 2) for b (3, 2), b for c (3, 3),
// and c for a (a ring) or for nothing (an open chain, c's next cell is free).
struct Ring {
    GameObjectClass* a;
    GameObjectClass* b;
    GameObjectClass* c;
};

Ring HaltedRing(ScenarioWorld& world, bool closed)
{
    Ring r{world.AddVehicle(0, {2, 2}, 570, 0), world.AddVehicle(0, {3, 2}, 570, 18),
           world.AddVehicle(0, {3, 3}, 570, 9)};
    SetPath(r.a, {{2, 2}, {3, 2}, {4, 2}}, {4, 2});
    SetPath(r.b, {{3, 2}, {3, 3}, {3, 4}}, {3, 4});
    if (closed) {
        SetPath(r.c, {{3, 3}, {2, 2}, {1, 1}}, {1, 1});
    } else {
        SetPath(r.c, {{3, 3}, {4, 4}}, {4, 4});
    }
    for (GameObjectClass* o : {r.a, r.b, r.c}) {
        theOrderProcessor->BeginHalt(o);
    }
    r.b->savedSequence = 1;
    return r;
}

// The chain of blockers comes back to the asker, so it may go on, and its blocker is told
// to halt again (its saved sequence becomes that of the halt). The ring then unties itself.
void RingOfThreeHalted(ScenarioWorld& world)
{
    const Ring r = HaltedRing(world, true);
    EXPECT_EQ(theOrderProcessor->IsPathBlocked(r.a), 0);
    EXPECT_EQ(r.b->action, Action::Halted);
    EXPECT_EQ(r.b->savedSequence, 0);
    EXPECT_TRUE(AtCentreOf(r.a, {2, 2})) << "the trial step is taken back";
    EXPECT_EQ(r.a->blocker, nullptr);
    for (GameObjectClass* o : {r.a, r.b, r.c}) {
        EXPECT_LE(RunUntilIdle(world, o, 400), 400);
    }
    EXPECT_NE(CellOfObject(r.a), CellOfObject(r.b));
    EXPECT_NE(CellOfObject(r.b), CellOfObject(r.c));
    EXPECT_NE(CellOfObject(r.c), CellOfObject(r.a));
}

// A chain that ends in a vehicle nothing blocks keeps the asker waiting, and its halt step
// with it.
void OpenChainOfThreeHalted(ScenarioWorld& world)
{
    const Ring r = HaltedRing(world, false);
    EXPECT_EQ(theOrderProcessor->IsPathBlocked(r.a), 1);
    EXPECT_EQ(r.b->savedSequence, 1) << "nobody is told to halt again";
    ASSERT_TRUE(r.a->anim.IsStepStart());
    theOrderProcessor->HaltStep(r.a);
    EXPECT_EQ(r.a->action, Action::Halted);
    EXPECT_EQ(r.a->order, kNoOrder);
}

// A line of halted vehicles along row 1, each waiting for the next; the last one's next
// cell is free. The asker at the head of the line is blocked unless the chain reaches its
// thirteenth blocker.
int LineOfHalted(ScenarioWorld& world, int32_t blockers)
{
    std::vector<GameObjectClass*> line;
    for (int32_t i = 0; i <= blockers; ++i) {
        line.push_back(world.AddVehicle(0, {i, 1}, 570, 0));
        SetPath(line.back(), {{i, 1}, {i + 1, 1}, {i + 2, 1}}, {i + 2, 1});
        theOrderProcessor->BeginHalt(line.back());
    }
    return theOrderProcessor->IsPathBlocked(line[0]);
}

void ChainOfTwelveBlocks(ScenarioWorld& world)
{
    EXPECT_EQ(LineOfHalted(world, 12), 1);
}

void ChainCapAtThirteen(ScenarioWorld& world)
{
    EXPECT_EQ(LineOfHalted(world, 13), 0);
}

// A halted vehicle a (2, 2) whose next cell holds b (3, 2), which would move (action 1) on
// the path given; whether a is blocked. The trial steps are taken back.
int HaltedBehindAMovingOne(ScenarioWorld& world, GameObjectClass*& b, const std::vector<PointClass>& path)
{
    GameObjectClass* a = world.AddVehicle(0, {2, 2}, 570, 0);
    b = world.AddVehicle(0, {3, 2}, 570, 0);
    SetPath(a, {{2, 2}, {3, 2}, {4, 2}}, {4, 2});
    SetPath(b, path, path.back());
    theOrderProcessor->BeginHalt(a);
    const int blocked = theOrderProcessor->IsPathBlocked(a);
    EXPECT_TRUE(AtCentreOf(a, {2, 2}));
    EXPECT_TRUE(AtCentreOf(b, {3, 2}));
    return blocked;
}

// Head-on they wait for each other as surely as a ring of halted ones: a may go on and b is
// told to halt.
void HeadOnWithAMovingBlocker(ScenarioWorld& world)
{
    GameObjectClass* b = nullptr;
    EXPECT_EQ(HaltedBehindAMovingOne(world, b, {{3, 2}, {2, 2}, {1, 2}}), 0);
    EXPECT_EQ(b->action, Action::Halted);
}

// With its own way free, b blocks and goes on moving.
void MovingBlockerWithItsWayFree(ScenarioWorld& world)
{
    GameObjectClass* b = nullptr;
    EXPECT_EQ(HaltedBehindAMovingOne(world, b, {{3, 2}, {3, 3}, {3, 4}}), 1);
    EXPECT_EQ(b->action, Action::Moving);
}

// Two lanes, one cell wide, through a wall. a waits at the top of the left lane, on its way
// down; b comes up the lane with c standing behind it, so b can neither pass a nor back off,
// and re-routes again and again. a, told it may go on, finds a's way round by the right
// lane; then b comes out.
const std::vector<std::string> kLanesMap = {
    "..........", "##.####.##", "##.####.##", "##.####.##", "..........", "..........", "..........",
};

void HeadOnInALane(ScenarioWorld& world)
{
    GameObjectClass* a = world.AddVehicle(0, {2, 1}, 570, 18);
    GameObjectClass* b = world.AddVehicle(0, {2, 2}, 570, 0);
    world.AddVehicle(0, {2, 3}, 570, 0);
    SetPath(a, {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}, {2, 5});
    SetPath(b, {{2, 2}, {2, 1}, {2, 0}}, {2, 0});
    a->blockMode = 2;
    b->blockMode = 2;
    theOrderProcessor->BeginHalt(a);
    EXPECT_LE(RunUntilIdle(world, a, 800), 800);
    EXPECT_LE(RunUntilIdle(world, b, 400), 400);
    EXPECT_TRUE(AtCentreOf(a, {2, 5}));
    EXPECT_TRUE(AtCentreOf(b, {2, 0}));
}

// A walk that begins off its cell's centre, on the cell's top-left corner (as after a
// re-route taken mid-step), toward the cell up and to the right, with a building listed in
// the cell above and the one to the right. Heading straight for the next centre from the
// corner would cut into the building above, refused on every step; the vehicle steps onto
// its own centre first and goes on from there, between the two.
void WalkFromACellCorner(ScenarioWorld& world)
{
    GameObjectClass* building = world.AddBuilding(0, {8, 5}, 140);
    theMapGrid->GetCell(3, 2)->Append(building);
    theMapGrid->GetCell(4, 3)->Append(building);
    GameObjectClass* o = world.AddVehicle(0, {3, 3}, 570, 0);
    o->posX = Corner(3) - kCell / 2;
    o->posY = Corner(3) - kCell / 2;
    GameRuleClass::UpdateDrawPosition(o);
    ASSERT_EQ(o->centreX, Corner(3));
    SetPath(o, {{3, 3}, {4, 2}}, {4, 2});
    EXPECT_LE(RunUntilIdle(world, o, 100), 100);
    EXPECT_TRUE(AtCentreOf(o, {4, 2}));
}

// A computer player's pursuing unit on a short path, halted in one cell: each halt step
// counts one check, 0 (the cell is recorded), 1, 2, 3, 4; at 5 the unit is stuck: the owner
// orders the base buildings it lacks (kinds 100, 250 and 290; it has a 140), its idle
// factory takes behaviour code 23, and the unit gives up its behaviour and drives home. A
// check in another cell starts again at 0.
void StuckCountReachesTheRebuild(ScenarioWorld& world)
{
    PlayerClass* computer = world.Player(1, true);
    computer->homeCellOverride = {1, 1};
    GameObjectClass* factory = world.AddBuilding(1, {8, 5}, 140);
    GameObjectClass* o = world.AddVehicle(1, {5, 3}, 570);
    o->behaviour = 10;
    o->step = 126;
    std::vector<uint8_t> counts;
    for (int32_t check = 0; check < 6; ++check) {
        SetPath(o, {{5, 3}, {6, 3}}, {9, 3}, kPathShortUnits);
        theOrderProcessor->BeginHalt(o);
        theOrderProcessor->HaltStep(o);
        counts.push_back(o->stuckCount);
        if (check < 5) {
            EXPECT_EQ(o->order, OrderCode::Move) << "the move is given again";
            EXPECT_TRUE(world.services.builds.empty());
            o->order = kNoOrder;
        }
    }
    EXPECT_EQ(counts, (std::vector<uint8_t>{0, 1, 2, 3, 4, 0}));
    const std::vector<std::pair<int32_t, int16_t>> built = {{2, 100}, {2, 250}, {2, 290}};
    EXPECT_EQ(world.services.builds, built);
    EXPECT_EQ(factory->behaviour, 23);
    EXPECT_EQ(o->behaviour, 0);
    EXPECT_EQ(o->orderPhase, 3);
    EXPECT_EQ(o->order, OrderCode::Move);
    EXPECT_EQ(o->targetX, 36);
    EXPECT_EQ(o->targetY, 36);

    o->order = kNoOrder;
    o->behaviour = 10;
    o->posX = Corner(6);
    GameRuleClass::UpdateDrawPosition(o);
    SetPath(o, {{6, 3}, {7, 3}}, {9, 3}, kPathShortUnits);
    theOrderProcessor->BeginHalt(o);
    theOrderProcessor->HaltStep(o);
    EXPECT_EQ(o->stuckCount, 0);
    EXPECT_EQ((PointClass{o->stuckCellX, o->stuckCellY}), (PointClass{6, 3}));
}

// A unit with a behaviour code whose pursuit ends on a short path gives the code up and
// drives home; only a computer owner rebuilds (its AI orders the missing base buildings and
// gives an idle factory code 23): a human player's unit carrying a map's behaviour word must
// not make the computer AI build for that player.
void PursuitEndsShort(ScenarioWorld& world, bool computer)
{
    PlayerClass* owner = world.Player(0, computer);
    owner->homeCellOverride = {1, 1};
    GameObjectClass* factory = world.AddBuilding(0, {8, 5}, 290);
    GameObjectClass* o = world.AddVehicle(0, {5, 3}, 570);
    SetPath(o, {{5, 3}, {6, 3}}, {9, 3}, kPathShort);
    o->behaviour = 10;
    o->step = 126;
    o->order = OrderCode::Move; // a move waits
    theOrderProcessor->MoveStep(o);
    EXPECT_EQ(o->behaviour, 0);
    EXPECT_EQ(o->step, 0);
    EXPECT_EQ(o->order, OrderCode::Move);
    EXPECT_EQ(o->targetX, 36);
    const std::vector<std::pair<int32_t, int16_t>> built = {{1, 100}, {1, 250}, {1, 140}};
    const std::vector<std::pair<int32_t, int16_t>> none;
    EXPECT_EQ(world.services.builds, computer ? built : none);
    EXPECT_EQ(factory->behaviour, computer ? 23 : 0);
}

void ComputerPursuitEndsShort(ScenarioWorld& world)
{
    PursuitEndsShort(world, true);
}

void HumanPursuitEndsShort(ScenarioWorld& world)
{
    PursuitEndsShort(world, false);
}

// A computer's pursuer halted between two cells after its search ended short: the stuck
// check gives it up and sends it home, which it can start only at a cell centre. It walks on
// to the next centre first and drives home, where it stands idle; it was left idle between
// the cells with the home order waiting for good.
void HaltedBetweenCellsAfterAShortSearchWalksOn(ScenarioWorld& world)
{
    PlayerClass* computer = world.Player(1, true);
    computer->homeCellOverride = {1, 1};
    GameObjectClass* o = world.AddVehicle(1, {5, 3}, 570);
    SetPath(o, {{5, 3}, {6, 3}}, {9, 3}, kPathShortUnits);
    o->behaviour = 10;
    o->step = 126;
    o->posX = static_cast<int16_t>(o->posX + 8);
    o->stepProgress = 8;
    GameRuleClass::UpdateDrawPosition(o);
    ASSERT_FALSE(GameRuleClass::IsAtCellCentre(o));
    theOrderProcessor->BeginHalt(o);
    const int32_t ticks = RunUntilIdle(world, o, 600);
    EXPECT_LE(ticks, 600) << "order " << o->order << ", action " << o->action << ", centre " << o->centreX
                          << "," << o->centreY;
    EXPECT_TRUE(GameRuleClass::IsAtCellCentre(o));
    EXPECT_EQ(o->behaviour, 0);
}

// A patrol between the queued point (where the unit started) and the clicked point: every
// arrival sends it back to where it came from.
void PatrolAlternates(ScenarioWorld& world)
{
    const PointClass home{1, 3};
    const PointClass far{8, 3};
    GameObjectClass* o = world.AddVehicle(0, home, 570);
    o->waypoints->AddTail(new PointNodeClass(Corner(home.x), Corner(home.y)));
    theOrderProcessor->GiveOrder(o, OrderCode::Patrol, Corner(far.x), Corner(far.y), nullptr);
    std::vector<PointClass> visits;
    for (int32_t t = 0; t < 600; ++t) {
        world.Tick();
        for (const PointClass end : {home, far}) {
            if (o->stepProgress == 0 && AtCentreOf(o, end) && (visits.empty() || visits.back() != end)) {
                visits.push_back(end);
            }
        }
    }
    ASSERT_GE(visits.size(), 5u);
    // The first tick already leaves home: the first visit is the far point.
    for (size_t i = 0; i < visits.size(); ++i) {
        EXPECT_EQ(visits[i], i % 2 == 0 ? far : home) << i;
    }
    EXPECT_EQ(o->step, 181);
}

// An idle blocker of the same player is asked to step into a free neighbour; a dying one is
// not: its death turn keeps the facing it turns to and its death column in the target
// point, which the request would overwrite, and it would never finish dying.
void OnlyALiveBlockerStepsAside(ScenarioWorld& world)
{
    GameObjectClass* asker = world.AddVehicle(0, {2, 2});
    GameObjectClass* blocker = world.AddVehicle(0, {3, 2}, 590);
    asker->blocker = blocker;
    EXPECT_EQ(theOrderProcessor->AskBlockerToStepAside(asker), 1);
    EXPECT_EQ(blocker->order, OrderCode::Move);

    blocker->order = kNoOrder;
    theOrderProcessor->BeginDeath(blocker);
    ASSERT_EQ(blocker->lifeState, LifeState::Dying);
    const int16_t facing = blocker->targetX;
    const int16_t column = blocker->targetY;
    EXPECT_EQ(theOrderProcessor->AskBlockerToStepAside(asker), 0);
    EXPECT_EQ(blocker->order, kNoOrder);
    EXPECT_EQ(blocker->targetX, facing);
    EXPECT_EQ(blocker->targetY, column);
}

// A vehicle that meets a dying one head-on goes round it and leaves it to its death: halting
// it would take it off its death turn, and it would walk and fire on with no hit points and
// never finish dying.
void ADyingBlockerIsNotHalted(ScenarioWorld& world)
{
    auto [a, b] = SwappingPair(world);
    theOrderProcessor->BeginDeath(b);
    const int16_t deathTurn = b->action;
    world.Tick();
    EXPECT_EQ(GameRuleClass::GetPathCell(a, 1), (PointClass{4, 2}));
    EXPECT_NE(b->action, Action::Halted);
    EXPECT_TRUE(b->action == deathTurn || b->action == 3) << b->action;
    EXPECT_EQ(b->lifeState, LifeState::Dying);
    EXPECT_TRUE(AtCentreOf(b, {4, 3}));
}

// A halted vehicle retrying a move to a walled-in cell: its search, run on while it waits,
// ends short with not a single step (it already stands as near as it can come), so the retry
// ends the move where it stands, as the move start does when its own search ends so; begun
// afresh at every retry, the search would hold the vehicle halted for good.
void HaltedRetryToAWalledInCellEnds(ScenarioWorld& world)
{
    GameObjectClass* o = world.AddVehicle(0, {50, 61}, 570);
    o->targetX = static_cast<int16_t>(Corner(50));
    o->targetY = static_cast<int16_t>(Corner(30));
    o->goalCellX = 50;
    o->goalCellY = 30;
    o->order = OrderCode::RetryMove;
    theOrderProcessor->BeginHalt(o);
    ASSERT_LE(RunUntilIdle(world, o, 400), 400)
        << "order " << o->order << ", action " << o->action << ", path state " << o->pathState;
    EXPECT_TRUE(AtCentreOf(o, {50, 61}));
}

// A pursuer waiting for its reload (action 112) right under a long wall, its target beyond
// the wall and out of range: each decision of the reload wait sends it toward the target, and
// the move start, whose search finds no cell of the way in its first slice, is retried while
// the search runs on. It sets off round the wall and comes up to its target; begun afresh at
// every decision, the search never ended and the pursuer stood for good.
void ReloadingPursuerSetsOffRoundAWall(ScenarioWorld& world)
{
    GameObjectClass* o = world.AddVehicle(0, {50, 61}, 570);
    const GameObjectClass* target = world.AddVehicle(1, {50, 2}, 570);
    o->targetPlayer = 2;
    o->targetCategory = target->category;
    o->targetKind = target->kind;
    o->targetId = target->id;
    o->step = 126;
    o->pendingStep = 126;
    o->action = 112;
    o->ticksSinceVolley = 60000;
    world.Tick();
    world.Tick();
    ASSERT_EQ(o->pathState, kPathSearching);
    ASSERT_EQ(o->cellPath, nullptr) << "the first slice finds no cell of the way";
    int32_t t = 2;
    for (; t < 3000 && std::abs(CellOfObject(o).x - 50) + std::abs(CellOfObject(o).y - 2) > 2; ++t) {
        world.Tick();
    }
    EXPECT_LT(t, 3000) << "at " << CellOfObject(o).x << ", " << CellOfObject(o).y << ", action " << o->action
                       << ", order " << o->order << ", path state " << o->pathState;
}

struct ScenarioCase {
    const char* name;
    const std::vector<std::string>* map;
    void (*run)(ScenarioWorld& world);
};

const std::vector<std::string> kPocketMap = {
    "..........", "..........", "...###....", "...#.#....", "...###....", "..........", "..........",
};

// Open ground with a walled yard, (20..82, 5..60), around the goal (50, 30): the search
// for it walks the whole wall over several slices, the last of them, from (50, 61), in the
// halt step.
const std::vector<std::string> kWalledYardMap = [] {
    std::vector<std::string> rows(80, std::string(110, '.'));
    for (int32_t y = 5; y <= 60; ++y) {
        for (int32_t x = 20; x <= 82; ++x) {
            if (y == 5 || y == 60 || x == 20 || x == 82) {
                rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
            }
        }
    }
    return rows;
}();

const std::vector<std::string> kLongMap = {std::string(20, '.'), std::string(20, '.'), std::string(20, '.')};

const ScenarioCase kScenarios[] = {
    {"GoalInTheOwnCell", &kOpenMap, GoalInTheOwnCell},
    {"WalledInMoveEndsWhereItStands", &kPocketMap, WalledInMoveEndsWhereItStands},
    {"RefusedTurn", &kOpenMap, RefusedTurn},
    {"SwappingCells", &kOpenMap, SwappingCells},
    {"RingOfThreeHalted", &kOpenMap, RingOfThreeHalted},
    {"OpenChainOfThreeHalted", &kOpenMap, OpenChainOfThreeHalted},
    {"ChainOfTwelveBlocks", &kLongMap, ChainOfTwelveBlocks},
    {"ChainCapAtThirteen", &kLongMap, ChainCapAtThirteen},
    {"HeadOnWithAMovingBlocker", &kOpenMap, HeadOnWithAMovingBlocker},
    {"MovingBlockerWithItsWayFree", &kOpenMap, MovingBlockerWithItsWayFree},
    {"HeadOnInALane", &kLanesMap, HeadOnInALane},
    {"WalkFromACellCorner", &kOpenMap, WalkFromACellCorner},
    {"StuckCountReachesTheRebuild", &kOpenMap, StuckCountReachesTheRebuild},
    {"ComputerPursuitEndsShort", &kOpenMap, ComputerPursuitEndsShort},
    {"HumanPursuitEndsShort", &kOpenMap, HumanPursuitEndsShort},
    {"PatrolAlternates", &kWallMap, PatrolAlternates},
    {"OnlyALiveBlockerStepsAside", &kOpenMap, OnlyALiveBlockerStepsAside},
    {"ADyingBlockerIsNotHalted", &kOpenMap, ADyingBlockerIsNotHalted},
    {"HaltedBetweenCellsAfterAShortSearchWalksOn", &kOpenMap, HaltedBetweenCellsAfterAShortSearchWalksOn},
    {"HaltedRetryToAWalledInCellEnds", &kWalledYardMap, HaltedRetryToAWalledInCellEnds},
    {"ReloadingPursuerSetsOffRoundAWall", &kWalledYardMap, ReloadingPursuerSetsOffRoundAWall},
};

void PrintTo(const ScenarioCase& c, std::ostream* os)
{
    *os << c.name;
}

class Scenario : public ::testing::TestWithParam<ScenarioCase> {};

TEST_P(Scenario, Runs)
{
    ScenarioWorld world(*GetParam().map);
    GetParam().run(world);
}

INSTANTIATE_TEST_SUITE_P(Movement, Scenario, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
