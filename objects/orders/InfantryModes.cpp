// The infantry's movement modes and idle animations in the base processor: the move orders
// of modes 24 and 26 with their change-over (sequence 28), the walking step of a mode, the
// idle fidget (action 174) and the landing of a paradropped soldier (action 39). The walk
// itself is the infantry processor's.
#include "core/Direction.h"
#include "core/Globals.h"
#include "core/Random.h"
#include "core/Vocabulary.h"
#include "map/PathFinder.h"
#include "objects/GameObject.h"
#include "objects/orders/InfantryOrderProcessor.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/orders/detail/OrderSteps.h"
#include "objects/rules/GameRule.h"

namespace {

using orders::AtStep;
using orders::ContinueSearch;
using orders::Corner;
using orders::Pack;
using orders::PackedGoal;

// Moves soldiers in the modes whose numbers 24, 26 and 30 serve as action and as sequence alike.
// StartModeMove finds a path and either switches the mode at once or plays sequence 28 first,
// keeping the wanted mode in savedSequence until ModeChangeStep picks it up. From then on
// ModeMoveStep follows the state of the path search and hands the walking to the infantry
// processor. The fidget and the landing both end standing in a random column.
constexpr int16_t kChangeOverSequence = 28;
constexpr int16_t kMode24 = 24;
constexpr int16_t kMode26 = 26;
constexpr int16_t kModeAction30 = 30;

// Action m, the column scaled to sequence m, sequence m; the animation keeps its frame or
// restarts.
void SwitchToMode(GameObjectClass* object, int16_t mode, bool restart)
{
    object->action = mode;
    // Scaling reads the old sequence, so it has to come before the new one is stored.
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, mode);
    object->sequence = mode;
    if (restart) {
        GameRuleClass::SetAnimation(object, mode, object->column);
    } else {
        OrderProcessorClass::ChangeAnimation(object, mode, object->column);
    }
}

// Action 0 on sequence 0 in a random column of eight (a draw of 0 to 23 divided by 3).
void StandInRandomColumn(GameObjectClass* object)
{
    object->action = Action::Idle;
    object->column = static_cast<int16_t>((theRandom ? theRandom->DrawIndex() : 0) / 3);
    object->sequence = 0;
    GameRuleClass::SetAnimation(object, 0, object->column);
}

bool DrawIsMultipleOfTwelve()
{
    // With draws from 0 to 23 only 0 and 12 pass, two of 24. Without a generator the draw counts
    // as 0 and passes, so a held gesture can still end.
    return (theRandom ? theRandom->DrawIndex() : 0) % 12 == 0;
}

} // namespace

bool OrderProcessorClass::IsModeOrder(const GameObjectClass* object)
{
    const int16_t o = object->order;
    return o == 1041 || o == 1042 || o == 1044 || o == 1045;
}

bool OrderProcessorClass::IsModeAction(const GameObjectClass* object)
{
    const int16_t a = object->action;
    return a == kMode24 || a == kMode26 || a == kModeAction30;
}

int OrderProcessorClass::StartModeMove(GameObjectClass* object, int16_t x, int16_t y, int16_t mode)
{
    const PointClass goal = GameRuleClass::ClampCell({x / theCellSize.x, y / theCellSize.y});
    // The current path is reused if it already ends at the goal cell. The order of the tests
    // matters, as the detour is looked at only for such a path.
    const bool keepPath = IsPathEndAtGoal(object, Pack(goal.x, goal.y), PackedGoal(object)) &&
                          DetourAhead(object, 0) && object->cellPath;
    if (keepPath) {
        // A soldier already in a mode needs no change-over: it takes the new mode with its frame
        // kept, and the order is done.
        if (IsModeAction(object)) {
            object->order = kNoOrder;
            SwitchToMode(object, mode, false);
            return 1;
        }
    } else {
        PrepareSearch(object, static_cast<int16_t>(goal.x), static_cast<int16_t>(goal.y));
        if (thePathFinder) {
            thePathFinder->FindPath(object, object->cellX, object->cellY, object->goalCellX,
                                    object->goalCellY, 0);
        }
        // No path means failure, and the soldier's action and sequence are left as they were.
        if (!object->cellPath) {
            return 0;
        }
        if (IsModeAction(object)) {
            SwitchToMode(object, mode, false);
            return 1;
        }
    }
    // Carries the mode across the change-over, whose own action and sequence are both 28.
    object->savedSequence = mode;
    BeginModeChange(object);
    return 1;
}

void OrderProcessorClass::BeginModeChange(GameObjectClass* object)
{
    object->action = kChangeOverSequence;
    const PointClass a = GameRuleClass::GetPathCell(object, 0);
    const PointClass b = GameRuleClass::GetPathCell(object, 1);
    if (a.x != -1 && b.x != -1) {
        // Faces the first step of the path, counted in the directions of sequence 28, so that the
        // soldier goes down or gets up already turned the way it will walk.
        object->column = static_cast<int16_t>(DirectionClass().GetFacing(
            a, b, static_cast<int32_t>(GameRuleClass::DirectionCount(object, kChangeOverSequence))));
    } else {
        // A path of one cell gives no first step to face: the soldier keeps its facing.
        object->column =
            GameRuleClass::ScaleDirection(object, object->sequence, object->column, kChangeOverSequence);
    }
    object->sequence = kChangeOverSequence;
    GameRuleClass::SetAnimation(object, kChangeOverSequence, object->column);
}

void OrderProcessorClass::ModeChangeStep(GameObjectClass* object)
{
    if (object->anim.HasWrapped()) {
        SwitchToMode(object, object->savedSequence, true);
    }
}

void OrderProcessorClass::ModeActionStep(GameObjectClass* object)
{
    // Gives the order to repeat if the way is blocked: 1042 for mode 26, 1041 for modes 24 and 30.
    ModeMoveStep(object, object->action == kMode26 ? int16_t{1042} : int16_t{1041});
}

void OrderProcessorClass::ModeMoveStep(GameObjectClass* object, int16_t retry)
{
    // The search is continued first, since the switch below acts on the state it leaves.
    ContinueSearch(object);
    switch (object->pathState) {
    case kPathSearching:
    case kPathAtGoal:
    case kPathCancelled:
    case kPathSearchingUnits:
    case kPathAtGoalUnits:
        break;
    case kPathShort:
    case kPathStartIsGoal:
        // The Stop waits as an order while the walk below still brings the soldier to its seat.
        if (object->order == kNoOrder) {
            object->order = OrderCode::Stop;
        }
        break;
    case kPathShortUnits: {
        // The goal may be moved only when the soldier stands exactly on its seat; off it, the
        // tests stop before MoveGoalToFreeCell can change anything.
        const bool onSeat = object->seatX == object->centreX && object->seatY == object->centreY;
        if (IsModeOrder(object)) {
            if (onSeat && MoveGoalToFreeCell(object)) {
                // The waiting mode order is dropped because the new route replaces it.
                object->order = kNoOrder;
                ReRoute(object);
                return;
            }
        } else if (object->order == kNoOrder) {
            if (onSeat && MoveGoalToFreeCell(object)) {
                ReRoute(object);
                return;
            }
        } else {
            // Another order is waiting, and the retry must not overwrite it.
            break;
        }
        // The move is given again toward the goal cell's corner.
        object->order = retry;
        object->targetX = Corner(object->goalCellX, theCellSize.x);
        object->targetY = Corner(object->goalCellY, theCellSize.y);
        break;
    }
    default:
        // In other path states the soldier doesn't walk.
        return;
    }
    if (theInfantryOrderProcessor) {
        theInfantryOrderProcessor->ModeWalkAndReact(object);
    }
}

void OrderProcessorClass::FidgetStep(GameObjectClass* object)
{
    if (!AtStep(object) || !object->anim.HasWrapped()) {
        return;
    }
    const int16_t s = object->sequence;
    const bool earth = object->kind == 430 || object->kind == 440;
    const bool alien = object->kind == 450 || object->kind == 460;
    bool ends = false;
    // Putting the gesture back on its last frame makes it wrap again soon, and each wrap brings a
    // new draw.
    if (s == 27 && (earth || alien)) {
        // The gesture holds its last frame until a draw lets it go.
        object->anim.SetFrame(object->anim.frameCount > 0 ? object->anim.frameCount - 1 : 0);
        ends = DrawIsMultipleOfTwelve();
    } else if (earth) {
        // Sequences 23 and 40 end at their first wrap. For kinds 430 and 440 sequence 29 plays on
        // until a draw ends it, while for 450 and 460 it ends at the first wrap too.
        ends = s == 23 || s == 40 || (s == 29 && DrawIsMultipleOfTwelve());
    } else if (alien) {
        ends = s == 23 || s == 29 || s == 40;
    }
    if (ends) {
        StandInRandomColumn(object);
    }
}

void OrderProcessorClass::ParachuteLandStep(GameObjectClass* object)
{
    if (!object->anim.HasWrapped()) {
        return;
    }
    // Clears the step along with the action, so that nothing from before the landing is taken up
    // again.
    object->step = 0;
    StandInRandomColumn(object);
}
