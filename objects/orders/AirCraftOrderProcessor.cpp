// The aircraft order processor: flight starts by kind, the attacks, the two flight steps,
// and the base processor's take-off, landing and drop-run handlers.
#include "objects/orders/AirCraftOrderProcessor.h"

#include "core/Direction.h"
#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/Random.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "data/UnitRow.h"
#include "kinds/ObjectKind.h"
#include "map/CellSearch.h"
#include "map/FlightPath.h"
#include "map/MapGrid.h"
#include "map/Waypoint.h"
#include "media/SoundManager.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"
#include "objects/orders/detail/OrderSteps.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>
#include <cstdlib>

// Turns aircraft orders into planned flights and then moves each aircraft along its path one point
// per step. A start function picks the end point, has theFlightPath plan the path, and ends in
// StartFlying, which clears the order. From then on MoveStep, TakeOffStep and LandingStep lead to
// FlyStep or HoverFlyStep, which read pathIndex and the head marker in the object's slots to learn
// which segment is being flown. Markers go back to the pool as their segments end. The planners
// need theFlightPath, theCellSearch and a positive theCellSize, so the entry points test these
// first.
AirCraftOrderProcessorClass* theAirCraftOrderProcessor = nullptr;

// Pixel offsets of the four bays, indexed by the aircraft's slotIndex in PadPoint; this row serves
// kind 40, the next one the remaining hovering kind that is not a Cobra.
const PointClass theUfoFighterBayOffsets[4] = {{20, 65}, {37, 9}, {101, 26}, {87, 84}};
const PointClass theUfoBayOffsets[4] = {{21, 67}, {37, 10}, {102, 29}, {87, 85}};

namespace {

using orders::AtStep;
using orders::CellOf;
using orders::Middle;

constexpr int16_t kFalcon = 10;
constexpr int16_t kCobra = 20;
constexpr int16_t kSuperFortress = 30;
constexpr int16_t kUfoFighter = 40;
constexpr int16_t kHover = 50;
constexpr int16_t kFlyingSaucer = 60;
// The two attack values of object->step: 110 goes with a target object, 177 with a bare point.
// FireOnPass, IsHoveringAtAnAttack and the landing segment of HoverFlyStep test for both.
constexpr int16_t kAttackStep = 110;
constexpr int16_t kAttackPointStep = 177;
constexpr int16_t kEarthSoldier = 430;
constexpr int16_t kAlienSoldier = 450;
// Serves as both the sequence and the action of a soldier just dropped.
constexpr int16_t kParachuteLanding = 39;
// DropSoldier counts its drops in slotIndex and refuses once it is 5, so one aircraft drops at
// most five soldiers from a count of 0.
constexpr uint8_t kDropsMost = 5;
// Cells across plus cells down between the aircraft and the target cell: 4 and 2 make 6 and still
// drop, 4 and 3 do not.
constexpr int32_t kDropReach = 6;
constexpr int32_t kPads = 4;
// The Falcon's landing heading by pad, of 24 facings.
constexpr int32_t kFalconPadFacing[kPads] = {14, 8, 2, 20};
constexpr int16_t kHoverSearchEffort = 400;
constexpr int16_t kHoverAttackEffort = 12048;
constexpr int16_t kHoverPointEffort = 1024;
constexpr int16_t kLandingSearchEffort = 4000;
constexpr int16_t kLandingSearchHalfSide = 5;
constexpr int16_t kDropSearchRadius = 4;
// The planner's heading vector of the plans that bring none of their own.
constexpr int32_t kHeadingX = 0;
constexpr int32_t kHeadingY = -20;
// Steps the landed aircraft faces the landing direction on its last point.
constexpr int16_t kLandingHold = 3;

// These kinds move by HoverFlyStep and plan their moves in StartHoverMove. Attacks are divided
// differently: the UfoFighter flies a pass through FlyAttackRun, while the other two look for a
// place to hover.
bool IsHovering(int16_t kind)
{
    return kind == kCobra || kind == kUfoFighter || kind == kHover;
}

// In these steps FlyStep removes the aircraft at the end of its path instead of giving it a Stop
// order.
bool EndsItsRun(const GameObjectClass* object)
{
    return object->step == AirStep::DropRun || object->step == AirStep::LeaveMap ||
           object->step == AirStep::SaucerRun;
}

// The category is tested before the cast because the row is read as a UnitRowClass; another
// category or a missing row gives speed 0.
int32_t SpeedOf(const GameObjectClass* object)
{
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    return row && object->category == Category::AirCraft ? static_cast<const UnitRowClass*>(row)->Speed : 0;
}

PointClass Centre(const GameObjectClass* object)
{
    return {object->centreX, object->centreY};
}

PointClass CellCentre(PointClass cell)
{
    return {Middle(cell.x, theCellSize.x), Middle(cell.y, theCellSize.y)};
}

// Integer division cuts toward zero, so with cells 40 wide both x = 10 and x = -10 give column 0.
// Callers that need a cell on the map clamp the result themselves.
PointClass CellOfPoint(int32_t x, int32_t y)
{
    return {x / theCellSize.x, y / theCellSize.y};
}

bool HasPoint(const GameObjectClass* object, int32_t index)
{
    return object->pathX && object->pathY && index >= 0 && index < object->pathPoints;
}

// An index outside the path gives the object's own centre, so a facing can be asked for at either
// end without a separate test.
PointClass PathPoint(const GameObjectClass* object, int32_t index)
{
    return HasPoint(object, index) ? PointClass{object->pathX[index], object->pathY[index]}
                                   : PointClass{object->centreX, object->centreY};
}

// The head of slots is the segment being flown. In these markers x and y are the first and last
// path index of the segment, not pixels or cells; the destination marks use the same class with
// cells in x and y.
WaypointClass* FirstMarker(const GameObjectClass* object)
{
    return object->slots && object->slots->HasItems() ? static_cast<WaypointClass*>(object->slots->GetHead())
                                                      : nullptr;
}

// The marker leaves the list before it returns to the pool, otherwise the list would still hold a
// marker that the pool can hand out again. Callers must copy what they need from it beforehand.
void GiveBackMarker(GameObjectClass* object, WaypointClass* marker)
{
    object->slots->Detach(marker);
    ReturnPooledWaypoint(marker);
}

// A count of 0, as for a sequence without directions, gives facing 0 and skips the lookup.
int32_t Facing(PointClass from, PointClass to, int32_t count)
{
    return count > 0 ? DirectionClass().GetFacing(from, to, count) : 0;
}

int32_t Directions(const GameObjectClass* object, int32_t sequence)
{
    return static_cast<int32_t>(GameRuleClass::DirectionCount(object, sequence));
}

// The heading of an approach: the back step of the facing toward the point among 8, negated.
PointClass ApproachHeading(const GameObjectClass* object, PointClass to)
{
    const PointClass back = DirectionClass().GetBackStep(Facing(Centre(object), to, 8), 8, 2);
    return {-back.x, -back.y};
}

// The common end of every planned flight.
int StartFlying(GameObjectClass* object)
{
    // HoverLanding counts its hold on the last point in stepCounter, so a new flight has to start
    // it at 0.
    object->stepCounter = 0;
    object->order = kNoOrder;
    // The column is rescaled from the direction count of the old sequence to that of sequence 1,
    // so this has to come before sequence is overwritten; afterwards the old count could no longer
    // be found.
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, 1);
    object->sequence = 1;
    OrderProcessorClass::ChangeAnimation(object, 1, object->column);
    return 1;
}

// A pathIndex of 0 means the aircraft has not moved along a path and must climb first; otherwise
// it is in the air and goes straight to Flying. Callers read it before planning, so that it speaks
// of the previous flight.
int16_t TakeOffAction(const GameObjectClass* object)
{
    return object->pathIndex == 0 ? AirAction::TakingOff : AirAction::Flying;
}

// Where a hovering aircraft puts down on its home; the point itself without a home or with
// a pad outside 0 to 3.
PointClass PadPoint(const GameObjectClass* aircraft, PointClass point)
{
    const GameObjectClass* home = GameRuleClass::GetLinkedObject(aircraft);
    const int32_t pad = aircraft->slotIndex;
    if (!home || pad >= kPads) {
        return point;
    }
    // The Cobra's pad is measured from the home's drawn position and the first muzzle point of the
    // home's frame; a missing frame counts as 0.
    if (aircraft->kind == kCobra) {
        const SpriteFrameClass* frame = home->spriteSet ? home->spriteSet->GetFrame(0, 0, 0) : nullptr;
        return {home->drawX + (frame ? frame->muzzle1X : 0) + thePadOffsets[pad].x,
                home->drawY + (frame ? frame->muzzle1Y : 0) + thePadOffsets[pad].y};
    }
    const SpriteIdTableClass* table = theSpriteCatalog ? theSpriteCatalog->spriteIdTable : nullptr;
    const SpriteIdEntryClass* entry = table ? table->FindEntry(home->category, home->kind) : nullptr;
    const SpriteFrameClass* own = aircraft->spriteSet ? aircraft->spriteSet->GetFrame(0, 0, 0) : nullptr;
    const PointClass bay =
        aircraft->kind == kUfoFighter ? theUfoFighterBayOffsets[pad] : theUfoBayOffsets[pad];
    // The home's sprite offset is taken off and the aircraft's own hot spot added, so that the
    // result is a centre point. With both missing, a UfoFighter on pad 1 of a home at (1000, 500)
    // gets (1037, 509).
    return {home->posX - (entry ? entry->xOffset : 0) + (own ? own->hotSpotX : 0) + bay.x,
            home->posY - (entry ? entry->yOffset : 0) + (own ? own->hotSpotY : 0) + bay.y};
}

// A helicopter in the air at the end of an attack approach: in its attack stance, or
// hovering where its flight ended or on its flight's landing segment, where the stance is
// taken.
bool IsHoveringAtAnAttack(const GameObjectClass* object)
{
    const bool flying = object->action == AirAction::Flying || object->action == AirAction::TakingOff ||
                        object->action == AirAction::Landing;
    const WaypointClass* marker = FirstMarker(object);
    const bool landing = marker && marker->kind == Segment::Landing;
    // A pathIndex of 0 is ruled out because the aircraft has then not left its start. While flying
    // it must be on the landing segment or the last point, for example index 39 of 40 points.
    return object->pathIndex != 0 && (object->step == kAttackStep || object->step == kAttackPointStep) &&
           (!flying || landing || object->pathIndex >= object->pathPoints - 1);
}

// The attack runs of the fixed-wing transports (30, 60: an approach) and the UfoFighter (40:
// out, a loop and a pass back) toward the target point; nothing for the other kinds.
void FlyAttackRun(GameObjectClass* object)
{
    const PointClass point{object->targetX, object->targetY};
    if (object->kind == kSuperFortress || object->kind == kFlyingSaucer) {
        const PointClass heading = ApproachHeading(object, point);
        theFlightPath->PlanApproach(object, object->centreX, object->centreY, object->targetX,
                                    object->targetY, SpeedOf(object), heading.x, heading.y);
    } else if (object->kind == kUfoFighter) {
        theFlightPath->PlanAttackRun(object, object->centreX, object->centreY, object->targetX,
                                     object->targetY, SpeedOf(object), kHeadingX, kHeadingY);
    } else {
        // Nothing has been planned for this kind, so its action, order and path stay as they are.
        return;
    }
    object->action = AirAction::Flying;
    StartFlying(object);
}

} // namespace

// Takes cell coordinates, not pixels. The mark comes from the waypoint pool and is held in
// destinationMarks, apart from the segment markers in the object's slots.
void AirCraftOrderProcessorClass::AddDestinationMark(int32_t x, int32_t y)
{
    destinationMarks.AddTail(TakePooledWaypoint(x, y, kWaypointDestination));
}

void AirCraftOrderProcessorClass::Update(GameObjectClass* object)
{
    OrderProcessorClass::Update(object);
}

int AirCraftOrderProcessorClass::CanInterrupt(GameObjectClass* object)
{
    return CanInterruptAction(object);
}

// On the ground the aircraft gets a Stop order at its own centre. In the air the order alone is
// cleared, and the path and action are left, so it can go on along the flight it already has.
void AirCraftOrderProcessorClass::NoDestination(GameObjectClass* object)
{
    if (object->pathIndex == 0) {
        GiveOrder(object, OrderCode::Stop, object->centreX, object->centreY, nullptr);
    } else {
        object->order = kNoOrder;
    }
}

// ---- Flight starts ----------------------------------------------------------------------------

int AirCraftOrderProcessorClass::StartMove(GameObjectClass* object, int16_t x, int16_t y)
{
    // Returns 0 with the order still in place, unlike the failed cell search below, which clears
    // it.
    if (!theFlightPath || !theCellSearch || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return 0;
    }
    const int16_t k = object->kind;
    if (k == kFalcon) {
        // The Falcon flies to the exact point given, without a cell search or a destination mark,
        // and its heading comes from its pad. Pad 1 has facing 8 of 24, a third of a turn from
        // facing 0; a slot past the last pad uses facing 0.
        const int32_t facing = object->slotIndex < kPads ? kFalconPadFacing[object->slotIndex] : 0;
        const PointClass back = DirectionClass().GetBackStep(facing, 24, 10);
        theFlightPath->PlanLanding(object, object->centreX, object->centreY, x, y, SpeedOf(object), -back.x,
                                   -back.y);
        object->action = AirAction::Flying;
        return StartFlying(object);
    }
    if (IsHovering(k)) {
        return StartHoverMove(object, x, y);
    }
    const PointClass target{x, y};
    // The heading is taken toward the ordered point, not toward the cell found below, which may
    // lie some cells to the side.
    const PointClass heading = ApproachHeading(object, target);
    const PointClass start = CellOfPoint(x, y);
    const PointClass cell = theCellSearch->FindUnreservedCell(
        object, static_cast<int16_t>(start.x), static_cast<int16_t>(start.y), kLandingSearchEffort,
        static_cast<int16_t>(Facing(Centre(object), target, 8)), kLandingSearchHalfSide);
    // No landing cell was found: the order is dropped and the old path kept, and 0 tells the
    // caller that no new flight began.
    if (cell.x == -1) {
        object->order = kNoOrder;
        return 0;
    }
    object->goalCellX = static_cast<int16_t>(cell.x);
    object->goalCellY = static_cast<int16_t>(cell.y);
    const PointClass to = CellCentre(cell);
    theFlightPath->PlanLanding(object, object->centreX, object->centreY, static_cast<int16_t>(to.x),
                               static_cast<int16_t>(to.y), SpeedOf(object), heading.x, heading.y);
    AddDestinationMark(cell.x, cell.y);
    object->action = AirAction::Flying;
    return StartFlying(object);
}

// Relies on the checks made by StartMove. The end point is a pad if the ordered cell belongs to an
// own airfield, otherwise the centre of a free cell; the flight is planned once that point is
// settled.
int AirCraftOrderProcessorClass::StartHoverMove(GameObjectClass* object, int16_t x, int16_t y)
{
    const PointClass point{x, y};
    const PointClass cell = CellOfPoint(x, y);
    // Taken before PlanFlight, while pathIndex still belongs to the earlier flight.
    const int16_t action = TakeOffAction(object);
    PointClass to = point;
    if (GameRuleClass::IsOwnAirfieldCell(object, cell.x, cell.y)) {
        to = PadPoint(object, point);
    } else {
        const int16_t facing = static_cast<int16_t>(Facing(Centre(object), point, 8));
        PointClass free = theCellSearch->FloodFreeCellUnreserved(
            object, static_cast<int16_t>(cell.x), static_cast<int16_t>(cell.y), kHoverSearchEffort, facing);
        if (free.x == -1 && IsHoveringAtAnAttack(object)) {
            // An attack place may lie off the map or over cells where no helicopter lands,
            // and so may the point it returns to after its volley; the search around such a
            // point finds nothing, the move is tried again every tick and the helicopter
            // would hover there for good. It looks for its landing cell as the fixed-wing
            // aircraft do, around the point's cell on the map.
            const PointClass near = GameRuleClass::ClampCell(cell);
            free = theCellSearch->FindUnreservedCell(object, static_cast<int16_t>(near.x),
                                                     static_cast<int16_t>(near.y), kLandingSearchEffort,
                                                     facing, kLandingSearchHalfSide);
        }
        if (free.x == -1) {
            NoDestination(object);
            return 0;
        }
        to = CellCentre(free);
    }
    // Worked out from the final point rather than the ordered one, since a pad or a free cell can
    // lie in a different cell.
    object->goalCellX = static_cast<int16_t>(to.x / theCellSize.x);
    object->goalCellY = static_cast<int16_t>(to.y / theCellSize.y);
    // Keeps the drawn height at the start of the flight. It is stored now because the flight steps
    // update the draw position; HoverFlyStep and HoverLanding later put the path index of the
    // climb's end or the descent's start in seatX.
    object->seatY = object->drawY;
    theFlightPath->PlanFlight(object, object->centreX, object->centreY, static_cast<int16_t>(to.x),
                              static_cast<int16_t>(to.y), SpeedOf(object), kHeadingX, kHeadingY);
    AddDestinationMark(object->goalCellX, object->goalCellY);
    object->action = action;
    return StartFlying(object);
}

int AirCraftOrderProcessorClass::StartHoverAttack(GameObjectClass* object, PointClass cell, int16_t facing,
                                                  int16_t effort, bool goalAtFound)
{
    // The place sought lies two cell widths inside weapon range. With a range of 400 pixels and
    // cells 40 wide, d is 320 and the search is given 8 cells.
    const int32_t d = GameRuleClass::GetWeaponRange(object) - 2 * theCellSize.x;
    const PointClass found =
        theCellSearch->FloodCellBeyond(object, static_cast<int16_t>(cell.x), static_cast<int16_t>(cell.y),
                                       effort, facing, static_cast<int16_t>(d / theCellSize.x));
    if (found.x == -1) {
        NoDestination(object);
        return 0;
    }
    const int16_t action = TakeOffAction(object);
    object->seatY = object->drawY;
    // For an attack on an object, targetX and targetY are replaced by the aircraft's present
    // centre, which keeps the point it set out from, and the goal cell becomes the hovering place.
    // This happens after a place is found, so a failed search leaves the aim intact. For a point
    // attack the point is the aim itself and must stay.
    if (goalAtFound) {
        object->targetX = object->centreX;
        object->targetY = object->centreY;
        object->goalCellX = static_cast<int16_t>(found.x);
        object->goalCellY = static_cast<int16_t>(found.y);
    }
    const PointClass to = CellCentre(found);
    theFlightPath->PlanFlight(object, object->centreX, object->centreY, static_cast<int16_t>(to.x),
                              static_cast<int16_t>(to.y), SpeedOf(object), kHeadingX, kHeadingY);
    AddDestinationMark(found.x, found.y);
    object->action = action;
    return StartFlying(object);
}

void AirCraftOrderProcessorClass::AttackStep(GameObjectClass* object)
{
    const GameObjectClass* target = orders::FindFireTarget(object);
    // The target no longer exists, so the order is cleared and no path is planned.
    if (!target) {
        object->order = kNoOrder;
        return;
    }
    if (!theFlightPath || !theCellSearch || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    // The attack is aimed at the target point's cell: the helicopters look for their place
    // around it, and the passes fire while it is within range. Left as it was, the goal cell
    // is where the aircraft last landed.
    const PointClass aim = CellOfPoint(object->targetX, object->targetY);
    object->goalCellX = static_cast<int16_t>(aim.x);
    object->goalCellY = static_cast<int16_t>(aim.y);
    switch (object->kind) {
    case kFalcon:
        // The Falcon attacks on an ordinary flight to the target point; the shots come from
        // FireOnPass on the way, because its step is an attack step.
        StartMove(object, object->targetX, object->targetY);
        return;
    case kCobra:
    case kHover:
        // The search starts in the direction of the target among 8. The target can still be found
        // after targetX and targetY are overwritten, since it is looked up apart from them.
        StartHoverAttack(object, {object->goalCellX, object->goalCellY},
                         static_cast<int16_t>(GameRuleClass::GetFacingTo(object, target, 8)),
                         kHoverAttackEffort, true);
        return;
    default:
        FlyAttackRun(object);
        return;
    }
}

void AirCraftOrderProcessorClass::AttackPointStep(GameObjectClass* object)
{
    if (!theFlightPath || !theCellSearch || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    switch (object->kind) {
    case kFalcon:
        StartMove(object, object->targetX, object->targetY);
        return;
    case kCobra:
    case kHover: {
        // With no target object to face, the search direction is drawn from 8; without a random
        // source it is 0.
        const int16_t facing = static_cast<int16_t>(theRandom ? theRandom->DrawIndex() % 8 : 0);
        // The goal cell stays the point's: the aircraft hovers elsewhere, the mark is on the
        // cell it hovers over.
        StartHoverAttack(object, CellOfPoint(object->targetX, object->targetY), facing, kHoverPointEffort,
                         false);
        return;
    }
    default:
        FlyAttackRun(object);
        return;
    }
}

// ---- The runs of the base processor ---------------------------------------------------------

namespace {

// The drop and saucer runs: an approach to two cells north of a free cell near the point
// (the point's cell and that target held on the map).
void StartRun(GameObjectClass* object)
{
    if (!theFlightPath || !theCellSearch || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    // Clamping first gives the search a cell on the map even when the ordered point lies outside
    // it.
    PointClass cell = GameRuleClass::ClampCell(CellOfPoint(object->targetX, object->targetY));
    const PointClass free = theCellSearch->FindFreeCell(object, static_cast<int16_t>(cell.x),
                                                        static_cast<int16_t>(cell.y), kDropSearchRadius);
    // Without a free cell nearby the run still goes ahead, to the point's own cell.
    if (free.x != -1) {
        cell = free;
    }
    const PointClass target = GameRuleClass::ClampCell({cell.x, cell.y - 2});
    // From here targetX and targetY hold a cell, no longer pixels, and FlyStep compares them with
    // the aircraft's cell. With 40-pixel cells the point (820, 610) is cell (20, 15), and if that
    // is free the target is (20, 13). Starting the run again on these values would read the cell
    // as pixels.
    object->targetX = static_cast<int16_t>(target.x);
    object->targetY = static_cast<int16_t>(target.y);
    const PointClass approach = CellCentre(target);
    const PointClass heading = ApproachHeading(object, approach);
    theFlightPath->PlanApproach(object, object->centreX, object->centreY, static_cast<int16_t>(approach.x),
                                static_cast<int16_t>(approach.y), SpeedOf(object), heading.x, heading.y);
    object->action = AirAction::Flying;
    StartFlying(object);
}

} // namespace

// Plans the same flight as StartSaucerRun; the runs differ in object->step, by which FlyStep
// either drops soldiers or holds over the target.
void OrderProcessorClass::StartDropRun(GameObjectClass* object)
{
    StartRun(object);
}

void OrderProcessorClass::StartSaucerRun(GameObjectClass* object)
{
    StartRun(object);
}

// In this processor the hovering kinds alone are put into the take-off and landing actions, so no
// test of the kind is needed before HoverFlyStep.
void OrderProcessorClass::TakeOffStep(GameObjectClass* object)
{
    if (AtStep(object) && theAirCraftOrderProcessor) {
        theAirCraftOrderProcessor->HoverFlyStep(object);
    }
}

void OrderProcessorClass::LandingStep(GameObjectClass* object)
{
    if (AtStep(object) && theAirCraftOrderProcessor) {
        theAirCraftOrderProcessor->HoverFlyStep(object);
    }
}

// ---- Flying ---------------------------------------------------------------------------------

void AirCraftOrderProcessorClass::MoveStep(GameObjectClass* object)
{
    // AtStep sets the pace: a call it turns away leaves position, facing and pathIndex alone.
    if (!AtStep(object)) {
        return;
    }
    if (IsHovering(object->kind)) {
        HoverFlyStep(object);
    } else {
        FlyStep(object);
    }
}

// Tries to drop one soldier per call, so a run spreads its soldiers along the path. Every test
// comes before slotIndex is raised, and a failed drop does not use up one of the five.
void AirCraftOrderProcessorClass::DropSoldier(GameObjectClass* object, PointClass cell)
{
    const int16_t kind = object->kind == kSuperFortress ? kEarthSoldier : kAlienSoldier;
    PlayerClass* owner = object->owner;
    // Makes up for the two cells north at which StartRun aims: an aircraft over target (20, 13)
    // drops into cell (20, 15).
    const PointClass seatCell{cell.x, cell.y + 2};
    const int16_t seat = theMapGrid ? theMapGrid->FindFreeSeat(seatCell.x, seatCell.y) : -1;
    if (seat < 0 || object->slotIndex + 1 >= kDropsMost + 1 || !owner || !thePlayerList ||
        !theObjectIdCounter) {
        return;
    }
    // Without the soldier kind or its sprite-id entry nothing is dropped.
    ObjectKindClass* kindObject = thePlayerList->GetKindOfPlayer(owner->networkId, Category::Infantry, kind);
    const SpriteIdTableClass* table = theSpriteCatalog ? theSpriteCatalog->spriteIdTable : nullptr;
    const SpriteIdEntryClass* entry = table ? table->FindEntry(Category::Infantry, kind) : nullptr;
    if (!kindObject || !entry) {
        return;
    }
    ++object->slotIndex;
    const PointClass at = MapGridClass::GetSeatPosition(*entry, seatCell.x, seatCell.y, seat);
    auto* soldier = new GameObjectClass(
        static_cast<uint32_t>(theObjectIdCounter->GetNextId()), Category::Infantry, kind, kindObject, 0, at.x,
        at.y, static_cast<uint32_t>(owner->localFlag), owner, kNoOrder, LifeState::Alive, 0, owner->colour);
    // The sequence and column are set before the animation and draw position are worked out.
    soldier->sequence = kParachuteLanding;
    soldier->column = 0;
    ResetAnimation(soldier, kParachuteLanding);
    GameRuleClass::UpdateDrawPosition(soldier);
    soldier->action = kParachuteLanding;
    // The seat point starts as the centre of the seat chosen on the ground, where the soldier is
    // to land.
    soldier->seatX = soldier->centreX;
    soldier->seatY = soldier->centreY;
    // The soldier has to enter both the map cells and the kind's list: the first lets searches by
    // cell meet it, the second makes it one of the player's objects.
    kindObject->AddToCells(soldier);
    kindObject->AddToList(soldier);
    if (owner->computerFlag) {
        soldier->behaviour = 12;
    }
}

void AirCraftOrderProcessorClass::FireOnPass(GameObjectClass* object, bool sound)
{
    const WaypointClass* marker = FirstMarker(object);
    const int16_t segment = marker ? marker->kind : 0;
    // Shots need an attack step, a segment other than take-off, curve or landing, a goal cell in
    // range and a loaded weapon. bestDistance serves here as a path index: with 30, index 29 can
    // still fire and 30 cannot.
    if ((object->step != kAttackStep && object->step != kAttackPointStep) || segment == Segment::TakeOff ||
        segment == Segment::Curve || segment == Segment::Landing ||
        object->pathIndex >= object->bestDistance || !GameRuleClass::IsGoalCellInRange(object) ||
        !GameRuleClass::IsReloaded(object)) {
        return;
    }
    if (sound && theSoundManager && GameRuleClass::IsOnScreen(object, theFocusMapView)) {
        theSoundManager->Play("JetShoot.wav", 1);
    }
    GameRuleClass::FireAtTarget(object);
    ++object->volleyShots;
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    // One shot leaves per call, and the count carries over between calls. With Ammo 4 the fourth
    // shot ends the volley and restarts the ticks since it; with Ammo 0 or no row each shot does
    // so.
    if (object->volleyShots >= (row ? row->Ammo : 0)) {
        object->ticksSinceVolley = 0;
        object->volleyShots = 0;
    }
}

void AirCraftOrderProcessorClass::FaceAlongSegment(GameObjectClass* object)
{
    const int32_t index = object->pathIndex;
    WaypointClass* marker = FirstMarker(object);
    // Past the last but one point there is no next point to face, so the column stays as it was.
    if (!marker || index > object->pathPoints - 2) {
        return;
    }
    object->blockMode = marker->kind;
    const int32_t count = Directions(object, object->sequence);
    const PointClass previous = PathPoint(object, index > 0 ? index - 1 : index);
    const PointClass next = PathPoint(object, index + 1);
    // The animation is changed only when the column differs, which leaves a steady heading
    // undisturbed.
    auto face = [&](PointClass from, PointClass to) {
        const int16_t column = static_cast<int16_t>(Facing(from, to, count));
        if (column != object->column) {
            object->column = column;
            ChangeAnimation(object, object->sequence, column);
        }
    };
    // On a curve the heading is taken anew at each point, from the point before to the point
    // after. Other segments are faced once from end to end: with x = 10 and y = 30 the column is
    // set at index 10, kept from 11 to 29, and follows the neighbouring points at 30.
    if (marker->kind == Segment::Curve) {
        face(previous, next);
    } else if (index == marker->x) {
        face(PathPoint(object, marker->x), PathPoint(object, marker->y));
    } else if (index < marker->x || index >= marker->y) {
        face(previous, next);
    }
    // The segment is finished, so the next step finds the following marker at the head of the
    // list.
    if (index == marker->y) {
        GiveBackMarker(object, marker);
    }
}

void AirCraftOrderProcessorClass::FlyStep(GameObjectClass* object)
{
    if (!HasPoint(object, object->pathIndex)) {
        return;
    }
    const PointClass here = PathPoint(object, object->pathIndex);
    object->centreX = static_cast<int16_t>(here.x);
    object->centreY = static_cast<int16_t>(here.y);
    GameRuleClass::SetPositionFromCentre(object);
    // Without a marker the aircraft is placed on its point but pathIndex does not advance.
    if (!FirstMarker(object) || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    const PointClass cell = CellOf(object);
    // Holds the saucer over its target while a monument is near: the step back here is undone by
    // the advance below, so index 57 becomes 56 and then 57 again.
    if (object->kind == kFlyingSaucer && object->step == AirStep::SaucerRun && cell.x == object->targetX &&
        cell.y == object->targetY && GameRuleClass::IsMonumentNear(object)) {
        --object->pathIndex;
    }
    if (object->step == AirStep::DropRun &&
        std::abs(cell.x - object->targetX) + std::abs(cell.y - object->targetY) <= kDropReach) {
        DropSoldier(object, cell);
    }
    FireOnPass(object, object->kind == kFalcon);
    FaceAlongSegment(object);
    GameRuleClass::UpdateDrawPosition(object);
    ++object->pathIndex;
    const int32_t last = object->pathPoints - 1;
    const int16_t k = object->kind;
    // The next point is the last one. A run ends here with the aircraft's removal; other kinds
    // than the Falcon check the landing cell once more, since it may have been taken during the
    // flight, and plan a new flight to a cell near it.
    if (object->pathIndex == last) {
        if (EndsItsRun(object)) {
            object->lifeState = LifeState::Dying;
            object->action = kActionRemove;
        } else if (k != kFalcon) {
            const PointClass end = PathPoint(object, last);
            const PointClass endCell = CellOfPoint(end.x, end.y);
            if (theMapGrid && !theMapGrid->IsCellFreeForLanding(object, endCell.x, endCell.y)) {
                StartMove(object, static_cast<int16_t>(end.x), static_cast<int16_t>(end.y));
            }
        }
    }
    if (object->pathIndex > last) {
        // Steps back onto the last point so that pathIndex stays valid. The removal is repeated
        // for a path of one point, where the index goes from 0 to 1 and the test for the last
        // point above does not match.
        --object->pathIndex;
        if (EndsItsRun(object)) {
            object->lifeState = LifeState::Dying;
            object->action = kActionRemove;
        } else {
            GiveOrder(object, OrderCode::Stop, 0, 0, nullptr);
        }
    }
}

// ---- Hovering -------------------------------------------------------------------------------

void AirCraftOrderProcessorClass::HoverFlyStep(GameObjectClass* object)
{
    if (!HasPoint(object, object->pathIndex)) {
        return;
    }
    const PointClass here = PathPoint(object, object->pathIndex);
    object->centreX = static_cast<int16_t>(here.x);
    object->centreY = static_cast<int16_t>(here.y);
    GameRuleClass::SetPositionFromCentre(object);
    WaypointClass* marker = FirstMarker(object);
    // Relies on the segment values running from TakeOff to Landing; any other marker leaves the
    // aircraft on its point.
    if (!marker || marker->kind < Segment::TakeOff || marker->kind > Segment::Landing) {
        return;
    }
    const int32_t index = object->pathIndex;
    const int32_t count = Directions(object, object->sequence);
    const PointClass previous = PathPoint(object, index > 0 ? index - 1 : index);
    // On the last point the next point is the point itself, so the travel direction becomes that
    // from the previous point.
    const PointClass next = PathPoint(object, index + 1 < object->pathPoints ? index + 1 : index);
    const int16_t travel = static_cast<int16_t>(Facing(previous, next, count));
    auto turnToward = [&](int32_t wanted) {
        object->column = GameRuleClass::TurnStep(object, object->column, wanted, object->sequence);
    };
    bool advanced = false;
    switch (marker->kind) {
    case Segment::TakeOff:
        // Records the path index at which the climb ends.
        object->seatX = static_cast<int16_t>(marker->y);
        // At the top of the climb the aircraft waits, turning one step at a time, until it faces
        // its travel direction. Only then does it give the marker back and change to Flying; below
        // the top it turns and climbs together.
        if (index >= marker->y) {
            if (object->column == travel) {
                GiveBackMarker(object, marker);
                ++object->pathIndex;
                object->action = AirAction::Flying;
                advanced = true;
            } else {
                turnToward(travel);
            }
        } else {
            turnToward(travel);
            ++object->pathIndex;
            advanced = true;
        }
        ChangeAnimation(object, object->sequence, object->column);
        GameRuleClass::UpdateDrawPosition(object);
        break;
    case Segment::Curve:
        // The finished curve hands over to the next marker, but this step is still flown as part
        // of the curve. If no marker follows, pathIndex stays where it is.
        if (index >= marker->y) {
            GiveBackMarker(object, marker);
            if (!FirstMarker(object)) {
                return;
            }
        }
        // The column jumps straight to the travel direction, without TurnStep, so the aircraft
        // keeps to the line of the curve.
        object->column = travel;
        ChangeAnimation(object, object->sequence, object->column);
        ++object->pathIndex;
        advanced = true;
        break;
    case Segment::Straight: {
        if (object->kind == kUfoFighter) {
            FireOnPass(object, false);
        }
        // Both indices are copied because the marker may go back to the pool before they are used
        // below.
        const int32_t first = marker->x;
        const int32_t last = marker->y;
        if (index >= last) {
            GiveBackMarker(object, marker);
            if (!FirstMarker(object)) {
                return;
            }
        }
        if (index == first) {
            const int16_t column =
                static_cast<int16_t>(Facing(PathPoint(object, first), PathPoint(object, last), count));
            if (column != object->column) {
                object->column = column;
                ChangeAnimation(object, object->sequence, column);
            }
        }
        ++object->pathIndex;
        advanced = true;
        break;
    }
    case Segment::Landing:
        // An aircraft on a drop run or leaving the map does not come down: it is removed as soon
        // as its landing segment begins.
        if (object->step == AirStep::DropRun || object->step == AirStep::LeaveMap) {
            object->lifeState = LifeState::Dying;
            object->action = kActionRemove;
            return;
        }
        // On an attack these two kinds stay in the air at the end of the flight and take their
        // stance. The UfoFighter is not among them: its pass ends in a real landing.
        if ((object->kind == kCobra || object->kind == kHover) &&
            (object->step == kAttackStep || object->step == kAttackPointStep)) {
            TakeAttackStance(object);
            return;
        }
        advanced = HoverLanding(object, marker) != 0;
        break;
    default:
        return;
    }
    // Keeps pathIndex on the path: with 40 points an index of 40 becomes 39. HoverLanding returns
    // 0 after planning a new flight, so the index of a fresh path is not touched here.
    if (advanced && object->pathIndex >= object->pathPoints) {
        object->pathIndex = static_cast<uint16_t>(object->pathPoints > 0 ? object->pathPoints - 1 : 0);
    }
}

// Returns 1 when it has moved one point further down, and 0 when it waits, turns in place,
// finishes or starts another flight.
int AirCraftOrderProcessorClass::HoverLanding(GameObjectClass* object, WaypointClass* marker)
{
    const int32_t index = object->pathIndex;
    const int32_t first = marker->x;
    const int32_t last = marker->y;
    object->seatX = static_cast<int16_t>(first);
    const int32_t d0 = Directions(object, 0);
    const int32_t count = Directions(object, object->sequence);
    // The landing direction is the diagonal right and down, found among the directions of sequence
    // 0 and scaled to those of the current sequence. With 8 and 24 directions the factor is 3, so
    // facing 3 would be column 9.
    const int32_t landing = d0 > 0 ? Facing({0, 0}, {10, 10}, d0) * (count / d0) : 0;
    const PointClass end = PathPoint(object, object->pathPoints - 1);
    const PointClass endCell = CellOfPoint(end.x, end.y);
    // Asked at every step but acted on at the first and last index; without a map grid the cell
    // counts as taken.
    const bool endFree = theMapGrid && theMapGrid->IsCellFreeForLanding(object, endCell.x, endCell.y);
    auto turn = [&]() {
        object->column = GameRuleClass::TurnStep(object, object->column, landing, object->sequence);
        ChangeAnimation(object, object->sequence, object->column);
        GameRuleClass::UpdateDrawPosition(object);
    };
    // Before the descent the end cell must be free and the aircraft must face the landing
    // direction. Until it does, it turns in place and pathIndex stands still.
    if (index == first) {
        if (!endFree) {
            StartMove(object, static_cast<int16_t>(end.x), static_cast<int16_t>(end.y));
            return 0;
        }
        if (object->column != landing) {
            turn();
            return 0;
        }
    }
    if (index >= last) {
        if (!endFree) {
            // The index is cleared before StartMove so that TakeOffAction sees an aircraft on the
            // ground and the new flight begins with a climb. The same refusal at the start of the
            // descent leaves the index alone, and that flight goes on in the air.
            object->pathIndex = 0;
            object->action = AirAction::Flying;
            StartMove(object, static_cast<int16_t>(end.x), static_cast<int16_t>(end.y));
            return 0;
        }
        if (object->column == landing) {
            // The first three steps in the landing direction pass without effect; the fourth gives
            // the marker back and stops the aircraft.
            if (++object->stepCounter > kLandingHold) {
                GiveBackMarker(object, marker);
                object->action = Action::Idle;
                GiveOrder(object, OrderCode::Stop, 0, 0, nullptr);
            }
        } else {
            object->column = GameRuleClass::TurnStep(object, object->column, landing, object->sequence);
        }
        ChangeAnimation(object, object->sequence, object->column);
        GameRuleClass::UpdateDrawPosition(object);
        return 0;
    }
    // Zeroed all the way down, so that the hold on the last point starts from 0.
    object->stepCounter = 0;
    object->action = AirAction::Landing;
    turn();
    ++object->pathIndex;
    return 1;
}
