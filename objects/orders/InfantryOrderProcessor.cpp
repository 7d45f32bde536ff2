// The infantry order processor: the seat walk, halting and going idle, the movement step's
// reactions, the attack steps with the infantry's firing choice, boarding, the idle step with
// its fidgets, and the training drills.
//
// A soldier walks from seat point to seat point: at its seat it claims a seat in the next
// cell of its path (MapGridClass::ClaimNextPathCell, at most five a cell) and steps toward
// it; decisions wait until it stands exactly on a seat.
#include "objects/orders/InfantryOrderProcessor.h"

#include "core/Direction.h"
#include "core/Globals.h"
#include "core/ObjectRef.h"
#include "core/Random.h"
#include "core/TickCounter.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/SpriteSet.h"
#include "map/CellSearch.h"
#include "map/MapGrid.h"
#include "map/PathFinder.h"
#include "objects/GameObject.h"
#include "objects/PointNode.h"
#include "objects/WorldServices.h"
#include "objects/orders/detail/OrderSteps.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>
#include <cstdlib>

// Moves soldiers from seat to seat and decides what they do when a step succeeds, fails or ends.
// StartMove finds the path; MoveStep then continues the search, lets WalkAndReact take one step,
// and acts on the object's step. Arrival is passed on through orderPhase: the walk sets it to 3,
// and MoveStep or the drills set it back to 1. The attack steps test range and target and end in
// FireAt. The mode in counter picks the walking and standing sequences throughout.
InfantryOrderProcessorClass* theInfantryOrderProcessor = nullptr;

namespace {

using orders::AtStep;
using orders::CellOf;
using orders::ContinueSearch;
using orders::Corner;
using orders::ExitCellOf;
using orders::FindFireTarget;
using orders::Middle;
using orders::Pack;
using orders::PackedGoal;
using orders::PathEndsAtGoal;
using orders::RestartOn;
using orders::StepTowardSeat;
using orders::SwitchSequence;
using orders::Trial;

constexpr int16_t kMode24 = 24;
constexpr int16_t kMode26 = 26;
constexpr int16_t kModePosture = 31;
constexpr int16_t kChangeOver = 28;
constexpr int16_t kFire = 173;
constexpr int16_t kReloadWait = 112;
constexpr int16_t kAimTurn = 114;
constexpr int16_t kFidget = 174;
constexpr int16_t kDrill = 2;
constexpr uint16_t kModeTimeLimit = 60000;
constexpr int16_t kEarthSoldier = 430;
constexpr int16_t kCableGuy = 440;
constexpr int16_t kAlienSoldier = 450;
constexpr int16_t kAlienMachineSoldier = 460;
constexpr int16_t kBarrier = 316;

bool InMode(const GameObjectClass* o)
{
    // For infantry, counter holds the movement mode, not a load.
    return o->counter == kMode24 || o->counter == kMode26;
}

// The walking sequence of the mode in force.
int16_t ModeSequence(const GameObjectClass* o)
{
    return InMode(o) ? o->counter : int16_t{1};
}

// The standing sequence of the mode in force.
int16_t PostureSequence(const GameObjectClass* o)
{
    return InMode(o) ? kModePosture : int16_t{0};
}

bool OnSeat(const GameObjectClass* o)
{
    // The match is exact to the point. Claims, halts and goal changes depend on it, since a
    // soldier between two seats still holds the seat it walks to.
    return o->centreX == o->seatX && o->centreY == o->seatY;
}

bool InGoalCell(const GameObjectClass* o)
{
    // Tests the cell only, so it can be true while the soldier is still walking to its seat there.
    const PointClass cell = CellOf(o);
    return cell.x == o->goalCellX && cell.y == o->goalCellY;
}

bool IsMoveOrder(const GameObjectClass* o)
{
    return o->order == OrderCode::Move || o->order == OrderCode::RetryMove || o->order == OrderCode::Retarget;
}

bool IsUnit(const GameObjectClass* o)
{
    return o->category == Category::Infantry || o->category == Category::Vehicle ||
           o->category == Category::AirCraft;
}

bool IsEarth(const GameObjectClass* o)
{
    return o->kind == kEarthSoldier || o->kind == kCableGuy;
}

int32_t Draw()
{
    return theRandom ? theRandom->DrawIndex() : 0;
}

// The sequence s with column c, restarted.
void RestartOn(GameObjectClass* o, int16_t s, int16_t c)
{
    o->column = c;
    o->sequence = s;
    GameRuleClass::SetAnimation(o, s, c);
}

// Every unit in the cell other than the object, in list order.
template <class Visit> void ForOthersInCell(const GameObjectClass* object, PointClass cell, Visit visit)
{
    const MapCellClass* list = theMapGrid ? theMapGrid->GetCell(cell.x, cell.y) : nullptr;
    if (!list) {
        return;
    }
    // The visitor runs while the list is being walked, so it may give orders or mark objects but
    // must not take them out of the list.
    for (ObjectBaseClass* item : *list) {
        auto* other = static_cast<GameObjectClass*>(item);
        if (other != object) {
            visit(other);
        }
    }
}

bool BuildItemDone(const GameObjectClass* o)
{
    // A soldier without a build item never counts as finished.
    return o->buildItem && o->buildItem->progress >= o->buildItem->totalTime;
}

} // namespace

// ---- Update and interruption --------------------------------------------------------------

void InfantryOrderProcessorClass::Update(GameObjectClass* object)
{
    if (object->counter != 0) {
        if (theGameClock && theGameClock->IsStepStart()) {
            // Counts the game-clock steps spent in a mode. The sum is made in 32 bits and held at
            // 60000, so the 16-bit field can't wrap back to 0.
            object->altWord = static_cast<uint16_t>(std::min<int32_t>(object->altWord + 1, kModeTimeLimit));
        }
    } else {
        object->altWord = 0;
    }
    OrderProcessorClass::Update(object);
}

int InfantryOrderProcessorClass::CanInterrupt(GameObjectClass* object)
{
    // Removal is accepted anywhere. Other orders wait until the soldier is on its seat in a cell
    // where it may stop, so it is never left standing between two seats.
    if (object->order == OrderCode::Remove) {
        return 1;
    }
    if (!GameRuleClass::IsCellFreeToStop(object) || !OnSeat(object)) {
        return 0;
    }
    return CanInterruptAction(object);
}

// ---- Moving -------------------------------------------------------------------------------

int InfantryOrderProcessorClass::StartMove(GameObjectClass* object, int16_t x, int16_t y)
{
    const PointClass goal = GameRuleClass::ClampCell({x / theCellSize.x, y / theCellSize.y});
    if (IsPathEndAtGoal(object, Pack(goal.x, goal.y), PackedGoal(object)) && DetourAhead(object, 0) &&
        object->cellPath) {
        object->order = kNoOrder;
    } else {
        PrepareSearch(object, static_cast<int16_t>(goal.x), static_cast<int16_t>(goal.y));
        if (thePathFinder) {
            thePathFinder->FindPath(object, object->cellX, object->cellY, object->goalCellX,
                                    object->goalCellY, 0);
        }
        // A start that is already the goal yields no path but still counts as success; MoveStep
        // then turns that state into a Stop.
        if (!object->cellPath && object->pathState != kPathStartIsGoal) {
            return 0;
        }
    }
    object->action = Action::Moving;
    // The action is set first, then the sequence follows the mode: 24 or 26 in a mode, otherwise
    // 1.
    SwitchSequence(object, ModeSequence(object));
    return 1;
}

SeatWalk InfantryOrderProcessorClass::WalkStep(GameObjectClass* object)
{
    const int16_t index = static_cast<int16_t>(object->pathIndex);
    // Without a cell at the current index, or without a grid to claim seats in, there is nothing
    // to walk on.
    if (GameRuleClass::GetPathCell(object, index).x == -1 || !theMapGrid) {
        return SeatWalk::PathEnded;
    }
    const int16_t last = static_cast<int16_t>(object->cellPathLength - 1);
    const bool endsAtGoal = PathEndsAtGoal(object);
    // Remembered now because StepTowardSeat moves the soldier, and the decisions below are about
    // where it began.
    const bool startedOnSeat = OnSeat(object);
    // The end of the path counts on a seat; off it the soldier first walks on to its seat.
    if (startedOnSeat && index >= last) {
        return endsAtGoal ? SeatWalk::Arrived : SeatWalk::PathEnded;
    }
    bool granted = false;
    if (startedOnSeat) {
        // A seat in the next cell is claimed before leaving the old one. A soldier that started
        // off its seat already holds its claim and just walks on.
        if (!theMapGrid->ClaimNextPathCell(object)) {
            // On a path of five cells last is 4: a refusal at index 3 concerns the goal itself,
            // one at index 2 only a cell on the way.
            return endsAtGoal && index + 1 == last ? SeatWalk::GoalRefused : SeatWalk::NextRefused;
        }
        granted = true;
    }
    const int32_t facing = StepTowardSeat(object);
    // The path goes on once the seat in the next cell is reached: other soldiers' claims
    // count a soldier walking into a cell by its next path cell.
    if (OnSeat(object) && object->pathIndex < last &&
        GameRuleClass::GetPathCell(object, static_cast<int16_t>(object->pathIndex + 1)) ==
            PointClass{object->seatX / theCellSize.x, object->seatY / theCellSize.y}) {
        // Moves on only when the soldier stands on a seat in the next path cell. At the old index,
        // reaching a seat in its present cell changes nothing.
        ++object->pathIndex;
    }
    // The facing is taken over only on the step that claimed a new seat, so the soldier keeps one
    // column all the way between two seats.
    if (granted && facing != object->column) {
        object->column = static_cast<int16_t>(facing);
        ChangeAnimation(object, object->sequence, object->column);
    }
    // The index can already be the last one while the soldier is still walking to its seat, so
    // Arrived doesn't promise that it stands on it; callers test that themselves.
    return endsAtGoal && object->pathIndex == last ? SeatWalk::Arrived : SeatWalk::Moving;
}

int InfantryOrderProcessorClass::WalkAndReact(GameObjectClass* object)
{
    if (!AtStep(object)) {
        return 0;
    }
    // Cleared before the step, so that a blocker found afterwards belongs to this step and not to
    // an earlier one.
    object->blocker = nullptr;
    const SeatWalk result = WalkStep(object);
    const bool onSeat = OnSeat(object);
    switch (result) {
    case SeatWalk::Arrived:
        // On its seat the soldier goes idle at once. Off it, a Stop is left waiting unless another
        // order is already there, and the soldier can still reach its seat.
        if (onSeat) {
            object->orderPhase = 3;
            GoIdle(object);
        } else if (object->order == kNoOrder) {
            object->order = OrderCode::Stop;
            object->orderPhase = 3;
        }
        return 1;
    case SeatWalk::NextRefused:
        if (onSeat) {
            // Block mode 1 looks for another route and 2 deals with the unit in the way. With
            // other values the soldier stays, and the next step tries the claim again.
            if (object->blockMode == 1) {
                ReRoute(object);
            } else if (object->blockMode == 2) {
                HandleBlockedCell(object);
            }
        }
        return 0;
    case SeatWalk::GoalRefused:
        // The goal has no seat left, so the soldier settles in the cell before it. The phase isn't
        // set to 3, so this doesn't count as an arrival.
        if (onSeat) {
            GoIdle(object);
        }
        return 0;
    case SeatWalk::PathEnded:
        if (onSeat) {
            BeginHalt(object);
        }
        return 0;
    case SeatWalk::Moving:
        return 0;
    }
    return 0;
}

// Works as WalkAndReact does, except that a refusal or the end of the path is acted on without
// testing the seat again.
int InfantryOrderProcessorClass::ModeWalkAndReact(GameObjectClass* object)
{
    if (!AtStep(object)) {
        return 0;
    }
    object->blocker = nullptr;
    switch (WalkStep(object)) {
    case SeatWalk::Arrived:
        if (OnSeat(object)) {
            object->orderPhase = 3;
            GoIdle(object);
        } else if (object->order == kNoOrder) {
            object->order = OrderCode::Stop;
            object->orderPhase = 3;
        }
        return 1;
    case SeatWalk::NextRefused:
        if (object->blockMode == 1) {
            ReRoute(object);
        } else if (object->blockMode == 2) {
            HandleBlockedCell(object);
        }
        return 0;
    case SeatWalk::GoalRefused:
        GoIdle(object);
        return 0;
    case SeatWalk::PathEnded:
        BeginHalt(object);
        return 0;
    case SeatWalk::Moving:
        return 0;
    }
    return 0;
}

int InfantryOrderProcessorClass::CheckStuck(GameObjectClass* object)
{
    constexpr int16_t kPursue = 126;
    // Only a soldier with a behaviour that is pursuing a target (step 126) is tested for being
    // stuck.
    return object->behaviour != 0 && object->step == kPursue && StuckCheck(object, false);
}

void InfantryOrderProcessorClass::GiveUpAndGoHome(GameObjectClass* object)
{
    // The behaviour is cleared before the order home, so CheckStuck no longer applies to the
    // soldier on its way.
    object->behaviour = 0;
    SendHome(object);
    Rebuild(object);
}

void InfantryOrderProcessorClass::MoveStep(GameObjectClass* object)
{
    // The target is looked up only for steps that work on one; for the others t is null and the
    // tests on it below fail.
    GameObjectClass* t = GameRuleClass::IsAttackStep(object) || GameRuleClass::IsTargetWorkStep(object)
                             ? FindFireTarget(object)
                             : nullptr;
    // The mode can change while the soldier walks. This brings the walking sequence into line with
    // counter before the next step is taken.
    if (InMode(object) && object->sequence == 1) {
        SwitchSequence(object, object->counter);
    } else if (!InMode(object) && (object->sequence == kMode24 || object->sequence == kMode26)) {
        SwitchSequence(object, 1);
    }
    ContinueSearch(object);

    bool endedHere = false;
    const int32_t w = theCellSize.x;
    const int32_t h = theCellSize.y;
    switch (object->pathState) {
    case kPathShort:
        // The path falls short and a new move is waiting: on its seat the soldier ends the old
        // walk here. Otherwise it walks on to the end of the short path.
        if (IsMoveOrder(object) && OnSeat(object)) {
            object->orderPhase = 3;
            GoIdle(object);
            endedHere = true;
        } else {
            WalkAndReact(object);
        }
        break;
    case kPathStartIsGoal:
        if (object->order == kNoOrder) {
            object->orderPhase = 3;
            object->order = OrderCode::Stop;
        }
        break;
    case kPathShortUnits: {
        const bool moveWaits = IsMoveOrder(object);
        // A waiting order other than a move is left alone, and the soldier takes no step.
        if (!moveWaits && object->order != kNoOrder) {
            break;
        }
        if (OnSeat(object)) {
            if (CheckStuck(object)) {
                return;
            }
            // A free cell near the goal replaces the goal and the walk starts over, so the
            // reactions below are skipped this time.
            if (MoveGoalToFreeCell(object)) {
                object->order = kNoOrder;
                ReRoute(object);
                return;
            }
        }
        // No free cell was found or the soldier is between seats, so the same goal is ordered
        // again while it goes on walking. If a move was already waiting, the reactions below are
        // skipped.
        object->order = OrderCode::Move;
        object->targetX = Corner(object->goalCellX, w);
        object->targetY = Corner(object->goalCellY, h);
        WalkAndReact(object);
        if (moveWaits) {
            return;
        }
        break;
    }
    default: // 1, 2, 4, 6, 7
        WalkAndReact(object);
        break;
    }

    // The rows marked "phase 3" act once the walk has arrived and set the phase back.
    auto arrived = [object]() {
        // Reading the arrival also uses it up. Some cases below call this only for that reset and
        // ignore the answer.
        if (object->orderPhase != 3) {
            return false;
        }
        object->orderPhase = 1;
        return true;
    };
    switch (object->step) {
    case 1:
        // A plain move needs no reaction on arrival, so its step is cleared during the walk.
        object->orderPhase = 1;
        object->step = 0;
        break;
    case 2:
        if (!arrived()) {
            break;
        }
        // Step 2 is the way out of the training centre. Once in the exit cell the soldier becomes
        // a full unit, the centre is told to stop, and the soldier moves on so that the exit is
        // free for the next one.
        if (InGoalCell(object)) {
            object->lifeState = LifeState::Alive;
            if (GameObjectClass* centre = GameRuleClass::GetLinkedObject(object)) {
                GiveOrder(centre, OrderCode::Stop, centre->targetX, centre->targetY, nullptr);
            }
            const PointClass here = CellOf(object);
            const PointClass free =
                theCellSearch ? theCellSearch->FindFreeCellAtDistance(object, static_cast<int16_t>(here.x),
                                                                      static_cast<int16_t>(here.y), 1, 3)
                              : PointClass{-1, -1};
            if (free.x != -1) {
                GiveOrder(object, OrderCode::Move, Middle(free.x, w), Middle(free.y, h), nullptr);
            } else {
                GiveOrder(object, OrderCode::Stop, object->targetX, object->targetY, nullptr);
            }
        } else if (!LeaveTrainingCentre(object)) {
            GoIdle(object);
        }
        break;
    case 110:
        arrived();
        if (endedHere) {
            object->step = 0;
        } else if (t && GameRuleClass::IsGoalCellInRange(object) && object->order == kNoOrder) {
            object->order = OrderCode::Attack;
        }
        break;
    case 126:
        arrived();
        if (endedHere) {
            object->step = 0;
            // A soldier with a behaviour doesn't stay where its pursuit failed but is sent home.
            if (object->behaviour != 0) {
                GiveUpAndGoHome(object);
            }
        } else if (t && GameRuleClass::IsTargetInRange(object) && object->order == kNoOrder) {
            object->order = OrderCode::Pursue;
        }
        break;
    case 161: {
        // The base's boarding, except that a walk without room goes on.
        const GameObjectClass* transport = GameRuleClass::GetLinkedObject(object);
        // Taken before the test, so the phase is set back even when the transport has no room.
        const bool phase3 = arrived();
        if (phase3 || (transport && transport->slots->GetCount() < theTransportCapacity)) {
            BoardTransport(object, phase3, endedHere);
        }
        break;
    }
    case 164:
    case 180:
    case 181:
    case 184:
        // As for every unit.
        ReactToStep(object, false, t);
        break;
    case 186:
        arrived();
        if (endedHere) {
            object->step = 0;
        } else if (t && GameRuleClass::IsGoalCellInRange(object) && object->order == kNoOrder) {
            object->order = 1065;
        }
        break;
    default:
        break;
    }
}

// ---- Halting and going idle ---------------------------------------------------------------

void InfantryOrderProcessorClass::BeginHalt(GameObjectClass* object)
{
    // The action is tested as well as counter, since action 24 or 26 can run while counter holds
    // no mode.
    const bool mode = InMode(object) || object->action == kMode24 || object->action == kMode26;
    // Saved before SwitchSequence replaces the walking sequence with the standing one.
    object->savedSequence = object->sequence;
    object->action = Action::Halted;
    SwitchSequence(object, mode ? kModePosture : int16_t{0});
}

void InfantryOrderProcessorClass::HaltStep(GameObjectClass* object)
{
    const int16_t h = ModeSequence(object);
    if (HaltWaits(object)) {
        return;
    }
    const int16_t state = object->pathState;
    if (state == kPathCancelled || state == kPathShort || state == kPathShortUnits) {
        if (state == kPathShort) {
            // Stopped between two seats, the soldier is set walking again, so that it doesn't stay
            // off its seat.
            if (!OnSeat(object)) {
                object->action = Action::Moving;
                object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, h);
                object->sequence = h;
            }
            // A computer player's soldier gives up on a path that falls short; with behaviour 30
            // it goes on like everyone else's.
            if (object->owner && object->owner->computerFlag && object->behaviour != 30) {
                GiveUpAndGoHome(object);
                return;
            }
        }
        // The goal is moved first, so that the move given again leads to the new cell. A waiting
        // order is kept instead of it.
        MoveGoalToFreeCell(object);
        if (object->order == kNoOrder) {
            GiveMoveAgain(object);
        }
        return;
    }
    ResumeAfterHalt(object, h);
}

void InfantryOrderProcessorClass::GoIdle(GameObjectClass* object)
{
    if (thePathFinder) {
        // The search is cancelled first, so that it can't deliver a path to a soldier that has
        // stopped.
        thePathFinder->CancelSearch(object);
    }
    SwitchSequence(object, object->counter != 0 ? kModePosture : int16_t{0});
    object->action = Action::Idle;
    // The place where the soldier stands becomes its seat, so OnSeat holds at once and new orders
    // can be taken. The step isn't cleared here; callers do that if the task is over.
    object->seatX = object->centreX;
    object->seatY = object->centreY;
    object->order = kNoOrder;
}

int InfantryOrderProcessorClass::IsPathBlocked(GameObjectClass* object)
{
    const int16_t state = object->pathState;
    // These searches have ended short or were cancelled, so there is nothing to wait for.
    if (state == kPathCancelled || state == kPathShort || state == kPathShortUnits) {
        return 0;
    }
    if (IsSearchRunning(state)) {
        // The search still runs but the known part is used up: with six cells, index 5 is the
        // last. The soldier has to wait for more path.
        if (!object->cellPath || object->cellPathLength == 0 ||
            object->pathIndex == object->cellPathLength - 1) {
            return 1;
        }
    }
    if (!theMapGrid) {
        return 1;
    }
    // A trial: one step toward the seat and a claim of the next seat, then everything is
    // put back.
    const Trial trial(object);
    StepTowardSeat(object);
    const int claimed = theMapGrid->ClaimNextPathCell(object);
    const GameObjectClass* found = object->blocker;
    // Only a unit that is itself busy counts as blocking; an idle one gives 0. The answer is
    // stored while the trial is still in force, before the old state returns.
    const int answer = !claimed && found && found->action != Action::Idle ? 1 : 0;
    return answer;
}

// ---- The firing choice and the attack steps -----------------------------------------------

void InfantryOrderProcessorClass::FireAt(GameObjectClass* object, int32_t x, int32_t y)
{
    const int32_t directions = static_cast<int32_t>(GameRuleClass::DirectionCount(object, object->sequence));
    // The column is counted in the directions of the current sequence, which is the one the switch
    // below starts from. The soldier turns to the point even if it can't fire yet.
    object->column = static_cast<int16_t>(
        DirectionClass().GetFacing({object->centreX, object->centreY}, {x, y}, directions));
    // Waits in its standing sequence under action 112 until it has reloaded.
    if (!GameRuleClass::IsReloaded(object)) {
        object->action = kReloadWait;
        SwitchSequence(object, PostureSequence(object));
        return;
    }
    int16_t sequence = 25;
    if (IsEarth(object)) {
        // A quarter of the draws from 0 to 23 (0, 4, 8, 12, 16, 20) pick the throw: sequence 37 in
        // a mode, 38 upright. The other kinds use 25 in either case.
        const bool thrown = Draw() % 4 == 0;
        sequence = InMode(object) ? (thrown ? 37 : 30) : (thrown ? 38 : 25);
    }
    object->action = kFire;
    RestartOn(object, sequence);
}

void InfantryOrderProcessorClass::FireAtTarget(GameObjectClass* object)
{
    if (const GameObjectClass* target = FindFireTarget(object)) {
        FireAt(object, target->centreX, target->centreY);
    }
}

void InfantryOrderProcessorClass::PursueStep(GameObjectClass* object)
{
    if (GameRuleClass::IsTargetInRange(object)) {
        if (!FindFireTarget(object)) {
            return;
        }
        // Draws 0, 10 and 20 pass, three of 24, so automatically controlled soldiers now and then
        // change their place instead of firing.
        if (GameRuleClass::IsAutoControlled(object) && Draw() % 10 == 0) {
            const PointClass cell = CellOf(object);
            const PointClass scatter = WorldServices("FindScatterPoint")
                                           .FindScatterPoint(object->owner, object, cell.x, cell.y, 6, 6);
            if (scatter.x != -1) {
                GiveOrder(object, OrderCode::Move, Middle(scatter.x, theCellSize.x),
                          Middle(scatter.y, theCellSize.y), nullptr);
                // Set after the order is given, so that the pursuit is taken up again when the
                // sidestep ends.
                object->pendingStep = 126;
                return;
            }
        }
        // Turning needs its own action first; only a soldier already aimed goes on to fire.
        if (!GameRuleClass::IsAimedAtTarget(object)) {
            object->action = kAimTurn;
            SwitchSequence(object, 1);
        } else {
            FireAtTarget(object);
        }
    } else if (const GameObjectClass* target = FindFireTarget(object)) {
        // A repeated move that is already waiting keeps its goal; otherwise the chase aims at the
        // target's present centre.
        if (object->order != OrderCode::RetryMove) {
            const PointClass centre = GameRuleClass::GetFrameCentre(target);
            object->targetX = static_cast<int16_t>(centre.x);
            object->targetY = static_cast<int16_t>(centre.y);
            object->order = OrderCode::Move;
        }
    }
}

void InfantryOrderProcessorClass::AttackStep(GameObjectClass* object)
{
    // The goal cell is tested before the target. Out of its range the soldier walks on; in range
    // of the cell but not of the target, it stops instead of giving chase.
    if (!GameRuleClass::IsGoalCellInRange(object)) {
        if (FindFireTarget(object)) {
            object->order = OrderCode::Move;
        }
    } else if (!GameRuleClass::IsTargetInRange(object)) {
        GiveOrder(object, OrderCode::Stop, 0, 0, nullptr);
    } else {
        FireAtTarget(object);
    }
}

void InfantryOrderProcessorClass::AttackInRangeStep(GameObjectClass* object)
{
    // The soldier doesn't walk here: a target out of range ends the attack. If the target is in
    // range but can't be found, nothing changes.
    if (GameRuleClass::IsTargetInRange(object) && FindFireTarget(object)) {
        FireAtTarget(object);
    } else if (!GameRuleClass::IsTargetInRange(object)) {
        GiveOrder(object, OrderCode::Stop, 0, 0, nullptr);
    }
}

void InfantryOrderProcessorClass::HoldStep(GameObjectClass* object)
{
    if (GameRuleClass::IsTargetInRange(object) && FindFireTarget(object)) {
        FireAtTarget(object);
    } else if (!GameRuleClass::IsTargetInRange(object)) {
        // Out of range, the soldier returns to holding its place instead of stopping.
        GiveOrder(object, OrderCode::Hold, 0, 0, nullptr);
    }
}

void InfantryOrderProcessorClass::AttackPointStep(GameObjectClass* object)
{
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    // A soldier without a weapon in either slot ignores the order.
    if (!row || (row->Weapon1 == 0 && row->Weapon2 == 0)) {
        return;
    }
    const int32_t dx = object->centreX - object->targetX;
    const int32_t dy = object->centreY - object->targetY;
    const int32_t reach = row->Autoattackrange;
    // Squares are compared, so no root is needed: with a reach of 100 and distances 60 and 80,
    // 3600 + 6400 = 10000 just passes. Out of reach nothing happens.
    if (dx * dx + dy * dy <= reach * reach) {
        FireAt(object, object->targetX, object->targetY);
    }
}

void InfantryOrderProcessorClass::GuardStep(GameObjectClass* object)
{
    // A guard that has gone too far is dealt with there, before its target is looked at.
    if (GuardOutOfRange(object)) {
        return;
    }
    if (GameRuleClass::IsTargetInRange(object) && FindFireTarget(object)) {
        FireAtTarget(object);
    } else {
        // Without a target to fire at, the guard goes on toward its point, attacking on the way.
        GiveOrder(object, OrderCode::AttackMove, object->targetX, object->targetY, nullptr);
    }
}

// ---- The idle step ------------------------------------------------------------------------

void InfantryOrderProcessorClass::IdleStep(GameObjectClass* object)
{
    // A waiting order comes first, so the idle work can't overwrite it.
    if (object->order != kNoOrder || !AtStep(object)) {
        return;
    }
    GameObjectClass* target = FindFireTarget(object);
    if (object->action == Action::Idle && object->lifeState == LifeState::Arriving && object->buildItem &&
        object->step == 0 && BuildItemDone(object)) {
        // Step 2 has to be set before the attempt, since MoveStep handles the exit under that
        // step. If the way is closed it goes back to 0, and the next idle step tries again.
        object->step = 2;
        if (!LeaveTrainingCentre(object)) {
            object->step = 0;
        }
        return;
    }
    // Brings the standing sequence into line after the mode has changed at rest.
    if (InMode(object) && object->sequence == 0) {
        SwitchSequence(object, kModePosture);
    } else if (!InMode(object) && object->sequence == kModePosture) {
        SwitchSequence(object, 0);
    }
    const int32_t w = theCellSize.x;
    const int32_t h = theCellSize.y;
    switch (object->step) {
    case 2:
        LeaveTrainingCentre(object);
        break;
    case 126:
        // The pursuit was interrupted, perhaps by a sidestep: it goes on while the target exists
        // and is forgotten otherwise.
        if (target) {
            GiveOrder(object, OrderCode::Pursue, 0, 0, target);
        } else {
            object->step = 0;
        }
        break;
    case 164:
        if (!InGoalCell(object)) {
            const PointClass goal{object->goalCellX, object->goalCellY};
            // If the goal cell has no room, idle units in it are asked to leave. The soldier sets
            // out anyway, as the cell may be free when it gets there.
            if (theMapGrid && !theMapGrid->IsCellFreeFor(object, goal.x, goal.y)) {
                ForOthersInCell(object, goal, [&](GameObjectClass* other) {
                    if (IsUnit(other)) {
                        SendIdleUnitAside(other, static_cast<int16_t>(goal.x), static_cast<int16_t>(goal.y));
                    }
                });
            }
            GiveOrder(object, OrderCode::Move, Corner(goal.x, w), Corner(goal.y, h), nullptr);
            // Set after the order, so that step 164 is checked again at the end of the walk.
            object->pendingStep = 164;
        } else {
            if (GameObjectClass* linked = GameRuleClass::GetLinkedObject(object)) {
                linked->firedAhead = 0;
            }
            object->step = 0;
        }
        break;
    default:
        RouteStep(object);
        break;
    }

    // Tested after the switch, because the work above may have given an order. A draw of 23 is one
    // of 24 values; without a generator the draw is 0 and the soldier doesn't fidget.
    if (object->step != 0 || object->order != kNoOrder || object->lifeState != LifeState::Alive ||
        object->counter != 0 || Draw() != 23) {
        return;
    }
    int16_t sequence = 0;
    if (IsEarth(object)) {
        // Each test takes a new draw. With even draws 23 comes up in 16 of 64 cases, 27 in 12, 40
        // in 9 and 29 in the remaining 27.
        sequence = Draw() % 4 == 0 ? 23 : Draw() % 4 == 1 ? 27 : Draw() % 4 == 2 ? 40 : 29;
    } else if (object->kind == kAlienSoldier || object->kind == kAlienMachineSoldier) {
        sequence = Draw() % 4 == 0 ? 23 : Draw() % 4 == 1 ? 27 : 29;
    } else {
        return;
    }
    object->action = kFidget;
    RestartOn(object, sequence);
}

// ---- Training -----------------------------------------------------------------------------

int InfantryOrderProcessorClass::LeaveTrainingCentre(GameObjectClass* object)
{
    // Only kinds 430, 440 and 450 leave a centre this way; the others get 0 and nothing is
    // changed.
    if (object->kind != kEarthSoldier && object->kind != kCableGuy && object->kind != kAlienSoldier) {
        return 0;
    }
    GameObjectClass* centre = GameRuleClass::GetLinkedObject(object);
    // The centre is gone, so the soldier becomes a full unit where it stands. The build item is
    // reset before the pointer to it is dropped.
    if (!centre) {
        object->lifeState = LifeState::Alive;
        GiveOrder(object, OrderCode::Stop, object->targetX, object->targetY, nullptr);
        if (object->buildItem) {
            object->buildItem->Reset();
        }
        object->buildItem = nullptr;
        return 0;
    }
    const PointClass exit = ExitCellOf(centre, 0);
    // The move is written directly into the order fields, and 1 tells the caller that the soldier
    // is on its way.
    if (theMapGrid && theMapGrid->IsCellFreeFor(object, exit.x, exit.y)) {
        object->stepCounter = 0;
        object->order = OrderCode::Move;
        object->targetX = Middle(exit.x, theCellSize.x);
        object->targetY = Middle(exit.y, theCellSize.y);
        return 1;
    }
    // The exit is taken: idle units are sent aside and barriers are marked for removal. The result
    // is still 0, so the caller has to try again later.
    ForOthersInCell(object, exit, [&](GameObjectClass* other) {
        if (IsUnit(other)) {
            SendIdleUnitAside(other, static_cast<int16_t>(exit.x), static_cast<int16_t>(exit.y));
        } else if (other->kind == kBarrier) {
            other->action = kActionRemove;
        }
    });
    return 0;
}

void InfantryOrderProcessorClass::StartDrillWalk(GameObjectClass* object, int32_t dx, int16_t sequence)
{
    const PointClass here = CellOf(object);
    // The goal is one cell to the side: from (10, 7) with dx -1 it is (9, 7). At the map's edge
    // clamping can leave the soldier's own cell as the goal.
    const PointClass goal = GameRuleClass::ClampCell({here.x + dx, here.y});
    object->blockMode = 1;
    object->searchEffort = 0;
    object->cellX = static_cast<int16_t>(here.x);
    object->cellY = static_cast<int16_t>(here.y);
    object->goalCellX = static_cast<int16_t>(goal.x);
    object->goalCellY = static_cast<int16_t>(goal.y);
    // The search fields are set up before the path is asked for, so that nothing is left over from
    // the last drill walk.
    object->pathState = kPathSearching;
    object->pathIndex = 0;
    object->stepProgress = 0;
    if (thePathFinder) {
        thePathFinder->FindPathUnlimited(object, object->cellX, object->cellY, object->goalCellX,
                                         object->goalCellY, 0);
    }
    object->action = kDrill;
    const PointClass a = GameRuleClass::GetPathCell(object, 0);
    const PointClass b = GameRuleClass::GetPathCell(object, 1);
    // With two path cells the soldier faces its first step; without them it keeps its facing,
    // scaled to the new sequence.
    const int16_t facing =
        a.x != -1 && b.x != -1
            ? static_cast<int16_t>(DirectionClass().GetFacing(
                  a, b, static_cast<int32_t>(GameRuleClass::DirectionCount(object, sequence))))
            : GameRuleClass::ScaleDirection(object, object->sequence, object->column, sequence);
    RestartOn(object, sequence, facing);
}

int InfantryOrderProcessorClass::GoToLinkedStep(GameObjectClass* object)
{
    if (object->category != Category::Infantry) {
        return 0;
    }
    object->stepCounter = 0;
    if (object->kind == kEarthSoldier) {
        StartDrillWalk(object, 1, kChangeOver);
        // The drill begins with the change-over 28, and DrillEarthSoldier goes on with the
        // sequence kept here.
        object->savedSequence = kMode24;
    } else if (object->kind == kAlienSoldier) {
        StartDrillWalk(object, 1, 1);
        // The step has to be 0 for this drill. With step 1, MoveStep would set the phase back to 1
        // itself, and DrillAlienSoldier would never see the arrival.
        object->step = 0;
        object->stepCounter = 0;
    } else {
        // The other soldiers only search and wait in the drill state.
        StartDrillWalk(object, 1, object->sequence);
    }
    return 1;
}

void InfantryOrderProcessorClass::BuildStep(GameObjectClass* object)
{
    // The drill lasts only while there is a build item.
    if (!object->buildItem) {
        return;
    }
    if (object->kind == kEarthSoldier) {
        DrillEarthSoldier(object);
    } else if (object->kind == kAlienSoldier) {
        DrillAlienSoldier(object);
    }
}

void InfantryOrderProcessorClass::DrillEarthSoldier(GameObjectClass* object)
{
    if (object->sequence == kMode24 || object->sequence == kMode26) {
        // The retry orders match those of ModeActionStep: 1041 for mode 24 and 1042 for mode 26.
        ModeMoveStep(object, object->sequence == kMode24 ? int16_t{1041} : int16_t{1042});
        if (object->orderPhase == 3) {
            // Arrival made the soldier idle, so the drill action is set again, and a Stop that may
            // be waiting is dropped. It then stands on sequence 0 with the counter starting
            // afresh.
            object->orderPhase = 1;
            object->action = kDrill;
            object->order = kNoOrder;
            RestartOn(object, 0);
            object->stepCounter = 0;
        }
        return;
    }
    if (AtStep(object) && object->anim.HasWrapped()) {
        const int16_t n = ++object->stepCounter;
        // The change-over is played once and leads into the mode kept in savedSequence.
        if (object->sequence == kChangeOver) {
            RestartOn(object, object->savedSequence);
            object->stepCounter = 0;
            return;
        }
        // Sequence 0 plays three times before the turning exercise begins.
        if (object->sequence == 0 && n >= 3) {
            RestartOn(object, 23);
            object->stepCounter = 0;
        } else if (object->sequence == 23 && n <= 5) {
            const int32_t directions = static_cast<int32_t>(GameRuleClass::DirectionCount(object, 23));
            const int16_t column =
                static_cast<int16_t>(object->column + 1 >= directions ? 0 : object->column + 1);
            RestartOn(object, 23, column);
        } else if (object->sequence == 23) {
            // The mode alternates and the direction with it: 24 walks one cell to the right, 26
            // one cell back, so the soldier stays near its place.
            object->savedSequence = object->savedSequence == kMode24 ? kMode26 : kMode24;
            object->stepCounter = 0;
            StartDrillWalk(object, object->savedSequence == kMode24 ? 1 : -1, kChangeOver);
            return;
        }
    }
    // Reached only outside the walks in modes 24 and 26. If the exit is closed, the drill goes on
    // and this is tried again on a later call.
    if (BuildItemDone(object)) {
        LeaveTrainingCentre(object);
    }
}

void InfantryOrderProcessorClass::DrillAlienSoldier(GameObjectClass* object)
{
    if (object->sequence == 1) {
        MoveStep(object);
        if (object->orderPhase == 3) {
            object->orderPhase = 1;
            // The walk's end left the soldier idle; this puts it back into the drill and starts
            // the gesture 27.
            object->action = kDrill;
            object->order = kNoOrder;
            RestartOn(object, 27);
            // Counts the finished walks, whose parity gives the next direction.
            ++object->stepCounter;
        }
        return;
    }
    // While the gesture is playing, the soldier may leave if its training is done. Step 2 is set
    // for the way out and taken back if the exit is closed.
    if (!(object->sequence == 27 && AtStep(object) && object->anim.HasWrapped())) {
        if (BuildItemDone(object)) {
            object->step = 2;
            if (!LeaveTrainingCentre(object)) {
                object->step = 0;
            }
        }
        return;
    }
    // The gesture has ended. After the first walk the count is 1, so the soldier goes back by one
    // cell; after the second it is 2, and it goes right again.
    StartDrillWalk(object, object->stepCounter % 2 == 0 ? 1 : -1, 1);
}
