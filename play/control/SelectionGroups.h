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

    // Takes an object that leaves the game out of every group.
    void RemoveObject(const GameObjectClass* object);

    PlayerControlClass* controller = nullptr;
    int32_t groupCount = kSelectionGroupCount;
    PtrListClass groups[kSelectionGroupCount];
    int32_t bookmarkCount = kSelectionGroupCount;
    PointClass bookmarks[kSelectionGroupCount] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
};
