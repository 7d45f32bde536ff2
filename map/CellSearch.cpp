// Cell searches: floods, square sweeps and the nearest ore.
#include "map/CellSearch.h"

#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "data/SpriteObject.h"
#include "map/MapGrid.h"
#include "map/PathFinder.h"
#include "map/Waypoint.h"
#include "objects/GameObject.h"
#include "objects/OreDepositList.h"
#include "objects/orders/AirCraftOrderProcessor.h"
#include "objects/rules/GameRule.h"

#include <cmath>

// Looks for a suitable cell around a given one, and for the ore nearest to it. The flood methods
// differ only in the tests they hand to Flood, which takes nodes from the open list, accepts or
// closes them, and lets Expand and AddSuccessor add their neighbours. Sweep repeats a flood from
// the cells of a square until one succeeds. The lists, the effort count and the preferred
// direction belong to the search object and are overwritten by each flood, so one object serves
// one flood at a time. The ore search uses no flood but walks the deposit list.
CellSearchClass* theCellSearch = nullptr;
CellSearchClass* theOreCellSearch = nullptr;

namespace {

// The answer for nothing found. Sweep recognises it by x alone.
constexpr PointClass kNoCell{-1, -1};

// The aircraft kinds that never land, and so may be over any cell of the map.
bool IsAlwaysAirborneKind(int16_t kind)
{
    return kind == 30 || kind == 35 || kind == 60 || kind == 65;
}

int64_t SquaredDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Widened before the subtraction, so far apart coordinates cannot overflow. Offsets of 3 and 4
    // give 25.
    const int64_t dx = static_cast<int64_t>(x2) - x1;
    const int64_t dy = static_cast<int64_t>(y2) - y1;
    return dx * dx + dy * dy;
}

int32_t CostOf(const PathNodeClass* node)
{
    return node->cost;
}

} // namespace

CellSearchClass::CellSearchClass()
    : PathNodePoolClass(kCellSearchInitialNodes, kCellSearchInitialCells, kCellSearchNodeRefill,
                        kCellSearchCellRefill)
{
    // Both heads are sentinels that stand for no cell; the lists proper begin at their next
    // pointers. They are allocated here, and the destructor deletes them itself.
    openHead = new PathNodeClass;
    closedHead = new PathNodeClass;
}

CellSearchClass::~CellSearchClass()
{
    // The lists hang from the heads, so they are released while the heads still exist.
    Reset();
    delete openHead;
    delete closedHead;
    openHead = nullptr;
    closedHead = nullptr;
}

void CellSearchClass::Reset()
{
    ReleaseSearch();
}

// ---- Cell tests ----------------------------------------------------------------------------

int CellSearchClass::IsPassableFor(const GameObjectClass* object, int32_t x, int32_t y) const
{
    if (!theMapGrid || !object) {
        return 0;
    }
    const MapGridClass& grid = *theMapGrid;
    // Structures close a cell to the categories named below; the default case asks only the
    // terrain flag.
    const bool open = !grid.HasStructure(x, y);
    switch (object->category) {
    case Category::Infantry:
    case Category::Vehicle:
        return open && grid.TestCellFlag(x, y, 0) ? 1 : 0;
    case Category::AirCraft:
        // For these kinds the map's edge is the only bound; other aircraft are held to the same
        // cells as ground units.
        if (IsAlwaysAirborneKind(object->kind)) {
            return grid.IsInside(x, y);
        }
        return open && grid.TestCellFlag(x, y, 0) ? 1 : 0;
    case Category::SeaBuilding:
    case Category::Ship:
        return open && grid.TestCellFlag(x, y, 1) ? 1 : 0;
    default:
        return grid.TestCellFlag(x, y, 0);
    }
}

// Answers from the snapshot while a ReservedCells object holds one, otherwise by walking the
// destination marks. Both agree as long as the marks don't change during the snapshot. The object
// isn't consulted, so its own mark counts as reserved too.
int CellSearchClass::IsNotReserved(const GameObjectClass*, int32_t x, int32_t y) const
{
    if (!theAirCraftOrderProcessor) {
        return 1;
    }
    if (reservedTaken_) {
        if (x >= 0 && y >= 0 && x < reservedWidth_ && y < reservedHeight_) {
            // Cells are stored row by row: on a map 100 cells wide, (3, 2) is entry 203.
            return reservedGrid_[static_cast<size_t>(y) * reservedWidth_ + x] ? 0 : 1;
        }
        // FloodCellBeyond may wander off the map, so marks outside the grid still have to be
        // found.
        for (const PointClass& mark : reservedOff_) {
            if (mark.x == x && mark.y == y) {
                return 0;
            }
        }
        return 1;
    }
    for (ObjectBaseClass* item : theAirCraftOrderProcessor->destinationMarks) {
        const auto* mark = static_cast<const WaypointClass*>(item);
        if (mark->x == x && mark->y == y) {
            return 0;
        }
    }
    return 1;
}

// Takes the snapshot for the lifetime of this object. If one is already in force this object
// doesn't become its owner, and its destructor leaves the outer snapshot alone.
CellSearchClass::ReservedCells::ReservedCells(CellSearchClass& search) : search_(search)
{
    if (search.reservedTaken_ || !theAirCraftOrderProcessor) {
        return;
    }
    owner_ = true;
    const int32_t w = theMapGrid ? theMapGrid->width : 0;
    const int32_t h = theMapGrid ? theMapGrid->height : 0;
    // If either side is missing both become 0, and all marks go to the list of those off the grid.
    search.reservedWidth_ = w > 0 && h > 0 ? w : 0;
    search.reservedHeight_ = w > 0 && h > 0 ? h : 0;
    const size_t cells = static_cast<size_t>(search.reservedWidth_) * search.reservedHeight_;
    // The grid is kept between snapshots and filled with zeros only when its size changes. That
    // works because the destructor puts back to 0 each entry that was set.
    if (search.reservedGrid_.size() != cells) {
        search.reservedGrid_.assign(cells, 0);
    }
    for (ObjectBaseClass* item : theAirCraftOrderProcessor->destinationMarks) {
        const auto* mark = static_cast<const WaypointClass*>(item);
        if (mark->x >= 0 && mark->y >= 0 && mark->x < search.reservedWidth_ &&
            mark->y < search.reservedHeight_) {
            const int32_t at = mark->y * search.reservedWidth_ + mark->x;
            // Several marks on one cell are recorded once.
            if (!search.reservedGrid_[at]) {
                search.reservedGrid_[at] = 1;
                search.reservedFlagged_.push_back(at);
            }
        } else {
            search.reservedOff_.push_back(PointClass{mark->x, mark->y});
        }
    }
    search.reservedTaken_ = true;
}

CellSearchClass::ReservedCells::~ReservedCells()
{
    if (!owner_) {
        return;
    }
    // Only the entries that were set are cleared, so the work grows with the number of marks and
    // not with the map.
    for (int32_t at : search_.reservedFlagged_) {
        search_.reservedGrid_[at] = 0;
    }
    search_.reservedFlagged_.clear();
    search_.reservedOff_.clear();
    search_.reservedTaken_ = false;
}

int CellSearchClass::IsEmptyCellForCategory(int32_t category, int32_t x, int32_t y) const
{
    // Any object in the cell rules it out, a stricter test than IsFreeOfUnits, which is asked on
    // behalf of a particular object.
    if (!theMapGrid || !theMapGrid->IsInside(x, y) || theMapGrid->HasObjects(x, y)) {
        return 0;
    }
    const int32_t flag = category == Category::SeaBuilding || category == Category::Ship ? 1 : 0;
    return theMapGrid->TestCellFlag(x, y, flag);
}

int CellSearchClass::IsFreeOfUnits(const GameObjectClass* object, int32_t x, int32_t y)
{
    return theMapGrid ? theMapGrid->IsCellFreeOfUnits(object, x, y) : 0;
}

// ---- List operations -----------------------------------------------------------------------

PathNodeClass* CellSearchClass::FindOpen(int16_t x, int16_t y)
{
    // Nodes looked at while searching a list count as effort, so a flood's limit bounds the list
    // walking too and is used up faster as the lists grow.
    uint32_t visited = 0;
    PathNodeClass* node = FindInList(openHead, x, y, &visited);
    effort += static_cast<int32_t>(visited);
    return node;
}

PathNodeClass* CellSearchClass::FindClosed(int16_t x, int16_t y)
{
    uint32_t visited = 0;
    PathNodeClass* node = FindInList(closedHead, x, y, &visited);
    effort += static_cast<int32_t>(visited);
    return node;
}

void CellSearchClass::InsertOpen(PathNodeClass* node)
{
    uint32_t passed = 0;
    InsertSorted(openHead, node, CostOf, &passed);
    effort += static_cast<int32_t>(passed);
}

namespace {

// The first free child slot takes the node; eight directions fill at most eight slots.
void RecordChild(PathNodeClass* parent, PathNodeClass* child)
{
    // Slots fill from the front without gaps, which lets PropagateCost stop at the first empty
    // one.
    for (PathNodeClass*& slot : parent->children) {
        if (!slot) {
            slot = child;
            return;
        }
    }
}

} // namespace

// Carries a lowered cost down to the nodes reached through this one. If a node drops from 7 to 4,
// a child at 8 becomes 5 and is stacked, and then that child's own child at 9 becomes 6. A node is
// stacked only when its cost falls, so the loop ends.
void CellSearchClass::PropagateCost(PathNodeClass* node)
{
    // The node and then every node taken from the stack: a child that is cheaper through
    // it takes it as its parent and goes on the stack in turn.
    PathNodeClass* from = node;
    while (from) {
        // Every step costs 1, diagonal ones included.
        const int16_t through = static_cast<int16_t>(from->cost + 1);
        for (PathNodeClass* child : from->children) {
            if (!child) {
                break;
            }
            if (child->cost > through) {
                child->cost = through;
                child->parent = from;
                PushCell(child);
                ++effort;
            }
        }
        from = PopCell();
        if (from) {
            ++effort;
        }
    }
}

// A cell is looked for in the open list, then in the closed one, and gets a new node only if it is
// in neither, so each cell has one node per flood. Only a closed node passes a lower cost on,
// since an open one has not been expanded and has no children yet.
void CellSearchClass::AddSuccessor(PathNodeClass* node, int16_t x, int16_t y)
{
    const int16_t newCost = static_cast<int16_t>(node->cost + 1);
    if (PathNodeClass* open = FindOpen(x, y)) {
        RecordChild(node, open);
        if (newCost < open->cost) {
            // Its place in the open list stays as it is.
            open->parent = node;
            open->cost = newCost;
        }
        return;
    }
    if (PathNodeClass* closed = FindClosed(x, y)) {
        RecordChild(node, closed);
        if (newCost < closed->cost) {
            closed->parent = node;
            closed->cost = newCost;
            PropagateCost(closed);
        }
        return;
    }
    PathNodeClass* fresh = GetNode();
    fresh->parent = node;
    // The cost must be set before InsertOpen, which sorts by it.
    fresh->cost = newCost;
    fresh->x = x;
    fresh->y = y;
    InsertOpen(fresh);
    RecordChild(node, fresh);
}

// ---- Floods --------------------------------------------------------------------------------

template <class NeighbourTest> void CellSearchClass::Expand(PathNodeClass* node, NeighbourTest neighbour)
{
    // For p = 0 the order is 6, 7, 0, 1, 2, 3, 4, 5. The first entry is -2, whose remainder by 8
    // is still -2 in C++; adding 8 and taking the remainder again gives 6, a valid index.
    const int32_t p = preferredDirection;
    for (int32_t k = 0; k < 8; ++k) {
        // With a preferred direction p: p - 2, p - 1, p, ... p + 5, each modulo 8.
        const int32_t direction = p == kNoPreferredDirection ? k : ((p - 2 + k) % 8 + 8) % 8;
        // Directions count even when the neighbour is refused, so each expanded node costs at
        // least 8.
        ++effort;
        const int16_t nx = static_cast<int16_t>(node->x + kDirectionSteps[direction].x);
        const int16_t ny = static_cast<int16_t>(node->y + kDirectionSteps[direction].y);
        if (neighbour(nx, ny)) {
            AddSuccessor(node, nx, ny);
        }
    }
}

// Runs one search from (x, y). The start cell is judged by its own test and need not pass the
// neighbour test; the other cells entered the list through the neighbour test, so the later test
// may leave out what that one has already settled. The limit is compared only after a node has
// been expanded, so the start cell is tested even with a limit of 0: if it is refused, the first 8
// effort already exceed the limit and the search ends.
template <class StartTest, class LaterTest, class NeighbourTest>
PointClass CellSearchClass::Flood(int16_t x, int16_t y, int32_t limit, int16_t direction, StartTest start,
                                  LaterTest later, NeighbourTest neighbour)
{
    preferredDirection = direction;
    effort = 0;
    PointClass result = kNoCell;
    // Gives back the previous flood's nodes and must come before the first node is taken for this
    // one.
    Reset();

    PathNodeClass* first = GetNode();
    first->cost = 0;
    first->depth = 0;
    first->x = x;
    first->y = y;
    openHead->next = first;

    while (PathNodeClass* node = openHead->next) {
        const bool accepted = node == first ? start(node->x, node->y) : later(node->x, node->y);
        if (accepted) {
            result = PointClass{node->x, node->y};
            break;
        }
        // The node moves to the closed list before its neighbours are handled, so a cell expanded
        // later finds it there instead of adding it again.
        openHead->next = node->next;
        node->next = closedHead->next;
        closedHead->next = node;
        Expand(node, neighbour);
        // Running out of effort gives no cell, even if nodes waiting in the open list would have
        // been accepted.
        if (effort > limit) {
            break;
        }
    }
    // The nodes stay in the lists until the next flood gives them back.
    return result;
}

PointClass CellSearchClass::FloodFreeCellUnreserved(GameObjectClass* object, int16_t x, int16_t y,
                                                    int16_t limit, int16_t direction)
{
    // One snapshot serves the whole flood, which asks about reservations for every neighbour;
    // without it each question would walk all the marks.
    const ReservedCells reserved(*this);
    auto test = [&](int32_t cx, int32_t cy) {
        return IsNotReserved(object, cx, cy) && IsPassableFor(object, cx, cy) &&
               IsFreeOfUnits(object, cx, cy);
    };
    // Units are left out here, so the flood passes through occupied cells but doesn't end on one.
    // Reserved cells stop it altogether.
    auto neighbour = [&](int32_t cx, int32_t cy) {
        return IsPassableFor(object, cx, cy) && IsNotReserved(object, cx, cy);
    };
    return Flood(x, y, limit, direction, test, test, neighbour);
}

// Units are ignored, so the cell found may be occupied. As the neighbour test equals the accepting
// test, the first neighbour added is accepted: the result is the start cell, one of the eight
// around it, or none.
PointClass CellSearchClass::FloodPassableUnreserved(GameObjectClass* object, int16_t x, int16_t y,
                                                    int16_t limit, int16_t direction)
{
    const ReservedCells reserved(*this);
    auto test = [&](int32_t cx, int32_t cy) {
        return IsNotReserved(object, cx, cy) && IsPassableFor(object, cx, cy);
    };
    auto neighbour = [&](int32_t cx, int32_t cy) {
        return IsPassableFor(object, cx, cy) && IsNotReserved(object, cx, cy);
    };
    return Flood(x, y, limit, direction, test, test, neighbour);
}

PointClass CellSearchClass::FloodCellBeyond(GameObjectClass* object, int16_t x, int16_t y, int16_t limit,
                                            int16_t direction, int16_t d)
{
    const ReservedCells reserved(*this);
    // Squared to match SquaredDistance: for d = 5 the bound is 25, which a cell 3 across and 4
    // down just meets.
    const int64_t least = static_cast<int64_t>(d) * d;
    // The start cell is at distance 0 from itself, so it can be accepted only when d is 0; its
    // other tests matter only then.
    auto start = [&](int32_t cx, int32_t cy) {
        return SquaredDistance(x, y, cx, cy) >= least && IsNotReserved(object, cx, cy) &&
               IsPassableFor(object, cx, cy) && IsFreeOfUnits(object, cx, cy);
    };
    auto later = [&](int32_t cx, int32_t cy) { return SquaredDistance(x, y, cx, cy) >= least; };
    // Terrain, units and the map's bounds are not asked: an aircraft turns over anything.
    auto neighbour = [&](int32_t cx, int32_t cy) { return IsNotReserved(object, cx, cy) != 0; };
    return Flood(x, y, limit, direction, start, later, neighbour);
}

PointClass CellSearchClass::FloodFreeCellDirected(GameObjectClass* object, int16_t x, int16_t y,
                                                  int16_t limit, int16_t direction)
{
    // Reservations play no part in this flood, unlike in FloodFreeCellUnreserved.
    auto test = [&](int32_t cx, int32_t cy) {
        return IsPassableFor(object, cx, cy) && IsFreeOfUnits(object, cx, cy);
    };
    auto neighbour = [&](int32_t cx, int32_t cy) { return IsPassableFor(object, cx, cy) != 0; };
    return Flood(x, y, limit, direction, test, test, neighbour);
}

PointClass CellSearchClass::FloodFreeCellLimited(GameObjectClass* object, int16_t x, int16_t y, int16_t limit)
{
    return FloodFreeCellDirected(object, x, y, limit, kNoPreferredDirection);
}

PointClass CellSearchClass::FloodFreeCellAtDistance(GameObjectClass* object, int16_t x, int16_t y, int16_t s)
{
    // Here s is compared with the squared distance as it stands: 9 asks for cells at least 3 away,
    // whereas FloodCellBeyond squares its argument first.
    auto start = [&](int32_t cx, int32_t cy) {
        return SquaredDistance(x, y, cx, cy) >= s && IsFreeOfUnits(object, cx, cy) &&
               IsPassableFor(object, cx, cy);
    };
    // Passability is not asked again, because the neighbour test has already required it.
    auto later = [&](int32_t cx, int32_t cy) {
        return SquaredDistance(x, y, cx, cy) >= s && IsFreeOfUnits(object, cx, cy);
    };
    auto neighbour = [&](int32_t cx, int32_t cy) { return IsPassableFor(object, cx, cy) != 0; };
    return Flood(x, y, kFreeCellEffortLimit, kNoPreferredDirection, start, later, neighbour);
}

PointClass CellSearchClass::FloodFreeCell(GameObjectClass* object, int16_t x, int16_t y)
{
    return FloodFreeCellDirected(object, x, y, kFreeCellEffortLimit, kNoPreferredDirection);
}

PointClass CellSearchClass::FloodEmptyCellForCategory(int16_t category, int16_t x, int16_t y, int16_t limit)
{
    // One test does all three jobs, so cells holding objects also block the way and the result is
    // at most one step from the start.
    auto test = [&](int32_t cx, int32_t cy) { return IsEmptyCellForCategory(category, cx, cy) != 0; };
    return Flood(x, y, limit, kNoPreferredDirection, test, test, test);
}

// ---- Square sweeps -------------------------------------------------------------------------

template <class FloodFrom> PointClass CellSearchClass::Sweep(int16_t x, int16_t y, int16_t r, FloodFrom flood)
{
    // The square has 2r + 1 cells a side: r = 2 around (10, 10) spans (8, 8) to (12, 12) before it
    // is clipped. If the clipping fails there is nothing to search.
    PointClass topLeft{x - r, y - r};
    PointClass bottomRight{x + r, y + r};
    if (!GameRuleClass::ClipCellRect(&topLeft, &bottomRight)) {
        return kNoCell;
    }
    // The centre goes first. The sweep below is the fallback for a start that is closed in or
    // whose flood ran out of effort.
    PointClass found = flood(x, y);
    if (found.x != -1) {
        return found;
    }
    // The quarters run from the centre's column and row outward, bounded by the clipped
    // edges; a centre off the map starts them off it too.
    const int32_t left = topLeft.x;
    const int32_t top = topLeft.y;
    const int32_t right = bottomRight.x;
    const int32_t bottom = bottomRight.y;
    auto from = [&](int32_t cx, int32_t cy) {
        found = flood(static_cast<int16_t>(cx), static_cast<int16_t>(cy));
        return found.x != -1;
    };
    // The quarters go right and down, left and down, left and up, right and up. The first takes
    // the centre's column and row, and the starts at x - 1 and y - 1 keep the others from
    // repeating cells. Each cell means a whole flood, so r = 2 can cost 25 of them after the one
    // from the centre.
    for (int32_t cx = x; cx <= right; ++cx) {
        for (int32_t cy = y; cy <= bottom; ++cy) {
            if (from(cx, cy)) {
                return found;
            }
        }
    }
    for (int32_t cx = x - 1; cx >= left; --cx) {
        for (int32_t cy = y; cy <= bottom; ++cy) {
            if (from(cx, cy)) {
                return found;
            }
        }
    }
    for (int32_t cx = x - 1; cx >= left; --cx) {
        for (int32_t cy = y - 1; cy >= top; --cy) {
            if (from(cx, cy)) {
                return found;
            }
        }
    }
    for (int32_t cx = x; cx <= right; ++cx) {
        for (int32_t cy = y - 1; cy >= top; --cy) {
            if (from(cx, cy)) {
                return found;
            }
        }
    }
    return kNoCell;
}

PointClass CellSearchClass::FindFreeCell(GameObjectClass* object, int16_t x, int16_t y, int16_t r)
{
    return Sweep(x, y, r, [&](int16_t cx, int16_t cy) { return FloodFreeCell(object, cx, cy); });
}

PointClass CellSearchClass::FindFreeCellLimited(GameObjectClass* object, int16_t x, int16_t y, int16_t limit,
                                                int16_t r)
{
    return Sweep(x, y, r,
                 [&](int16_t cx, int16_t cy) { return FloodFreeCellLimited(object, cx, cy, limit); });
}

PointClass CellSearchClass::FindFreeCellDirected(GameObjectClass* object, int16_t x, int16_t y, int16_t limit,
                                                 int16_t direction, int16_t r)
{
    return Sweep(x, y, r, [&](int16_t cx, int16_t cy) {
        return FloodFreeCellDirected(object, cx, cy, limit, direction);
    });
}

PointClass CellSearchClass::FindFreeCellAtDistance(GameObjectClass* object, int16_t x, int16_t y, int16_t s,
                                                   int16_t r)
{
    // The distance is measured from the cell each flood starts at, not from the centre of the
    // sweep.
    return Sweep(x, y, r, [&](int16_t cx, int16_t cy) { return FloodFreeCellAtDistance(object, cx, cy, s); });
}

PointClass CellSearchClass::FindEmptyCellForCategory(int16_t category, int16_t x, int16_t y, int16_t limit,
                                                     int16_t r)
{
    return Sweep(x, y, r,
                 [&](int16_t cx, int16_t cy) { return FloodEmptyCellForCategory(category, cx, cy, limit); });
}

PointClass CellSearchClass::FindUnreservedCell(GameObjectClass* object, int16_t x, int16_t y, int16_t limit,
                                               int16_t direction, int16_t r)
{
    return Sweep(x, y, r, [&](int16_t cx, int16_t cy) {
        // Each of these floods takes and drops its own snapshot of the reservations.
        return FloodFreeCellUnreserved(object, cx, cy, limit, direction);
    });
}

// ---- Nearest ore ---------------------------------------------------------------------------

PointClass CellSearchClass::FindNearestOreCell(GameObjectClass* object, int16_t x, int16_t y)
{
    PointClass result = kNoCell;
    // The cell sizes are divisors below, so they must be above 0.
    if (!theMapGrid || !theOreDepositList || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return result;
    }
    const double w = theMapGrid->width;
    const double h = theMapGrid->height;
    // The map's diagonal is the first bound: for 100 by 100 cells it is 141, and a deposit has to
    // be nearer than that to be taken.
    int64_t best = static_cast<int64_t>(std::sqrt(w * w + h * h));
    for (ObjectBaseClass* item : *theOreDepositList) {
        const auto* deposit = static_cast<const SpriteObjectClass*>(item);
        // Deposits keep their centre in pixels: with cells 32 wide, pixel 100 lies in column 3.
        const int32_t cx = deposit->centreX / theCellSize.x;
        const int32_t cy = deposit->centreY / theCellSize.y;
        // Distances are cut to whole cells, so offsets (3, 4) and (4, 4) both count as 5.
        const int64_t d = static_cast<int64_t>(std::sqrt(static_cast<double>(SquaredDistance(x, y, cx, cy))));
        // The comparison is strict, so of equally distant deposits the earlier in the list wins.
        // It also comes first, which spares the other two tests for deposits that are too far.
        if (d < best && !GameRuleClass::HasSlotEntry(object, cx, cy) &&
            theMapGrid->IsCellFreeFor(object, cx, cy)) {
            best = d;
            result = PointClass{cx, cy};
        }
    }
    return result;
}
