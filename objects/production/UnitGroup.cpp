// Unit groups.
#include "objects/production/UnitGroup.h"

#include "objects/GameObject.h"
#include "objects/WorldServices.h"
#include "objects/orders/OrderProcessor.h"

GameObjectClass* UnitGroupClass::GetFirst() const
{
    return static_cast<GameObjectClass*>(GetHead());
}

void UnitGroupClass::MoveNear(GameObjectClass* object)
{
    WorldServices("MoveNear").MoveNear(this, object);
}

namespace {

constexpr int16_t kBuildStep = 9;

bool IsWorking(const GameObjectClass* member)
{
    return member->step == kBuildStep || member->pendingStep == kBuildStep;
}

} // namespace

void UnitGroupClass::GiveOrderToWorkers(int32_t code, GameObjectClass* target)
{
    for (ObjectBaseClass* item : *this) {
        auto* member = static_cast<GameObjectClass*>(item);
        if (IsWorking(member)) {
            theOrderProcessor->GiveOrder(member, code, member->centreX, member->centreY, target);
        }
    }
}

void UnitGroupClass::ReleaseAll()
{
    for (ObjectBaseClass* item : *this) {
        auto* member = static_cast<GameObjectClass*>(item);
        member->buildItem = nullptr;
        member->links->DeleteAll();
    }
}

int UnitGroupClass::DropDeparted()
{
    int dropped = 0;
    Position pos = GetHeadPosition();
    while (pos) {
        Position here = pos;
        auto* member = static_cast<GameObjectClass*>(GetNext(pos));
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
