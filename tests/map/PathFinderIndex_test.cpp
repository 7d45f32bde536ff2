// The path finder's list index against the plain lists: the same searches run on two
// finders, one walking its lists and one looking them up through the index, must agree after
// every single call on everything the lockstep game can see (the answer, the effort and slice
// counts, the strategy, the path state, the cell path and its segment ends) and on the lists
// themselves, node for node in list order, ties of equal totals included.
#include "map/MapWorld.h"
#include "map/PathNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::MapWorld;

std::string ListText(const PathNodeClass* head)
{
    std::string text;
    for (const PathNodeClass* n = head->next; n; n = n->next) {
        text += std::to_string(n->x) + "," + std::to_string(n->y) + ":" + std::to_string(n->total) + "/" +
                std::to_string(n->cost) + "/" + std::to_string(n->depth) + "/" +
                std::to_string(n->direction) + " ";
    }
    return text;
}

// Everything of a search that either finder leaves in its object.
std::string StateText(int done, const GameObjectClass* o)
{
    std::string text = "done " + std::to_string(done) + " effort " + std::to_string(o->searchEffort) +
                       " slices " + std::to_string(o->searchSlices) + " strategy " +
                       std::to_string(o->searchStrategy) + " paused " + std::to_string(o->searchPaused) +
                       " state " + std::to_string(o->pathState) + " best " + std::to_string(o->bestDistance) +
                       " cell " + std::to_string(o->cellX) + "," + std::to_string(o->cellY) + "\npath " +
                       test::PathText(o) + "\nends";
    for (ObjectBaseClass* e : *o->segmentEnds) {
        text += " " + std::to_string(static_cast<PathIndexClass*>(e)->index);
    }
    return text + "\nopen " + ListText(o->openHead) + "\nclosed " + ListText(o->closedHead);
}

struct Trip {
    PointClass start;
    PointClass goal;
    int16_t category;
    int32_t mode;
};

// Runs the trips at once on both finders, one call per unfinished search per tick, and
// compares both sides after every call. Answers the number of calls made on each side.
int RunBoth(MapWorld& world, const std::vector<Trip>& trips, const std::string& name)
{
    PathFinderClass plain;
    plain.indexed = 0;
    PathFinderClass indexed;
    struct Side {
        GameObjectClass* object;
        bool done;
    };
    std::vector<Side> plainSide;
    std::vector<Side> indexedSide;
    for (const Trip& t : trips) {
        for (std::vector<Side>* side : {&plainSide, &indexedSide}) {
            GameObjectClass* o = world.NewObject(t.category, 1, t.start.x * 24 + 12, t.start.y * 24 + 12);
            o->pathState = t.mode == 0 ? 1 : 6;
            side->push_back({o, false});
        }
    }
    int calls = 0;
    for (bool any = true; any;) {
        any = false;
        for (size_t i = 0; i < trips.size(); ++i) {
            if (plainSide[i].done) {
                continue;
            }
            const Trip& t = trips[i];
            auto call = [&t](PathFinderClass& finder, GameObjectClass* o) {
                return finder.FindPath(o, static_cast<int16_t>(t.start.x), static_cast<int16_t>(t.start.y),
                                       static_cast<int16_t>(t.goal.x), static_cast<int16_t>(t.goal.y),
                                       t.mode);
            };
            const int a = call(plain, plainSide[i].object);
            const int b = call(indexed, indexedSide[i].object);
            ++calls;
            const std::string expected = StateText(a, plainSide[i].object);
            const std::string actual = StateText(b, indexedSide[i].object);
            if (expected != actual) {
                ADD_FAILURE() << name << ", trip " << i << ", call " << calls << "\nwalked:\n"
                              << expected << "\nindexed:\n"
                              << actual;
                return -1;
            }
            plainSide[i].done = a == 1;
            indexedSide[i].done = b == 1;
            any = any || a == 0;
        }
    }
    EXPECT_EQ(indexed.NodesCreated(), indexed.GetCount()) << name << ": every node back in the pool";
    return calls;
}

uint32_t Next(uint32_t& seed)
{
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
}

PointClass RandomCell(uint32_t& seed, const std::vector<std::string>& rows, char want)
{
    const int32_t h = static_cast<int32_t>(rows.size());
    const int32_t w = static_cast<int32_t>(rows[0].size());
    for (int tries = 0; tries < 10000; ++tries) {
        const PointClass p = {static_cast<int32_t>(Next(seed) % w), static_cast<int32_t>(Next(seed) % h)};
        if (rows[p.y][p.x] == want) {
            return p;
        }
    }
    return {0, 0};
}

// Random land maps of many sizes and densities, some crossed by walls with gaps, some with
// units standing about, and searches of infantry and vehicles in both modes.
TEST(PathFinderIndex, RandomMapsGiveTheWalksAnswersAfterEveryCall)
{
    int totalCalls = 0;
    for (uint32_t map = 1; map <= 36; ++map) {
        uint32_t seed = map * 7919u;
        const int32_t n = 12 + static_cast<int32_t>(Next(seed) % 52);
        const uint32_t density = Next(seed) % 38;
        std::vector<std::string> rows = test::RandomRows(n, density, map * 31u);
        if (map % 3 == 0) {
            for (int32_t y = 0; y < n; ++y) {
                for (int32_t x = 0; x < n; ++x) {
                    if ((x % 9 == 4 && y % 11 > 1) || (y % 9 == 4 && x % 13 < 11)) {
                        rows[y][x] = '#';
                    }
                }
            }
        }
        std::vector<Trip> trips;
        for (int k = 0; k < 6; ++k) {
            trips.push_back({RandomCell(seed, rows, '.'), RandomCell(seed, rows, '.'),
                             k % 2 ? int16_t{2} : int16_t{5}, static_cast<int32_t>(Next(seed) % 2)});
        }
        // A goal walled in, so that the lists grow until the open list runs dry.
        if (n > 16) {
            const PointClass g = {n / 2, n / 2};
            for (int32_t dy = -1; dy <= 1; ++dy) {
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    rows[g.y + dy][g.x + dx] = dx || dy ? '#' : '.';
                }
            }
            trips.push_back({RandomCell(seed, rows, '.'), g, 5, 0});
        }
        MapWorld world(rows);
        for (int k = 0; k < 8; ++k) {
            const PointClass u = RandomCell(seed, rows, '.');
            world.Place(5, 570, u);
        }
        const int calls = RunBoth(world, trips, "map " + std::to_string(map));
        ASSERT_GT(calls, 0);
        totalCalls += calls;
    }
    EXPECT_GT(totalCalls, 2000) << "the searches must span many slices";
}

// Open ground: every step toward the goal offers nodes of equal totals, so the order of ties
// in the open list decides the path.
TEST(PathFinderIndex, TiesOnOpenGroundKeepTheirOrder)
{
    MapWorld world(std::vector<std::string>(40, std::string(40, '.')));
    const std::vector<Trip> trips = {
        {{0, 0}, {39, 39}, 5, 0},  {{39, 0}, {0, 39}, 2, 0}, {{20, 0}, {20, 39}, 5, 1},
        {{0, 20}, {39, 21}, 2, 1}, {{5, 5}, {6, 30}, 5, 0},  {{33, 2}, {1, 3}, 2, 0},
    };
    EXPECT_GT(RunBoth(world, trips, "open ground"), 0);
}

// Ships on water with islands, and searches that start or end off the map, where the
// step test fails but the start node is still listed.
TEST(PathFinderIndex, WaterAndCellsOffTheMap)
{
    std::vector<std::string> rows = test::RandomRows(30, 20, 4711);
    for (std::string& row : rows) {
        for (char& c : row) {
            c = c == '#' ? '.' : '~';
        }
    }
    rows[0][0] = '.';
    rows[0][1] = '.';
    MapWorld world(rows);
    uint32_t seed = 99;
    const std::vector<Trip> trips = {
        {RandomCell(seed, rows, '~'), RandomCell(seed, rows, '~'), 8, 0},
        {RandomCell(seed, rows, '~'), RandomCell(seed, rows, '~'), 8, 1},
        {{-1, -1}, {6, 4}, 5, 0},
        {{3, 0}, {-1, -1}, 5, 0},
        {{-3, 2}, {2, 2}, 2, 0},
    };
    EXPECT_GT(RunBoth(world, trips, "water"), 0);
}

} // namespace
