// The behaviour scripts of the attacks and the defence: attack (10), base defence (11),
// building attack (12), harvester hunt (13), single attacks of units, aircraft and ships (14,
// 15, 19) and the pursuit that ends with its target (24).
#include "core/Vocabulary.h"
#include "objects/GameObject.h"
#include "objects/ObjectBehaviour.h"
#include "objects/behaviour/detail/BehaviourSteps.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "players/AI.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <iterator>

using behaviour::FreeCellNearHome;
using behaviour::IsIdle;
using behaviour::MoveToCell;
using behaviour::NearestFriendlyPoint;
using behaviour::Order;
using behaviour::ReturnToFriendlyPoint;
using behaviour::Target;

namespace {

constexpr uint8_t kClaimed = 2;
constexpr int32_t kNearReach = 4;      // cells of the priority searches and the home cell's free cell
constexpr int32_t kHomeReach = 10;     // cells: a base defender near home
constexpr int32_t kHarvesterSpare = 5; // cells around the harvester owner's base it must be out of
constexpr int16_t kPursuingAction = 126;

const int16_t kAttackPriority[] = {Category::Vehicle, Category::Infantry, Category::Building,
                                   Category::SeaBuilding};
const int16_t kStructures[] = {Category::Building, Category::SeaBuilding};
const int16_t kVehicles[] = {Category::Vehicle};
const int16_t kBuildingTargets[] = {Category::Building, Category::SeaBuilding, Category::Vehicle,
                                    Category::Infantry, Category::AirCraft};
const int16_t kShipPriority[] = {Category::Ship, Category::SeaBuilding, Category::Building,
                                 Category::Vehicle};
const int16_t kShipTargets[] = {Category::Ship,    Category::SeaBuilding, Category::Building,
                                Category::Vehicle, Category::Infantry,    Category::AirCraft};

void Release(GameObjectClass* target)
{
    if (target) {
        target->claimMark = 0;
    }
}

void Pursue(GameObjectClass* object, GameObjectClass* target)
{
    Order(object, OrderCode::Pursue, {0, 0}, target);
}

// The attack is over: the target (when there is one) is free again, the code dropped, and the
// object goes back to a friendly point when away from them. Answers 0.
int EndAttack(GameObjectClass* object, GameObjectClass* target)
{
    Release(target);
    object->behaviour = BehaviourCode::None;
    ReturnToFriendlyPoint(object);
    return 0;
}

// Drop the code; back to a friendly point when away from them. The answer of the steps that
// end so: 0 when the object was away and had a point to go to, else 1.
int DropAndReturn(GameObjectClass* object)
{
    object->behaviour = BehaviourCode::None;
    bool ordered = false;
    ReturnToFriendlyPoint(object, &ordered);
    return ordered ? 0 : 1;
}

} // namespace

int ObjectBehaviourClass::RunAttack(GameObjectClass* object)
{
    GameObjectClass* target = Target(object);
    if (IsIdle(object) && target) {
        return EndAttack(object, target);
    }
    if (!target) {
        object->behaviour = BehaviourCode::None;
        GameObjectClass* next = GameRuleClass::FindHostileByPriority(
            object, static_cast<int32_t>(std::size(kAttackPriority)), kAttackPriority, kNearReach);
        if (next) {
            object->behaviour = BehaviourCode::Attack;
            next->claimMark = kClaimed;
        } else {
            next = behaviour::FirstCompletedOf(object->targetPlayer, kStructures, 2);
            if (next) {
                object->behaviour = BehaviourCode::AttackBuilding;
            }
        }
        if (next) {
            Pursue(object, next);
            return 1;
        }
    }
    if (object->owner && object->owner->baseThreat > 0 && object->lifeState == LifeState::Alive &&
        IsIdle(object)) {
        MoveToCell(object, FreeCellNearHome(object, kNearReach));
    }
    if (target) {
        return 1;
    }
    if (GameObjectClass* vehicle = behaviour::FirstCompletedOf(object->targetPlayer, kVehicles, 1)) {
        object->behaviour = BehaviourCode::Attack;
        vehicle->claimMark = kClaimed;
        Pursue(object, vehicle);
        return 1;
    }
    bool ordered = false;
    ReturnToFriendlyPoint(object, &ordered);
    return ordered ? 0 : 1;
}

int ObjectBehaviourClass::RunOnlyAttack(GameObjectClass* object)
{
    GameObjectClass* target = Target(object);
    if (IsIdle(object) && target) {
        return EndAttack(object, target);
    }
    const PointClass free = FreeCellNearHome(object, kNearReach);
    const bool nearHome = GameRuleClass::IsNearOwnArea(object, kHomeReach) || free.x == -1;
    if (nearHome) {
        if (!target) {
            object->behaviour = BehaviourCode::None;
        }
        if (object->lifeState != LifeState::Alive || target) {
            return 1;
        }
        MoveToCell(object, free);
        return 1;
    }
    object->behaviour = BehaviourCode::None;
    Release(target);
    MoveToCell(object, free);
    return 0;
}

int ObjectBehaviourClass::RunAttackBuilding(GameObjectClass* object)
{
    GameObjectClass* target = Target(object);
    if (IsIdle(object) && target) {
        return EndAttack(object, target);
    }
    const int32_t r = behaviour::AttackScanRadius(object, false);
    GameObjectClass* armed = r < 0 ? nullptr : behaviour::ScanForHostiles(object, r).armed;
    if (object->category == Category::Infantry && !armed) {
        behaviour::ResetIdleAnimation(object);
    }
    if (armed && object->volleyShots == 0) {
        // A unit already after this very object goes on with it: a fresh pursuit on every
        // tick would replace the move it has just decided on before that move could start,
        // and the unit would stand for good with its enemy in sight but out of range.
        const bool atRest = object->action == 0 && object->order == kNoOrder;
        if (object->step != kPursuingAction || target != armed || atRest) {
            Order(object, OrderCode::Pursue, GameRuleClass::GetFrameCentre(armed), armed);
        }
        return 1;
    }
    if (target) {
        return 1;
    }
    PlayerClass* enemy = theAI && object->owner ? theAI->FindNearestEnemyPlayer(object->owner) : nullptr;
    if (!enemy) {
        return EndAttack(object, nullptr);
    }
    object->targetPlayer = enemy->networkId;
    if (GameObjectClass* next = behaviour::FirstCompletedOf(
            enemy->networkId, kBuildingTargets, static_cast<int32_t>(std::size(kBuildingTargets)))) {
        Pursue(object, next);
        return 1;
    }
    return DropAndReturn(object);
}

void ObjectBehaviourClass::RunOreConcern(GameObjectClass* object)
{
    if (!object->owner || object->owner->aiRunIndex != 2) {
        return;
    }
    GameObjectClass* harvester = nullptr;
    bool searched = false;
    auto findHarvester = [&]() {
        if (!searched) {
            harvester = theAI ? theAI->FindEnemyHarvester(object->owner, kHarvesterSpare) : nullptr;
            searched = true;
        }
        return harvester;
    };
    bool hunt = false;
    if (IsIdle(object)) {
        object->behaviour = BehaviourCode::None;
        if (findHarvester()) {
            hunt = true;
        } else if (behaviour::IsAwayFromFriendlyPoints(object) &&
                   MoveToCell(object, NearestFriendlyPoint(object))) {
            return;
        }
    }
    if (!hunt) {
        if (Target(object)) {
            return;
        }
        object->behaviour = BehaviourCode::None;
        if (!findHarvester()) {
            MoveToCell(object, FreeCellNearHome(object, kNearReach));
            return;
        }
    }
    object->behaviour = BehaviourCode::OreConcern;
    harvester->claimMark = kClaimed;
    Pursue(object, harvester);
}

int ObjectBehaviourClass::RunIndividualAttack(GameObjectClass* object)
{
    GameObjectClass* target = Target(object);
    if (target && !IsIdle(object)) {
        return 1;
    }
    Release(target);
    object->behaviour = BehaviourCode::None;
    return 0;
}

int ObjectBehaviourClass::RunAircraftAttack(GameObjectClass* object)
{
    if (Target(object)) {
        return 1;
    }
    object->behaviour = BehaviourCode::None;
    return 0;
}

int ObjectBehaviourClass::RunShipAttack(GameObjectClass* object)
{
    GameObjectClass* target = Target(object);
    if (IsIdle(object)) {
        object->behaviour = BehaviourCode::None;
        Release(target);
        return 0;
    }
    if (target) {
        return 1;
    }
    GameObjectClass* next = GameRuleClass::FindHostileByPriority(
        object, static_cast<int32_t>(std::size(kShipPriority)), kShipPriority, kNearReach);
    if (!next) {
        next = behaviour::FirstCompletedOf(object->targetPlayer, kShipTargets,
                                           static_cast<int32_t>(std::size(kShipTargets)));
    }
    if (next) {
        Pursue(object, next);
    } else {
        object->behaviour = BehaviourCode::None;
    }
    return 1;
}

void ObjectBehaviourClass::RunHavePlace(GameObjectClass* object)
{
    if (object->action == kPursuingAction && !Target(object)) {
        object->behaviour = BehaviourCode::None;
    }
}
