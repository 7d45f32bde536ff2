// A player's command controller: the selection, the cursor state and the pending build item
// whose building is being placed or whose air drop is being aimed.
#pragma once

#include "core/Point.h"
#include "core/PtrList.h"

#include <cstdint>

class BuildItemClass;
class GameObjectClass;
class MapWindowClass;
class PlayerClass;
class SelectionGroupsClass;

// Controller states.
constexpr int32_t kControlFree = 1;
constexpr int32_t kControlSelected = 2;
constexpr int32_t kControlRepair = 3;
constexpr int32_t kControlSell = 4;
constexpr int32_t kControlSetLocation = 5;
constexpr int32_t kControlSetTarget = 6;

class PlayerControlClass {
public:
    // State 1, cursor 1, nothing pending, drags idle, empty selection, waypoints and
    // selection groups.
    explicit PlayerControlClass(PlayerClass* player);
    // The selected objects are not deleted; the waypoints and the groups' lists are.
    ~PlayerControlClass();
    PlayerControlClass(const PlayerControlClass&) = delete;
    PlayerControlClass& operator=(const PlayerControlClass&) = delete;

    // The per-tick steps, from the owner's update and post-update. Bodies: nothing.
    void Update();
    void PostUpdate();

    // Takes an object that leaves the game out of the selection list (its mark is kept); 1
    // when it was selected.
    int RemoveFromSelection(const GameObjectClass* object);

    // The first selected object of (category, kind) that is complete (life state 2), works
    // for no build item and is not in action 9; null when none.
    GameObjectClass* FindSelectedObject(int16_t category, int16_t kind) const;
    // The set-location mode for the item's structure: cursor 7, state 5, the item pending.
    void BeginSetLocation(BuildItemClass* item);
    // The object and every other selected free, complete object of its kind not in action 9
    // join the item's unit group with the item as their build item; every other selected
    // object outside the group is deselected (mark 1); then the set-location mode.
    void BeginGroupSetLocation(BuildItemClass* item, GameObjectClass* object);
    // Every selected complete object of the object's kind not in action 9 and not in the
    // item's group has its links emptied and joins the group with the item as its build
    // item; the group is sent near the item's building. 1 when any joined.
    int AddSelectionToGroup(BuildItemClass* item, GameObjectClass* object);

    // Leaves the command mode: cursor 1, state 2 with a selection else 1, nothing pending.
    void EndMode()
    {
        cursorId = 1;
        state = selectionList->HasItems() ? kControlSelected : kControlFree;
        pendingBuildItem = nullptr;
    }

    // PENDING-BEGIN
    int HasMovableUnit() const;
    void StopSelection();
    void HoldSelection();
    void DeselectAll();
    void BoxSelect();
    int LeftClick();
    void IssueMoveOrder();
    // PENDING-END
    int32_t waypointMode = 0;
    PtrListClass* waypointList = nullptr; // PointNodeClass, owned
    SelectionGroupsClass* selectionGroups = nullptr;
    PlayerClass* owner = nullptr;
    MapWindowClass* dragWindow = nullptr;
    GameObjectClass* singleSelection = nullptr;
    PtrListClass* selectionList = nullptr; // the list owned, the objects not
    GameObjectClass* hoveredObject = nullptr;
    int32_t dragState = 3; // 1 armed, 2 dragging, 3 idle
    PointClass dragStart;
    int32_t rightDragState = 3;
    PointClass rightPressPoint;
    PointClass rightCurrentPoint;
    int32_t state = kControlFree;
    int32_t cursorId = 1;
    PointClass cursorMapPoint;
    PointClass cursorCell;
    BuildItemClass* pendingBuildItem = nullptr;
};
