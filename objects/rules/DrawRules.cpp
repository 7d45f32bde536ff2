// The rules object's drawing into a map window: objects, effects, overlays, beams, turned
// projectiles and the comets' fog; and the overlays a new structure gets.
#include "core/Direction.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteSet.h"
#include "media/SpriteFrameDraw.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/GroundOverlayList.h"
#include "objects/OverlayList.h"
#include "objects/rules/GameRule.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws objects, effects and turned projectiles into a map window, choosing for each the drawing
// function, frame and angle. The plain drawings check for null and pass the object on, while the
// turned ones take their frame from TurnedFrame and draw nothing if there is none. DrawCometFog
// has no fog object per comet: it sets up one from theSpriteCatalog anew for each call and draws
// it at once. AttachOverlays draws nothing; it creates the overlay effects of a structure and puts
// them into the overlay lists.
constexpr int16_t kComet = 1166;

// Frame (0, 0, current frame), the one the turned drawings show whatever the sequence.
const SpriteFrameClass* TurnedFrame(const SpriteObjectClass* object)
{
    return object->spriteSet ? object->spriteSet->GetFrame(0, 0, object->anim.GetFrame()) : nullptr;
}

} // namespace

void GameRuleClass::DrawObject(SpriteObjectClass* object, const MapWindowView& window)
{
    if (object) {
        DrawObjectFrameInView(object, window);
    }
}

void GameRuleClass::DrawEffect(EffectClass* effect, const MapWindowView& window)
{
    if (effect) {
        DrawObjectSpriteClipped(effect, window.view.x, window.view.y, window.origin.x, window.origin.y,
                                window.view.width, window.view.height);
    }
}

void GameRuleClass::DrawEffectTranslucent(EffectClass* effect, const MapWindowView& window)
{
    if (effect) {
        DrawObjectFrameTranslucentInView(effect, window);
    }
}

void GameRuleClass::DrawAttachedEffects(const GameObjectClass* object, const MapWindowView& window)
{
    if (!object || !object->effects) {
        return;
    }
    for (ObjectBaseClass* item : *object->effects) {
        // The cast relies on this list holding nothing but effects.
        DrawEffectTranslucent(static_cast<EffectClass*>(item), window);
    }
}

void GameRuleClass::DrawOverlay(EffectClass* overlay, const MapWindowView& window, int32_t colour)
{
    if (overlay) {
        TintObjectFrameAreaInView(overlay, window, colour);
    }
}

void GameRuleClass::DrawBeam(const GameObjectClass* object, const MapWindowView& window)
{
    const SpriteFrameClass* frame = object ? TurnedFrame(object) : nullptr;
    if (!frame) {
        return;
    }
    const PointClass centre{object->centreX, object->centreY};
    const PointClass target{object->targetX, object->targetY};
    // The differences are doubles, so their squares cannot overflow an integer on a long beam.
    const double dx = target.x - centre.x;
    const double dy = target.y - centre.y;
    const int32_t distance = static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
    const int32_t angle = DirectionClass().GetFacing(centre, target, 360);
    // The beam's last column ends at the target point: the columns beyond its reach go.
    const int32_t cut = frame->width - std::min(frame->width, distance);
    // A frame 200 wide with its target 120 pixels away loses 80 columns. With the target 300 away
    // nothing is cut, and the frame is not stretched to reach it.
    DrawTurnedFrameInView(object->spriteSet, frame, centre, angle, cut, TurnedPixels::Copy, window);
}

void GameRuleClass::DrawRotatedBlended(SpriteObjectClass* object, const MapWindowView& window, int32_t angle)
{
    const SpriteFrameClass* frame = object ? TurnedFrame(object) : nullptr;
    if (frame) {
        DrawTurnedFrameInView(object->spriteSet, frame, {object->centreX, object->centreY}, angle, 0,
                              TurnedPixels::Blend, window);
    }
}

void GameRuleClass::DrawRotatedTranslucent(SpriteObjectClass* object, const MapWindowView& window,
                                           int32_t angle)
{
    const SpriteFrameClass* frame = object ? TurnedFrame(object) : nullptr;
    if (!frame) {
        return;
    }
    // The frame points backwards: a trail behind the projectile.
    int32_t back = angle + 180;
    // Keeps the angle within 0 to 359 for an input in that range: 90 becomes 270, and 200 becomes
    // 20 instead of 380.
    if (back > 359) {
        back = angle - 180;
    }
    DrawTurnedFrameInView(object->spriteSet, frame, {object->centreX, object->centreY}, back, 0,
                          TurnedPixels::Light, window);
}

void GameRuleClass::DrawCometFog(const GameObjectClass* object, const MapWindowView& window)
{
    if (!object || !theSpriteCatalog) {
        return;
    }
    // Every kind but 1166 gets the second fog sprite.
    SpriteObjectClass* fog =
        object->kind == kComet ? theSpriteCatalog->cometFog : theSpriteCatalog->cometFog1;
    if (!fog) {
        return;
    }
    // The fog sprite is shared, so everything that differs between comets has to be set before
    // each drawing. Taking over the comet's frame number keeps the two animations in step.
    fog->sequence = 0;
    fog->column = 0;
    fog->anim.SetFrame(object->anim.GetFrame());
    fog->posX = object->posX;
    fog->posY = object->posY;
    // Has to follow the new posX and posY, or the fog would be drawn where the previous comet left
    // it.
    UpdateDrawPosition(fog);
    DrawObjectFrameTranslucentInView(fog, window);
}

void GameRuleClass::AttachOverlays(GameObjectClass* object)
{
    if (!object) {
        return;
    }
    const int16_t category = object->category;
    // Objects of other categories get no overlay, whatever their row says.
    if (category != Category::Building && category != Category::Scenery && category != Category::Bridge) {
        return;
    }
    const DataRowClass* row = GetKindRow(object);
    if (!row) {
        return;
    }
    // A building's overlays name its owner; scenery and bridges have none.
    const int32_t player = category == Category::Building ? OwnerIdOf(object) : 0;
    const auto id = static_cast<int32_t>(object->id);
    // The two columns are independent, so a building can get an overlay, a ground overlay, both or
    // neither; scenery and bridges can get the first sort at most.
    if (row->Required != 0 && theOverlayList) {
        // Category, player and id name the structure the overlay belongs to, and the overlay takes
        // over the structure's kind and position.
        theOverlayList->Add(new EffectClass(category, player, id, Category::Overlay, object->kind, 0, 0,
                                            object->posX, object->posY));
    }
    if (category == Category::Building && row->Required1 != 0 && theGroundOverlayList) {
        theGroundOverlayList->Add(new EffectClass(category, player, id, Category::GroundOverlay, object->kind,
                                                  0, 0, object->posX, object->posY));
    }
}
