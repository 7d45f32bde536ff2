// The sprite object base.
#include "data/SpriteObject.h"

#include "data/SpriteCatalog.h"
#include "data/SpriteRule.h"
#include "data/SpriteSet.h"

// Builds an animated sprite that is ready to draw: the constructors lead to one that stores the
// set, position and direction, then runs Start. Start times the first layer, has SpriteRuleClass
// work out the draw point, and sets up the second layer if the set has sequence 4. The set is
// borrowed and may be null, which leaves a sprite without frames.
SpriteObjectClass::SpriteObjectClass(SpriteSetClass* set, int32_t x, int32_t y)
    : SpriteObjectClass(set, x, y, 0)
{
}

// Coordinates are narrowed to 16 bits, so x = 40,000 would be stored as -25,536.
SpriteObjectClass::SpriteObjectClass(SpriteSetClass* set, int32_t x, int32_t y, int32_t direction)
    : spriteSet(set), posX(static_cast<int16_t>(x)), posY(static_cast<int16_t>(y)),
      column(static_cast<int16_t>(direction))
{
    Start();
}

namespace {

SpriteSetClass* CatalogueSet(int32_t category, int32_t kind)
{
    return theSpriteCatalog ? static_cast<SpriteSetClass*>(theSpriteCatalog->Get(category, kind)) : nullptr;
}

} // namespace

SpriteObjectClass::SpriteObjectClass(int32_t category, int32_t kind, int32_t x, int32_t y)
    : SpriteObjectClass(CatalogueSet(category, kind), x, y, 0)
{
}

SpriteObjectClass::SpriteObjectClass(int32_t category, int32_t kind, int32_t x, int32_t y, int32_t direction)
    : SpriteObjectClass(CatalogueSet(category, kind), x, y, direction)
{
}

SpriteObjectClass::~SpriteObjectClass()
{
    spriteSet = nullptr;
}

void SpriteObjectClass::Start()
{
    // A set, sequence or direction that is absent gives rate 0 and no frames.
    auto timing = [this](int32_t action, int32_t direction, int32_t& rate, int32_t& count) {
        const SpriteFrameClass* first = spriteSet ? spriteSet->GetFrame(action, direction, 0) : nullptr;
        rate = first ? first->animationRate : 0;
        count = spriteSet ? static_cast<int32_t>(spriteSet->GetFrameCount(action, direction)) : 0;
    };
    int32_t rate = 0;
    int32_t count = 0;
    timing(sequence, column, rate, count);
    // Order matters: the draw position depends on this counter's frame, and the second layer's
    // position on that draw point and on anim2.
    anim.Reset(rate, count);
    SpriteRuleClass::UpdateDrawPosition(this);
    layer2Sequence = 4;
    layer2Column = 0;
    if (SpriteRuleClass::HasSequence(this, 4)) {
        timing(layer2Sequence, layer2Column, rate, count);
        anim2.Reset(rate, count);
        SpriteRuleClass::PlaceSecondLayer(this);
    }
}
