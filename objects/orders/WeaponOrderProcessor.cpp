// The projectile order processor: flight plans, flight steps, firing tails and flight ends.
#include "objects/orders/WeaponOrderProcessor.h"

#include "core/Direction.h"
#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/ObjectRef.h"
#include "core/Vocabulary.h"
#include "data/SpriteSet.h"
#include "data/WeaponTable.h"
#include "kinds/ObjectKind.h"
#include "map/FlightPath.h"
#include "map/MapGrid.h"
#include "map/Waypoint.h"
#include "objects/Effect.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"
#include "objects/rules/GameRule.h"
#include "players/PlayerList.h"

#include <algorithm>

// Flies projectiles along a path of points that is planned before they move. StartMove stores the
// destination and lets theFlightPath plan the models that have a plan; from then on Update steps
// the animation and MoveStep picks one flight step, by kind first and by the weapon row's model
// second. The steps that walk a path share pathIndex: PlaceOnPath reads the point at it, facing
// and firing tail work from the same index, and AdvanceToEnd moves it on last. The action field
// carries the flight's state: Moving keeps the steps coming, kActionRemove stops them.
WeaponOrderProcessorClass* theWeaponOrderProcessor = nullptr;

namespace {

constexpr int16_t kGuidedMissile = 760;
constexpr int16_t kBeam = 890;
constexpr int16_t kLightning = 1030;
constexpr int16_t kAlienMine = 855;
constexpr int16_t kTornado = 1020;
constexpr int16_t kHailStorm = 1010;
constexpr int16_t kDoubleStreak = 880;
constexpr int16_t kStreak = 840;
constexpr int16_t kTorpedoMissile = 915;
// The launch offset of a guided flight, in pixels along the launch facing.
constexpr int32_t kLaunchOffset = 2;
// The spacing growth of an accelerating line, per point.
constexpr int32_t kAcceleration = 2;
constexpr int16_t kFlightSequence = 1;

const WeaponRowClass* RowOf(const GameObjectClass* object)
{
    // The cast yields null both for a missing row and for a row of another type, so callers test
    // the result before they use it.
    return dynamic_cast<const WeaponRowClass*>(GameRuleClass::GetKindRow(object));
}

// Gives 0 without a row. No FlightModel constant has that value, so MoveStep falls through to
// NoFlightStep.
int16_t ModelOf(const GameObjectClass* object)
{
    const WeaponRowClass* row = RowOf(object);
    return row ? row->Projectile : 0;
}

PointClass PathPoint(const GameObjectClass* object, int32_t index)
{
    return {object->pathX[index], object->pathY[index]};
}

// Compares pixels with pixels: for projectiles the goal fields hold a point, although other order
// code reads them as a cell.
bool AtDestination(const GameObjectClass* object)
{
    return object->centreX == object->goalCellX && object->centreY == object->goalCellY;
}

// Ties movement to the animation: a projectile advances when its frame changes, not on each tick,
// so the length of a frame sets the pace of the flight.
bool AtStepStart(const GameObjectClass* object)
{
    return object->anim.IsStepStart() != 0;
}

// pathIndex + 1; 1 when that reaches the end of the path, pathIndex then on the last point.
bool AdvanceToEnd(GameObjectClass* object)
{
    // With 5 points, a call at index 3 moves to 4 and returns false. The next call reaches 5, puts
    // the index back to 4 and returns true, in the same step that placed the projectile on the
    // last point.
    ++object->pathIndex;
    if (object->pathIndex < object->pathPoints) {
        return false;
    }
    // An empty path gives 0, because 0 - 1 would wrap to 65535 in the unsigned index.
    object->pathIndex = static_cast<uint16_t>(object->pathPoints > 0 ? object->pathPoints - 1 : 0);
    return true;
}

// The sequence becomes 1 with the column rescaled to it.
void EnterFlightSequence(GameObjectClass* object)
{
    // The column is rescaled before the sequence changes, since the old sequence is needed to know
    // which directions the old column counted in.
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, kFlightSequence);
    object->sequence = kFlightSequence;
}

void FaceAlong(GameObjectClass* object, PointClass from, PointClass to)
{
    const auto count = static_cast<int32_t>(GameRuleClass::DirectionCount(object, object->sequence));
    // A sequence without directions has no facing to choose, so column and animation stay as they
    // are.
    if (count <= 0) {
        return;
    }
    object->column = static_cast<int16_t>(DirectionClass().GetFacing(from, to, count));
    OrderProcessorClass::ChangeAnimation(object, object->sequence, object->column);
}

// For the ends that want the sound without the HitTarget call that EndFlight adds.
void PlayImpactSound(GameObjectClass* object)
{
    if (object->kindObject) {
        object->kindObject->PlayExplosionSound(object);
    }
}

// The silent end: neither sound nor impact is asked of the kind object.
void Vanish(GameObjectClass* object)
{
    object->action = kActionRemove;
}

} // namespace

// ---- The per-tick step -----------------------------------------------------------------------

void WeaponOrderProcessorClass::Update(GameObjectClass* object)
{
    object->blocker = nullptr;
    // Stepped before the flight step, because AtStepStart asks about the result of this very step.
    object->anim.Step();
    // A move order waits until the current action may be interrupted. StartMove sets the action to
    // Moving, so the first flight step can follow in the same tick. Clearing the order afterwards
    // keeps the path from being planned again on the next tick.
    if (object->order != kNoOrder && CanInterrupt(object) == 1 && object->order == OrderCode::Move) {
        StartMove(object, object->targetX, object->targetY);
        object->order = kNoOrder;
    }
    if (object->action == Action::Moving) {
        MoveStep(object);
    }
    GameRuleClass::UpdateDrawPosition(object);
}

int WeaponOrderProcessorClass::CanInterrupt(GameObjectClass* object)
{
    return CanInterruptAction(object);
}

int WeaponOrderProcessorClass::StartMove(GameObjectClass* object, int16_t x, int16_t y)
{
    object->goalCellX = x;
    object->goalCellY = y;
    // Set before the early returns below, so a projectile that gets no plan still reaches
    // MoveStep, which can end it.
    object->action = Action::Moving;
    if (object->kind == kBeam || object->kind == kLightning || !theFlightPath) {
        return 1;
    }
    const WeaponRowClass* row = RowOf(object);
    if (!row) {
        return 1;
    }
    const int32_t speed = row->Speed;
    switch (row->Projectile) {
    case FlightModel::Accelerating:
        theFlightPath->PlanAcceleratingLine(object, object->centreX, object->centreY, x, y, speed,
                                            kAcceleration);
        break;
    case FlightModel::Guided: {
        // Must come before the facing is read: column and direction count have to belong to the
        // same sequence for the launch direction to be right.
        EnterFlightSequence(object);
        int32_t facing = object->column;
        int32_t count = static_cast<int32_t>(GameRuleClass::DirectionCount(object, object->sequence));
        // The launch facing and its direction count are taken as a pair. A second layer supplies
        // both from its own column, and kTorpedoMissile uses firedAhead, counted in 24 directions,
        // instead of the column.
        if (GameRuleClass::HasSequence(object, kSecondLayerAction)) {
            facing = object->layer2Column;
            count = static_cast<int32_t>(GameRuleClass::DirectionCount(object, kSecondLayerAction));
        } else if (object->kind == kTorpedoMissile) {
            facing = object->firedAhead;
            count = 24;
        }
        // GetBackStep points against the facing, so both parts are negated to get a forward
        // offset: a back step of (0, 2) goes into the plan as (0, -2). The max keeps a sequence
        // without directions from passing a count of 0.
        const PointClass back = DirectionClass().GetBackStep(facing, std::max(count, 1), kLaunchOffset);
        theFlightPath->PlanLanding(object, object->centreX, object->centreY, x, y, speed, -back.x, -back.y);
        break;
    }
    case FlightModel::Curve:
        EnterFlightSequence(object);
        theFlightPath->PlanCurve(object, object->centreX, object->centreY, x, y, speed, object->counter);
        break;
    default:
        break;
    }
    return 1;
}

void WeaponOrderProcessorClass::MoveStep(GameObjectClass* object)
{
    // The kinds listed here win over the model in their weapon row. Some steps test AtStepStart
    // themselves and the others are guarded at the call, so a new step needs the guard in one of
    // the two places.
    switch (object->kind) {
    case kTornado:
        TornadoFlightStep(object);
        return;
    case kAlienMine:
        if (AtStepStart(object)) {
            MineFlightStep(object);
        }
        return;
    case kBeam:
    case kLightning:
        BurstInPlaceStep(object);
        return;
    case kDoubleStreak:
    case kHailStorm:
    case kStreak:
        StraightFlightStep(object);
        return;
    default:
        break;
    }
    switch (ModelOf(object)) {
    case FlightModel::Accelerating:
        AcceleratingFlightStep(object);
        break;
    case FlightModel::Guided:
        if (AtStepStart(object)) {
            GuidedFlightStep(object);
        }
        break;
    case FlightModel::Curve:
        if (AtStepStart(object)) {
            CurveFlightStep(object);
        }
        break;
    default:
        // Not held back by AtStepStart: the flight ends on the first tick that gets here.
        NoFlightStep(object);
        break;
    }
}

// ---- Helpers -----------------------------------------------------------------------------------

void WeaponOrderProcessorClass::EndFlight(GameObjectClass* object)
{
    // Set first and without a condition, so the projectile is removed even when it has no kind
    // object to play the sound or deal the hit.
    object->action = kActionRemove;
    if (object->kindObject) {
        object->kindObject->PlayExplosionSound(object);
        object->kindObject->HitTarget(object);
    }
}

int WeaponOrderProcessorClass::PlaceOnPath(GameObjectClass* object)
{
    if (!object->pathX || !object->pathY || object->pathIndex >= object->pathPoints) {
        return 0;
    }
    const PointClass p = PathPoint(object, object->pathIndex);
    // The centre is written first because SetPositionFromCentre derives the position from it. The
    // draw position is not refreshed here; steps that need it at once do that themselves.
    object->centreX = static_cast<int16_t>(p.x);
    object->centreY = static_cast<int16_t>(p.y);
    GameRuleClass::SetPositionFromCentre(object);
    return 1;
}

void WeaponOrderProcessorClass::FaceSegment(GameObjectClass* object)
{
    const int32_t index = object->pathIndex;
    // The last point has no successor to face. On a path of 10 points index 8 is the last that can
    // turn the projectile, and index 9 keeps that column.
    if (index > object->pathPoints - 2) {
        return;
    }
    // The facing runs from the point before to the point after, which smooths a bend: at index 4
    // it is taken from point 3 to point 5. Index 0 has no point before it and uses itself.
    const PointClass previous = PathPoint(object, index > 0 ? index - 1 : index);
    const PointClass next = PathPoint(object, index + 1);
    auto* marker = object->slots && object->slots->HasItems()
                       ? static_cast<WaypointClass*>(object->slots->GetHead())
                       : nullptr;
    // Without a marker, or with a curve marker at the head, the direction is worked out anew at
    // each point.
    if (!marker || marker->kind == kWaypointCurve) {
        FaceAlong(object, previous, next);
        return;
    }
    // For other markers x and y are path indexes, the first and last point of a stretch flown with
    // one facing. With 3 and 8, index 3 faces from point 3 straight to point 8, indexes 4 to 7
    // keep that column, and index 8 turns along its neighbours 7 and 9 again.
    const int32_t first = marker->x;
    const int32_t last = marker->y;
    if (index == first && first >= 0 && last < object->pathPoints) {
        FaceAlong(object, PathPoint(object, first), PathPoint(object, last));
    } else if (index < first || index >= last) {
        FaceAlong(object, previous, next);
    }
    if (index == last) {
        // The used marker leaves the list before it goes back to the pool, so the list never holds
        // a pooled waypoint. The next marker, if there is one, is then at the head for the
        // following step.
        object->slots->Detach(marker);
        ReturnPooledWaypoint(marker);
    }
}

// ---- The flight steps --------------------------------------------------------------------------

void WeaponOrderProcessorClass::BurstInPlaceStep(GameObjectClass* object)
{
    // A beam stays in place, so its life is one run of the animation instead of a path.
    if (AtStepStart(object) && object->anim.HasWrapped()) {
        EndFlight(object);
    }
}

void WeaponOrderProcessorClass::StraightFlightStep(GameObjectClass* object)
{
    if (!AtStepStart(object)) {
        return;
    }
    if (!PlaceOnPath(object)) {
        EndFlight(object);
        return;
    }
    // True in the step that reached the last point, so the impact happens there and not one step
    // later.
    if (AdvanceToEnd(object)) {
        EndFlight(object);
    }
}

void WeaponOrderProcessorClass::TornadoFlightStep(GameObjectClass* object)
{
    if (!AtStepStart(object)) {
        return;
    }
    if (!PlaceOnPath(object)) {
        Vanish(object);
        PlayImpactSound(object);
        return;
    }
    // Tested after the move and before the index advances, so each point reached is checked, the
    // last one included.
    if (ObjectKindClass::HitFirstHostile(object)) {
        // Vanish and the sound replace EndFlight here, whose HitTarget would add an impact to the
        // hit just made.
        Vanish(object);
        PlayImpactSound(object);
        return;
    }
    if (AdvanceToEnd(object)) {
        Vanish(object);
        PlayImpactSound(object);
    }
}

void WeaponOrderProcessorClass::AcceleratingFlightStep(GameObjectClass* object)
{
    if (!AtStepStart(object)) {
        return;
    }
    if (!PlaceOnPath(object)) {
        EndFlight(object);
        return;
    }
    // Runs before the index advances: the tail code needs the index of the point just reached, and
    // index 0 is what makes a following tail come into being.
    UpdateFiringTail(object);
    if (AdvanceToEnd(object)) {
        EndFlight(object);
    }
}

void WeaponOrderProcessorClass::MineFlightStep(GameObjectClass* object)
{
    if (!PlaceOnPath(object)) {
        Vanish(object);
        return;
    }
    FaceSegment(object);
    GameRuleClass::UpdateDrawPosition(object);
    // AdvanceToEnd stands first so that the index moves on whether or not the destination is
    // reached.
    if (AdvanceToEnd(object) || AtDestination(object)) {
        Vanish(object);
    }
}

void WeaponOrderProcessorClass::CurveFlightStep(GameObjectClass* object)
{
    if (!PlaceOnPath(object)) {
        EndFlight(object);
        return;
    }
    FaceSegment(object);
    GameRuleClass::UpdateDrawPosition(object);
    UpdateFiringTail(object);
    const bool end = AdvanceToEnd(object);
    // The last point of a curve is its destination: arriving there is an impact, even on
    // the path's last point.
    if (AtDestination(object)) {
        EndFlight(object);
    } else if (end) {
        Vanish(object);
    }
}

void WeaponOrderProcessorClass::GuidedFlightStep(GameObjectClass* object)
{
    // FaceSegment may turn the projectile on the point of arrival, so the column it came in with
    // is kept for GuidedArrival to put back.
    const int16_t column = object->column;
    if (!PlaceOnPath(object)) {
        EndFlight(object);
        return;
    }
    FaceSegment(object);
    GameRuleClass::UpdateDrawPosition(object);
    UpdateFiringTail(object);
    if (object->kind == kGuidedMissile || object->kind == kTorpedoMissile) {
        if (AtDestination(object)) {
            GuidedArrival(object, column);
        }
    } else if (AtDestination(object)) {
        EndFlight(object);
    }
    // Arrival may have ended the flight. A missile that follows its target is still Moving and
    // goes on to the advance below.
    if (object->action == kActionRemove) {
        return;
    }
    if (AdvanceToEnd(object)) {
        Vanish(object);
    }
}

void WeaponOrderProcessorClass::GuidedArrival(GameObjectClass* object, int16_t column)
{
    object->column = column;
    GameRuleClass::UpdateDrawPosition(object);
    // Scenery is not looked up through the player list; the flight simply ends at the point aimed
    // at.
    if (object->targetCategory == Category::Scenery) {
        EndFlight(object);
        return;
    }
    // The target is found again by its identity instead of through a kept pointer, so one that has
    // left the game comes back as null.
    GameObjectClass* target = thePlayerList
                                  ? thePlayerList->FindObject(object->targetPlayer, object->targetCategory,
                                                              object->targetKind, object->targetId)
                                  : nullptr;
    if (!target) {
        // With the target gone the missile still has its impact at the point it reached.
        object->action = kActionRemove;
        if (object->kindObject) {
            object->kindObject->HitTarget(object);
            object->kindObject->PlayExplosionSound(object);
        }
        return;
    }
    if (GameRuleClass::IsEnemyOf(object->owner, target) != 1) {
        EndFlight(object);
        return;
    }
    // Damage goes straight to the target, so HitTarget is not called as well. A target that is not
    // targetable takes no damage, but the missile is used up all the same.
    if (GameRuleClass::HitTest(target, object->centreX, object->centreY) == 1) {
        object->action = kActionRemove;
        PlayImpactSound(object);
        if (GameRuleClass::IsTargetable(target) == 1) {
            const WeaponRowClass* row = RowOf(object);
            GameRuleClass::ApplyDamage(target, row ? row->DamagePower : 0, object->owner);
        }
        return;
    }
    // The target has moved on: the missile follows it.
    object->targetX = target->centreX;
    object->targetY = target->centreY;
    StartMove(object, object->targetX, object->targetY);
}

void WeaponOrderProcessorClass::NoFlightStep(GameObjectClass* object)
{
    EndFlight(object);
}

// ---- The firing tail ---------------------------------------------------------------------------

EffectClass* WeaponOrderProcessorClass::NewTailEffect(GameObjectClass* object, int16_t kind)
{
    // Checked before an id is drawn, so a failed call uses none up.
    if (!theObjectPool || !theEffectList) {
        return nullptr;
    }
    const int32_t id = theObjectIdCounter ? theObjectIdCounter->GetNextId() : 0;
    EffectClass* effect = theObjectPool->NewEffect(id, Category::Effect, kind, 0, 0, 0, 0);
    const SpriteFrameClass* frame = GameRuleClass::CurrentFrame(object);
    // The fire point is an offset from the draw position: drawX 100 and muzzle1X 12 put the
    // effect's centre at 112. Without a frame the draw position itself is used. The projectile's
    // draw position has to be current, which is why the guided and curve steps refresh it first.
    effect->centreX = static_cast<int16_t>(object->drawX + (frame ? frame->muzzle1X : 0));
    effect->centreY = static_cast<int16_t>(object->drawY + (frame ? frame->muzzle1Y : 0));
    GameRuleClass::SetPositionFromCentre(effect);
    GameRuleClass::UpdateDrawPosition(effect);
    theEffectList->AddTail(effect);
    return effect;
}

void WeaponOrderProcessorClass::UpdateFiringTail(GameObjectClass* object)
{
    const WeaponRowClass* row = RowOf(object);
    if (!row) {
        return;
    }
    if (row->FiringTailId == FiringTail::Trail) {
        // Points 0 and 1 leave nothing, so an accelerating flight over 6 points leaves 4 effects,
        // at indexes 2 to 5.
        if (object->pathIndex >= 2) {
            NewTailEffect(object, FiringTail::Trail);
        }
    } else if (row->FiringTailId == FiringTail::Follow) {
        if (object->pathIndex != 0) {
            MoveFiringTail(object);
            return;
        }
        EffectClass* effect = NewTailEffect(object, FiringTail::Follow);
        if (!effect) {
            return;
        }
        // Emptied first, because MoveFiringTail takes the head of links to be the tail's
        // reference.
        object->links->DeleteAll();
        // The effect is remembered by id and not by pointer, so nothing dangles if it leaves
        // theEffectList before the projectile ends.
        object->links->AddTail(new ObjectRefClass(0, effect->effectCategory, effect->effectKind,
                                                  static_cast<uint32_t>(effect->effectId)));
    }
}

void WeaponOrderProcessorClass::MoveFiringTail(GameObjectClass* object)
{
    if (!theEffectList || !object->links->HasItems()) {
        return;
    }
    const auto* link = static_cast<const ObjectRefClass*>(object->links->GetHead());
    // When no effect has the id the loop runs out without doing anything; a lost tail is not made
    // again.
    for (ObjectBaseClass* item : *theEffectList) {
        auto* effect = static_cast<EffectClass*>(item);
        if (static_cast<uint32_t>(effect->effectId) != link->objectId) {
            continue;
        }
        const SpriteFrameClass* frame = GameRuleClass::CurrentFrame(object);
        effect->centreX = static_cast<int16_t>(object->drawX + (frame ? frame->muzzle1X : 0));
        effect->centreY = static_cast<int16_t>(object->drawY + (frame ? frame->muzzle1Y : 0));
        GameRuleClass::SetPositionFromCentre(effect);
        GameRuleClass::UpdateDrawPosition(effect);
        return;
    }
}
