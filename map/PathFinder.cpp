// The ground path finder: the two strategies, their expansions with the effort they count,
// the cell path with its loop cut, and the sliced entry points.
#include "map/PathFinder.h"

#include "core/Vocabulary.h"
#include "map/MapGrid.h"
#include "map/PathNode.h"
#include "map/detail/PathListIndex.h"
#include "objects/GameObject.h"

#include <cmath>
#include <cstring>

// Finds a path over the map grid in segments, switching between two searches: one expands towards
// the goal until the straight step is blocked, the other follows the obstacle's edge until it can
// leave with progress. Search picks the strategy, RunSegment takes the first open node, tests
// whether the segment ends there, closes it and expands it, and AppendPath joins the finished
// segment to the object's cell path. The lists, effort, strategy and path live in the object, so a
// search can yield and go on in a later call. BindHeads must point the finder at the object's
// lists before a list is touched.
PathFinderClass* thePathFinder = nullptr;

namespace {
constexpr int32_t kLandFlag = 0;
constexpr int32_t kWaterFlag = 1;

// Packs a cell into one number, row by row; SetMoveState takes it apart again with % and / by the
// same stride, so the two must change together.
uint16_t CellIndex(int32_t x, int32_t y)
{
    return static_cast<uint16_t>(x + y * kPathGridStride);
}

bool IsGoal(const GameObjectClass* object, int32_t x, int32_t y)
{
    return x == object->goalCellX && y == object->goalCellY;
}

// The states in which Search returns at once. kPathStartIsGoal and kPathCancelled are not among
// them, so an object in either state can search again without a reset.
bool IsFinishedState(int16_t state)
{
    return state == kPathAtGoal || state == kPathShort || state == kPathAtGoalUnits ||
           state == kPathShortUnits;
}

int16_t TotalKey(const PathNodeClass* node)
{
    return node->total;
}

// The neighbour of a node in direction d.
int16_t StepX(const PathNodeClass* node, int32_t d)
{
    return static_cast<int16_t>(node->x + kDirectionSteps[d].x);
}

int16_t StepY(const PathNodeClass* node, int32_t d)
{
    return static_cast<int16_t>(node->y + kDirectionSteps[d].y);
}

} // namespace

PathFinderClass::PathFinderClass()
    : PathNodePoolClass(kPathFinderInitialNodes, kPathFinderInitialCells, kPathFinderNodeRefill,
                        kPathFinderCellRefill)
{
}

// The argument is unnamed and unused; the result is the same as with the default constructor.
PathFinderClass::PathFinderClass(int32_t) : PathFinderClass() {}

// ---- Geometry and the step test -------------------------------------------------------------

int16_t PathFinderClass::Heuristic(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const double dx = static_cast<double>(x2 - x1);
    const double dy = static_cast<double>(y2 - y1);
    return static_cast<int16_t>(static_cast<int32_t>(kHeuristicFactor * std::sqrt(dx * dx + dy * dy)));
}

// Uses just the signs of the differences, so a target 7 cells to lower x and 1 to lower y gives
// the diagonal 1, not the straight 2. The numbers run from 0 (lower y) through 2 (lower x) and 4
// (higher y) to 6 (higher x), and index kDirectionSteps, so both must keep the same order. Equal
// cells give 0.
int32_t PathFinderClass::GetDirection(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const int32_t dx = x2 - x1;
    const int32_t dy = y2 - y1;
    if (dx == 0) {
        return dy > 0 ? 4 : 0;
    }
    if (dx < 0) {
        return dy < 0 ? 1 : dy == 0 ? 2 : 3;
    }
    return dy > 0 ? 5 : dy == 0 ? 6 : 7;
}

// Decides whether the object may stand on the cell. Categories other than infantry, vehicles and
// the two sea ones are tested for the land flag alone, without regard to structures or units.
int PathFinderClass::IsStepAllowed(const GameObjectClass* object, int32_t x, int32_t y) const
{
    const MapGridClass* grid = theMapGrid;
    if (!grid || !object) {
        return 0;
    }
    const int16_t category = object->category;
    const bool infantry = category == Category::Infantry;
    const bool vehicle = category == Category::Vehicle;
    const bool sea = category == Category::SeaBuilding || category == Category::Ship;
    if (!infantry && !vehicle && !sea) {
        return grid->TestCellFlag(x, y, kLandFlag);
    }
    // A structure blocks a living object even on the goal cell; in any other life state the object
    // passes through to the terrain test.
    if (object->lifeState == LifeState::Alive && grid->HasStructure(x, y)) {
        return 0;
    }
    // Units block in mode 1 alone, and the goal cell is exempt, since a goal with a unit standing
    // on it could otherwise not be reached.
    if (mode == 1 && !IsGoal(object, x, y)) {
        const int enters =
            infantry ? grid->CanEnterCellByBlocker(object, x, y) : grid->CanEnterCell(object, x, y);
        if (!enters) {
            return 0;
        }
    }
    return grid->TestCellFlag(x, y, sea ? kWaterFlag : kLandFlag);
}

int PathFinderClass::IsLandCell(int32_t x, int32_t y)
{
    return theMapGrid ? theMapGrid->TestCellFlag(x, y, kLandFlag) : 0;
}

// Terrain alone, unlike IsStepAllowed: structures and units on the cell do not count. Without a
// map or an object the answer is 0.
int PathFinderClass::IsTerrainPassable(const GameObjectClass* object, int32_t x, int32_t y)
{
    if (!theMapGrid || !object) {
        return 0;
    }
    const bool sea = object->category == Category::SeaBuilding || object->category == Category::Ship;
    return theMapGrid->TestCellFlag(x, y, sea ? kWaterFlag : kLandFlag);
}

// ---- Lists ----------------------------------------------------------------------------------

// With the index, every answer and every count is the walk's: a walk to a node visits the
// nodes before it and the node, one that finds nothing visits the whole list, and an
// insertion passes the nodes before its place.

PathNodeClass* PathFinderClass::FindOpenIndexed(int16_t x, int16_t y, uint32_t* effort) const
{
    // The index finds a node of either list, so its listKind decides whether it counts as found
    // here.
    PathNodeClass* node = listIndex->Find(x, y);
    if (node && node->listKind == kOpenListed) {
        if (effort) {
            *effort += listIndex->OpenPlace(node) + 1;
        }
        return node;
    }
    if (effort) {
        *effort += listIndex->OpenCount();
    }
    return nullptr;
}

PathNodeClass* PathFinderClass::FindClosedIndexed(int16_t x, int16_t y, uint32_t* effort) const
{
    PathNodeClass* node = listIndex->Find(x, y);
    if (node && node->listKind == kClosedListed) {
        if (effort) {
            *effort += listIndex->ClosedPlace(node) + 1;
        }
        return node;
    }
    if (effort) {
        *effort += listIndex->ClosedCount();
    }
    return nullptr;
}

void PathFinderClass::InsertOpenIndexed(PathNodeClass* node, uint32_t* effort)
{
    // The number serves twice: as the effort of the walk it replaces and as the place where the
    // node goes in.
    const uint32_t passed = listIndex->FirstNotBelow(node->total);
    if (effort) {
        *effort += passed;
    }
    listIndex->InsertOpen(openHead, node, passed);
}

PathNodeClass* PathFinderClass::FindOpen(GameObjectClass* object, int16_t x, int16_t y)
{
    return listIndex ? FindOpenIndexed(x, y, &object->searchEffort)
                     : FindInList(openHead, x, y, &object->searchEffort);
}

PathNodeClass* PathFinderClass::FindClosed(GameObjectClass* object, int16_t x, int16_t y)
{
    return listIndex ? FindClosedIndexed(x, y, &object->searchEffort)
                     : FindInList(closedHead, x, y, &object->searchEffort);
}

// Passes no effort counter, so asking leaves the object's searchEffort, and with it the moment of
// the next yield, unchanged.
int PathFinderClass::IsClosed(int16_t x, int16_t y) const
{
    return (listIndex ? FindClosedIndexed(x, y, nullptr) : FindInList(closedHead, x, y, nullptr)) ? 1 : 0;
}

PathNodeClass* PathFinderClass::FindOpenQuiet(int16_t x, int16_t y) const
{
    return listIndex ? FindOpenIndexed(x, y, nullptr) : FindInList(openHead, x, y, nullptr);
}

void PathFinderClass::InsertOpen(GameObjectClass* object, PathNodeClass* node)
{
    if (listIndex) {
        InsertOpenIndexed(node, &object->searchEffort);
    } else {
        InsertSorted(openHead, node, TotalKey, &object->searchEffort);
    }
}

void PathFinderClass::InsertOpenQuiet(PathNodeClass* node)
{
    if (listIndex) {
        InsertOpenIndexed(node, nullptr);
    } else {
        InsertSorted(openHead, node, TotalKey, nullptr);
    }
}

// Has to follow each change to the total of a listed node, because the index works with totals.
// The plain lists need no notice.
void PathFinderClass::TotalChanged(PathNodeClass* node)
{
    if (listIndex) {
        listIndex->TotalChanged(node);
    }
}

// Moves the first open node to the front of the closed list. The open list must not be empty;
// RunSegment checks that before it calls. Closing comes before expansion, so a successor that
// steps back to this cell finds it closed instead of adding it a second time.
void PathFinderClass::CloseFirst()
{
    if (listIndex) {
        listIndex->CloseFirst(openHead, closedHead);
        return;
    }
    PathNodeClass* node = openHead->next;
    openHead->next = node->next;
    node->next = closedHead->next;
    closedHead->next = node;
}

// Carries a lowered cost down to the node's descendants, using the pool's cell stack in place of
// recursion. A popped node with two children costs an effort of 4: 1 for itself, 2 for the
// children and 1 for the empty slot that ends the scan.
void PathFinderClass::Propagate(PathNodeClass* node, uint32_t* effort)
{
    // The children of the first node are free; every node taken from the stack costs 1, and
    // so does every child slot looked at for it, the empty one that ends the scan included.
    auto relax = [&](PathNodeClass* parent, bool counted) {
        for (PathNodeClass* child : parent->children) {
            if (counted && effort) {
                ++*effort;
            }
            if (!child) {
                break;
            }
            const int16_t cost = static_cast<int16_t>(parent->cost + kStepCosts[child->direction & 7]);
            // Strictly lower, so a child with an equal cost is not pushed and the work ends once
            // no child gets cheaper. With a step of 10, a parent now at 14 lowers a child from 30
            // to 24, and that child is pushed for its own children.
            if (cost < child->cost) {
                child->cost = cost;
                child->depth = static_cast<int16_t>(parent->depth + 1);
                child->total = static_cast<int16_t>(child->cost + child->estimate);
                child->parent = parent;
                TotalChanged(child);
                PushCell(child);
            }
        }
    };
    relax(node, false);
    while (PathNodeClass* next = PopCell()) {
        if (effort) {
            ++*effort;
        }
        relax(next, true);
    }
}

void PathFinderClass::PropagateCost(GameObjectClass* object, PathNodeClass* node)
{
    Propagate(node, &object->searchEffort);
}

void PathFinderClass::PropagateCostQuiet(PathNodeClass* node)
{
    Propagate(node, nullptr);
}

// ---- Expansion ------------------------------------------------------------------------------

void PathFinderClass::AddSuccessor(GameObjectClass* object, PathNodeClass* node, int16_t x, int16_t y,
                                   uint8_t direction)
{
    const int16_t cost = static_cast<int16_t>(node->cost + kStepCosts[direction & 7]);
    const int16_t estimate = Heuristic(x, y, object->goalCellX, object->goalCellY);
    // Lowered for each offered cell, listed or not; CanLeaveEdge compares against this value, so
    // it has to cover all that the search has come near.
    if (estimate < object->bestDistance) {
        object->bestDistance = estimate;
    }
    // Fills the slots from the front without gaps, which is what lets Propagate stop at the first
    // empty one.
    auto record = [node](PathNodeClass* child) {
        for (PathNodeClass*& slot : node->children) {
            if (!slot) {
                slot = child;
                return;
            }
        }
    };
    // The estimate stays as it is, since it depends on the cell and the goal and not on the way
    // there.
    auto relink = [&](PathNodeClass* found) {
        found->parent = node;
        found->depth = static_cast<int16_t>(node->depth + 1);
        found->cost = cost;
        found->total = static_cast<int16_t>(cost + found->estimate);
        found->direction = direction;
        TotalChanged(found);
    };
    // The open list is looked at first, then the closed one; with the index one lookup
    // answers both, and each walk is counted as it would have been.
    PathNodeClass* open = nullptr;
    PathNodeClass* closed = nullptr;
    if (listIndex) {
        PathNodeClass* found = listIndex->Find(x, y);
        if (found && found->listKind == kOpenListed) {
            object->searchEffort += listIndex->OpenPlace(found) + 1;
            open = found;
        } else {
            // Counts a full walk of the open list that found nothing, before the closed one. With
            // 10 open nodes and the cell fifth in the closed list, the effort grows by 10 + 5 =
            // 15.
            object->searchEffort += listIndex->OpenCount();
            if (found && found->listKind == kClosedListed) {
                object->searchEffort += listIndex->ClosedPlace(found) + 1;
                closed = found;
            } else {
                object->searchEffort += listIndex->ClosedCount();
            }
        }
    } else {
        open = FindOpen(object, x, y);
        closed = open ? nullptr : FindClosed(object, x, y);
    }
    if (open) {
        // A cheaper way to an open node; its place in the open list stays.
        record(open);
        if (cost < open->cost) {
            relink(open);
        }
        return;
    }
    if (closed) {
        record(closed);
        if (cost < closed->cost) {
            relink(closed);
            // A closed node may already have children whose costs were built on its old cost, so
            // the saving must be passed on. An open node has not been expanded yet and needs no
            // such step.
            PropagateCost(object, closed);
        }
        return;
    }
    PathNodeClass* fresh = GetNode();
    fresh->parent = node;
    fresh->depth = static_cast<int16_t>(node->depth + 1);
    fresh->cost = cost;
    fresh->estimate = estimate;
    fresh->total = static_cast<int16_t>(cost + estimate);
    fresh->x = x;
    fresh->y = y;
    fresh->direction = direction;
    InsertOpen(object, fresh);
    record(fresh);
}

// Tries the eight neighbours; each costs an effort of 1 whether or not the step is allowed, on top
// of what the list lookups add.
void PathFinderClass::ExpandAll(GameObjectClass* object, PathNodeClass* node)
{
    for (int32_t d = 0; d < 8; ++d) {
        ++object->searchEffort;
        const int16_t x = StepX(node, d);
        const int16_t y = StepY(node, d);
        if (IsStepAllowed(object, x, y)) {
            AddSuccessor(object, node, x, y, static_cast<uint8_t>(d));
        }
    }
}

void PathFinderClass::NeighboursAllowed(const GameObjectClass* object, const PathNodeClass* node,
                                        bool allowed[8]) const
{
    for (int32_t d = 0; d < 8; ++d) {
        allowed[d] = IsStepAllowed(object, StepX(node, d), StepY(node, d)) != 0;
    }
}

// Adds just those free neighbours that touch a blocked one, so the search creeps round the
// obstacle instead of spreading. A node with no blocked neighbour adds nothing. The scan costs 8,
// and 8 more for each blocked neighbour: two blocked ones make 24 before the list lookups.
void PathFinderClass::ExpandAlongEdge(GameObjectClass* object, PathNodeClass* node)
{
    // The step test of each neighbour, once: nothing an expansion does changes its answer.
    bool allowed[8];
    NeighboursAllowed(object, node, allowed);
    for (int32_t i = 0; i < 8; ++i) {
        ++object->searchEffort;
        if (allowed[i]) {
            continue;
        }
        // Every neighbour touching the blocked cell lies along the obstacle's edge; one that
        // touches several blocked cells is offered once for each.
        for (int32_t j = 0; j < 8; ++j) {
            ++object->searchEffort;
            if (kEdgeTable[i][j] == 1 && allowed[j]) {
                AddSuccessor(object, node, StepX(node, j), StepY(node, j), static_cast<uint8_t>(j));
            }
        }
    }
}

// Tests the one step that points at the goal. The node must not be the goal itself, for which
// GetDirection would answer 0; RunSegment checks that first. The closed answer is filled in
// whether or not the step is blocked, and a blocked step costs an effort of 1.
int PathFinderClass::IsDirectStepBlocked(GameObjectClass* object, const PathNodeClass* node, int* closed)
{
    const int32_t d = GetDirection(node->x, node->y, object->goalCellX, object->goalCellY);
    const int16_t x = StepX(node, d);
    const int16_t y = StepY(node, d);
    if (closed) {
        *closed = IsClosed(x, y);
    }
    if (IsStepAllowed(object, x, y)) {
        return 0;
    }
    ++object->searchEffort;
    return 1;
}

// Says whether edge following may hand back to the direct search. The step towards the goal must
// be allowed and not closed, it must come nearer than anything seen so far, and the node must
// still touch an obstacle with an unclosed cell along its edge.
int PathFinderClass::CanLeaveEdge(GameObjectClass* object, const PathNodeClass* node)
{
    const int32_t d = GetDirection(node->x, node->y, object->goalCellX, object->goalCellY);
    const int16_t x = StepX(node, d);
    const int16_t y = StepY(node, d);
    if (!IsStepAllowed(object, x, y) || IsClosed(x, y)) {
        return 0;
    }
    // An equal distance is not enough: with a best of 40, a step to 40 stays on the edge and one
    // to 39 may leave. Without this the search could leave at a spot no nearer to the goal and
    // come back to the same obstacle.
    if (Heuristic(x, y, object->goalCellX, object->goalCellY) >= object->bestDistance) {
        return 0;
    }
    bool allowed[8];
    NeighboursAllowed(object, node, allowed);
    for (int32_t i = 0; i < 8; ++i) {
        // Counts the outer scan alone, at most 8, unlike ExpandAlongEdge, which counts the inner
        // one too.
        ++object->searchEffort;
        if (allowed[i]) {
            continue;
        }
        for (int32_t j = 0; j < 8; ++j) {
            if (kEdgeTable[i][j] == 1 && allowed[j] && !IsClosed(StepX(node, j), StepY(node, j))) {
                return 1;
            }
        }
    }
    return 0;
}

// ---- The strategies -------------------------------------------------------------------------

void PathFinderClass::BindHeads(GameObjectClass* object)
{
    openHead = object->openHead;
    closedHead = object->closedHead;
    // A search under way keeps its index in its open head; lists without one are walked.
    listIndex = indexed && openHead ? openHead->listIndex : nullptr;
}

// The index of the bound object picks the way to end, so BindHeads must have run for that object.
void PathFinderClass::EndSearch()
{
    if (listIndex) {
        ReturnIndex();
    } else {
        ReleaseSearch();
    }
}

// Readies the lists for RunSegment: either they are kept from a yield, or they are emptied and
// given the start node alone.
void PathFinderClass::BeginSegment(GameObjectClass* object, int16_t startX, int16_t startY)
{
    BindHeads(object);
    // After a yield the nodes are still in the lists, so the start cell passed in is ignored and
    // the search goes on where it stopped. The flag is cleared so that the next segment starts
    // afresh.
    if (object->searchPaused != 0) {
        object->searchPaused = 0;
        return;
    }
    ReleaseSearch();
    PathNodeClass* start = GetNode();
    start->cost = 0;
    start->depth = 0;
    start->estimate = Heuristic(startX, startY, object->goalCellX, object->goalCellY);
    if (start->estimate < object->bestDistance) {
        object->bestDistance = start->estimate;
    }
    start->total = static_cast<int16_t>(start->cost + start->estimate);
    start->x = startX;
    start->y = startY;
    if (listIndex) {
        listIndex->InsertOpen(openHead, start, 0);
    } else {
        start->next = nullptr;
        openHead->next = start;
    }
}

// Stores the segment that ends at the node and moves the start there for the next one. When the
// path has no room it returns 0 and the start stays.
int PathFinderClass::EndSegment(GameObjectClass* object, const PathNodeClass* node, int16_t& startX,
                                int16_t& startY)
{
    if (!AppendPath(object, node)) {
        return 0;
    }
    startX = node->x;
    startY = node->y;
    return 1;
}

// Runs one strategy until its segment ends. It returns 1 when the whole search is over, with or
// without the goal, and 0 when there is more to do; searchPaused then tells a yield from a change
// of strategy.
int PathFinderClass::RunSegment(GameObjectClass* object, int16_t& startX, int16_t& startY, bool alongEdge)
{
    if (!object || !object->openHead || !object->closedHead) {
        return 1;
    }
    BeginSegment(object, startX, startY);
    for (;;) {
        // Yields when the effort has entered a new slice. Were a slice 100, an effort of 250 would
        // give 2, and the search would yield if searchSlices were still 0 or 1. Storing the new
        // number lets the resumed call pass this test, and testing before a node is taken leaves
        // the lists whole.
        const uint32_t slices = object->searchEffort / kEffortPerSlice;
        if (object->searchSlices < slices) {
            object->searchSlices = slices;
            object->searchPaused = 1;
            return 0;
        }
        PathNodeClass* node = openHead->next;
        // Nothing left to expand: the search is over, and the path ends with the segments already
        // stored.
        if (!node) {
            return 1;
        }
        if (IsGoal(object, node->x, node->y)) {
            // The start is not moved here, so SetMoveState later judges success by the last cell
            // of the path.
            AppendPath(object, node);
            return 1;
        }
        // The stop test of the strategy. A path that has no room for the segment ends the
        // search short of the goal.
        if (alongEdge) {
            if (CanLeaveEdge(object, node)) {
                return EndSegment(object, node, startX, startY) ? 0 : 1;
            }
        } else {
            int closed = 0;
            if (IsDirectStepBlocked(object, node, &closed)) {
                // The blocked cell is already closed, so no segment is stored and the start stays;
                // the other strategy begins again from the same cell.
                if (closed) {
                    return 0;
                }
                return EndSegment(object, node, startX, startY) ? 0 : 1;
            }
        }
        CloseFirst();
        if (alongEdge) {
            ExpandAlongEdge(object, node);
        } else {
            ExpandAll(object, node);
        }
    }
}

int PathFinderClass::SearchDirect(GameObjectClass* object, int16_t& startX, int16_t& startY)
{
    return RunSegment(object, startX, startY, false);
}

int PathFinderClass::SearchAlongEdge(GameObjectClass* object, int16_t& startX, int16_t& startY)
{
    return RunSegment(object, startX, startY, true);
}

int PathFinderClass::RunStrategy(GameObjectClass* object, int16_t& startX, int16_t& startY)
{
    return object->searchStrategy == kStrategyDirect ? SearchDirect(object, startX, startY)
                                                     : SearchAlongEdge(object, startX, startY);
}

// ---- The cell path --------------------------------------------------------------------------

void PathFinderClass::FreePath(GameObjectClass* object)
{
    delete[] object->cellPath;
    object->cellPath = nullptr;
    object->cellPathLength = 0;
    if (object->segmentEnds) {
        object->segmentEnds->DeleteAll();
    }
}

// Looks for an earlier segment end on the same cell; other cells of the path are not compared.
// Position i itself is skipped, because the first cell of a new segment is also the recorded end
// of the one before.
int PathFinderClass::FindLoop(const GameObjectClass* object, uint16_t i, uint16_t cell, uint16_t* s) const
{
    if (!object->segmentEnds || !object->cellPath) {
        return 0;
    }
    for (ObjectBaseClass* item : *object->segmentEnds) {
        const uint16_t end = static_cast<const PathIndexClass*>(item)->index;
        if (end != i && end < object->cellPathLength && object->cellPath[end] == cell) {
            *s = end;
            return 1;
        }
    }
    return 0;
}

// Positions s and i hold the same cell, so s is kept and s + 1 to i go. With length 10, s = 3 and
// i = 7, the cells at 8 and 9 move to 4 and 5 and the length becomes 6. The ranges may overlap,
// hence memmove; the array keeps its size.
void PathFinderClass::CutLoop(GameObjectClass* object, uint16_t s, uint16_t i)
{
    const uint16_t length = object->cellPathLength;
    if (s >= i || i >= length) {
        return;
    }
    std::memmove(object->cellPath + s + 1, object->cellPath + i + 1,
                 static_cast<size_t>(length - i - 1) * sizeof(uint16_t));
    object->cellPathLength = static_cast<uint16_t>(length - (i - s));
}

// Notes the last position of the path as a segment end for later loop tests. Ends beyond it, left
// over from before a cut, are removed and deleted, and a position already listed is not added
// twice.
void PathFinderClass::RecordSegmentEnd(GameObjectClass* object)
{
    if (!object->segmentEnds || object->cellPathLength == 0) {
        return;
    }
    const uint16_t last = static_cast<uint16_t>(object->cellPathLength - 1);
    bool present = false;
    PtrListClass::Position pos = object->segmentEnds->GetHeadPosition();
    while (pos) {
        // Kept because GetNext moves the position on before the entry is removed.
        PtrListClass::Position here = pos;
        const PathIndexClass* end = static_cast<const PathIndexClass*>(object->segmentEnds->GetNext(pos));
        if (end->index > last) {
            delete object->segmentEnds->RemoveAtPosition(here);
        } else if (end->index == last) {
            present = true;
        }
    }
    if (!present) {
        object->segmentEnds->AddTail(new PathIndexClass(last));
    }
}

// Joins the cells from the segment's start to the node onto the path. It returns 0, with the old
// path untouched, when the result would be longer than kMaxCellPathLength.
int PathFinderClass::AppendPath(GameObjectClass* object, const PathNodeClass* node)
{
    // The depth counts steps, so there is one more cell than that. A node that is the start itself
    // adds nothing and still counts as success.
    const int32_t n = node->depth + 1;
    if (n < 2) {
        return 1;
    }
    // The segment's first cell is the last one already stored, so it is written over.
    const int32_t kept = object->cellPath ? object->cellPathLength : 0;
    // A path of 5 cells and a node at depth 3 (n = 4) give 5 + 4 - 1 = 8, and the segment is
    // written to positions 4 to 7.
    const int32_t length = object->cellPath ? kept + n - 1 : n;
    if (length > kMaxCellPathLength) {
        return 0;
    }
    uint16_t* path = new uint16_t[static_cast<size_t>(length)]();
    if (object->cellPath) {
        std::memcpy(path, object->cellPath, static_cast<size_t>(kept) * sizeof(uint16_t));
        delete[] object->cellPath;
    }
    object->cellPath = path;
    object->cellPathLength = static_cast<uint16_t>(length);

    bool looped = false;
    uint16_t loopStart = 0;
    uint16_t loopEnd = 0;
    const PathNodeClass* p = node;
    // The parents lead from the end to the start, so the path is filled backwards. The count of n
    // cells ends the walk at the start node. The first loop met, the one nearest the end, is the
    // one considered for cutting.
    for (int32_t i = length - 1; i >= length - n && p; --i, p = p->parent) {
        const uint16_t cell = CellIndex(p->x, p->y);
        path[i] = cell;
        if (!looped && FindLoop(object, static_cast<uint16_t>(i), cell, &loopStart)) {
            looped = true;
            loopEnd = static_cast<uint16_t>(i);
        }
    }
    // The loop goes only while the object has not walked into it yet.
    if (looped && loopStart > 1 && object->pathIndex < loopStart - 1) {
        CutLoop(object, loopStart, loopEnd);
    }
    RecordSegmentEnd(object);
    return 1;
}

// Sets the final state from what the path really reaches, and returns 1 when that is the goal. The
// mode chooses between the two pairs of states, so a caller can tell whether units were counted as
// obstacles.
int PathFinderClass::SetMoveState(GameObjectClass* object, int16_t startX, int16_t startY, int16_t goalX,
                                  int16_t goalY)
{
    if (startX == goalX && startY == goalY) {
        object->pathState = kPathStartIsGoal;
        return 1;
    }
    if (object->cellPath && object->cellPathLength >= 2) {
        const uint16_t last = object->cellPath[object->cellPathLength - 1];
        if (last % kPathGridStride == goalX && last / kPathGridStride == goalY) {
            object->pathState = mode == 0 ? kPathAtGoal : kPathAtGoalUnits;
            return 1;
        }
    }
    object->pathState = mode == 0 ? kPathShort : kPathShortUnits;
    return 0;
}

// ---- Entry points ---------------------------------------------------------------------------

void PathFinderClass::StartNewSearch(GameObjectClass* object, int16_t startX, int16_t startY, int16_t goalX,
                                     int16_t goalY)
{
    FreePath(object);
    object->searchStrategy = kStrategyDirect;
    ReleaseSearch();
    if (indexed) {
        BindIndex();
    }
    object->cellX = startX;
    object->cellY = startY;
    object->bestDistance = Heuristic(startX, startY, goalX, goalY);
}

// Returns 1 when there is nothing more to do and 0 after a yield, when the caller has to call
// again with the same goal to go on. Within one call it alternates the strategies until one of
// them ends the search or yields.
int PathFinderClass::Search(GameObjectClass* object, int16_t startX, int16_t startY, int16_t goalX,
                            int16_t goalY, int32_t searchMode, bool limited)
{
    if (!object || !object->openHead || !object->closedHead) {
        return 1; // buildings and markers have no lists to search with
    }
    // Set on each call, because IsStepAllowed reads it and the finder may have served another
    // object in between.
    mode = searchMode;
    // Gives up a search that has used too many slices; the segments stored so far stay, and the
    // state tells whether they reach the goal.
    if (limited && object->searchSlices > kSliceLimit) {
        object->searchEffort = 0;
        object->searchSlices = 0;
        // The dropped search must not leave a yield behind for the next one to resume.
        object->searchPaused = 0;
        BindHeads(object);
        EndSearch();
        SetMoveState(object, startX, startY, goalX, goalY);
        return 1;
    }
    // Comes before the goal is compared, so a finished object takes up a new goal only after its
    // pathState has been changed.
    if (IsFinishedState(object->pathState)) {
        return 1;
    }
    BindHeads(object);
    if (startX == goalX && startY == goalY) {
        if (limited) {
            object->pathState = kPathStartIsGoal;
        }
        return 1;
    }
    // A changed goal sets the effort to 0, which the next test takes as no search under way, so
    // the old one is dropped.
    if (goalX != object->goalCellX || goalY != object->goalCellY) {
        object->searchEffort = 0;
        object->searchSlices = 0;
        object->goalCellX = goalX;
        object->goalCellY = goalY;
    }
    if (object->searchEffort == 0) {
        StartNewSearch(object, startX, startY, goalX, goalY);
        object->searchPaused = 0;
        object->searchSlices = 0;
    }
    // The start moves with every finished segment of this call.
    int16_t x = startX;
    int16_t y = startY;
    for (;;) {
        if (RunStrategy(object, x, y) == 1) {
            object->searchEffort = 0;
            object->searchSlices = 0;
            EndSearch();
            SetMoveState(object, x, y, goalX, goalY);
            return 1;
        }
        // After a yield the strategy must stay the same, as the lists left behind belong to it.
        if (object->searchPaused == 1) {
            return 0;
        }
        object->searchStrategy = object->searchStrategy == kStrategyDirect ? kStrategyEdge : kStrategyDirect;
    }
}

int PathFinderClass::FindPath(GameObjectClass* object, int16_t startX, int16_t startY, int16_t goalX,
                              int16_t goalY, int32_t searchMode)
{
    return Search(object, startX, startY, goalX, goalY, searchMode, true);
}

// Lifts just the slice limit, and leaves pathState alone when start and goal are the same. The
// search still yields between slices, so a result of 0 needs another call here too.
int PathFinderClass::FindPathUnlimited(GameObjectClass* object, int16_t startX, int16_t startY, int16_t goalX,
                                       int16_t goalY, int32_t searchMode)
{
    return Search(object, startX, startY, goalX, goalY, searchMode, false);
}

// Drops the search and the path and returns the object, or null for null. An object without lists
// still loses its path and gets the cancelled state. With the effort at 0, the next Search starts
// from the beginning.
GameObjectClass* PathFinderClass::CancelSearch(GameObjectClass* object)
{
    if (!object) {
        return nullptr;
    }
    object->searchEffort = 0;
    object->searchSlices = 0;
    object->pathState = kPathCancelled;
    FreePath(object);
    object->searchStrategy = kStrategyDirect;
    if (object->openHead && object->closedHead) {
        BindHeads(object);
        EndSearch();
    }
    object->searchPaused = 0;
    object->pathIndex = 0;
    return object;
}

// Runs one strategy per call and does not set pathState. The search aims at the object's goalCellX
// and goalCellY, which must be set beforehand; goalX and goalY serve just the first bestDistance.
void PathFinderClass::AdvanceSearch(GameObjectClass* object, int16_t startX, int16_t startY, int16_t goalX,
                                    int16_t goalY)
{
    if (!object || !object->openHead || !object->closedHead) {
        return;
    }
    BindHeads(object);
    if (object->searchEffort == 0) {
        StartNewSearch(object, startX, startY, goalX, goalY);
    }
    // cellX and cellY are passed by reference, so each finished segment moves them and the next
    // call starts from there.
    if (RunStrategy(object, object->cellX, object->cellY) == 1) {
        object->searchEffort = 0;
        BindHeads(object);
        EndSearch();
    } else {
        object->searchStrategy = object->searchStrategy == kStrategyDirect ? kStrategyEdge : kStrategyDirect;
    }
}
