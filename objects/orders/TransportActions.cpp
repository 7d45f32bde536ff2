// The carriers (the UnderGroundPorter 722 and the EarthQuaker 725): taking units aboard,
// putting their passengers out one at a time (each cargo record becomes a new object again),
// and the straight trips underground with the digging in and surfacing of the porter.
#include "objects/orders/OrderProcessor.h"

#include "core/Direction.h"
#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/ObjectRef.h"
#include "core/Random.h"
#include "core/Vocabulary.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "kinds/ObjectKind.h"
#include "map/CellSearch.h"
#include "map/FlightPath.h"
#include "map/MapGrid.h"
#include "objects/GameObject.h"
#include "objects/WorldServices.h"
#include "objects/orders/detail/OrderSteps.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "players/PlayerList.h"

using orders::AtStep;
using orders::CellOf;
using orders::Middle;
using orders::ShowLastFrame;
using orders::StartAction;

namespace {

// Steps a carrier through loading, unloading and tunnelling, one handler per phase, each passing
// control on by writing the next action code. Loading runs 162, 166, 168 and unloading 163, 167,
// 168, while step still says which of the two is under way when the doors close. A porter runs 35,
// 171, 169, 172, 36; the other carrier goes straight to 169 and idles on arrival. The handlers
// share counter as the facing to turn to, firedAhead as the mark of a passenger just put out, and
// ticksSinceVolley as the unloading timer. Tunnel targets must be set before the path is planned.
constexpr int16_t kLoadOpening = 162;
constexpr int16_t kUnloadOpening = 163;
// Compared with the step of other units, not the carrier's own: a passenger put out is given this
// one as its pendingStep.
constexpr int16_t kLeavingStep = 164;
constexpr int16_t kBoardWait = 166;
constexpr int16_t kUnloading = 167;
constexpr int16_t kClosing = 168;
constexpr int16_t kBoardingStep = 161;
constexpr int16_t kDigIn = 35;
constexpr int16_t kSurface = 36;
constexpr int16_t kTravel = 169;
constexpr int16_t kTurnUnderground = 171;
constexpr int16_t kTurnToSurface = 172;
constexpr int16_t kPorter = 722;
constexpr int16_t kBigBowl = 724;
constexpr int16_t kDoorSequence = 5;
// The porter digs in facing 21 and comes up facing 9; underground it starts from column 20.
constexpr int16_t kDigInFacing = 21;
constexpr int16_t kSurfaceFacing = 9;
constexpr int16_t kUndergroundColumn = 20;
constexpr int32_t kFacings = 24;
// Animation steps without a passenger put out before the carrier gives up unloading.
constexpr uint16_t kUnloadPatience = 20;
constexpr int16_t kFreeCellRadius = 4;
constexpr int32_t kScatterRadius = 4;
// Behaviour codes of a computer player's unloaded passengers.
constexpr uint8_t kBigBowlBehaviour = 17;
constexpr uint8_t kPassengerBehaviour = 12;

// One turn step of the column toward `wanted` among the facings of sequence 1, shown; 1 when
// the column was already there.
bool TurnToward(GameObjectClass* object, int32_t wanted)
{
    const int16_t column = GameRuleClass::TurnStep(object, object->column, wanted, 1);
    if (column == object->column) {
        return true;
    }
    object->column = column;
    OrderProcessorClass::ChangeAnimation(object, object->sequence, column);
    return false;
}

PointClass TargetCell(const GameObjectClass* object)
{
    // Whole-number division, so any pixel inside a cell gives that cell: with cells 40 wide, a
    // targetX of 130 gives column 3.
    return {object->targetX / theCellSize.x, object->targetY / theCellSize.y};
}

// The sprite-id entry of a unit kind; a unit's place in a cell depends only on its set's hot
// spot, so a bare entry of the kind answers as the table's would.
class UnitEntry {
public:
    UnitEntry(int16_t category, int16_t kind)
    {
        const SpriteIdTableClass* table = theSpriteCatalog ? theSpriteCatalog->spriteIdTable : nullptr;
        entry_ = table ? table->FindEntry(category, kind) : nullptr;
        bare_.category = category;
        bare_.kindId = kind;
    }
    // The reference may point into this object, so it must not outlive the UnitEntry it came from.
    const SpriteIdEntryClass& Get() const { return entry_ ? *entry_ : bare_; }

private:
    const SpriteIdEntryClass* entry_ = nullptr;
    SpriteIdEntryClass bare_;
};

} // namespace

// ---- Loading and unloading ----------------------------------------------------------------

void OrderProcessorClass::TransportTurnStep(GameObjectClass* object)
{
    // AtStep is tested first, so between animation steps the column does not move.
    if (!AtStep(object) || !TurnToward(object, object->counter)) {
        return;
    }
    object->action = object->step == kLoadOpening ? kLoadOpening : kUnloadOpening;
    orders::SwitchSequence(object, kDoorSequence);
}

// The last frame is held once the opening sequence has run through, so the doors stay open while
// units board.
void OrderProcessorClass::TransportLoadOpenStep(GameObjectClass* object)
{
    if (AtStep(object) && object->anim.HasWrapped()) {
        ShowLastFrame(object);
        object->action = kBoardWait;
    }
}

// Walks the links to the units coming aboard and drops the stale ones on the way. One unit still
// in its boarding step ends the walk and keeps the doors open; links behind it are looked at in a
// later call. When the walk reaches the end, an empty list included, the doors start to close.
void OrderProcessorClass::TransportBoardWaitStep(GameObjectClass* object)
{
    ShowLastFrame(object);
    PtrListClass::Position pos = object->links->GetHeadPosition();
    while (pos) {
        // GetNext moves pos on, so the node's own position is saved first; removing it then leaves
        // pos valid on the following node.
        const PtrListClass::Position here = pos;
        auto* link = static_cast<ObjectRefClass*>(object->links->GetNext(pos));
        const GameObjectClass* boarder =
            thePlayerList
                ? thePlayerList->FindObject(link->playerId, link->category, link->kindId, link->objectId)
                : nullptr;
        // A boarder that has since been sent to another carrier links to that one only: it is
        // not coming here, and waiting for it would keep this carrier open for good.
        if (!boarder || GameRuleClass::GetLinkedObject(boarder) != object) {
            // Removing the node frees only the list's place for it; the reference object itself
            // has to be deleted separately.
            object->links->RemoveAtPosition(here);
            delete link;
        } else if (boarder->step == kBoardingStep) {
            return;
        }
    }
    object->action = kClosing;
}

void OrderProcessorClass::TransportUnloadOpenStep(GameObjectClass* object)
{
    if (AtStep(object) && object->anim.HasWrapped()) {
        ShowLastFrame(object);
        object->action = kUnloading;
        // The patience count starts with the doors open, so the time spent opening them is not
        // counted.
        object->ticksSinceVolley = 0;
    }
}

// Puts out at most one passenger per call. It works out the exit, deals with whatever stands
// there, then turns the first cargo record into an object. Giving up leaves the remaining records
// in slots, where TransportCloseStep finds them and tries another place.
void OrderProcessorClass::TransportUnloadStep(GameObjectClass* object)
{
    ShowLastFrame(object);
    // The exit point is the frame's first muzzle offset added to the draw position, so the
    // open-door frame has to be showing before it is read.
    const SpriteFrameClass* frame = GameRuleClass::CurrentFrame(object);
    const PointClass exit{object->drawX + (frame ? frame->muzzle1X : 0),
                          object->drawY + (frame ? frame->muzzle1Y : 0)};
    const PointClass exitCell{exit.x / theCellSize.x, exit.y / theCellSize.y};
    auto close = [object]() {
        object->ticksSinceVolley = 0;
        object->firedAhead = 0;
        object->action = kClosing;
    };
    // A count of 20 still goes on; 21 closes the doors. Returns further down leave the count
    // alone, so waiting for a blocked exit uses up the same patience.
    if (object->ticksSinceVolley > kUnloadPatience) {
        close();
        return;
    }
    if (!theMapGrid) {
        return;
    }
    // A cell that is not free does not by itself stop the unloading. A clear flag 0 or a structure
    // closes the doors, and a unit is asked to move; if only the carrier itself or units already
    // leaving are found, the code goes on to the passenger.
    if (!theMapGrid->IsCellFreeFor(object, exitCell.x, exitCell.y)) {
        if (!theMapGrid->TestCellFlag(exitCell.x, exitCell.y, 0)) {
            close();
            return;
        }
        if (const MapCellClass* cell = theMapGrid->GetCell(exitCell.x, exitCell.y)) {
            for (ObjectBaseClass* item : *cell) {
                auto* other = static_cast<GameObjectClass*>(item);
                if (other == object) {
                    continue;
                }
                if (Category::IsStructure(other->category)) {
                    close();
                    return;
                }
                const bool unit = other->category == Category::Infantry ||
                                  other->category == Category::Vehicle ||
                                  other->category == Category::AirCraft;
                if (unit && other->step != kLeavingStep) {
                    // One unit is sent aside per call, and the exit is tested afresh on the next.
                    SendIdleUnitAside(other, static_cast<int16_t>(exitCell.x),
                                      static_cast<int16_t>(exitCell.y));
                    return;
                }
            }
        }
    }
    // While the mark from the last passenger is set, the next record stays in the cargo, so
    // passengers do not come out on top of each other.
    if (object->firedAhead == 1) {
        return;
    }
    auto* record = static_cast<ObjectRefClass*>(object->slots->GetHead());
    if (!record) {
        object->action = kClosing;
        return;
    }
    // The record leaves the list before it is used and is deleted afterwards even if no object
    // came of it, so a record that cannot be put out does not block those behind it.
    object->slots->RemoveHead();
    PutOutPassenger(object, *record, exit, exitCell);
    delete record;
}

// Builds the new object with a move order to the exit point. The kind is looked up under the
// record's player, while owner and colour come from the carrier. An early return leaves firedAhead
// unset, so the next call can take the next record at once.
void OrderProcessorClass::PutOutPassenger(GameObjectClass* carrier, const ObjectRefClass& record,
                                          PointClass exit, PointClass exitCell)
{
    ObjectKindClass* kind =
        thePlayerList ? thePlayerList->GetKindOfPlayer(record.playerId, record.category, record.kindId)
                      : nullptr;
    PlayerClass* owner = carrier->owner;
    if (!kind || !owner || !theObjectIdCounter) {
        // A record whose player lacks the kind has no object to become: it is dropped.
        return;
    }
    const UnitEntry entry(record.category, record.kindId);
    PointClass at;
    int16_t facing = 0;
    if (record.category == Category::Infantry) {
        // Infantry appears directly in the exit cell, in seat 0, facing one of 8 ways at random: a
        // draw of 13 gives facing 5.
        at = MapGridClass::GetSeatPosition(entry.Get(), exitCell.x, exitCell.y, 0);
        facing = static_cast<int16_t>((theRandom ? theRandom->DrawIndex() : 0) % 8);
    } else {
        // Other units start in the carrier's own cell and drive out, so they already face along
        // the line from its centre to the exit.
        const PointClass cell = CellOf(carrier);
        at = entry.Get().GetPixelPosition(cell.x, cell.y);
        const int32_t facings = record.kindId == kBigBowl ? 8 : kFacings;
        facing = static_cast<int16_t>(
            DirectionClass().GetFacing({carrier->centreX, carrier->centreY}, exit, facings));
    }
    auto* passenger = new GameObjectClass(
        static_cast<uint32_t>(theObjectIdCounter->GetNextId()), record.category, record.kindId, kind,
        Action::Idle, at.x, at.y, static_cast<uint32_t>(owner->localFlag), owner, OrderCode::Move,
        LifeState::Alive, facing, static_cast<int16_t>(exit.x), static_cast<int16_t>(exit.y), owner->colour);
    passenger->pendingStep = kLeavingStep;
    // In a cargo record objectId holds the hit points, not an id; the passenger gets a fresh id
    // from the counter. Links use the same class with a real object id.
    passenger->hitPoints = static_cast<int16_t>(record.objectId);
    kind->AddToCells(passenger);
    kind->AddToList(passenger);
    if (owner->computerFlag) {
        passenger->behaviour = record.kindId == kBigBowl ? kBigBowlBehaviour : kPassengerBehaviour;
    }
    passenger->links->AddTail(NewReferenceTo(carrier));
    // Marks the exit as busy and restarts the patience, which therefore runs per passenger and not
    // for the whole load.
    carrier->firedAhead = 1;
    carrier->ticksSinceVolley = 0;
}

// Ends both loading and unloading once the door animation has run back. Only an unloading with
// cargo left looks for another place; if there is none, the order ends with the cargo still
// aboard.
void OrderProcessorClass::TransportCloseStep(GameObjectClass* object)
{
    if (!AtStep(object) || !object->anim.HasWrappedBack()) {
        return;
    }
    if (object->step == kUnloadOpening && object->slots->GetCount() > 0) {
        // Cargo is left: the carrier moves a little and unloads again.
        object->action = Action::Idle;
        orders::SwitchSequence(object, 0);
        const PointClass cell = CellOf(object);
        const PointClass scatter =
            WorldServices("FindScatterPoint")
                .FindScatterPoint(object->owner, object, cell.x, cell.y, kScatterRadius, kScatterRadius);
        // An x of -1 means no point was found. The carrier's own cell is refused too, since moving
        // there would only repeat the same attempt.
        if (scatter.x != -1 && scatter != cell) {
            object->targetX = static_cast<int16_t>(scatter.x * theCellSize.x);
            object->targetY = static_cast<int16_t>(scatter.y * theCellSize.y);
            object->order = OrderCode::Move;
            // Opens the doors again after the move, which brings the carrier back to this
            // unloading cycle.
            object->pendingStep = kUnloadOpening;
            return;
        }
    }
    object->order = kNoOrder;
    object->step = 0;
    StartAction(object, Action::Idle, 0);
}

// ---- Tunnelling ---------------------------------------------------------------------------

void OrderProcessorClass::PlanTunnelPath(GameObjectClass* object)
{
    // The porter lays a point every 4 pixels, the quaker every 12.
    const int32_t spacing = object->kind == kPorter ? 4 : 12;
    if (theFlightPath) {
        theFlightPath->PlanLine(object, object->centreX, object->centreY, object->targetX, object->targetY,
                                spacing);
    }
    object->pathIndex = 0;
}

void OrderProcessorClass::TunnelStartStep(GameObjectClass* object)
{
    if (!AtStep(object)) {
        return;
    }
    if (object->kind == kPorter) {
        // Returning while the turn goes on means the path is planned once, when digging starts. It
        // begins at the centre of that moment, so the porter must stay put until it travels.
        if (!TurnToward(object, kDigInFacing)) {
            return;
        }
        StartAction(object, kDigIn, kDigIn);
    } else {
        object->action = kTravel;
        object->sequence = 1;
    }
    PlanTunnelPath(object);
}

void OrderProcessorClass::DigInStep(GameObjectClass* object)
{
    if (!AtStep(object) || !object->anim.HasWrapped()) {
        return;
    }
    object->action = kTurnUnderground;
    // The facing to the target is stored for TunnelTurnStep, which turns there from column 20 one
    // step at a time.
    object->counter = static_cast<int16_t>(DirectionClass().GetFacing(
        {object->centreX, object->centreY}, {object->targetX, object->targetY}, kFacings));
    object->column = kUndergroundColumn;
    object->sequence = 1;
    GameRuleClass::SetAnimation(object, 1, kUndergroundColumn);
}

void OrderProcessorClass::TunnelTurnStep(GameObjectClass* object)
{
    if (AtStep(object) && TurnToward(object, object->counter)) {
        object->action = kTravel;
        object->sequence = 1;
    }
}

// Looks for a free cell within 4 of the target and, if one is found, moves the target there and
// plans a new path. On 0 both stay unchanged: TunnelTravelStep then settles on the original
// target, while SurfaceTurnStep waits and tries again.
int OrderProcessorClass::RedirectTunnel(GameObjectClass* object)
{
    const PointClass goal = TargetCell(object);
    const PointClass free = theCellSearch
                                ? theCellSearch->FindFreeCell(object, static_cast<int16_t>(goal.x),
                                                              static_cast<int16_t>(goal.y), kFreeCellRadius)
                                : PointClass{-1, -1};
    // A cell in the destination's own map column counts as the destination itself.
    if (free.x == -1 || free.x == goal.x) {
        return 0;
    }
    // Aims at the middle of the cell, which TargetCell divides back to the same cell.
    object->targetX = Middle(free.x, theCellSize.x);
    object->targetY = Middle(free.y, theCellSize.y);
    PlanTunnelPath(object);
    return 1;
}

// Moves the centre to one path point per step and derives the position from it. On the last point
// it either sets off for another cell or settles in the target cell.
void OrderProcessorClass::TunnelTravelStep(GameObjectClass* object)
{
    if (!AtStep(object) || object->pathPoints == 0 || !object->pathX || !object->pathY) {
        return;
    }
    object->centreX = static_cast<int16_t>(object->pathX[object->pathIndex]);
    object->centreY = static_cast<int16_t>(object->pathY[object->pathIndex]);
    GameRuleClass::SetPositionFromCentre(object);
    if (++object->pathIndex < object->pathPoints) {
        return;
    }
    // The index has just run one past the end: with 30 points it is 30 and goes back to 29. Both
    // ways on from here set it to 0 again.
    object->pathIndex = static_cast<uint16_t>(object->pathPoints - 1);
    const PointClass goal = TargetCell(object);
    // The redirect runs only for an occupied goal, and it changes target and path as a side
    // effect. If it returns 0, the target is unchanged and goal still holds for the settling
    // below.
    if (theMapGrid && !theMapGrid->IsCellFreeForLanding(object, goal.x, goal.y) && RedirectTunnel(object)) {
        if (object->kind == kPorter) {
            // Measured after the redirect, since it needs the new target. The porter takes the new
            // facing at once, without the turn phase.
            const int32_t facings = static_cast<int32_t>(GameRuleClass::DirectionCount(object, 1));
            object->column = static_cast<int16_t>(DirectionClass().GetFacing(
                {object->centreX, object->centreY}, {object->targetX, object->targetY}, facings));
        }
        return;
    }
    // The path ends with the centre on the target pixel, so the unit is now set to its proper
    // place in the cell. The draw position is refreshed after posX and posY because they have
    // changed.
    const PointClass at = UnitEntry(object->category, object->kind).Get().GetPixelPosition(goal.x, goal.y);
    object->posX = static_cast<int16_t>(at.x);
    object->posY = static_cast<int16_t>(at.y);
    GameRuleClass::UpdateDrawPosition(object);
    object->pathIndex = 0;
    if (object->kind == kPorter) {
        object->action = kTurnToSurface;
    } else {
        StartAction(object, Action::Idle, 0);
        object->step = 0;
    }
}

void OrderProcessorClass::SurfaceTurnStep(GameObjectClass* object)
{
    if (!AtStep(object) || !TurnToward(object, kSurfaceFacing)) {
        return;
    }
    const PointClass goal = TargetCell(object);
    // The cell may have been taken during the turn, so it is tested again. If it is occupied and
    // no other is found, the action stays as it is; the column is already 9, so the next call
    // comes straight back to this test.
    if (theMapGrid && theMapGrid->IsCellFreeFor(object, goal.x, goal.y)) {
        StartAction(object, kSurface, kSurface);
        return;
    }
    if (RedirectTunnel(object)) {
        object->column = static_cast<int16_t>(DirectionClass().GetFacing(
            {object->centreX, object->centreY}, {object->targetX, object->targetY}, kFacings));
        object->action = kTravel;
    }
}

void OrderProcessorClass::SurfaceStep(GameObjectClass* object)
{
    if (!AtStep(object) || !object->anim.HasWrapped()) {
        return;
    }
    // Back on the ground the porter returns to sequence 0, keeping the facing it surfaced with so
    // that the picture does not jump.
    object->action = Action::Idle;
    object->column = kSurfaceFacing;
    object->sequence = 0;
    GameRuleClass::SetAnimation(object, 0, kSurfaceFacing);
    object->step = 0;
}
