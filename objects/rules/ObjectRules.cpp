// Rules of the rules object about game objects and the map.
#include "objects/rules/GameRule.h"

#include "core/ObjectRef.h"
#include "core/Vocabulary.h"
#include "data/SpriteSet.h"
#include "map/MapGrid.h"
#include "map/PathFinder.h"
#include "map/Waypoint.h"
#include "objects/GameObject.h"
#include "objects/WorldServices.h"

GameRuleClass* theGameRule = nullptr;

int GameRuleClass::HasKindRow(int32_t category)
{
    return category != Category::Effect && category != Category::GroundMark &&
                   category != Category::AttachedEffect
               ? 1
               : 0;
}

int GameRuleClass::IsCellOnMap(int32_t x, int32_t y)
{
    return theMapGrid && theMapGrid->IsInside(x, y) ? 1 : 0;
}

int GameRuleClass::IsPointInFrame(const GameObjectClass* object, int32_t px, int32_t py)
{
    constexpr int16_t kUfoFactory = 230;
    if (!object || !object->spriteSet) {
        return 0;
    }
    const bool ufoFactory = object->kind == kUfoFactory;
    const SpriteFrameClass* frame =
        ufoFactory ? object->spriteSet->GetFrame(0, 0, 0)
                   : object->spriteSet->GetFrame(object->sequence, object->column, object->anim.GetFrame());
    if (!frame) {
        return 0;
    }
    const int32_t left = ufoFactory ? object->posX : object->drawX;
    const int32_t top = ufoFactory ? object->posY : object->drawY;
    return px >= left && px < left + frame->width && py >= top && py < top + frame->height ? 1 : 0;
}

int GameRuleClass::IsCellInsideBorder(int32_t x, int32_t y)
{
    return theMapGrid && x >= 1 && x < theMapGrid->width - 1 && y >= 1 && y < theMapGrid->height - 1 ? 1 : 0;
}

bool GameRuleClass::ClipCellRect(PointClass* topLeft, PointClass* bottomRight)
{
    if (!theMapGrid || topLeft->x >= theMapGrid->width || topLeft->y >= theMapGrid->height ||
        bottomRight->x < 0 || bottomRight->y < 0) {
        return false;
    }
    auto clamp = [](int32_t v, int32_t size) { return v < 0 ? 0 : v > size - 1 ? size - 1 : v; };
    topLeft->x = clamp(topLeft->x, theMapGrid->width);
    topLeft->y = clamp(topLeft->y, theMapGrid->height);
    bottomRight->x = clamp(bottomRight->x, theMapGrid->width);
    bottomRight->y = clamp(bottomRight->y, theMapGrid->height);
    return true;
}

int GameRuleClass::HasWaypointAt(const GameObjectClass* object, int32_t x, int32_t y)
{
    if (!object || !object->slots) {
        return 0;
    }
    for (ObjectBaseClass* item : *object->slots) {
        const auto* waypoint = static_cast<const WaypointClass*>(item);
        if (waypoint->x == x && waypoint->y == y) {
            return 1;
        }
    }
    return 0;
}

PointClass GameRuleClass::GetPathCell(const GameObjectClass* object, int16_t n)
{
    if (!object || !object->cellPath || n < 0 || n > static_cast<int32_t>(object->cellPathLength) - 1) {
        return {-1, -1};
    }
    const int32_t entry = object->cellPath[n];
    return {entry % kPathGridStride, entry / kPathGridStride};
}

int GameRuleClass::IsMovingAction(const GameObjectClass* object)
{
    if (!object) {
        return 0;
    }
    const int16_t a = object->action;
    return a == 1 || a == 24 || a == 26 || a == 133 ? 1 : 0;
}

int GameRuleClass::IsAirborne(const GameObjectClass* object)
{
    if (!object || object->category != Category::AirCraft) {
        return 0;
    }
    const int16_t k = object->kind;
    if (object->lifeState != LifeState::Alive && k != 30 && k != 60) {
        return 0;
    }
    // The bomber, the zeppelin, the saucer and the spy robot never land.
    if (k == 30 || k == 35 || k == 60 || k == 65) {
        return 1;
    }
    return object->action != 0 ? 1 : 0;
}

int GameRuleClass::IsSeaPort(int32_t category, int32_t kind)
{
    return category == Category::SeaBuilding && (kind == 930 || kind == 940) ? 1 : 0;
}

int GameRuleClass::IsTorpedoKind(int32_t kind)
{
    return kind == 935 || kind == 945 ? 1 : 0;
}

int GameRuleClass::IsDefenseTurretKind(const BuildItemClass*, int32_t kind)
{
    return kind == 120 || kind == 260 || kind == 312 ? 1 : 0;
}

int GameRuleClass::IsHostile(const GameObjectClass* object, const GameObjectClass* other)
{
    return object && other ? WorldServices("IsHostile").IsHostile(object, other) : 0;
}

int GameRuleClass::IsSameNetworkPlayer(const GameObjectClass* object, const GameObjectClass* other)
{
    return object && other ? WorldServices("IsSameNetworkPlayer").IsSameNetworkPlayer(object, other) : 0;
}

int GameRuleClass::Crush(GameObjectClass* crusher, GameObjectClass* victim)
{
    return crusher && victim ? WorldServices("Crush").Crush(crusher, victim) : 0;
}

int GameRuleClass::IsOwnAirfieldCell(const GameObjectClass* aircraft, int32_t x, int32_t y)
{
    return aircraft ? WorldServices("IsOwnAirfieldCell").IsOwnAirfieldCell(aircraft, x, y) : 0;
}

int16_t GameRuleClass::GetBuildTime(PlayerClass* player, int16_t makingSpeed)
{
    return WorldServices("GetBuildTime").GetBuildTime(player, makingSpeed);
}

GameObjectClass* GameRuleClass::GetLinkedObject(const GameObjectClass* object)
{
    if (!object || !object->links) {
        return nullptr;
    }
    const auto* reference = static_cast<const ObjectRefClass*>(object->links->GetHead());
    return reference ? WorldServices("FindObject").FindObject(*reference) : nullptr;
}

int GameRuleClass::IsUndergroundAction(const GameObjectClass* object)
{
    return object && (object->action == 169 || object->action == 171 || object->action == 172) ? 1 : 0;
}
