// The command controller.
#include "play/control/PlayerControl.h"

#include "objects/GameObject.h"
#include "objects/production/BuildItem.h"
#include "play/control/SelectionGroups.h"

PlayerControlClass::PlayerControlClass(PlayerClass* player)
    : waypointList(new PtrListClass), owner(player), selectionList(new PtrListClass)
{
    selectionGroups = new SelectionGroupsClass(this);
}

PlayerControlClass::~PlayerControlClass()
{
    delete selectionGroups;
    selectionList->RemoveAll();
    delete selectionList;
    delete waypointList;
}

void PlayerControlClass::Update() {}

void PlayerControlClass::PostUpdate() {}

int PlayerControlClass::RemoveFromSelection(const GameObjectClass* object)
{
    return selectionList->Remove(object) ? 1 : 0;
}

namespace {

constexpr int16_t kBuildingAction = 9;

bool IsCompleteAndNotBuilding(const GameObjectClass* object)
{
    return object->lifeState == LifeState::Alive && object->action != kBuildingAction;
}

} // namespace

GameObjectClass* PlayerControlClass::FindSelectedObject(int16_t category, int16_t kind) const
{
    for (ObjectBaseClass* item : *selectionList) {
        auto* object = static_cast<GameObjectClass*>(item);
        if (object->category == category && object->kind == kind && !object->buildItem &&
            IsCompleteAndNotBuilding(object)) {
            return object;
        }
    }
    return nullptr;
}

void PlayerControlClass::BeginSetLocation(BuildItemClass* item)
{
    cursorId = 7;
    state = kControlSetLocation;
    pendingBuildItem = item;
}

void PlayerControlClass::BeginGroupSetLocation(BuildItemClass* item, GameObjectClass* object)
{
    constexpr int32_t kUnselected = 1;
    UnitGroupClass* group = item->group;
    group->AddTail(object);
    object->buildItem = item;
    PtrListClass::Position pos = selectionList->GetHeadPosition();
    while (pos) {
        PtrListClass::Position here = pos;
        auto* selected = static_cast<GameObjectClass*>(selectionList->GetNext(pos));
        if (group->Contains(selected)) {
            continue;
        }
        if (!selected->buildItem && selected->kind == object->kind && IsCompleteAndNotBuilding(selected)) {
            group->AddTail(selected);
            selected->buildItem = item;
            continue;
        }
        selected->selection = kUnselected;
        selectionList->RemoveAtPosition(here);
    }
    BeginSetLocation(item);
}

int PlayerControlClass::AddSelectionToGroup(BuildItemClass* item, GameObjectClass* object)
{
    UnitGroupClass* group = item->group;
    int added = 0;
    for (ObjectBaseClass* entry : *selectionList) {
        auto* selected = static_cast<GameObjectClass*>(entry);
        if (selected->kind != object->kind || !IsCompleteAndNotBuilding(selected) ||
            group->Contains(selected)) {
            continue;
        }
        selected->links->DeleteAll();
        group->AddTail(selected);
        selected->buildItem = item;
        added = 1;
    }
    if (added && item->object) {
        group->MoveNear(item->object);
    }
    return added;
}
