// Cell searches: a cell near a point that passes a test (a free cell for a unit leaving a
// factory or landing, a cell to step aside to, a cell at some distance for an aircraft to
// turn, the nearest ore for a harvester). A flood spreads over the map grid from the start
// cell, cheapest first at one unit per step in any of the eight directions, and stops at
// the first cell its acceptance test passes or once its counted effort exceeds the limit.
// Square sweeps flood from the centre and then from every cell of a clipped square around
// it; the nearest-ore search scans the ore deposits. Results are cells; (-1, -1) is none.
//
// The neighbours are offered in the direction table's order, or, with a preferred direction
// p, from p - 2 on, wrapping:
//
//        1   0   7
//          \ | /            with p = 0 (north):
//        2 - * - 6          6, 7, 0, 1, 2, 3, 4, 5
//          / | \            (each direction costs one unit of effort)
//        3   4   5
#pragma once

#include "core/Point.h"
#include "map/PathNodePool.h"

#include <cstdint>
#include <vector>

class GameObjectClass;

// The effort limit of the plain free-cell floods.
constexpr int16_t kFreeCellEffortLimit = 256;
constexpr int32_t kCellSearchInitialNodes = 2048;
constexpr int32_t kCellSearchInitialCells = 1024;
constexpr int32_t kCellSearchNodeRefill = 1024;
constexpr int32_t kCellSearchCellRefill = 500;
// No preferred direction: the table's order.
constexpr int16_t kNoPreferredDirection = -1;

// The base pool holds the free nodes; the open and closed heads are the search's own.
class CellSearchClass : public PathNodePoolClass {
public:
    // Effort 0, its own open and closed heads, 2048 free nodes and 1024 free stack cells.
    CellSearchClass();
    // The lists back to the pool, then both heads; the pool deletes the rest.
    ~CellSearchClass();

    // Every open and closed node back to the pool, both heads emptied.
    void Reset();
    void Clear() { Reset(); }

    // Cell tests, 1 or 0.
    //
    // By the object's category: infantry, vehicles, grounded aircraft: land without a
    // structure; the aircraft that are always in the air (30, 35, 60, 65): on the map; sea
    // buildings and ships: water without a structure; any other: land.
    int IsPassableFor(const GameObjectClass* object, int32_t x, int32_t y) const;
    // No destination mark of a flying aircraft lies on (x, y).
    int IsNotReserved(const GameObjectClass* object, int32_t x, int32_t y) const;
    // On the map, no object listed, and land (water for categories 7 and 8).
    int IsEmptyCellForCategory(int32_t category, int32_t x, int32_t y) const;

    // Floods from (x, y). Passable is IsPassableFor, not reserved IsNotReserved, free of
    // units MapGridClass::IsCellFreeOfUnits; distances are squared, in whole cells.
    //
    // Passable, not reserved and free of units; neighbours passable and not reserved.
    PointClass FloodFreeCellUnreserved(GameObjectClass* object, int16_t x, int16_t y, int16_t limit,
                                       int16_t direction);
    // Passable and not reserved; neighbours the same.
    PointClass FloodPassableUnreserved(GameObjectClass* object, int16_t x, int16_t y, int16_t limit,
                                       int16_t direction);
    // At least d cells away; neighbours only not reserved, so the flood may leave the map and
    // return a cell off it. The start cell must also be passable and free of units.
    PointClass FloodCellBeyond(GameObjectClass* object, int16_t x, int16_t y, int16_t limit,
                               int16_t direction, int16_t d);
    // Passable and free of units; neighbours passable.
    PointClass FloodFreeCellDirected(GameObjectClass* object, int16_t x, int16_t y, int16_t limit,
                                     int16_t direction);
    PointClass FloodFreeCellLimited(GameObjectClass* object, int16_t x, int16_t y, int16_t limit);
    // At a squared distance of at least s and free of units (the start cell passable too);
    // effort limit 256.
    PointClass FloodFreeCellAtDistance(GameObjectClass* object, int16_t x, int16_t y, int16_t s);
    // Passable and free of units; effort limit 256.
    PointClass FloodFreeCell(GameObjectClass* object, int16_t x, int16_t y);
    // Empty for the category; neighbours the same.
    PointClass FloodEmptyCellForCategory(int16_t category, int16_t x, int16_t y, int16_t limit);

    // Square sweeps: the flood named from (x, y), then from every cell of the square of
    // half-side r clipped to the map, column by column in four quarters (right and down,
    // left and down, left and up, right and up); the first cell found. Each flood has its
    // own effort limit.
    PointClass FindFreeCell(GameObjectClass* object, int16_t x, int16_t y, int16_t r);
    PointClass FindFreeCellLimited(GameObjectClass* object, int16_t x, int16_t y, int16_t limit, int16_t r);
    PointClass FindFreeCellDirected(GameObjectClass* object, int16_t x, int16_t y, int16_t limit,
                                    int16_t direction, int16_t r);
    PointClass FindFreeCellAtDistance(GameObjectClass* object, int16_t x, int16_t y, int16_t s, int16_t r);
    PointClass FindEmptyCellForCategory(int16_t category, int16_t x, int16_t y, int16_t limit, int16_t r);
    PointClass FindUnreservedCell(GameObjectClass* object, int16_t x, int16_t y, int16_t limit,
                                  int16_t direction, int16_t r);

    // The cell of the nearest ore deposit (whole-cell distance below the map's diagonal, the
    // first of equals in list order) that the object has not marked and could stand in now.
    PointClass FindNearestOreCell(GameObjectClass* object, int16_t x, int16_t y);

    // The pieces of a flood. Each adds to `effort` as the flood counts it: one per list node
    // visited or passed over, one per push and per pop.
    //
    // The cell offered from the node at one more step: an open node of the cell is made
    // cheaper, a closed one too with its successors, else a new open node.
    void AddSuccessor(PathNodeClass* node, int16_t x, int16_t y);
    PathNodeClass* FindOpen(int16_t x, int16_t y);
    PathNodeClass* FindClosed(int16_t x, int16_t y);
    // Before the first open node whose cost is not smaller.
    void InsertOpen(PathNodeClass* node);
    // The node's children that are now cheaper through it, and theirs in turn.
    void PropagateCost(PathNodeClass* node);

    int32_t effort = 0; // counted effort of the last flood; 0 at the start of every flood
    int16_t preferredDirection = kNoPreferredDirection;

private:
    // One flood with the operation's three tests (the start cell's, every later cell's, and
    // the neighbours').
    template <class StartTest, class LaterTest, class NeighbourTest>
    PointClass Flood(int16_t x, int16_t y, int32_t limit, int16_t direction, StartTest start, LaterTest later,
                     NeighbourTest neighbour);
    template <class NeighbourTest> void Expand(PathNodeClass* node, NeighbourTest neighbour);
    // The sweep around (x, y) with the flood given.
    template <class FloodFrom> PointClass Sweep(int16_t x, int16_t y, int16_t r, FloodFrom flood);
    // Whether (x, y) is free of units for the object on the current map.
    static int IsFreeOfUnits(const GameObjectClass* object, int32_t x, int32_t y);

    // The destination marks as they stand, taken once for a flood: a flood asks IsNotReserved
    // of every cell it offers, and the list holds a mark per aircraft move of the tick.
    // Marks on the map are flags of a cell grid; the few off it are walked.
    class ReservedCells {
    public:
        explicit ReservedCells(CellSearchClass& search);
        ~ReservedCells();
        ReservedCells(const ReservedCells&) = delete;
        ReservedCells& operator=(const ReservedCells&) = delete;

    private:
        CellSearchClass& search_;
        bool owner_ = false;
    };
    bool reservedTaken_ = false;
    int32_t reservedWidth_ = 0;
    int32_t reservedHeight_ = 0;
    std::vector<uint8_t> reservedGrid_;    // width x height, 1 where a mark lies
    std::vector<int32_t> reservedFlagged_; // the grid's flags set, cleared when the flood ends
    std::vector<PointClass> reservedOff_;  // the marks off the grid
};

// Made and deleted by the game core: the first serves orders, aircraft, computer players,
// kinds, the map view and new games; the second only the harvest step.
extern CellSearchClass* theCellSearch;
extern CellSearchClass* theOreCellSearch;
