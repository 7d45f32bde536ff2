// The root kind's turret combat step: the turret turns toward where the object drives or
// aims, recoils after a shot, and hands the object on to its attack, pursuit, hold and guard
// steps.
#include "kinds/ObjectKind.h"
#include "kinds/detail/TurretSteps.h"

#include "core/Direction.h"
#include "core/Globals.h"
#include "core/Random.h"
#include "core/Vocabulary.h"
#include "data/SpriteSet.h"
#include "objects/GameObject.h"
#include "objects/WorldServices.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/orders/detail/OrderSteps.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "players/PlayerList.h"

namespace kinds::detail {

// Runs a turret, drawn as the object's second layer, as a state machine keyed on the object's
// action. At a step start of the layer's animation CombatStep turns the turret toward the goal
// cell or the aim point; once it faces its aim, or its recoil is done, the object's step picks the
// theOrderProcessor handler that goes on. Progress between calls is kept in the object's own
// fields, chiefly layer2Column, action, step and stepCounter. The helpers use theOrderProcessor
// and theCellSize unchecked and rely on the test at the top of CombatStep.
bool AtLayerStep(const GameObjectClass* object)
{
    return object->anim2.IsStepStart() != 0;
}

void PlaceLayerUnlessFired(GameObjectClass* object)
{
    if (!GameRuleClass::HasFiredAhead(object)) {
        GameRuleClass::PlaceSecondLayerFor(object, object->layer2Sequence);
    }
}

// Measures from the turret's mount point, not the object's centre. A layer without directions
// answers its present column, so AimingStep takes it as already aimed.
int32_t TurretFacing(const GameObjectClass* object, PointClass point)
{
    const auto count = static_cast<int32_t>(GameRuleClass::DirectionCount(object, object->layer2Sequence));
    return count > 0 ? DirectionClass().GetFacing(GameRuleClass::GetMountPoint(object), point, count)
                     : object->layer2Column;
}

// Compares whole cells: anywhere inside the goal cell counts as arrived, and the turret is then no
// longer turned toward the goal.
bool AwayFromDestination(const GameObjectClass* object)
{
    const PointClass cell = orders::CellOf(object);
    return cell.x != object->goalCellX || cell.y != object->goalCellY;
}

int32_t DestinationFacing(const GameObjectClass* object)
{
    return TurretFacing(object, {orders::Middle(object->goalCellX, theCellSize.x),
                                 orders::Middle(object->goalCellY, theCellSize.y)});
}

void TurnTurret(GameObjectClass* object, int32_t facing, bool announce)
{
    const int16_t column =
        GameRuleClass::TurnStep(object, object->layer2Column, facing, object->layer2Sequence);
    if (column != object->layer2Column) {
        object->layer2Column = column;
        if (announce) {
            OrderProcessorClass::ChangeSecondAnimation(object, object->layer2Sequence, column);
        }
    }
}

void PursueOrScatter(GameObjectClass* object, Scatter scatter)
{
    // A random index is drawn just for automatically controlled objects whose caller allows
    // scattering; testing it earlier would use up draws for the others. Indexes divisible by 8
    // lead on to the search.
    if (scatter == Scatter::Try && GameRuleClass::IsAutoControlled(object) && theRandom &&
        theRandom->DrawIndex() % 8 == 0 && theWorldServices) {
        const PointClass cell = orders::CellOf(object);
        const PointClass spot =
            theWorldServices->FindScatterPoint(object->owner, object, cell.x, cell.y, 6, 6);
        // An x of -1 means no spot was found, and normal pursuit follows. A found cell becomes its
        // middle point: with cells 40 wide, cell 3 gives 3 * 40 + 20 = 140.
        if (spot.x != -1) {
            theOrderProcessor->GiveOrder(
                object, OrderCode::Move, static_cast<int16_t>(spot.x * theCellSize.x + theCellSize.x / 2),
                static_cast<int16_t>(spot.y * theCellSize.y + theCellSize.y / 2), nullptr);
            // Written after GiveOrder, so it stands whatever the order put there. The return keeps
            // PursueStep from acting on top of the new move.
            object->pendingStep = kStepPursue;
            return;
        }
    }
    theOrderProcessor->PursueStep(object);
}

void DecideAfterAim(GameObjectClass* object, Scatter scatter)
{
    switch (object->step) {
    case kStepAttack:
        theOrderProcessor->AttackStep(object);
        break;
    case kStepPursue:
        PursueOrScatter(object, scatter);
        break;
    case kStepAttackInRange:
        theOrderProcessor->AttackInRangeStep(object);
        break;
    case kStepAttackPoint:
        theOrderProcessor->AttackPointStep(object);
        break;
    case kStepFireAtPoint:
        theOrderProcessor->AimAtPoint(object);
        break;
    case kStepHold:
        theOrderProcessor->HoldStep(object);
        break;
    case kStepGuard:
        theOrderProcessor->GuardStep(object);
        break;
    default:
        break;
    }
}

void FireWhileMoving(GameObjectClass* object)
{
    // Objects of a computer player fire ahead; the rest, ownerless ones included, fire only while
    // step 1 is current or pending.
    if (object->owner && object->owner->computerFlag) {
        GameRuleClass::AutoFireAhead(object);
    } else if (object->step == 1 || object->pendingStep == 1) {
        theOrderProcessor->AimAndFireTurret(object);
    }
}

void MovingStep(GameObjectClass* object, bool announce)
{
    const GameObjectClass* target = orders::FindFireTarget(object);
    // A vehicle or ship that may attack by itself and has a hostile target in range stops here, so
    // its turret is not swung back toward the destination.
    if (target && (object->category == Category::Vehicle || object->category == Category::Ship) &&
        GameRuleClass::CanAutoAttack(object) == 1 && GameRuleClass::IsHostile(object, target) == 1 &&
        GameRuleClass::IsTargetInRange(object) == 1) {
        return;
    }
    if (AwayFromDestination(object)) {
        TurnTurret(object, DestinationFacing(object), announce);
    }
    FireWhileMoving(object);
}

void AimingStep(GameObjectClass* object, Scatter scatter)
{
    PointClass aim{object->targetX, object->targetY};
    // The two point steps aim at the stored target point. Other steps need a live target that is
    // not an ally; without one the turret and the step stay as they are.
    if (object->step != kStepAttackPoint && object->step != kStepFireAtPoint) {
        const GameObjectClass* target = orders::FindFireTarget(object);
        if (!target || (object->owner && target->owner && object->owner->IsAlly(target->owner))) {
            return;
        }
        aim = {target->centreX, target->centreY};
    }
    const int32_t facing = TurretFacing(object, aim);
    // Taken before the turn, so a turret that reaches its facing in this call still waits for the
    // next step start before the step decides.
    const bool aimed = object->layer2Column == facing;
    TurnTurret(object, facing, true);
    if (!aimed) {
        return;
    }
    // A path search still under way is shown as idle. This comes before the decision, so an action
    // set by the handler is not overwritten.
    if (object->pathState == kPathSearching || object->pathState == kPathSearchingUnits) {
        object->action = Action::Idle;
        orders::SwitchSequence(object, 0);
    }
    DecideAfterAim(object, scatter);
}

void Recoil(GameObjectClass* object, int32_t recoil)
{
    // Puts the turret back on its mount first, so the kick is measured from there and does not add
    // to an earlier offset.
    GameRuleClass::PlaceSecondLayer(object);
    const auto count = static_cast<int32_t>(GameRuleClass::DirectionCount(object, object->layer2Sequence));
    const PointClass back = DirectionClass().GetBackStep(object->layer2Column, count > 0 ? count : 1, recoil);
    object->layer2X = static_cast<int16_t>(object->layer2X + back.x);
    object->layer2Y = static_cast<int16_t>(object->layer2Y + back.y);
    object->stepCounter = 1;
}

void AfterShotDispatch(GameObjectClass* object)
{
    switch (object->step) {
    case kStepAttack:
    case kStepPursue:
        // Step numbers serve as action numbers here. Leaving the after-shot action before the
        // handler runs lets the handler's own choice last.
        object->action = object->step;
        orders::SwitchSequence(object, 0);
        if (object->step == kStepAttack) {
            theOrderProcessor->AttackStep(object);
        } else {
            PursueOrScatter(object, Scatter::Try);
        }
        break;
    case kStepAttackInRange:
        // Shots left in the volley continue the attack; at 0 the object goes idle and is ordered
        // to stop where it stands.
        if (object->volleyShots != 0) {
            theOrderProcessor->AttackInRangeStep(object);
        } else {
            object->action = Action::Idle;
            theOrderProcessor->GiveOrder(object, OrderCode::Stop, object->centreX, object->centreY, nullptr);
        }
        break;
    case kStepAttackPoint:
        object->action = kStepAttackPoint;
        theOrderProcessor->AttackPointStep(object);
        break;
    case kStepFireAtPoint:
        // A shot at a ground point ends with the volley, as for a body without a turret;
        // without this case a mine tank would stand after its first shot for good.
        if (object->volleyShots != 0) {
            object->action = kStepFireAtPoint;
            orders::SwitchSequence(object, 0);
            theOrderProcessor->AimAtPoint(object);
        } else {
            object->action = Action::Idle;
            theOrderProcessor->GiveOrder(object, OrderCode::Stop, object->centreX, object->centreY, nullptr);
        }
        break;
    case kStepHold:
        // As for an attack in range, but a spent volley renews the hold order instead of stopping,
        // so the object keeps holding.
        if (object->volleyShots != 0) {
            theOrderProcessor->HoldStep(object);
        } else {
            object->action = Action::Idle;
            theOrderProcessor->GiveOrder(object, OrderCode::Hold, object->centreX, object->centreY, nullptr);
        }
        break;
    case kStepGuard:
        object->action = kStepGuard;
        theOrderProcessor->GuardStep(object);
        break;
    default:
        break;
    }
}

} // namespace kinds::detail

namespace {

using namespace kinds::detail;

void AfterShotStep(GameObjectClass* object)
{
    // The shot takes two step starts: at counter 0 the turret recoils and the counter becomes 1,
    // and at the next one the step goes on.
    if (object->stepCounter == 0) {
        Recoil(object, kRootRecoil);
        return;
    }
    AfterShotDispatch(object);
}

} // namespace

void ObjectKindClass::CombatStep(GameObjectClass* object)
{
    if (!object || !theOrderProcessor || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    if (AtLayerStep(object)) {
        switch (object->action) {
        case Action::Moving:
            MovingStep(object, true);
            break;
        case kActionAiming:
            AimingStep(object, Scatter::Try);
            break;
        case kActionAfterShot:
            AfterShotStep(object);
            break;
        case Action::TurnOnSpot:
            if (AwayFromDestination(object)) {
                TurnTurret(object, DestinationFacing(object), true);
            }
            break;
        default:
            break;
        }
    }
    // Outside the step test, so the turret follows a moving body between its own animation steps
    // too.
    PlaceLayerUnlessFired(object);
}
