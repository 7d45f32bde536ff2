// The command controller.
#include "play/control/PlayerControl.h"

#include "objects/GameObject.h"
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
