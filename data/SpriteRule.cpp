// The sprite rules: sequences, the draw position, the second layer and animation starts.
#include "data/SpriteRule.h"

#include "data/SpriteObject.h"
#include "data/SpriteSet.h"

#include <cstring>

namespace {

constexpr int32_t kSecondLayer = 4;

// The frame of a set, or null when the set, the action, the direction or the frame is absent.
const SpriteFrameClass* FrameOf(const SpriteSetClass* set, int32_t action, int32_t direction, int32_t frame)
{
    return set ? set->GetFrame(action, direction, frame) : nullptr;
}

struct Offset {
    int32_t x = 0;
    int32_t y = 0;
};

Offset DrawOffset(const SpriteSetClass* set, int32_t action, int32_t direction, int32_t frame)
{
    const SpriteFrameClass* f = FrameOf(set, action, direction, frame);
    return f ? Offset{f->drawOffsetX, f->drawOffsetY} : Offset{};
}

// The chain of a frame (s, d, k) of the first layer: off(s, 0, 0) + off(s, d, 0) + off(s, d, k),
// the last two only where d, k are not 0.
Offset FirstLayerChain(const SpriteSetClass* set, int32_t s, int32_t d, int32_t k)
{
    Offset sum = DrawOffset(set, s, 0, 0);
    if (d != 0) {
        const Offset o = DrawOffset(set, s, d, 0);
        sum.x += o.x;
        sum.y += o.y;
    }
    if (k != 0) {
        const Offset o = DrawOffset(set, s, d, k);
        sum.x += o.x;
        sum.y += o.y;
    }
    return sum;
}

// The second layer on sequence s from the base point (x, y): the first layer's chain less
// its first term.
void PlaceSecondFrom(SpriteObjectClass* object, int32_t s, int32_t x, int32_t y)
{
    const SpriteSetClass* set = object->spriteSet;
    const int32_t c = object->layer2Column;
    const int32_t f = object->anim2.GetFrame();
    if (c != 0 || f != 0) {
        const Offset o = DrawOffset(set, s, c, f);
        x += o.x;
        y += o.y;
    }
    if (c != 0 && f != 0) {
        const Offset o = DrawOffset(set, s, c, 0);
        x += o.x;
        y += o.y;
    }
    object->layer2X = static_cast<int16_t>(x);
    object->layer2Y = static_cast<int16_t>(y);
}

// The turret sits on the body's current picture, so its base starts from the draw point.
Offset SecondLayerBase(const SpriteObjectClass* object)
{
    const SpriteSetClass* set = object->spriteSet;
    const SpriteFrameClass* body = SpriteRuleClass::CurrentFrame(object);
    return {object->drawX + (body ? body->anchorX : 0) + (set ? set->secondLayerOffsetX : 0),
            object->drawY + (body ? body->anchorY : 0) + (set ? set->secondLayerOffsetY : 0)};
}

// An animation restarted with the delay of (s, column), whose first frame carries it (each
// mouse cursor image runs at its own rate), and the frame count of (s, column). A column
// without frames takes the delay of (s, 0).
void Restart(AnimCounterClass& anim, const SpriteSetClass* set, int32_t sequence, int32_t column)
{
    const SpriteFrameClass* first = FrameOf(set, sequence, column, 0);
    if (!first) {
        first = FrameOf(set, sequence, 0, 0);
    }
    anim.Reset(first ? first->animationRate : 0,
               set ? static_cast<int32_t>(set->GetFrameCount(sequence, column)) : 0);
}

} // namespace

const SpriteFrameClass* SpriteRuleClass::CurrentFrame(const SpriteObjectClass* object)
{
    return object ? FrameOf(object->spriteSet, object->sequence, object->column, object->anim.GetFrame())
                  : nullptr;
}

const SpriteFrameClass* SpriteRuleClass::SecondLayerFrame(const SpriteObjectClass* object)
{
    return object ? FrameOf(object->spriteSet, object->layer2Sequence, object->layer2Column,
                            object->anim2.GetFrame())
                  : nullptr;
}

int SpriteRuleClass::IsSpritePixelSet(const SpriteObjectClass* object, int32_t x, int32_t y)
{
    const SpriteFrameClass* f = CurrentFrame(object);
    if (!f) {
        return 0;
    }
    const int64_t lx = int64_t{x} - object->drawX;
    const int64_t ly = int64_t{y} - object->drawY;
    if (lx < 0 || ly < 0 || lx >= f->width || ly >= f->height) {
        return 0;
    }
    return FramePixelAt(*object->spriteSet, *f, static_cast<int32_t>(lx), static_cast<int32_t>(ly)) != 0 ? 1
                                                                                                         : 0;
}

int SpriteRuleClass::HasSequence(const SpriteObjectClass* object, int32_t n)
{
    return object && object->spriteSet && object->spriteSet->HasAction(n) ? 1 : 0;
}

uint32_t SpriteRuleClass::DirectionCount(const SpriteObjectClass* object, int32_t n)
{
    const SpriteSetClass* set = object ? object->spriteSet : nullptr;
    return set && n >= 0 && static_cast<size_t>(n) < set->directionCounts.size()
               ? set->directionCounts[static_cast<size_t>(n)]
               : 0;
}

void SpriteRuleClass::UpdateDrawPosition(SpriteObjectClass* object)
{
    if (object) {
        UpdateDrawPositionFor(object, object->sequence, object->column, object->anim.GetFrame());
    }
}

void SpriteRuleClass::UpdateDrawPositionFor(SpriteObjectClass* object, int32_t s, int32_t d, int32_t k)
{
    if (!object) {
        return;
    }
    const SpriteSetClass* set = object->spriteSet;
    const Offset sum = FirstLayerChain(set, s, d, k);
    object->drawX = static_cast<int16_t>(object->posX + sum.x);
    object->drawY = static_cast<int16_t>(object->posY + sum.y);
    const SpriteFrameClass* first = FrameOf(set, 0, 0, 0);
    object->centreX = static_cast<int16_t>(object->posX + (first ? first->hotSpotX : 0));
    object->centreY = static_cast<int16_t>(object->posY + (first ? first->hotSpotY : 0));
}

int SpriteRuleClass::PlaceSecondLayer(SpriteObjectClass* object)
{
    if (!HasSequence(object, kSecondLayer)) {
        return 0;
    }
    PlaceSecondLayerFor(object, kSecondLayer);
    return 1;
}

void SpriteRuleClass::PlaceSecondLayerFor(SpriteObjectClass* object, int32_t s)
{
    if (!object) {
        return;
    }
    const Offset base = SecondLayerBase(object);
    PlaceSecondFrom(object, s, base.x, base.y);
}

void SpriteRuleClass::PlaceSecondLayerRelative(SpriteObjectClass* object, int32_t s)
{
    if (!object) {
        return;
    }
    Offset base = SecondLayerBase(object);
    if (s != kSecondLayer) {
        const Offset first = DrawOffset(object->spriteSet, s, 0, 0);
        base.x -= first.x;
        base.y -= first.y;
    }
    PlaceSecondFrom(object, s, base.x, base.y);
}

void SpriteRuleClass::SetPositionFromCentre(SpriteObjectClass* object)
{
    if (!object) {
        return;
    }
    const SpriteFrameClass* first = FrameOf(object->spriteSet, 0, 0, 0);
    object->posX = static_cast<int16_t>(object->centreX - (first ? first->hotSpotX : 0));
    object->posY = static_cast<int16_t>(object->centreY - (first ? first->hotSpotY : 0));
}

void SpriteRuleClass::SetAnimation(SpriteObjectClass* object, int32_t sequence, int32_t column)
{
    if (object) {
        Restart(object->anim, object->spriteSet, sequence, column);
    }
}

void SpriteRuleClass::SetSecondAnimation(SpriteObjectClass* object, int32_t sequence, int32_t column)
{
    if (object) {
        Restart(object->anim2, object->spriteSet, sequence, column);
    }
}
