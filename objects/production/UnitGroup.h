// The objects that work for one build item: the construction vehicles building a structure,
// or the factory making a unit. The list does not own its members; they are only removed.
#pragma once

#include "core/PtrList.h"

#include <cstdint>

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
    // 1 when a member's action equals the value.
    int HasMemberInAction(int16_t action) const;
    // Every member gets the order at its own centre, with the target object.
    void GiveOrder(int32_t code, GameObjectClass* target);
    // The members that build (step or pending step 9) get the order at their own centres,
    // with the target object.
    void GiveOrderToWorkers(int32_t code, GameObjectClass* target);
    // Every member gets order 1018 (its target point stays what it was).
    void GiveOrderToAll();
    // Every member: no build item, its links emptied.
    void ReleaseAll();
    // Every member: no build item; the links stay.
    void ClearBuildItems();
    // Removes the vehicles that stopped working (not alive, or neither step nor pending step
    // 9): each loses its build item and its links. 1 when any was removed.
    int DropDeparted();
    // Sends every member to a free cell near the site (order 1013 with the site as target),
    // each searching from the site's base cell within 50, then 70, then 90; a member for
    // which no cell is found stays where it is.
    void MoveNear(GameObjectClass* site);
    // The work rate: for sea ports the owner's generators (270 for 930, 90 for 940) times
    // (power level + 1); otherwise the members in action 9, plus the number of objects of
    // the first building member's kind, times (power level + 1). 0 for an empty group.
    // It hides the list's member count, which PtrListClass::GetCount still gives.
    int16_t GetCount() const;

    BuildItemClass* buildItem = nullptr;
};
