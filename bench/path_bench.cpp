// The ground path finder: 200 searches under way at once on a 120 x 120 maze, sliced as in
// play (one FindPath call per unfinished search per tick, round the list until all have
// ended), beside a textbook A* (Boost Graph's astar_search, 8 neighbours, the same step
// costs, an admissible Euclidean heuristic) over the same grid and the same start and goal
// cells. BM_PathFinderVersusAStar runs both in each iteration and prints both rates and
// their ratio. The finder runs with its lists indexed (as the game runs it) and walked (the
// plain form), and prints what slicing costs a unit (the ticks a search that reaches its goal
// takes) and what its paths cost against A*'s optimal ones.
#include "core/Globals.h"
#include "map/MapGrid.h"
#include "map/PathFinder.h"
#include "objects/GameObject.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kSize = 120;
constexpr int32_t kSearches = 200;

// The maze: cell (x, y) is land unless blocked. About one cell in five is blocked at
// random, and every 15th row and column is a wall with a gap in each 20 cells, so many
// routes must leave the straight line.
struct Maze {
    std::vector<uint8_t> blocked = std::vector<uint8_t>(kSize * kSize, 0);
    std::vector<std::pair<PointClass, PointClass>> trips;

    bool Blocked(int32_t x, int32_t y) const { return blocked[static_cast<size_t>(y * kSize + x)] != 0; }
};

const Maze& TheMaze()
{
    static const Maze maze = [] {
        Maze m;
        uint32_t seed = 20240611u;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) & 0x7FFF;
        };
        for (int32_t y = 0; y < kSize; ++y) {
            for (int32_t x = 0; x < kSize; ++x) {
                const bool wall = (x % 15 == 7 && y % 20 > 2) || (y % 15 == 7 && x % 20 < 17);
                m.blocked[static_cast<size_t>(y * kSize + x)] = wall || next() % 100 < 20 ? 1 : 0;
            }
        }
        auto land = [&] {
            for (;;) {
                const PointClass p = {static_cast<int32_t>(next() % kSize),
                                      static_cast<int32_t>(next() % kSize)};
                if (!m.Blocked(p.x, p.y)) {
                    return p;
                }
            }
        };
        for (int32_t i = 0; i < kSearches; ++i) {
            const PointClass a = land();
            const PointClass b = land();
            m.trips.emplace_back(a, b);
        }
        return m;
    }();
    return maze;
}

// The cost of a cell path: 4 per straight step, 6 per diagonal one.
int64_t PathCost(const GameObjectClass* o)
{
    int64_t cost = 0;
    for (uint16_t i = 1; o->cellPath && i < o->cellPathLength; ++i) {
        const int32_t dx = o->cellPath[i] % kPathGridStride - o->cellPath[i - 1] % kPathGridStride;
        const int32_t dy = o->cellPath[i] / kPathGridStride - o->cellPath[i - 1] / kPathGridStride;
        cost += dx != 0 && dy != 0 ? 6 : 4;
    }
    return cost;
}

// What one round of all searches gave.
struct Round {
    int32_t reached = 0;
    int64_t slices = 0;
    int64_t reachedTicks = 0; // calls made by the searches that reached their goal
    int64_t maxTicks = 0;     // the most calls any search took
    int64_t reachedCost = 0;  // the cost of their paths
};

// The maze as the game's map grid, made current, with the finder.
class FinderWorld {
public:
    explicit FinderWorld(bool indexed)
    {
        theCellSize = {24, 24};
        grid_ = std::make_unique<MapGridClass>();
        grid_->width = kSize;
        grid_->height = kSize;
        grid_->AllocateCells();
        const Maze& maze = TheMaze();
        for (int32_t y = 0; y < kSize; ++y) {
            for (int32_t x = 0; x < kSize; ++x) {
                grid_->GetCell(x, y)->terrainWords[0] = maze.Blocked(x, y) ? 0 : 1;
            }
        }
        theMapGrid = grid_.get();
        thePathFinder = new PathFinderClass;
        thePathFinder->indexed = indexed ? 1 : 0;
        for (const auto& trip : maze.trips) {
            objects_.push_back(std::make_unique<GameObjectClass>(
                1, 5, 570, nullptr, 0, trip.first.x * 24 + 12, trip.first.y * 24 + 12, 1, nullptr, kNoOrder,
                LifeState::Alive, 0, 0));
        }
    }
    ~FinderWorld()
    {
        objects_.clear();
        delete thePathFinder;
        thePathFinder = nullptr;
        theMapGrid = nullptr;
    }

    // All 200 searches from scratch, one slice each per tick.
    Round RunAll()
    {
        const Maze& maze = TheMaze();
        Round round;
        std::vector<int64_t> ticks(objects_.size(), 0);
        for (auto& o : objects_) {
            thePathFinder->CancelSearch(o.get());
            o->pathState = 1;
        }
        bool any = true;
        while (any) {
            any = false;
            for (size_t i = 0; i < objects_.size(); ++i) {
                GameObjectClass* o = objects_[i].get();
                if (o->pathState != 1) {
                    continue;
                }
                const auto& trip = maze.trips[i];
                ++round.slices;
                ++ticks[i];
                if (!thePathFinder->FindPath(
                        o, static_cast<int16_t>(trip.first.x), static_cast<int16_t>(trip.first.y),
                        static_cast<int16_t>(trip.second.x), static_cast<int16_t>(trip.second.y), 0)) {
                    any = true;
                }
            }
        }
        for (size_t i = 0; i < objects_.size(); ++i) {
            const GameObjectClass* o = objects_[i].get();
            round.maxTicks = std::max(round.maxTicks, ticks[i]);
            if (o->pathState == kPathAtGoal || o->pathState == kPathStartIsGoal) {
                ++round.reached;
                round.reachedTicks += ticks[i];
                round.reachedCost += PathCost(o);
            }
        }
        return round;
    }
    // Whether search i reached its goal in the last round.
    bool Reached(size_t i) const
    {
        return objects_[i]->pathState == kPathAtGoal || objects_[i]->pathState == kPathStartIsGoal;
    }

private:
    std::unique_ptr<MapGridClass> grid_;
    std::vector<std::unique_ptr<GameObjectClass>> objects_;
};

// ---- The textbook peer ----------------------------------------------------------------------

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int32_t>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

struct FoundGoal {};

class GoalVisitor : public boost::default_astar_visitor {
public:
    explicit GoalVisitor(Vertex goal) : goal_(goal) {}
    void examine_vertex(Vertex v, const Graph&)
    {
        if (v == goal_) {
            throw FoundGoal{};
        }
    }

private:
    Vertex goal_;
};

// 4 x the Euclidean distance: never above the cost of 4 per straight and 6 per diagonal step.
class EuclidHeuristic : public boost::astar_heuristic<Graph, double> {
public:
    explicit EuclidHeuristic(Vertex goal)
        : gx_(static_cast<double>(goal % kSize)), gy_(static_cast<double>(goal / kSize))
    {
    }
    double operator()(Vertex v) const
    {
        const double dx = static_cast<double>(v % kSize) - gx_;
        const double dy = static_cast<double>(v / kSize) - gy_;
        return 4.0 * std::sqrt(dx * dx + dy * dy);
    }

private:
    double gx_;
    double gy_;
};

class AStarWorld {
public:
    AStarWorld() : graph_(kSize * kSize), predecessors_(kSize * kSize), distances_(kSize * kSize)
    {
        const Maze& maze = TheMaze();
        for (int32_t y = 0; y < kSize; ++y) {
            for (int32_t x = 0; x < kSize; ++x) {
                if (maze.Blocked(x, y)) {
                    continue;
                }
                for (int32_t d = 0; d < 8; ++d) {
                    const int32_t nx = x + kDirectionSteps[d].x;
                    const int32_t ny = y + kDirectionSteps[d].y;
                    if (nx >= 0 && nx < kSize && ny >= 0 && ny < kSize && !maze.Blocked(nx, ny)) {
                        boost::add_edge(static_cast<Vertex>(y * kSize + x),
                                        static_cast<Vertex>(ny * kSize + nx),
                                        static_cast<int32_t>(kStepCosts[d]), graph_);
                    }
                }
            }
        }
    }

    // Every search once; answers how many reached their goal, and each one's path cost in
    // `costs` (-1 where the goal was not reached) when given.
    int32_t RunAll(std::vector<int64_t>* costs = nullptr)
    {
        int32_t reached = 0;
        for (const auto& trip : TheMaze().trips) {
            const Vertex start = static_cast<Vertex>(trip.first.y * kSize + trip.first.x);
            const Vertex goal = static_cast<Vertex>(trip.second.y * kSize + trip.second.x);
            int64_t cost = -1;
            try {
                boost::astar_search(graph_, start, EuclidHeuristic(goal),
                                    boost::predecessor_map(predecessors_.data())
                                        .distance_map(distances_.data())
                                        .visitor(GoalVisitor(goal)));
            } catch (const FoundGoal&) {
                ++reached;
                cost = distances_[goal];
            }
            if (costs) {
                costs->push_back(cost);
            }
        }
        return reached;
    }

private:
    Graph graph_;
    std::vector<Vertex> predecessors_;
    std::vector<int32_t> distances_;
};

// The optimal cost of each trip (A* with an admissible heuristic), -1 where unreachable.
const std::vector<int64_t>& OptimalCosts()
{
    static const std::vector<int64_t> costs = [] {
        AStarWorld astar;
        std::vector<int64_t> c;
        astar.RunAll(&c);
        return c;
    }();
    return costs;
}

void BM_PathFinderSliced200(benchmark::State& state)
{
    FinderWorld world(state.range(0) != 0);
    Round round;
    int64_t slices = 0;
    for (auto _ : state) {
        round = world.RunAll();
        benchmark::DoNotOptimize(round);
        slices += round.slices;
    }
    // The optimum of the same searches: those that reached their goal.
    int64_t optimum = 0;
    for (size_t i = 0; i < OptimalCosts().size(); ++i) {
        if (world.Reached(i) && OptimalCosts()[i] > 0) {
            optimum += OptimalCosts()[i];
        }
    }
    state.SetItemsProcessed(state.iterations() * kSearches);
    state.counters["reached"] = round.reached;
    state.counters["slices_per_search"] =
        static_cast<double>(slices) / static_cast<double>(state.iterations() * kSearches);
    state.counters["ticks_per_reached"] =
        round.reached > 0 ? static_cast<double>(round.reachedTicks) / round.reached : 0;
    state.counters["ticks_max"] = static_cast<double>(round.maxTicks);
    state.counters["cost_over_optimum"] =
        optimum > 0 ? static_cast<double>(round.reachedCost) / static_cast<double>(optimum) : 0;
}
BENCHMARK(BM_PathFinderSliced200)->ArgName("indexed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_BoostAStar200(benchmark::State& state)
{
    AStarWorld world;
    int32_t reached = 0;
    for (auto _ : state) {
        reached = world.RunAll();
        benchmark::DoNotOptimize(reached);
    }
    state.SetItemsProcessed(state.iterations() * kSearches);
    state.counters["reached"] = reached;
}
BENCHMARK(BM_BoostAStar200)->Unit(benchmark::kMillisecond);

// Both sides in each iteration, timed apart: searches per second of each and the ratio.
void BM_PathFinderVersusAStar(benchmark::State& state)
{
    FinderWorld finder(true);
    AStarWorld astar;
    double finderSeconds = 0;
    double astarSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(finder.RunAll());
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(astar.RunAll());
        const auto t2 = std::chrono::steady_clock::now();
        finderSeconds += std::chrono::duration<double>(t1 - t0).count();
        astarSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double searches = static_cast<double>(state.iterations() * kSearches);
    const double finderRate = finderSeconds > 0 ? searches / finderSeconds : 0;
    const double astarRate = astarSeconds > 0 ? searches / astarSeconds : 0;
    state.counters["finder_searches_per_s"] = finderRate;
    state.counters["astar_searches_per_s"] = astarRate;
    state.counters["finder_over_astar"] = astarRate > 0 ? finderRate / astarRate : 0;
}
BENCHMARK(BM_PathFinderVersusAStar)->Unit(benchmark::kMillisecond);

} // namespace
