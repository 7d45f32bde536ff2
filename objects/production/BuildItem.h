// The production slot of one kind in a player's build menu: what it builds, how far it has
// come and what it is paid, the object it works on and the group working for it.
#pragma once

#include "core/ObjectBase.h"
#include "objects/production/UnitGroup.h"

#include <cstdint>

class GameObjectClass;
class PlayerClass;

// Build item states that placement sets.
constexpr int32_t kItemIdle = 1;
constexpr int32_t kItemProducing = 7;
constexpr int32_t kItemConstructing = 15;

class BuildItemClass : public ObjectBaseClass {
public:
    // Pad 0, state 1, no time, progress or payment, no object, an empty group, queue 0.
    BuildItemClass(PlayerClass* owner, int16_t category, int16_t kind, int16_t iconSequence, int16_t tab,
                   int16_t slot)
        : owner(owner), iconSequence(iconSequence), tab(tab), slot(slot), category(category), kind(kind),
          group(new UnitGroupClass(this))
    {
    }
    // The group is emptied without touching its members, then deleted.
    ~BuildItemClass()
    {
        group->RemoveAll();
        delete group;
    }
    BuildItemClass(const BuildItemClass&) = delete;
    BuildItemClass& operator=(const BuildItemClass&) = delete;

    // Back to state 1: pad, total time, progress and payment 0, no object; the group's
    // builders get order 1003 at their centres, every member is released and the group
    // emptied. The queue stays.
    void Reset();

    int16_t queue = 0; // further units after the current one, 0 to 9, -1 without end
    PlayerClass* owner = nullptr;
    int16_t pad = 0;          // landing pad of the aircraft being made
    int16_t iconSequence = 0; // 0 Earth icons, 1 Alien icons
    int16_t tab = 0;          // 0 structures, 1 units
    int16_t slot = 0;         // the icon's frame
    int16_t category = 0;
    int16_t kind = 0;
    int32_t state = kItemIdle; // 1 to 19
    int16_t totalTime = 0;
    int16_t progress = 0;
    int16_t paid = 0;                  // percent of the price taken so far
    GameObjectClass* object = nullptr; // not owned
    UnitGroupClass* group = nullptr;   // owned
};
