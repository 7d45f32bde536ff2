// The radar dots of a kind's objects.
#include "kinds/ObjectKind.h"

#include "core/Vocabulary.h"
#include "data/SpriteRule.h"
#include "data/SpriteSet.h"
#include "media/Display.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "players/PlayerList.h"

#include <algorithm>

namespace {

// The palette indices of the player colour numbers 0 to 7.
constexpr uint8_t kPlayerColours[8] = {115, 33, 102, 66, 140, 48, 56, 19};
constexpr uint8_t kLocalDotColour = 11;
constexpr uint8_t kOtherDotColour = 134;

// Without a player list, or in single player, the colour depends only on isLocal. In other modes
// the player colour number picks it, wrapped to the eight entries: number 10 gives entry 2,
// palette index 102.
uint8_t DotColour(const GameObjectClass* object)
{
    if (!thePlayerList || thePlayerList->gameMode == GameMode::SinglePlayer) {
        return object->isLocal ? kLocalDotColour : kOtherDotColour;
    }
    return kPlayerColours[object->colour % 8];
}

void DrawDot(const GameObjectClass* object, int32_t x, int32_t y, int32_t width, int32_t height, int32_t radarX,
             int32_t radarY, int32_t xDivisor, int32_t yDivisor)
{
    const SpriteFrameClass* frame = SpriteRuleClass::CurrentFrame(object);
    // Divisors below 1 are turned away here because both are divided by further down.
    if (!frame || !theDisplay || !theDisplay->pixels || xDivisor < 1 || yDivisor < 1) {
        return;
    }
    int32_t left = object->drawX;
    int32_t top = object->drawY;
    int32_t right = left + frame->width;
    int32_t bottom = top + frame->height;
    // Edges that only touch do not overlap: an object whose right edge equals x draws nothing.
    if (right <= x || bottom <= y || left >= x + width || top >= y + height) {
        return;
    }
    // Clipping to the window first keeps left - x and top - y from going negative, so no dot
    // starts before radarX or radarY.
    left = std::max(left, x);
    top = std::max(top, y);
    right = std::min(right, x + width);
    bottom = std::min(bottom, y + height);
    const int32_t rx = radarX + (left - x) / xDivisor;
    const int32_t ry = radarY + (top - y) / yDivisor;
    // An object 10 pixels wide with divisor 16 would come out 0 wide; the minimum of 1 keeps it
    // visible.
    const int32_t rw = std::max((right - left) / xDivisor, 1);
    const int32_t rh = std::max((bottom - top) / yDivisor, 1);
    theDisplay->FillRect(rx, ry, rw, rh, DotColour(object));
}

} // namespace

// Draws with no curtain test. Dots follow list order, so a later object covers an earlier one.
void ObjectKindClass::DrawOnRadar(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radarX,
                                  int32_t radarY, int32_t xDivisor, int32_t yDivisor)
{
    for (GameObjectClass* object : objects) {
        DrawDot(object, x, y, width, height, radarX, radarY, xDivisor, yDivisor);
    }
}

void ObjectKindClass::DrawVisibleOnRadar(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radarX,
                                         int32_t radarY, int32_t xDivisor, int32_t yDivisor)
{
    for (GameObjectClass* object : objects) {
        if (!GameRuleClass::IsUnderDarkCurtain(object)) {
            DrawDot(object, x, y, width, height, radarX, radarY, xDivisor, yDivisor);
        }
    }
}
