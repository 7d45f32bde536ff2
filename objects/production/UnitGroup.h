// The objects that work for one build item: the construction vehicles building a structure,
// or the factory making a unit. The list does not own its members; they are only removed.
#pragma once

#include "core/PtrList.h"

class BuildItemClass;
class GameObjectClass;

class UnitGroupClass : public PtrListClass {
public:
    explicit UnitGroupClass(BuildItemClass* item) : buildItem(item) {}
    // The build item empties the list first, so no member is deleted.
    ~UnitGroupClass() { RemoveAll(); }
    UnitGroupClass(const UnitGroupClass&) = delete;
    UnitGroupClass& operator=(const UnitGroupClass&) = delete;

    // The first member, or null.
    GameObjectClass* GetFirst() const;
    // Sends every member to a free cell near the object (through the world's services).
    void MoveNear(GameObjectClass* object);
    // The members that build (step or pending step 9) get the order at their own centres,
    // with the target object.
    void GiveOrderToWorkers(int32_t code, GameObjectClass* target);
    // Every member: no build item, its links emptied.
    void ReleaseAll();
    // Removes the vehicles that stopped working (not alive, or neither step nor pending step
    // 9): each loses its build item and its links. 1 when any was removed.
    int DropDeparted();

    BuildItemClass* buildItem = nullptr;
};
