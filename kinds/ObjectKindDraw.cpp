// The root kind's drawing: both sprite layers of an object on a map window, and the dots of
// the radar.
#include "kinds/ObjectKind.h"

#include "core/Globals.h"
#include "data/SpriteSet.h"
#include "media/DrawPrimitives.h"
#include "media/SpriteFrameDraw.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "players/PlayerList.h"

#include <algorithm>

namespace {

// Radar dots of network and skirmish games by the owner's colour index.
constexpr uint8_t kRadarColours[8] = {115, 33, 102, 66, 140, 48, 56, 19};
constexpr int32_t kLocalDot = 11;
constexpr int32_t kOtherDot = 134;

// Without a player list, or in single player, the dot tells only local objects from others. In
// other games the owner's colour picks it.
int32_t RadarColourOf(const GameObjectClass* object)
{
    if (!thePlayerList || thePlayerList->gameMode == GameMode::SinglePlayer) {
        return object->isLocal ? kLocalDot : kOtherDot;
    }
    // The mask keeps the index inside the eight entries: colour 9 reads entry 1.
    return kRadarColours[object->colour & 7];
}

} // namespace

// What is drawn later covers what was drawn before, so secondFirst puts the body on top. An object
// that is null or has no sprite set draws nothing.
void ObjectKindClass::DrawLayersInOrder(GameObjectClass* object, const MapWindowView& window,
                                        bool asRunLength, bool secondFirst, bool secondShown)
{
    if (!object || !object->spriteSet) {
        return;
    }
    // Both layers share the tint, which shows while the blink value is odd: 5 tints, 4 does not.
    const bool tinted = (object->targetBlink & 1) != 0;
    auto body = [&] {
        DrawKindFrameInView(object->spriteSet, GameRuleClass::CurrentFrame(object),
                            {object->drawX, object->drawY}, object->colour, tinted, asRunLength, window);
    };
    auto second = [&] {
        // SecondLayerFrame is asked for only after the object is known to have the sequence and to
        // show the layer now.
        if (secondShown && GameRuleClass::HasSequence(object, kSecondLayerAction) &&
            GameRuleClass::IsSecondLayerShown(object)) {
            DrawKindFrameInView(object->spriteSet, GameRuleClass::SecondLayerFrame(object),
                                {object->layer2X, object->layer2Y}, object->colour, tinted, asRunLength,
                                window);
        }
    };
    if (secondFirst) {
        second();
        body();
    } else {
        body();
        second();
    }
}

void ObjectKindClass::DrawLayers(GameObjectClass* object, const MapWindowView& window, bool asRunLength)
{
    DrawLayersInOrder(object, window, asRunLength, false, true);
}

void ObjectKindClass::Draw(GameObjectClass* object, const MapWindowView& window)
{
    DrawLayers(object, window, false);
}

// Takes the object's frame box in map pixels, cuts it to the shown area and scales it down by the
// divisors. The caller chooses the colour.
void ObjectKindClass::FillRadarBox(const GameObjectClass* object, int32_t colour, int32_t left, int32_t top,
                                   int32_t width, int32_t height, int32_t radarX, int32_t radarY,
                                   int32_t xDivisor, int32_t yDivisor)
{
    // Both divisors are used for division below, so zero or less must stop here.
    if (xDivisor <= 0 || yDivisor <= 0) {
        return;
    }
    const SpriteFrameClass* frame = GameRuleClass::CurrentFrame(object);
    // Without a frame the box has no size, and the empty check below drops it.
    const int32_t w = frame ? frame->width : 0;
    const int32_t h = frame ? frame->height : 0;
    // The box clipped to the area [left, left + width) x [top, top + height).
    const int32_t x0 = std::max<int32_t>(object->drawX, left);
    const int32_t y0 = std::max<int32_t>(object->drawY, top);
    const int32_t x1 = std::min(object->drawX + w, left + width);
    const int32_t y1 = std::min(object->drawY + h, top + height);
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    // At least one dot in each direction, so small objects stay visible. With left 100 and divisor
    // 8, a box from 90 to 130 is cut to 100..130 and gets 30 / 8 = 3 dots; one 5 pixels wide would
    // get 0 and is raised to 1.
    const int32_t bw = std::max(1, (x1 - x0) / xDivisor);
    const int32_t bh = std::max(1, (y1 - y0) / yDivisor);
    FillScreenRect(radarX + (x0 - left) / xDivisor, radarY + (y0 - top) / yDivisor, bw, bh, colour);
}

void ObjectKindClass::DrawOnRadar(int32_t left, int32_t top, int32_t width, int32_t height, int32_t radarX,
                                  int32_t radarY, int32_t xDivisor, int32_t yDivisor)
{
    for (GameObjectClass* object : objects) {
        FillRadarBox(object, RadarColourOf(object), left, top, width, height, radarX, radarY, xDivisor,
                     yDivisor);
    }
}

// Differs from DrawOnRadar only in skipping the objects under the dark curtain.
void ObjectKindClass::DrawVisibleOnRadar(int32_t left, int32_t top, int32_t width, int32_t height,
                                         int32_t radarX, int32_t radarY, int32_t xDivisor, int32_t yDivisor)
{
    for (GameObjectClass* object : objects) {
        if (!GameRuleClass::IsUnderDarkCurtain(object)) {
            FillRadarBox(object, RadarColourOf(object), left, top, width, height, radarX, radarY, xDivisor,
                         yDivisor);
        }
    }
}
