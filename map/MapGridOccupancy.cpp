// The map grid's occupancy and seat queries: who may stand in, step into or build on a cell.
#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "map/MapGrid.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"

#include <cmath>
#include <vector>

namespace {
// The action of an object about to walk, which counts as heading for its next cell.
constexpr int16_t kActionAboutToMove = 1005;

// The eight neighbours in the direction table's order.
constexpr PointClass kNeighbourSteps[8] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1},
                                           {0, 1},  {1, 1},   {1, 0},  {1, -1}};

// The cast is unchecked, so the walks below rely on the items in a cell's list really being
// GameObjectClass instances.
GameObjectClass* AsObject(ObjectBaseClass* item)
{
    return static_cast<GameObjectClass*>(item);
}

bool IsStructure(const GameObjectClass* q)
{
    return Category::IsStructure(q->category);
}

bool IsVehicleOrShip(const GameObjectClass* q)
{
    return q->category == Category::Vehicle || q->category == Category::Ship;
}

// The cell of the object's centre; (-1, -1) left of or above the map, where the division
// would round toward cell 0.
PointClass CentreCell(const GameObjectClass* q)
{
    // The size test also keeps the divisions below from dividing by zero while no usable cell size
    // is set.
    if (q->centreX < 0 || q->centreY < 0 || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return {-1, -1};
    }
    return {q->centreX / theCellSize.x, q->centreY / theCellSize.y};
}

// Judged by the object's centre, not by the cell's list: an object can be listed in a cell while
// its centre lies in another one.
bool StandsIn(const GameObjectClass* q, int32_t x, int32_t y)
{
    const PointClass c = CentreCell(q);
    return c.x == x && c.y == y;
}

// The path entry one past pathIndex, so the cell the object goes to next and not the one it is on.
// The tests below take an x of -1 as no cell.
PointClass NextPathCell(const GameObjectClass* q)
{
    return GameRuleClass::GetPathCell(q, static_cast<int16_t>(q->pathIndex + 1));
}

bool MovesInto(const GameObjectClass* q, int32_t x, int32_t y)
{
    if (!GameRuleClass::IsMovingAction(q)) {
        return false;
    }
    const PointClass next = NextPathCell(q);
    // Without the last test, a question about column -1 could match an object that has no next
    // cell.
    return next.x == x && next.y == y && next.x != -1;
}

// Wider than MovesInto: it also takes in units that are about to walk or whose pathState is not 4.
// A unit that is none of these heads for the cell it stands in, so a resting neighbour does not
// count against (x, y).
bool HeadsFor(const GameObjectClass* q, int32_t x, int32_t y)
{
    const bool walking =
        GameRuleClass::IsMovingAction(q) || q->action == kActionAboutToMove || q->pathState != 4;
    const PointClass target = walking ? NextPathCell(q) : CentreCell(q);
    return target.x == x && target.y == y && target.x != -1;
}

// True only when both centre coordinates are exact multiples of the cell size. With cells of 32 by
// 32, a centre of (64, 96) is on a corner and (80, 96) is not.
bool OnCellCorner(const GameObjectClass* q)
{
    if (theCellSize.x <= 0 || theCellSize.y <= 0) {
        return false;
    }
    return q->centreX % theCellSize.x == 0 && q->centreY % theCellSize.y == 0;
}

int16_t SameOr(const GameObjectClass* object, const GameObjectClass* q, BlockReason same, BlockReason other)
{
    return GameRuleClass::IsSameNetworkPlayer(object, q) ? same : other;
}

} // namespace

// ---- Neighbour walks ------------------------------------------------------------------------

namespace {

// Calls visit(q) for every object listed in the on-map, non-empty neighbours of (x, y), in
// direction order and list order, until visit answers false; answers whether it ran to
// the end.
template <class Visit> bool ForNeighbourObjects(const MapGridClass& grid, int32_t x, int32_t y, Visit visit)
{
    for (const PointClass step : kNeighbourSteps) {
        const MapCellClass* cell = grid.GetCell(x + step.x, y + step.y);
        // A null cell is a neighbour beyond the map's edge; it is passed over like an empty one,
        // so cells on the border need no special case.
        if (!cell || !cell->HasItems()) {
            continue;
        }
        for (ObjectBaseClass* item : *cell) {
            if (item && !visit(AsObject(item))) {
                return false;
            }
        }
    }
    return true;
}

// The same walk over the list of (x, y) itself. A cell that does not exist gives true, as if
// nothing blocked, so a caller that must refuse places off the map has to test the bounds itself.
template <class Visit> bool ForCellObjects(const MapGridClass& grid, int32_t x, int32_t y, Visit visit)
{
    const MapCellClass* cell = grid.GetCell(x, y);
    if (!cell) {
        return true;
    }
    for (ObjectBaseClass* item : *cell) {
        if (item && !visit(AsObject(item))) {
            return false;
        }
    }
    return true;
}

} // namespace

// ---- Seats ----------------------------------------------------------------------------------

int MapGridClass::TakeSeat(const GameObjectClass* object, SeatTally& tally, int32_t x, int32_t y) const
{
    // Only a seat target inside (x, y) counts. Negative targets are refused first because the
    // division would round them toward cell 0.
    if (!object || theCellSize.x <= 0 || theCellSize.y <= 0 || object->seatX < 0 || object->seatY < 0 ||
        object->seatX / theCellSize.x != x || object->seatY / theCellSize.y != y) {
        return 0;
    }
    // One unit can be met more than once, in a neighbour's list and again in the cell's own; this
    // keeps it from being counted twice.
    for (const GameObjectClass* occupant : tally.occupants) {
        if (occupant == object) {
            return 0;
        }
    }
    for (int32_t i = 0; i < kSeatCount; ++i) {
        // The seat's map point compared in 16 bits, as the seat target is kept.
        const int16_t sx = static_cast<int16_t>(x * theCellSize.x + seatPoints[i].x);
        const int16_t sy = static_cast<int16_t>(y * theCellSize.y + seatPoints[i].y);
        if (sx == object->seatX && sy == object->seatY) {
            tally.occupants[i] = object;
            tally.used[i] = 1;
            // The count is of units, not of distinct seats: two units aiming at the same seat
            // raise it to 2 while only one used flag is set.
            ++tally.count;
            return 1;
        }
    }
    return 0;
}

// Fills the first empty slot, so the slot index says nothing about which seat the object aims at.
// Answers 0 when the object is already listed or the array is full, and also for a null object,
// which either matches an empty slot or finds none.
int MapGridClass::AddSeatOccupant(const GameObjectClass* occupants[kSeatCount], const GameObjectClass* object)
{
    // The whole array is searched before anything is stored, since the object may sit behind an
    // empty slot.
    for (int32_t i = 0; i < kSeatCount; ++i) {
        if (occupants[i] == object) {
            return 0;
        }
    }
    for (int32_t i = 0; i < kSeatCount; ++i) {
        if (!occupants[i]) {
            occupants[i] = object;
            return 1;
        }
    }
    return 0;
}

// Straight-line distance in pixels from the object's centre to seat n of the cell; 3 across and 4
// down give 5.0. An n out of range is measured as seat 0. The object must not be null.
double MapGridClass::GetSeatDistance(const GameObjectClass* object, int32_t n, int32_t x, int32_t y) const
{
    const SeatPoint seat = seatPoints[n >= 0 && n < kSeatCount ? n : 0];
    const int32_t sx = static_cast<int16_t>(x * theCellSize.x) + seat.x;
    const int32_t sy = static_cast<int16_t>(y * theCellSize.y) + seat.y;
    const double dx = static_cast<double>(object->centreX - sx);
    const double dy = static_cast<double>(object->centreY - sy);
    return std::sqrt(dx * dx + dy * dy);
}

// ---- Step admission -------------------------------------------------------------------------

namespace {

// The first test of both step admissions: the next cell of the object's path, its terrain,
// then the map.
bool IsStepGround(const MapGridClass& grid, GameObjectClass* object, PointClass& next)
{
    if (!object) {
        return false;
    }
    next = NextPathCell(object);
    // Terrain is asked before the map bounds, so a cell that fails both is reported as
    // kBlockTerrain.
    const int16_t reason = !grid.CanEnterTerrain(object, next.x, next.y) ? kBlockTerrain
                           : !grid.IsInside(next.x, next.y)              ? kBlockOffMap
                                                                         : 0;
    if (reason) {
        // Ground refuses here, not an object, so a blocker left from an earlier test must not stay
        // beside the new reason.
        object->blocker = nullptr;
        object->blockReason = reason;
        return false;
    }
    return true;
}

} // namespace

// Admits the step and reserves a seat in one go. The ground is tested first, then units coming
// from the neighbours, then the cell's own list; both walks fill the same tally, and the nearest
// seat left unused is written to the object as its target. Answers 1 with the blocker cleared.
// When a unit or building refuses, blocker names it and blockReason says why.
int MapGridClass::ClaimNextPathCell(GameObjectClass* object)
{
    PointClass next;
    if (!IsStepGround(*this, object, next)) {
        return 0;
    }
    const int32_t nx = next.x;
    const int32_t ny = next.y;
    SeatTally tally;
    // A unit stepping into the cell: infantry takes its seat, a vehicle or ship refuses.
    auto movingIn = [&](GameObjectClass* q) {
        if (q->category == Category::Infantry) {
            TakeSeat(q, tally, nx, ny);
            // The tally holds only the other units, so four of them still leave a place for this
            // one; a fifth refuses the step. Two moving in and two already standing there make 4
            // and pass.
            if (tally.count > 4) {
                object->blockReason = kBlockSeatsMovingIn;
                return false;
            }
        } else if (IsVehicleOrShip(q)) {
            object->blockReason = SameOr(object, q, kBlockMovingInOwn, kBlockMovingIn);
            return false;
        }
        // Categories other than infantry, vehicle and ship do not hold up the step.
        return true;
    };
    // Units in the neighbours count only when they are stepping into the cell.
    bool ok = ForNeighbourObjects(*this, nx, ny, [&](GameObjectClass* q) {
        if (q == object) {
            return true;
        }
        // Noted before the verdict, so that a refusal on the next line leaves the right object
        // named. It is cleared again once the step is granted.
        object->blocker = q;
        return !MovesInto(q, nx, ny) || movingIn(q);
    });
    if (!ok) {
        return 0;
    }
    ok = ForCellObjects(*this, nx, ny, [&](GameObjectClass* q) {
        if (q == object) {
            return true;
        }
        object->blocker = q;
        if (IsStructure(q)) {
            // An arriving object passes through buildings.
            if (object->lifeState == LifeState::Arriving) {
                return true;
            }
            object->blockReason = kBlockBuilding;
            return false;
        }
        if (StandsIn(q, nx, ny)) {
            if (q->category != Category::Infantry) {
                object->blockReason = SameOr(object, q, kBlockStandingOwn, kBlockStanding);
                return false;
            }
            // Infantry standing here is counted by the seat it aims at, so one whose seat target
            // is already in another cell takes no place in the tally.
            TakeSeat(q, tally, nx, ny);
            if (tally.count > 4) {
                object->blockReason = kBlockSeatsStanding;
                return false;
            }
            return true;
        }
        // Listed here but centred elsewhere: it matters only if its next step leads into this
        // cell. TakeSeat drops it if the neighbour walk has already counted it.
        return !MovesInto(q, nx, ny) || movingIn(q);
    });
    if (!ok) {
        return 0;
    }
    // The nearest free seat; distances are compared as whole pixels, ties to the lower seat.
    int32_t best = -1;
    int16_t bestDistance = 0;
    for (int32_t i = 0; i < kSeatCount; ++i) {
        if (tally.used[i]) {
            continue;
        }
        // The cut to whole pixels makes 7.9 and 7.2 both 7, and the strict comparison below then
        // keeps the seat found first.
        const int16_t d = static_cast<int16_t>(GetSeatDistance(object, i, nx, ny));
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    if (best < 0) {
        return 0;
    }
    // From here on, other units' calls to TakeSeat for this cell find the seat taken through these
    // two fields, so they must hold the very point that TakeSeat computes, cut to 16 bits in the
    // same way.
    object->seatX = static_cast<int16_t>(nx * theCellSize.x + seatPoints[best].x);
    object->seatY = static_cast<int16_t>(ny * theCellSize.y + seatPoints[best].y);
    object->blocker = nullptr;
    return 1;
}

// The step test without seats: it runs the same ground test and the same two walks as
// ClaimNextPathCell but reserves nothing. It is not a pure query, since it writes blocker and
// blockReason and may call Crush on hostile units it meets.
int MapGridClass::CanEnterNextPathCell(GameObjectClass* object)
{
    PointClass next;
    if (!IsStepGround(*this, object, next)) {
        return 0;
    }
    const int32_t nx = next.x;
    const int32_t ny = next.y;
    // A unit stepping into the cell: a vehicle may run a hostile one over, a ship stops.
    auto movingIn = [&](GameObjectClass* q) {
        if (object->category == Category::Vehicle) {
            // Hostility is asked first, so Crush is not called on a unit that is not hostile. If
            // either answers no, the vehicle is refused below.
            if (GameRuleClass::IsHostile(object, q) && GameRuleClass::Crush(object, q)) {
                return true;
            }
        } else if (object->category != Category::Ship) {
            return true;
        }
        // The neighbour walk below does not note a blocker itself, so it has to be set here.
        object->blocker = q;
        object->blockReason = SameOr(object, q, kBlockMovingInOwn, kBlockMovingIn);
        return false;
    };
    bool ok = ForNeighbourObjects(*this, nx, ny, [&](GameObjectClass* q) {
        return q == object || !MovesInto(q, nx, ny) || movingIn(q);
    });
    if (!ok) {
        return 0;
    }
    ok = ForCellObjects(*this, nx, ny, [&](GameObjectClass* q) {
        if (q == object) {
            return true;
        }
        object->blocker = q;
        if (IsStructure(q)) {
            // A unit leaving its factory, or one on a cell corner, passes the building.
            if (object->lifeState != LifeState::Arriving && !OnCellCorner(object)) {
                object->blockReason = kBlockBuilding;
                return false;
            }
            return true;
        }
        // Unlike units moving in, a unit standing in the cell stops an object of any category
        // unless it is hostile and Crush succeeds.
        if (StandsIn(q, nx, ny)) {
            if (GameRuleClass::IsHostile(object, q) && GameRuleClass::Crush(object, q)) {
                return true;
            }
            object->blockReason = SameOr(object, q, kBlockStandingOwn, kBlockStanding);
            return false;
        }
        return !MovesInto(q, nx, ny) || movingIn(q);
    });
    if (!ok) {
        return 0;
    }
    object->blocker = nullptr;
    return 1;
}

// Tests the cell the object's centre is in now, not the next one of its path. Objects sharing the
// cell conflict only when their centres are on exactly the same point; what happens then depends
// on this object's category.
int MapGridClass::CheckCellAtPosition(GameObjectClass* object)
{
    if (!object) {
        return 0;
    }
    const PointClass here = CentreCell(object);
    // A centre left of or above the map arrives here as (-1, -1) and is refused as off the map.
    if (!IsInside(here.x, here.y)) {
        object->blocker = nullptr;
        object->blockReason = kBlockHereOffMap;
        return 0;
    }
    int32_t infantryOnPoint = 0;
    const bool ok = ForCellObjects(*this, here.x, here.y, [&](GameObjectClass* r) {
        if (r == object) {
            return true;
        }
        object->blocker = r;
        if (IsStructure(r) && object->lifeState != LifeState::Arriving && !OnCellCorner(object)) {
            object->blockReason = kBlockBuildingHere;
            return false;
        }
        if (r->centreX == object->centreX && r->centreY == object->centreY) {
            switch (object->category) {
            case Category::Infantry:
                if (r->category == Category::Infantry) {
                    // Counts the others on the point, so up to four are accepted and the fifth
                    // refuses.
                    if (++infantryOnPoint >= 5) {
                        object->blockReason = kBlockSamePointInfantry;
                        return false;
                    }
                    return true;
                }
                // Leaving the switch by break means refusal with a same-point reason; the cases
                // that accept return true directly.
                break;
            case Category::Vehicle:
                if (GameRuleClass::IsHostile(object, r) && GameRuleClass::Crush(object, r)) {
                    return true;
                }
                break;
            case Category::Ship:
                break;
            default:
                return true;
            }
            object->blockReason = SameOr(object, r, kBlockSamePointOwn, kBlockSamePoint);
            return false;
        }
        // A hostile unit elsewhere in the vehicle's cell is run over where possible, but the
        // result is not used: whether or not Crush succeeds, such a unit does not block.
        if (object->category == Category::Vehicle && StandsIn(r, here.x, here.y) &&
            GameRuleClass::IsHostile(object, r)) {
            GameRuleClass::Crush(object, r);
        }
        return true;
    });
    if (!ok) {
        return 0;
    }
    object->blocker = nullptr;
    return 1;
}

// ---- Standing and free-cell tests -----------------------------------------------------------

namespace {

// How the objects met by a free-cell test are judged.
enum class Judge {
    ByMover,   // the moving object's category decides (IsCellFreeFor, CanEnterCell)
    ByBlocker, // the met object's category decides (the "ByBlocker" tests)
};

// One free-cell test over the neighbours heading for (x, y) (when `neighbours`) and the
// objects listed in (x, y) that stand there (or head for it, when `heading`). Every object
// met is passed to `met` first. Answers 1 when nothing blocked.
template <class Met>
int FreeCellTest(const MapGridClass& grid, const GameObjectClass* object, int32_t x, int32_t y, Judge judge,
                 bool neighbours, bool heading, Met met)
{
    // These refusals come before any object is met, so `met` is not called for them.
    if (!object || !grid.CanEnterTerrain(object, x, y) || !grid.IsInside(x, y)) {
        return 0;
    }
    int32_t infantry = 0;
    SeatTally tally;
    auto blocks = [&](const GameObjectClass* q) {
        if (judge == Judge::ByBlocker) {
            if (q->category == Category::Infantry) {
                // Infantry blocks by seats taken: the fifth counted unit fills the cell, and
                // infantry whose seat target is elsewhere adds nothing.
                grid.TakeSeat(q, tally, x, y);
                return tally.count >= 5;
            }
            return IsVehicleOrShip(q);
        }
        switch (object->category) {
        case Category::Infantry:
            // An infantry mover is stopped at once by any counted unit that is not infantry, and
            // by the fifth infantry unit counted. This counts units met, without looking at their
            // seats.
            return q->category != Category::Infantry || ++infantry >= 5;
        case Category::Vehicle:
        case Category::Ship:
            return true;
        default:
            // Movers of other categories are not stopped by units, though terrain, the map's edge
            // and buildings still apply to them.
            return false;
        }
    };
    if (neighbours) {
        const bool ok = ForNeighbourObjects(grid, x, y, [&](GameObjectClass* q) {
            if (q == object) {
                return true;
            }
            met(q);
            return !(HeadsFor(q, x, y) && blocks(q));
        });
        if (!ok) {
            return 0;
        }
    }
    const bool ok = ForCellObjects(grid, x, y, [&](GameObjectClass* q) {
        if (q == object) {
            return true;
        }
        met(q);
        if (IsStructure(q)) {
            return object->lifeState == LifeState::Arriving;
        }
        // Without `heading`, a unit listed here but centred in another cell is ignored even if it
        // is on its way in.
        const bool counts = StandsIn(q, x, y) || (heading && HeadsFor(q, x, y));
        return !(counts && blocks(q));
    });
    return ok ? 1 : 0;
}

} // namespace

// Leaves the refusing object in blocker. `met` stores each object before it is judged and the walk
// ends at the first refusal, so the last one stored is the one that blocked. A blocker still null
// after a 0 means that terrain or the map's edge refused.
int MapGridClass::IsCellFreeFor(GameObjectClass* object, int32_t x, int32_t y)
{
    if (!object) {
        return 0;
    }
    object->blocker = nullptr;
    const int free = FreeCellTest(*this, object, x, y, Judge::ByMover, true, true,
                                  [&](GameObjectClass* q) { object->blocker = q; });
    if (free) {
        object->blocker = nullptr;
    }
    return free;
}

// The same verdict as IsCellFreeFor, but nothing is written to the object, so it can be used to
// try out many cells.
int MapGridClass::IsCellFreeForQuiet(const GameObjectClass* object, int32_t x, int32_t y) const
{
    return FreeCellTest(*this, object, x, y, Judge::ByMover, true, true, [](const GameObjectClass*) {});
}

// Looks only at what stands in the cell now; units heading for it, from the neighbours or from its
// own list, are left out.
int MapGridClass::CanEnterCell(const GameObjectClass* object, int32_t x, int32_t y) const
{
    return FreeCellTest(*this, object, x, y, Judge::ByMover, false, false, [](const GameObjectClass*) {});
}

int MapGridClass::CanEnterCellByBlocker(const GameObjectClass* object, int32_t x, int32_t y) const
{
    return FreeCellTest(*this, object, x, y, Judge::ByBlocker, false, false, [](const GameObjectClass*) {});
}

// The full test, with neighbours and heading units, judged by what is met: whatever the mover's
// category, vehicles and ships block and infantry blocks from the fifth seat on.
int MapGridClass::IsCellFreeByBlocker(const GameObjectClass* object, int32_t x, int32_t y) const
{
    return FreeCellTest(*this, object, x, y, Judge::ByBlocker, true, true, [](const GameObjectClass*) {});
}

// Takes the first free neighbour in direction order, not the best one: from (10, 10) it tries (10,
// 9), then (9, 9), then (9, 10). Answers (-1, -1) when none is free or the object is null, and (0,
// 0) when the object cannot enter the terrain under its own centre.
PointClass MapGridClass::FindFreeNeighbour(const GameObjectClass* object) const
{
    if (!object) {
        return {-1, -1};
    }
    const PointClass here = CentreCell(object);
    if (!CanEnterTerrain(object, here.x, here.y)) {
        return {0, 0};
    }
    for (const PointClass step : kNeighbourSteps) {
        if (IsCellFreeForQuiet(object, here.x + step.x, here.y + step.y)) {
            return {here.x + step.x, here.y + step.y};
        }
    }
    return {-1, -1};
}

namespace {

// The standing rule of IsCellFreeOfUnits and its relatives: infantry shares the cell up to
// five seated infantry, weapons ignore units, everything else needs the cell to itself.
bool StandingBlocks(const MapGridClass& grid, const GameObjectClass* object, const GameObjectClass* q,
                    SeatTally& tally, int32_t x, int32_t y)
{
    if (!StandsIn(q, x, y)) {
        return false;
    }
    if (object->category == Category::Infantry) {
        if (q->category != Category::Infantry) {
            return true;
        }
        // The count builds up over a walk, so the caller must pass one fresh tally per walk and
        // keep it until the walk ends.
        grid.TakeSeat(q, tally, x, y);
        return tally.count >= 5;
    }
    return object->category != Category::Weapon;
}

} // namespace

// A building in the list refuses, and so does the object itself when it is already listed there.
// Units on their way in are not considered.
int MapGridClass::IsCellFreeOfUnits(const GameObjectClass* object, int32_t x, int32_t y) const
{
    if (!object || !GameRuleClass::IsCellOnMap(x, y)) {
        return 0;
    }
    SeatTally tally;
    return ForCellObjects(*this, x, y,
                          [&](const GameObjectClass* q) {
                              return q != object && !IsStructure(q) &&
                                     !StandingBlocks(*this, object, q, tally, x, y);
                          })
               ? 1
               : 0;
}

// Like IsCellFreeOfUnits, but the object's own presence does not refuse the cell, and a cell of
// its own airfield is accepted before the map, buildings or units are looked at.
int MapGridClass::IsCellFreeForLanding(const GameObjectClass* object, int32_t x, int32_t y) const
{
    if (!object) {
        return 0;
    }
    if (GameRuleClass::IsOwnAirfieldCell(object, x, y)) {
        return 1;
    }
    if (!GameRuleClass::IsCellOnMap(x, y)) {
        return 0;
    }
    SeatTally tally;
    return ForCellObjects(*this, x, y,
                          [&](const GameObjectClass* q) {
                              return q == object ||
                                     (!IsStructure(q) && !StandingBlocks(*this, object, q, tally, x, y));
                          })
               ? 1
               : 0;
}

int MapGridClass::IsDestinationFree(const GameObjectClass* object) const
{
    return object ? IsCellFreeOfUnits(object, object->goalCellX, object->goalCellY) : 0;
}

// Two tests must both pass: the full free-cell test, which includes units heading in, then a
// second walk with its own tally that applies the seat rule to those standing there. The object
// itself being listed in the cell refuses it.
int MapGridClass::IsCellFreeToStand(const GameObjectClass* object, int32_t x, int32_t y) const
{
    if (!IsCellFreeForQuiet(object, x, y)) {
        return 0;
    }
    SeatTally tally;
    return ForCellObjects(*this, x, y,
                          [&](const GameObjectClass* q) {
                              if (q == object) {
                                  return false;
                              }
                              if (IsStructure(q)) {
                                  return object->lifeState == LifeState::Arriving;
                              }
                              // Buildings have been dealt with above, so for other categories the
                              // units standing here do not matter.
                              if (object->category != Category::Infantry && !IsVehicleOrShip(object)) {
                                  return true;
                              }
                              return !StandingBlocks(*this, object, q, tally, x, y);
                          })
               ? 1
               : 0;
}

// Concerns airborne objects only; anything else gets 1 at once. The map bounds are not tested, so
// a cell that does not exist also counts as free of aircraft.
int MapGridClass::IsCellFreeOfAircraft(const GameObjectClass* object, int32_t x, int32_t y) const
{
    if (!object || !GameRuleClass::IsAirborne(object)) {
        return 1;
    }
    return ForCellObjects(*this, x, y,
                          [&](const GameObjectClass* q) {
                              return q == object || !(q->category == Category::AirCraft && StandsIn(q, x, y));
                          })
               ? 1
               : 0;
}

// No mover is named, so there is no sharing: a single infantry unit standing in the cell makes it
// not vacant. Units listed but centred elsewhere do not.
int MapGridClass::IsCellVacant(int32_t x, int32_t y) const
{
    if (!IsInside(x, y)) {
        return 0;
    }
    return ForCellObjects(*this, x, y,
                          [&](const GameObjectClass* q) { return !IsStructure(q) && !StandsIn(q, x, y); })
               ? 1
               : 0;
}

int MapGridClass::IsCellClearForBuilding(int32_t x, int32_t y) const
{
    if (!GameRuleClass::IsCellOnMap(x, y) || !IsInside(x, y)) {
        return 0;
    }
    // A unit about to step in from a neighbour would end up under the new building, so it refuses
    // the cell as well.
    if (!ForNeighbourObjects(*this, x, y, [&](const GameObjectClass* q) { return !HeadsFor(q, x, y); })) {
        return 0;
    }
    // Units listed here only because their picture overlaps the cell do not block.
    return ForCellObjects(*this, x, y,
                          [&](const GameObjectClass* q) { return !IsStructure(q) && !StandsIn(q, x, y); })
               ? 1
               : 0;
}

// Answers the lowest unused seat, not the nearest, so with seats 0 and 1 taken it gives 2. Answers
// -1 when the cell is off the map, its flag 0 is not set, a building, vehicle or ship holds it, or
// five infantry units are already counted.
int16_t MapGridClass::FindFreeSeat(int32_t x, int32_t y) const
{
    if (!IsInside(x, y) || !TestCellFlag(x, y, 0)) {
        return -1;
    }
    SeatTally tally;
    auto blocks = [&](const GameObjectClass* q) {
        if (q->category == Category::Infantry) {
            TakeSeat(q, tally, x, y);
            return tally.count > 4;
        }
        return IsVehicleOrShip(q);
    };
    if (!ForNeighbourObjects(*this, x, y,
                             [&](const GameObjectClass* q) { return !(HeadsFor(q, x, y) && blocks(q)); })) {
        return -1;
    }
    const bool ok = ForCellObjects(*this, x, y, [&](const GameObjectClass* q) {
        if (IsStructure(q)) {
            return false;
        }
        return !((StandsIn(q, x, y) || HeadsFor(q, x, y)) && blocks(q));
    });
    if (!ok) {
        return -1;
    }
    for (int16_t i = 0; i < kSeatCount; ++i) {
        if (!tally.used[i]) {
            return i;
        }
    }
    return -1;
}

// ---- Nearness -------------------------------------------------------------------------------

int MapGridClass::IsNearOwnObject(PlayerClass* player, int16_t category, int32_t x, int32_t y,
                                  int32_t r) const
{
    const ObjectKindTableClass* table =
        player && player->kindCatalog ? player->kindCatalog->GetTable(category) : nullptr;
    if (!table || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return 0;
    }
    // Squares are compared in 64 bits, which avoids both a root and an overflow. The bound is
    // strict: with r = 3, an object 2 across and 2 down is near (8 < 9), while one 3 straight
    // across is not (9 < 9).
    const int64_t r2 = static_cast<int64_t>(r) * r;
    ObjectKindTableClass::Position pos = table->GetHeadPosition();
    while (pos) {
        // GetNext also moves pos on, which is what ends the loop.
        const auto* kind = static_cast<const ObjectKindClass*>(table->GetNext(pos));
        for (const GameObjectClass* q : kind->objects) {
            const int64_t dx = x - q->centreX / theCellSize.x;
            const int64_t dy = y - q->centreY / theCellSize.y;
            if (dx * dx + dy * dy < r2) {
                return 1;
            }
        }
    }
    return 0;
}
