// Halting and waiting when the next cell is taken, the test whether a halted object may go
// on (with the chain of blockers that breaks deadlocks), the handling of a blocked cell by
// its reason, moving the goal to a free cell, asking units to step aside, and the stuck
// checks that make a computer player's unit give up and go home.
#include "core/Direction.h"
#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "kinds/ObjectKind.h"
#include "map/CellSearch.h"
#include "map/MapGrid.h"
#include "map/PathFinder.h"
#include "objects/GameObject.h"
#include "objects/WorldServices.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/orders/detail/OrderSteps.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <cstdlib>

namespace {

using orders::AtStep;
using orders::CellOf;
using orders::ContinueSearch;
using orders::Corner;
using orders::Middle;
using orders::PathEndsAtGoal;
using orders::StepTowardSeat;
using orders::Trial;

constexpr int16_t kHaltSequence = 0;
constexpr int16_t kModeHaltSequence = 31;
constexpr int16_t kModeMove24 = 24;
constexpr int16_t kModeMove26 = 26;
constexpr int16_t kPursueStep = 126;
constexpr int16_t kBigBowl = 724;
// The blockers a chain may hold before the halted object goes on regardless.
constexpr int32_t kBlockerChainLimit = 13;
constexpr uint8_t kStuckChecks = 5;

bool IsHalted(const GameObjectClass* object)
{
    return object->action == Action::Halted;
}

bool IsComputerOwned(const GameObjectClass* object)
{
    return object->owner && object->owner->computerFlag;
}

bool HasFinishedShort(const GameObjectClass* object)
{
    return object->pathState == kPathCancelled || object->pathState == kPathShort ||
           object->pathState == kPathShortUnits;
}

// The number of the player's objects of a building kind; -1 when it has no such kind.
int32_t CountBuildings(const PlayerClass* player, int16_t kind)
{
    const ObjectKindClass* kindObject = player->GetObjectKind(Category::Building, kind);
    return kindObject ? kindObject->objects.GetCount() : -1;
}

// The player's first completed building of the kind without a behaviour code.
GameObjectClass* FindIdleBuilding(const PlayerClass* player, int16_t kind)
{
    const ObjectKindClass* kindObject = player->GetObjectKind(Category::Building, kind);
    if (!kindObject) {
        return nullptr;
    }
    for (GameObjectClass* object : kindObject->objects) {
        if (object->lifeState == LifeState::Alive && object->behaviour == 0) {
            return object;
        }
    }
    return nullptr;
}

} // namespace

// ---- Halting ------------------------------------------------------------------------------

void OrderProcessorClass::BeginHalt(GameObjectClass* object)
{
    const int16_t sequence =
        object->action == kModeMove24 || object->action == kModeMove26 ? kModeHaltSequence : kHaltSequence;
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, sequence);
    object->savedSequence = object->sequence;
    object->action = Action::Halted;
    object->sequence = sequence;
    ChangeAnimation(object, sequence, object->column);
}

int OrderProcessorClass::HaltWaits(GameObjectClass* object)
{
    ContinueSearch(object);
    if (!AtStep(object)) {
        return 1;
    }
    if (PathEndsAtGoal(object) && object->pathIndex == object->cellPathLength - 1 &&
        GameRuleClass::IsAtCellCentre(object)) {
        GoIdle(object);
        return 1;
    }
    return IsPathBlocked(object) ? 1 : 0;
}

void OrderProcessorClass::ResumeAfterHalt(GameObjectClass* object, int16_t normalSequence)
{
    const bool mode = object->savedSequence == kModeMove24 || object->savedSequence == kModeMove26;
    const int16_t sequence = mode ? object->savedSequence : normalSequence;
    object->column = GameRuleClass::ScaleDirection(object, object->sequence, object->column, sequence);
    object->action = mode ? object->savedSequence : Action::Moving;
    object->sequence = sequence;
    ChangeAnimation(object, sequence, object->column);
}

void OrderProcessorClass::HaltStep(GameObjectClass* object)
{
    if (HaltWaits(object)) {
        return;
    }
    // A vehicle or ship halted between two cells walks on to the next cell's centre before
    // the end of its search is dealt with: the move given again, or the stuck unit's home
    // order, starts only at a cell centre, and one left halted or idle between cells would
    // never move again.
    const bool betweenCells = (object->category == Category::Vehicle || object->category == Category::Ship) &&
                              !GameRuleClass::IsAtCellCentre(object) && object->cellPath &&
                              object->pathIndex + 1 < object->cellPathLength;
    if (!betweenCells && (object->pathState == kPathShort || object->pathState == kPathShortUnits ||
                          object->pathState == kPathCancelled)) {
        if (object->pathState != kPathCancelled && IsComputerOwned(object) &&
            (object->step == kPursueStep || object->kind == kBigBowl) && StuckCheck(object, true)) {
            return;
        }
        MoveGoalToFreeCell(object);
        if (object->order == kNoOrder) {
            GiveMoveAgain(object);
        }
        return;
    }
    ResumeAfterHalt(object, 1);
    if (object->category == Category::Vehicle || object->category == Category::Ship) {
        WalkPath(object);
    }
}

void OrderProcessorClass::GiveMoveAgain(GameObjectClass* object)
{
    object->order = object->savedSequence == kModeMove24   ? int16_t{1041}
                    : object->savedSequence == kModeMove26 ? int16_t{1042}
                                                           : OrderCode::Move;
    object->targetX = Corner(object->goalCellX, theCellSize.x);
    object->targetY = Corner(object->goalCellY, theCellSize.y);
}

// ---- May a halted object go on ------------------------------------------------------------

int OrderProcessorClass::IsPathBlocked(GameObjectClass* object)
{
    if (HasFinishedShort(object)) {
        return 0;
    }
    if (IsSearchRunning(object->pathState)) {
        if (!object->cellPath || object->cellPathLength == 0 ||
            object->pathIndex == object->cellPathLength - 1) {
            return 1;
        }
    }
    const Trial trial(object);
    const PointClass next =
        GameRuleClass::GetPathCellCentre(object, static_cast<int16_t>(object->pathIndex + 1));
    if (next.x == -1 || !theMapGrid) {
        return 1;
    }
    GameRuleClass::StepTowardPoint(object, object->centreX, object->centreY, next.x, next.y);
    if (theMapGrid->CanEnterNextPathCell(object)) {
        return theMapGrid->CheckCellAtPosition(object) ? 0 : 1;
    }
    GameObjectClass* first = object->blocker;
    if (!first) {
        return 1;
    }
    if (first->action == Action::Idle) {
        return 0; // the object goes on and deals with it when it tries to enter
    }
    if (!IsHalted(first)) {
        if (!GameRuleClass::IsAboutToMove(first)) {
            return 0;
        }
        // A blocker that would move but whose own way leads back to this object (two units
        // meeting head-on in a lane, a harvester leaving its dock while this one waits for
        // its cell) waits for this object as surely as a halted one: neither ever moves
        // unless one of them goes on.
        if (FollowBlockerChain(object, first) != 1) {
            return 1;
        }
        BeginHalt(first);
        return 0;
    }
    // Halted objects that wait for each other: a chain that comes back to this object, or
    // grows to thirteen, lets it go and halts the first blocker again.
    if (FollowBlockerChain(object, first) == 0) {
        return 1;
    }
    BeginHalt(first);
    return 0;
}

int OrderProcessorClass::FollowBlockerChain(GameObjectClass* object, GameObjectClass* first)
{
    GameObjectClass* link = first;
    for (int32_t count = 1;;) {
        GameObjectClass* next =
            link->category == Category::Infantry ? FindInfantryBlocker(link) : FindVehicleBlocker(link);
        if (!next) {
            return 0;
        }
        if (next == object) {
            return 1;
        }
        if (++count >= kBlockerChainLimit) {
            return 2;
        }
        link = next;
    }
}

GameObjectClass* OrderProcessorClass::FindVehicleBlocker(GameObjectClass* blocker)
{
    if (HasFinishedShort(blocker) || GameRuleClass::IsUndergroundAction(blocker) || !theMapGrid) {
        return nullptr;
    }
    const PointClass next =
        GameRuleClass::GetPathCellCentre(blocker, static_cast<int16_t>(blocker->pathIndex + 1));
    if (next.x == -1) {
        return nullptr;
    }
    const Trial trial(blocker);
    GameRuleClass::StepTowardPoint(blocker, blocker->centreX, blocker->centreY, next.x, next.y);
    theMapGrid->CanEnterNextPathCell(blocker);
    return blocker->blocker;
}

GameObjectClass* OrderProcessorClass::FindInfantryBlocker(GameObjectClass* blocker)
{
    if (HasFinishedShort(blocker) || !theMapGrid) {
        return nullptr;
    }
    const Trial trial(blocker);
    StepTowardSeat(blocker);
    theMapGrid->ClaimNextPathCell(blocker);
    return blocker->blocker;
}

// ---- Blocked cells ------------------------------------------------------------------------

void OrderProcessorClass::HandleBlockedCell(GameObjectClass* object)
{
    HandleBlocked(object, false);
}

void OrderProcessorClass::HandleBlockedCellAfterRetarget(GameObjectClass* object)
{
    HandleBlocked(object, true);
}

void OrderProcessorClass::HandleBlocked(GameObjectClass* object, bool afterRetarget)
{
    GameObjectClass* blocker = object->blocker;
    // A dying blocker is left to its death: a halt would take it off its death turn, and it
    // would walk on with no hit points and never finish dying.
    auto haltBlocker = [&]() {
        if (blocker->lifeState != LifeState::Dying) {
            BeginHalt(blocker);
        }
    };
    // Re-routes when a free goal cell exists, and tells the blocker to halt.
    auto rerouteHaltingBlocker = [&]() {
        if (MoveGoalToFreeCell(object)) {
            ReRoute(object);
            haltBlocker();
        }
    };
    auto rerouteIfFree = [&]() {
        if (MoveGoalToFreeCell(object)) {
            ReRoute(object);
        }
    };
    switch (object->blockReason) {
    case kBlockBuilding:
        rerouteIfFree();
        break;
    case kBlockStanding:
    case kBlockStandingOwn: {
        if (!blocker) {
            rerouteIfFree();
            break;
        }
        if (afterRetarget && AskBlockerToStepAside(object)) {
            BeginHalt(object);
            break;
        }
        const bool halted = IsHalted(object);
        const bool blockerHalted = IsHalted(blocker);
        const bool blockerWaits =
            afterRetarget ? blockerHalted : blockerHalted || blocker->action == Action::Idle;
        if (blockerWaits && MoveGoalToFreeCell(object)) {
            ReRoute(object);
            haltBlocker();
        } else if (GameRuleClass::AreSwappingCells(object, blocker) && (!halted || blockerHalted)) {
            rerouteHaltingBlocker();
        } else if (StepLength(object) > StepLength(blocker) &&
                   (blockerHalted || (!halted && GameRuleClass::IsAboutToMove(blocker)))) {
            rerouteHaltingBlocker();
        } else if (GameRuleClass::IsAboutToMove(blocker)) {
            BeginHalt(object);
        } else if (MoveGoalToFreeCell(object)) {
            ReRoute(object);
        } else if (!afterRetarget) {
            BeginHalt(object);
        }
        break;
    }
    case kBlockMovingIn:
    case kBlockMovingInOwn:
        if (!afterRetarget) {
            BeginHalt(object);
        } else if (blocker && IsHalted(blocker) && IsSearchRunning(object->pathState)) {
            rerouteIfFree();
        } else if (blocker && GameRuleClass::IsAboutToMove(blocker)) {
            BeginHalt(object);
        } else {
            rerouteIfFree();
        }
        break;
    case kBlockTerrain:
    case 7:
        if (afterRetarget) {
            rerouteIfFree();
        } else {
            ReRoute(object);
        }
        break;
    case kBlockSeatsStanding:
    case kBlockSeatsMovingIn:
        rerouteIfFree();
        break;
    case kBlockOffMap:
        BeginHalt(object);
        break;
    default:
        break;
    }
}

int OrderProcessorClass::MoveGoalToFreeCell(GameObjectClass* object)
{
    constexpr int16_t kReach = 4;
    if (!theCellSearch) {
        return 0;
    }
    const PointClass free = theCellSearch->FindFreeCell(object, object->goalCellX, object->goalCellY, kReach);
    if (free.x == -1) {
        return 0;
    }
    object->goalCellX = static_cast<int16_t>(free.x);
    object->goalCellY = static_cast<int16_t>(free.y);
    return 1;
}

int OrderProcessorClass::AskBlockerToStepAside(GameObjectClass* object)
{
    GameObjectClass* blocker = object->blocker;
    // A dying blocker takes no orders: its death turn keeps its facings in the target point,
    // and moved off, it would never finish dying.
    if (!blocker || !theMapGrid || !GameRuleClass::IsSameNetworkPlayer(object, blocker) ||
        GameRuleClass::IsAboutToMove(blocker) || blocker->lifeState == LifeState::Dying) {
        return 0;
    }
    const PointClass free = theMapGrid->FindFreeNeighbour(blocker);
    if (free.x == -1 || blocker->order != kNoOrder) {
        return 0;
    }
    blocker->order = OrderCode::Move;
    blocker->targetX = Middle(free.x, theCellSize.x);
    blocker->targetY = Middle(free.y, theCellSize.y);
    return 1;
}

int OrderProcessorClass::SendIdleUnitAside(GameObjectClass* object, int16_t x, int16_t y)
{
    constexpr int16_t kNearest = 2 * 2; // squared: at least 2 cells away
    constexpr int16_t kReach = 3;
    if (object->order != kNoOrder || object->action != Action::Idle || object->step != 0 || !theCellSearch) {
        return 0;
    }
    const PointClass free = theCellSearch->FindFreeCellAtDistance(object, x, y, kNearest, kReach);
    if (free.x == -1) {
        return 0;
    }
    GiveOrder(object, OrderCode::Move, Middle(free.x, theCellSize.x), Middle(free.y, theCellSize.y), nullptr);
    return 1;
}

// ---- Stuck units --------------------------------------------------------------------------

int OrderProcessorClass::IsStuck(GameObjectClass* object)
{
    const PointClass cell = CellOf(object);
    if (cell.x != object->stuckCellX || cell.y != object->stuckCellY) {
        object->stuckCellX = static_cast<int16_t>(cell.x);
        object->stuckCellY = static_cast<int16_t>(cell.y);
        object->stuckCount = 0;
        return 0;
    }
    if (++object->stuckCount < kStuckChecks) {
        return 0;
    }
    object->stuckCount = 0;
    return 1;
}

int OrderProcessorClass::SendHome(GameObjectClass* object)
{
    const PointClass home = object->owner ? object->owner->GetHomeCell() : PointClass{-1, -1};
    if (home.x == -1) {
        return 0;
    }
    GiveOrder(object, OrderCode::Move, Middle(home.x, theCellSize.x), Middle(home.y, theCellSize.y), nullptr);
    return 1;
}

int OrderProcessorClass::StuckCheck(GameObjectClass* object, bool rebuild)
{
    if (!IsStuck(object)) {
        return 0;
    }
    if (rebuild) {
        Rebuild(object);
    }
    object->orderPhase = 3;
    GoIdle(object);
    object->behaviour = 0;
    return SendHome(object);
}

void OrderProcessorClass::GiveUpOnShortArrival(GameObjectClass* object)
{
    object->behaviour = 0;
    SendHome(object);
    Rebuild(object);
}

void OrderProcessorClass::Rebuild(GameObjectClass* object)
{
    constexpr int16_t kBaseKinds[] = {100, 250, 290, 140};
    constexpr uint8_t kRebuildBehaviour = 23;
    // Only a computer player rebuilds: a human player's unit may carry a behaviour code from
    // the map's object records, and the computer AI must not build for that player.
    if (!IsComputerOwned(object)) {
        return;
    }
    PlayerClass* owner = object->owner;
    for (int16_t kind : kBaseKinds) {
        if (CountBuildings(owner, kind) == 0) {
            WorldServices("BuildStructure").BuildStructure(owner, kind);
        }
    }
    GameObjectClass* factory = FindIdleBuilding(owner, 290);
    if (!factory) {
        factory = FindIdleBuilding(owner, 140);
    }
    if (factory) {
        factory->behaviour = kRebuildBehaviour;
    }
}
