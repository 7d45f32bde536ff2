// Rules of the rules object about game objects and the map.
#include "data/GameRule.h"

#include "core/ObjectRef.h"
#include "data/SpriteSet.h"
#include "map/MapGrid.h"
#include "objects/GameObject.h"

// Answers small questions about objects and the map: whether a category has a row, a cell is on
// the map, a point hits a sprite, and what an object is linked to. A missing grid, object, sprite
// set or finder gives 0 or null, so callers may ask before the world is set up.
int GameRuleClass::HasKindRow(int32_t category)
{
    return category != 10 && category != 11 && category != 16 ? 1 : 0;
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
    // Kind 230 is hit-tested by its frame (0, 0, 0) at posX/posY, other kinds by the frame now
    // showing at drawX/drawY. The right and bottom edges lie outside: left 100 with width 20
    // accepts 100 to 119.
    const int32_t left = ufoFactory ? object->posX : object->drawX;
    const int32_t top = ufoFactory ? object->posY : object->drawY;
    return px >= left && px < left + frame->width && py >= top && py < top + frame->height ? 1 : 0;
}

ObjectFinder theObjectFinder = nullptr;

GameObjectClass* GameRuleClass::GetLinkedObject(const GameObjectClass* object)
{
    if (!object || !object->links || !theObjectFinder) {
        return nullptr;
    }
    const ObjectRefClass* reference = static_cast<const ObjectRefClass*>(object->links->GetHead());
    return reference ? theObjectFinder(*reference) : nullptr;
}
