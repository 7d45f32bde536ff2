// Effects.
#include "objects/Effect.h"

#include "objects/rules/GameRule.h"

// Builds an effect in layers: the base class takes the position, then the chosen sequence and
// column start the animation before the draw position is worked out.
EffectClass::EffectClass(int32_t id, int16_t category, int16_t kind, int16_t newSequence, int16_t newColumn,
                         int32_t x, int32_t y)
    : SpriteObjectClass(category, kind, x, y), effectId(id), effectCategory(category), effectKind(kind)
{
    sequence = newSequence;
    column = newColumn;
    GameRuleClass::SetAnimation(this, sequence, column);
    GameRuleClass::UpdateDrawPosition(this);
}

// Delegates first, so the attachment tags are set once the animation has started; attachedId
// travels on as effectId.
EffectClass::EffectClass(int16_t newAttachedCategory, int32_t newAttachedPlayer, int32_t attachedId,
                         int16_t category, int16_t kind, int16_t newSequence, int16_t newColumn, int32_t x,
                         int32_t y)
    : EffectClass(attachedId, category, kind, newSequence, newColumn, x, y)
{
    attachedCategory = newAttachedCategory;
    attachedPlayer = newAttachedPlayer;
}
