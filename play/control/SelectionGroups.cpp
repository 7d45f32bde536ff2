// Selection groups.
#include "play/control/SelectionGroups.h"

#include "objects/GameObject.h"

SelectionGroupsClass::~SelectionGroupsClass()
{
    for (PtrListClass& group : groups) {
        group.RemoveAll();
    }
}

void SelectionGroupsClass::RemoveObject(const GameObjectClass* object)
{
    for (PtrListClass& group : groups) {
        while (group.Remove(object)) {
        }
    }
}
