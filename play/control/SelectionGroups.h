// The four numbered unit groups of a command controller (stored with Ctrl + 1 to 4) and its
// four view bookmarks. The group lists do not own their members.
#pragma once

#include "core/Point.h"
#include "core/PtrList.h"

#include <cstdint>

class GameObjectClass;
class PlayerControlClass;

constexpr int32_t kSelectionGroupCount = 4;

class SelectionGroupsClass {
public:
    // Four empty groups, four bookmarks at (-1, -1).
    explicit SelectionGroupsClass(PlayerControlClass* controller) : controller(controller) {}
    // Empties every group without deleting its members.
    ~SelectionGroupsClass();
    SelectionGroupsClass(const SelectionGroupsClass&) = delete;
    SelectionGroupsClass& operator=(const SelectionGroupsClass&) = delete;

    // Every member of group n gets group number 0; the group is emptied. Groups outside 0
    // to 3 are left alone (here and below).
    void ClearGroup(int32_t n);
    // Group n becomes the controller's selection list, in list order, each member with
    // group number n + 1; the single selection is not stored.
    void StoreGroup(int32_t n);
    // The controller's selection becomes the members of group n that it may still select,
    // each with group number n + 1 (state 2 when any); the others stay in the group.
    void SelectGroup(int32_t n);
    // The centre of the union of the squares of 10 pixels around every member's centre;
    // (-1000, -1000) for an empty group.
    PointClass GetGroupBounds(int32_t n) const;
    void SetBookmark(int32_t n, int32_t x, int32_t y);
    // (-1, -1) when not set.
    PointClass GetBookmark(int32_t n) const;

    // Takes an object that leaves the game out of every group.
    void RemoveObject(const GameObjectClass* object);

    PlayerControlClass* controller = nullptr;
    int32_t groupCount = kSelectionGroupCount;
    PtrListClass groups[kSelectionGroupCount];
    int32_t bookmarkCount = kSelectionGroupCount;
    PointClass bookmarks[kSelectionGroupCount] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
};
