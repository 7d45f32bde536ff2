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

    BuildItemClass* buildItem = nullptr;
};
