// The cell searches and the flight planner: a whole square sweep of radius 20 around a
// crowded point of the largest map (every flood runs to its effort limit of 256, so all
// 41 x 41 + 1 floods run), and 100 flight plans of every kind to targets across the map.
#include "core/Globals.h"
#include "map/CellSearch.h"
#include "map/FlightPath.h"
#include "map/MapGrid.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A 120 x 120 land map on which every cell but one far corner holds a standing vehicle.
struct CrowdedMap {
    CrowdedMap()
    {
        grid.width = 120;
        grid.height = 120;
        grid.AllocateCells();
        for (int32_t x = 0; x < 120; ++x) {
            for (int32_t y = 0; y < 120; ++y) {
                grid.SetCellFlag(x, y, 0, 1);
                if (x < 100 || y < 100) {
                    units.push_back(std::make_unique<GameObjectClass>(5, 500, nullptr, 0, 0, 0, 0));
                    units.back()->centreX = static_cast<int16_t>(x * 24 + 12);
                    units.back()->centreY = static_cast<int16_t>(y * 24 + 12);
                    grid.GetCell(x, y)->AddTail(units.back().get());
                }
            }
        }
    }
    ~CrowdedMap()
    {
        for (int32_t x = 0; x < 120; ++x) {
            for (int32_t y = 0; y < 120; ++y) {
                grid.GetCell(x, y)->RemoveAll();
            }
        }
    }
    MapGridClass grid;
    std::vector<std::unique_ptr<GameObjectClass>> units;
};

void BM_SweepRadius20(benchmark::State& state)
{
    CrowdedMap map;
    MapGridClass* saved = theMapGrid;
    theMapGrid = &map.grid;
    CellSearchClass search;
    GameObjectClass tank(5, 500, nullptr, 0, 0, 0, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.FindFreeCell(&tank, 50, 50, 20));
    }
    theMapGrid = saved;
}
BENCHMARK(BM_SweepRadius20)->Unit(benchmark::kMillisecond);

void BM_FlightPlans100(benchmark::State& state)
{
    ObjectPoolClass* savedPool = theObjectPool;
    theObjectPool = new ObjectPoolClass;
    FlightPathClass planner(2, 8);
    {
        GameObjectClass aircraft(3, 20, nullptr, 1400, 1400, 0, 0);
        for (auto _ : state) {
            for (int32_t i = 0; i < 100; ++i) {
                // Targets on a spiral around the map's middle, every direction and distance.
                const int16_t x2 = static_cast<int16_t>(1440 + (i * 37 % 1200) - 600);
                const int16_t y2 = static_cast<int16_t>(1440 + (i * 53 % 1200) - 600);
                aircraft.pathIndex = 0;
                switch (i % 4) {
                case 0:
                    planner.PlanFlight(&aircraft, 1400, 1400, x2, y2, 4, 2, 8);
                    break;
                case 1:
                    planner.PlanAttackRun(&aircraft, 1400, 1400, x2, y2, 4, 8, -2);
                    break;
                case 2:
                    planner.PlanApproach(&aircraft, 1400, 1400, x2, y2, 4, -3, 5);
                    break;
                default:
                    planner.PlanCurve(&aircraft, 1400, 1400, x2, y2, 4, i % kBezierShapeCount);
                    break;
                }
                benchmark::DoNotOptimize(aircraft.pathPoints);
            }
        }
    }
    delete theObjectPool;
    theObjectPool = savedPool;
}
BENCHMARK(BM_FlightPlans100)->Unit(benchmark::kMicrosecond);

} // namespace
