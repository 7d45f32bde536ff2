// The world-state hash: two runs of one scenario with one seed agree on every tick; each
// kind of simulation state moves the hash, and what only this machine knows does not.
#include "core/ObjectIdCounter.h"
#include "core/ObjectRef.h"
#include "core/Random.h"
#include "core/TickCounter.h"
#include "map/MapGrid.h"
#include "map/Waypoint.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"
#include "objects/PointNode.h"
#include "objects/orders/OrderProcessor.h"
#include "players/Player.h"
#include "players/WorldHash.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::ScenarioWorld;

// Builds a world of its own on each call and keeps one hash per tick, so entry t holds the state
// after t + 1 ticks and the result has exactly as many entries as the ticks asked for.
std::vector<uint64_t> RunCrossing(int16_t seed, int32_t ticks)
{
    // The map arguments are fixed, so two calls can differ only in the seed and the number of
    // ticks.
    ScenarioWorld world(test::GeneratedRows(40, 12, 7), seed);
    test::SetUpCrossing(world);
    std::vector<uint64_t> hashes;
    for (int32_t tick = 0; tick < ticks; ++tick) {
        // Orders go in before the tick they belong to, so the hash taken at the end of this round
        // already covers their effect.
        test::OrderCrossing(world, tick);
        world.Tick();
        hashes.push_back(world.Hash());
    }
    return hashes;
}

// Twenty-four vehicles of two players cross each other on a generated map, with a second
// wave of orders while they move (all of them reach a goal within the run): both runs give
// the same hash after every tick.
TEST(WorldHash, TwoRunsWithOneSeedAgreeOnEveryTick)
{
    constexpr int32_t kTicks = 600;
    const std::vector<uint64_t> first = RunCrossing(1, kTicks);
    const std::vector<uint64_t> second = RunCrossing(1, kTicks);
    // The loop below indexes both lists by tick, so unequal lengths must end the test here.
    ASSERT_EQ(first.size(), second.size());
    for (int32_t t = 0; t < kTicks; ++t) {
        // Stops at the first tick where the runs part; later ticks build on that state and would
        // only repeat the failure.
        ASSERT_EQ(first[static_cast<size_t>(t)], second[static_cast<size_t>(t)]) << "tick " << t;
    }
    // The random source is part of the world.
    EXPECT_NE(RunCrossing(2, 1)[0], first[0]);
}

// One edit to a world that has already run, with the answer expected from the hash.
struct Change {
    const char* name;
    bool counts; // the hash must move
    // A plain function pointer, so the lambdas in the table can capture nothing: they reach state
    // through the two arguments or the globals.
    void (*apply)(ScenarioWorld& world, GameObjectClass* unit);
};

// GoogleTest finds this by argument-dependent lookup and prints the name on failure instead of the
// raw bytes of the struct.
void PrintTo(const Change& c, std::ostream* os)
{
    *os << c.name;
}

// An edit must really alter its value. Rows that store a constant, such as column 5, rely on the
// unit not holding it already; in a row that must not move the hash, an edit without effect would
// pass and prove nothing.
const Change kChanges[] = {
    {"Position", true, [](ScenarioWorld&, GameObjectClass* o) { ++o->posX; }},
    {"Column", true, [](ScenarioWorld&, GameObjectClass* o) { o->column = 5; }},
    {"AnimationFrame", true, [](ScenarioWorld&, GameObjectClass* o) { o->anim.subCount += 1; }},
    {"PendingStep", true, [](ScenarioWorld&, GameObjectClass* o) { o->pendingStep = 184; }},
    {"StuckCount", true, [](ScenarioWorld&, GameObjectClass* o) { o->stuckCount = 3; }},
    {"HitPoints", true, [](ScenarioWorld&, GameObjectClass* o) { --o->hitPoints; }},
    {"Waypoint", true,
     [](ScenarioWorld&, GameObjectClass* o) { o->waypoints->AddTail(new PointNodeClass(1, 2)); }},
    {"Link", true,
     [](ScenarioWorld&, GameObjectClass* o) { o->links->AddTail(new ObjectRefClass(1, 5, 570, 9)); }},
    {"MarkedSlot", true,
     [](ScenarioWorld&, GameObjectClass* o) {
         o->slots->AddTail(TakePooledWaypoint(3, 4, kWaypointDestination));
     }},
    {"CellPathEntry", true,
     [](ScenarioWorld&, GameObjectClass* o) {
         // Deleting a null array does nothing, so this holds whether or not the unit has a path.
         delete[] o->cellPath;
         o->cellPath = new uint16_t[1]{7};
         // The length must match the new array, which has one entry.
         o->cellPathLength = 1;
     }},
    {"Blocker", true, [](ScenarioWorld&, GameObjectClass* o) { o->blocker = o; }},
    {"UnitsLost", true, [](ScenarioWorld& w, GameObjectClass*) { ++w.Player(1)->unitsLost; }},
    {"Ally", true, [](ScenarioWorld& w, GameObjectClass*) { w.Player(0)->AddAlly(w.Player(1)); }},
    {"RandomDraw", true, [](ScenarioWorld&, GameObjectClass*) { theRandom->DrawIndex(); }},
    {"SpareRandom", true, [](ScenarioWorld&, GameObjectClass*) { theSpareRandom->Next(); }},
    {"GameClock", true, [](ScenarioWorld&, GameObjectClass*) { theGameClock->Step(); }},
    {"IdCounter", true, [](ScenarioWorld&, GameObjectClass*) { theObjectIdCounter->GetNextId(); }},
    {"TerrainWord", true,
     [](ScenarioWorld&, GameObjectClass*) { theMapGrid->GetCell(3, 3)->terrainWords[1] += 1; }},
    {"ObjectId", true, [](ScenarioWorld&, GameObjectClass* o) { o->id += 100; }},
    // What only this machine knows.
    {"LocalFlag", false, [](ScenarioWorld&, GameObjectClass* o) { o->isLocal = 1 - o->isLocal; }},
    {"Selection", false, [](ScenarioWorld&, GameObjectClass* o) { o->selection = 2; }},
    {"TargetBlink", false, [](ScenarioWorld&, GameObjectClass* o) { o->targetBlink = 3; }},
    {"CurtainByte", false,
     [](ScenarioWorld&, GameObjectClass*) { theMapGrid->GetCell(3, 3)->curtainByte = 19; }},
    {"PlayerName", false, [](ScenarioWorld& w, GameObjectClass*) { w.Player(0)->name = "elsewhere"; }},
};

// Each row runs as a test with a fresh world, so no edit carries over into the next.
class HashCoverage : public ::testing::TestWithParam<Change> {};

// The scenario after 30 ticks, with one change.
TEST_P(HashCoverage, EveryKindOfStateCounts)
{
    const Change& c = GetParam();
    ScenarioWorld world(test::GeneratedRows(20, 10, 3), 1);
    world.Player(1, true);
    GameObjectClass* unit = world.AddVehicle(0, {2, 2}, 570);
    world.AddVehicle(1, {17, 15}, 580);
    // The goal is in pixels: 24 x 12 = 288 and 24 x 9 = 216, the corner of cell (12, 9).
    theOrderProcessor->GiveOrder(unit, OrderCode::Move, 24 * 12, 24 * 9, nullptr);
    for (int32_t t = 0; t < 30; ++t) {
        world.Tick();
    }
    const uint64_t before = world.Hash();
    // If hashing itself altered hashed state, the comparisons below could not be put down to the
    // edit.
    EXPECT_EQ(world.Hash(), before) << "the hash only reads";
    // The HitPoints row takes one point off, which from here cannot go below 0.
    ASSERT_GT(unit->hitPoints, 0);
    // No tick runs between the edit and the next hash, so a difference comes from the edited value
    // itself and not from what the simulation makes of it.
    c.apply(world, unit);
    if (c.counts) {
        EXPECT_NE(world.Hash(), before);
    } else {
        EXPECT_EQ(world.Hash(), before);
    }
}

// The row's name becomes the last part of the test's name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Changes, HashCoverage, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
