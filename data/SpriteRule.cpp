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

int16_t ReadInt16(const uint8_t* p)
{
    int16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Pixel (x, y) of a run-length image (see EncodeZeroRuns) of `size` bytes; 0 where the
// image is transparent or ends early.
uint8_t RunLengthPixel(const uint8_t* image, int32_t size, int32_t x, int32_t y)
{
    int32_t at = 0;
    auto take = [&](int16_t& v) {
        if (at + 2 > size) {
            return false;
        }
        v = ReadInt16(image + at);
        at += 2;
        return true;
    };
    int16_t rows = 0;
    if (!take(rows) || y >= rows) {
        return 0;
    }
    for (int32_t row = 0; row <= y; ++row) {
        int16_t pairs = 0;
        if (!take(pairs)) {
            return 0;
        }
        int32_t column = 0;
        for (int32_t p = 0; p < pairs; ++p) {
            int16_t zeros = 0;
            int16_t count = 0;
            if (!take(zeros) || !take(count) || zeros < 0 || count < 0 || at + count > size) {
                return 0;
            }
            column += zeros;
            if (row == y && x >= column && x < column + count) {
                return image[at + (x - column)];
            }
            column += count;
            at += count;
        }
    }
    return 0;
}

} // namespace

int SpriteRuleClass::IsSpritePixelSet(const SpriteObjectClass* object, int32_t x, int32_t y)
{
    if (!object || !object->spriteSet) {
        return 0;
    }
    const SpriteSetClass* set = object->spriteSet;
    const SpriteFrameClass* f = FrameOf(set, object->sequence, object->column, object->anim.GetFrame());
    if (!f || !f->pixelImage || !f->pixelImage->pixels) {
        return 0;
    }
    const int64_t lx = int64_t{x} - object->drawX;
    const int64_t ly = int64_t{y} - object->drawY;
    if (lx < 0 || ly < 0 || lx >= f->width || ly >= f->height) {
        return 0;
    }
    const uint8_t* pixels = f->pixelImage->pixels;
    const int32_t bytes = f->pixelImage->pixelBytes;
    if (set->compressionKind == kSpriteNoCompression) {
        const int64_t at = ly * f->width + lx;
        return at < bytes && pixels[at] != 0 ? 1 : 0;
    }
    if (set->compressionKind == kSpriteZeroCompression) {
        return RunLengthPixel(pixels, bytes, static_cast<int32_t>(lx), static_cast<int32_t>(ly)) != 0 ? 1 : 0;
    }
    return 0;
}

int SpriteRuleClass::HasSequence(const SpriteObjectClass* object, int32_t n)
{
    return object && object->spriteSet && object->spriteSet->HasAction(n) ? 1 : 0;
}

void SpriteRuleClass::UpdateDrawPosition(SpriteObjectClass* object)
{
    if (!object) {
        return;
    }
    const SpriteSetClass* set = object->spriteSet;
    const int32_t s = object->sequence;
    const int32_t d = object->column;
    const int32_t k = object->anim.GetFrame();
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
    const SpriteSetClass* set = object->spriteSet;
    const SpriteFrameClass* body = FrameOf(set, object->sequence, object->column, object->anim.GetFrame());
    // The turret sits on the body's current picture, so it starts from the draw point.
    int32_t x = object->drawX + (body ? body->anchorX : 0) + set->secondLayerOffsetX;
    int32_t y = object->drawY + (body ? body->anchorY : 0) + set->secondLayerOffsetY;
    const int32_t c = object->layer2Column;
    const int32_t f = object->anim2.GetFrame();
    if (c != 0 || f != 0) {
        const Offset o = DrawOffset(set, kSecondLayer, c, f);
        x += o.x;
        y += o.y;
    }
    if (c != 0 && f != 0) {
        const Offset o = DrawOffset(set, kSecondLayer, c, 0);
        x += o.x;
        y += o.y;
    }
    object->layer2X = static_cast<int16_t>(x);
    object->layer2Y = static_cast<int16_t>(y);
    return 1;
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
    if (!object) {
        return;
    }
    const SpriteSetClass* set = object->spriteSet;
    const SpriteFrameClass* first = FrameOf(set, sequence, column, 0);
    object->anim.Reset(first ? first->animationRate : 0,
                       set ? static_cast<int32_t>(set->GetFrameCount(sequence, column)) : 0);
}
