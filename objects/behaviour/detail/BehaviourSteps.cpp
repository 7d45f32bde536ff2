// The behaviour executor's small questions and its attack scan.
#include "objects/behaviour/detail/BehaviourSteps.h"

#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "map/CellSearch.h"
#include "objects/orders/OrderProcessor.h"
#include "players/AI.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>

namespace behaviour {

namespace {

constexpr int32_t kScanCap = 500;        // pixels: the doubled radius of a computer's unit
constexpr int32_t kOwnBuildingReach = 4; // cells

bool IsHarvesterKind(int16_t kind)
{
    return kind == 610 || kind == 710;
}

} // namespace

bool IsIdle(const GameObjectClass* object)
{
    return object->action == 0 && object->step == 0 && object->order == kNoOrder;
}

GameObjectClass* Target(const GameObjectClass* object)
{
    if (!thePlayerList) {
        return nullptr;
    }
    // The computer's plans give the code and the pursuit together, and the pursuit names its
    // object in the fire target only when the order stage takes it up, after the script has
    // run: until then the fire target still names what the unit fought before, and the
    // script would drop the attack just ordered, or send the defender home.
    if (object->order == OrderCode::Pursue) {
        return thePlayerList->FindObject(object->orderTargetPlayer, object->orderTargetCategory,
                                         object->orderTargetKind, object->orderTargetId);
    }
    return thePlayerList->FindObject(object->targetPlayer, object->targetCategory, object->targetKind,
                                     object->targetId);
}

PointClass CellOf(const GameObjectClass* object)
{
    if (theCellSize.x <= 0 || theCellSize.y <= 0) {
        return {-1, -1};
    }
    return {object->centreX / theCellSize.x, object->centreY / theCellSize.y};
}

PointClass CellCentre(PointClass cell)
{
    return {cell.x * theCellSize.x + theCellSize.x / 2, cell.y * theCellSize.y + theCellSize.y / 2};
}

void Order(GameObjectClass* object, int32_t code, PointClass point, GameObjectClass* target)
{
    if (theOrderProcessor) {
        theOrderProcessor->GiveOrder(object, code, static_cast<int16_t>(point.x),
                                     static_cast<int16_t>(point.y), target);
    }
}

int MoveToCell(GameObjectClass* object, PointClass cell)
{
    if (cell.x == -1) {
        return 0;
    }
    Order(object, OrderCode::Move, CellCentre(cell));
    return 1;
}

PointClass NearestFriendlyPoint(GameObjectClass* object)
{
    return theAI ? theAI->GetNearestFriendlyPoint(object) : PointClass{-1, -1};
}

int IsAwayFromFriendlyPoints(GameObjectClass* object)
{
    return theAI ? theAI->IsAwayFromFriendlyPoints(object) : 0;
}

int ReturnToFriendlyPoint(GameObjectClass* object, bool* ordered)
{
    if (ordered) {
        *ordered = false;
    }
    if (!IsAwayFromFriendlyPoints(object)) {
        return 0;
    }
    const int given = MoveToCell(object, NearestFriendlyPoint(object));
    if (ordered) {
        *ordered = given != 0;
    }
    return 1;
}

PointClass FreeCellNearHome(GameObjectClass* object, int32_t r)
{
    if (!object->owner || !theCellSearch) {
        return {-1, -1};
    }
    const PointClass home = object->owner->GetHomeCell();
    if (home.x == -1) {
        return {-1, -1};
    }
    return theCellSearch->FindFreeCell(object, static_cast<int16_t>(home.x), static_cast<int16_t>(home.y),
                                       static_cast<int16_t>(r));
}

bool IsComputerOwned(const GameObjectClass* object)
{
    return object->owner && object->owner->computerFlag != 0;
}

int32_t OwnerId(const GameObjectClass* object)
{
    return object->owner ? object->owner->networkId : -1;
}

GameObjectClass* FirstCompletedOf(int32_t playerId, const int16_t* categories, int32_t n)
{
    if (!thePlayerList) {
        return nullptr;
    }
    for (int32_t i = 0; i < n; ++i) {
        if (GameObjectClass* found = thePlayerList->FindCompletedObjectOfCategory(playerId, categories[i])) {
            return found;
        }
    }
    return nullptr;
}

int32_t AttackScanRadius(const GameObjectClass* object, bool aircraft)
{
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    if (!row) {
        return -1;
    }
    int32_t r = row->Autoattackrange;
    if (IsComputerOwned(object) && GameRuleClass::HasOwnBuildingNear(object, kOwnBuildingReach)) {
        r = std::min(r * 2, kScanCap);
    }
    if (r < 0 || (row->Weapon1 == 0 && row->Weapon2 == 0) || (!aircraft && IsHarvesterKind(object->kind))) {
        return -1;
    }
    return r;
}

ScanResult ScanForHostiles(const GameObjectClass* object, int32_t r)
{
    ScanResult result;
    result.armed = FirstInSquare(object, r, [&](GameObjectClass* met) {
        // The own objects, most of what a unit meets, are passed over before the call.
        if ((met && met->owner == object->owner) || !GameRuleClass::IsHostile(object, met)) {
            return false;
        }
        if (GameRuleClass::CanAutoAttack(met)) {
            return true;
        }
        result.fallback = met;
        return false;
    });
    return result;
}

void ResetIdleAnimation(GameObjectClass* object)
{
    if (object->counter != 0 && object->altWord > 6) {
        object->counter = 0;
        object->altWord = 0;
    }
}

} // namespace behaviour
