// The building category kind.
#include "kinds/BuildingKind.h"

#include "core/Globals.h"
#include "core/ObjectRef.h"
#include "core/Vocabulary.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>

// Widens each owner's start rectangle around its buildings after the root's pass, and finds free
// landing pads. The rectangle is kept on the player and only grows here, so a lost building does
// not shrink it. A factory stores no pad table: FindFreePad works out the held pads from the
// slotIndex of its linked aircraft and deletes stale links as it goes, so even the const search
// FindObjectWithFreePad can change a factory's links.
void BuildingKindClass::UpdateAll()
{
    ObjectKindClass::UpdateAll();
    WidenStartRectangles();
}

void BuildingKindClass::WidenStartRectangles()
{
    constexpr int32_t kBaseMargin = 7;
    constexpr uint8_t kOutsideBase = 30;
    // Guards the divisions below.
    if (theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    for (GameObjectClass* object : objects) {
        PlayerClass* owner = object->owner;
        if (!owner || !GameRuleClass::IsNonDefenceKind(object->kind) || object->behaviour == kOutsideBase) {
            continue;
        }
        // From map pixels to cells: a centre at x 650 with cells 32 wide is cell 20, so the square
        // runs from 13 to 27 before it is clamped to the map.
        const PointClass c{object->centreX / theCellSize.x, object->centreY / theCellSize.y};
        const PointClass a = GameRuleClass::ClampCell({c.x - kBaseMargin, c.y - kBaseMargin});
        const PointClass b = GameRuleClass::ClampCell({c.x + kBaseMargin, c.y + kBaseMargin});
        // An x of -1 means the owner has no rectangle yet. The first building must set it
        // outright, as a minimum taken with -1 would keep the -1.
        if (owner->startTopLeft.x == -1) {
            owner->startTopLeft = a;
            owner->startBottomRight = b;
            continue;
        }
        // The union of the old rectangle and the square: a left edge of 13 joined with 9 becomes
        // 9, joined with 20 stays 13.
        owner->startTopLeft = GameRuleClass::ClampCell(
            {std::min(owner->startTopLeft.x, a.x), std::min(owner->startTopLeft.y, a.y)});
        owner->startBottomRight = GameRuleClass::ClampCell(
            {std::max(owner->startBottomRight.x, b.x), std::max(owner->startBottomRight.y, b.y)});
    }
}

int32_t BuildingKindClass::FindFreePad(GameObjectClass* factory)
{
    constexpr int32_t kPads = 4;
    if (!factory || factory->links->GetCount() > kPads) {
        return -1;
    }
    bool taken[kPads] = {};
    PtrListClass::Position pos = factory->links->GetHeadPosition();
    while (pos) {
        // The position is kept before GetNext moves on, so the link can be removed without losing
        // the place in the walk.
        PtrListClass::Position here = pos;
        auto* link = static_cast<ObjectRefClass*>(factory->links->GetNext(pos));
        const GameObjectClass* aircraft =
            thePlayerList
                ? thePlayerList->FindObject(link->playerId, link->category, link->kindId, link->objectId)
                : nullptr;
        if (!aircraft) {
            factory->links->RemoveAtPosition(here);
            // The links belong to the factory's list, so one taken out of it has to be deleted
            // here.
            delete link;
        } else if (aircraft->slotIndex < kPads) {
            // A pad number outside 0 to 3 holds no pad.
            taken[aircraft->slotIndex] = true;
        }
    }
    // With pads 0 and 2 held the answer is 1.
    for (int32_t pad = 0; pad < kPads; ++pad) {
        if (!taken[pad]) {
            return pad;
        }
    }
    return -1;
}

GameObjectClass* BuildingKindClass::FindObjectWithFreePad() const
{
    constexpr int16_t kToSiteStep = 9;
    for (GameObjectClass* object : objects) {
        // Alive and not on step 9: a factory still under construction has no pad to give.
        if (!object->buildItem && object->lifeState == LifeState::Alive && object->step != kToSiteStep &&
            FindFreePad(object) >= 0) {
            return object;
        }
    }
    return nullptr;
}
