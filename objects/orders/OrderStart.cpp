// The order stage: how a stored order starts once the object may be interrupted, and the
// small order starts of the base processor.
#include "core/Direction.h"
#include "core/Globals.h"
#include "core/ObjectRef.h"
#include "core/Vocabulary.h"
#include "data/SpriteSet.h"
#include "map/FlightPath.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/orders/detail/OrderSteps.h"
#include "objects/rules/GameRule.h"
#include "players/PlayerList.h"

namespace {

using orders::FindFireTarget;

constexpr int16_t kGuardStep = 186;

// Copies the four parts that together name an object. FindFireTarget is asked right after each
// use, so all four must move as one: a mix of old and new parts would name some other object or
// none.
void CopyOrderTargetToFireTarget(GameObjectClass* object)
{
    object->targetPlayer = object->orderTargetPlayer;
    object->targetCategory = object->orderTargetCategory;
    object->targetKind = object->orderTargetKind;
    object->targetId = object->orderTargetId;
}

void TakeStep(GameObjectClass* object)
{
    object->step = object->pendingStep;
}

// The order has become a step.
void End(GameObjectClass* object)
{
    // With no order left, StartOrder returns at its first test on the following ticks. orderPhase
    // is not touched, which is the difference from Started.
    object->order = kNoOrder;
}

// The order has become a step and a move is under way.
void Started(GameObjectClass* object)
{
    object->order = kNoOrder;
    object->orderPhase = 2;
}

// Turns the target point into a cell by whole division: with cells 40 wide, targetX 100 gives
// column 2. Without a valid cell size the stored goal cell is returned, which also avoids a
// division by zero.
PointClass GoalCellOf(const GameObjectClass* object)
{
    if (theCellSize.x <= 0 || theCellSize.y <= 0) {
        return {object->goalCellX, object->goalCellY};
    }
    return {object->targetX / theCellSize.x, object->targetY / theCellSize.y};
}

} // namespace

// Answers 1 with the fire target set and found. On 0 the order is already cleared, and StartOrder
// passes the 0 on so that Update ends the tick before the state handler runs.
int OrderProcessorClass::BindTarget(GameObjectClass* object)
{
    CopyOrderTargetToFireTarget(object);
    if (!FindFireTarget(object)) {
        End(object);
        return 0;
    }
    return 1;
}

// The step is taken only after StartMove succeeds. On failure the object keeps its old step and
// carries the retry order, so pendingStep has to stay intact until a later try gets through.
void OrderProcessorClass::StartMoveOrder(GameObjectClass* object, int16_t retry)
{
    int16_t x = object->targetX;
    int16_t y = object->targetY;
    if (object->step == kGuardStep) {
        // A guard follows its ward: to the corner of the guarded object's cell.
        x = static_cast<int16_t>(object->goalCellX * theCellSize.x);
        y = static_cast<int16_t>(object->goalCellY * theCellSize.y);
    }
    if (StartMove(object, x, y)) {
        TakeStep(object);
        Started(object);
    } else {
        object->order = retry;
    }
}

// Answering 1 lets Update go on to the handler of the action state, 0 ends the tick. An object
// that cannot be interrupted yet also gets 1: its order stays stored and is looked at again on the
// next tick.
int OrderProcessorClass::StartOrder(GameObjectClass* object)
{
    if (object->order == kNoOrder || !CanInterrupt(object)) {
        return 1;
    }
    switch (object->order) {
    case 1000:
        object->stepCounter = 0;
        StartMoveOrder(object, OrderCode::RetryMove);
        break;
    case 1003: {
        const int16_t pending = object->pendingStep;
        object->step = pending == 182 || pending == 184 ? pending : 0;
        GoIdle(object);
        End(object);
        break;
    }
    case 1007:
        object->stepCounter = 0;
        if (RetargetMove(object, object->targetX, object->targetY)) {
            Started(object);
        } else {
            object->order = OrderCode::RetryMove;
        }
        break;
    case 1009:
        // The same start as case 1000, but stepCounter is kept, so a repeated try does not begin
        // the count afresh.
        StartMoveOrder(object, OrderCode::RetryMove);
        break;
    case 1011:
        if (!BindTarget(object)) {
            return 0;
        }
        TakeStep(object);
        AttackStep(object);
        // AttackStep may have put another order in place, such as a move toward a target out of
        // range. Ending the order without this test would wipe out the new one. The same test
        // after other steps below serves the same end.
        if (object->order == 1011) {
            Started(object);
        }
        break;
    case 1012:
        object->pendingStep = 2;
        object->step = 2;
        // Answered 0 with the exit cell taken: the order stays and is tried again.
        if (GoToLinkedStep(object)) {
            object->orderPhase = 2;
            // For a vehicle, GoToLinkedStep has already replaced 1012 by a move order, which must
            // stay. The order is still 1012 when the object is no vehicle, as the step then
            // answers 1 at once.
            if (object->order == 1012) {
                End(object);
            }
        }
        break;
    case 1013:
        // The old links go first, so the order's target becomes the single linked object, the one
        // that later steps get from the list.
        object->links->DeleteAll();
        object->links->AddTail(new ObjectRefClass(object->orderTargetPlayer, object->orderTargetCategory,
                                                  object->orderTargetKind, object->orderTargetId));
        TakeStep(object);
        object->order = OrderCode::Move;
        object->stepCounter = 0;
        StartMoveOrder(object, OrderCode::RetryMove);
        break;
    case 1014:
        TakeStep(object);
        PlaySequenceTwo(object);
        End(object);
        break;
    case 1015:
        TakeStep(object);
        BeginProgressColumn(object);
        End(object);
        break;
    case 1016:
        object->action = 115;
        object->lifeState = LifeState::Dying;
        End(object);
        break;
    case 1017:
        BeginBuildWork(object);
        End(object);
        break;
    case 1018:
        TakeStep(object);
        BeginBlink(object);
        if (object->order == 1018) {
            End(object);
        }
        break;
    case 1019:
        if (!BindTarget(object)) {
            return 0;
        }
        TakeStep(object);
        PursueStep(object);
        if (object->order == 1019) {
            Started(object);
        }
        break;
    case 1020:
        if (!BindTarget(object)) {
            return 0;
        }
        TakeStep(object);
        AttackInRangeStep(object);
        if (object->order == 1020) {
            Started(object);
        }
        break;
    case 1021:
        TakeStep(object);
        StartRepair(object);
        if (object->order == 1021) {
            Started(object);
        }
        break;
    case 1023:
        TakeStep(object);
        BeginDeath(object);
        End(object);
        break;
    case 1024:
        OpenFactoryDoor(object);
        End(object);
        break;
    case 1025:
        CloseFactoryDoor(object);
        End(object);
        break;
    case 1028:
        BeginMining(object);
        End(object);
        break;
    case 1031:
        // The search runs on every tick until it gives the next order.
        SearchOre(object);
        break;
    case 1032:
        // No End follows here: GoToPlant turns the order into a move, which StartOrder picks up on
        // a later tick.
        GoToPlant(object);
        break;
    case 1033:
        ArriveAtPlant(object);
        End(object);
        break;
    case 1034:
        OpenPlant(object);
        End(object);
        break;
    case 1037:
        ClosePlant(object);
        End(object);
        break;
    case 1039:
        BeginPlayOnce(object);
        End(object);
        break;
    case 1041:
    case 1045:
    case 1042:
    case 1044: {
        // Two flags unfold the four codes: 1041 is a first try in mode 24 and 1045 its retry, 1042
        // a first try in mode 26 and 1044 its retry. A failed 1042 thus comes back as 1044, and
        // stepCounter is not cleared again.
        const bool first = object->order == 1041 || object->order == 1042;
        const bool mode24 = object->order == 1041 || object->order == 1045;
        if (first) {
            object->stepCounter = 0;
        }
        if (StartModeMove(object, object->targetX, object->targetY, mode24 ? 24 : 26)) {
            TakeStep(object);
            Started(object);
        } else {
            object->order = mode24 ? 1045 : 1044;
        }
        break;
    }
    case 1046:
        ShowBuildProgressOrder(object);
        End(object);
        break;
    case 1047:
        CopyOrderTargetToFireTarget(object);
        if (!FindFireTarget(object)) {
            object->action = 0;
            // ScaleDirection needs the old sequence to read the column, so this must come before
            // sequence becomes 0.
            object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, 0);
            object->sequence = 0;
            ResetAnimation(object, 0);
            object->step = 0;
            End(object);
            return 0;
        }
        TakeStep(object);
        CheckAttackTarget(object);
        if (object->order == 1047) {
            Started(object);
        }
        break;
    case 1048: {
        if (!BindTarget(object)) {
            return 0;
        }
        // BindTarget has just found this object from the same target fields, so the pointer is
        // used without a test. The two then refer to each other: the transport's list grows by
        // one, while the boarding object's list is cut to this one link.
        GameObjectClass* transport = FindFireTarget(object);
        transport->links->AddTail(NewReferenceTo(object));
        object->links->DeleteAll();
        object->links->AddTail(NewReferenceTo(transport));
        TakeStep(object);
        object->order = OrderCode::Move;
        object->stepCounter = 0;
        StartMoveOrder(object, OrderCode::RetryMove);
        break;
    }
    case 1049:
    case 1050:
        OpenTransport(object);
        End(object);
        break;
    case 1052:
        StartTunnelTravel(object);
        End(object);
        break;
    case 1053:
        object->stepCounter = 0;
        object->step = 175;
        Started(object);
        StartDropRun(object);
        break;
    case 1054:
        object->stepCounter = 0;
        object->step = 176;
        Started(object);
        StartMove(object, object->targetX, object->targetY);
        break;
    case 1055:
        BeginSell(object);
        End(object);
        break;
    case 1056:
    case 1058: {
        // Kept aside because the step called below can write a new order; comparing with the old
        // code tells whether it did.
        const int16_t order = object->order;
        TakeStep(object);
        const PointClass goal = GoalCellOf(object);
        object->goalCellX = static_cast<int16_t>(goal.x);
        object->goalCellY = static_cast<int16_t>(goal.y);
        if (order == 1056) {
            AttackPointStep(object);
        } else {
            AimAtPoint(object);
        }
        if (object->order == order) {
            End(object);
        }
        break;
    }
    case 1057:
        object->stepCounter = 0;
        object->step = 178;
        Started(object);
        StartSaucerRun(object);
        break;
    case 1062:
        if (!BindTarget(object)) {
            return 0;
        }
        TakeStep(object);
        // Neither End nor Started follows. In range, HoldStep leaves the order at 1062, so this
        // start runs again when the object can next be interrupted; out of range it gives the hold
        // order.
        HoldStep(object);
        break;
    case 1064:
        if (!BindTarget(object)) {
            return 0;
        }
        TakeStep(object);
        ApproachTarget(object);
        break;
    case 1065:
        CopyOrderTargetToFireTarget(object);
        if (!FindFireTarget(object)) {
            // The ward is gone: the guard goes on as an attack-move.
            object->order = OrderCode::Move;
            object->pendingStep = 184;
            return 0;
        }
        TakeStep(object);
        GuardStep(object);
        if (object->order == 1065) {
            Started(object);
        }
        break;
    default:
        break;
    }
    return 1;
}

// ---- The small order starts ---------------------------------------------------------------

void OrderProcessorClass::PlaySequenceTwo(GameObjectClass* object)
{
    // The column is a direction counted in the old sequence, so it is rescaled while sequence
    // still holds the old number.
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, 2);
    object->action = 118;
    object->sequence = 2;
    ChangeAnimation(object, 2, object->column);
}

// No animation is set here. ProgressColumnStep, the handler of action 119, changes it as soon as
// the build item's column differs from this one.
void OrderProcessorClass::BeginProgressColumn(GameObjectClass* object)
{
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, 2);
    object->action = 119;
    object->sequence = 2;
}

void OrderProcessorClass::BeginBlink(GameObjectClass* object)
{
    object->stepCounter = 0;
    object->action = 18;
    object->sequence = 18;
    object->column = 0;
    GameRuleClass::SetAnimation(object, 18, 0);
}

void OrderProcessorClass::GoToPlant(GameObjectClass* object)
{
    object->order = OrderCode::Move;
}

void OrderProcessorClass::ArriveAtPlant(GameObjectClass* object)
{
    object->action = 147;
}

void OrderProcessorClass::OpenPlant(GameObjectClass* object)
{
    object->action = 149;
    object->stepCounter = 0;
}

void OrderProcessorClass::ClosePlant(GameObjectClass* object)
{
    object->action = 151;
    object->stepCounter = 0;
}

void OrderProcessorClass::BeginPlayOnce(GameObjectClass* object)
{
    object->action = 23;
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, 23);
    object->sequence = 23;
    GameRuleClass::SetAnimation(object, 23, object->column);
}

void OrderProcessorClass::ShowBuildProgressOrder(GameObjectClass*) {}

void OrderProcessorClass::ApproachTarget(GameObjectClass* object)
{
    object->order = OrderCode::Move;
}

// The facing, rescaled to sequence 1, is put in counter. Column and sequence stay as they are, so
// the picture does not change here.
void OrderProcessorClass::OpenTransport(GameObjectClass* object)
{
    object->action = 165;
    TakeStep(object);
    object->counter = GameRuleClass::ScaleDirection(object, object->sequence, object->column, 1);
}

void OrderProcessorClass::StartTunnelTravel(GameObjectClass* object)
{
    if (GameRuleClass::IsUndergroundAction(object)) {
        PlanTunnelPath(object);
        object->action = 169;
        if (object->kind == 722) {
            const SpriteSetClass* set = object->spriteSet;
            // Without a sprite set, or with fewer than two actions in it, directionCounts[1] is
            // not read and GetFacing is given 0 facings.
            const int32_t facings =
                set && set->actionCount > 1 ? static_cast<int32_t>(set->directionCounts[1]) : 0;
            object->column = static_cast<int16_t>(DirectionClass().GetFacing(
                {object->centreX, object->centreY}, {object->targetX, object->targetY}, facings));
        }
    } else {
        object->action = 170;
    }
    TakeStep(object);
}
