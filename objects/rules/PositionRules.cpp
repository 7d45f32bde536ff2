// The rules object's positions: hit boxes, direction scaling, the second layer and the
// on-screen test.
#include "core/Vocabulary.h"
#include "data/SpriteSet.h"
#include "media/DrawPrimitives.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"

namespace {

const SpriteFrameClass* CurrentFrame(const GameObjectClass* object)
{
    return object->spriteSet
               ? object->spriteSet->GetFrame(object->sequence, object->column, object->anim.GetFrame())
               : nullptr;
}

} // namespace

int GameRuleClass::IsPointInFrame(const GameObjectClass* object, int32_t px, int32_t py)
{
    constexpr int16_t kUfoFactory = 230;
    if (!object || !object->spriteSet) {
        return 0;
    }
    const bool ufoFactory = object->kind == kUfoFactory;
    const SpriteFrameClass* frame = ufoFactory ? object->spriteSet->GetFrame(0, 0, 0) : CurrentFrame(object);
    if (!frame) {
        return 0;
    }
    const int32_t left = ufoFactory ? object->posX : object->drawX;
    const int32_t top = ufoFactory ? object->posY : object->drawY;
    return px >= left && px < left + frame->width && py >= top && py < top + frame->height ? 1 : 0;
}

int16_t GameRuleClass::ScaleDirection(const GameObjectClass* object, int32_t from, int32_t value, int32_t to)
{
    if (!object) {
        return static_cast<int16_t>(value);
    }
    const uint32_t fromCount = DirectionCount(object, from);
    if (fromCount == 0) {
        return static_cast<int16_t>(value);
    }
    return static_cast<int16_t>(static_cast<uint32_t>(value) * DirectionCount(object, to) / fromCount);
}

int GameRuleClass::IsSecondLayerShown(const GameObjectClass* object)
{
    if (!object) {
        return 0;
    }
    if (object->category == Category::Building || object->category == Category::SeaBuilding) {
        return object->lifeState == LifeState::Alive ? 1 : 0;
    }
    const int16_t a = object->action;
    switch (object->kind) {
    case 610:
        return object->counter != 0 ? 1 : 0;
    case 690:
        return a != 3 && a != 115 ? 1 : 0;
    case 720:
        return a == 9 || a == 14 || a == 123 || a == 124 || a == 125 ? 1 : 0;
    default:
        return 1;
    }
}

int GameRuleClass::IsOnScreen(const GameObjectClass* object, const MapWindowView* window)
{
    const SpriteFrameClass* frame = object && window ? CurrentFrame(object) : nullptr;
    if (!frame) {
        return 0;
    }
    const PointClass screen = window->MapToScreen({object->drawX, object->drawY});
    const ClipRect& view = window->view;
    return screen.x < view.x + view.width && screen.x + frame->width > view.x &&
                   screen.y < view.y + view.height && screen.y + frame->height > view.y
               ? 1
               : 0;
}
