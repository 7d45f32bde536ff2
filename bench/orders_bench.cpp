// Ground movement at the scale of a full game: 400 vehicles of two players, of three kinds
// with their default sprite sets (steps of 6, 4 and 3 pixels), driving across the largest
// default map (skirmish map 3, 120 x 120 cells) to random land cells, each given a new goal
// when it stands idle. The kinds are ones without a turret: a turret's layer is placed by
// the kind's combat step. One
// iteration is one world tick (the cell lists cleared, both players' kind passes, every
// unit's behaviour and order update with its path search slices, the cell tests, halts and
// re-routes). It prints the world ticks per second beside the 30 that play needs
// (`play_ticks_per_second`), `over_play`, their ratio, the units under way on an average
// tick and the goals reached (a unit that stands idle again) over the run.
#include "BenchContent.h"
#include "core/Globals.h"
#include "core/ResourcePack.h"
#include "core/Vocabulary.h"
#include "data/SpriteSet.h"
#include "map/MapGrid.h"
#include "map/MissionSprites.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "support/Scenario.h"
#include "tools/content/DefaultMaps.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int32_t kUnits = 400;
constexpr int kLargestMap = 3;
// The pace the play screen keeps: a world tick per frame at 30 frames a second.
constexpr double kPlayTicksPerSecond = 30.0;
constexpr int16_t kKinds[] = {580, 530, 610};

// The default set of a vehicle kind, read from the default "Data4.rsc".
SpriteSetClass* DefaultSet(const test::ScenarioKind& kind)
{
    const char* file = kFallbackSpriteFile;
    for (int32_t i = 0; i < kKindSpriteFileCount; ++i) {
        if (kKindSpriteFiles[i].category == Category::Vehicle && kKindSpriteFiles[i].kind == kind.kind) {
            file = kKindSpriteFiles[i].file;
        }
    }
    ResourcePackClass pack;
    pack.Open(bench::DefaultContentFolder() + "Data4.rsc");
    ResourcePackClass* previous = theResourcePack;
    theResourcePack = &pack;
    auto* set = new SpriteSetClass(file);
    theResourcePack = previous;
    return set;
}

bool IsOpenLand(int32_t x, int32_t y)
{
    const MapCellClass* cell = theMapGrid->GetCell(x, y);
    return cell && theMapGrid->TestCellFlag(x, y, 0) && !theMapGrid->HasStructure(x, y) && !cell->HasItems();
}

struct Lcg {
    uint32_t state;
    int32_t Below(int32_t n)
    {
        state = state * 1103515245u + 12345u;
        return static_cast<int32_t>((state >> 8) % static_cast<uint32_t>(n));
    }
};

// A land cell of the map drawn from the generator.
PointClass RandomLand(Lcg& random)
{
    for (;;) {
        const int32_t x = random.Below(theMapGrid->width);
        const int32_t y = random.Below(theMapGrid->height);
        if (theMapGrid->TestCellFlag(x, y, 0) && !theMapGrid->HasStructure(x, y)) {
            return {x, y};
        }
    }
}

void GiveGoal(GameObjectClass* unit, Lcg& random)
{
    const PointClass goal = RandomLand(random);
    theOrderProcessor->GiveOrder(unit, OrderCode::Move, static_cast<int16_t>(goal.x * theCellSize.x),
                                 static_cast<int16_t>(goal.y * theCellSize.y), nullptr);
}

void BM_GroundMovement400(benchmark::State& state)
{
    test::ScenarioWorld world({}, 1, DefaultSet);
    const std::string folder = bench::DefaultContentFolder();
    if (!world.LoadMap(folder + "Unit.rsc", SkirmishTileSetName(kLargestMap), SkirmishMapName(kLargestMap))) {
        state.SkipWithError("the default map could not be read");
        return;
    }
    world.Player(0, false);
    world.Player(1, true);
    // The units stand on open land spread over the map, a cell apart.
    Lcg random{2024};
    std::vector<GameObjectClass*> units;
    for (int32_t y = 1; y < theMapGrid->height - 1 && static_cast<int32_t>(units.size()) < kUnits; y += 3) {
        for (int32_t x = 1; x < theMapGrid->width - 1 && static_cast<int32_t>(units.size()) < kUnits;
             x += 5) {
            if (IsOpenLand(x, y)) {
                const int32_t n = static_cast<int32_t>(units.size());
                units.push_back(world.AddVehicle(n % 2, {x, y}, kKinds[(n / 2) % 3]));
            }
        }
    }
    for (GameObjectClass* unit : units) {
        GiveGoal(unit, random);
    }
    int64_t ticks = 0;
    int64_t moving = 0;
    int64_t arrivals = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        world.Tick();
        ++ticks;
        for (GameObjectClass* unit : units) {
            if (unit->action == 0 && unit->order == kNoOrder) {
                GiveGoal(unit, random);
                ++arrivals;
            } else {
                ++moving;
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = seconds > 0 ? static_cast<double>(ticks) / seconds : 0.0;
    state.counters["units"] = static_cast<double>(units.size());
    state.counters["ticks_per_second"] = rate;
    state.counters["play_ticks_per_second"] = kPlayTicksPerSecond;
    state.counters["over_play"] = rate / kPlayTicksPerSecond;
    state.counters["busy_units"] = ticks > 0 ? static_cast<double>(moving) / static_cast<double>(ticks) : 0.0;
    state.counters["goals_reached"] = static_cast<double>(arrivals);
}
BENCHMARK(BM_GroundMovement400)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
