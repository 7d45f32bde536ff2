// Selection groups and bookmarks.
#include "play/control/SelectionGroups.h"

#include "objects/GameObject.h"
#include "play/control/PlayerControl.h"

#include <algorithm>

namespace {

// Every method that takes a group number tests it here before it indexes groups or bookmarks.
bool IsGroup(int32_t n)
{
    return n >= 0 && n < kSelectionGroupCount;
}

} // namespace

SelectionGroupsClass::~SelectionGroupsClass()
{
    for (PtrListClass& group : groups) {
        group.RemoveAll();
    }
}

void SelectionGroupsClass::ClearGroup(int32_t n)
{
    if (!IsGroup(n)) {
        return;
    }
    // The marks are reset first, while the list still tells who the members are.
    for (ObjectBaseClass* item : groups[n]) {
        static_cast<GameObjectClass*>(item)->selectMark = 0;
    }
    groups[n].RemoveAll();
}

void SelectionGroupsClass::StoreGroup(int32_t n)
{
    if (!IsGroup(n)) {
        return;
    }
    // Units that drop out of the group lose their number here. With A and B in group 0 and B and C
    // selected, A ends at 0, B and C at 1.
    ClearGroup(n);
    for (ObjectBaseClass* item : *controller->selectionList) {
        groups[n].AddTail(item);
        static_cast<GameObjectClass*>(item)->selectMark = static_cast<uint8_t>(n + 1);
    }
}

void SelectionGroupsClass::SelectGroup(int32_t n)
{
    if (!IsGroup(n)) {
        return;
    }
    controller->DeselectAll();
    for (ObjectBaseClass* item : groups[n]) {
        auto* object = static_cast<GameObjectClass*>(item);
        if (!controller->CanSelect(object)) {
            continue;
        }
        object->selection = kMarkSelected;
        controller->selectionList->Add(object);
        // A unit can be listed in several groups but carries one mark, so the group selected last
        // sets it.
        object->selectMark = static_cast<uint8_t>(n + 1);
        controller->state = kControlSelected;
    }
}

PointClass SelectionGroupsClass::GetGroupBounds(int32_t n) const
{
    if (!IsGroup(n) || !groups[n].HasItems()) {
        return {-1000, -1000};
    }
    bool first = true;
    RectClass bounds;
    for (ObjectBaseClass* item : groups[n]) {
        const auto* object = static_cast<const GameObjectClass*>(item);
        const RectClass square{object->centreX - 10, object->centreY - 10, object->centreX + 10,
                               object->centreY + 10};
        // The first square starts the union, so no initial rectangle can stretch it.
        if (first) {
            bounds = square;
            first = false;
            continue;
        }
        bounds = {std::min(bounds.left, square.left), std::min(bounds.top, square.top),
                  std::max(bounds.right, square.right), std::max(bounds.bottom, square.bottom)};
    }
    // This is the middle of the extent, not the average: centres at x 100, 120 and 300 give 90 to
    // 310, so 200.
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

void SelectionGroupsClass::SetBookmark(int32_t n, int32_t x, int32_t y)
{
    if (IsGroup(n)) {
        bookmarks[n] = {x, y};
    }
}

PointClass SelectionGroupsClass::GetBookmark(int32_t n) const
{
    return IsGroup(n) ? bookmarks[n] : PointClass{-1, -1};
}

void SelectionGroupsClass::RemoveObject(const GameObjectClass* object)
{
    for (PtrListClass& group : groups) {
        // Repeats until Remove finds nothing more, so an object listed twice in a group goes
        // completely.
        while (group.Remove(object)) {
        }
    }
}
