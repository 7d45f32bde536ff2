// The building kinds' layer drawing.
#include "kinds/buildings/BuildingDraw.h"

#include "data/SpriteSet.h"
#include "kinds/ObjectKind.h"
#include "media/SpriteFrameDraw.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"

namespace buildings {

namespace {

// Frames are drawn through one helper that skips a null frame and takes sprite set, colour and
// blink from the object. The public functions choose the frame and the point. They share drawX and
// drawY: the main frame reads them as they stand, while DrawExtraFrame overwrites and then
// recomputes them, so the order of layers is free.
void DrawFrameAt(GameObjectClass* object, const SpriteFrameClass* frame, PointClass at,
                 const MapWindowView& window)
{
    if (!frame) {
        return;
    }
    DrawKindFrameInView(object->spriteSet, frame, at, object->colour, (object->targetBlink & 1) != 0, false,
                        window);
}

} // namespace

void DrawMainFrame(GameObjectClass* object, const MapWindowView& window)
{
    if (object && object->spriteSet) {
        DrawFrameAt(object, GameRuleClass::CurrentFrame(object), {object->drawX, object->drawY}, window);
    }
}

void DrawSecondLayer(GameObjectClass* object, const MapWindowView& window, int32_t dy)
{
    if (object && object->spriteSet) {
        DrawFrameAt(object, GameRuleClass::SecondLayerFrame(object), {object->layer2X, object->layer2Y + dy},
                    window);
    }
}

bool IsSecondLayerDrawn(const GameObjectClass* object)
{
    // The sequence test comes first, so a set without that sequence answers false without the
    // second question.
    return GameRuleClass::HasSequence(object, kSecondLayerAction) &&
           GameRuleClass::IsSecondLayerShown(object);
}

void DrawExtraFrame(GameObjectClass* object, int32_t s, int32_t c, int32_t f, const MapWindowView& window)
{
    if (!object || !object->spriteSet) {
        return;
    }
    // Must precede the draw, which reads the drawX and drawY computed here.
    GameRuleClass::UpdateDrawPositionFor(object, s, c, f);
    DrawFrameAt(object, object->spriteSet->GetFrame(s, c, f), {object->drawX, object->drawY}, window);
    GameRuleClass::UpdateDrawPosition(object);
}

void DrawProduct(const GameObjectClass* factory, const MapWindowView& window)
{
    GameObjectClass* product = GameRuleClass::GetLinkedObject(factory);
    // An empty lookup or a product without a kind object draws nothing.
    if (product && product->kindObject) {
        product->kindObject->Draw(product, window);
    }
}

} // namespace buildings
