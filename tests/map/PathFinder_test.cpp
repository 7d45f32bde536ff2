// The ground path finder: its geometry, the step test, golden mazes with their exact paths,
// states and yield counts, slicing and interleaving, the limits, the pools and the cell
// path's loop cut and cap.
#include "map/MapWorld.h"
#include "map/PathNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::MapWorld;
using test::PathText;

// Calls FindPath (or FindPathUnlimited) with the object's own start and goal until it
// reports the end; answers the number of calls.
int RunSearch(GameObjectClass* o, PointClass start, PointClass goal, int32_t mode, bool unlimited = false,
              int maxCalls = 100000)
{
    o->pathState = mode == 0 ? 1 : 6;
    for (int calls = 1; calls <= maxCalls; ++calls) {
        const int16_t sx = static_cast<int16_t>(start.x);
        const int16_t sy = static_cast<int16_t>(start.y);
        const int16_t gx = static_cast<int16_t>(goal.x);
        const int16_t gy = static_cast<int16_t>(goal.y);
        const int done = unlimited ? thePathFinder->FindPathUnlimited(o, sx, sy, gx, gy, mode)
                                   : thePathFinder->FindPath(o, sx, sy, gx, gy, mode);
        if (done) {
            return calls;
        }
    }
    return -1;
}

// Every step of a path goes to one of the eight neighbours of the cell before it.
bool IsContinuous(const GameObjectClass* o)
{
    const std::vector<PointClass> cells = test::PathCells(o);
    for (size_t i = 1; i < cells.size(); ++i) {
        const int32_t dx = cells[i].x - cells[i - 1].x;
        const int32_t dy = cells[i].y - cells[i - 1].y;
        if (dx < -1 || dx > 1 || dy < -1 || dy > 1 || (dx == 0 && dy == 0)) {
            return false;
        }
    }
    return true;
}

// ---- Geometry -------------------------------------------------------------------------------

TEST(PathGeometry, HeuristicIsFiveTimesTheDistanceTruncated)
{
    struct Case {
        int32_t x1, y1, x2, y2;
        int16_t expected;
    };
    // 5 x sqrt(2) = 7.07, 5 x sqrt(5) = 11.18, 5 x sqrt(119^2 + 119^2) = 841.4.
    // clang-format off
    const Case kCases[] = {
        {0, 0, 0, 0, 0}, {0, 0, 1, 0, 5}, {0, 0, 1, 1, 7}, {3, 3, 1, 2, 11}, {0, 0, 119, 119, 841}, {5, 9, 5, 2, 35},
    };
    // clang-format on
    for (const Case& c : kCases) {
        EXPECT_EQ(PathFinderClass::Heuristic(c.x1, c.y1, c.x2, c.y2), c.expected) << c.x2 << "," << c.y2;
    }
}

TEST(PathGeometry, DirectionsFollowTheSignsOfTheStep)
{
    struct Case {
        int32_t dx, dy, expected;
    };
    // clang-format off
    const Case kCases[] = {
        {0, -3, 0}, {-2, -5, 1}, {-1, 0, 2}, {-4, 1, 3}, {0, 7, 4}, {1, 1, 5}, {9, 0, 6}, {3, -1, 7}, {0, 0, 0},
    };
    // clang-format on
    for (const Case& c : kCases) {
        EXPECT_EQ(PathFinderClass::GetDirection(10, 10, 10 + c.dx, 10 + c.dy), c.expected)
            << c.dx << "," << c.dy;
        if (c.dx || c.dy) {
            // The direction's step has the same signs.
            const PointClass s = kDirectionSteps[c.expected];
            EXPECT_EQ(s.x, (c.dx > 0) - (c.dx < 0));
            EXPECT_EQ(s.y, (c.dy > 0) - (c.dy < 0));
        }
    }
}

// ---- The step test --------------------------------------------------------------------------

TEST(PathStepTest, ByCategoryLifeAndMode)
{
    test::FinderFixture finder;
    MapWorld world({
        ".~=B.V",
    });
    MapGridClass& grid = world.Grid();
    world.Place(4, 70, {3, 0});  // a building in (3, 0)
    world.Place(5, 570, {5, 0}); // a vehicle standing in (5, 0)
    (void)grid;
    struct Case {
        const char* name;
        int16_t category;
        int16_t life;
        int32_t mode;
        PointClass goal;
        int expected[7]; // cells 0..5 and (6, 0) off the map
    };
    // clang-format off
    const Case kCases[] = {
        {"infantry", 2, LifeState::Alive, 0, {0, 0}, {1, 0, 1, 0, 1, 1, 0}},
        {"arriving infantry passes buildings", 2, LifeState::Arriving, 0, {0, 0}, {1, 0, 1, 1, 1, 1, 0}},
        {"infantry keeping clear of units", 2, LifeState::Alive, 1, {0, 0}, {1, 0, 1, 0, 1, 0, 0}},
        {"vehicle", 5, LifeState::Alive, 0, {0, 0}, {1, 0, 1, 0, 1, 1, 0}},
        {"vehicle keeping clear", 5, LifeState::Alive, 1, {0, 0}, {1, 0, 1, 0, 1, 0, 0}},
        {"the goal is never blocked by units", 5, LifeState::Alive, 1, {5, 0}, {1, 0, 1, 0, 1, 1, 0}},
        {"ship", 8, LifeState::Alive, 0, {0, 0}, {0, 1, 0, 0, 0, 0, 0}},
        {"aircraft: land alone", 3, LifeState::Alive, 1, {0, 0}, {1, 0, 1, 1, 1, 1, 0}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        GameObjectClass* o = world.NewObject(c.category, 1, 12, 12, c.life);
        o->goalCellX = static_cast<int16_t>(c.goal.x);
        o->goalCellY = static_cast<int16_t>(c.goal.y);
        finder->mode = c.mode;
        for (int32_t x = 0; x < 7; ++x) {
            EXPECT_EQ(finder->IsStepAllowed(o, x, 0), c.expected[x]) << c.name << " cell " << x;
        }
    }
    EXPECT_EQ(PathFinderClass::IsLandCell(2, 0), 1);
    EXPECT_EQ(PathFinderClass::IsLandCell(1, 0), 0);
}

// ---- Golden mazes ---------------------------------------------------------------------------

struct MazeCase {
    const char* name;
    std::vector<std::string> rows; // 'S' start, 'G' goal ('s', 'g' on water), 'U' and 'X' a
                                   // vehicle standing there, 'X' on the goal
    int16_t category;
    int32_t mode;
    int16_t state;
    const char* path;
    int calls;
};

// The paths are the finder's own, checked once by hand against the rules: the direct
// strategy leans to the goal (5 per cell against 4 per step), the edge strategy hugs the
// obstacle until a free step toward the goal beats every cell offered so far.
// clang-format off
const MazeCase kMazes[] = {
    {"OpenField", {"........", "........", ".S....G.", "........"}, 5, 0, kPathAtGoal,
     "1,2 2,2 3,2 4,2 5,2 6,2", 1},
    {"Diagonal", {"G.......", "........", "........", ".......S"}, 2, 0, kPathAtGoal, "7,3 6,3 5,2 4,2 3,1 2,1 1,1 0,0",
     1},
    {"Wall",
     {"..........", "....#.....", ".S..#...G.", "....#.....", ".........."},
     5, 0, kPathAtGoal, "1,2 2,2 3,2 3,3 4,4 5,3 6,3 7,2 8,2", 1},
    {"UTrap",
     {"............", "...#####....", ".......#....", ".S.....#..G.", ".......#....", "...#####....",
      "............"},
     5, 0, kPathAtGoal,
     "1,3 2,3 3,3 4,3 5,3 6,3 6,4 5,4 4,4 3,4 2,5 3,6 4,6 5,6 6,6 7,6 8,5 9,4 10,3", 2},
    {"EnclosedGoal", {".........", ".....###.", ".S...#G#.", ".....###.", "........."}, 5, 0, kPathShort, "1,2 2,2 3,2 4,2", 3},
    {"EnclosedGoalMode1", {".........", ".....###.", ".S...#G#.", ".....###.", "........."}, 5, 1, kPathShortUnits,
     "1,2 2,2 3,2 4,2", 3},
    {"UnitInTheWayMode0", {"#######", "#S.U.G#", "#.....#", "#######"}, 5, 0, kPathAtGoal, "1,1 2,1 3,1 4,1 5,1", 1},
    {"UnitInTheWayMode1", {"#######", "#S.U.G#", "#.....#", "#######"}, 5, 1, kPathAtGoalUnits, "1,1 2,1 3,2 4,1 5,1", 1},
    {"UnitOnTheGoalMode1", {"#######", "#S...X#", "#######"}, 5, 1, kPathAtGoalUnits, "1,1 2,1 3,1 4,1 5,1", 1},
    {"ShipOnWater", {"~~~~~~", "~s~#~~", "~~~#g~", "~~~~~~"}, 8, 0, kPathAtGoal, "1,1 2,1 2,2 3,3 4,2", 1},
    {"ShipAgainstTheShore", {"~~~~~~", "~s~#~~", "~~~#G~", "~~~~~~"}, 8, 0, kPathShort, "1,1 2,1", 2},
};
// clang-format on

class GoldenMaze : public ::testing::TestWithParam<MazeCase> {};

// FindPathUnlimited gives the same answer as FindPath on every maze: they differ only at
// the slice limit and on a start at the goal.
TEST_P(GoldenMaze, ExactPathAndState)
{
    const MazeCase& c = GetParam();
    test::FinderFixture finder;
    MapWorld world(c.rows);
    for (int32_t y = 0; y < world.Grid().height; ++y) {
        for (int32_t x = 0; x < world.Grid().width; ++x) {
            if (c.rows[y][x] == 'U' || c.rows[y][x] == 'X') {
                world.Place(5, 570, {x, y});
            }
        }
    }
    const PointClass start = world.Find('S').x >= 0 ? world.Find('S') : world.Find('s');
    const PointClass goal = world.Find('G').x >= 0   ? world.Find('G')
                            : world.Find('X').x >= 0 ? world.Find('X')
                                                     : world.Find('g');
    for (bool unlimited : {false, true}) {
        GameObjectClass* o = world.NewObject(c.category, 1, start.x * 24 + 12, start.y * 24 + 12);
        const int calls = RunSearch(o, start, goal, c.mode, unlimited);
        EXPECT_EQ(o->pathState, c.state) << unlimited;
        EXPECT_EQ(PathText(o), c.path) << unlimited;
        EXPECT_EQ(calls, c.calls) << unlimited;
        EXPECT_TRUE(IsContinuous(o)) << PathText(o);
        EXPECT_EQ(o->searchEffort, 0u) << "an ended search keeps no effort";
        EXPECT_EQ(o->openHead->next, nullptr) << "nor nodes";
        EXPECT_EQ(o->closedHead->next, nullptr);
        EXPECT_EQ(o->cellX, start.x);
        EXPECT_EQ(o->goalCellX, goal.x);
    }
}

INSTANTIATE_TEST_SUITE_P(Mazes, GoldenMaze, ::testing::ValuesIn(kMazes),
                         [](const ::testing::TestParamInfo<MazeCase>& info) { return info.param.name; });

} // namespace

namespace {

// ---- Entry points and states ----------------------------------------------------------------

class FinderTest : public ::testing::Test {
protected:
    // The object's search toward (4, 2) bound to the finder, with a start node at (2, 2)
    // already closed, as after the first step of a segment.
    PathNodeClass* ClosedStart(GameObjectClass* o)
    {
        o->goalCellX = 4;
        o->goalCellY = 2;
        finder_->openHead = o->openHead;
        finder_->closedHead = o->closedHead;
        PathNodeClass* start = finder_->GetNode();
        start->x = 2;
        start->y = 2;
        o->closedHead->next = start;
        return start;
    }

    test::FinderFixture finder_;
};

TEST_F(FinderTest, StartOnTheGoal)
{
    MapWorld world({"...."});
    GameObjectClass* o = world.NewObject(5, 1, 36, 12);
    o->cellPath = new uint16_t[2]{0, 1};
    o->cellPathLength = 2;
    struct Case {
        bool unlimited;
        int16_t stateBefore;
        int16_t stateAfter;
    };
    // Unlimited leaves the state as the caller set it.
    const Case kCases[] = {
        {false, 1, kPathStartIsGoal}, {false, 6, kPathStartIsGoal}, {true, 1, 1}, {true, 6, 6}};
    for (const Case& c : kCases) {
        o->pathState = c.stateBefore;
        const int done =
            c.unlimited ? finder_->FindPathUnlimited(o, 1, 0, 1, 0, 0) : finder_->FindPath(o, 1, 0, 1, 0, 0);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(o->pathState, c.stateAfter) << c.unlimited;
        EXPECT_EQ(o->cellPathLength, 2) << "the path is not touched";
        EXPECT_EQ(o->searchEffort, 0u);
    }
}

TEST_F(FinderTest, AFinishedStateAnswersAtOnce)
{
    MapWorld world({"......"});
    for (int16_t state : {kPathAtGoal, kPathShort, kPathAtGoalUnits, kPathShortUnits}) {
        GameObjectClass* o = world.NewObject(5, 1, 12, 12);
        o->pathState = state;
        o->searchEffort = 5;
        EXPECT_EQ(finder_->FindPath(o, 0, 0, 5, 0, 0), 1);
        EXPECT_EQ(finder_->FindPathUnlimited(o, 0, 0, 5, 0, 1), 1);
        EXPECT_EQ(o->pathState, state);
        EXPECT_EQ(o->searchEffort, 5u);
        EXPECT_EQ(o->cellPath, nullptr);
        EXPECT_EQ(o->goalCellX, 0) << "nor is the goal stored";
    }
}

TEST_F(FinderTest, ChangingTheGoalRestartsTheSearch)
{
    MapWorld world(test::RandomRows(40, 20, 7));
    GameObjectClass* o = world.NewObject(5, 1, 12, 12);
    world.Grid().GetCell(0, 0)->terrainWords[0] = 1;
    o->pathState = 1;
    ASSERT_EQ(finder_->FindPath(o, 0, 0, 39, 39, 0), 0) << "the search must need more than one slice";
    EXPECT_NE(o->searchEffort, 0u);
    const int calls = RunSearch(o, {0, 0}, {20, 21}, 0);
    GameObjectClass* fresh = world.NewObject(5, 1, 12, 12);
    EXPECT_EQ(RunSearch(fresh, {0, 0}, {20, 21}, 0), calls);
    EXPECT_EQ(PathText(o), PathText(fresh));
    EXPECT_EQ(o->pathState, fresh->pathState);
}

TEST_F(FinderTest, CancelDropsTheSearchAndThePath)
{
    MapWorld world(test::RandomRows(40, 20, 7));
    world.Grid().GetCell(0, 0)->terrainWords[0] = 1;
    GameObjectClass* o = world.NewObject(2, 1, 12, 12);
    o->pathState = 1;
    ASSERT_EQ(finder_->FindPath(o, 0, 0, 39, 39, 0), 0);
    ASSERT_NE(o->openHead->next, nullptr);
    o->pathIndex = 3;
    const int32_t pooled = finder_->GetCount();
    EXPECT_EQ(finder_->CancelSearch(o), o);
    EXPECT_EQ(o->pathState, kPathCancelled);
    EXPECT_EQ(o->searchEffort, 0u);
    EXPECT_EQ(o->searchSlices, 0u);
    EXPECT_EQ(o->searchPaused, 0u);
    EXPECT_EQ(o->searchStrategy, 0u);
    EXPECT_EQ(o->pathIndex, 0);
    EXPECT_EQ(o->cellPath, nullptr);
    EXPECT_EQ(o->cellPathLength, 0);
    EXPECT_EQ(o->segmentEnds->HasItems(), 0);
    EXPECT_EQ(o->openHead->next, nullptr);
    EXPECT_EQ(o->closedHead->next, nullptr);
    EXPECT_GT(finder_->GetCount(), pooled);
    EXPECT_EQ(finder_->GetCount(), finder_->NodesCreated()) << "every node is back";
}

// One strategy run per call, without slicing: a new search on the first, the strategies
// taking turns after each segment, the segment's start kept in the object's cell.
TEST_F(FinderTest, AdvanceSearchRunsOneStrategyAtATime)
{
    MapWorld world({"..........", "....#.....", ".S..#...G.", "....#.....", ".........."});
    GameObjectClass* o = world.NewObject(5, 1, 36, 60);
    o->goalCellX = 8;
    o->goalCellY = 2;
    std::vector<std::string> steps;
    for (int i = 0; i < 20 && (i == 0 || o->searchEffort != 0); ++i) {
        const uint32_t strategy = o->searchStrategy;
        finder_->AdvanceSearch(o, 1, 2, 8, 2);
        steps.push_back(std::to_string(strategy) + "@" + std::to_string(o->cellX) + "," +
                        std::to_string(o->cellY));
    }
    // Direct to (3, 2), whose step east is the wall; along the edge to (4, 4), below the
    // wall's end; direct from there to the goal, which ends the search.
    EXPECT_EQ(steps, (std::vector<std::string>{"0@3,2", "1@4,4", "0@4,4"}));
    EXPECT_EQ(PathText(o), "1,2 2,2 3,2 3,3 4,4 5,3 6,3 7,2 8,2");
    EXPECT_EQ(o->openHead->next, nullptr);
}

// ---- Slicing, interleaving, the slice limit -------------------------------------------------

struct Trip {
    PointClass start;
    PointClass goal;
    int16_t category;
    int32_t mode;
};

// Searches on one static map, run each alone and then all at once one slice per tick in
// turn, must give the same paths, states and numbers of calls: a search keeps its whole
// state in its object, and the shared finder only lends it nodes.
TEST_F(FinderTest, InterleavedSearchesLeaveEachPathUnchanged)
{
    std::vector<std::string> rows = test::RandomRows(60, 22, 99);
    // clang-format off
    const Trip kTrips[] = {
        {{1, 1}, {58, 58}, 5, 0}, {{58, 1}, {1, 58}, 2, 0}, {{30, 2}, {30, 57}, 5, 1}, {{2, 30}, {57, 31}, 2, 1},
        {{10, 50}, {50, 10}, 8, 0}, {{45, 45}, {5, 5}, 5, 0}, {{20, 20}, {40, 40}, 2, 0}, {{55, 3}, {3, 40}, 5, 1},
    };
    // clang-format on
    for (const Trip& t : kTrips) {
        rows[t.start.y][t.start.x] = t.category == 8 ? 's' : 'S';
        rows[t.goal.y][t.goal.x] = t.category == 8 ? 'g' : 'G';
    }
    MapWorld world(rows);
    struct Result {
        std::string path;
        int16_t state;
        int calls;
    };
    std::vector<Result> alone;
    for (const Trip& t : kTrips) {
        GameObjectClass* o = world.NewObject(t.category, 1, t.start.x * 24 + 12, t.start.y * 24 + 12);
        const int calls = RunSearch(o, t.start, t.goal, t.mode);
        alone.push_back({PathText(o), o->pathState, calls});
    }
    int sliced = 0;
    for (const Result& r : alone) {
        sliced += r.calls > 1 ? 1 : 0;
    }
    ASSERT_GE(sliced, 4) << "most searches must span several slices";

    std::vector<GameObjectClass*> objects;
    for (const Trip& t : kTrips) {
        objects.push_back(world.NewObject(t.category, 1, t.start.x * 24 + 12, t.start.y * 24 + 12));
        objects.back()->pathState = t.mode == 0 ? 1 : 6;
    }
    std::vector<int> calls(objects.size(), 0);
    std::vector<bool> done(objects.size(), false);
    for (int tick = 0; tick < 100000; ++tick) {
        bool any = false;
        for (size_t i = 0; i < objects.size(); ++i) {
            if (done[i]) {
                continue;
            }
            const Trip& t = kTrips[i];
            ++calls[i];
            done[i] = thePathFinder->FindPath(objects[i], static_cast<int16_t>(t.start.x),
                                              static_cast<int16_t>(t.start.y), static_cast<int16_t>(t.goal.x),
                                              static_cast<int16_t>(t.goal.y), t.mode) == 1;
            any = true;
        }
        if (!any) {
            break;
        }
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(PathText(objects[i]), alone[i].path) << i;
        EXPECT_EQ(objects[i]->pathState, alone[i].state) << i;
        EXPECT_EQ(calls[i], alone[i].calls) << i;
        EXPECT_TRUE(IsContinuous(objects[i])) << i << ": " << PathText(objects[i]);
    }
}

// Many searches on random maps: every path is a chain of neighbouring cells from the start.
TEST_F(FinderTest, PathsAreContinuousOnRandomMaps)
{
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        std::vector<std::string> rows = test::RandomRows(48, 18 + seed % 4 * 4, seed);
        rows[2][2] = '.';
        rows[45][44] = '.';
        rows[3][40] = '.';
        MapWorld world(rows);
        const PointClass kGoals[] = {{44, 45}, {40, 3}, {24, 24}};
        for (PointClass goal : kGoals) {
            for (int16_t category : {int16_t{2}, int16_t{5}}) {
                GameObjectClass* o = world.NewObject(category, 1, 2 * 24 + 12, 2 * 24 + 12);
                ASSERT_GT(RunSearch(o, {2, 2}, goal, 0, true), 0);
                EXPECT_TRUE(IsContinuous(o)) << "seed " << seed << ": " << PathText(o);
                if (o->cellPathLength > 0) {
                    EXPECT_EQ(o->cellPath[0], 2 + 2 * 120) << "seed " << seed;
                }
                if (o->pathState == kPathAtGoal) {
                    EXPECT_EQ(o->cellPath[o->cellPathLength - 1], goal.x + goal.y * 120);
                }
            }
        }
    }
}

// A search on an 80 x 80 map toward an enclosed goal: FindPath drops it on the call after
// its slice count passed 3000, FindPathUnlimited goes on to the end. Slices count effort
// (effort / 800 at each yield), not calls: one call may pass several multiples of 800.
TEST_F(FinderTest, TheSliceLimitDropsOnlyLimitedSearches)
{
    const int32_t n = 80;
    std::vector<std::string> rows = test::RandomRows(n, 25, 12345);
    rows[1][1] = '.';
    const int32_t g = n / 2;
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            rows[g + dy][g + dx] = dx || dy ? '#' : '.';
        }
    }
    MapWorld world(rows);
    GameObjectClass* limited = world.NewObject(5, 1, 36, 36);
    GameObjectClass* unlimited = world.NewObject(5, 1, 36, 36);
    const int limitedCalls = RunSearch(limited, {1, 1}, {g, g}, 0);
    const int unlimitedCalls = RunSearch(unlimited, {1, 1}, {g, g}, 0, true);
    EXPECT_EQ(limitedCalls, 1283);
    EXPECT_EQ(unlimitedCalls, 3587);
    EXPECT_EQ(limited->pathState, kPathShort);
    EXPECT_EQ(unlimited->pathState, kPathShort);
    EXPECT_EQ(limited->searchSlices, 0u);
    EXPECT_EQ(limited->searchEffort, 0u);
    EXPECT_EQ(limited->openHead->next, nullptr);
    EXPECT_TRUE(IsContinuous(limited));
    EXPECT_TRUE(IsContinuous(unlimited));
}

// The limit is passed only above 3000 slices: at exactly 3000 the search goes on to the goal.
// A dropped search leaves no yield behind, so the next search on the object starts afresh
// (before, a stale yield made the next AdvanceSearch resume empty lists and end at once).
TEST_F(FinderTest, TheSliceLimitIsPassedAbove3000AndLeavesNoYieldBehind)
{
    struct Case {
        uint32_t slices;
        int16_t state;
        const char* path;
    };
    const Case kCases[] = {
        {kSliceLimit, kPathAtGoal, "0,0 1,1 2,2 3,3 4,4 5,5 6,6 7,7 8,8 9,9 10,10 11,11 12,12"},
        {kSliceLimit + 1, kPathShort, ""}};
    for (const Case& c : kCases) {
        MapWorld world(test::RandomRows(13, 0, 1));
        GameObjectClass* o = world.NewObject(5, 1, 12, 12);
        o->pathState = 1;
        ASSERT_EQ(finder_->FindPath(o, 0, 0, 12, 12, 0), 0) << "the first call yields";
        ASSERT_EQ(o->searchPaused, 1u);
        o->searchSlices = c.slices;
        EXPECT_EQ(finder_->FindPath(o, 0, 0, 12, 12, 0), 1) << c.slices;
        EXPECT_EQ(o->pathState, c.state) << c.slices;
        EXPECT_EQ(PathText(o), c.path) << c.slices;
        EXPECT_EQ(o->searchPaused, 0u) << c.slices;
        EXPECT_EQ(o->openHead->next, nullptr) << c.slices;

        // The object's next search, one strategy step at a time, from its own start.
        o->pathState = 1;
        o->goalCellX = 3;
        o->goalCellY = 0;
        finder_->AdvanceSearch(o, 0, 0, 3, 0);
        EXPECT_EQ(o->searchEffort, 0u) << "the open field is crossed in one segment";
        EXPECT_EQ(PathText(o), "0,0 1,0 2,0 3,0") << c.slices;
    }
}

// ---- Pools ----------------------------------------------------------------------------------

TEST_F(FinderTest, PoolsStopGrowingAfterWarmUp)
{
    EXPECT_EQ(finder_->NodesCreated(), kPathFinderInitialNodes);
    EXPECT_EQ(finder_->CellsCreated(), kPathFinderInitialCells);
    EXPECT_EQ(finder_->GetCount(), kPathFinderInitialNodes);
    EXPECT_EQ(finder_->freeCells->GetCount(), kPathFinderInitialCells);
    std::vector<std::string> rows = test::RandomRows(70, 22, 4242);
    MapWorld world(rows);
    auto round = [&]() {
        std::vector<GameObjectClass*> objects;
        for (int32_t i = 0; i < 12; ++i) {
            const PointClass start = {i * 5 + 1, 1};
            world.Grid().GetCell(start.x, start.y)->terrainWords[0] = 1;
            objects.push_back(world.NewObject(i % 2 ? 2 : 5, 1, start.x * 24 + 12, 36));
            objects.back()->pathState = 1;
        }
        // All twelve under way at once, as in play.
        for (int tick = 0; tick < 100000; ++tick) {
            bool any = false;
            for (size_t i = 0; i < objects.size(); ++i) {
                if (objects[i]->pathState == 1) {
                    thePathFinder->FindPath(objects[i], static_cast<int16_t>(i * 5 + 1), 1, 68 - i * 5, 68,
                                            0);
                    any = true;
                }
            }
            if (!any) {
                break;
            }
        }
    };
    round();
    const int32_t nodes = finder_->NodesCreated();
    const int32_t cells = finder_->CellsCreated();
    EXPECT_EQ(finder_->GetCount(), nodes) << "every node is back in the pool";
    round();
    round();
    EXPECT_EQ(finder_->NodesCreated(), nodes) << "the same searches again need no new nodes";
    EXPECT_EQ(finder_->CellsCreated(), cells);
    EXPECT_EQ(finder_->GetCount(), nodes);
    EXPECT_EQ(finder_->freeCells->GetCount(), cells);
    EXPECT_EQ(finder_->stackHead->next, nullptr);
}

TEST_F(FinderTest, AnEmptyPoolIsRefilledByTheRefillCounts)
{
    finder_->FreeNodePool();
    finder_->FreeCellPool();
    PathNodeClass* node = finder_->GetNode();
    EXPECT_EQ(finder_->GetCount(), kPathFinderNodeRefill - 1);
    EXPECT_EQ(finder_->NodesCreated(), kPathFinderInitialNodes + kPathFinderNodeRefill);
    finder_->PushCell(node);
    EXPECT_EQ(finder_->freeCells->GetCount(), kPathFinderCellRefill - 1);
    EXPECT_EQ(finder_->PopCell(), node);
    EXPECT_EQ(finder_->freeCells->GetCount(), kPathFinderCellRefill);
    EXPECT_EQ(finder_->PopCell(), nullptr);
    finder_->PutNode(node);
    EXPECT_EQ(finder_->GetAt(finder_->GetCount() - 1), node) << "given back at the end";
}

// ---- Effort ---------------------------------------------------------------------------------

// A first expansion on open land: 8 for the directions, 0 + 1 + ... + 7 = 28 for the open
// list walks of FindOpen, 8 for those of FindClosed (the start node is closed), and 5 for
// the nodes InsertOpen passes over (totals 15, 21, 19, 21, 15, 13, 9, 13 in that order).
TEST_F(FinderTest, ExpandAllCountsItsEffortExactly)
{
    MapWorld world({".....", ".....", ".....", ".....", "....."});
    GameObjectClass* o = world.NewObject(5, 1, 2 * 24 + 12, 2 * 24 + 12);
    PathNodeClass* start = ClosedStart(o);
    o->bestDistance = 10;
    finder_->ExpandAll(o, start);
    EXPECT_EQ(o->searchEffort, 49u);
    EXPECT_EQ(o->bestDistance, 5) << "the smallest estimate offered";
    std::string order;
    for (PathNodeClass* n = o->openHead->next; n; n = n->next) {
        order += std::to_string(n->x) + "," + std::to_string(n->y) + "=" + std::to_string(n->total) + " ";
    }
    EXPECT_EQ(order, "3,2=9 3,1=13 3,3=13 2,3=15 2,1=15 1,2=19 1,3=21 1,1=21 ");
    for (int32_t d = 0; d < 8; ++d) {
        ASSERT_NE(start->children[d], nullptr);
        EXPECT_EQ(start->children[d]->direction, d);
        EXPECT_EQ(start->children[d]->parent, start);
        EXPECT_EQ(start->children[d]->depth, 1);
    }
    // Blocked and free direct steps: 1 only when blocked.
    int closed = -1;
    EXPECT_EQ(finder_->IsDirectStepBlocked(o, start, &closed), 0);
    EXPECT_EQ(o->searchEffort, 49u);
    world.Grid().GetCell(3, 2)->terrainWords[0] = 0;
    EXPECT_EQ(finder_->IsDirectStepBlocked(o, start, &closed), 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(o->searchEffort, 50u);
    finder_->ReleaseSearch();
}

// Along an edge: 8 directions, 8 table entries for the one blocked direction (east), and
// its four edge neighbours (N, S, SE, NE) offered: open-list walks 0 + 1 + 2 + 3 = 6, one
// closed node walked for each (the start) and the insertion passes.
TEST_F(FinderTest, ExpandAlongEdgeOffersTheEdgeNeighbours)
{
    MapWorld world({".....", ".....", "...#.", ".....", "....."});
    GameObjectClass* o = world.NewObject(5, 1, 2 * 24 + 12, 2 * 24 + 12);
    PathNodeClass* start = ClosedStart(o);
    finder_->ExpandAlongEdge(o, start);
    std::string offered;
    for (PathNodeClass* child : start->children) {
        if (child) {
            offered += std::to_string(child->x) + "," + std::to_string(child->y) + " ";
        }
    }
    // Row 6 of the edge table: j = 0, 4, 5, 7.
    EXPECT_EQ(offered, "2,1 2,3 3,3 3,1 ");
    // Totals inserted: (2,1) 4 + 11 = 15, (2,3) 15, (3,3) 6 + 7 = 13, (3,1) 13: passes 0,
    // 0, 0, 0 (each comes before the older equal or larger ones).
    EXPECT_EQ(o->searchEffort, 8u + 8u + 6u + 4u);
    finder_->ReleaseSearch();
}

// Propagation: the first node's children are free; each node popped costs 1 and each slot
// looked at for it 1, the empty slot that ends the scan included.
TEST_F(FinderTest, PropagateCostCountsPopsAndSlots)
{
    MapWorld world({"....."});
    GameObjectClass* o = world.NewObject(5, 1, 12, 12);
    PathNodeClass* a = finder_->GetNode();
    PathNodeClass* b = finder_->GetNode();
    PathNodeClass* c = finder_->GetNode();
    PathNodeClass* d = finder_->GetNode();
    a->cost = 0;
    b->cost = 20;
    b->direction = 6;
    c->cost = 30;
    c->direction = 5; // diagonal from b: 6
    d->cost = 8;
    d->direction = 2; // already cheaper than through b
    a->children[0] = b;
    b->children[0] = c;
    b->children[1] = d;
    finder_->PropagateCost(o, a);
    EXPECT_EQ(b->cost, 4);
    EXPECT_EQ(b->parent, a);
    EXPECT_EQ(b->depth, 1);
    EXPECT_EQ(c->cost, 10);
    EXPECT_EQ(c->parent, b);
    EXPECT_EQ(c->depth, 2);
    EXPECT_EQ(c->total, 10);
    EXPECT_EQ(d->cost, 8) << "not improved: 4 + 4 is not below 8";
    // Popped: b (1 + slots c, d, empty = 4), c (1 + its empty slot = 2).
    EXPECT_EQ(o->searchEffort, 6u);
    EXPECT_EQ(finder_->IsStackEmpty(), 1);
    for (PathNodeClass* n : {a, b, c, d}) {
        finder_->PutNode(n);
    }
}

// ---- The cell path --------------------------------------------------------------------------

// A chain of pooled nodes through the cells given, the first the segment's start.
PathNodeClass* Chain(PathFinderClass& finder, const std::vector<PointClass>& cells)
{
    PathNodeClass* parent = nullptr;
    for (size_t i = 0; i < cells.size(); ++i) {
        PathNodeClass* n = finder.GetNode();
        n->x = static_cast<int16_t>(cells[i].x);
        n->y = static_cast<int16_t>(cells[i].y);
        n->depth = static_cast<int16_t>(i);
        n->parent = parent;
        parent = n;
    }
    return parent;
}

void FreeChain(PathFinderClass& finder, PathNodeClass* node)
{
    while (node) {
        PathNodeClass* parent = node->parent;
        finder.PutNode(node);
        node = parent;
    }
}

TEST_F(FinderTest, AppendPathJoinsSegmentsAndCutsLoops)
{
    struct Case {
        const char* name;
        std::vector<PointClass> first;  // the first segment
        std::vector<PointClass> second; // the next, from the first's end
        uint16_t pathIndex;
        const char* path;
        std::vector<uint16_t> ends;
    };
    // The second segment runs back through (2, 0), the first segment's end... no: through
    // the cells of the first, and a loop is found only at a stored segment end.
    // clang-format off
    const Case kCases[] = {
        {"joined at the shared cell", {{0, 0}, {1, 0}, {2, 0}}, {{2, 0}, {3, 0}, {4, 0}}, 0, "0,0 1,0 2,0 3,0 4,0", {2, 4}},
        {"a start node alone appends nothing", {{0, 0}, {1, 0}, {2, 0}}, {{2, 0}}, 0, "0,0 1,0 2,0", {2}},
        // Segment ends 2 and 4; a third segment from (4, 0) back to (2, 0) and on.
        {"a loop back to a segment end is cut",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{4, 0}, {3, 1}, {2, 0}, {2, 1}}, 0, "0,0 1,0 2,0 3,0 4,0 3,1 2,0 2,1",
         {4, 7}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        MapWorld world({"....."});
        GameObjectClass* o = world.NewObject(5, 1, 12, 12);
        o->pathIndex = c.pathIndex;
        PathNodeClass* a = Chain(*finder_, c.first);
        PathNodeClass* b = Chain(*finder_, c.second);
        EXPECT_EQ(finder_->AppendPath(o, a), 1);
        EXPECT_EQ(finder_->AppendPath(o, b), 1);
        EXPECT_EQ(PathText(o), c.path) << c.name;
        std::vector<uint16_t> ends;
        for (ObjectBaseClass* e : *o->segmentEnds) {
            ends.push_back(static_cast<PathIndexClass*>(e)->index);
        }
        EXPECT_EQ(ends, c.ends) << c.name;
        FreeChain(*finder_, a);
        FreeChain(*finder_, b);
    }
}

// A loop to segment end s is cut only while s > 1 and the object walks before s - 1.
TEST_F(FinderTest, TheLoopCutWaitsForTheWalker)
{
    struct Case {
        uint16_t pathIndex;
        bool cut;
    };
    const Case kCases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {7, false}};
    for (const Case& c : kCases) {
        MapWorld world({"......", "......"});
        GameObjectClass* o = world.NewObject(5, 1, 12, 12);
        // Segments 0..3 (end 3) and 3..5 (end 5); the third runs from (5, 0) through (3, 0).
        PathNodeClass* a = Chain(*finder_, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
        PathNodeClass* b = Chain(*finder_, {{3, 0}, {4, 0}, {5, 0}});
        PathNodeClass* d = Chain(*finder_, {{5, 0}, {4, 1}, {3, 0}, {3, 1}});
        finder_->AppendPath(o, a);
        finder_->AppendPath(o, b);
        o->pathIndex = c.pathIndex;
        finder_->AppendPath(o, d);
        // The loop runs from entry 3 to entry 7, both (3, 0): entries 4 to 7 go.
        EXPECT_EQ(PathText(o), c.cut ? "0,0 1,0 2,0 3,0 3,1" : "0,0 1,0 2,0 3,0 4,0 5,0 4,1 3,0 3,1")
            << c.pathIndex;
        FreeChain(*finder_, a);
        FreeChain(*finder_, b);
        FreeChain(*finder_, d);
    }
    // A loop to segment end 1 stays.
    MapWorld world({"......", "......"});
    GameObjectClass* o = world.NewObject(5, 1, 12, 12);
    PathNodeClass* a = Chain(*finder_, {{0, 0}, {1, 0}});
    PathNodeClass* b = Chain(*finder_, {{1, 0}, {2, 0}, {2, 1}, {1, 0}, {0, 1}});
    finder_->AppendPath(o, a);
    finder_->AppendPath(o, b);
    EXPECT_EQ(PathText(o), "0,0 1,0 2,0 2,1 1,0 0,1");
    FreeChain(*finder_, a);
    FreeChain(*finder_, b);
}

// A loop is cut at a segment end from 2 up, and of the loops a segment closes only the first
// one met while its cells are written from the last backwards.
TEST_F(FinderTest, TheFirstLoopMetIsCutDownToTheEndAt2)
{
    struct Case {
        const char* name;
        std::vector<std::vector<PointClass>> segments;
        uint16_t pathIndex;
        const char* path;
    };
    // clang-format off
    const Case kCases[] = {
        // Ends 2 and 4; the third segment comes back to entry 2's cell at entry 6.
        {"a loop to end 2 is cut", {{{0, 0}, {1, 0}, {2, 0}}, {{2, 0}, {3, 0}, {4, 0}}, {{4, 0}, {3, 1}, {2, 0}, {1, 1}}},
         0, "0,0 1,0 2,0 1,1"},
        {"while the walker is before entry 1", {{{0, 0}, {1, 0}, {2, 0}}, {{2, 0}, {3, 0}, {4, 0}}, {{4, 0}, {3, 1}, {2, 0}, {1, 1}}},
         1, "0,0 1,0 2,0 3,0 4,0 3,1 2,0 1,1"},
        // Ends 2, 4 and 6; the fourth segment passes end 4's cell (entry 8), then end 2's
        // (entry 10): entry 10 is written first, so the loop to end 2 goes and the one to 4
        // goes with it.
        {"the loop written first", {{{0, 0}, {1, 0}, {2, 0}}, {{2, 0}, {3, 0}, {4, 0}}, {{4, 0}, {5, 0}, {6, 0}},
                                    {{6, 0}, {5, 1}, {4, 0}, {3, 1}, {2, 0}, {1, 1}}},
         0, "0,0 1,0 2,0 1,1"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        MapWorld world({".......", "......."});
        GameObjectClass* o = world.NewObject(5, 1, 12, 12);
        std::vector<PathNodeClass*> chains;
        for (const std::vector<PointClass>& segment : c.segments) {
            chains.push_back(Chain(*finder_, segment));
        }
        for (size_t k = 0; k < chains.size(); ++k) {
            if (k + 1 == chains.size()) {
                o->pathIndex = c.pathIndex;
            }
            EXPECT_EQ(finder_->AppendPath(o, chains[k]), 1) << c.name;
        }
        EXPECT_EQ(PathText(o), c.path) << c.name;
        for (PathNodeClass* chain : chains) {
            FreeChain(*finder_, chain);
        }
    }
}

// A way to an open or closed node that costs the same as the one it has keeps its parent;
// only a cheaper one relinks it.
TEST_F(FinderTest, OnlyACheaperWayRelinksANode)
{
    struct Case {
        const char* name;
        bool closed;
        int16_t viaCost; // the offering node's cost; the step south adds 4
        bool relinked;
    };
    const Case kCases[] = {{"open, same cost", false, 6, false},
                           {"open, cheaper", false, 5, true},
                           {"closed, same cost", true, 6, false},
                           {"closed, cheaper", true, 5, true}};
    for (const Case& c : kCases) {
        MapWorld world({".....", ".....", ".....", ".....", "....."});
        GameObjectClass* o = world.NewObject(5, 1, 2 * 24 + 12, 2 * 24 + 12);
        PathNodeClass* start = ClosedStart(o);
        PathNodeClass* known = finder_->GetNode();
        known->x = 3;
        known->y = 2;
        known->cost = 10;
        known->estimate = 5;
        known->total = 15;
        known->depth = 1;
        known->direction = 6;
        known->parent = start;
        if (c.closed) {
            start->next = known;
        } else {
            o->openHead->next = known;
        }
        PathNodeClass* via = finder_->GetNode();
        via->x = 3;
        via->y = 1;
        via->cost = c.viaCost;
        via->depth = 4;
        finder_->AddSuccessor(o, via, 3, 2, 4);
        EXPECT_EQ(via->children[0], known) << c.name << ": recorded either way";
        EXPECT_EQ(known->parent, c.relinked ? via : start) << c.name;
        EXPECT_EQ(known->cost, c.relinked ? c.viaCost + 4 : 10) << c.name;
        EXPECT_EQ(known->depth, c.relinked ? 5 : 1) << c.name;
        EXPECT_EQ(known->direction, c.relinked ? 4 : 6) << c.name;
        finder_->ReleaseSearch();
        finder_->PutNode(via);
    }
}

// The direct strategy's stop test when the best node's direct step is blocked: a blocked
// cell that is not closed ends the segment there; one that is closed (a cell that turned
// blocked while the search waited between slices) ends the strategy with nothing appended
// and the start where it was.
TEST_F(FinderTest, ABlockedDirectStepEndsTheSegmentUnlessItsCellIsClosed)
{
    for (bool closed : {false, true}) {
        MapWorld world({"..#..."});
        GameObjectClass* o = world.NewObject(5, 1, 12, 12);
        o->goalCellX = 5;
        o->goalCellY = 0;
        finder_->openHead = o->openHead;
        finder_->closedHead = o->closedHead;
        PathNodeClass* start = finder_->GetNode();
        PathNodeClass* best = finder_->GetNode();
        best->x = 1;
        best->depth = 1;
        best->cost = 4;
        best->parent = start;
        o->openHead->next = best;
        o->closedHead->next = start;
        if (closed) {
            PathNodeClass* wall = finder_->GetNode();
            wall->x = 2;
            start->next = wall;
        }
        // Resuming the lists as they are.
        o->searchPaused = 1;
        int16_t x = 0;
        int16_t y = 0;
        EXPECT_EQ(finder_->SearchDirect(o, x, y), 0) << closed;
        EXPECT_EQ(PathText(o), closed ? "" : "0,0 1,0") << closed;
        EXPECT_EQ(x, closed ? 0 : 1) << closed;
        EXPECT_EQ(o->openHead->next, best) << closed << ": the node stays open";
        finder_->ReleaseSearch();
    }
}

// The cell path holds at most 32767 entries: a segment that would pass that is refused, so
// the 16-bit count can never wrap and the array never be overrun.
TEST_F(FinderTest, TheCellPathIsCapped)
{
    MapWorld world({"....."});
    struct Case {
        uint16_t before;
        int32_t segmentCells;
        int appended;
        uint16_t after;
    };
    // clang-format off
    const Case kCases[] = {
        {kMaxCellPathLength - 1, 2, 1, kMaxCellPathLength},
        {kMaxCellPathLength - 1, 3, 0, kMaxCellPathLength - 1},
        {kMaxCellPathLength, 2, 0, kMaxCellPathLength},
        // Before the cap, 65535 + 2 - 1 entries wrapped the count to 0.
        {65535, 2, 0, 65535},
    };
    // clang-format on
    for (const Case& c : kCases) {
        GameObjectClass* o = world.NewObject(5, 1, 12, 12);
        o->cellPath = new uint16_t[c.before]();
        o->cellPathLength = c.before;
        std::vector<PointClass> cells;
        for (int32_t i = 0; i < c.segmentCells; ++i) {
            cells.push_back({i % 5, 0});
        }
        PathNodeClass* n = Chain(*finder_, cells);
        EXPECT_EQ(finder_->AppendPath(o, n), c.appended) << c.before << " + " << c.segmentCells;
        EXPECT_EQ(o->cellPathLength, c.after);
        FreeChain(*finder_, n);
    }
}

// A search whose path is full ends short of the goal at its next segment.
TEST_F(FinderTest, AFullPathEndsTheSearchShort)
{
    MapWorld world(test::RandomRows(40, 20, 7));
    world.Grid().GetCell(0, 0)->terrainWords[0] = 1;
    GameObjectClass* o = world.NewObject(5, 1, 12, 12);
    o->pathState = 1;
    ASSERT_EQ(finder_->FindPath(o, 0, 0, 39, 39, 0), 0);
    // The path so far stands in for a long one: the same cell over and over.
    const uint16_t kept = o->cellPathLength ? o->cellPath[o->cellPathLength - 1] : 0;
    delete[] o->cellPath;
    o->cellPath = new uint16_t[kMaxCellPathLength];
    for (uint16_t i = 0; i < kMaxCellPathLength; ++i) {
        o->cellPath[i] = kept;
    }
    o->cellPathLength = kMaxCellPathLength;
    o->segmentEnds->DeleteAll();
    const int calls = RunSearch(o, {0, 0}, {39, 39}, 0);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(o->pathState, kPathShort);
    EXPECT_EQ(o->cellPathLength, kMaxCellPathLength);
    EXPECT_EQ(o->searchEffort, 0u);
    EXPECT_EQ(o->openHead->next, nullptr);
}

TEST_F(FinderTest, SetMoveStateByPathAndMode)
{
    MapWorld world({"....."});
    GameObjectClass* o = world.NewObject(5, 1, 12, 12);
    struct Case {
        int32_t mode;
        std::vector<uint16_t> path;
        int16_t sx, gx;
        int result;
        int16_t state;
    };
    // clang-format off
    const Case kCases[] = {
        {0, {0, 1, 2}, 0, 2, 1, kPathAtGoal},     {1, {0, 1, 2}, 0, 2, 1, kPathAtGoalUnits},
        {0, {0, 1}, 0, 2, 0, kPathShort},         {1, {0, 1}, 0, 2, 0, kPathShortUnits},
        {0, {2}, 0, 2, 0, kPathShort},            {0, {}, 0, 2, 0, kPathShort},
        {1, {0, 1}, 2, 2, 1, kPathStartIsGoal},
    };
    // clang-format on
    for (const Case& c : kCases) {
        delete[] o->cellPath;
        o->cellPath = c.path.empty() ? nullptr : new uint16_t[c.path.size()];
        for (size_t i = 0; i < c.path.size(); ++i) {
            o->cellPath[i] = c.path[i];
        }
        o->cellPathLength = static_cast<uint16_t>(c.path.size());
        finder_->mode = c.mode;
        EXPECT_EQ(finder_->SetMoveState(o, c.sx, 0, c.gx, 0), c.result);
        EXPECT_EQ(o->pathState, c.state);
    }
}

} // namespace
