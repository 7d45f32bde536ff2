// Unit groups.
#include "objects/production/UnitGroup.h"

#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "kinds/ObjectKind.h"
#include "map/CellSearch.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/production/BuildItem.h"
#include "objects/production/PowerSupply.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"

namespace {

// Keeps the objects that work for one build item, passes them orders, detaches them and turns them
// into a work rate. The order methods walk the list and hand each member to theOrderProcessor
// without a null check, so the processor must exist before a group with members is given orders.
// The tie between group and member has two sides, the list entry and the member's own buildItem.
// ReleaseAll and ClearBuildItems reset the member's side and leave the list as it is, while
// DropDeparted undoes both.
constexpr int16_t kBuildStep = 9;
constexpr int16_t kBuildingAction = 9;
constexpr int16_t kOrderToSite = 1013;
constexpr int16_t kOrderWorkBlink = 1018;

// A pendingStep of 9 counts as well, so DropDeparted keeps such a vehicle and GiveOrderToWorkers
// reaches it before its step has changed.
bool IsWorking(const GameObjectClass* member)
{
    return member->step == kBuildStep || member->pendingStep == kBuildStep;
}

GameObjectClass* MemberOf(ObjectBaseClass* item)
{
    return static_cast<GameObjectClass*>(item);
}

// A missing owner or power supply gives the factor 1, which leaves a rate unscaled instead of
// wiping it out; level 2 gives 3.
int32_t PowerFactor(const PlayerClass* owner)
{
    return owner && owner->powerSupply ? owner->powerSupply->level + 1 : 1;
}

} // namespace

GameObjectClass* UnitGroupClass::GetFirst() const
{
    return MemberOf(GetHead());
}

int UnitGroupClass::HasMemberInAction(int16_t action) const
{
    for (ObjectBaseClass* item : *this) {
        if (MemberOf(item)->action == action) {
            return 1;
        }
    }
    return 0;
}

void UnitGroupClass::GiveOrder(int32_t code, GameObjectClass* target)
{
    for (ObjectBaseClass* item : *this) {
        GameObjectClass* member = MemberOf(item);
        theOrderProcessor->GiveOrder(member, code, member->centreX, member->centreY, target);
    }
}

void UnitGroupClass::GiveOrderToWorkers(int32_t code, GameObjectClass* target)
{
    for (ObjectBaseClass* item : *this) {
        GameObjectClass* member = MemberOf(item);
        if (IsWorking(member)) {
            theOrderProcessor->GiveOrder(member, code, member->centreX, member->centreY, target);
        }
    }
}

void UnitGroupClass::GiveOrderToAll()
{
    for (ObjectBaseClass* item : *this) {
        GameObjectClass* member = MemberOf(item);
        theOrderProcessor->GiveOrder(member, kOrderWorkBlink, member->targetX, member->targetY, nullptr);
    }
}

void UnitGroupClass::ReleaseAll()
{
    for (ObjectBaseClass* item : *this) {
        GameObjectClass* member = MemberOf(item);
        member->buildItem = nullptr;
        member->links->DeleteAll();
    }
}

void UnitGroupClass::ClearBuildItems()
{
    for (ObjectBaseClass* item : *this) {
        MemberOf(item)->buildItem = nullptr;
    }
}

int UnitGroupClass::DropDeparted()
{
    int dropped = 0;
    Position pos = GetHeadPosition();
    while (pos) {
        // The position is kept before GetNext moves pos on, so the entry can be removed while pos
        // already stands on the following one.
        Position here = pos;
        GameObjectClass* member = MemberOf(GetNext(pos));
        // Objects other than vehicles are passed over, so a factory stays in the group whatever
        // its step is.
        if (member->category != Category::Vehicle ||
            (member->lifeState == LifeState::Alive && IsWorking(member))) {
            continue;
        }
        member->buildItem = nullptr;
        member->links->DeleteAll();
        RemoveAtPosition(here);
        dropped = 1;
    }
    return dropped;
}

void UnitGroupClass::MoveNear(GameObjectClass* site)
{
    constexpr int16_t kRadii[] = {50, 70, 90};
    constexpr int16_t kDirection = 6;
    constexpr int16_t kHalfSide = 4;
    if (!site || !theCellSearch || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    const PointClass base = GameRuleClass::GetFrameBaseCentre(site);
    // The base centre of a site at the map's edge may fall outside the map; clamping gives the
    // search a start cell on it.
    const PointClass cell = GameRuleClass::ClampCell({base.x / theCellSize.x, base.y / theCellSize.y});
    for (ObjectBaseClass* item : *this) {
        GameObjectClass* member = MemberOf(item);
        PointClass free{-1, -1};
        for (int16_t radius : kRadii) {
            free = theCellSearch->FindFreeCellDirected(site, static_cast<int16_t>(cell.x),
                                                       static_cast<int16_t>(cell.y), radius, kDirection,
                                                       kHalfSide);
            if (free.x != -1) {
                break;
            }
        }
        if (free.x == -1) {
            continue;
        }
        // The order takes pixels, so the cell is turned into its centre: cell 3 with cells 40 wide
        // gives 3 * 40 + 20 = 140.
        theOrderProcessor->GiveOrder(member, kOrderToSite, free.x * theCellSize.x + theCellSize.x / 2,
                                     free.y * theCellSize.y + theCellSize.y / 2, site);
    }
}

int16_t UnitGroupClass::GetCount() const
{
    if (buildItem && buildItem->category == Category::SeaBuilding) {
        const PlayerClass* owner = buildItem->owner;
        // Any sea building kind but 930 and 940 has no generator here, and its rate is 0.
        const int16_t generator = buildItem->kind == 930 ? 270 : buildItem->kind == 940 ? 90 : 0;
        if (!owner || generator == 0) {
            return 0;
        }
        const int16_t count = owner->CountObjects(Category::Building, generator);
        // An owner without the generator kind at all (count -1) makes no progress.
        return count <= 0 ? 0 : static_cast<int16_t>(count * PowerFactor(owner));
    }
    // Two vehicles in action 9 whose owner has power level 1 give 2 * 2 = 4. The owner is taken
    // from the last member walked, or from the first structure, which ends the walk.
    int32_t count = 0;
    const GameObjectClass* last = nullptr;
    for (ObjectBaseClass* item : *this) {
        const GameObjectClass* member = MemberOf(item);
        last = member;
        if (member->category == Category::Vehicle) {
            count += member->action == kBuildingAction ? 1 : 0;
            continue;
        }
        if (Category::IsStructure(member->category)) {
            count += member->kindObject ? member->kindObject->objects.GetCount() : 0;
            return static_cast<int16_t>(count * PowerFactor(member->owner));
        }
    }
    return last ? static_cast<int16_t>(count * PowerFactor(last->owner)) : 0;
}
