// The base order processor: the give-order table, the interruption rules, going idle and
// the animation helpers.
#include "objects/orders/OrderProcessor.h"
#include "objects/orders/detail/OrderSteps.h"

#include "core/Globals.h"
#include "core/ObjectRef.h"
#include "core/Vocabulary.h"
#include "data/SpriteSet.h"
#include "map/PathFinder.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"

// Turns an order code into fields on the object and decides when its current action may be left.
// GiveOrder finds the code's row in a constant table and writes the order, the target and the
// pending step from it. CanInterrupt applies the cell centre rule for vehicles and ships, then
// hands over to CanInterruptAction, which judges by action and animation and may itself start a
// closing action. GoIdle drops the order and any path search, and the animation helpers take their
// timing from the sprite set.
OrderProcessorClass* theOrderProcessor = nullptr;

namespace {

using orders::AtStep;

// What an order stores of the object it names.
enum class Names : uint8_t {
    Nothing,
    OrderTarget, // the object's reference into the order target
    FireTarget,  // the object's reference into the fire target
    GroundPoint, // the fire target becomes the ground point (player id 10000)
    Guarded,     // the order target, and the object's cell as goal cell
};

// One row holds all that GiveOrder writes for a code, so a new order needs only a row, unless it
// stores its target in a new way.
struct OrderRow {
    int16_t code;
    // Differs from the code where orders share one behaviour: 1026, 1059, 1060 and 1063 are all
    // stored as 1000 and are told apart only by their pending steps 144, 180, 181 and 184.
    int16_t stored;  // the value written into `order`
    bool point;      // the point goes into targetX, targetY
    Names names;     // what the named object becomes
    int16_t pending; // the pending step
    bool dying;      // life state 3 at once
};

// Every code that GiveOrder accepts; the codes of 1000 to 1065 missing here are refused.
constexpr OrderRow kOrderTable[] = {
    {1000, 1000, true, Names::Nothing, 1, false},       {1003, 1003, true, Names::Nothing, 0, false},
    {1011, 1011, true, Names::OrderTarget, 110, false}, {1012, 1012, true, Names::Nothing, 2, false},
    {1013, 1013, true, Names::OrderTarget, 9, false},   {1014, 1014, true, Names::Nothing, 118, false},
    {1015, 1015, true, Names::Nothing, 119, true},      {1016, 1016, true, Names::Nothing, 115, true},
    {1018, 1018, true, Names::Nothing, 18, false},      {1019, 1019, true, Names::OrderTarget, 126, false},
    {1020, 1020, true, Names::OrderTarget, 127, false}, {1021, 1021, true, Names::FireTarget, 129, false},
    {1023, 1023, true, Names::Nothing, 140, true},      {1024, 1024, false, Names::Nothing, 21, false},
    {1026, 1000, true, Names::Nothing, 144, false},     {1031, 1031, false, Names::Nothing, 144, false},
    {1032, 1032, true, Names::Nothing, 152, false},     {1034, 1034, false, Names::Nothing, 152, false},
    {1037, 1037, false, Names::Nothing, 152, false},    {1039, 1039, false, Names::Nothing, 23, false},
    {1041, 1041, true, Names::Nothing, 24, false},      {1042, 1042, true, Names::Nothing, 26, false},
    {1046, 1046, false, Names::Nothing, 156, false},    {1047, 1047, true, Names::OrderTarget, 158, false},
    {1048, 1048, true, Names::OrderTarget, 161, false}, {1049, 1049, false, Names::Nothing, 162, false},
    {1050, 1050, false, Names::Nothing, 163, false},    {1052, 1052, true, Names::Nothing, 169, false},
    {1053, 1053, true, Names::Nothing, 175, false},     {1054, 1054, true, Names::Nothing, 176, false},
    {1055, 1055, false, Names::Nothing, 101, false},    {1056, 1056, true, Names::GroundPoint, 177, false},
    {1057, 1057, true, Names::Nothing, 178, false},     {1058, 1058, true, Names::GroundPoint, 179, false},
    {1059, 1000, true, Names::Nothing, 180, false},     {1060, 1000, true, Names::Nothing, 181, false},
    {1061, 1003, true, Names::Nothing, 182, false},     {1062, 1062, true, Names::OrderTarget, 183, false},
    {1063, 1000, true, Names::Nothing, 184, false},     {1064, 1064, true, Names::OrderTarget, 185, false},
    {1065, 1065, false, Names::Guarded, 186, false},
};

// Null means the code cannot be given through GiveOrder. Codes 1017, 1025, 1028 and 1033, which
// ReactToStep writes straight into the order field, have no row here.
const OrderRow* FindOrderRow(int32_t code)
{
    for (const OrderRow& row : kOrderTable) {
        if (row.code == code) {
            return &row;
        }
    }
    return nullptr;
}

const SpriteFrameClass* FirstFrame(const GameObjectClass* object, int32_t sequence)
{
    return object->spriteSet ? object->spriteSet->GetFrame(sequence, 0, 0) : nullptr;
}

int32_t FrameCount(const GameObjectClass* object, int32_t sequence, int32_t column)
{
    return object->spriteSet ? static_cast<int32_t>(object->spriteSet->GetFrameCount(sequence, column)) : 0;
}

// The first frame of column 0 sets the pace for the whole sequence, whichever column is shown.
// Without a sprite set or that frame the delay is 0.
int32_t SequenceDelay(const GameObjectClass* object, int32_t sequence)
{
    const SpriteFrameClass* first = FirstFrame(object, sequence);
    return first ? first->animationRate : 0;
}

// The column scaled to sequence s, sequence s, the animation restarted, its last frame shown.
void CloseOnLastFrame(GameObjectClass* object, int16_t sequence)
{
    orders::RestartOn(object, sequence);
    orders::ShowLastFrame(object);
}

} // namespace

// ---- Going idle ---------------------------------------------------------------------------

void OrderProcessorClass::GoIdle(GameObjectClass* object)
{
    if (thePathFinder) {
        thePathFinder->CancelSearch(object);
    }
    // Must run while the sequence field still holds the old sequence, because the column is scaled
    // from that one to sequence 0.
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, 0);
    object->action = 0;
    object->sequence = 0;
    // While walking, the seat is the centre of the next path cell, set by AdvanceAlongPath. An
    // idle object has to take it back to where it stands.
    object->seatX = object->centreX;
    object->seatY = object->centreY;
    ChangeAnimation(object, 0, object->column);
    // Wipes an order given before this call, so a follow-up order must be given afterwards. The
    // step, pending step and orderPhase stay as they were.
    object->order = kNoOrder;
}

// ---- Giving orders ------------------------------------------------------------------------

void OrderProcessorClass::GiveOrder(GameObjectClass* object, int32_t code, int16_t x, int16_t y,
                                    GameObjectClass* target)
{
    constexpr int16_t kActionDying = 3;
    constexpr int16_t kActionDyingTurn = 140;
    if (!object) {
        return;
    }
    // Dying is final: after order 1015, whose row sets the life state to dying, a later move is
    // dropped here and only Remove still gets through.
    if (code != OrderCode::Remove && (object->lifeState == LifeState::Dying ||
                                      object->action == kActionDying || object->action == kActionDyingTurn)) {
        return;
    }
    const OrderRow* row = FindOrderRow(code);
    if (!row) {
        return;
    }
    // An order that names an object needs one: a target that vanished before the order was
    // given must not be stored as if it existed.
    const bool namesObject =
        row->names == Names::OrderTarget || row->names == Names::FireTarget || row->names == Names::Guarded;
    // Tested before the first write, so a refused order leaves the object's previous order and
    // target whole.
    if (namesObject && !target) {
        return;
    }
    if (row->dying) {
        object->lifeState = LifeState::Dying;
    }
    object->order = row->stored;
    if (row->point) {
        object->targetX = x;
        object->targetY = y;
    }
    switch (row->names) {
    case Names::Nothing:
        break;
    case Names::Guarded:
        // Guards the division before the map's cell size is set; the goal cell then keeps its old
        // value.
        if (theCellSize.x > 0 && theCellSize.y > 0) {
            object->goalCellX = static_cast<int16_t>(target->centreX / theCellSize.x);
            object->goalCellY = static_cast<int16_t>(target->centreY / theCellSize.y);
        }
        [[fallthrough]];
    case Names::OrderTarget:
        // The target is kept as player, category, kind and id, not as a pointer, so nothing
        // dangles when that object is deleted.
        object->orderTargetPlayer = OwnerIdOf(target);
        object->orderTargetCategory = target->category;
        object->orderTargetKind = target->kind;
        object->orderTargetId = target->id;
        break;
    case Names::FireTarget:
        object->targetPlayer = OwnerIdOf(target);
        object->targetCategory = target->category;
        object->targetKind = target->kind;
        object->targetId = target->id;
        break;
    case Names::GroundPoint:
        // The place itself is in targetX and targetY, which both GroundPoint rows fill. The zeros
        // clear what an earlier fire target left behind.
        object->targetPlayer = kGroundPointPlayerId;
        object->targetCategory = 0;
        object->targetKind = 0;
        object->targetId = 0;
        break;
    }
    // Only the pending step changes; the current step is left alone.
    object->pendingStep = row->pending;
}

// ---- Interruption -------------------------------------------------------------------------

int OrderProcessorClass::CanInterrupt(GameObjectClass* object)
{
    constexpr int16_t kTunnelling = 169;
    if (object->order == OrderCode::Remove) {
        return 1;
    }
    // These two kinds skip the centre test during action 169, which CanInterruptAction lets go at
    // any frame.
    const bool tunnelling = object->category == Category::Vehicle &&
                            (object->kind == 722 || object->kind == 725) && object->action == kTunnelling;
    if (!tunnelling && (object->category == Category::Vehicle || object->category == Category::Ship)) {
        // Vehicles and ships take a new order only where they stand centred in a cell.
        if (!GameRuleClass::IsAtCellCentre(object)) {
            return 0;
        }
    }
    return CanInterruptAction(object);
}

// Not a pure test: a refusal can switch the object to a closing action, so that a later call
// succeeds. Calling it just to look would change what the object does.
int OrderProcessorClass::CanInterruptAction(GameObjectClass* object)
{
    if (object->order == OrderCode::Remove || object->order == OrderCode::Die) {
        return 1;
    }
    const bool atStep = AtStep(object);
    switch (object->action) {
    // These actions can be left at any step start.
    case 0:
    case 1:
    case 2:
    case 18:
    case 21:
    case 23:
    case 24:
    case 26:
    case 110:
    case 114:
    case 117:
    case 118:
    case 122:
    case 126:
    case 127:
    case 128:
    case 130:
    case 136:
    case 141:
    case 142:
    case 173:
    case 177:
    case 179:
    case 183:
    case 186:
    case 1005:
        return atStep ? 1 : 0;
    // These can be left at once, even in the middle of a step.
    case 22:
    case 28:
    case 112:
    case 149:
    case 150:
    case 155:
    case 156:
    case 158:
    case 169:
        return 1;
    // Takes two stages: the first call at a step start sets action 132 and refuses, and a later
    // call accepts once 132 is at a step start on frame 0.
    case 5:
        if (atStep) {
            object->action = 132;
        }
        return 0;
    case 6:
        if (atStep) {
            CloseOnLastFrame(object, 5);
            object->action = 132;
        }
        return 0;
    case 9:
        if (!atStep) {
            return 0;
        }
        if (object->kind == 720) {
            // The construction truck lowers its crane first.
            object->action = 124;
            // Action 124 has no case here, so the truck refuses until something else changes its
            // action.
            object->sequence = 9;
            return 0;
        }
        return 1;
    // The animation must have run through once before these are left.
    case 10:
    case 11:
    case 13:
        return atStep && object->anim.HasWrapped() ? 1 : 0;
    case 14:
        if (atStep) {
            object->action = 125;
        }
        return 0;
    case 123:
        if (atStep) {
            object->action = 124;
        }
        return 0;
    case 125:
    case 132:
    case 138:
        return atStep && object->anim.GetFrame() == 0 ? 1 : 0;
    case 137:
        if (atStep) {
            object->action = 138;
        }
        return 0;
    case 139:
        // Sequence 8 is put on its last frame first, then action 138 holds the object until frame
        // 0.
        if (atStep) {
            CloseOnLastFrame(object, 8);
            object->action = 138;
        }
        return 0;
    case 143:
        return atStep && object->anim.HasWrappedBack() ? 1 : 0;
    // The one case that changes the action and accepts in the same call.
    case 167:
        if (atStep) {
            object->firedAhead = 0;
            object->action = 168;
            return 1;
        }
        return 0;
    // An unlisted action refuses, but the order stays stored and can be tried again.
    default:
        return 0;
    }
}

// ---- Animation ----------------------------------------------------------------------------

void OrderProcessorClass::ChangeAnimation(GameObjectClass* object, int32_t sequence, int32_t column)
{
    // The frame count is looked up for the given column, so callers pass the column already scaled
    // to the new sequence, as GoIdle does.
    object->anim.SetTiming(SequenceDelay(object, sequence), FrameCount(object, sequence, column));
}

void OrderProcessorClass::ChangeSecondAnimation(GameObjectClass* object, int32_t sequence, int32_t column)
{
    object->anim2.SetTiming(SequenceDelay(object, sequence), FrameCount(object, sequence, column));
}

void OrderProcessorClass::ResetAnimation(GameObjectClass* object, int32_t sequence)
{
    // Counts the frames of column 0, whatever column the object faces, unlike ChangeAnimation.
    object->anim.Reset(SequenceDelay(object, sequence), FrameCount(object, sequence, 0));
}
