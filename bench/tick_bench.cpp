// The whole world tick at the scale of a full game: 8 players (Earth and Vizidu in turn) of
// 150 objects each on the largest default map (skirmish map 3, 120 x 120 cells), made from
// every kind of their kind tables in turn (buildings on the computer AI's sites, units on
// free cells near each start), the idle armed units sent against the nearest enemy every
// 250 ticks. One iteration is one world tick as the play screen runs it (both passes, the
// bridges, the scenery, the world lists, every object's kind passes, behaviour, orders,
// path search slices and projectiles). It prints the world ticks per second, the time of a
// tick in microseconds, the objects at the start and at the end of the run, and the ratio
// to the 30 ticks a second that play needs (`over_play`); its label is the world-state hash
// after the last tick, so that a change made for speed shows that it left the world alone.
#include "BenchContent.h"
#include "support/SkirmishWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int32_t kPlayers = 8;
constexpr int32_t kObjectsPerPlayer = 150;
constexpr int32_t kLargestMap = 3;
constexpr int32_t kOrderEvery = 250;
constexpr double kPlayTicksPerSecond = 30.0;

void BM_WorldTick(benchmark::State& state)
{
    test::SkirmishWorld world(bench::DefaultContentFolder(), kLargestMap, kPlayers, 7);
    if (!world.Ok()) {
        state.SkipWithError("the skirmish map did not load");
        return;
    }
    world.FillPlayers(kObjectsPerPlayer);
    const int32_t objectsAtStart = world.CountObjects();
    int64_t tick = 0;
    double seconds = 0;
    for (auto _ : state) {
        if (tick % kOrderEvery == 0) {
            world.OrderIdleToAttack();
        }
        const auto t0 = std::chrono::steady_clock::now();
        world.Tick();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++tick;
    }
    const double perSecond = seconds > 0 ? static_cast<double>(tick) / seconds : 0;
    state.counters["ticks_per_second"] = perSecond;
    state.counters["us_per_tick"] = tick > 0 ? seconds * 1e6 / static_cast<double>(tick) : 0;
    state.counters["over_play"] = perSecond / kPlayTicksPerSecond;
    state.counters["objects_at_start"] = objectsAtStart;
    state.counters["objects_at_end"] = world.CountObjects();
    char label[32];
    std::snprintf(label, sizeof label, "hash %016llx", static_cast<unsigned long long>(world.Hash()));
    state.SetLabel(label);
}
// A fixed run, so every measurement covers the same ticks of the same battle.
BENCHMARK(BM_WorldTick)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
