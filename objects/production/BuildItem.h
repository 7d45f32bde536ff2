// The production slot of one kind in a player's build menu: what it builds, how far it has
// come and what it is paid, the object it works on and the group working for it. It reacts
// to the clicks on its production button (event 1 left, 2 right), and its kind object
// advances it once per world tick.
#pragma once

#include "core/ObjectBase.h"
#include "objects/production/UnitGroup.h"

#include <cstdint>

class GameObjectClass;
class PlayerClass;

// Build item states (5, 6, 8 and 10 to 14 are never entered).
constexpr int32_t kItemIdle = 1;          // not available: no producer object
constexpr int32_t kItemAvailable = 2;     // available and idle
constexpr int32_t kItemWaiting = 3;       // waiting for a free producer
constexpr int32_t kItemHeld = 4;          // construction held
constexpr int32_t kItemProducing = 7;     // in production or construction
constexpr int32_t kItemPlacing = 9;       // waiting for the player's placement or target click
constexpr int32_t kItemConstructing = 15; // placed, waiting for a builder
constexpr int32_t kItemCancelling = 16;   // construction being cancelled, refunding
constexpr int32_t kItemDelivering = 17;   // a finished unit leaving its factory
constexpr int32_t kItemPaused = 18;       // unit production paused
constexpr int32_t kItemFinished = 19;     // finished, to be placed or used

// The two events of HandleEvent.
constexpr int32_t kItemStart = 1; // left click
constexpr int32_t kItemStop = 2;  // right click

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

    // Moves the item by its event table: starts, queues, pauses, holds, resumes, cancels or
    // begins the placement of what it builds.
    void HandleEvent(int32_t event);
    // Back to state 1: pad, total time, progress and payment 0, no object; the group's
    // builders get order 1003 at their centres, every member is released and the group
    // emptied. The queue stays.
    void Reset();
    // Takes (or gives back) the share of the kind's [Price] that the progress has reached
    // since the last payment; 1 when the progress is paid for, 0 when the money is short
    // (nothing taken) or the total time is 0.
    int PayProgress();
    // Sends the drop aircraft of an air-drop item (440: kind 30, 460: kind 60) from outside
    // the map toward the centre of the cell; nothing when the owner lacks that kind.
    void CallAirDrop(int32_t x, int32_t y);

    // 1 for categories 4 and 7.
    int IsStructure() const;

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

private:
    // The operations of the event table.
    void StartDirect();
    void StartUnit();
    void BeginBuildingPlacement();
    void BeginSeaPlacement();
    void BeginPlacement();
    void QueueMore();
    void CancelUnit();
    void Hold();
    void ResumeConstruction();
    void CancelConstruction();
    // The controller's pending item, when there is one, is reset and its mode ended.
    void CancelPendingItem();
    // The build time of the kind row's [MakingSpeed] for the owner; state 7.
    void StartTimed();
};
