// The shared, time-sliced ground path finder. A search is a chain of segments made by two
// best-first strategies that take turns: the direct one heads for the goal until the best
// node's step toward the goal is blocked, the edge one follows obstacle edges until that
// step is free again and leads closer than any cell offered so far. Every finished segment
// is appended to the object's cell path, and loops back to an earlier segment end are cut.
//
// One call does a bounded amount of counted work (it yields once its effort passes the next
// multiple of 800) and is called again on a later tick with the same arguments. All state
// of an unfinished search lives in the searching object (list heads, counters, strategy), so
// any number of searches may be under way; the finder keeps only the pools it inherits.
//
// The direction table (y grows downward):
//
//        1   0   7          index  0  1  2  3  4  5  6  7
//          \ | /            cost   4  6  4  6  4  6  4  6
//        2 - * - 6
//          / | \            .
//        3   4   5
#pragma once

#include "core/Point.h"
#include "map/PathNodePool.h"

#include <cstdint>

class GameObjectClass;

// The step of each direction and its cost: straight 4, diagonal 6.
constexpr PointClass kDirectionSteps[8] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1},
                                           {0, 1},  {1, 1},   {1, 0},  {1, -1}};
constexpr uint16_t kStepCosts[8] = {4, 6, 4, 6, 4, 6, 4, 6};
// Row i names a blocked direction, column j a neighbour: 1 when the neighbour in direction j
// touches the cell in direction i, so that it lies along the edge of an obstacle there.
constexpr uint16_t kEdgeTable[8][8] = {
    {0, 1, 1, 0, 0, 0, 1, 1}, {1, 0, 1, 0, 0, 0, 0, 0}, {1, 1, 0, 1, 1, 0, 0, 0}, {0, 0, 1, 0, 1, 0, 0, 0},
    {0, 0, 1, 1, 0, 1, 1, 0}, {0, 0, 0, 0, 1, 0, 1, 0}, {1, 0, 0, 0, 1, 1, 0, 1}, {1, 0, 0, 0, 0, 0, 1, 0},
};

// A cell path entry is x + y x 120, whatever the map's own width.
constexpr int32_t kPathGridStride = 120;
// Effort per slice, the slices after which FindPath gives up, and the heuristic's factor.
constexpr uint16_t kEffortPerSlice = 800;
constexpr uint32_t kSliceLimit = 3000;
constexpr double kHeuristicFactor = 5.0;
// The longest cell path: entries past 32767 could not be walked, as a path index is read as
// a signed 16-bit value. A search whose path would grow beyond it ends as unreachable.
constexpr uint16_t kMaxCellPathLength = 0x7FFF;
constexpr int32_t kPathFinderInitialNodes = 2048;
constexpr int32_t kPathFinderInitialCells = 1024;
constexpr int32_t kPathFinderNodeRefill = 1024;
constexpr int32_t kPathFinderCellRefill = 500;

// The strategies, in `searchStrategy`.
constexpr uint32_t kStrategyDirect = 0;
constexpr uint32_t kStrategyEdge = 1;
// `pathState` values written by the finder.
constexpr int16_t kPathAtGoal = 2;    // mode 0: the path ends at the goal
constexpr int16_t kPathShort = 3;     // mode 0: the search ended without reaching it
constexpr int16_t kPathCancelled = 4; // no search
constexpr int16_t kPathStartIsGoal = 5;
constexpr int16_t kPathAtGoalUnits = 7; // mode 1
constexpr int16_t kPathShortUnits = 8;  // mode 1

class PathFinderClass : public PathNodePoolClass {
public:
    // 2048 free nodes, 1024 free stack cells, an empty stack, mode 0.
    PathFinderClass();
    // The same; the argument is not used.
    explicit PathFinderClass(int32_t unused);
    ~PathFinderClass() = default;

    // One slice of the search from the start to the goal cell: 1 when the search has ended
    // (the result is in `pathState` and `cellPath`), 0 when it yielded and must be called
    // again, on a later tick, with the same arguments. Mode 0 heeds terrain and structures,
    // mode 1 also keeps clear of units (except on the goal cell). A search still running
    // after 3000 slices is dropped with what it has found.
    int FindPath(GameObjectClass* object, int16_t startX, int16_t startY, int16_t goalX, int16_t goalY,
                 int32_t searchMode);
    // FindPath without the slice limit; a start on the goal leaves `pathState` alone.
    int FindPathUnlimited(GameObjectClass* object, int16_t startX, int16_t startY, int16_t goalX,
                          int16_t goalY, int32_t searchMode);
    // Drops the object's search and path: path state 4, nodes back to the pool.
    GameObjectClass* CancelSearch(GameObjectClass* object);
    // One strategy run without slicing from `cellX`, `cellY` (moved by a finished segment);
    // a new search when the effort is 0.
    void AdvanceSearch(GameObjectClass* object, int16_t startX, int16_t startY, int16_t goalX, int16_t goalY);

    // The pieces of the search, open for the cell searches and the tests. Those that take
    // the object add to its `searchEffort` as the effort table says.
    int SearchDirect(GameObjectClass* object, int16_t& startX, int16_t& startY);
    int SearchAlongEdge(GameObjectClass* object, int16_t& startX, int16_t& startY);
    void ExpandAll(GameObjectClass* object, PathNodeClass* node);
    void ExpandAlongEdge(GameObjectClass* object, PathNodeClass* node);
    int IsDirectStepBlocked(GameObjectClass* object, const PathNodeClass* node, int* closed);
    int CanLeaveEdge(GameObjectClass* object, const PathNodeClass* node);
    void AddSuccessor(GameObjectClass* object, PathNodeClass* node, int16_t x, int16_t y, uint8_t direction);
    PathNodeClass* FindOpen(GameObjectClass* object, int16_t x, int16_t y);
    PathNodeClass* FindClosed(GameObjectClass* object, int16_t x, int16_t y);
    int IsClosed(int16_t x, int16_t y) const;
    void InsertOpen(GameObjectClass* object, PathNodeClass* node);
    void PropagateCost(GameObjectClass* object, PathNodeClass* node);
    // The same without counting.
    PathNodeClass* FindOpenQuiet(int16_t x, int16_t y) const;
    void InsertOpenQuiet(PathNodeClass* node);
    void PropagateCostQuiet(PathNodeClass* node);

    // 5.0 x the distance, truncated, 16-bit.
    static int16_t Heuristic(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The direction whose step has the signs of (x2 - x1, y2 - y1); 0 for no step.
    static int32_t GetDirection(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // May the search enter (x, y) for this object, in the mode of the call.
    int IsStepAllowed(const GameObjectClass* object, int32_t x, int32_t y) const;
    static int IsLandCell(int32_t x, int32_t y);
    // The water flag for sea buildings and ships, the land flag otherwise.
    static int IsTerrainPassable(const GameObjectClass* object, int32_t x, int32_t y);

    // Appends the node's chain to the object's cell path and cuts a loop back to an earlier
    // segment end; 0 (nothing appended) when the path would pass kMaxCellPathLength.
    int AppendPath(GameObjectClass* object, const PathNodeClass* node);
    void RecordSegmentEnd(GameObjectClass* object);
    // The first segment end s, in list order, other than i whose entry holds the cell.
    int FindLoop(const GameObjectClass* object, uint16_t i, uint16_t cell, uint16_t* s) const;
    // Removes entries s + 1 to i.
    void CutLoop(GameObjectClass* object, uint16_t s, uint16_t i);
    // Path state 5, 2 or 7, or 3 or 8, from the path and the call's mode; 1 for 5, 2 and 7.
    int SetMoveState(GameObjectClass* object, int16_t startX, int16_t startY, int16_t goalX, int16_t goalY);

    int32_t mode = 0; // of the call under way: 0 terrain and structures, 1 also units
    // 1: the lists are looked up through their index, with the walks' answers and counts;
    // 0: they are walked, the plain form kept to compare against. Set before any search.
    int32_t indexed = 1;

private:
    int Search(GameObjectClass* object, int16_t startX, int16_t startY, int16_t goalX, int16_t goalY,
               int32_t searchMode, bool limited);
    int RunStrategy(GameObjectClass* object, int16_t& startX, int16_t& startY);
    // The loop both strategies share; they differ in the stop test and the expansion.
    int RunSegment(GameObjectClass* object, int16_t& startX, int16_t& startY, bool alongEdge);
    // Steps 1 and 2 of both strategies: bind the heads and, for a new segment, make the
    // start node the only open node; a paused segment goes on with its lists.
    void BeginSegment(GameObjectClass* object, int16_t startX, int16_t startY);
    // The chain of the segment's end node becomes part of the path and the segment's end
    // the next start; 1 when the path had room for it.
    int EndSegment(GameObjectClass* object, const PathNodeClass* node, int16_t& startX, int16_t& startY);
    // Binds the object's heads, and their index when its search has one.
    void BindHeads(GameObjectClass* object);
    // The end of a search: its lists released and their index back among the spare ones.
    void EndSearch();
    // Moves the first open node to the front of the closed list.
    void CloseFirst();
    // A node's total has changed (the index keeps its place; the list order stays).
    void TotalChanged(PathNodeClass* node);
    // The step test of the node's eight neighbours, in direction order.
    void NeighboursAllowed(const GameObjectClass* object, const PathNodeClass* node, bool allowed[8]) const;
    PathNodeClass* FindOpenIndexed(int16_t x, int16_t y, uint32_t* effort) const;
    PathNodeClass* FindClosedIndexed(int16_t x, int16_t y, uint32_t* effort) const;
    void InsertOpenIndexed(PathNodeClass* node, uint32_t* effort);
    // A new search: no path, the direct strategy, empty lists (with an index when the lists
    // are indexed), the start in the object's cell and its estimate as the best distance.
    void StartNewSearch(GameObjectClass* object, int16_t startX, int16_t startY, int16_t goalX,
                        int16_t goalY);
    void FreePath(GameObjectClass* object);
    void Propagate(PathNodeClass* node, uint32_t* effort);
};

// Made and deleted by the game core.
extern PathFinderClass* thePathFinder;
