// Ground movement of vehicles and ships: starting and re-targeting a move, preparing and
// splicing path searches, the movement step by path state with the walk along the cell path,
// the reaction of the step after every movement step, and turning on the spot.
//
// A path is a list of map cells; the object walks from the centre of one cell to the centre
// of the next in sprite steps. Decisions are taken at cell centres (stepProgress 0) or at the
// step starts of the first animation layer, so every machine takes them on the same tick.
#include "core/Direction.h"
#include "core/Globals.h"
#include "core/ObjectRef.h"
#include "core/Vocabulary.h"
#include "data/SpriteSet.h"
#include "map/CellSearch.h"
#include "map/MapGrid.h"
#include "map/PathFinder.h"
#include "map/Waypoint.h"
#include "media/SoundManager.h"
#include "objects/GameObject.h"
#include "objects/ObjectPool.h"
#include "objects/PointNode.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/orders/detail/OrderSteps.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using orders::AtStep;
using orders::CellOf;
using orders::ContinueSearch;
using orders::Corner;
using orders::FindFireTarget;
using orders::Middle;
using orders::Pack;
using orders::PackedGoal;
using orders::PathEndsAtGoal;
using orders::SavedPlace;

constexpr int16_t kMoveSequence = 1;
constexpr int16_t kBigBowl = 724;
constexpr int32_t kDetourReach = 11;

bool AtCentre(const GameObjectClass* object)
{
    return GameRuleClass::IsAtCellCentre(object) != 0;
}

int16_t LastEntry(const GameObjectClass* object)
{
    return static_cast<int16_t>(object->cellPathLength - 1);
}

bool IsMoveWaiting(const GameObjectClass* object)
{
    return object->order == OrderCode::Move || object->order == OrderCode::RetryMove ||
           object->order == OrderCode::Retarget;
}

// A walk that began off a cell centre (a re-route taken mid-step starts its new path from
// where the object stands, with no progress) reaches its goal cell beside the centre, where
// a vehicle could never take another order: one step of at most the step length on each
// axis brings it onto the centre. True when it moved.
bool StepToCellCentre(GameObjectClass* object, PointClass centre)
{
    const int32_t length = OrderProcessorClass::StepLength(object);
    const int32_t dx = std::clamp(centre.x - object->centreX, -length, length);
    const int32_t dy = std::clamp(centre.y - object->centreY, -length, length);
    if (centre.x == -1 || (dx == 0 && dy == 0)) {
        return false;
    }
    object->posX = static_cast<int16_t>(object->posX + dx);
    object->posY = static_cast<int16_t>(object->posY + dy);
    GameRuleClass::UpdateDrawPosition(object);
    return true;
}

// The goal cell of a map pixel, clamped to the map: a point off the map (a failed search's
// (-12, -12), a peer's point) would give a goal whose packed cell index names another cell.
PointClass GoalCellOf(int16_t x, int16_t y)
{
    return GameRuleClass::ClampCell({x / theCellSize.x, y / theCellSize.y});
}

} // namespace

int32_t OrderProcessorClass::StepLength(const GameObjectClass* object)
{
    const SpriteFrameClass* first =
        object->spriteSet ? object->spriteSet->GetFrame(object->sequence, 0, 0) : nullptr;
    return first ? first->stepLength : 0;
}

// ---- Starting a move ----------------------------------------------------------------------

int OrderProcessorClass::StartMove(GameObjectClass* object, int16_t x, int16_t y)
{
    return PlanMove(object, x, y, false);
}

int OrderProcessorClass::RetargetMove(GameObjectClass* object, int16_t x, int16_t y)
{
    return object->action == Action::Moving ? PlanMove(object, x, y, true) : 0;
}

int OrderProcessorClass::PlanMove(GameObjectClass* object, int16_t x, int16_t y, bool retarget)
{
    const PointClass goal = GoalCellOf(x, y);
    // A retry whose search ran on while the object waited halted and ended short without a
    // single step ends the move where the object stands, as such a search ends it below:
    // begun afresh, the search would end in the halt step again, and the retry would hold
    // the object halted for good (a truck in a factory's exit, harvesters in a lane).
    if (!retarget && object->order == OrderCode::RetryMove && object->pathState == kPathShort &&
        !object->cellPath && AtCentre(object)) {
        BeginMoving(object);
        return 1;
    }
    const bool keepPath = IsPathEndAtGoal(object, Pack(goal.x, goal.y), PackedGoal(object)) &&
                          (retarget ? DetourAheadForRetarget(object, 0) : DetourAhead(object, 0)) &&
                          object->cellPath;
    if (!keepPath) {
        if (retarget) {
            PrepareRetargetSearch(object, static_cast<int16_t>(goal.x), static_cast<int16_t>(goal.y));
        } else {
            PrepareSearch(object, static_cast<int16_t>(goal.x), static_cast<int16_t>(goal.y));
        }
        if (thePathFinder) {
            thePathFinder->FindPath(object, object->cellX, object->cellY, object->goalCellX,
                                    object->goalCellY, 0);
        }
        // A goal in the object's own cell needs no path: the movement step stops the object
        // at once (path state 5) instead of the move start being retried for ever.
        const bool ownCell = !retarget && object->pathState == kPathStartIsGoal;
        // So does a search that ended short without a single step: the object, at its cell
        // centre, stands as near to the goal as it can come, and the movement step ends the
        // move there as at the end of a short path; retried, the move would hold the object
        // for ever (a harvester walled off from its dock would never work again).
        const bool noStep = !retarget && object->pathState == kPathShort && AtCentre(object);
        if (!object->cellPath && !ownCell && !noStep) {
            return 0;
        }
    }
    BeginMoving(object);
    return 1;
}

void OrderProcessorClass::BeginMoving(GameObjectClass* object)
{
    object->order = kNoOrder;
    object->action = Action::Moving;
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, kMoveSequence);
    object->sequence = kMoveSequence;
    ChangeAnimation(object, kMoveSequence, object->column);
    FaceFirstStep(object);
}

int OrderProcessorClass::IsPathEndAtGoal(const GameObjectClass* object, int32_t a, int32_t b) const
{
    return PathEndsAtGoal(object) && a == b ? 1 : 0;
}

void OrderProcessorClass::PrepareSearch(GameObjectClass* object, int16_t gx, int16_t gy)
{
    constexpr uint8_t kNoHomeBehaviour = 30;
    if (object->owner && object->owner->computerFlag && object->pathState == kPathShort &&
        object->behaviour != 0 && object->behaviour != kNoHomeBehaviour) {
        // A computer player's unit whose last search ended short gives up and goes home.
        object->behaviour = 0;
        if (SendHome(object)) {
            const PointClass home = object->owner->GetHomeCell();
            gx = static_cast<int16_t>(home.x);
            gy = static_cast<int16_t>(home.y);
        }
        Rebuild(object);
    }
    object->blockMode = 1;
    if (object->pathState == kPathShort || object->pathState == kPathShortUnits) {
        object->stepCounter = 0;
    }
    if (object->stepCounter == 0) {
        object->searchEffort = 0;
        const PointClass cell = CellOf(object);
        object->cellX = static_cast<int16_t>(cell.x);
        object->cellY = static_cast<int16_t>(cell.y);
        object->goalCellX = gx;
        object->goalCellY = gy;
        object->pathState = kPathSearching;
        object->pathIndex = 0;
        object->stepProgress = 0;
    }
    ++object->stepCounter;
}

void OrderProcessorClass::PrepareRetargetSearch(GameObjectClass* object, int16_t gx, int16_t gy)
{
    PrepareSearch(object, gx, gy);
    object->blockMode = 3;
}

// ---- Detours and re-routes ----------------------------------------------------------------

int OrderProcessorClass::DetourAhead(GameObjectClass* object, int32_t mode)
{
    return Detour(object, mode, mode == 1 ? 2 : 1);
}

int OrderProcessorClass::DetourAheadForRetarget(GameObjectClass* object, int32_t mode)
{
    return Detour(object, mode, 3);
}

int OrderProcessorClass::Detour(GameObjectClass* object, int32_t mode, int16_t blockMode)
{
    if (!object->cellPath || !theMapGrid || !thePathFinder) {
        return 0;
    }
    const PointClass here = CellOf(object);
    int32_t from = object->pathIndex;
    if (GameRuleClass::GetPathCell(object, static_cast<int16_t>(from)) != here) {
        ++from;
        if (GameRuleClass::GetPathCell(object, static_cast<int16_t>(from)) != here) {
            return 0;
        }
    }
    // The first cell free of units among the next entries becomes the detour's goal.
    const uint16_t goal = PackedGoal(object);
    int32_t detour = -1;
    for (int32_t e = from + 1; e <= from + kDetourReach && e < object->cellPathLength; ++e) {
        const PointClass cell = GameRuleClass::GetPathCell(object, static_cast<int16_t>(e));
        if (theMapGrid->IsCellFreeOfUnits(object, cell.x, cell.y)) {
            detour = e;
            break;
        }
        if (object->cellPath[e] == goal) {
            break;
        }
    }
    if (detour < 0) {
        return 0;
    }
    const std::vector<uint16_t> rest(object->cellPath + detour + 1,
                                     object->cellPath + object->cellPathLength);
    const PointClass detourCell = GameRuleClass::GetPathCell(object, static_cast<int16_t>(detour));
    const int16_t goalX = object->goalCellX;
    const int16_t goalY = object->goalCellY;
    object->blockMode = blockMode;
    object->cellX = static_cast<int16_t>(here.x);
    object->cellY = static_cast<int16_t>(here.y);
    object->searchEffort = 0;
    object->pathState = mode == 1 ? kPathSearchingUnits : kPathSearching;
    object->pathIndex = 0;
    object->stepProgress = 0;
    object->goalCellX = static_cast<int16_t>(detourCell.x);
    object->goalCellY = static_cast<int16_t>(detourCell.y);
    thePathFinder->FindPath(object, object->cellX, object->cellY, object->goalCellX, object->goalCellY, mode);
    const bool reached = object->pathState == (mode == 1 ? kPathAtGoalUnits : kPathAtGoal);
    const size_t length = static_cast<size_t>(object->cellPathLength) + rest.size();
    int spliced = 0;
    if (reached && object->cellPath && length <= kMaxCellPathLength) {
        auto* path = new uint16_t[length];
        // std::copy, not memcpy: the entries behind the detour may be none (a null data()).
        std::copy(rest.begin(), rest.end(),
                  std::copy(object->cellPath, object->cellPath + object->cellPathLength, path));
        delete[] object->cellPath;
        object->cellPath = path;
        object->cellPathLength = static_cast<uint16_t>(length);
        spliced = 1;
    }
    object->goalCellX = goalX;
    object->goalCellY = goalY;
    return spliced;
}

void OrderProcessorClass::ReRoute(GameObjectClass* object)
{
    if (object->order != kNoOrder) {
        return;
    }
    if (PathEndsAtGoal(object) && DetourAhead(object, 1)) {
        return;
    }
    object->blockMode = 2;
    const PointClass cell = CellOf(object);
    object->cellX = static_cast<int16_t>(cell.x);
    object->cellY = static_cast<int16_t>(cell.y);
    object->searchEffort = 0;
    object->pathState = kPathSearchingUnits;
    object->pathIndex = 0;
    object->stepProgress = 0;
}

void OrderProcessorClass::FaceFirstStep(GameObjectClass* object)
{
    const PointClass a = GameRuleClass::GetPathCellCentre(object, 0);
    const PointClass b = GameRuleClass::GetPathCellCentre(object, 1);
    if (a.x == -1 || b.x == -1) {
        return;
    }
    object->wantedColumn = GameRuleClass::GetStepFacing(object, a.x, a.y, b.x, b.y);
    if (object->wantedColumn != object->column) {
        object->action = Action::TurnOnSpot;
    }
}

// ---- The movement step --------------------------------------------------------------------

void OrderProcessorClass::MoveStep(GameObjectClass* object)
{
    ContinueSearch(object);
    bool shortArrival = false;
    switch (object->pathState) {
    case kPathShort:
        if ((IsMoveWaiting(object) || (!object->cellPath && object->order == kNoOrder)) && AtCentre(object)) {
            object->orderPhase = 3;
            GiveOrder(object, OrderCode::Stop, object->targetX, object->targetY, nullptr);
            shortArrival = true;
        } else {
            WalkPath(object);
        }
        break;
    case kPathStartIsGoal:
        if (object->order == kNoOrder && AtCentre(object)) {
            object->orderPhase = 3;
            object->order = OrderCode::Stop;
        }
        break;
    case kPathSearchingUnits:
        if (HarvesterGivesWay(object)) {
            return;
        }
        WalkPath(object);
        break;
    case kPathShortUnits:
        if (HandleShortUnitPath(object, IsMoveWaiting(object))) {
            return;
        }
        break;
    default: // 1, 2, 4, 7
        WalkPath(object);
        break;
    }
    GameObjectClass* target = GameRuleClass::IsAttackStep(object) || GameRuleClass::IsTargetWorkStep(object)
                                  ? FindFireTarget(object)
                                  : nullptr;
    ReactToStep(object, shortArrival, target);
}

int OrderProcessorClass::HandleShortUnitPath(GameObjectClass* object, bool moveWaits)
{
    const bool idleOrder = object->order == kNoOrder;
    if (!moveWaits && !idleOrder) {
        WalkPath(object);
        return 0;
    }
    if (AtCentre(object)) {
        const bool checks =
            object->behaviour != 0 && (object->step == 126 || (moveWaits && object->kind == kBigBowl));
        if (checks && StuckCheck(object, false)) {
            return 1;
        }
        if (MoveGoalToFreeCell(object)) {
            object->order = OrderCode::Retarget;
            object->targetX = Corner(object->goalCellX, theCellSize.x);
            object->targetY = Corner(object->goalCellY, theCellSize.y);
            return 1;
        }
    }
    object->order = OrderCode::Retarget;
    object->targetX = Corner(object->goalCellX, theCellSize.x);
    object->targetY = Corner(object->goalCellY, theCellSize.y);
    WalkPath(object);
    return moveWaits ? 1 : 0;
}

int OrderProcessorClass::HarvesterGivesWay(GameObjectClass* object)
{
    constexpr int16_t kHarvestStep = 144;
    constexpr int16_t kToPlantStep = 152;
    if (!GameRuleClass::IsHarvester(object) ||
        (object->step != kHarvestStep && object->step != kToPlantStep) || !AtCentre(object) || !theMapGrid) {
        return 0;
    }
    PointClass goal{object->goalCellX, object->goalCellY};
    PointClass drop{-1, -1};
    if (object->step == kToPlantStep) {
        drop = GameRuleClass::GetDropPoint(object);
        goal = {drop.x / theCellSize.x, drop.y / theCellSize.y};
    }
    const PointClass here = CellOf(object);
    const int32_t manhattan = std::abs(goal.x - here.x) + std::abs(goal.y - here.y);
    if (goal == here || manhattan > 2) {
        return 0;
    }
    const MapCellClass* cell = theMapGrid->GetCell(goal.x, goal.y);
    if (!cell) {
        return 0;
    }
    bool taken = false;
    for (ObjectBaseClass* item : *cell) {
        const auto* other = static_cast<const GameObjectClass*>(item);
        if (other != object && GameRuleClass::IsHarvester(other) &&
            GameRuleClass::IsInCell(other, goal.x, goal.y) && AtCentre(other)) {
            taken = true;
            break;
        }
    }
    if (!taken) {
        return 0;
    }
    object->orderPhase = 1;
    if (object->step == kHarvestStep) {
        GiveOrder(object, OrderCode::SearchOre, 0, 0, nullptr);
    } else {
        GiveOrder(object, 1032, Corner(goal.x, theCellSize.x), Corner(goal.y, theCellSize.y), nullptr);
    }
    return 1;
}

void OrderProcessorClass::ReactToStep(GameObjectClass* object, bool shortArrival, GameObjectClass* target)
{
    const int32_t w = theCellSize.x;
    const int32_t h = theCellSize.y;
    // A row acting on arrival only sees orderPhase 3 and first sets it back to 1.
    auto arrived = [object]() {
        if (object->orderPhase != 3) {
            return false;
        }
        object->orderPhase = 1;
        return true;
    };
    auto inGoalCell = [object]() {
        const PointClass cell = CellOf(object);
        return cell.x == object->goalCellX && cell.y == object->goalCellY;
    };
    // The steps that start their attack or repair as soon as the range test passes.
    auto startInRange = [&](bool inRange, int16_t order) {
        if (object->orderPhase == 3) {
            object->orderPhase = 1;
        }
        if (shortArrival) {
            object->step = 0;
            return false;
        }
        if (target && inRange && object->order == kNoOrder) {
            object->order = order;
        }
        return true;
    };
    switch (object->step) {
    case 1:
        object->orderPhase = 1;
        object->step = 0;
        break;
    case 2:
        if (!arrived()) {
            break;
        }
        if (!inGoalCell()) {
            if (GoToLinkedStep(object) != 1) {
                GoIdle(object);
            }
            break;
        }
        {
            object->lifeState = LifeState::Alive;
            const PointClass here = CellOf(object);
            const PointClass free =
                theCellSearch ? theCellSearch->FindFreeCellAtDistance(object, static_cast<int16_t>(here.x),
                                                                      static_cast<int16_t>(here.y), 1, 2)
                              : PointClass{-1, -1};
            if (GameObjectClass* factory = GameRuleClass::GetLinkedObject(object)) {
                factory->order = 1025;
            }
            object->buildItem = nullptr;
            object->links->DeleteAll();
            if (GameRuleClass::IsHarvester(object)) {
                ReturnToPlantAndSearch(object);
            } else if (free.x != -1) {
                GiveOrder(object, OrderCode::Move, Middle(free.x, w), Middle(free.y, h), nullptr);
            } else {
                GiveOrder(object, OrderCode::Stop, object->targetX, object->targetY, nullptr);
            }
        }
        break;
    case 9:
        if (arrived()) {
            object->order = 1017;
        }
        break;
    case 110:
        startInRange(GameRuleClass::IsGoalCellInRange(object) != 0, OrderCode::Attack);
        break;
    case 126:
        if (!startInRange(GameRuleClass::IsTargetInRange(object) != 0, OrderCode::Pursue) &&
            object->behaviour != 0) {
            GiveUpOnShortArrival(object);
        }
        break;
    case 129:
        startInRange(GameRuleClass::IsTargetWithinAutoRange(object) != 0, 1021);
        break;
    case 144:
        if (!arrived()) {
            break;
        }
        if (GameRuleClass::IsOreAt(object->centreX, object->centreY)) {
            const PointClass cell = CellOf(object);
            object->altWord = static_cast<uint16_t>(cell.x * kPathGridStride + cell.y);
            object->order = 1028;
        } else {
            // A harvester walled in away from every deposit arrives short on the same cell
            // again and again; marking it once keeps its list from growing for good.
            const PointClass cell = CellOf(object);
            if (shortArrival && !GameRuleClass::HasSlotEntry(object, cell.x, cell.y)) {
                object->slots->AddTail(TakePooledWaypoint(cell.x, cell.y, kWaypointDestination));
            }
            GiveOrder(object, OrderCode::SearchOre, 0, 0, nullptr);
        }
        break;
    case 152: {
        if (!arrived()) {
            break;
        }
        const PointClass drop = GameRuleClass::GetDropPoint(object);
        if (drop.x == -1 && drop.y == -1) {
            GoIdle(object);
        } else if (PointClass{drop.x / w, drop.y / h} != CellOf(object)) {
            if (shortArrival) {
                GameRuleClass::FindNearestPowerPlant(object);
            }
            GoIdle(object);
        } else {
            object->order = 1033;
        }
        break;
    }
    case 161:
        BoardTransport(object, arrived(), shortArrival);
        break;
    case 163:
        if (arrived()) {
            if (inGoalCell()) {
                object->order = kNoOrder;
            }
            UnloadHereOrScatter(object);
        }
        break;
    case 164:
        if (!arrived()) {
            break;
        }
        if (inGoalCell()) {
            if (GameObjectClass* carrier = GameRuleClass::GetLinkedObject(object)) {
                carrier->firedAhead = 0;
            }
            object->step = 0;
        } else if (object->action != Action::Idle) {
            object->order = OrderCode::Move;
        }
        break;
    case 180:
        if (arrived()) {
            FollowNextWaypoint(object);
        }
        break;
    case 181:
        if (arrived()) {
            PatrolBack(object);
        }
        break;
    case 184:
        if (arrived()) {
            object->step = 0;
        }
        break;
    case 185:
        if (arrived() && target) {
            constexpr int32_t kFacings = 24;
            const PointClass centre{object->centreX, object->centreY};
            const DirectionClass direction;
            const int32_t facing = direction.GetFacing(centre, {target->centreX, target->centreY}, kFacings);
            const PointClass back = direction.GetBackStep(facing, kFacings, 2 * w);
            const PointClass ahead{centre.x - back.x, centre.y - back.y};
            PointClass free = theCellSearch
                                  ? theCellSearch->FindFreeCell(object, static_cast<int16_t>(ahead.x / w),
                                                                static_cast<int16_t>(ahead.y / h), 4)
                                  : PointClass{-1, -1};
            free = GameRuleClass::ClampCell(free);
            GiveOrder(object, 1064, Middle(free.x, w), Middle(free.y, h), target);
        }
        break;
    case 186:
        startInRange(GameRuleClass::IsGoalCellInRange(object) != 0, 1065);
        break;
    default:
        break;
    }
}

void OrderProcessorClass::BoardTransport(GameObjectClass* object, bool arrived, bool shortArrival)
{
    GameObjectClass* transport = GameRuleClass::GetLinkedObject(object);
    if (arrived && shortArrival) {
        object->step = 0;
        object->links->DeleteAll();
        GiveOrder(object, OrderCode::Stop, object->targetX, object->targetY, nullptr);
        if (transport) {
            GameRuleClass::RemoveLink(transport, object);
        }
        return;
    }
    // Only the carriers keep cargo records in their slots; any other object's slots hold
    // pooled waypoints, so a boarding order aimed at one (a peer may send any target) ends.
    if (!transport || transport->HasWaypointSlots() || transport->slots->GetCount() >= theTransportCapacity) {
        object->links->DeleteAll();
        GiveOrder(object, OrderCode::Stop, object->targetX, object->targetY, nullptr);
        return;
    }
    const PointClass here = CellOf(object);
    const PointClass there = CellOf(transport);
    if (std::abs(there.x - here.x) <= 2 && std::abs(there.y - here.y) <= 2) {
        transport->slots->AddTail(new ObjectRefClass(OwnerIdOf(object), object->category, object->kind,
                                                     static_cast<uint32_t>(object->hitPoints)));
        object->links->DeleteAll();
        object->action = kActionRemove;
        object->lifeState = LifeState::Dying;
        return;
    }
    if (arrived) {
        GiveOrder(object, 1048, transport->centreX, transport->centreY, transport);
    }
}

// ---- The walk along the cell path ---------------------------------------------------------

int OrderProcessorClass::WalkPath(GameObjectClass* object)
{
    if (!object->cellPath) {
        return 1;
    }
    if (!AtStep(object)) {
        return 0;
    }
    object->blocker = nullptr;
    switch (AdvanceAlongPath(object)) {
    case PathStep::Stepped:
        return 0;
    case PathStep::Blocked:
    case PathStep::BlockedAtGoal:
        if (object->blockReason == kBlockBuildingHere && MoveGoalToFreeCell(object)) {
            ReRoute(object);
            return 1;
        }
        BeginHalt(object);
        return 0;
    case PathStep::Arrived:
        if (object->order == kNoOrder) {
            if (object->pendingStep == 1 || object->pendingStep == 184) {
                object->pendingStep = 0;
            }
            object->order = OrderCode::Stop;
            object->orderPhase = 3;
        }
        return 1;
    case PathStep::Turn:
        object->action = Action::TurnOnSpot;
        return 0;
    case PathStep::NextBlocked:
        switch (object->blockMode) {
        case 1:
            ReRoute(object);
            break;
        case 2:
            HandleBlockedCell(object);
            break;
        case 3:
            HandleBlockedCellAfterRetarget(object);
            break;
        default:
            break;
        }
        return 0;
    case PathStep::GoalBlocked:
        if (object->order == kNoOrder && AtCentre(object)) {
            GoIdle(object);
            object->orderPhase = 3;
        }
        return 1;
    case PathStep::NoPath:
        BeginHalt(object);
        return 0;
    }
    return 0;
}

PathStep OrderProcessorClass::AdvanceAlongPath(GameObjectClass* object)
{
    const int16_t index = static_cast<int16_t>(object->pathIndex);
    if (GameRuleClass::GetPathCell(object, index).x == -1 || !theMapGrid) {
        return PathStep::NoPath;
    }
    const int16_t last = LastEntry(object);
    const bool endsAtGoal = PathEndsAtGoal(object);
    if (index == last) {
        if (!endsAtGoal) {
            return PathStep::NoPath;
        }
        return StepToCellCentre(object, GameRuleClass::GetPathCellCentre(object, last)) ? PathStep::Stepped
                                                                                        : PathStep::Arrived;
    }
    const bool nextIsGoal = endsAtGoal && index == last - 1;
    const bool atCentre = object->stepProgress == 0;
    const PointClass next = GameRuleClass::GetPathCellCentre(object, static_cast<int16_t>(index + 1));
    if (atCentre && CellOf(object) == GameRuleClass::GetPathCell(object, index)) {
        // A walk begun off the centre (a re-route taken mid-step) heads for the next cell
        // from beside the centre and may cut the corner of a building there, refused for
        // ever; it steps onto the centre of its own cell first.
        const SavedPlace saved(object);
        if (StepToCellCentre(object, GameRuleClass::GetPathCellCentre(object, index))) {
            if (theMapGrid->CheckCellAtPosition(object)) {
                return PathStep::Stepped;
            }
            saved.Restore(object);
        }
    }
    if (atCentre) {
        if (!theMapGrid->CanEnterNextPathCell(object)) {
            return nextIsGoal ? PathStep::GoalBlocked : PathStep::NextBlocked;
        }
        object->seatX = static_cast<int16_t>(next.x);
        object->seatY = static_cast<int16_t>(next.y);
    }

    const SavedPlace saved(object);
    const int16_t column =
        GameRuleClass::StepTowardPoint(object, object->centreX, object->centreY, next.x, next.y);
    int32_t progress = object->stepProgress + StepLength(object);
    int32_t newIndex = index;
    if (progress >= theCellSize.x) {
        ++newIndex;
        progress -= theCellSize.x;
        if (newIndex > last) {
            newIndex = last < 0 ? 0 : last;
        }
    }

    if (!theMapGrid->CheckCellAtPosition(object)) {
        saved.Restore(object);
        if (atCentre) {
            return nextIsGoal ? PathStep::GoalBlocked : PathStep::NextBlocked;
        }
        return endsAtGoal && newIndex == last ? PathStep::BlockedAtGoal : PathStep::Blocked;
    }
    if (column != saved.column && !GameRuleClass::TurnTowardColumn(object, saved.column, column)) {
        saved.Restore(object);
        object->wantedColumn = column;
        return PathStep::Turn;
    }
    object->stepProgress = static_cast<int16_t>(progress);
    object->pathIndex = static_cast<uint16_t>(newIndex);
    return endsAtGoal && newIndex == last ? PathStep::Arrived : PathStep::Stepped;
}

// ---- Turning on the spot ------------------------------------------------------------------

void OrderProcessorClass::TurnOnSpotStep(GameObjectClass* object)
{
    if (!AtStep(object)) {
        return;
    }
    if (theSoundManager && GameRuleClass::IsOnScreen(object, theFocusMapView) && theMapGrid &&
        !theMapGrid->IsCellDark(object)) {
        const char* sound = object->category == Category::Ship ? "Aqua.wav"
                            : object->kind == 690              ? "RobotW.wav"
                            : object->kind == 530              ? "CRobotW.wav"
                            : object->kind == kBigBowl         ? "BigBowl.wav"
                                                               : nullptr;
        if (sound) {
            theSoundManager->Play(sound, 1);
        }
    }
    if (!GameRuleClass::TurnToWantedColumn(object)) {
        object->action = Action::Moving;
    }
}
